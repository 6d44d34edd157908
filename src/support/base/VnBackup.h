// A copy of a file kept beside it before the program first rewrites it in a run, so that
// the run's changes can be undone by hand.
#pragma once

#include <string>

// The name of the copy: the file's own path followed by ".bak".
std::string BackupPathOf(const std::string& path);

// The first time in this run that it is called for `path`, resolved as TVnIni resolves it
// (ResolveIniPath: a name without a directory part lies in the Windows folder), writes the
// file's bytes, as they are now, to BackupPathOf(ResolveIniPath(path)), the copy beside the
// file the list is read from, replacing an older copy atomically; later calls for the same
// file (SameFilePath, whatever the spelling) do nothing. True when the copy is in place,
// or when there is no file to copy; false when the file could not be read or the copy
// could not be written (the next call tries again).
bool KeepBackupOnce(const std::string& path);

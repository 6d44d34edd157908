// The boxes both Delete commands show when a delete of the FTP list did not happen, and
// those Undo delete shows when the undo did not happen.
#pragma once

#include <string>

#include "connlist/DeleteMany.h"
#include "connlist/DeleteUndo.h"
#include "support/funclib/VnFuncLib.h"

// Every box names the list file as its record `file` has it: the path the list is read from
// and written to, and the backup copy's path where the backup really goes.

// True when the FTP list file is still there. Otherwise says so under "Error" and returns
// false: a delete must not make a new file where the list has gone since it was filled.
bool ListFileStillThere(const TIniFileAt& file);

// True when `result` is Deleted. Otherwise shows why nothing was deleted, under "Error",
// and returns false: the not-synchronized message with the name the file holds
// (`fileName`) and the row's (`rowName`); the FTP list file that could not be written
// ("the entry was not deleted", or "the entries were not deleted" when `several`); or the
// backup copy that could not be written. A write that failed adds `error`'s reason in the
// platform's own words (FileErrorText), when known.
bool ReportDeleteResult(const TIniFileAt& file, connlist::TDeleteResult result,
                        const std::string& fileName, const std::string& rowName, bool several,
                        TFileError error = 0);

// True when `result` is Restored. Otherwise shows why the delete was not taken back, under
// "Error", and returns false: the file has been changed since the delete (by another
// program: nothing was written, press Refresh to see it), or it could not be read or
// written, with `error`'s reason in the platform's own words when known. NothingToUndo
// shows nothing.
bool ReportUndoResult(const TIniFileAt& file, connlist::TUndoResult result, TFileError error = 0);

#include <windows.h>

#include "app/DeleteReport.h"
#include "app/FormSitelark.h"
#include "support/funclib/VnFuncLib.h"
#include "support/funclib/VnFuncLibWin.h"

namespace {

// A blank line and the platform's words for `error`, or nothing when no reason is known.
std::string Because(TFileError error) {
    const std::string why = FileErrorText(error);
    return why.empty() ? std::string() : "\r\n\r\n" + why;
}

}  // namespace

bool ListFileStillThere(const TIniFileAt& file) {
    if (file.exists) return true;
    MsgBoxPlain("The FTP list file was not found:\r\n\r\n" + file.path, "Error",
                MB_OK | MB_ICONERROR);
    return false;
}

bool ReportDeleteResult(const TIniFileAt& file, connlist::TDeleteResult result,
                        const std::string& fileName, const std::string& rowName, bool several,
                        TFileError error) {
    switch (result) {
        case connlist::TDeleteResult::Deleted:
            return true;
        case connlist::TDeleteResult::OutOfSync:
            MsgBox(connlist::NotSyncMessage(fileName, rowName), "Error", MB_OK | MB_ICONERROR);
            return false;
        case connlist::TDeleteResult::WriteFailed:
            // The file is exactly as it was, so the rows stay.
            MsgBoxPlain(std::string("The FTP list file could not be written, so the ") +
                            (several ? "entries were" : "entry was") + " not deleted:\r\n\r\n" +
                            file.path + Because(error),
                        "Error", MB_OK | MB_ICONERROR);
            return false;
        case connlist::TDeleteResult::BackupFailed:
            MsgBoxPlain(
                "The backup copy of the FTP list file could not be written, so nothing was "
                "deleted:\r\n\r\n" +
                    file.backupPath,
                "Error", MB_OK | MB_ICONERROR);
            return false;
    }
    return false;
}

bool ReportUndoResult(const TIniFileAt& file, connlist::TUndoResult result, TFileError error) {
    std::string why;
    switch (result) {
        case connlist::TUndoResult::Restored:
            return true;
        case connlist::TUndoResult::NothingToUndo:
            return false;
        case connlist::TUndoResult::OtherFile:
        case connlist::TUndoResult::FileChanged:
            // The other program's change is kept: the undo stays offered, and works again
            // should the file come back to what the delete left.
            why =
                "The FTP list file has been changed by another program since the delete, so "
                "the delete was not undone and the file was left as it is. Press Refresh to "
                "see the list as it is now.";
            break;
        case connlist::TUndoResult::ReadFailed:
            why = "The FTP list file could not be read, so the delete was not undone.";
            break;
        case connlist::TUndoResult::WriteFailed:
            why = "The FTP list file could not be written, so the delete was not undone.";
            break;
    }
    MsgBoxPlain(why + "\r\n\r\n" + file.path + Because(error), "Error", MB_OK | MB_ICONERROR);
    return false;
}

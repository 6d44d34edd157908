// The two deletes: the selected entry (Delete), and every entry whose row failed its latest
// check (Delete unreachable entries). Each takes its rows and asks its own question; both
// end in DeleteRows, the one place that writes the FTP list for a delete, and which notes
// each write in the undo journal. Undo delete takes the latest of them back.
#include <algorithm>
#include <string>
#include <vector>

#include "app/DeleteReport.h"
#include "app/FormSitelark.h"
#include "app/RowSelection.h"
#include "connlist/DeleteMany.h"
#include "support/base/VnBackup.h"
#include "support/funclib/VnFuncLib.h"
#include "support/funclib/VnFuncLibWin.h"
#include "support/ini/VnIni.h"

void TFormSitelark::Del_Cmd() {
    // The row and its stored name are taken together, before the question.
    const int s = Res_ListBox.Selected();
    const connlist::TRowToDelete row{s, Res_ListBox.Rows().At(s).Name};
    // Only an explicit Yes deletes: a box that could not be shown asks nothing.
    if (AppSettings.ConfirmDelete &&
        MsgBox("Delete the selected entry?", "Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    DeleteRows({row}, false);
}

void TFormSitelark::DelUnreachable_Cmd() {
    // The rows and their names are taken together, before the question.
    std::vector<connlist::TRowToDelete> rows;
    std::vector<connlist::TUnreachableRow> asked;
    const TResultRows& shown = Res_ListBox.Rows();
    for (int i : shown.FailedRows()) {
        const TResultRow& row = shown.At(i);
        rows.push_back(connlist::TRowToDelete{i, row.Name});
        asked.push_back(connlist::TUnreachableRow{row.Name, row.Failure, row.FailureKind});
    }
    // Asked whatever ConfirmDelete says; only an explicit Yes deletes: No is the default, so
    // Enter and Escape delete nothing. When no checked host could be reached the computer
    // may be offline, and the question says so first; failures that may pass are counted.
    // The names are shown as they are (no backslash-n replacement), each with why it failed.
    if (MsgBoxPlain(connlist::DeleteUnreachableQuestion(asked, !shown.AnyReached()), "Confirm",
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    DeleteRows(rows, true);
}

void TFormSitelark::DeleteRows(const std::vector<connlist::TRowToDelete>& rows, bool several) {
    if (!ListFileStillThere()) return;
    TVnIni ini(FtpIniPath);
    // The file's bytes just before and just after this delete's one write: an undo of the
    // delete writes `written.before` back while the file still holds `written.after`.
    TIniWrite written;
    const connlist::TDeleteManyOutcome out = connlist::DeleteEntries(
        ini, rows, [] { return KeepBackupOnce(FtpIniPath); }, &written);
    if (!ReportDeleteResult(out.result, out.fileName, out.rowName, several)) return;
    // Only a write that happened can be taken back; the undo brings the first row back.
    if (!rows.empty()) {
        const auto first =
            std::min_element(rows.begin(), rows.end(),
                             [](const connlist::TRowToDelete& a, const connlist::TRowToDelete& b) {
                                 return a.row < b.row;
                             });
        undo_.Record(LocateIniFile(FtpIniPath).path, std::move(written.before), written.after,
                     first->row);
    }

    // Rows go from the last to the first, so the numbers still to come stay valid; the
    // others keep their texts and colours.
    std::vector<int> gone;
    for (const connlist::TRowToDelete& r : rows) gone.push_back(r.row);
    gone = RowsInOrder(std::move(gone));
    const int selected = SelectedAfterRemoving(Res_ListBox.Selected(), gone, Res_ListBox.Count());
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) Res_ListBox.DeleteRow(*it);
    // The file had changed behind the other rows: show it as it is now, read from the
    // same document the delete has just written.
    if (!Res_ListBox.ShowsFile(ini)) {
        FillRows(ini, selected);
        return;
    }
    Res_ListBox.Select(selected);
    UpdateControls();
}

void TFormSitelark::UndoDelete_Cmd() {
    if (!ListFileStillThere()) return;
    const int restored = undo_.NewestRow();
    if (!ReportUndoResult(undo_.Undo(LocateIniFile(FtpIniPath).path))) return;
    TVnIni ini(FtpIniPath);
    FillRows(ini, restored);
}

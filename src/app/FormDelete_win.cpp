// The two deletes: the selected entry (Delete), and every entry whose row failed its latest
// check (Delete unreachable entries). Each takes its rows and asks its own question; both
// end in DeleteRows, the one place that writes the FTP list for a delete, and which notes
// each write in the undo journal. Undo delete takes the latest of them back.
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
    // Only an explicit Yes deletes: a box that could not be shown asks nothing. The
    // question names the entry, so a selection that a scan has moved cannot surprise; and
    // when Escape opened it (meant as Abort, perhaps, just as a scan ended) No is the
    // default, so Escape then Enter deletes nothing. The name and detail are shown as
    // they are (no backslash-n replacement).
    if (AppSettings.ConfirmDelete &&
        MsgBoxPlain(connlist::DeleteQuestion(row.name, Res_ListBox.Rows().At(s).Detail), "Confirm",
                    MB_YESNO | MB_ICONQUESTION |
                        (pressedByEscape_ ? MB_DEFBUTTON2 : MB_DEFBUTTON1)) != IDYES) {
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
    // One record of the list file for the read, the backup, the write, the boxes and the
    // undo journal.
    const TIniFileAt file = LocateIniFile(FtpIniPath);
    if (!ListFileStillThere(file)) return;
    TVnIni ini(file.path);
    // The file's bytes just before and just after this delete's one write: an undo of the
    // delete writes `written.before` back while the file still holds `written.after`.
    TIniWrite written;
    const connlist::TDeleteManyOutcome out = connlist::DeleteEntries(
        ini, rows, [&file] { return KeepBackupOnce(file.path); }, &written);
    if (!ReportDeleteResult(file, out.result, out.fileName, out.rowName, several, out.error))
        return;
    std::vector<int> gone;
    for (const connlist::TRowToDelete& r : rows) gone.push_back(r.row);
    gone = RowsInOrder(std::move(gone));
    // Only a write that happened can be taken back; the undo brings these rows back.
    if (!rows.empty()) undo_.Record(file.path, std::move(written.before), written.after, gone);
    // The numbers have moved: the path panel's note of a gap follows them, from the
    // document this delete has just written.
    UpdatePathPanel(ini);

    // Rows go from the last to the first, so the numbers still to come stay valid; the
    // others keep their texts and colours.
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
    const TIniFileAt file = LocateIniFile(FtpIniPath);
    if (!ListFileStillThere(file)) return;
    const std::vector<int> restored = undo_.NewestRows();
    TFileError why = 0;
    const connlist::TUndoResult result = undo_.Undo(file.path, &why);
    if (!ReportUndoResult(file, result, why)) return;
    TVnIni ini(file.path);
    // The note of a gap follows the numbers the undo brought back, from the same read.
    UpdatePathPanel(ini);
    // The rows brought back show their entries unchecked, and every other row keeps what
    // it showed, as a delete keeps them. When the file had changed behind the rows (the
    // delete read it afresh), it is shown as it is now.
    if (!RestoreRows(ini, restored)) FillRows(ini, restored.empty() ? -1 : restored.front());
}

// Deleting every entry whose row failed its latest check: one question (always asked),
// one synchronisation check, one write of the FTP list.
#include <string>
#include <vector>

#include "app/DeleteReport.h"
#include "app/FormSitelark.h"
#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "support/base/VnBackup.h"
#include "support/funclib/VnFuncLibWin.h"
#include "support/ini/VnIni.h"

void TFormSitelark::DelUnreachable_Cmd() {
    if (!Allows(state_, TFormCommand::DeleteUnreachable) || !IsWindowEnabled(hwnd_)) return;
    // The rows and their names are taken together, before the question.
    std::vector<connlist::TRowToDelete> rows;
    std::vector<std::string> names;
    std::vector<std::string> reasons;
    for (int i : rows_.FailedRows()) {
        const TResultRow& row = rows_.At(i);
        rows.push_back(connlist::TRowToDelete{i, row.Name});
        names.push_back(row.Name);
        reasons.push_back(row.Failure);
    }
    if (rows.empty()) return;
    // Asked whatever ConfirmDelete says; only an explicit Yes deletes: No is the default, so
    // Enter and Escape delete nothing. When no checked host could be reached the computer
    // may be offline, and the question says so first. The names are shown as they are (no
    // backslash-n replacement), each with why it failed.
    if (MsgBoxPlain(connlist::DeleteUnreachableQuestion(names, reasons, !rows_.AnyReached()),
                    "Confirm", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;

    if (!ListFileStillThere()) return;
    TVnIni ini(FtpIniPath);
    const connlist::TDeleteManyOutcome out =
        connlist::DeleteEntries(ini, rows, [] { return KeepBackupOnce(FtpIniPath); });
    if (!ReportDeleteResult(out.result, out.fileName, out.rowName, true)) return;

    // Rows go from the last to the first, so the numbers still to come stay valid; the
    // others keep their texts and colours. The selection stays on its row when that row
    // stays, else moves to the row that takes its place.
    const int selected = Res_ListBox.Selected();
    int newSelected = selected;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        DeleteRow(it->row);
        if (it->row < selected) --newSelected;
    }
    const int last = Res_ListBox.Count() - 1;
    Res_ListBox.Select(newSelected > last ? last : newSelected);
    UpdateControls();
}

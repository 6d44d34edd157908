// The form's list fill (Refresh) and Delete command: the window side of the connection
// list. The file side (count, read, renumber) lives in src/connlist.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/DeleteReport.h"
#include "app/FormSitelark.h"
#include "connlist/ConnList.h"
#include "connlist/DeleteMany.h"
#include "support/base/VnBackup.h"
#include "support/funclib/VnFuncLib.h"
#include "support/funclib/VnFuncLibWin.h"
#include "support/ini/VnIni.h"

namespace {

// Suspends the list's painting for a scope; the list repaints once at the end, also when
// the scope is left by an exception.
class TUpdateScope {
public:
    explicit TUpdateScope(TOwnerDrawList& list) : list_(list) { list_.BeginUpdate(); }
    ~TUpdateScope() { list_.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TOwnerDrawList& list_;
};

// Selects `index`, or the last row when it lies beyond it (none for an empty list).
void SelectWithin(TOwnerDrawList& list, int index) {
    const int last = list.Count() - 1;
    list.Select(index > last ? last : index);
}

}  // namespace

void TFormSitelark::FillRows(TVnIni& ini, int selected) {
    std::vector<TResultRow> rows;
    for (connlist::TEntry& e : connlist::ReadAllEntries(ini)) {
        std::string detail = connlist::RowDetail(e);
        rows.push_back(
            TResultRow{std::move(e.name), std::move(detail), TRowCheck::Unchecked, std::string()});
    }
    {
        TUpdateScope update(Res_ListBox);
        rows_.Assign(std::move(rows));
        // A list box that could not take every row shows the rows it took.
        if (!Res_ListBox.Reset(rows_.Count())) rows_.Keep(Res_ListBox.Count());
    }
    // The selection stays on the same row number, not on the same entry.
    SelectWithin(Res_ListBox, selected < 0 ? 0 : selected);
    UpdateControls();
}

bool TFormSitelark::RowsMatchFile(TVnIni& ini) const {
    const int n = connlist::CountEntries(ini);
    if (n != rows_.Count()) return false;
    for (int k = 1; k <= n; ++k)
        if (connlist::ReadShownName(ini, k) != rows_.At(k - 1).Name) return false;
    return true;
}

void TFormSitelark::RefreshList() {
    TVnIni ini(FtpIniPath);
    FillRows(ini, Res_ListBox.Selected());
}

void TFormSitelark::Del_Cmd() {
    if (!Allows(state_, TFormCommand::Delete)) return;
    // The row and its stored name are taken together, before the question.
    const int s = Res_ListBox.Selected();
    if (s < 0) return;  // no row to take a name from
    const std::string rowName = rows_.At(s).Name;
    // Only an explicit Yes deletes: a box that could not be shown asks nothing.
    if (AppSettings.ConfirmDelete &&
        MsgBox("Delete the selected entry?", "Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    if (!ListFileStillThere()) return;
    TVnIni ini(FtpIniPath);
    const connlist::TDeleteOutcome out =
        connlist::DeleteEntry(ini, s, rowName, [] { return KeepBackupOnce(FtpIniPath); });
    if (!ReportDeleteResult(out.result, out.fileName, rowName, false)) return;
    DeleteRow(s);
    // The file had changed behind the other rows: show it as it is now, read from the
    // same document the delete has just written.
    if (!RowsMatchFile(ini)) {
        FillRows(ini, s);
        return;
    }
    SelectWithin(Res_ListBox, s);
    UpdateControls();
}

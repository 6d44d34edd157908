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
#include "support/VnBackup.h"
#include "support/VnFuncLib.h"
#include "support/VnFuncLibWin.h"
#include "support/VnIni.h"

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
    std::vector<TRowRecord> records;
    {
        TUpdateScope update(Res_ListBox);
        Res_ListBox.Clear();
        for (const connlist::TEntry& e : connlist::ReadAllEntries(ini)) {
            Res_ListBox.AddRow(connlist::RowText(e), AppSettings.NormColor);
            records.push_back(TRowRecord{e.name, TRowCheck::Unchecked, std::string()});
        }
    }
    rows_ = std::move(records);
    // The selection stays on the same row number, not on the same entry.
    SelectWithin(Res_ListBox, selected < 0 ? 0 : selected);
    UpdateControls();
}

bool TFormSitelark::RowsMatchFile(TVnIni& ini) const {
    const int n = connlist::CountEntries(ini);
    if (n != Res_ListBox.Count() || static_cast<size_t>(n) != rows_.size()) return false;
    for (int k = 1; k <= n; ++k)
        if (connlist::ReadShownName(ini, k) != rows_[static_cast<size_t>(k - 1)].Name) return false;
    return true;
}

void TFormSitelark::RefreshList() {
    TVnIni ini(FtpIniPath);
    FillRows(ini, Res_ListBox.Selected());
}

void TFormSitelark::Del_Cmd() {
    if (ScanRunning) return;  // the scan writes its results by row
    // The row and its stored name are taken together, before the question.
    const int s = Res_ListBox.Selected();
    if (s < 0) return;  // no row to take a name from
    const std::string rowName = RowNameOf(s);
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

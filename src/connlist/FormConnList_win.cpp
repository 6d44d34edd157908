// The form's list fill (Refresh) and Delete command: the window side of the connection
// list. The file side (count, read, renumber) lives in ConnList.cpp.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/FormSitelark.h"
#include "connlist/ConnList.h"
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

// Fills the rows from the entries `ini` holds, keeping the selection on row `selected`.
void FillRows(TFormSitelark& form, TVnIni& ini, int selected) {
    TOwnerDrawList& list = form.Res_ListBox;
    std::vector<std::string> names;
    {
        TUpdateScope update(list);
        list.Clear();
        for (const connlist::TEntry& e : connlist::ReadAllEntries(ini)) {
            list.AddRow(connlist::RowText(e), NormColor);
            names.push_back(e.name);
        }
    }
    form.RowNames = std::move(names);
    form.ResetRowChecks();
    // The selection stays on the same row number, not on the same entry.
    SelectWithin(list, selected < 0 ? 0 : selected);
    form.UpdateControls();
}

// True when the names the file holds now, in order, are those kept with the rows.
bool RowsMatchFile(const TFormSitelark& form, TVnIni& ini) {
    const int n = connlist::CountEntries(ini);
    if (n != form.Res_ListBox.Count() || static_cast<size_t>(n) != form.RowNames.size())
        return false;
    for (int k = 1; k <= n; ++k)
        if (connlist::ReadShownName(ini, k) != form.RowNames[static_cast<size_t>(k - 1)])
            return false;
    return true;
}

}  // namespace

std::string TFormSitelark::RowNameOf(int row) const {
    if (row < 0) return std::string();
    if (static_cast<size_t>(row) < RowNames.size()) return RowNames[static_cast<size_t>(row)];
    return connlist::RowName(Res_ListBox.Text(row));
}

void TFormSitelark::RefreshList() {
    TVnIni ini(FtpIniPath);
    FillRows(*this, ini, Res_ListBox.Selected());
}

void TFormSitelark::Del_Cmd() {
    // The row and its stored name are taken together, before the question.
    const int s = Res_ListBox.Selected();
    if (s < 0) return;  // no row to take a name from
    const std::string rowName = RowNameOf(s);
    // Only an explicit Yes deletes: a box that could not be shown asks nothing.
    if (ConfirmDeleteFlag &&
        MsgBox("Delete the selected entry?", "Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    if (!IsFile(FtpIniPath)) {
        // Gone since the list was filled: say so, and make no new file.
        MsgBoxPlain("The FTP list file was not found:\r\n\r\n" + FtpIniPath, "Error",
                    MB_OK | MB_ICONERROR);
        return;
    }
    TVnIni ini(FtpIniPath);
    const connlist::TDeleteOutcome out =
        connlist::DeleteEntry(ini, s, rowName, [] { return KeepBackupOnce(FtpIniPath); });
    switch (out.result) {
        case connlist::TDeleteResult::OutOfSync:
            MsgBox(connlist::NotSyncMessage(out.fileName, rowName), "Error", MB_OK | MB_ICONERROR);
            return;
        case connlist::TDeleteResult::WriteFailed:
            // The file is exactly as it was, so the row stays.
            MsgBoxPlain("The FTP list file could not be written, so the entry was not deleted:\r\n\r\n" +
                            FtpIniPath,
                        "Error", MB_OK | MB_ICONERROR);
            return;
        case connlist::TDeleteResult::BackupFailed:
            ShowBackupFailed();
            return;
        case connlist::TDeleteResult::Deleted:
            break;
    }
    Res_ListBox.DeleteRow(s);
    EraseRowCheck(s);
    if (static_cast<size_t>(s) < RowNames.size())
        RowNames.erase(RowNames.begin() + static_cast<std::ptrdiff_t>(s));
    // The file had changed behind the other rows: show it as it is now, read from the
    // same document the delete has just written.
    if (!RowsMatchFile(*this, ini)) {
        FillRows(*this, ini, s);
        return;
    }
    SelectWithin(Res_ListBox, s);
    UpdateControls();
}

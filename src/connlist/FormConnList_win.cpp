// The form's list fill (Refresh) and Delete command: the window side of the connection
// list. The file side (count, read, renumber) lives in ConnList.cpp.
#include "app/FormSitelark.h"
#include "connlist/ConnList.h"
#include "support/VnBackup.h"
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

void TFormSitelark::RefreshList() {
    TVnIni ini(FtpIniPath);
    const int selected = Res_ListBox.Selected();
    {
        TUpdateScope update(Res_ListBox);
        Res_ListBox.Clear();
        for (const connlist::TEntry& e : connlist::ReadAllEntries(ini)) {
            Res_ListBox.AddRow(connlist::RowText(e), NormColor);
        }
    }
    ResetRowChecks();
    // The selection stays on the same row number, not on the same entry.
    SelectWithin(Res_ListBox, selected < 0 ? 0 : selected);
    UpdateControls();
}

void TFormSitelark::Del_Cmd() {
    const int s = Res_ListBox.Selected();
    if (s < 0) return;  // no row to take a name from
    // Only an explicit Yes deletes: a box that could not be shown asks nothing.
    if (ConfirmDeleteFlag &&
        MsgBox("Delete the selected entry?", "Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    TVnIni ini(FtpIniPath);
    const std::string rowName = connlist::RowName(Res_ListBox.Text(s));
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
    SelectWithin(Res_ListBox, s);
    UpdateControls();
}

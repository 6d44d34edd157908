// The form's list fill (Refresh, and the rows after an undo): the window side of reading
// the connection list. The file side (count, read) lives in src/connlist, the rows' side in
// the result list (ResultList_win.h); the deletes are in FormDelete_win.cpp.
#include <string>
#include <vector>

#include "app/FormSitelark.h"
#include "support/funclib/VnFuncLib.h"
#include "support/ini/VnIni.h"

namespace {

// No silent empty list: the note says whether there was a list to read at all.
std::string EmptyNoteNow() { return connlist::EmptyListNote(LocateIniFile(FtpIniPath).exists); }

}  // namespace

void TFormSitelark::FillRows(TVnIni& ini, int selected) {
    Res_ListBox.Fill(ini, selected, EmptyNoteNow());
    UpdateControls();
}

bool TFormSitelark::RestoreRows(TVnIni& ini, const std::vector<int>& restored) {
    if (!Res_ListBox.Restore(ini, restored, EmptyNoteNow())) return false;
    UpdateControls();
    return true;
}

void TFormSitelark::RefreshList() {
    TVnIni ini(LocateIniFile(FtpIniPath).path);
    FillRows(ini, Res_ListBox.Selected());
    // The path panel from the same read: its colour, and the note of a gap.
    UpdatePathPanel(ini);
}

// The form's list fill (Refresh): the window side of reading the connection list. The file
// side (count, read) lives in src/connlist, the rows' side in the result list
// (ResultList_win.h); the deletes are in FormDelete_win.cpp.
#include "app/FormSitelark.h"
#include "support/funclib/VnFuncLib.h"
#include "support/ini/VnIni.h"

void TFormSitelark::FillRows(TVnIni& ini, int selected) {
    // No silent empty list: it says whether there was a list to read at all.
    Res_ListBox.Fill(ini, selected, connlist::EmptyListNote(LocateIniFile(FtpIniPath).exists));
    UpdateControls();
}

void TFormSitelark::RefreshList() {
    TVnIni ini(FtpIniPath);
    FillRows(ini, Res_ListBox.Selected());
}

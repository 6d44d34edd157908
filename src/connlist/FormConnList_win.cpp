// The form's list fill and delete command.
#include "app/FormSitelark.h"

void TFormSitelark::RefreshList() {
    Res_ListBox.BeginUpdate();
    Res_ListBox.Clear();
    Res_ListBox.EndUpdate();
    Res_ListBox.Select(-1);
    UpdateControls();
}

void TFormSitelark::Del_Cmd() {}

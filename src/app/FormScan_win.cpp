// The form's scan commands.
#include "app/FormSitelark.h"

void TFormSitelark::ScanAll_Cmd() {}

void TFormSitelark::Abort_Cmd() {}

void TFormSitelark::Res_ListBox_DblClick() {}

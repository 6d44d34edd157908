// The window tests' one way into TFormSitelark's private side (it is the form's friend):
// its controls, the scan's hand-over and running flag, and the two handlers a test calls
// directly. The names are the form's own, so Form().ScanAll_Btn reads as in the form.
#pragma once

#include <memory>

#include "app/FormSitelark.h"

class TFormAccess {
public:
    explicit TFormAccess(TFormSitelark& form)
        : Window(form),
          Main_Panel(form.Main_Panel),
          Res_ListBox(form.Res_ListBox),
          IniFile_Panel(form.IniFile_Panel),
          ScanAll_Btn(form.ScanAll_Btn),
          Abort_Btn(form.Abort_Btn),
          Refresh_Btn(form.Refresh_Btn),
          Del_Btn(form.Del_Btn),
          Label1(form.Label1),
          ProgressBar1(form.ProgressBar1),
          Info_Label(form.Info_Label),
          About_Btn(form.About_Btn),
          Cnt_Panel(form.Cnt_Panel),
          Res_Tip(form.Res_Tip),
          HandOver(form.HandOver),
          ScanRunning(form.ScanRunning) {}

    void UpdateControls() { Window.UpdateControls(); }
    void DelUnreachable_Cmd() { Window.DelUnreachable_Cmd(); }

    TFormSitelark& Window;  // the form's public side
    TPanel& Main_Panel;
    TOwnerDrawList& Res_ListBox;
    TPanel& IniFile_Panel;
    TButton& ScanAll_Btn;
    TButton& Abort_Btn;
    TButton& Refresh_Btn;
    TButton& Del_Btn;
    TLabel& Label1;
    TProgressBar& ProgressBar1;
    TLabel& Info_Label;
    TButton& About_Btn;
    TPanel& Cnt_Panel;
    TRowTip& Res_Tip;
    const std::shared_ptr<THandOver>& HandOver;
    const bool& ScanRunning;
};

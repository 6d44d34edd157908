// The main window: layout, start-up sequence, button states, keyboard and close.
#include "SitelarkVersion.h"
#include "app/FormMessages.h"
#include "app/FormSitelark.h"
#include "scan/ScanTrd.h"
#include "support/dialogs/VnDialogs.h"
#include "support/funclib/VnFuncLibWin.h"
#include "ui/Dpi.h"

std::string FtpIniPath;

const char kSitelarkCaption[] = "Vantrel Sitelark v" SITELARK_VERSION_SHOWN;

namespace {

// Designed client area at 96 dpi.
const int kDesignWidth = 352;
const int kDesignHeight = 255;

const uint32_t kMaroon = 0x00000080;

}  // namespace

const TFormSitelark::TButtonSpec TFormSitelark::kButtons[] = {
    {idScanAll, &TFormSitelark::ScanAll_Btn, "&Scan All", true, 0, TFormCommand::ScanAll},
    {idAbort, &TFormSitelark::Abort_Btn, "&Abort", false, 1, TFormCommand::Abort},
    {idRefresh, &TFormSitelark::Refresh_Btn, "&Refresh", false, 3, TFormCommand::Refresh},
    {idDelete, &TFormSitelark::Del_Btn, "&Delete", false, 2, TFormCommand::Delete},
    {idAbout, &TFormSitelark::About_Btn, "About", false, 0, TFormCommand::About},
};

const TFormSitelark::TButtonSpec* TFormSitelark::ButtonSpec(int id) {
    for (const TButtonSpec& b : kButtons)
        if (b.id == id) return &b;
    return nullptr;
}

TFormSitelark::TFormSitelark(TAppWindow& app) : TForm(kDesignWidth, kDesignHeight), app_(app) {}

TFormSitelark::~TFormSitelark() {
    // A worker that is still running must not reach this object once it is gone.
    StopScanning();
    // Destroy the window while the controls' wrappers and this object's handlers exist.
    DestroyOwnWindow();
}

bool TFormSitelark::Create() {
    // The layout's own caption is never seen: FormCreate replaces it at once.
    return CreateForm(app_.Handle(), "FormSitelark");
}

void TFormSitelark::Show() {
    int cmd = SW_SHOWNORMAL;
    if (WindowState == kShowMaximized) cmd = SW_SHOWMAXIMIZED;
    if (WindowState == kShowMinimized) cmd = SW_SHOWMINIMIZED;
    ShowWindow(hwnd_, cmd);
    UpdateWindow(hwnd_);
    if (cmd != SW_SHOWMINIMIZED) {
        SetForegroundWindow(hwnd_);
        HWND focus = GetFocus();
        if (!focus || !IsChild(hwnd_, focus)) SetFocus(Res_ListBox.Handle());
    }
}

TShowState TFormSitelark::CurrentWindowState() const {
    if (IsZoomed(hwnd_)) return kShowMaximized;
    if (IsIconic(hwnd_)) return kShowMinimized;
    return kShowNormal;
}

void TFormSitelark::OnCreate() {
    scan_.Open();
    app_.SetMainWindow(hwnd_);
    HICON big = LoadIconA(ModuleHandle, "MAINICON");
    HICON small = static_cast<HICON>(LoadImageA(ModuleHandle, "MAINICON", IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    if (big) SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    CreateControls();
    FormCreate();
}

void TFormSitelark::CreateControls() {
    Main_Panel.Create(hwnd_, idMainPanel, "");
    Main_Panel.SetBevels(TBevel::Raised, TBevel::Lowered);
    HWND panel = Main_Panel.Handle();

    // Created in tab order: the list, then the buttons.
    Res_ListBox.Create(panel, idResList);
    for (const TButtonSpec& b : kButtons)
        (this->*b.control).Create(panel, b.id, b.caption, b.isDefault);
    IniFile_Panel.Create(panel, idIniFilePanel, "n/a");
    IniFile_Panel.SetBevels(TBevel::None, TBevel::Lowered);
    IniFile_Panel.ShowAsPath();
    Label1.Create(panel, idLabel1, "Progress:");
    ProgressBar1.Create(panel, idProgress);
    Info_Label.Create(panel, idInfoLabel, "n/a");
    Cnt_Panel.Create(panel, idCntPanel, "n/a");
    Cnt_Panel.SetBevels(TBevel::None, TBevel::Lowered);

    HFONT font = WindowFont();
    for (TWindow* w : std::initializer_list<TWindow*>{&Main_Panel, &IniFile_Panel, &Label1,
                                                      &ProgressBar1, &Info_Label, &Cnt_Panel})
        w->SetFont(font);
    Res_ListBox.SetFont(font);
    for (const TButtonSpec& b : kButtons) (this->*b.control).SetFont(font);

    SetState(state_);
    Label1.SetTextColor(0x00000000);
    Label1.SetBold(true);
    Info_Label.SetTextColor(kMaroon);

    IniFile_Panel.OnDblClick = [this] { Run(TFormCommand::CorrectPath); };

    TAnchorLayout& layout = Layout();
    layout.Add(panel, 0, 0, kDesignWidth, kDesignHeight, akLeft | akTop | akRight | akBottom);
    layout.Add(Res_ListBox.Handle(), 8, 8, 256, 219, akLeft | akTop | akRight | akBottom);
    layout.Add(IniFile_Panel.Handle(), 8, 232, 256, 15, akLeft | akRight | akBottom);
    layout.Add(ScanAll_Btn.Handle(), 271, 8, 73, 21, akTop | akRight);
    layout.Add(Abort_Btn.Handle(), 271, 32, 73, 21, akTop | akRight);
    layout.Add(Refresh_Btn.Handle(), 271, 64, 73, 21, akTop | akRight);
    layout.Add(Del_Btn.Handle(), 271, 88, 73, 21, akTop | akRight);
    layout.Add(Label1.Handle(), 271, 154, 53, 13, akRight | akBottom, true);
    layout.Add(ProgressBar1.Handle(), 271, 170, 73, 10, akRight | akBottom);
    layout.Add(Info_Label.Handle(), 271, 186, 16, 13, akRight | akBottom, true);
    layout.Add(About_Btn.Handle(), 271, 206, 73, 21, akRight | akBottom);
    layout.Add(Cnt_Panel.Handle(), 271, 232, 73, 15, akRight | akBottom);
}

void TFormSitelark::FormCreate() {
    AppHandle = app_.Handle();
    SetText(kSitelarkCaption);
    app_.SetTitle(Text());
    InputTitle = Text();
    LocateFtpIni();
    Res_ListBox.MeasureRows();
    LoadSettings();
    Res_ListBox.SetBackColor(AppSettings.BackColor);
    RefreshList();
}

void TFormSitelark::OnDpiChanged() {
    Label1.SetBold(true);
    Res_ListBox.MeasureRows();
}

void TFormSitelark::OnLayout() {
    // The status label starts at the button column, where the layout has just put it; a
    // longer status ("Scanning #99999") moves it left into the gap beside the list, so the
    // whole text shows inside the panel's two bevels.
    RECT panel;
    GetClientRect(Main_Panel.Handle(), &panel);
    Info_Label.SetRoom(Info_Label.Bounds().left, Res_ListBox.Bounds().right + Scale(2),
                       panel.right - 2);
}

void TFormSitelark::SetState(TFormState state) {
    state_ = state;
    ShowCommands();
}

void TFormSitelark::ShowCommands() {
    const TFormFacts facts = RowFacts();
    for (const TButtonSpec& b : kButtons)
        (this->*b.control).SetEnabled(CommandAvailable(state_, b.command, facts));
    KeepFocusUsable();
}

void TFormSitelark::UpdateControls() {
    // A running scan keeps its state; its end of scan sets the idle one.
    if (!ScanRunning()) SetState(IdleState(Res_ListBox.Count()));
    ShowCount();
}

void TFormSitelark::ShowCount() {
    Cnt_Panel.SetText(std::to_string(Res_ListBox.Count()) + " Items");
}

void TFormSitelark::Refresh_Cmd() {
    // The file may have come or gone since the panel was coloured: the fill recolours it.
    RefreshList();
}

void TFormSitelark::About_Cmd() { ShowAboutBox("About Sitelark v" SITELARK_VERSION_SHOWN, hwnd_); }

void TFormSitelark::UserGuide_Cmd() { OpenReadme(); }

void TFormSitelark::FormKeyDown(WORD key, TShiftState shift) {
    // Alt+Q: as the close box. Posted: the key preview must not do real work inside its hook.
    if (key == 'Q' && shift.alt)
        PostMessageA(hwnd_, kMsgRunCommand, static_cast<WPARAM>(TFormCommand::Close), 0);
}

bool TFormSitelark::FormCloseQuery() {
    // Also asked before a shutdown or log-off, which may still be cancelled: the scan goes
    // on until the window really goes (StopScanning).
    SaveSettings();
    return true;
}

void TFormSitelark::StopScanning() { scan_.Stop(); }

bool TFormSitelark::OnKeyPreview(const MSG& msg) {
    if (menuOpen_) return false;  // inside the context menu's loop the keys are the menu's
    // A key that reaches the window while a message box holds it (typed before the box
    // opened) asks for its command like any other; the gate refuses it there.
    TShiftState shift = ShiftStateOf(msg);
    WORD key = static_cast<WORD>(msg.wParam);
    FormKeyDown(key, shift);
    if (ShortcutKeyPreview(key, shift) || MenuKeyPreview(key, shift)) return true;
    return DialogKey(key, shift);
}

bool TFormSitelark::DialogKey(WORD key, TShiftState shift) {
    std::vector<TKeyButton> buttons;
    for (const TButtonSpec& b : kButtons)
        buttons.push_back(
            TKeyButton{b.id, (this->*b.control).Handle(), b.caption, b.isDefault, b.cancelOrder});
    return TDialogKeys(hwnd_, kMsgPressButton, kMsgFocusNext).Key(key, shift, buttons);
}

void TFormSitelark::PressButton(int id, bool byEscape) {
    const TButtonSpec* spec = ButtonSpec(id);
    if (!spec) return;
    // The command the press runs may ask what started it (Del_Cmd's default answer).
    pressedByEscape_ = byEscape;
    TDialogKeys::Press(hwnd_, id, (this->*spec->control).Handle());
    pressedByEscape_ = false;
}

void TFormSitelark::FocusNext(bool backward) {
    // Tab order: the list, then the buttons in the order they were made.
    std::vector<HWND> order{Res_ListBox.Handle()};
    for (const TButtonSpec& b : kButtons) order.push_back((this->*b.control).Handle());
    TDialogKeys::FocusNext(order, backward);
}

void TFormSitelark::OnCommand(int id, int code) {
    if (id == idResList) {
        if (code == LBN_DBLCLK) Res_ListBox_DblClick();
        // Delete, Check and Copy act on the selected row.
        if (code == LBN_SELCHANGE) ShowCommands();
        return;
    }
    // The gate decides, whoever sends the click: another program may send BM_CLICK to a
    // greyed button, which Wine delivers even to a disabled one.
    const TButtonSpec* spec = ButtonSpec(id);
    if (spec && code == BN_CLICKED) Run(spec->command);
}

void TFormSitelark::KeepFocusUsable() {
    // Disabling the control that has the focus leaves the window with no focus (or, on
    // some systems, the focus on a control that takes no keys): the list takes it over, so
    // the arrow keys keep working during and after a scan.
    HWND focus = GetFocus();
    const bool lost = !focus && GetActiveWindow() == hwnd_;
    if (lost || (focus && IsChild(hwnd_, focus) && !IsWindowEnabled(focus)))
        SetFocus(Res_ListBox.Handle());
}

LRESULT TFormSitelark::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT listResult = 0;
    if (Res_ListBox.OwnerMessage(msg, wParam, lParam, listResult)) return listResult;
    switch (msg) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case kMsgPressButton:
            PressButton(static_cast<int>(wParam), lParam == kPressedByEscape);
            return 0;
        case kMsgFocusNext:
            FocusNext(wParam != 0);
            return 0;
        case kMsgRunCommand:
            Run(static_cast<TFormCommand>(wParam));
            return 0;
        case WM_ENDSESSION:
            // TRUE: the session ends and the program with it; FALSE: it was cancelled.
            if (wParam) StopScanning();
            return 0;
        case WM_DESTROY:
            StopScanning();
            return TForm::HandleMessage(msg, wParam, lParam);
        default:
            if (MenuMessage(msg, wParam, lParam)) return 0;
            return TForm::HandleMessage(msg, wParam, lParam);
    }
}

// The main window: layout, start-up sequence, button states, keyboard and close.
#include "app/FormSitelark.h"
#include "scan/ScanTrd.h"
#include "support/VnDialogs.h"
#include "support/VnFuncLibWin.h"
#include "ui/Dpi.h"

bool ConfirmDeleteFlag = true;
uint32_t BackColor = 0x00000000;
uint32_t NormColor = 0x0000FFFF;
uint32_t GoodColor = 0x0000FF00;
uint32_t BadColor = 0x000000FF;
std::string FtpIniPath;
std::string InstallDirPath;

const char kSitelarkCaption[] = "Vantrel Sitelark v1.3 beta";

namespace {

// Designed client area at 96 dpi.
const int kDesignWidth = 352;
const int kDesignHeight = 255;

// Posted by the key preview: press the button with this id (wParam) if it is enabled.
const UINT kMsgPressButton = WM_APP + 1;
// Posted by the key preview: move the focus to the next (wParam 0) or previous control.
const UINT kMsgFocusNext = WM_APP + 2;

const uint32_t kMaroon = 0x00000080;

TShiftState ShiftStateOf(const MSG& msg) {
    TShiftState s;
    s.shift = GetKeyState(VK_SHIFT) < 0;
    s.ctrl = GetKeyState(VK_CONTROL) < 0;
    // A WM_SYSKEYDOWN carries Alt in its context bit; Ctrl+Alt combinations come as
    // WM_KEYDOWN, for which the key state tells.
    s.alt = (msg.message == WM_SYSKEYDOWN && (msg.lParam & (1L << 29))) || GetKeyState(VK_MENU) < 0;
    return s;
}

}  // namespace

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
    if (WindowState == TWindowState::Maximized) cmd = SW_SHOWMAXIMIZED;
    if (WindowState == TWindowState::Minimized) cmd = SW_SHOWMINIMIZED;
    ShowWindow(hwnd_, cmd);
    UpdateWindow(hwnd_);
    if (cmd != SW_SHOWMINIMIZED) {
        SetForegroundWindow(hwnd_);
        HWND focus = GetFocus();
        if (!focus || !IsChild(hwnd_, focus)) SetFocus(Res_ListBox.Handle());
    }
}

TWindowState TFormSitelark::CurrentWindowState() const {
    if (IsZoomed(hwnd_)) return TWindowState::Maximized;
    if (IsIconic(hwnd_)) return TWindowState::Minimized;
    return TWindowState::Normal;
}

RECT TFormSitelark::NormalBounds() const {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(hwnd_, &wp);
    // The placement is in work-area coordinates; move it to screen coordinates.
    RECT r = wp.rcNormalPosition;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY), &mi))
        OffsetRect(&r, mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
    return r;
}

void TFormSitelark::OnCreate() {
    HandOver = std::make_shared<THandOver>();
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
    ScanAll_Btn.Create(panel, idScanAll, "&Scan All", true);
    Abort_Btn.Create(panel, idAbort, "&Abort", false);
    Refresh_Btn.Create(panel, idRefresh, "&Refresh", false);
    Del_Btn.Create(panel, idDelete, "&Delete", false);
    About_Btn.Create(panel, idAbout, "About", false);
    IniFile_Panel.Create(panel, idIniFilePanel, "n/a");
    IniFile_Panel.SetBevels(TBevel::None, TBevel::Lowered);
    Label1.Create(panel, idLabel1, "Progress:");
    ProgressBar1.Create(panel, idProgress);
    Info_Label.Create(panel, idInfoLabel, "n/a");
    Cnt_Panel.Create(panel, idCntPanel, "n/a");
    Cnt_Panel.SetBevels(TBevel::None, TBevel::Lowered);

    HFONT font = WindowFont();
    for (TWindow* w : std::initializer_list<TWindow*>{
             &Main_Panel, &Res_ListBox, &ScanAll_Btn, &Abort_Btn, &Refresh_Btn, &Del_Btn,
             &About_Btn, &IniFile_Panel, &Label1, &ProgressBar1, &Info_Label, &Cnt_Panel})
        w->SetFont(font);

    Res_ListBox.SetBackColor(0);
    Res_ListBox.SetRowHeight(Scale(13));
    Abort_Btn.SetEnabled(false);
    Label1.SetTextColor(0x00000000);
    Label1.SetBold(true);
    Info_Label.SetTextColor(kMaroon);

    IniFile_Panel.OnDblClick = [this] { IniFile_Panel_DblClick(); };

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
    Res_ListBox.SetRowHeight(ListRowHeight());
    LoadSettings();
    Res_ListBox.SetBackColor(BackColor);
    RefreshList();
}

int TFormSitelark::ListRowHeight() const {
    int h = ui::FontHeight(Res_ListBox.Font());
    return 2 * (h < 0 ? -h : h) + 7;
}

void TFormSitelark::OnDpiChanged() {
    Label1.SetBold(true);
    Res_ListBox.SetRowHeight(ListRowHeight());
}

void TFormSitelark::UpdateControls() {
    int n = Res_ListBox.Count();
    // A running scan keeps both disabled; its end of scan enables them.
    ScanAll_Btn.SetEnabled(n > 0 && !ScanRunning);
    Del_Btn.SetEnabled(n > 0 && !ScanRunning);
    Cnt_Panel.SetText(std::to_string(n) + " Items");
}

void TFormSitelark::Refresh_Cmd() {
    // The file may have come or gone since the panel was coloured.
    UpdatePathPanel();
    RefreshList();
}

void TFormSitelark::About_Cmd() { ShowAboutBox("About Sitelark v1.3 beta"); }

void TFormSitelark::FormKeyDown(WORD key, TShiftState shift) {
    if (key == 0x51 && shift.alt) Close();  // Alt+Q: as the close box
}

bool TFormSitelark::FormCloseQuery() {
    // Also asked before a shutdown or log-off, which may still be cancelled: the scan goes
    // on until the window really goes (StopScanning).
    SaveSettings();
    return true;
}

void TFormSitelark::StopScanning() {
    // A running scan stops before its next entry, and from now on no hand-over reaches
    // the window; the program does not wait for a connect in progress.
    KeepScanning = false;
    if (HandOver) HandOver->Close();
}

bool TFormSitelark::OnKeyPreview(const MSG& msg) {
    if (menuOpen_) return false;  // inside the context menu's loop the keys are the menu's
    // While a box is open the window is disabled and takes no keys at all.
    if (!IsWindowEnabled(hwnd_)) return true;
    TShiftState shift = ShiftStateOf(msg);
    WORD key = static_cast<WORD>(msg.wParam);
    FormKeyDown(key, shift);
    if (MenuKeyPreview(key, shift)) return true;
    return DialogKey(key, shift);
}

bool TFormSitelark::DialogKey(WORD key, TShiftState shift) {
    const bool plain = !shift.shift && !shift.ctrl && !shift.alt;
    if (key == VK_RETURN && plain) {
        // The focused push button, else the default button.
        HWND focus = GetFocus();
        int target = idScanAll;
        for (TButton* b : {&ScanAll_Btn, &Abort_Btn, &Refresh_Btn, &Del_Btn, &About_Btn})
            if (b->Handle() == focus) target = b->Id();
        PostMessageA(hwnd_, kMsgPressButton, static_cast<WPARAM>(target), 0);
        return true;
    }
    if (key == VK_ESCAPE && plain) {
        // The first enabled cancel button, wherever the focus is.
        for (TButton* b : {&Abort_Btn, &Del_Btn, &Refresh_Btn}) {
            if (b->Enabled()) {
                PostMessageA(hwnd_, kMsgPressButton, static_cast<WPARAM>(b->Id()), 0);
                break;
            }
        }
        return true;
    }
    if (key == VK_TAB && !shift.alt && !shift.ctrl) {
        PostMessageA(hwnd_, kMsgFocusNext, shift.shift ? 1 : 0, 0);
        return true;
    }
    if (shift.alt && !shift.ctrl) {
        // Access keys of the button captions.
        int target = 0;
        switch (key) {
            case 'S':
                target = idScanAll;
                break;
            case 'A':
                target = idAbort;
                break;
            case 'R':
                target = idRefresh;
                break;
            case 'D':
                target = idDelete;
                break;
            default:
                break;
        }
        if (target) {
            PostMessageA(hwnd_, kMsgPressButton, static_cast<WPARAM>(target), 0);
            return true;
        }
    }
    return false;
}

TButton* TFormSitelark::ButtonById(int id) {
    switch (id) {
        case idScanAll:
            return &ScanAll_Btn;
        case idAbort:
            return &Abort_Btn;
        case idRefresh:
            return &Refresh_Btn;
        case idDelete:
            return &Del_Btn;
        case idAbout:
            return &About_Btn;
        default:
            return nullptr;
    }
}

void TFormSitelark::PressButton(int id) {
    TButton* button = ButtonById(id);
    // The same notification a click sends, so the key and the mouse take one path. A key
    // pressed before a box opened does nothing while the box holds the window disabled.
    if (button && button->Enabled() && button->Visible() && IsWindowEnabled(hwnd_))
        SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button->Handle()));
}

void TFormSitelark::FocusNext(bool backward) {
    HWND order[] = {Res_ListBox.Handle(), ScanAll_Btn.Handle(), Abort_Btn.Handle(),
                    Refresh_Btn.Handle(), Del_Btn.Handle(),     About_Btn.Handle()};
    const int n = static_cast<int>(sizeof order / sizeof order[0]);
    HWND focus = GetFocus();
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[i] == focus) at = i;
    for (int step = 1; step <= n; ++step) {
        int i = at < 0 ? (backward ? n - step : step - 1)
                       : ((at + (backward ? -step : step)) % n + n) % n;
        if (IsWindowEnabled(order[i]) && IsWindowVisible(order[i])) {
            SetFocus(order[i]);
            return;
        }
    }
}

void TFormSitelark::OnCommand(int id, int code) {
    switch (id) {
        case idScanAll:
            if (code == BN_CLICKED) ScanAll_Cmd();
            break;
        case idAbort:
            if (code == BN_CLICKED) Abort_Cmd();
            break;
        case idRefresh:
            if (code == BN_CLICKED) Refresh_Cmd();
            break;
        case idDelete:
            if (code == BN_CLICKED) Del_Cmd();
            break;
        case idAbout:
            if (code == BN_CLICKED) About_Cmd();
            break;
        case idResList:
            if (code == LBN_DBLCLK) Res_ListBox_DblClick();
            break;
        default:
            break;
    }
}

LRESULT TFormSitelark::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID != static_cast<UINT>(idResList)) return FALSE;
            Res_ListBox.DrawItem(*item, [this](HDC dc, int index, const RECT& r, UINT state) {
                Res_ListBox_DrawItem(dc, index, r, state);
            });
            return TRUE;
        }
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item->CtlID != static_cast<UINT>(idResList)) return FALSE;
            item->itemHeight = static_cast<UINT>(Scale(13));
            return TRUE;
        }
        case WM_CTLCOLORLISTBOX:
            if (reinterpret_cast<HWND>(lParam) == Res_ListBox.Handle() && Res_ListBox.BackBrush()) {
                SetBkColor(reinterpret_cast<HDC>(wParam), ui::ToColorRef(Res_ListBox.BackColor()));
                return reinterpret_cast<LRESULT>(Res_ListBox.BackBrush());
            }
            return TForm::HandleMessage(msg, wParam, lParam);
        case kMsgPressButton:
            PressButton(static_cast<int>(wParam));
            return 0;
        case kMsgFocusNext:
            FocusNext(wParam != 0);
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

// TFormSitelark: the program's only window. It lays out its controls (designed for a
// 352 x 255 client area at 96 dpi), runs the start-up sequence while it is created, keeps
// the Scan All and Delete buttons and the item count in step with the list, routes the
// keyboard (Alt+Q, Enter, Escape, Tab, access keys) and saves the settings when asked to
// close.
//
// The work of the list fill, delete, scan and settings lives in their own files
// (src/connlist/FormConnList_win.cpp, FormScan_win.cpp, FormSettings_win.cpp); they use
// the public controls below.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/VnRegistry.h"
#include "ui/AppWindow.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/HandOver.h"
#include "ui/Label.h"
#include "ui/OwnerDrawList.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"

// Settings held in memory, program-wide; LoadSettings replaces these defaults.
extern bool ConfirmDeleteFlag;  // true
extern uint32_t BackColor;      // 0, black: list background
extern uint32_t NormColor;      // 0x0000FFFF, yellow: rows not yet scanned
extern uint32_t GoodColor;      // 0x0000FF00, green: rows that connected
extern uint32_t BadColor;       // 0x000000FF, red: rows that failed
extern int32_t ScanParallel;    // 16: probes at once during a scan
extern int32_t ScanConnectTimeout;  // 10000 ms: connect time-out of a probe; 0 none

// The FTP list path: found at start-up, changed only by the path correction.
extern std::string FtpIniPath;
// InstallDir of the registry key the latest lookup opened (environment expanded).
extern std::string InstallDirPath;

// The window's caption, application title and input box caption.
extern const char kSitelarkCaption[];

// Show state of the main window, as stored in the settings.
enum class TWindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Modifier keys held with a key press.
struct TShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// What the latest check of a row found; Unchecked until a check since the list was filled.
enum class TRowCheck { Unchecked, Ok, Failed };

class TFormSitelark : public TForm {
public:
    // Control ids.
    enum : int {
        idMainPanel = 100,
        idResList,
        idScanAll,
        idAbort,
        idRefresh,
        idDelete,
        idAbout,
        idIniFilePanel,
        idLabel1,
        idProgress,
        idInfoLabel,
        idCntPanel,
    };

    // `app` is the application window; it owns this window and every box.
    explicit TFormSitelark(TAppWindow& app);
    ~TFormSitelark() override;

    // Creates the window; the start-up sequence (FormCreate) runs inside. The window is not
    // shown yet. False when the window could not be made.
    bool Create();
    // Shows the window in WindowState, with the focus on the result list.
    void Show();

    // The controls (non-owning wrappers; the window owns them).
    TPanel Main_Panel;
    TOwnerDrawList Res_ListBox;
    TPanel IniFile_Panel;
    TButton ScanAll_Btn;
    TButton Abort_Btn;
    TButton Refresh_Btn;
    TButton Del_Btn;
    TLabel Label1;
    TProgressBar ProgressBar1;
    TLabel Info_Label;
    TButton About_Btn;
    TPanel Cnt_Panel;

    // The worker's hand-over into this thread; closed by StopScanning. Share it with a
    // worker so that it outlives the window for as long as the worker holds it.
    std::shared_ptr<THandOver> HandOver;

    // Show state used by Show(); LoadSettings sets it.
    TWindowState WindowState = TWindowState::Normal;
    // The state the window is in now.
    TWindowState CurrentWindowState() const;
    // The window's outer bounds in its normal (restored) placement, in screen pixels.
    RECT NormalBounds() const;

    // True from the start of a scan to the worker's end of scan (UI thread only).
    bool ScanRunning = false;
    // The stored entry name of each row of Res_ListBox, in row order: filled by RefreshList,
    // kept in step by Delete and by rows a scan appends. Delete checks these names.
    std::vector<std::string> RowNames;

    // Start-up sequence (runs once, while the window is created).
    void FormCreate();
    // Scan All and Delete enabled iff the list has rows and no scan runs; the count panel
    // shows "n Items".
    void UpdateControls();
    // Alt+Q (with or without Shift and Ctrl) closes the window; the key is not swallowed.
    void FormKeyDown(WORD key, TShiftState shift);
    // Saves the settings; always allows the close. Runs for every close request and when
    // Windows asks before a session ends.
    bool FormCloseQuery();
    // Stops a running scan before its next entry and closes the hand-over for good: when
    // the window is destroyed or the session really ends.
    void StopScanning();

    // One registry lookup of the FTP list file: `path` is emptied, then receives the path
    // resolved from the key whenever the key opens. True when that names an existing file.
    bool FindFtpIni(std::string& path, TVnReg::Key root, const std::string& keyPath);
    // Panel text = FtpIniPath; green when it names a file, dark red otherwise.
    void UpdatePathPanel();

    // Command and event handlers.
    void Refresh_Cmd();
    void About_Cmd();
    void IniFile_Panel_DblClick();
    void Res_ListBox_DrawItem(HDC dc, int index, const RECT& rect, UINT state);

    // Defined in src/connlist/FormConnList_win.cpp.
    void RefreshList();
    void Del_Cmd();
    // The stored name of row `row` ("" for a row without one).
    std::string RowNameOf(int row) const;
    // Defined in src/app/FormScan_win.cpp.
    void ScanAll_Cmd();
    void Abort_Cmd();
    void Res_ListBox_DblClick();
    // Defined in src/app/FormSettings_win.cpp.
    void LoadSettings();
    void SaveSettings();

    // Per-row check results, kept beside the rows (src/app/FormRowChecks_win.cpp). A row
    // beyond what was recorded reads Unchecked.
    TRowCheck RowCheck(int row) const;
    void SetRowCheck(int row, TRowCheck check);
    void ResetRowChecks();
    void EraseRowCheck(int row);

    // The list's context menu and its shortcuts (src/app/FormContextMenu_win.cpp).
    // Opens the menu at a screen point for the selected row; `atRow` places it below the
    // selected row instead (keyboard).
    void ShowListMenu(POINT screen, bool atRow);
    // Copies the selected row's text / every row with its check result to the clipboard.
    void Copy_Cmd();
    void CopyAll_Cmd();
    // Deletes every entry whose row failed its check (src/app/FormDeleteUnreachable_win.cpp).
    void DelUnreachable_Cmd();

protected:
    void OnCreate() override;
    bool OnCloseQuery() override { return FormCloseQuery(); }
    bool OnKeyPreview(const MSG& msg) override;
    void OnDpiChanged() override;
    HWND FirstFocus() const override { return Res_ListBox.Handle(); }
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls();
    void LocateFtpIni();
    // Asks for the FTP list path in the input box; OK sets FtpIniPath to the typed path
    // without the blanks and quotes around it, Cancel leaves it alone.
    void AskPath(const std::string& prompt);
    int ListRowHeight() const;
    void OnCommand(int id, int code);
    // Runs the command of button `id` if that button is enabled.
    void PressButton(int id);
    bool DialogKey(WORD key, TShiftState shift);
    void FocusNext(bool backward);
    TButton* ButtonById(int id);
    // The context menu's keys (Shift+F10, the menu key, Ctrl+C, Ctrl+Shift+C), seen by the
    // key preview; true swallows the key and posts its command.
    bool MenuKeyPreview(WORD key, TShiftState shift);
    // The context menu's messages (WM_CONTEXTMENU and the posted commands); true when handled.
    bool MenuMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    TAppWindow& app_;
    std::vector<TRowCheck> rowChecks_;
    bool menuOpen_ = false;  // the context menu's modal loop runs
};

// The "Error" box for a backup copy of the FTP list that could not be written: names the
// copy and says that nothing was deleted (src/app/FormDeleteUnreachable_win.cpp).
void ShowBackupFailed();

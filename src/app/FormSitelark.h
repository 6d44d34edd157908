// TFormSitelark: the program's only window. It lays out its controls (designed for a
// 352 x 255 client area at 96 dpi), runs the start-up sequence while it is created, keeps
// its buttons in step with its state (FormState.h) and the item count with the list, routes the
// keyboard (Alt+Q, Enter, Escape, Tab, access keys) and saves the settings when asked to
// close.
//
// The form's work is spread over the files of src/app named Form*_win.cpp (list commands,
// scan, settings, context menu, delete unreachable, per-row records), plus the FTP list
// location and the row drawing. Its controls and handlers are private: the program only
// creates and shows the window; the window tests reach inside through their one friend,
// TFormAccess.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FormState.h"
#include "app/ResultRows.h"
#include "app/ScanControl_win.h"
#include "app/Settings.h"
#include "scan/ScanView.h"
#include "support/registry/VnRegistry.h"
#include "ui/AppWindow.h"
#include "ui/Button.h"
#include "ui/DialogKeys.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/OwnerDrawList.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/RowTip.h"

// The settings held in memory, program-wide: TSettings{}'s defaults until LoadSettings
// replaces them with the file's.
extern TSettings AppSettings;

// The FTP list path: found at start-up, changed only by the path correction.
extern std::string FtpIniPath;
// InstallDir of the registry key the latest lookup opened (environment expanded).
extern std::string InstallDirPath;

// The window's caption, application title and input box caption.
extern const char kSitelarkCaption[];

class TFormSitelark : public TForm, private IScanView {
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

protected:
    void OnCreate() override;
    bool OnCloseQuery() override { return FormCloseQuery(); }
    bool OnKeyPreview(const MSG& msg) override;
    void OnDpiChanged() override;
    void OnLayout() override;
    HWND FirstFocus() const override { return Res_ListBox.Handle(); }
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    friend class TFormAccess;  // the window tests' way in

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
    TRowTip Res_Tip;  // the tooltip over the result list (owns its window)

    // Everything the form knows of its push buttons: created in this order (which is also
    // their tab order, after the list) with their captions, whose "&" marks the access key;
    // enabled while the form's state allows their command; Enter presses the focused one,
    // else the default; Escape presses the enabled cancel button with the lowest cancel
    // order. Defined in FormSitelark_win.cpp.
    struct TButtonSpec {
        int id;
        TButton TFormSitelark::*control;
        const char* caption;
        bool isDefault;
        int cancelOrder;  // 0: not a cancel button
        TFormCommand allowedAs;
        void (TFormSitelark::*command)();
    };
    static const TButtonSpec kButtons[];
    static const TButtonSpec* ButtonSpec(int id);

    // The rows of Res_ListBox, which holds no copy of them: filled by RefreshList, changed
    // by a scan's results (which may append rows) and by both deletes.
    TResultRows rows_;

    // Starts the scans and passes what they show to this window (the IScanView side
    // below) on the UI thread; stopped for good by StopScanning.
    TScanControl scan_{*this};
    // The form's state (UI thread only); SetState changes it.
    TFormState state_ = TFormState::IdleEmpty;
    // Enters `state`: each button enabled as the state allows; the focus stays usable.
    void SetState(TFormState state);
    // True from the start of a scan to the worker's end of scan.
    bool ScanRunning() const { return ScanOn(state_); }

    // Show state used by Show(); LoadSettings sets it.
    TShowState WindowState = kShowNormal;
    // The state the window is in now.
    TShowState CurrentWindowState() const;

    // Start-up sequence (runs once, while the window is created).
    void FormCreate();
    // Outside a scan, the idle state for the rows there are; the count panel shows
    // "n Items".
    void UpdateControls();
    // Moves the focus to the list when the control holding it has been disabled.
    void KeepFocusUsable();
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

    // The list commands (FormConnList_win.cpp).
    void RefreshList();
    void Del_Cmd();
    // Fills the rows from the entries `ini` holds, keeping the selection on row `selected`.
    void FillRows(TVnIni& ini, int selected);
    // True when the names the file holds now, in order, are those kept with the rows.
    bool RowsMatchFile(TVnIni& ini) const;
    // The scan commands and the window's side of a running scan (FormScan_win.cpp).
    void ScanAll_Cmd();
    void Abort_Cmd();
    void Res_ListBox_DblClick();
    // Starts a worker for `targetIndex` (-1: every row), or when `targetRows` is not empty
    // for those rows only. Its callers have checked that the state allows their command.
    void StartScan(int targetIndex, std::vector<int32_t> targetRows = {});
    // Checks again every row whose latest check failed, in list order.
    void CheckFailed_Cmd();
    // What a running scan shows, each run on the UI thread by scan_ through its hand-over.
    void BeginScan() override;
    void ResetProgress(int entryCount) override;
    void SetStatus(const std::string& text) override;
    void ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) override;
    void EndScan() override;
    // The settings (FormSettings_win.cpp).
    void LoadSettings();
    void SaveSettings();

    // The rows (FormRows_win.cpp). Gives each row in `rows` its check result and shows
    // them, the last one selected; returns the selected row (-1: none given).
    int ShowRows(const std::vector<std::pair<int, TResultRow>>& rows);
    // Removes row `row` from the list.
    void DeleteRow(int row);

    // The list's context menu and its shortcuts (FormContextMenu_win.cpp).
    // Opens the menu at a screen point for the selected row; `atRow` places it below the
    // selected row instead (keyboard).
    void ShowListMenu(POINT screen, bool atRow);
    // Copies the selected row's text / every row with its check result to the clipboard.
    void Copy_Cmd();
    void CopyAll_Cmd();
    // Deletes every entry whose row failed its check (FormDeleteUnreachable_win.cpp).
    void DelUnreachable_Cmd();

    void CreateControls();
    void LocateFtpIni();
    // Asks for the FTP list path in the input box; OK sets FtpIniPath to the typed path
    // without the blanks and quotes around it (and remembers it in Sitelark.ini when it
    // names a file), Cancel leaves it alone.
    void AskPath(const std::string& prompt);
    int ListRowHeight() const;
    void OnCommand(int id, int code);
    // The dialog keys (Enter, Escape, Tab, access keys) over the push buttons; their posted
    // presses and focus moves.
    bool DialogKey(WORD key, TShiftState shift);
    void PressButton(int id);
    void FocusNext(bool backward);
    // The context menu's keys (Shift+F10, the menu key, Ctrl+C, Ctrl+Shift+C), seen by the
    // key preview; true swallows the key and posts its command.
    bool MenuKeyPreview(WORD key, TShiftState shift);
    // The context menu's messages (WM_CONTEXTMENU and the posted commands); true when handled.
    bool MenuMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    TAppWindow& app_;
    bool menuOpen_ = false;  // the context menu's modal loop runs
};

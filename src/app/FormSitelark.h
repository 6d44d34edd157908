// TFormSitelark: the program's only window. It lays out its controls (designed for a
// 352 x 255 client area at 96 dpi), runs the start-up sequence while it is created, keeps
// its buttons in step with its state and the command gate (FormState.h) and the item count
// with the list, routes the keyboard (Alt+Q, Enter, Escape, Tab, access keys, shortcuts)
// and saves the settings when asked to close.
//
// The form's work is spread over the files of src/app named Form*_win.cpp (commands, list
// fill, deletes, scan, settings, context menu), plus the FTP list location; the result list
// (its rows, list box, tooltip and drawing) is a class of its own, TResultList. Its controls and
// handlers are private: the program only creates and shows the window; the window tests reach
// inside through their one friend, TFormAccess.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FormState.h"
#include "app/ResultList_win.h"
#include "app/ResultRows.h"
#include "app/ScanControl_win.h"
#include "app/Settings.h"
#include "connlist/DeleteMany.h"
#include "connlist/DeleteUndo.h"
#include "scan/ScanTrd.h"
#include "scan/ScanView.h"
#include "support/funclib/VnFuncLib.h"
#include "support/ini/VnIni.h"
#include "support/registry/VnRegistry.h"
#include "ui/AppWindow.h"
#include "ui/Button.h"
#include "ui/DialogKeys.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"

// The settings held in memory, program-wide: TSettings{}'s defaults until LoadSettings
// replaces them with the file's.
extern TSettings AppSettings;

// The FTP list path: found at start-up, changed only by the path correction.
extern std::string FtpIniPath;
// InstallDir of the registry key the latest lookup opened (environment expanded); written
// only by that lookup (FindFtpIni), read only by its own path rule.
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
    // The result list: its rows, the list box showing them, its tooltip and drawing.
    TResultList Res_ListBox{*this, AppSettings};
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

    // Everything the form knows of its push buttons: created in this order (which is also
    // their tab order, after the list) with their captions, whose "&" marks the access key;
    // enabled while the command gate allows their command, which a click runs; Enter
    // presses the focused one, else the default; Escape presses the enabled cancel button
    // with the lowest cancel order. Defined in FormSitelark_win.cpp.
    struct TButtonSpec {
        int id;
        TButton TFormSitelark::*control;
        const char* caption;
        bool isDefault;
        int cancelOrder;  // 0: not a cancel button
        TFormCommand command;
    };
    static const TButtonSpec kButtons[];
    static const TButtonSpec* ButtonSpec(int id);

    // The handler of each command, which only Run calls (FormCommands_win.cpp).
    struct TCommandSpec {
        TFormCommand command;
        void (TFormSitelark::*run)();
    };
    static const TCommandSpec kCommands[];
    // The keys that run a command wherever the focus is in the window: Del, F5, Ctrl+C,
    // Ctrl+Shift+C, Ctrl+Z, F1 (FormCommands_win.cpp).
    struct TShortcutSpec {
        WORD key;
        bool ctrl;
        bool shift;
        TFormCommand command;
    };
    static const TShortcutSpec kShortcuts[];
    // The shortcut of `command` as a menu prints it ("Ctrl+Shift+C", "Del", "F5"); "" when
    // it has none. Made from kShortcuts, the one home of the keys.
    static std::string ShortcutText(TFormCommand command);
    // The context menu's items in order, each greyed unless the gate allows its command;
    // the first is the default item (FormContextMenu_win.cpp). Access keys are unique.
    struct TMenuSpec {
        TFormCommand command;
        const char* caption;  // "&" marks the access key
        bool separatorBefore;
        bool showsShortcut;  // the caption is followed by a TAB and ShortcutText(command)
    };
    static const TMenuSpec kMenu[];

    // Starts the scans and passes what they show to this window (the IScanView side
    // below) on the UI thread; stopped for good by StopScanning.
    TScanControl scan_{*this};
    // The form's state (UI thread only); SetState changes it.
    TFormState state_ = TFormState::IdleEmpty;
    // Enters `state`, then ShowCommands.
    void SetState(TFormState state);
    // Each button enabled as the gate allows its command now with the rows (a box or the
    // menu holds the whole window, not a button); the focus stays usable.
    void ShowCommands();
    // What the rows hold now.
    TFormFacts RowFacts() const;
    // What the rows hold now and what holds the window (a box, the menu), for the gate.
    TFormFacts Facts() const;
    // True when the gate allows `command` now.
    bool Available(TFormCommand command) const;
    // The one way a command runs, whoever asks (a button, the menu, a key, a posted
    // message, a double-click): only when the gate allows it, which alone decides.
    void Run(TFormCommand command);
    // True from the start of a scan to the worker's end of scan.
    bool ScanRunning() const { return ScanOn(state_); }

    // Show state used by Show(); LoadSettings sets it.
    TShowState WindowState = kShowNormal;
    // The state the window is in now.
    TShowState CurrentWindowState() const;

    // Start-up sequence (runs once, while the window is created).
    void FormCreate();
    // Outside a scan, the idle state for the rows there are; then ShowCount.
    void UpdateControls();
    // The count panel shows the number of rows, "n Items" ("1 Items" included).
    void ShowCount();
    // Moves the focus to the list when the control holding it has been disabled.
    void KeepFocusUsable();
    // Alt+Q (with or without Shift and Ctrl) posts the close (Close_Cmd); the key is not
    // swallowed.
    void FormKeyDown(WORD key, TShiftState shift);
    // Closes the window, as the close box does.
    void Close_Cmd() { Close(); }
    // Saves the settings; always allows the close. Runs for every close request and when
    // Windows asks before a session ends.
    bool FormCloseQuery();
    // Stops a running scan before its next entry and closes the hand-over for good: when
    // the window is destroyed or the session really ends.
    void StopScanning();

    // One registry lookup of the FTP list file: `path` is emptied, then receives the path
    // resolved from the key whenever the key opens. True when that names an existing file
    // where the list is read from (LocateIniFile).
    bool FindFtpIni(std::string& path, TVnReg::Key root, const std::string& keyPath);
    // Panel text = FtpIniPath; green when the list is read from an existing file there
    // (LocateIniFile: a bare name lies in the Windows folder), dark red otherwise. Its
    // tooltip (PathPanelTip) says why it is red, and which entries a gap in the numbers
    // leaves out of the list. This one reads the file for that note; use it only where no
    // list is read beside it.
    void UpdatePathPanel();
    // The same, the gap note taken from `read`, the list just read from FtpIniPath's file
    // (the fill's, a delete's or an undo's document): no second parse of the file.
    void UpdatePathPanel(TVnIni& read);
    // Shows the panel for the list at `file` with its gap (CountBeforeGap; -1: none).
    void ShowPathPanel(const TIniFileAt& file, int countBeforeGap);

    // Command and event handlers.
    void Refresh_Cmd();
    void About_Cmd();
    // Opens the user's guide as the about box's icon does (OpenReadme).
    void UserGuide_Cmd();
    // The path correction (CorrectPath), which the path panel's double-click asks for. On OK
    // a list without rows (and no scan) is filled from the new path; rows stay until Refresh.
    void IniFile_Panel_DblClick();

    // The list fill (FormConnList_win.cpp): reads FtpIniPath's file once, fills the rows and
    // updates the path panel from that read.
    void RefreshList();
    // Fills the rows from the entries `ini` holds, keeping the selection on row `selected`;
    // then UpdateControls.
    void FillRows(TVnIni& ini, int selected);
    // After an undo: when the entries `ini` holds are the rows' entries with those of
    // `restored` (rows in the file, ascending) put back, shows them so (TResultList::Restore)
    // and returns true, then UpdateControls. Otherwise changes nothing and returns false.
    bool RestoreRows(TVnIni& ini, const std::vector<int>& restored);
    // The deletes (FormDelete_win.cpp): the selected entry; every entry whose row failed
    // its check.
    void Del_Cmd();
    void DelUnreachable_Cmd();
    // The one delete both commands end in, once their question has been answered Yes:
    // deletes the entries `rows` show from the FTP list in one write, or says why not
    // (several: the bulk delete's wording); then removes their rows and selects by the
    // one selection rule (RowSelection.h), showing the file afresh when it had changed
    // behind the other rows.
    void DeleteRows(const std::vector<connlist::TRowToDelete>& rows, bool several);
    // Takes back the latest delete still in undo_ while the file is exactly as it left it:
    // the file gets back its bytes from before it, the rows it removed come back unchecked
    // (RestoreRows; read again when the file holds other entries), and the first of them is
    // selected; otherwise says why nothing changed.
    void UndoDelete_Cmd();
    // The deletes of this session that can be taken back, newest last: DeleteRows records
    // each write, a path correction forgets them all; a Refresh keeps them.
    connlist::TDeleteUndo undo_;
    // The scan commands and the window's side of a running scan (FormScan_win.cpp).
    void ScanAll_Cmd();
    void Abort_Cmd();
    void Res_ListBox_DblClick();
    // Starts a worker for `request` (its rows), with the probe options of the settings. Its
    // callers run through the gate.
    void StartScan(TScanRequest request);
    // Tests: given to every scan's probes as TProbeOptions::HoldLookup; empty otherwise.
    std::function<void(const std::string& host)> holdLookup_;
    // Checks the selected row.
    void CheckRow_Cmd();
    // Checks again every row whose latest check failed, in list order.
    void CheckFailed_Cmd();
    // What a running scan shows, each run on the UI thread by scan_ through its hand-over.
    void BeginScan() override;
    void ResetProgress(int entryCount) override;
    void SetStatus(const std::string& text) override;
    bool ShowResults(const std::vector<TScanRow>& rows, const std::string& nextStatus) override;
    void EndScan() override;
    // Gives each row in `rows` its check result and shows them, the last one selected, and
    // the count when rows were appended; returns the selected row (-1: none given).
    int ShowRows(const std::vector<std::pair<int, TResultRow>>& rows);
    // The settings (FormSettings_win.cpp).
    void LoadSettings();
    void SaveSettings();

    // The list's context menu and its shortcuts (FormContextMenu_win.cpp).
    // Where the next opening of the menu places it: at a screen point, or (`atRow`, the
    // keyboard's request) below the selected row.
    struct TMenuPlace {
        POINT screen;
        bool atRow;
    };
    TMenuPlace menuPlace_{POINT{0, 0}, true};
    // Asks for the menu (ListMenu) at `place`.
    void OpenListMenu(TMenuPlace place);
    // The ListMenu command: the menu at menuPlace_ for the selected row.
    void ListMenu_Cmd();
    // Copies the selected row's text / every row with its check result to the clipboard.
    void Copy_Cmd();
    void CopyAll_Cmd();
    // Turns the greeting check on or off (ToggleGreeting): the next scan's request takes it,
    // and the close writes it back.
    void ToggleGreeting_Cmd();
    // True when the menu shows `command`'s item checked (the greeting switch while on).
    bool Checked(TFormCommand command) const;

    void CreateControls();
    void LocateFtpIni();
    // Asks for the FTP list path in the input box; OK sets FtpIniPath to the typed path
    // without the blanks and quotes around it, or to the wcx_ftp.ini inside a typed folder
    // that holds one (and remembers it in Sitelark.ini when it names a file), and returns
    // true, Cancel leaves it alone and returns false.
    bool AskPath(const std::string& prompt);
    void OnCommand(int id, int code);
    // The dialog keys (Enter, Escape, Tab, access keys) over the push buttons; their posted
    // presses and focus moves.
    bool DialogKey(WORD key, TShiftState shift);
    // Presses button `id` as a click does; `byEscape` when the Escape key asked for it.
    void PressButton(int id, bool byEscape);
    // True while the command of a press that the Escape key posted runs (PressButton).
    bool pressedByEscape_ = false;
    void FocusNext(bool backward);
    // The shortcuts (kShortcuts), seen by the key preview; true swallows the key and posts
    // its command, which Run then serves.
    bool ShortcutKeyPreview(WORD key, TShiftState shift);
    // The keys that open the context menu (Shift+F10, the menu key), seen by the key
    // preview; true swallows the key and posts the opening.
    bool MenuKeyPreview(WORD key, TShiftState shift);
    // The context menu's messages (WM_CONTEXTMENU and the posted opening); true when handled.
    bool MenuMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    TAppWindow& app_;
    bool menuOpen_ = false;     // the context menu's modal loop runs
    bool pathBoxOpen_ = false;  // AskPath's input box is open
};

// The main window's states and the one gate of its commands. A state changes in this order:
// idle (with or without rows), starting (the scan is asked for), scanning (the scan has
// begun), aborting (Abort was pressed), then idle again once the scan has ended. An Abort
// while the scan is starting goes straight to aborting: the worker stops as soon as it runs.
//
// Whether a command may run is answered here only (CommandAvailable): the buttons are
// enabled from it, the context menu greys its items from it, and the form's one command
// dispatcher asks it again before it runs anything, whether a click, a menu item, a key, a
// posted message or a double-click asked for the command.
#pragma once

enum class TFormState { IdleEmpty, Idle, Starting, Scanning, Aborting };

// What the user can ask for, by a button, the context menu or a key.
enum class TFormCommand {
    ScanAll,
    Abort,
    Refresh,
    Delete,
    About,
    CheckRow,     // check the selected row
    CheckFailed,  // check again every row whose latest check failed
    DeleteUnreachable,
    Copy,
    CopyAll,
    ToggleGreeting,  // turn the FTP greeting check on or off, from the next check
    UndoDelete,      // take back the latest delete still in the undo journal
    CorrectPath,     // ask for the FTP list's path again (a double-click on the path panel)
    ListMenu,        // open the result list's context menu
    Close,           // close the window (Alt+Q)
    UserGuide,       // open the user's guide (F1)
};

// What the rows hold when a command is asked for, and what holds the window then.
struct TFormFacts {
    int rows = 0;                // rows in the list
    bool rowSelected = false;    // a row is selected
    bool anyFailed = false;      // a row's latest check failed
    bool undoAvailable = false;  // a delete of this session can be taken back
    // A command's message box is open: it holds the window disabled until it is answered.
    bool boxOpen = false;
    // The context menu's loop runs: its choice runs once it has closed.
    bool menuOpen = false;
    // The path's input box is open (the correction's, or the start-up's): it leaves the
    // window usable, but a second correction would open a second box inside the first.
    bool pathBoxOpen = false;
};

// True when `command` may run in `state` with `facts`: no box and no menu holds the window
// (no command starts inside another's question, nor beside an open menu), the state allows
// it (nothing that changes the rows while a scan runs; Abort from the scan's start until it
// is asked once), and the rows give it what it works on: Scan All and Copy all need a row,
// Delete, Check and Copy the selected row, Check failed entries and Delete unreachable
// entries a failed row, Undo delete a delete to take back (with or without rows: the delete
// may have emptied the list). The greeting switch, the path correction, the menu, the
// close and the user's guide run in every state: they change no row; the path correction
// not while the path's input box is already open.
bool CommandAvailable(TFormState state, TFormCommand command, const TFormFacts& facts);

// True from the start of a scan until its end.
inline bool ScanOn(TFormState state) {
    return state == TFormState::Starting || state == TFormState::Scanning ||
           state == TFormState::Aborting;
}

// The state once the worker has begun its scan in `state`: starting becomes scanning; an
// Abort that came while the scan was starting keeps it aborting.
inline TFormState BegunState(TFormState state) {
    return state == TFormState::Starting ? TFormState::Scanning : state;
}

// The idle state for a list of `rows` rows.
inline TFormState IdleState(int rows) {
    return rows > 0 ? TFormState::Idle : TFormState::IdleEmpty;
}

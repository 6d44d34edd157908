// The main window's states and the one gate of its commands. A state changes in this order:
// idle (with or without rows), starting (the scan is asked for), scanning (the scan has
// begun), aborting (Abort was pressed), then idle again once the scan has ended.
//
// Whether a command may run is answered here only (CommandAvailable): the buttons are
// enabled from it, the context menu greys its items from it, and the form's one command
// dispatcher asks it again before it runs anything, whether a click, a menu item or a key
// asked for the command.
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
    UserGuide,       // open the user's guide (F1)
};

// What the rows hold when a command is asked for.
struct TFormFacts {
    int rows = 0;                // rows in the list
    bool rowSelected = false;    // a row is selected
    bool anyFailed = false;      // a row's latest check failed
    bool undoAvailable = false;  // a delete of this session can be taken back
};

// True when `command` may run in `state` with `facts`: the state allows it (nothing that
// changes the rows while a scan runs), and the rows give it what it works on: Scan All and
// Copy all need a row, Delete, Check and Copy the selected row, Check failed entries and
// Delete unreachable entries a failed row, Undo delete a delete to take back (with or
// without rows: the delete may have emptied the list). The greeting switch runs always: it
// changes no row, only how the next check is made; so does the user's guide, which only
// opens a file.
bool CommandAvailable(TFormState state, TFormCommand command, const TFormFacts& facts);

// True from the start of a scan until its end.
inline bool ScanOn(TFormState state) {
    return state == TFormState::Starting || state == TFormState::Scanning ||
           state == TFormState::Aborting;
}

// The idle state for a list of `rows` rows.
inline TFormState IdleState(int rows) {
    return rows > 0 ? TFormState::Idle : TFormState::IdleEmpty;
}

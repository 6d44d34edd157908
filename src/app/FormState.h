// The main window's states and what each one allows: one table that the buttons, the
// context menu and every command read. A state changes in this order: idle (with or
// without rows), starting (the scan is asked for), scanning (the scan has begun), aborting
// (Abort was pressed), then idle again once the scan has ended.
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
};

// True when `command` may run in `state` (a button for it is enabled, a menu item for it is
// not greyed, unless the item also needs a row the list does not have).
bool Allows(TFormState state, TFormCommand command);

// True from the start of a scan until its end.
inline bool ScanOn(TFormState state) {
    return state == TFormState::Starting || state == TFormState::Scanning ||
           state == TFormState::Aborting;
}

// The idle state for a list of `rows` rows.
inline TFormState IdleState(int rows) {
    return rows > 0 ? TFormState::Idle : TFormState::IdleEmpty;
}

#include "app/FormState.h"

namespace {

constexpr unsigned Bit(TFormCommand c) { return 1u << static_cast<unsigned>(c); }

// Commands that run whatever the state: they change no row (the greeting switch changes
// only how the next check is made; a corrected path is read by the next Refresh, and a
// running scan keeps the path it started with).
constexpr unsigned kAlways = Bit(TFormCommand::About) | Bit(TFormCommand::Copy) |
                             Bit(TFormCommand::CopyAll) | Bit(TFormCommand::ToggleGreeting) |
                             Bit(TFormCommand::CorrectPath) | Bit(TFormCommand::ListMenu) |
                             Bit(TFormCommand::Close) | Bit(TFormCommand::UserGuide);

// What each state allows, in the order of TFormState. While a scan runs nothing may change
// the rows: the scan writes its results by row number.
constexpr unsigned kAllowed[] = {
    // IdleEmpty: a new read of the list, or the undo of the delete that emptied it.
    kAlways | Bit(TFormCommand::Refresh) | Bit(TFormCommand::UndoDelete),
    // Idle: everything but Abort.
    kAlways | Bit(TFormCommand::ScanAll) | Bit(TFormCommand::Refresh) | Bit(TFormCommand::Delete) |
        Bit(TFormCommand::CheckRow) | Bit(TFormCommand::CheckFailed) |
        Bit(TFormCommand::DeleteUnreachable) | Bit(TFormCommand::UndoDelete),
    // Starting: the worker has not begun; an Abort now stops it as soon as it runs.
    kAlways | Bit(TFormCommand::Abort),
    // Scanning.
    kAlways | Bit(TFormCommand::Abort),
    // Aborting: asked once; the scan ends by itself.
    kAlways,
};

bool StateAllows(TFormState state, TFormCommand command) {
    const auto s = static_cast<unsigned>(state);
    return s < sizeof kAllowed / sizeof kAllowed[0] && (kAllowed[s] & Bit(command)) != 0;
}

// What the rows must give the command to work on.
bool RowsServe(TFormCommand command, const TFormFacts& facts) {
    switch (command) {
        case TFormCommand::ScanAll:
        case TFormCommand::CopyAll:
            return facts.rows > 0;
        case TFormCommand::Delete:
        case TFormCommand::CheckRow:
        case TFormCommand::Copy:
            return facts.rows > 0 && facts.rowSelected;
        case TFormCommand::CheckFailed:
        case TFormCommand::DeleteUnreachable:
            return facts.rows > 0 && facts.anyFailed;
        case TFormCommand::UndoDelete:
            return facts.undoAvailable;
        case TFormCommand::Abort:
        case TFormCommand::Refresh:
        case TFormCommand::About:
        case TFormCommand::ToggleGreeting:
        case TFormCommand::CorrectPath:
        case TFormCommand::ListMenu:
        case TFormCommand::Close:
        case TFormCommand::UserGuide:
            break;
    }
    return true;
}

}  // namespace

bool CommandAvailable(TFormState state, TFormCommand command, const TFormFacts& facts) {
    // A box's answer or the menu's choice comes first; a request that reached the window
    // meanwhile (a key typed ahead, a posted message) is refused, not kept for later.
    if (facts.boxOpen || facts.menuOpen) return false;
    // One path box at a time: the one open takes the path.
    if (command == TFormCommand::CorrectPath && facts.pathBoxOpen) return false;
    return StateAllows(state, command) && RowsServe(command, facts);
}

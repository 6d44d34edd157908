#include "app/FormState.h"

namespace {

constexpr unsigned Bit(TFormCommand c) { return 1u << static_cast<unsigned>(c); }

// Commands that run whatever the state: they change nothing.
constexpr unsigned kAlways =
    Bit(TFormCommand::About) | Bit(TFormCommand::Copy) | Bit(TFormCommand::CopyAll);

// What each state allows, in the order of TFormState. While a scan runs nothing may change
// the rows: the scan writes its results by row number.
constexpr unsigned kAllowed[] = {
    // IdleEmpty: only a new read of the list.
    kAlways | Bit(TFormCommand::Refresh),
    // Idle: everything but Abort.
    kAlways | Bit(TFormCommand::ScanAll) | Bit(TFormCommand::Refresh) | Bit(TFormCommand::Delete) |
        Bit(TFormCommand::CheckRow) | Bit(TFormCommand::CheckFailed) |
        Bit(TFormCommand::DeleteUnreachable),
    // Starting: the worker has not begun; Abort comes with it.
    kAlways,
    // Scanning.
    kAlways | Bit(TFormCommand::Abort),
    // Aborting: asked once; the scan ends by itself.
    kAlways,
};

}  // namespace

bool Allows(TFormState state, TFormCommand command) {
    const auto s = static_cast<unsigned>(state);
    return s < sizeof kAllowed / sizeof kAllowed[0] && (kAllowed[s] & Bit(command)) != 0;
}

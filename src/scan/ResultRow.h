// TResultRow: one row's result, the one record from the probe to the list. The probe pool
// fills it for a job, the worker hands it over in a TScanRow, and the form's TResultRows
// keeps it as the row (app/ResultRows.h): never copied into another kind of record.
#pragma once

#include <string>

#include "connlist/RowLook.h"
#include "support/net/VnNetFailure.h"

// What the latest check of a row found (connlist::TRowCheck, beside the row's look).
using connlist::TRowCheck;

struct TResultRow {
    std::string Name;    // the entry name, as read from the file
    std::string Detail;  // what the row shows under the name (host, port, what was found)
    TRowCheck Check = TRowCheck::Unchecked;
    std::string Failure;  // why the latest check failed; empty unless Check is Failed
    // The kind of the connect's failure behind Failure; None unless the connect failed (a
    // greeting that failed after a good connect has none).
    TNetFailure FailureKind = TNetFailure::None;
    // What the greeting check found on a good row (connlist::GreetingNote): the first line
    // of the server's greeting as shown; or, for a connection that starts with TLS, that
    // none was read. Empty and false when no greeting was read.
    std::string Greeting{};
    bool GreetingNotRead = false;
};

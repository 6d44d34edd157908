// What Copy all writes for a row whose greeting check gave an outcome, made by the row's
// look (connlist::CopyAllLine) from the outcome as the probe pool hands it to the row.
#pragma once

#include <string>

#include "connlist/RowLook.h"
#include "support/net/VnGreeting.h"

// The check word and what follows it: "ok: <line>", "failed: <reason>", or "ok" for a
// connection that starts with TLS.
inline std::string CopyAllStatus(const TGreetingOutcome& o) {
    const bool failed = o.Verdict == TGreetingVerdict::Failed;
    const std::string line = connlist::CopyAllLine(
        "", "", failed ? connlist::TRowCheck::Failed : connlist::TRowCheck::Ok,
        failed ? o.Reason : std::string(),
        o.Verdict == TGreetingVerdict::Good ? o.TipLine : std::string());
    return line.substr(2, line.size() - 4);  // between the name's and detail's TABs and CR LF
}

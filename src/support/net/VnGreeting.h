// The FTP server's greeting: when the bytes read so far hold a whole reply, and what a
// greeting (or its absence) says about the server, with the texts the user sees. Pure
// functions over the bytes received; the socket side is VnNetGreeting.h.
// Greeting text is outside input: only its first line is ever shown, decoded, without
// control characters and cut short (GreetingLineText); it is never interpreted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the greeting check decided.
enum class TGreetingVerdict {
    NotChecked,  // no greeting was read: the check is off, or the connect failed
    TlsNotRead,  // the connection starts with TLS: the connect's verdict stands
    Good,        // a 2xx reply
    Failed,      // any other reply, no FTP reply, or no reply at all
};

// A greeting check's outcome, ready for a row: the verdict; why it failed (empty unless
// Failed); the text of the row's tooltip (the greeting's first line on a good row, the
// reason on a failed one). The row's Copy all text is made from these by the row's look
// (connlist::CopyAllLine).
struct TGreetingOutcome {
    TGreetingVerdict Verdict = TGreetingVerdict::NotChecked;
    std::string Reason;
    std::string TipLine;
};

// The most bytes of a greeting that are read.
constexpr size_t kGreetingMaxBytes = 4096;
// The most characters of a greeting's first line that are shown.
constexpr size_t kGreetingShownChars = 120;
// The tooltip of a good row whose connection starts with TLS.
extern const char kTlsGreetingNotRead[];

// Whether the bytes received so far end the reading.
enum class TGreetingProgress {
    NeedMore,  // the reply is not complete yet
    Complete,  // a whole reply: a single line, or a multi-line reply up to its last line
    NotFtp,    // the first line is in and it is no FTP reply
};
TGreetingProgress GreetingProgress(std::string_view received);

// How reading the greeting ended.
enum class TGreetingEnd {
    Complete,  // GreetingProgress said Complete or NotFtp
    Full,      // kGreetingMaxBytes were read first
    Closed,    // the server closed the connection first (or it failed)
    TimedOut,  // the wait ran out first
    GaveUp,    // the probe was given up
};

// The outcome of a greeting read: the bytes received, how the reading ended and the wait
// it had (ms, for "no greeting in N s"). A 2xx reply is good; 1xx, 3xx, 4xx and 5xx fail as
// "FTP server answered: <line>"; text that is not three digits and a space or hyphen fails
// as "not an FTP server: <text>", and so does a first line longer than kGreetingMaxBytes. A
// full read whose first line is a whole reply line is judged by that line. Nothing before
// the server closed: "closed without a greeting"; before the wait ran out: "no greeting in
// N s".
TGreetingOutcome JudgeGreeting(std::string_view received, TGreetingEnd end, int32_t waitMs);

// The outcome for a connection that starts with TLS: no greeting was read.
TGreetingOutcome TlsGreetingOutcome();

// A line of greeting text as it may be shown: decoded as UTF-8 when it is valid UTF-8, else
// from the ANSI code page (the result is UTF-8); control characters (C0, DEL, C1) and the
// direction controls removed; at most kGreetingShownChars characters.
std::string GreetingLineText(std::string_view line);

// A wait in ms as seconds for the user: "10", "0.25".
std::string WaitSecondsText(int32_t waitMs);

// Properties of the host value parser, the password mask and the number rule over
// arbitrary text, shared by the fuzz target and the regression test:
// - ParseHostAddress gives what a plain reference reading of the host value syntax gives:
//   the host is always assigned; without "@" user name and password keep the caller's
//   texts; the user part ends at the last "@"; a path from the first "/" or "\\" behind
//   it is dropped; an IPv6 literal in brackets is the host; the port keeps its preset
//   (990 after "ftpis://") when the port text is no number, and a number outside 1..65535
//   is reported as written;
// - MaskHostPassword gives back the value unchanged unless the parser finds a non-empty
//   password, and otherwise exactly the value with that password replaced by "***": the
//   password's bytes never show; the masked value parses to the same user, host and port;
// - TryParseNumber agrees with a reference built on strtoll / strtoul.
#pragma once

#include <string>
#include <string_view>

// "" when every property holds; otherwise a description of the first one that failed.
std::string CheckHostInput(std::string_view data);

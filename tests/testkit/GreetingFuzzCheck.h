// Properties of the greeting rule over arbitrary bytes, shared by the fuzz target and the
// seed test:
// - GreetingProgress never goes back: once a prefix of the bytes is a whole reply (or no
//   FTP reply), every longer prefix says the same;
// - JudgeGreeting, for every way a read can end, gives Good only for a reply that starts
//   with "2", with no reason, its tooltip line and "ok: " and it in Copy all; anything else
//   is Failed with one of the known reasons, which is also the tooltip, and "failed: " and
//   it in Copy all;
// - every text shown is valid UTF-8 without control characters, and the greeting's own part
//   of it has at most 120 characters;
// - GreetingLineText changes nothing in a text it has made.
#pragma once

#include <string>
#include <string_view>

// "" when every property holds; otherwise a description of the first one that failed.
std::string CheckGreetingInput(std::string_view data);

// The bytes of a seed line: C escapes \r, \n, \t, \\ and \xHH stand for their bytes.
std::string UnescapeSeed(std::string_view line);

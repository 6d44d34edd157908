// Properties of the INI engine over arbitrary bytes, shared by the fuzz target and the
// regression test that replays every input the fuzzer ever found a fault with.
//
// For the bytes as given, again as UTF-16 LE and BE (each byte widened, with byte-order
// mark) and with a UTF-8 byte-order mark in front:
// - parsing and writing back without edits gives the same bytes;
// - a few edits decoded from the input's last bytes (WriteString, DeleteKey, EraseSection on
//   names found in the document or cut from the input) are applied; after every edit the
//   written bytes, parsed anew, answer every read (ListKeys of each section, ReadString and
//   KeyExists of each key) exactly as the edited model does, and write back to the same
//   bytes.
// Writes whose text a line cannot hold (a line break, CR or LF, in a name or value, "=" in
// a key name, a key line that would read as a header or a comment, text that is no UTF-8
// for a UTF-16 file) are skipped: the file format has no way to store them.
#pragma once

#include <string>
#include <string_view>

// "" when every property holds; otherwise a description of the first one that failed.
std::string CheckIniInput(std::string_view data);

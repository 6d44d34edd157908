// The settings file beside the test program, which every window test starts without.
#pragma once

#include <string>

namespace formtest {

// Full path of Sitelark.ini beside the running test program, in UTF-8.
std::string SettingsFilePath();
// Removes it (also when read-only).
void RemoveSettingsFile();
// What the first close of a first run writes at 96 dpi with every default: the window
// centred on the primary screen.
std::string FirstRunSettingsText();

}  // namespace formtest

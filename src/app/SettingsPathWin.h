// Where the program's settings file is: Sitelark.ini beside the running executable. The one
// home of that path, for the window's settings, the remembered list path and the tests.
#pragma once

#include <string>

// SettingsPathFor (Settings.h) of the running executable's path (ExePath).
std::string SettingsPath();

// Program entry: the whole run under the guard, so that any failure ends in one error box
// and a non-zero exit code.
#include <windows.h>

#include "app/AppEntry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunGuarded(RunSitelark); }

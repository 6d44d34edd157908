// Settings read from a file's text, as the program reads them at start, and the values a
// first run has.
#pragma once

#include <string>

#include "app/Settings.h"

struct TLoadedSettings {
    TSettings s;
    TWindowValues w;
};

// What a load left behind: the file's bytes and the folder's listing afterwards.
struct TLoadTrace {
    std::string fileAfter;
    std::string listing;
};

// Writes `fileText` as Sitelark.ini into a fresh folder ("": no file at all) and reads the
// settings from it on a screen of `screenWidth` x `screenHeight` with `defaults` for the
// window, into `start` (so a test can show that loading sets every value). `trace`, when
// given, receives what the load left in the folder.
TLoadedSettings LoadSettingsText(const std::string& fileText, int screenWidth = 1024,
                                 int screenHeight = 768,
                                 const TWindowValues& defaults = TWindowValues{},
                                 TLoadedSettings start = TLoadedSettings{},
                                 TLoadTrace* trace = nullptr);

// The values of a first run (no file, or no usable value) on a 1024 x 768 screen.
const TLoadedSettings& FirstRunSettings();

// Checks every value against FirstRunSettings().
void ExpectFirstRunSettings(const TLoadedSettings& loaded);

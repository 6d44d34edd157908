#include "testkit/SettingsText.h"

#include <gtest/gtest.h>

#include "support/ini/VnIni.h"
#include "testkit/BadInput.h"
#include "testkit/TestFiles.h"

TLoadedSettings LoadSettingsText(const std::string& fileText, int screenWidth, int screenHeight,
                                 const TWindowValues& defaults, TLoadedSettings start,
                                 TLoadTrace* trace) {
    TTempDir dir;
    const std::string path = dir.File("Sitelark.ini");
    // Empty text writes no file, so the load meets a missing file rather than an empty one. A
    // failed write marks the test as failed, but the load still runs.
    if (!fileText.empty() && !WriteFileBytes(path, fileText)) {
        ADD_FAILURE() << "cannot write " << path;
    }
    {
        // The block ends the life of ini before the trace is taken, so whatever its destructor
        // does to the folder is seen.
        TVnIni ini(path);
        ReadSettings(ini, screenWidth, screenHeight, start.s, start.w, defaults);
    }
    if (trace != nullptr) {
        trace->fileAfter = ReadFileBytes(path);
        trace->listing = DirListing(dir.Path());
    }
    return start;
}

const TLoadedSettings& FirstRunSettings() {
    static const TLoadedSettings values = [] {
        TLoadedSettings v;
        v.s.ConfirmDelete = true;
        v.s.BackColor = 0x00000000u;
        v.s.NormColor = 0x0000FFFFu;
        v.s.GoodColor = 0x0000FF00u;
        v.s.BadColor = 0x000000FFu;
        v.w.Width = 512;
        v.w.Height = 350;
        v.w.Left = 256;  // centred: (1024 - 512) / 2
        v.w.Top = 209;   // (768 - 350) / 2, toward zero
        v.w.State = kShowNormal;
        return v;
    }();
    return values;
}

void ExpectFirstRunSettings(const TLoadedSettings& loaded) {
    const TLoadedSettings& first = FirstRunSettings();
    EXPECT_EQ(loaded.s.ConfirmDelete, first.s.ConfirmDelete);
    EXPECT_EQ(loaded.s.BackColor, first.s.BackColor);
    EXPECT_EQ(loaded.s.NormColor, first.s.NormColor);
    EXPECT_EQ(loaded.s.GoodColor, first.s.GoodColor);
    EXPECT_EQ(loaded.s.BadColor, first.s.BadColor);
    EXPECT_EQ(loaded.w.Width, first.w.Width);
    EXPECT_EQ(loaded.w.Height, first.w.Height);
    EXPECT_EQ(loaded.w.Left, first.w.Left);
    EXPECT_EQ(loaded.w.Top, first.w.Top);
    EXPECT_EQ(loaded.w.State, first.w.State);
    EXPECT_EQ(loaded.w.Dpi, first.w.Dpi);
}

// Names and host values of 1,500 characters up to 10 MB through the real window: the list
// fills, Refresh fills it again and a scan checks the entry, the rows are drawn in their
// colours (the scan's result colour too), and the process lives on.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>

#include "Capture.h"
#include "FormTestBase.h"
#include "SettingsFileGuard.h"
#include "connlist/ConnList.h"
#include "connlist/RowLook.h"
#include "support/ini/VnIni.h"

namespace formtest {
namespace {

const COLORREF kYellow = RGB(0xFF, 0xFF, 0x00);      // AppSettings.NormColor
const COLORREF kPaleYellow = RGB(0xFF, 0xFF, 0x80);  // its detail tint
const COLORREF kRed = RGB(0xFF, 0x00, 0x00);         // AppSettings.BadColor
const COLORREF kPaleRed = RGB(0xFF, 0x80, 0x80);     // its detail tint

struct TLongCase {
    const char* title;
    size_t length;
    bool inName;  // the long value is the entry's name; otherwise its host
};

void PrintTo(const TLongCase& c, std::ostream* os) { *os << c.title; }

const TLongCase kLongCases[] = {
    {"host of 1,500", 1500, false},     {"host of 2,000", 2000, false},
    {"host of 10,000", 10000, false},   {"host of 10 MB", 10u << 20, false},
    {"name of 2,000", 2000, true},      {"name of 10,000", 10000, true},
    {"name of 10 MB", 10u << 20, true},
};

class LongValueWindowTest : public FormTest, public ::testing::WithParamInterface<TLongCase> {
protected:
    void SetUp() override {
        const TLongCase& c = GetParam();
        name_ = c.inName ? std::string(c.length, 'n') : "Site";
        host_ = c.inName ? "h.invalid" : std::string(c.length, 'h');
        FormTest::SetUp();
        // Rows of a file cut short would read as a fault of the fill.
        ASSERT_TRUE(written_) << "the list file could not be written whole";
        // Keep the focus rectangle out of the pictures.
        SetFocus(Form().About_Btn.Handle());
        Pump();
    }
    void BeforeCreate() override { written_ = WriteFileBytes(iniPath_, File()); }
    void TearDown() override {
        PumpUntil([&] { return Form().ScanAll_Btn.Enabled(); });
        FormTest::TearDown();
    }

    // The long entry, then a short one.
    std::string File() const {
        return "[CONNECTIONS]\r\n1=" + name_ + "\r\n2=Short\r\n[" + name_ + "]\r\nhost=" + host_ +
               "\r\n[Short]\r\nhost=short.invalid\r\n";
    }
    TListAccess& List() { return Form().Res_ListBox; }
    // The row as filled, by the list's own reading of the file.
    std::string FreshRow() {
        TVnIni ini(iniPath_);
        const connlist::TEntry e = connlist::ReadAllEntries(ini).at(0);
        return connlist::RowText(e.name, connlist::RowDetail(e));
    }

    // Both rows are drawn: the name line in `color`, the detail line in `detail`, and
    // nothing of row 0 in any other row colour.
    void ExpectDrawn(COLORREF color, COLORREF detail, COLORREF absent) {
        TCapture shot(List().Handle());
        const int h = List().RowHeight();
        const int w = shot.Width();
        ASSERT_GT(w, 100);
        EXPECT_GT(shot.Count(color, 0, 0, w, 14), 0) << "name line of the long row";
        // A name longer than a read names no section, and so no host to show.
        if (FreshRow().back() != '\t') {
            EXPECT_GT(shot.Count(detail, 0, 14, w, h), 0) << "detail line of the long row";
        }
        EXPECT_EQ(shot.Count(absent, 0, 0, w, h), 0);
        EXPECT_GT(shot.Count(kYellow, 0, h, w, h + 14), 0) << "name line of the short row";
    }

    std::string name_, host_;
    bool written_ = false;
};

TEST_P(LongValueWindowTest, FillShowsTheRows) {
    ASSERT_EQ(List().Count(), 2);
    EXPECT_TRUE(List().Text(0) == FreshRow()) << List().Text(0).size() << " bytes";
    EXPECT_EQ(List().Text(1), "Short\tshort.invalid");
    ExpectDrawn(kYellow, kPaleYellow, kRed);
}

TEST_P(LongValueWindowTest, RefreshShowsTheRows) {
    ASSERT_TRUE(WriteFileBytes(iniPath_, "[CONNECTIONS]\r\n1=Other\r\n[Other]\r\nhost=o\r\n"));
    Form().Refresh_Btn.Click();
    ASSERT_EQ(List().Count(), 1);
    ASSERT_TRUE(WriteFileBytes(iniPath_, File()));
    Form().Refresh_Btn.Click();
    Pump();
    ASSERT_EQ(List().Count(), 2);
    EXPECT_TRUE(List().Text(0) == FreshRow());
    ExpectDrawn(kYellow, kPaleYellow, kRed);
}

TEST_P(LongValueWindowTest, ScanGivesTheRowItsResultColour) {
    Form().ScanAll_Btn.Click();
    ASSERT_TRUE(PumpUntil(
        [&] { return Form().ScanAll_Btn.Enabled() && Form().Info_Label.Text() == "Finished"; }));
    Pump();
    EXPECT_EQ(List().Color(0), AppSettings.BadColor);
    EXPECT_EQ(List().Color(1), AppSettings.BadColor);
    const std::string row = List().Text(0);
    if (GetParam().inName) {
        EXPECT_EQ(row.compare(0, 2000, name_, 0, 2000), 0);
        EXPECT_EQ(row.compare(row.size() - 3, 3, ":21"), 0);
    } else {
        // No lookup of a text that cannot be a host name: the row shows it, as far as a
        // read delivers it, with port 21.
        EXPECT_TRUE(row == name_ + '\t' + host_.substr(0, 4095) + ":21") << row.size() << " bytes";
    }
    List().Select(-1);
    TCapture shot(List().Handle());
    const int h = List().RowHeight();
    const int w = shot.Width();
    EXPECT_GT(shot.Count(kRed, 0, 0, w, 14), 0) << "name line in the bad colour";
    EXPECT_GT(shot.Count(kPaleRed, 0, 14, w, h), 0) << "detail line in its tint";
    EXPECT_EQ(shot.Count(kYellow, 0, 0, w, h), 0) << "nothing left in the unchecked colour";
    EXPECT_EQ(shot.Count(kPaleYellow, 0, 0, w, h), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, LongValueWindowTest, ::testing::ValuesIn(kLongCases));

}  // namespace
}  // namespace formtest

#include "connlist/RowLook.h"

#include <cstdint>

#include "support/base/VnDpi.h"
#include "support/funclib/VnFuncLib.h"
#include "support/ini/IniDocument.h"
#include "support/net/VnGreeting.h"

namespace connlist {

namespace {

const uint32_t kWhite = 0x00FFFFFF;
// How far toward white a selected row's fill and a detail line's tint go, of 255.
const uint8_t kSelectedLift = 32;
const uint8_t kDetailTint = 128;

// The row's margins, in 96-dpi pixels: its lines start at x 3, the name line 1 below the
// row's top, and 2 stay free under the detail line.
const int kTextLeft = 3;
const int kNameTop = 1;
const int kBelowDetail = 2;

}  // namespace

std::string RowText(const std::string& name, const std::string& detail) {
    return name + '\t' + detail;
}

// The mask is applied first, so the length limit counts the masked text, not the stored value.
std::string RowDetail(const std::string& host) {
    // The row holds at most as much host text as a read of the value would.
    return CutAsRead(MaskHostPassword(host), TTextCoding::Utf8);
}

std::string RowDetail(const TEntry& e) { return RowDetail(e.host); }

std::string ResultDetail(const std::string& host, const std::string& port, bool connected,
                         const std::string& hostIp, const std::string& hostName,
                         uint32_t connectTime) {
    // A colon in the host would blur into the one before the port: "::1" with port "21" becomes
    // "[::1]:21", while "localhost" gives "localhost:21".
    const bool bracketed = host.find(':') != std::string::npos;
    std::string detail = (bracketed ? '[' + host + ']' : host) + ':' + port;
    if (connected) {
        detail += " / " + hostIp + " / " + hostName + " / " + std::to_string(connectTime) + " mSec";
    }
    return detail;
}

std::string NameLine(const std::string& name) { return "[" + name + "]"; }

const char* CheckWord(TRowCheck check) {
    switch (check) {
        case TRowCheck::Ok:
            return "ok";
        case TRowCheck::Failed:
            return "failed";
        case TRowCheck::Unchecked:
            break;
    }
    return "";
}

std::string CopyAllLine(const std::string& name, const std::string& detail, TRowCheck check,
                        const std::string& failure, const std::string& greeting) {
    std::string line = RowText(name, detail);
    line += '\t';
    line += CheckWord(check);
    // An unchecked row falls to greeting here, but the next test keeps it out: its line ends in
    // the TAB and CR LF, whatever texts were passed.
    const std::string& why = check == TRowCheck::Failed ? failure : greeting;
    if (check != TRowCheck::Unchecked && !why.empty()) line += ": " + why;
    line += "\r\n";
    return line;
}

std::string GreetingNote(const std::string& greeting, bool notRead) {
    return notRead ? std::string(kTlsGreetingNotRead) : greeting;
}

const char kCutMark[] = "...";

const char* EmptyListNote(bool listFound) {
    return listFound ? "This FTP list holds no connections."
                     : "No FTP list. Double-click the path bar below to choose one.";
}

std::string RowTipText(const std::string& name, const std::string& detail, bool cut,
                       const std::string& failure, const std::string& note) {
    // A failure wins over the note; an uncut row with neither gives an empty text.
    const std::string& why = failure.empty() ? note : failure;
    if (!cut) return why;
    std::string text = name + "\r\n" + detail;
    if (!why.empty()) text += "\r\n" + why;
    return text;
}

uint32_t RowColor(TRowCheck check, const TRowPalette& palette) {
    switch (check) {
        case TRowCheck::Ok:
            return palette.Good;
        case TRowCheck::Failed:
            return palette.Bad;
        case TRowCheck::Unchecked:
            break;
    }
    return palette.Norm;
}

TRowColors RowColors(TRowCheck check, bool selected, const TRowPalette& palette) {
    TRowColors colors;
    colors.Fill = selected ? BlendColor(palette.Back, kWhite, kSelectedLift) : palette.Back;
    colors.Name = RowColor(check, palette);
    // Mixed from the name's colour, so the detail follows the check too; selection changes the
    // fill alone.
    colors.Detail = BlendColor(colors.Name, kWhite, kDetailTint);
    return colors;
}

TRowGeometry RowGeometry(int nameLineHeight, int detailLineHeight, int dpi) {
    TRowGeometry g;
    g.TextLeft = ScaleFromDesignDpi(kTextLeft, dpi);
    g.NameTop = ScaleFromDesignDpi(kNameTop, dpi);
    g.DetailTop = g.NameTop + nameLineHeight;
    g.Height = g.DetailTop + detailLineHeight + ScaleFromDesignDpi(kBelowDetail, dpi);
    return g;
}

}  // namespace connlist

// A result list row as the user reads it and sees it: its texts (drawn, copied), its
// colours and its geometry. Every reader takes them from here: the list fill, the scan's
// results, the row drawing and the clipboard commands.
#pragma once

#include <cstdint>
#include <string>

#include "connlist/ConnList.h"

namespace connlist {

// What the latest check of a row found; Unchecked until a check since the list was filled.
enum class TRowCheck { Unchecked, Ok, Failed };

// --- Texts ---

// A result list row's text, and the line Copy puts on the clipboard: the entry's name,
// one TAB, the detail text.
std::string RowText(const std::string& name, const std::string& detail);
// A fresh row's detail: the host value with any password masked, cut to the 4095
// characters a read delivers.
std::string RowDetail(const std::string& host);
std::string RowDetail(const TEntry& e);
// The detail a probed entry's row shows under its name: host ":" port (a host holding a
// ":", an IPv6 address, in brackets), and after a connect " / " address " / " resolved
// name " / " time " mSec".
std::string ResultDetail(const std::string& host, const std::string& port, bool connected,
                         const std::string& hostIp, const std::string& hostName,
                         uint32_t connectTime);
// The name line the row draws: the name in square brackets.
std::string NameLine(const std::string& name);
// The word Copy all writes for a check: "ok", "failed", or nothing while unchecked.
const char* CheckWord(TRowCheck check);
// One row's line in Copy all: the row's text, TAB, the check's word, for a failed row
// ": " and why ("failed: connection refused"), for a good row whose greeting was read ": "
// and its first line ("ok: 220 Ready"), then CR LF.
std::string CopyAllLine(const std::string& name, const std::string& detail, TRowCheck check,
                        const std::string& failure, const std::string& greeting = "");
// What a good row's tooltip says of its greeting check: the greeting's first line, or
// kTlsGreetingNotRead when the connection starts with TLS (`notRead`); empty when no
// greeting was read.
std::string GreetingNote(const std::string& greeting, bool notRead);
// The tooltip over a row: the whole name and detail, one a line, when the row is cut at
// the list's edge; for a failed row the reason why, for a good one its greeting note (see
// GreetingNote), under them when cut. Empty: no tip.
std::string RowTipText(const std::string& name, const std::string& detail, bool cut,
                       const std::string& failure, const std::string& note = "");
// What a line cut at the list's edge ends in.
extern const char kCutMark[];  // "..."
// What the list shows in its middle while it has no rows: when no FTP list file was there
// to read (none found, none chosen), the way to choose one; when the file holds no entry,
// that it is empty.
const char* EmptyListNote(bool listFound);

// --- Colours (0x00BBGGRR) ---

// The colours the settings give the rows.
struct TRowPalette {
    uint32_t Back = 0;  // the list's background
    uint32_t Norm = 0;  // an unchecked row
    uint32_t Good = 0;  // a row whose host answered
    uint32_t Bad = 0;   // a row whose check failed
};
// The row's own colour: normal until checked, then good or bad.
uint32_t RowColor(TRowCheck check, const TRowPalette& palette);
// What a row is painted in: its fill (the background, a touch lighter when selected), the
// name line in the row's colour, the detail line in a lighter tint of it.
struct TRowColors {
    uint32_t Fill = 0;
    uint32_t Name = 0;
    uint32_t Detail = 0;
};
TRowColors RowColors(TRowCheck check, bool selected, const TRowPalette& palette);

// --- Geometry (pixels at the window's resolution) ---

// The list's row height before start-up sets the real one, at 96 dpi.
constexpr int kFirstRowHeight = 13;
// Where a row's two lines sit, from the row's top left corner.
struct TRowGeometry {
    int Height = 0;     // the row height
    int TextLeft = 0;   // x of both lines
    int NameTop = 0;    // y of the name line
    int DetailTop = 0;  // y of the detail line
};
// The row geometry for lines of the measured heights (a font's full line height, leading
// included) at `dpi`: the name line 1 pixel below the row's top, the detail line right under
// it, 2 pixels below that, both lines from x 3 (96-dpi pixels, scaled by ScaleFromDesignDpi of
// VnDpi.h). So both lines stay whole at every resolution: with the window font at 96 dpi (13-pixel
// lines) the row is 29 pixels high and its lines sit at y 1 and 14.
TRowGeometry RowGeometry(int nameLineHeight, int detailLineHeight, int dpi);

}  // namespace connlist

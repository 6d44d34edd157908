// The form's list fill (Refresh): the window side of reading the connection list. The file
// side (count, read) lives in src/connlist; the deletes are in FormDelete_win.cpp.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/FormSitelark.h"
#include "app/RowSelection.h"
#include "connlist/ConnList.h"
#include "support/funclib/VnFuncLib.h"
#include "support/ini/VnIni.h"

namespace {

// Suspends the list's painting for a scope; the list repaints once at the end, also when
// the scope is left by an exception.
class TUpdateScope {
public:
    explicit TUpdateScope(TOwnerDrawList& list) : list_(list) { list_.BeginUpdate(); }
    ~TUpdateScope() { list_.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TOwnerDrawList& list_;
};

}  // namespace

namespace {

// A row as the list fill makes it: the entry unchecked.
TResultRow FreshRow(connlist::TEntry& e) {
    std::string detail = connlist::RowDetail(e);
    return TResultRow{std::move(e.name), std::move(detail), TRowCheck::Unchecked, std::string()};
}

}  // namespace

void TFormSitelark::FillRows(TVnIni& ini, int selected) {
    std::vector<TResultRow> rows;
    for (connlist::TEntry& e : connlist::ReadAllEntries(ini)) rows.push_back(FreshRow(e));
    // The selection stays on the same row number, not on the same entry.
    ShowAllRows(std::move(rows), selected);
}

bool TFormSitelark::RestoreRows(TVnIni& ini, const std::vector<int>& restored) {
    std::vector<connlist::TEntry> entries = connlist::ReadAllEntries(ini);
    if (restored.empty() || entries.size() != static_cast<size_t>(rows_.Count()) + restored.size())
        return false;
    std::vector<TResultRow> rows;
    size_t next = 0;  // the next of `restored`
    int kept = 0;     // the next row kept
    for (size_t i = 0; i < entries.size(); ++i) {
        if (next < restored.size() && static_cast<size_t>(restored[next]) == i) {
            rows.push_back(FreshRow(entries[i]));
            ++next;
            continue;
        }
        // A kept row must stand for the very entry the file now holds at its place.
        if (rows_.At(kept).Name != entries[i].name) return false;
        rows.push_back(rows_.At(kept++));
    }
    if (next != restored.size()) return false;
    ShowAllRows(std::move(rows), restored.front());
    return true;
}

void TFormSitelark::ShowAllRows(std::vector<TResultRow> rows, int selected) {
    {
        TUpdateScope update(Res_ListBox);
        // No silent empty list: it says whether there was a list to read at all.
        Res_ListBox.SetEmptyNote(
            connlist::EmptyListNote(LocateIniFile(FtpIniPath).exists),
            connlist::RowColors(TRowCheck::Unchecked, false, RowPalette(AppSettings)).Detail);
        rows_.Assign(std::move(rows));
        // A list box that could not take every row shows the rows it took.
        if (!Res_ListBox.Reset(rows_.Count())) rows_.Keep(Res_ListBox.Count());
    }
    Res_ListBox.Select(RowWithin(selected < 0 ? 0 : selected, Res_ListBox.Count()));
    UpdateControls();
}

bool TFormSitelark::RowsMatchFile(TVnIni& ini) const {
    const int n = connlist::CountEntries(ini);
    if (n != rows_.Count()) return false;
    for (int k = 1; k <= n; ++k)
        if (connlist::ReadShownName(ini, k) != rows_.At(k - 1).Name) return false;
    return true;
}

void TFormSitelark::RefreshList() {
    TVnIni ini(LocateIniFile(FtpIniPath).path);
    FillRows(ini, Res_ListBox.Selected());
}

// The result list's rows, fill and messages; the drawing is in ResultListDraw_win.cpp.
#include "app/ResultList_win.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/RowSelection.h"
#include "connlist/ConnList.h"
#include "ui/Colors.h"
#include "ui/Dpi.h"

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

// A row as the list fill makes it: the entry unchecked.
TResultRow FreshRow(connlist::TEntry& e) {
    std::string detail = connlist::RowDetail(e);
    return TResultRow{std::move(e.name), std::move(detail), TRowCheck::Unchecked, std::string()};
}

}  // namespace

bool TResultList::Create(HWND parent, int id) {
    // Known before the list box exists: its WM_MEASUREITEM comes while it is being made.
    id_ = id;
    if (!box_.Create(parent, id, [this](int row) { return rows_.Text(row); })) return false;
    // A row cut at the list's edge shows whole in its tooltip, a failed row tells why, a
    // good one what its greeting said.
    tip_.Create(box_.Handle(), [this](int row) {
        const TResultRow& r = rows_.At(row);
        return connlist::RowTipText(r.Name, r.Detail, row >= 0 && RowIsCut(row), r.Failure,
                                    connlist::GreetingNote(r.Greeting, r.GreetingNotRead));
    });
    box_.SetBackColor(0);
    box_.SetRowHeight(form_.Scale(connlist::kFirstRowHeight));
    return true;
}

void TResultList::Fill(TVnIni& ini, int selected, const std::string& emptyNote) {
    std::vector<TResultRow> rows;
    for (connlist::TEntry& e : connlist::ReadAllEntries(ini)) rows.push_back(FreshRow(e));
    // The selection stays on the same row number, not on the same entry.
    ShowAll(std::move(rows), selected, emptyNote);
}

bool TResultList::Restore(TVnIni& ini, const std::vector<int>& restored,
                          const std::string& emptyNote) {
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
    ShowAll(std::move(rows), restored.front(), emptyNote);
    return true;
}

void TResultList::ShowAll(std::vector<TResultRow> rows, int selected,
                          const std::string& emptyNote) {
    {
        TUpdateScope update(box_);
        box_.SetEmptyNote(
            emptyNote,
            connlist::RowColors(TRowCheck::Unchecked, false, RowPalette(settings_)).Detail);
        rows_.Assign(std::move(rows));
        // A list box that could not take every row shows the rows it took.
        if (!box_.Reset(rows_.Count())) rows_.Keep(box_.Count());
    }
    box_.Select(RowWithin(selected < 0 ? 0 : selected, box_.Count()));
}

bool TResultList::ShowsFile(TVnIni& ini) const {
    const int n = connlist::CountEntries(ini);
    if (n != rows_.Count()) return false;
    for (int k = 1; k <= n; ++k)
        if (connlist::ReadShownName(ini, k) != rows_.At(k - 1).Name) return false;
    return true;
}

int TResultList::ShowRows(const std::vector<std::pair<int, TResultRow>>& rows) {
    std::vector<int> changed;
    changed.reserve(rows.size());
    for (const auto& [row, result] : rows)
        if (rows_.SetChecked(row, result)) changed.push_back(row);
    return box_.ShowChanged(changed);
}

void TResultList::DeleteRow(int row) {
    if (rows_.Erase(row)) box_.DeleteRow(row);
}

void TResultList::MeasureRows() {
    rowGeometry_ =
        connlist::RowGeometry(ui::LineHeight(form_.BoldWindowFont()),
                              ui::LineHeight(form_.WindowFont()), static_cast<int>(form_.Dpi()));
    box_.SetRowHeight(rowGeometry_.Height);
}

connlist::TRowColors TResultList::ColorsOf(int row, bool selected) const {
    return connlist::RowColors(rows_.At(row).Check, selected, RowPalette(settings_));
}

bool TResultList::OwnerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID != static_cast<UINT>(id_)) return false;
            box_.DrawItem(*item, [this](HDC dc, int index, const RECT& r, UINT state) {
                DrawRow(dc, index, r, state);
            });
            result = TRUE;
            return true;
        }
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item->CtlID != static_cast<UINT>(id_)) return false;
            item->itemHeight = static_cast<UINT>(form_.Scale(connlist::kFirstRowHeight));
            result = TRUE;
            return true;
        }
        case WM_CTLCOLORLISTBOX:
            if (reinterpret_cast<HWND>(lParam) != box_.Handle() || !box_.BackBrush()) return false;
            SetBkColor(reinterpret_cast<HDC>(wParam), ui::ToColorRef(box_.BackColor()));
            result = reinterpret_cast<LRESULT>(box_.BackBrush());
            return true;
        default:
            return false;
    }
}

/*
 * Shows board results as a scrolling list drawn from a vector of entry pointers, which the control
 * does not free. Changes to the vector go through ItemsChanged, which gives wxVListBox the new
 * count, except for a replacement in place, which repaints one row. The base class calls back for
 * the height, background and content of the rows it needs. All rows share one height, cached until
 * the font changes, and each row is painted as two texts over the same column grid.
 */
#include "competitions/competitionresultlistbox.h"

#include "competitions/resulttexts.h"
#include "model/competitionresultentry.h"
#include "settings/stringtable.h"
#include "widgets/labelctrl.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <numeric>

// Column widths are in units of "H" and add up to 34. The row height sits behind a pointer so that
// the const OnMeasureItem can store it; 0 means not measured yet.
CompetitionResultListBox::CompetitionResultListBox()
    : columns{{0, 0}, {8, wxALIGN_RIGHT}, {0, 0}, {2, 0}, {15, wxALIGN_RIGHT}, {9, wxALIGN_RIGHT}},
      rowHeight(new int(0))
{
}

CompetitionResultListBox::CompetitionResultListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style, const wxValidator& validator,
                                                   const wxString& name)
    : CompetitionResultListBox()
{
    Create(parent, id, pos, size, style, validator, name);
}

CompetitionResultListBox::~CompetitionResultListBox()
{
    delete rowHeight;
}

bool CompetitionResultListBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                      long style, const wxValidator& validator, const wxString& name)
{
    if (!wxVListBox::Create(parent, id, pos, size, style, name))
        return false;
    // wxVListBox::Create takes no validator, so it is set once the window exists.
    SetValidator(validator);
    return true;
}

int CompetitionResultListBox::GetCount() const
{
    return static_cast<int>(items.size());
}

void CompetitionResultListBox::ItemsChanged()
{
    SetItemCount(items.size());
    // The same count may now stand for other entries, so the visible rows are repainted too.
    Refresh();
}

void CompetitionResultListBox::Clear()
{
    items.clear();
    ItemsChanged();
}

void CompetitionResultListBox::SetItems(const std::map<int, CompetitionResultEntry*>& entries)
{
    for (const auto& entry : entries)
        items.push_back(entry.second);
    ItemsChanged();
}

int CompetitionResultListBox::Append(CompetitionResultEntry* entry)
{
    items.push_back(entry);
    ItemsChanged();
    return static_cast<int>(items.size()) - 1;
}

int CompetitionResultListBox::Insert(CompetitionResultEntry* entry, int index)
{
    // The returned index can differ from the one asked for: with 3 items, index 7 or -1 appends
    // and returns 3.
    if (index < 0 || index >= static_cast<int>(items.size()))
        return Append(entry);
    items.insert(items.begin() + index, entry);
    ItemsChanged();
    return index;
}

void CompetitionResultListBox::SetItem(int index, CompetitionResultEntry* entry)
{
    if (!IsValid(index))
        return;
    items[static_cast<size_t>(index)] = entry;
    RefreshRow(static_cast<size_t>(index));
}

CompetitionResultEntry* CompetitionResultListBox::GetItem(int index) const
{
    return IsValid(index) ? items[static_cast<size_t>(index)] : nullptr;
}

int CompetitionResultListBox::AddOrUpdate(CompetitionResultEntry* entry)
{
    if (!entry)
        return -1;
    // The list is kept sorted by sequence, so when the last entry lies before the new one, no
    // earlier entry can be the same result and the search is skipped.
    if (items.empty() || items.back()->sequence < entry->sequence)
        return Append(entry);
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const CompetitionResultEntry* item = items[static_cast<size_t>(i)];
        if (entry->sequence != 0) {
            if (item->sequence == entry->sequence && item->resultId == entry->resultId) {
                SetItem(i, entry);
                return i;
            }
            // With sequences 0, 0, 3, 5, a new entry with sequence 4 stops at the 5 and goes in at
            // index 3.
            if (item->sequence > entry->sequence)
                return Insert(entry, i);
        } else {
            // Entries without a sequence stand first, so the first one that has a sequence marks
            // the end of their group.
            if (item->sequence != 0)
                return Insert(entry, i);
            if (item->resultId == entry->resultId) {
                SetItem(i, entry);
                return i;
            }
        }
    }
    return -1;
}

wxString CompetitionResultListBox::GetItemText(const CompetitionResultEntry& entry)
{
    const StringTable* texts = results::Texts();
    if (!texts)
        return wxEmptyString;
    return wxString::Format("%s\t%d\t%s\t%s", texts->ScoringTypeText(entry.kind), entry.board,
                            entry.reviewable ? "+" : "",
                            texts->ContractLineText(entry.contract, entry.penalty, entry.resultTricks, entry.declarer));
}

wxString CompetitionResultListBox::GetScoreText(const CompetitionResultEntry& entry)
{
    const StringTable* texts = results::Texts();
    if (!texts)
        return wxEmptyString;
    // Kinds other than 1 drop the last two digits by integer division, so 250 becomes 2 and -250
    // becomes -2. The four leading tabs below skip the columns filled by GetItemText.
    const int score = entry.kind == 1 ? entry.score : entry.score / 100;
    return wxString::Format("\t\t\t\t%s\t%s", texts->ImpText(entry.kind, score, false),
                            texts->ImpText(entry.kind, entry.score2, true));
}

void CompetitionResultListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    const CompetitionResultEntry* entry = GetItem(static_cast<int>(n));
    if (!entry)
        return;
    dc.SetFont(GetFont());
    const int x = rect.GetLeft() + 2;
    const int y = rect.GetTop();
    dc.SetTextForeground(wxColour(0, 0, 0));
    LabelCtrl::DrawColumns(dc, GetItemText(*entry), &columns, x, y);
    // The scores are a separate text so that they alone turn grey when the result is not counted.
    dc.SetTextForeground(entry->counted ? wxColour(0, 0, 0) : wxColour(192, 192, 192));
    LabelCtrl::DrawColumns(dc, GetScoreText(*entry), &columns, x, y);
}

wxCoord CompetitionResultListBox::OnMeasureItem(size_t) const
{
    if (*rowHeight > 0)
        return *rowHeight;
    wxClientDC dc(const_cast<CompetitionResultListBox*>(this));
    dc.SetFont(GetFont());
    *rowHeight = dc.GetTextExtent("H").GetHeight();
    return *rowHeight;
}

bool CompetitionResultListBox::SetFont(const wxFont& font)
{
    *rowHeight = 0; // measured again in the new font
    return wxVListBox::SetFont(font);
}

wxSize CompetitionResultListBox::DoGetBestClientSize() const
{
    // The columns are measured in widths of "H"; the row starts 2 px in and keeps 2 px clear at
    // its end, beside the scroll bar that a longer list gets.
    wxClientDC dc(const_cast<CompetitionResultListBox*>(this));
    dc.SetFont(GetFont());
    const int hw = dc.GetTextExtent("H").x;
    const int units = std::accumulate(columns.begin(), columns.end(), 0,
                                      [](int sum, const ColumnSpec& column) { return sum + column.first; });
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    // The best width is 34 "H" widths plus 4 px and the scroll bar; the best height is four rows.
    return wxSize(units * hw + 4 + std::max(scrollBar, 0), 4 * OnMeasureItem(0));
}

void CompetitionResultListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (!IsSelected(n))
        return;
    // Without a pen the rectangle gets no outline, just the selection colour.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetSelectionBackground()));
    dc.DrawRectangle(rect);
}

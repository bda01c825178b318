/*
 * Shows activities and tables in list controls whose rows own a copy of the record behind them. A
 * shared template does the common work in two forms: a plain list stores the record's pointer as
 * item data and frees it by hand, while a virtual list keeps records and cell texts in m_rows and
 * hands out text on request. AddActivity and InsertTable pass a fresh copy to InsertRecord, and
 * SortByColumn orders the rows through the derived class's static Compare. For tables, DisplayCopy
 * first turns the name into a sort key that Compare relies on. To keep a selection over a refill,
 * call RememberSelection before DeleteAllItems and SelectId after the rows are back.
 */
#include "lobby/tablelists.h"

#include "lobby/lobbytexts.h"
#include "model/userstates.h"
#include "settings/stringtable.h"
#include "widgets/textextents.h"
#include "widgets/textroom.h"

#include <wx/dcclient.h>

#include <algorithm>

using lobby::Text;
using lobby::Texts;

// Turns a requested column into the signed key to sort by, where a negative key means descending.
// With 3 kept, asking for 3 gives -3; asking for 3 again gives 3, since 3 differs from -3.
int NextSortKey(int kept, int key)
{
    // Zero asks for a repeat of the kept order, for instance after new rows came in.
    if (key == 0)
        return kept;
    return key == kept ? -key : key;
}

namespace {

// Key 0 counts as ascending, so a comparison multiplied by this result is never wiped out to
// "equal".
int Sign(int key)
{
    return key < 0 ? -1 : 1;
}

// Needs just operator<, and avoids the overflow that a subtraction of two ints could have.
template <class T> int Cmp(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A number in decimals, as "%d" writes it; a refill writes thousands of these.
wxString Decimal(int value)
{
    // Filled from the back, so no reversal is needed; a 32-bit int takes at most ten digits and a
    // sign.
    wchar_t digits[16];
    wchar_t* const end = digits + 16;
    wchar_t* p = end;
    // Negating in unsigned arithmetic also works for the smallest int, whose positive counterpart
    // does not fit an int.
    unsigned int rest = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    // The test comes after the first digit, so that 0 gives "0" and not an empty text.
    do {
        *--p = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--p = L'-';
    return wxString(p, end - p);
}

} // namespace

// ---- RecordListCtrl ----

template <class Derived, class Record> RecordListCtrl<Derived, Record>::~RecordListCtrl()
{
    // The toolkit's list still raises selection events while it takes itself down, after this part
    // of the object is gone: from here on they reach neither this list's handlers nor its window.
    if (m_quietBound) {
        Unbind(wxEVT_LIST_ITEM_SELECTED, &RecordListCtrl::OnQuietableEvent, this);
        Unbind(wxEVT_LIST_ITEM_DESELECTED, &RecordListCtrl::OnQuietableEvent, this);
        Unbind(wxEVT_LIST_ITEM_FOCUSED, &RecordListCtrl::OnQuietableEvent, this);
    }
    // A handler that does not call Skip ends the processing of the event, which is why an empty
    // one is enough here.
    const auto ignore = [](wxListEvent&) {};
    Bind(wxEVT_LIST_ITEM_SELECTED, ignore);
    Bind(wxEVT_LIST_ITEM_DESELECTED, ignore);
    Bind(wxEVT_LIST_ITEM_FOCUSED, ignore);
    // The records of a virtual list go with m_rows; those of a plain list are raw pointers in the
    // item data and must be deleted here.
    if (IsVirtualList())
        return;
    for (long row = 0; row < GetItemCount(); ++row)
        delete GetRecord(row);
}

// Takes ownership of copy and returns the index at which the row really stands, which callers must
// use for the other cells. The text is that of column 0.
template <class Derived, class Record>
long RecordListCtrl<Derived, Record>::InsertRecord(long row, const wxString& text, Record* copy)
{
    if (IsVirtualList()) {
        // Bound once, at the first row; the flag also tells the destructor whether there is
        // anything to unbind.
        if (!m_quietBound) {
            m_quietBound = true;
            // Selection changes of a sort are the list's own: not reported.
            Bind(wxEVT_LIST_ITEM_SELECTED, &RecordListCtrl::OnQuietableEvent, this);
            Bind(wxEVT_LIST_ITEM_DESELECTED, &RecordListCtrl::OnQuietableEvent, this);
            Bind(wxEVT_LIST_ITEM_FOCUSED, &RecordListCtrl::OnQuietableEvent, this);
        }
        // A row beyond the end is appended and a negative one goes to the front: with 5 rows, 99
        // becomes 5 and -1 becomes 0.
        const long index = std::clamp<long>(row, 0, static_cast<long>(m_rows.size()));
        Row made;
        made.record.reset(copy);
        made.cells.push_back(text);
        m_rows.insert(m_rows.begin() + index, std::move(made));
        // The control must learn the new count, because it holds no items of its own in virtual
        // mode.
        SetItemCount(static_cast<long>(m_rows.size()));
        return index;
    }
    const long index = InsertItem(row, text);
    SetItemPtrData(index, reinterpret_cast<wxUIntPtr>(copy));
    return index;
}

// In a virtual list a row outside the range or a negative column is ignored without notice.
template <class Derived, class Record>
void RecordListCtrl<Derived, Record>::SetCellText(long row, int column, const wxString& text)
{
    if (!IsVirtualList()) {
        SetItem(row, column, text);
        return;
    }
    if (row < 0 || row >= static_cast<long>(m_rows.size()) || column < 0)
        return;
    std::vector<wxString>& cells = m_rows[row].cells;
    // A new row has one cell, so setting column 4 first grows it to five cells, with 1 to 3 empty
    // until they are set.
    if (cells.size() <= static_cast<size_t>(column))
        cells.resize(column + 1);
    cells[column] = text;
    RefreshItem(row);
}

// The control calls this when it needs the text of a cell in virtual mode. It may ask for a column
// that was not filled yet, which reads as empty.
template <class Derived, class Record>
wxString RecordListCtrl<Derived, Record>::OnGetItemText(long item, long column) const
{
    if (item < 0 || item >= static_cast<long>(m_rows.size()) || column < 0)
        return wxString();
    const std::vector<wxString>& cells = m_rows[item].cells;
    return static_cast<size_t>(column) < cells.size() ? cells[column] : wxString();
}

// Gives the text by reference to spare a copy per cell when a whole list is scanned. For a plain
// list the reference is to scratch, so it holds its value just until scratch is used for the next
// cell.
template <class Derived, class Record>
const wxString& RecordListCtrl<Derived, Record>::CellText(long row, int column, wxString& scratch) const
{
    if (!IsVirtualList()) {
        scratch = GetItemText(row, column);
        return scratch;
    }
    static const wxString none;
    if (row < 0 || row >= static_cast<long>(m_rows.size()) || column < 0)
        return none;
    const std::vector<wxString>& cells = m_rows[row].cells;
    return static_cast<size_t>(column) < cells.size() ? cells[column] : none;
}

// Bound for selection, deselection and focus. While m_quiet is set the event is not skipped, so it
// ends here and does not travel on to the parent window.
template <class Derived, class Record> void RecordListCtrl<Derived, Record>::OnQuietableEvent(wxListEvent& event)
{
    if (!m_quiet)
        event.Skip();
}

// Frees the records before the control drops its rows. The remembered id is left alone, so a
// selection can be restored after a refill.
template <class Derived, class Record> bool RecordListCtrl<Derived, Record>::DeleteAllItems()
{
    if (IsVirtualList()) {
        m_rows.clear();
        return wxListCtrl::DeleteAllItems();
    }
    for (long row = 0; row < GetItemCount(); ++row) {
        delete GetRecord(row);
        // Clearing the pointer makes GetRecord return null, not a freed record, if it is called
        // while the base class removes the rows.
        SetItemPtrData(row, 0);
    }
    return wxListCtrl::DeleteAllItems();
}

// Returns false for a row outside the list. The record is freed, so pointers to it obtained from
// GetRecord must not be used afterwards.
template <class Derived, class Record> bool RecordListCtrl<Derived, Record>::DeleteItem(long row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    if (IsVirtualList()) {
        m_rows.erase(m_rows.begin() + row);
        return wxListCtrl::DeleteItem(row);
    }
    delete GetRecord(row);
    SetItemPtrData(row, 0);
    return wxListCtrl::DeleteItem(row);
}

// The list keeps ownership of the returned record; null means that the row does not exist or has
// no record.
template <class Derived, class Record> Record* RecordListCtrl<Derived, Record>::GetRecord(long row) const
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    // The second bound matters during a deletion, when m_rows has already shrunk but the control
    // still reports its old count.
    if (IsVirtualList())
        return row < static_cast<long>(m_rows.size()) ? m_rows[row].record.get() : nullptr;
    return reinterpret_cast<Record*>(GetItemData(row));
}

// Focus counts as much as selection, so a row that merely has the focus wins over a selected row
// further down.
template <class Derived, class Record> Record* RecordListCtrl<Derived, Record>::GetSelectedRecord() const
{
    // The first row, in row order, that is selected or has the focus.
    for (long row = 0; row < GetItemCount(); ++row)
        if (GetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED) != 0)
            return GetRecord(row);
    return nullptr;
}

// -1 stands for "no row", which AddActivity also tests for through m_rememberedId.
template <class Derived, class Record> int RecordListCtrl<Derived, Record>::GetSelectedId() const
{
    const Record* record = GetSelectedRecord();
    return record ? record->id : -1;
}

// Keeps the id and not the row or pointer, as both change when the list is sorted or refilled.
template <class Derived, class Record> void RecordListCtrl<Derived, Record>::RememberSelection()
{
    m_rememberedId = GetSelectedId();
}

// Selects, focuses and scrolls to the first row with this id. When none has it, the selection
// stays as it is and the result is false.
template <class Derived, class Record> bool RecordListCtrl<Derived, Record>::SelectId(int id)
{
    for (long row = 0; row < GetItemCount(); ++row) {
        const Record* record = GetRecord(row);
        if (record && record->id == id) {
            SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            EnsureVisible(row);
            return true;
        }
    }
    return false;
}

// Callback for the control's own sort in a plain list: a and b are the item data, that is, the
// record pointers set by InsertRecord, which must therefore not be null.
template <class Derived, class Record>
int wxCALLBACK RecordListCtrl<Derived, Record>::CompareRows(wxIntPtr a, wxIntPtr b, wxIntPtr key)
{
    return Derived::Compare(*reinterpret_cast<Record*>(a), *reinterpret_cast<Record*>(b), static_cast<int>(key));
}

// Sorts by the record and not by the shown text. Key 0 repeats the last order; the key last used
// reverses it.
template <class Derived, class Record> void RecordListCtrl<Derived, Record>::SortByColumn(int key)
{
    m_sortKey = NextSortKey(m_sortKey, key);
    if (!IsVirtualList()) {
        SortItems(CompareRows, m_sortKey);
        return;
    }
    // As a sort of a list that holds its items: no row stays selected or focused, and the list
    // reports nothing of it.
    const int stateMask = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    // The states belong to row positions, not to records: left alone, they would mark whichever
    // record moves into that row. A caller that wants the selection kept remembers its id
    // beforehand and selects it again.
    m_quiet = true;
    for (long row = 0; row < static_cast<long>(m_rows.size()); ++row)
        if (GetItemState(row, stateMask))
            SetItemState(row, 0, stateMask);
    const int sortKey = m_sortKey;
    // Stable, so rows that compare equal keep their previous order. Each row needs a record, since
    // both are dereferenced.
    std::stable_sort(m_rows.begin(), m_rows.end(), [sortKey](const Row& a, const Row& b) {
        return Derived::Compare(*a.record, *b.record, sortKey) < 0;
    });
    m_quiet = false;
    // The control cannot see that m_rows was reordered, so it has to be told to draw again.
    Refresh();
}

// The template's members are defined in this source file, so a further list type needs its own
// instantiation here. Its class must offer a static Compare, and its record an id.
template class RecordListCtrl<ActivityListCtrl, Activity>;
template class RecordListCtrl<TableListCtrl, Table>;

// ---- ActivityListCtrl ----

ActivityListCtrl::ActivityListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                   const wxValidator& validator, const wxString& name)
{
    Create(parent, id, pos, size, style, validator, name);
}

bool ActivityListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                              const wxValidator& validator, const wxString& name)
{
    if (!wxListCtrl::Create(parent, id, pos, size, style, validator, name))
        return false;
    InsertColumn(0, "*", wxLIST_FORMAT_LEFT);
    LoadCaptions();
    return true;
}

// Sets the heading text alone, leaving the alignment from Create, so it can be called again after
// a change of language.
void ActivityListCtrl::LoadCaptions()
{
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    column.SetText(Text("FTABLES_ACTIVITY"));
    SetColumn(0, column);
    kestro::widgets::FitColumnsToHeadings(*this);
}

// Stores its own copy of the activity. The current one is shown in brackets, which do not affect
// sorting because Compare reads the name.
int ActivityListCtrl::AddActivity(int row, const Activity& activity, bool current)
{
    wxString text = Texts().ActivityTitle(activity.type, activity.name, true);
    if (current) {
        text = wxString::Format("[%s]", text);
        // The current activity becomes the one to select only if no earlier selection was
        // remembered.
        if (m_rememberedId < 0)
            m_rememberedId = activity.id;
    }
    return static_cast<int>(InsertRecord(row, text, new Activity(activity)));
}

void ActivityListCtrl::AutoSizeColumn()
{
    SetColumnWidth(0, wxLIST_AUTOSIZE);
}

// Just the sign of the key matters, as the list has a single column. The type decides first, then
// the value for tournaments or the name, ignoring case, for the rest.
int ActivityListCtrl::Compare(const Activity& a, const Activity& b, int key)
{
    const int s = Sign(key);
    if (a.type != b.type)
        return Cmp(a.type, b.type) * s;
    // Compared as unsigned, so a negative value sorts after all others: -1 counts as 4294967295.
    if (a.type == ACTIVITY_TOURNAMENT)
        return Cmp(static_cast<unsigned>(a.valueA), static_cast<unsigned>(b.valueA)) * s;
    return a.name.CmpNoCase(b.name) * s;
}

// ---- TableListCtrl ----

TableListCtrl::TableListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxValidator& validator, const wxString& name)
{
    Create(parent, id, pos, size, style, validator, name);
}

bool TableListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxValidator& validator, const wxString& name)
{
    // A club has many tables: the list keeps its rows itself and draws only those in view.
    if (!wxListCtrl::Create(parent, id, pos, size, style | wxLC_VIRTUAL, validator, name))
        return false;
    // The order of these formats, of the heading keys in LoadCaptions, of the cells in InsertTable
    // and of the cases in Compare must agree; sort keys count from 1, columns from 0.
    static const wxListColumnFormat formats[COLUMN_COUNT] = {
        wxLIST_FORMAT_LEFT,  wxLIST_FORMAT_LEFT,  wxLIST_FORMAT_CENTRE, wxLIST_FORMAT_CENTRE, wxLIST_FORMAT_RIGHT,
        wxLIST_FORMAT_RIGHT, wxLIST_FORMAT_RIGHT, wxLIST_FORMAT_RIGHT,  wxLIST_FORMAT_CENTRE, wxLIST_FORMAT_LEFT};
    for (int column = 0; column < COLUMN_COUNT; ++column)
        InsertColumn(column, "*", formats[column]);
    LoadCaptions();
    return true;
}

void TableListCtrl::LoadCaptions()
{
    static const char* const keys[COLUMN_COUNT] = {
        "FTABLES_TABLE",   "FTABLES_TYPE",    "FTABLES_MODE",    "FTABLES_CC",   "FTABLES_LEVEL",
        "FTABLES_LEVELTO", "FTABLES_PLAYERS", "FTABLES_MEMBERS", "FTABLES_UNDO", "FTABLES_LABEL"};
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        item.SetText(Text(keys[column]));
        SetColumn(column, item);
    }
    kestro::widgets::FitColumnsToHeadings(*this);
}

// The tableName of the result is a sort key and no longer the table's real name, so code that
// reads a record back from the list must not take it for one.
Table TableListCtrl::DisplayCopy(const Table& t)
{
    Table c = t;
    // Tables sharing a name stay together, the host's own first: name "ann" gives "ann0" for host
    // "ann" and "ann1" for host "bob".
    if (!t.tableName.empty())
        c.tableName = t.tableName + (t.tableName.StartsWith(t.host) ? "0" : "1");
    long number = 0;
    // A numeric host is padded to six places so that comparing text follows the numbers: 7 becomes
    // "T     7" and sorts before "T    12". This replaces the suffixed name.
    if (!t.host.empty() && t.host.ToLong(&number))
        c.tableName = wxString::Format("T%6ld", number);
    c.label = t.isCarousel ? Text("STR_CAROUSEL_TABLE") : t.label;
    if (t.host == "#LOBBY#") {
        c.label.clear();
        c.tableName = wxString::Format("#%s#", Text("STR_LOBBY"));
    }
    return c;
}

// The cell texts come from t, since the copy's name was rewritten; only the label is read from the
// copy, where it may have been replaced. The list owns the copy.
int TableListCtrl::InsertTable(int row, const Table& t, bool own)
{
    auto* c = new Table(DisplayCopy(t));
    const long index = InsertRecord(row, wxString(), c);

    const StringTable& texts = Texts();
    wxString tableText = t.host;
    wxString modeText = texts.LevelText(t.mode);
    wxString cardText = texts.TableColourText(t.ccClass).Left(1);
    wxString fromText = Decimal(t.levelFrom) + "-";
    wxString toText = Decimal(t.levelTo);
    // The slash shows the same distinction as the suffix in DisplayCopy: "/" when the name starts
    // with the host, "\" otherwise.
    if (!t.tableName.empty())
        tableText = (t.tableName.StartsWith(t.host) ? "/" : "\\") + t.host;
    if (t.host == "#LOBBY#") {
        tableText = Text("STR_LOBBY");
        modeText.clear();
        cardText.clear();
        fromText.clear();
        toText.clear();
    }
    if (own)
        tableText = wxString::Format("[%s]", tableText);

    wxString typeText = texts.ScoringTypeText(t.scoring);
    if (t.isVugraph)
        typeText += "-" + Text("STR_VUGRAPH_SHORT");
    SetCellText(index, 0, tableText);
    SetCellText(index, 1, typeText);
    SetCellText(index, 2, modeText);
    SetCellText(index, 3, cardText);
    SetCellText(index, 4, fromText);
    SetCellText(index, 5, toText);
    SetCellText(index, 6, Decimal(t.playerCount));
    SetCellText(index, 7, Decimal(t.members));
    SetCellText(index, 8, t.undoAllowed ? "+" : "");
    SetCellText(index, 9, c->label);
    return static_cast<int>(index);
}

// Takes the list's own record, whose counts the caller has already changed, and finds it by
// address because sorting moves rows. Another Table with the same id matches nothing. Order and
// column widths stay as they are.
void TableListCtrl::UpdateCounts(Table* copy)
{
    for (long row = 0; row < GetItemCount(); ++row) {
        if (GetTable(row) == copy) {
            SetCellText(row, 6, Decimal(copy->playerCount));
            SetCellText(row, 7, Decimal(copy->members));
            return;
        }
    }
}

namespace {

// Plain Latin letters, digits and signs (no soft hyphen): a text of these alone is laid out from
// left to right, its characters one glyph each, moved only by the kerning of two neighbours.
bool IsPlain(wxUniChar c)
{
    const auto v = c.GetValue();
    return (v >= 0x20 && v < 0x7F) || (v >= 0xA0 && v < 0x250 && v != 0xAD);
}

// A second character of 0 marks the width of the first one alone; it cannot clash with a real
// pair, as 0 is not plain.
uint64_t PairKey(wxUniChar first, wxUniChar second)
{
    return static_cast<uint64_t>(first.GetValue()) << 32 | second.GetValue();
}

} // namespace

// Adds up stored widths without touching the device. If A and V are 7 wide and both AV and VA are
// 13, "AVA" gives (13 - 7) + (13 - 7) + 7 = 19. Returns -1 when a character is not plain or a
// width is not stored, and 0 for an empty text.
int TableListCtrl::EstimatedWidth(const wxString& text) const
{
    int width = 0;
    int beforeAlone = 0;
    wxUniChar before = 0;
    for (const wxUniChar c : text) {
        if (!IsPlain(c))
            return -1;
        const auto alone = m_pairWidths.find(PairKey(c, 0));
        if (alone == m_pairWidths.end())
            return -1;
        if (before != 0) {
            // The pair's width less its first character's alone: the first character with its
            // kerning before the second.
            const auto pair = m_pairWidths.find(PairKey(before, c));
            if (pair == m_pairWidths.end())
                return -1;
            width += pair->second - beforeAlone;
        }
        before = c;
        beforeAlone = alone->second;
    }
    return width + beforeAlone;
}

// Collects the distinct texts, measures the new characters and pairs, works out the plain texts
// from them, and then measures exactly just those that can decide a width. Cells that share a text
// share one entry.
void TableListCtrl::SetColumnWidths()
{
    static const int widths[COLUMN_COUNT] = {80, 50, 40, 30, 25, 25, 50, 40, 40, 400};
    // Bound on the widths kept: past it they are measured afresh.
    constexpr size_t kKeptWidths = 20000;
    // Rounds of measuring the widest worked-out text of each column: past them a column's widest
    // may count with its worked-out width, which is the measured one but for rounding.
    constexpr int kMeasuringRounds = 4;
    // A heading or an entry wider than its column in the chosen language and font widens the column.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    // Each distinct text is measured or worked out once; the widths stay while the font and scale
    // stay.
    const wxString font = wxString::Format("%s %d", GetFont().GetNativeFontInfoDesc(), FromDIP(1000));
    // Clearing must happen here, before pointers to entries are collected below, as it would leave
    // them dangling.
    if (font != m_textWidthsFont || m_textWidths.size() > kKeptWidths || m_pairWidths.size() > kKeptWidths) {
        m_textWidths.clear();
        m_pairWidths.clear();
        m_textWidthsFont = font;
    }
    using Entry = std::pair<const wxString, TextWidth>;
    const auto measure = [&](const std::vector<Entry*>& entries) {
        std::vector<wxString> texts;
        texts.reserve(entries.size());
        for (const Entry* e : entries)
            texts.push_back(e->first);
        std::vector<int> measured;
        kestro::widgets::TextWidths(dc, texts, &measured);
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i]->second = TextWidth{measured[i], true};
    };

    // Each heading's and cell's entry (entries do not move as more are added), the heading first;
    // the texts new to the list.
    const long rows = GetItemCount();
    wxString scratch;
    std::vector<Entry*> kept[COLUMN_COUNT];
    std::vector<Entry*> added;
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        GetColumn(column, heading);
        kept[column].reserve(rows + 1);
        for (long row = -1; row < rows; ++row) {
            // The insertion succeeds once per distinct text, so a value repeated over a thousand
            // rows is queued a single time.
            const auto [at, isNew] =
                m_textWidths.try_emplace(row < 0 ? heading.GetText() : CellText(row, column, scratch));
            if (isNew)
                added.push_back(&*at);
            kept[column].push_back(&*at);
        }
    }

    // The characters and neighbours of the new plain texts not measured before, measured together.
    std::vector<wxString> pairs;
    std::vector<uint64_t> pairKeys;
    const auto notePair = [&](wxUniChar first, wxUniChar second) {
        const uint64_t key = PairKey(first, second);
        // The 0 is a placeholder that keeps the same pair from being queued twice; the real width
        // replaces it before EstimatedWidth runs. pairKeys and pairs grow together, so that index
        // i fits both.
        if (m_pairWidths.try_emplace(key, 0).second) {
            pairKeys.push_back(key);
            pairs.push_back(second == 0 ? wxString(first) : wxString(first) + wxString(second));
        }
    };
    for (const Entry* e : added) {
        if (!std::all_of(e->first.begin(), e->first.end(), IsPlain))
            continue;
        wxUniChar before = 0;
        for (const wxUniChar c : e->first) {
            notePair(c, 0);
            if (before != 0)
                notePair(before, c);
            before = c;
        }
    }
    std::vector<int> pairWidths;
    kestro::widgets::TextWidths(dc, pairs, &pairWidths);
    for (size_t i = 0; i < pairs.size(); ++i)
        m_pairWidths[pairKeys[i]] = pairWidths[i];

    // The new plain texts worked out, the others and the headings measured.
    std::vector<Entry*> toMeasure;
    for (Entry* e : added) {
        const int estimate = EstimatedWidth(e->first);
        if (estimate < 0)
            toMeasure.push_back(e);
        else
            e->second = TextWidth{estimate, false};
    }
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        Entry* heading = kept[column].front();
        // Headings are measured exactly because they set a minimum width. The search avoids a
        // second entry for one that is already queued or shared by two columns.
        if (!heading->second.exact && std::find(toMeasure.begin(), toMeasure.end(), heading) == toMeasure.end())
            toMeasure.push_back(heading);
    }
    measure(toMeasure);
    // Each round measures the widest text of each column (a measured one first among equals) unless
    // it is measured already.
    for (int round = 0; round < kMeasuringRounds; ++round) {
        toMeasure.clear();
        for (int column = 0; column < COLUMN_COUNT; ++column) {
            Entry* widest = nullptr;
            for (size_t i = 1; i < kept[column].size(); ++i) {
                Entry* e = kept[column][i];
                if (!widest || e->second.width > widest->second.width ||
                    (e->second.width == widest->second.width && e->second.exact && !widest->second.exact))
                    widest = e;
            }
            if (widest && !widest->second.exact &&
                std::find(toMeasure.begin(), toMeasure.end(), widest) == toMeasure.end())
                toMeasure.push_back(widest);
        }
        // Ends early once the widest text of each column is an exact one.
        if (toMeasure.empty())
            break;
        measure(toMeasure);
    }

    m_contentWidth = 0;
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        int widest = 0;
        for (size_t i = 1; i < kept[column].size(); ++i)
            widest = std::max(widest, kept[column][i]->second.width);
        // Unscaled, a heading of 40 asks for 54 and a widest cell of 90 for 100, so the first
        // column, at least 80, becomes 100 wide.
        const int text =
            std::max(kept[column].front()->second.width + FromDIP(14), rows > 0 ? widest + FromDIP(10) : 0);
        const int width = std::max(FromDIP(widths[column]), text);
        SetColumnWidth(column, width);
        // The last column counts with what its text needs, not with its generous minimum: a widest
        // label of 120 adds 130 here although the column is 400 wide.
        m_contentWidth += column + 1 < COLUMN_COUNT ? width : text;
    }
}

// Not stored in this fallback, so the result follows the columns until SetColumnWidths has run.
int TableListCtrl::ContentWidth() const
{
    if (m_contentWidth > 0)
        return m_contentWidth;
    // Before the first list: the columns as they stand, the last one as wide as its heading.
    int width = 0;
    for (int column = 0; column + 1 < GetColumnCount(); ++column)
        width += GetColumnWidth(column);
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    GetColumn(COLUMN_COUNT - 1, item);
    return width + GetTextExtent(item.GetText()).x + FromDIP(14);
}

// Expects records made by DisplayCopy. The row with id 1 comes first and tables are then grouped
// by tableName, both regardless of direction; the chosen column decides just among rows with equal
// names, such as those with none.
int TableListCtrl::Compare(const Table& a, const Table& b, int key)
{
    if (a.id == 1 && b.id != 1)
        return -1;
    if (b.id == 1 && a.id != 1)
        return 1;
    if (int link = a.tableName.CmpNoCase(b.tableName))
        return link;

    const int s = Sign(key);
    const int k = std::abs(key);
    auto host = [&] { return a.host.CmpNoCase(b.host); };
    // Tie-breakers ignore the sign, so reversing a column leaves the order within equal values
    // unchanged. The mode runs from high to low here, unlike in an ascending sort by mode.
    auto tail = [&] {
        if (int c = Cmp(a.scoring, b.scoring))
            return c;
        if (int c = Cmp(b.mode, a.mode))
            return c;
        if (int c = Cmp(a.levelFrom, b.levelFrom))
            return c;
        if (int c = Cmp(a.levelTo, b.levelTo))
            return c;
        return host();
    };
    // Leaves out the levels, which keys 5 and 6 have compared already.
    auto shortTail = [&] {
        if (int c = Cmp(a.scoring, b.scoring))
            return c;
        if (int c = Cmp(b.mode, a.mode))
            return c;
        return host();
    };
    int c = 0;
    switch (k) {
    case 1:
        return host() * s;
    // The tail compares the key's own field again; equal by then, it passes on to the next.
    case 2:
        if ((c = Cmp(a.scoring, b.scoring) * s))
            return c;
        return tail();
    case 3:
        if ((c = Cmp(a.mode, b.mode) * s))
            return c;
        return tail();
    case 4:
        if ((c = Cmp(a.ccClass, b.ccClass) * s))
            return c;
        return shortTail();
    case 5:
        if ((c = Cmp(a.levelFrom, b.levelFrom) * s))
            return c;
        if ((c = Cmp(a.levelTo, b.levelTo) * s))
            return c;
        return shortTail();
    // Mirrors key 5 with the upper level leading; both levels follow the direction.
    case 6:
        if ((c = Cmp(a.levelTo, b.levelTo) * s))
            return c;
        if ((c = Cmp(a.levelFrom, b.levelFrom) * s))
            return c;
        return shortTail();
    case 7:
        if ((c = Cmp(a.playerCount, b.playerCount) * s))
            return c;
        return tail();
    case 8:
        if ((c = Cmp(a.members, b.members) * s))
            return c;
        return tail();
    case 9:
        // Tables that allow undo first when ascending.
        if ((c = Cmp(b.undoAllowed, a.undoAllowed) * s))
            return c;
        return tail();
    // Uses the copy's label, so carousel tables sort by the translated text they show.
    case 10:
        if ((c = a.label.CmpNoCase(b.label) * s))
            return c;
        return tail();
    // Reached with key 0, before a column was chosen: by host, ascending.
    default:
        return host();
    }
}

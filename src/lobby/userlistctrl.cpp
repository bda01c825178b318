/*
 * Shows users in a virtual list: the control stores no texts but asks for them by row number, and
 * m_rows owns the User copies behind them. Two indexes follow the rows, m_byName for comparing
 * with a new set of users and m_nameWidths for the widest name, and they must change together with
 * m_rows. Merge applies only the differences, so a long list is neither rebuilt nor wholly
 * redrawn. Selection is tied to row numbers, so methods that reorder rows note the selected name
 * first and find it again afterwards. The context menu works on that same selected name.
 */
#include "lobby/userlistctrl.h"

#include "lobby/lobbyhost.h"
#include "lobby/lobbytexts.h"
#include "lobby/tablelists.h"
#include "model/userstates.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "widgets/textroom.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <exception>

using lobby::Text;

UserListCtrl::UserListCtrl()
{
    Clear();
}

UserListCtrl::UserListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxValidator& validator, const wxString& name)
{
    Clear();
    Create(parent, id, pos, size, style, validator, name);
}

UserListCtrl::~UserListCtrl() = default;

// The positive key 2 makes the rows start in ascending order; the constructors set it before any
// row can be compared.
void UserListCtrl::Clear()
{
    table = nullptr;
    m_sortKey = 2;
}

// Adds the virtual and single selection styles to whatever the caller passes, because the class
// keeps its own rows and would show nothing as an ordinary list. The English headings are replaced
// at once by the texts of the string table.
bool UserListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxValidator& validator, const wxString& name)
{
    if (!wxListCtrl::Create(parent, id, pos, size, style | wxLC_SINGLE_SEL | wxLC_VIRTUAL, validator, name))
        return false;
    InsertColumn(0, "Chair");
    InsertColumn(1, "Player");
    static const char* const keys[2] = {"FTABLES_CHAIR", "FTABLES_PLAYER"};
    for (int column = 0; column < 2; ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        item.SetText(Text(keys[column]));
        SetColumn(column, item);
    }
    SetColumnWidth(0, 100);
    Bind(wxEVT_CONTEXT_MENU, &UserListCtrl::OnContextMenu, this);
    // One handler serves the whole id range, so a new menu command must have an id between these
    // two to reach OnMenu.
    Bind(wxEVT_MENU, &UserListCtrl::OnMenu, this, ID_ADD_TO_CONTACTS, ID_SIT_WEST);
    return true;
}

wxString UserListCtrl::OnGetItemText(long item, long column) const
{
    const User* user = GetUser(item);
    if (!user)
        return wxString();
    return column == 0 ? lobby::Texts().ChairText(user->seat) : user->loginName;
}

// Returns null for any row out of range, including the -1 that GetNextItem gives for no row, so
// callers can pass such results straight in.
const User* UserListCtrl::GetUser(long row) const
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return m_rows[row].get();
}

// Orders by chair and then by name. Descending order swaps the two users instead of negating the
// result: equal users must compare false both ways, or the sorts and binary searches would break.
// With key 2, chair 1 with name b comes before chair 2 with name a; with key -2 it comes after.
bool UserListCtrl::Less(const User& a, const User& b) const
{
    const User& x = m_sortKey < 0 ? b : a;
    const User& y = m_sortKey < 0 ? a : b;
    if (x.seat.value != y.seat.value)
        return x.seat.value < y.seat.value;
    return x.loginName < y.loginName;
}

// Returns the row of a name, or -1. The chair is not known, so up to seven binary searches are
// tried before the plain scan. The probe is compared through Less and so follows the current sort
// direction.
long UserListCtrl::FindRow(const wxString& loginName) const
{
    // Rows are in (chair, name) order: find the name among each chair's run by binary search.
    for (int seat = -1; seat <= 5; ++seat) {
        User probe;
        probe.seat = seat;
        probe.loginName = loginName;
        auto it = std::lower_bound(m_rows.begin(), m_rows.end(), probe,
                                   [this](const std::unique_ptr<User>& row, const User& p) { return Less(*row, p); });
        // lower_bound gives the first row not before the probe, which may be somebody else, so
        // name and chair are both checked.
        if (it != m_rows.end() && (*it)->loginName == loginName && (*it)->seat.value == seat)
            return static_cast<long>(it - m_rows.begin());
    }
    // Seats outside -1..5, or rows not in order (InsertUser before sorting).
    for (long row = 0; row < GetRowCount(); ++row)
        if (m_rows[row]->loginName == loginName)
            return row;
    return -1;
}

// Needs rows that are already in the order of Less, and puts an equal user after those present. It
// changes m_rows alone: the indexes, the item count and the redraw are left to the caller.
long UserListCtrl::InsertSorted(std::unique_ptr<User> user)
{
    auto it = std::upper_bound(m_rows.begin(), m_rows.end(), *user,
                               [this](const User& u, const std::unique_ptr<User>& row) { return Less(u, *row); });
    const long row = static_cast<long>(it - m_rows.begin());
    m_rows.insert(it, std::move(user));
    return row;
}

// Puts a copy at the given place without regard to the sort order, so a caller that adds several
// users sorts afterwards.
void UserListCtrl::InsertUser(long index, const User& user)
{
    // An index out of range is moved to the nearest end: with 4 rows, 9 becomes 4 and -1 becomes
    // 0.
    index = std::max(0L, std::min(index, GetRowCount()));
    m_rows.insert(m_rows.begin() + index, std::make_unique<User>(user));
    IndexName(m_rows[index].get());
    SetItemCount(GetRowCount());
    RefreshFrom(index);
}

// Adds one width and one borrowed pointer for each row. The pointer must be taken out with
// UnindexName before the user is freed or its name changes, or the name order no longer holds.
void UserListCtrl::IndexName(const User* user)
{
    m_nameWidths.insert(NameWidth(user->loginName));
    auto it = std::upper_bound(m_byName.begin(), m_byName.end(), user,
                               [](const User* a, const User* b) { return a->loginName < b->loginName; });
    m_byName.insert(it, user);
}

void UserListCtrl::UnindexName(const User* user)
{
    auto width = m_nameWidths.find(NameWidth(user->loginName));
    // Erasing through the iterator removes a single entry. Other rows may have names of the same
    // width, and erasing by value would drop theirs as well.
    if (width != m_nameWidths.end())
        m_nameWidths.erase(width);
    auto it = std::lower_bound(m_byName.begin(), m_byName.end(), user,
                               [](const User* a, const User* b) { return a->loginName < b->loginName; });
    // Names can repeat, so the run of equal names is searched for the very same object.
    for (; it != m_byName.end() && (*it)->loginName == user->loginName; ++it)
        if (*it == user) {
            m_byName.erase(it);
            return;
        }
}

// Brings the rows in line with a map from names to users. The map's keys must be the login names,
// in the same order as m_byName, since both are walked side by side. The get function turns a map
// position into a user and may give null, which counts as not present.
template <class Map, class Get> void UserListCtrl::Merge(const Map& users, Get get)
{
    const wxString noted = GetSelectedUserName();
    const long before = GetRowCount();
    long firstChanged = before;

    // Walk the rows by name beside the map (both in name order): rows whose name the map lacks go,
    // a changed seat replaces the row's copy, the map's other users come in.
    const std::vector<const User*> byName = m_byName;

    // The walk only collects the changes; they are applied afterwards because that alters
    // m_byName. The pointers stay good meanwhile, as shifting the owning pointers in m_rows does
    // not move the users themselves.
    std::vector<const User*> removed;
    std::vector<std::pair<const User*, const User*>> moved;
    std::vector<const User*> added;
    auto row = byName.begin();
    auto entry = users.begin();
    // Example: rows A, C and D against a map of B, C with a new seat and D unchanged. A sorts
    // before B and is removed, B sorts before C and is added, C matches with another seat and is
    // moved, and D is left alone.
    while (row != byName.end() || entry != users.end()) {
        if (entry == users.end() || (row != byName.end() && (*row)->loginName < entry->first)) {
            removed.push_back(*row++);
        } else if (row == byName.end() || entry->first < (*row)->loginName) {
            if (const User* user = get(entry))
                added.push_back(user);
            ++entry;
        } else {
            const User* user = get(entry);
            if (!user)
                removed.push_back(*row);
            else if (user->seat.value != (*row)->seat.value)
                moved.emplace_back(*row, user);
            ++row;
            ++entry;
        }
    }

    // Takes a user out of the rows and the indexes and hands over its ownership; empty if its row
    // is not found. It also keeps the lowest row touched, from which the redraw must start.
    auto take = [&](const User* user) {
        long index = FindRow(user->loginName);
        while (index >= 0 && index < GetRowCount() && m_rows[index].get() != user)
            ++index; // a repeated name: the very row
        if (index < 0 || index >= GetRowCount())
            return std::unique_ptr<User>();
        firstChanged = std::min(firstChanged, index);
        std::unique_ptr<User> owned = std::move(m_rows[index]);
        m_rows.erase(m_rows.begin() + index);
        // Must run while the user still exists with its old name, because the index entries are
        // found by that name.
        UnindexName(owned.get());
        return owned;
    };
    // The returned pointer is not kept, so the user is freed here; the entries of removed must not
    // be read after this loop.
    for (const User* user : removed)
        take(user);
    for (const auto& change : moved) {
        // The row is taken out before its copy is overwritten, since the old seat and name are
        // what its row and index entries are found by. It then goes back in at the place its new
        // seat gives it.
        std::unique_ptr<User> owned = take(change.first);
        if (!owned)
            continue;
        *owned = *change.second;
        IndexName(owned.get());
        firstChanged = std::min(firstChanged, InsertSorted(std::move(owned)));
    }
    for (const User* user : added) {
        auto copy = std::make_unique<User>(*user);
        IndexName(copy.get());
        firstChanged = std::min(firstChanged, InsertSorted(std::move(copy)));
    }

    if (GetRowCount() != before)
        SetItemCount(GetRowCount());
    // With no differences neither the column nor the rows are touched. Otherwise the redraw starts
    // at the lowest changed row: a removal at 6 and an insertion at 2 redraw from 2.
    if (!removed.empty() || !moved.empty() || !added.empty()) {
        FitNameColumn();
        RefreshFrom(firstChanged);
    }
    // The control keeps the selection by row number, so after rows shift it may stand on another
    // user. It is put back by name, and only when it is not already on the right row. If the noted
    // user has left, nothing is selected in their place.
    if (!noted.empty()) {
        const long selected = FindRow(noted);
        if (selected >= 0 && GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) != selected)
            SelectRow(selected);
    }
}

void UserListCtrl::UpdateUsers(const std::map<wxString, User*>& users)
{
    // The map's pointers may be null; Merge then removes the user's row or adds none.
    Merge(users, [](std::map<wxString, User*>::const_iterator it) -> const User* { return it->second; });
}

void UserListCtrl::UpdateUsers(const std::map<wxString, User>& users)
{
    Merge(users, [](std::map<wxString, User>::const_iterator it) -> const User* { return &it->second; });
}

// Redraws only the changed rows in view. With 100 rows, 20 at the top and 10 to a page, a change
// at row 5 redraws 20 to 31 and a change at row 50 redraws nothing.
void UserListCtrl::RefreshFrom(long row)
{
    // Nothing is left to draw from that row on, but rows that were there may still be on the
    // screen, so the whole list is repainted.
    if (GetRowCount() == 0 || row >= GetRowCount()) {
        Refresh(false);
        return;
    }
    const long top = GetTopItem();
    const long last = std::min(GetRowCount() - 1, top + GetCountPerPage() + 1);
    const long first = std::max(row, top);
    if (first <= last)
        RefreshItems(first, last);
}

// Takes the first row that is selected or has the focus: with row 7 selected and the focus on 3
// the answer is the name in row 3. With neither, the name is empty.
wxString UserListCtrl::GetSelectedUserName() const
{
    const long selected = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    long row = selected;
    if (row < 0 || (focused >= 0 && focused < row))
        row = focused;
    const User* user = GetUser(row);
    return user ? user->loginName : wxString();
}

// Makes the row the only selected one and gives it the focus, so that GetSelectedUserName then
// finds this row. An out of range row, such as -1 from FindRow, changes nothing and returns false.
bool UserListCtrl::SelectRow(long row)
{
    if (row < 0 || row >= GetRowCount())
        return false;
    for (long old = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); old >= 0;
         old = GetNextItem(old, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (old != row)
            SetItemState(old, 0, wxLIST_STATE_SELECTED);
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    return true;
}

void UserListCtrl::SortByColumn(int column)
{
    m_sortKey = NextSortKey(m_sortKey, column);
    // Read before sorting, because afterwards the selected row number would name another user. The
    // indexes need no update, since they hold pointers to the users and not row numbers.
    const wxString noted = GetSelectedUserName();
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [this](const std::unique_ptr<User>& a, const std::unique_ptr<User>& b) { return Less(*a, *b); });
    if (!noted.empty())
        SelectRow(FindRow(noted));
    Refresh(false);
}

void UserListCtrl::AutoSizeColumns()
{
    FitNameColumn();
}

void UserListCtrl::FitNameColumn()
{
    // Column 1 fits its widest name, or its heading; the widths of the rows' names are kept as
    // they come and go, so a virtual list of thousands never measures them all again.
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    GetColumn(1, heading);
    int widest = NameWidth(heading.GetText());
    // The widths are kept in ascending order, so the last one is the widest name.
    if (!m_nameWidths.empty())
        widest = std::max(widest, *m_nameWidths.rbegin());
    // The width is set only when the widest text has changed, which spares the control the work on
    // most merges. The 12 added units scale with the display: 24 pixels at double scale.
    if (widest != m_widestName) {
        m_widestName = widest;
        SetColumnWidth(1, widest + FromDIP(12));
    }
    kestro::widgets::FitColumnsToHeadings(*this);
}

// Used both when a name is indexed and when it is taken out, so it must give the same width each
// time for the entry to be found again.
int UserListCtrl::NameWidth(const wxString& name) const
{
    int width = 0;
    GetTextExtent(name, &width, nullptr);
    return width;
}

bool UserListCtrl::DeleteItem(long row)
{
    if (row < 0 || row >= GetRowCount())
        return false;
    // Comes before the erase, which frees the user that the indexes still point to.
    UnindexName(m_rows[row].get());
    m_rows.erase(m_rows.begin() + row);
    SetItemCount(GetRowCount());
    RefreshFrom(row);
    return true;
}

// The indexes are emptied first because they point into the rows; the base call then resets the
// control's own item count.
bool UserListCtrl::DeleteAllItems()
{
    m_byName.clear();
    m_nameWidths.clear();
    m_rows.clear();
    return wxListCtrl::DeleteAllItems();
}

// Seats can be given only at a table with reserved seating, by its host or by a member with at
// least supervisor privilege. Without a table or a lobby host the answer is no.
bool UserListCtrl::MaySeatUsers() const
{
    LobbyHost* host = GetLobbyHost();
    if (!table || !table->reservedSeating || !host)
        return false;
    const User& own = host->GetOwnUser();
    return own.locationState == LOCATION_TABLE_HOST || own.privilegeLevel >= PRIVILEGE_SUPERVISOR;
}

// Lists the menu ids for a row, with 0 standing for a separator. The member's own row and players
// of a vugraph activity get no chat, contact or follow entries, so their menu is empty unless
// seats may be given.
std::vector<int> UserListCtrl::PopupEntries(long row) const
{
    std::vector<int> entries;
    const User* user = GetUser(row);
    if (!user)
        return entries;
    LobbyHost* host = GetLobbyHost();
    const bool own = host && host->GetOwnUser().loginName == user->loginName;
    const bool relayPlayer = user->activityType == ACTIVITY_VUGRAPH && user->seat.isPlayer();
    if (!own && !relayPlayer) {
        entries.push_back(ID_OPEN_PRIVATE_CHAT);
        entries.push_back(ID_ADD_TO_CONTACTS);
        if (table) {
            const CConfig* config = GetConfig();
            // The followed player gets the entry to stop, seated or not; others get the entry to
            // follow only while they sit as players.
            if (config && !config->FollowedPlayer.empty() && config->FollowedPlayer == user->loginName)
                entries.push_back(ID_UNFOLLOW_PLAYER);
            else if (user->seat.isPlayer())
                entries.push_back(ID_FOLLOW_PLAYER);
        }
    }
    if (MaySeatUsers()) {
        // The separator is added only when something stands above it, so the menu never starts
        // with one.
        if (!entries.empty())
            entries.push_back(0);
        // Relies on the four seat ids following one another from north to west.
        for (int id = ID_SIT_NORTH; id <= ID_SIT_WEST; ++id)
            entries.push_back(id);
    }
    return entries;
}

long UserListCtrl::RowAt(const wxPoint& screenPoint) const
{
    // Each shown row's own rectangle, in the list's coordinates (below the headings): the hit test
    // of the list counts from the top of the rows, the event's point from the top of the list.
    const wxPoint point = ScreenToClient(screenPoint);
    const long first = std::max(0L, GetTopItem());
    // One row more than a full page is tried, for the row that is only partly visible at the
    // bottom.
    const long last = std::min(GetRowCount() - 1, first + GetCountPerPage() + 1);
    for (long row = first; row <= last; ++row) {
        wxRect rect;
        if (GetItemRect(row, rect) && rect.Contains(point))
            return row;
    }
    return -1;
}

// Selects the row before showing its menu, because OnMenu acts on the selected name and not on a
// row passed to it. A point below the last row gives -1 and no menu.
void UserListCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    const wxPoint point = event.GetPosition();
    // From the keyboard the menu is for the row that has the focus.
    const long row = point == wxDefaultPosition ? GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) : RowAt(point);
    if (row < 0 || !SelectRow(row))
        return;
    SetFocus();
    const std::vector<int> entries = PopupEntries(row);
    if (entries.empty())
        return;
    wxMenu menu;
    for (int id : entries) {
        const char* key = nullptr;
        switch (id) {
        case 0:
            menu.AppendSeparator();
            continue;
        case ID_OPEN_PRIVATE_CHAT:
            key = "FMAIN_MENU_POPUP_OPEN_PRIVATE_CHAT";
            break;
        case ID_ADD_TO_CONTACTS:
            key = "FMAIN_MENU_POPUP_ADD_TO_CONTACTS";
            break;
        case ID_FOLLOW_PLAYER:
            key = "FMAIN_MENU_POPUP_FOLLOW_PLAYER";
            break;
        case ID_UNFOLLOW_PLAYER:
            key = "FMAIN_MENU_POPUP_UNFOLLOW_PLAYER";
            break;
        case ID_SIT_NORTH:
            key = "FMAIN_MENU_LOCATION_SIT_NORTH";
            break;
        case ID_SIT_EAST:
            key = "FMAIN_MENU_LOCATION_SIT_EAST";
            break;
        case ID_SIT_SOUTH:
            key = "FMAIN_MENU_LOCATION_SIT_SOUTH";
            break;
        // Every id without a case of its own gets the caption for west, so a new entry in
        // PopupEntries needs its case here.
        default:
            key = "FMAIN_MENU_LOCATION_SIT_WEST";
            break;
        }
        menu.Append(id, Text(key));
    }
    // Returns only when the menu has closed, so the menu can live on the stack.
    PopupMenu(&menu);
}

void UserListCtrl::OnMenu(wxCommandEvent& event)
{
    try {
        const wxString name = GetSelectedUserName();
        LobbyHost* host = GetLobbyHost();
        const int id = event.GetId();
        switch (id) {
        case ID_OPEN_PRIVATE_CHAT:
            // Once the menu has gone: a window shown while it is still up opens behind the main
            // window, which takes the keyboard back as the menu closes.
            if (host)
                CallAfter([name] {
                    // The host is asked for again, since it may have gone by the time this runs;
                    // the name was copied for the same reason, as the selection may have changed.
                    if (LobbyHost* later = GetLobbyHost())
                        later->OpenChat(name);
                });
            break;
        case ID_ADD_TO_CONTACTS:
            if (host)
                host->AddContact(name);
            break;
        // Both commands share one call, whose second argument tells whether to start or stop
        // following.
        case ID_FOLLOW_PLAYER:
        case ID_UNFOLLOW_PLAYER:
            if (table && g_serverCommand)
                g_serverCommand->FollowPlayer(name, id == ID_FOLLOW_PLAYER);
            break;
        // The seat number is the distance from the north id, so north gives 0 and west gives 3.
        case ID_SIT_NORTH:
        case ID_SIT_EAST:
        case ID_SIT_SOUTH:
        case ID_SIT_WEST:
            // The right to seat users may have gone since the menu was built.
            if (MaySeatUsers() && !name.empty() && g_serverCommand)
                g_serverCommand->AssignSeats(id - ID_SIT_NORTH, name);
            break;
        default:
            event.Skip();
            break;
        }
    } catch (const std::exception& e) {
        ::Raise("UserListCtrl::OnMenu(wxCommandEvent& )", e);
    }
}

/*
 * Fills three linked lists from server replies: choosing an activity asks for its tables, choosing
 * a table asks for its users, and each reply comes back later through an Update method. A reply is
 * checked against the selection of that moment and dropped when the member has moved on. The
 * selection is restored at the end of a fill, because selecting a row sends the next request. The
 * fills then call MakeRoomForLists, which fits the panes and the window to the columns. Joining,
 * serving and changing activity go through the LobbyHost, which is looked up at each use and may
 * be null.
 */
#include "lobby/tablesframe.h"
#include "model/userstates.h"
#include "widgets/modalguard.h"

#include "lobby/lobbyhost.h"
#include "lobby/lobbytexts.h"
#include "model/user.h"
#include "protocol/messagetokenizer.h"
#include "protocol/servercommand.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "settingsui/windowgeometry.h"
#include "widgets/inputdialog.h"
#include "widgets/toplevelstyle.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include <algorithm>
#include <exception>
#include <map>
#include <string>

using lobby::Text;

wxIMPLEMENT_CLASS(TablesFrame, wxFrame);

// The activity list has no heading handler here; a click on a heading sorts only the tables and
// the users.
wxBEGIN_EVENT_TABLE(TablesFrame, wxFrame)
    EVT_MOVE(TablesFrame::OnMove)
    EVT_CLOSE(TablesFrame::OnCloseWindow)
    EVT_SIZE(TablesFrame::OnSize)
    EVT_LIST_ITEM_SELECTED(TablesFrame::ID_ACTIVITIES, TablesFrame::OnActivitySelected)
    EVT_LIST_ITEM_ACTIVATED(TablesFrame::ID_ACTIVITIES, TablesFrame::OnActivityActivated)
    EVT_LIST_ITEM_SELECTED(TablesFrame::ID_TABLES, TablesFrame::OnTableSelected)
    EVT_LIST_ITEM_ACTIVATED(TablesFrame::ID_TABLES, TablesFrame::OnTableActivated)
    EVT_LIST_COL_CLICK(TablesFrame::ID_TABLES, TablesFrame::OnTableColumnClick)
    EVT_LIST_ITEM_SELECTED(TablesFrame::ID_USERS, TablesFrame::OnUserSelected)
    EVT_LIST_ITEM_ACTIVATED(TablesFrame::ID_USERS, TablesFrame::OnLstTableusersItemActivated)
    EVT_LIST_COL_CLICK(TablesFrame::ID_USERS, TablesFrame::OnUserColumnClick)
    EVT_BUTTON(TablesFrame::ID_REFRESH, TablesFrame::OnRefreshClick)
    EVT_BUTTON(TablesFrame::ID_JOIN, TablesFrame::OnButtonJoinClick)
    EVT_BUTTON(TablesFrame::ID_SERVE, TablesFrame::OnServeClick)
    EVT_BUTTON(TablesFrame::ID_SEARCH, TablesFrame::OnSearchClick)
    EVT_BUTTON(TablesFrame::ID_INFO, TablesFrame::OnInfoClick)
    EVT_BUTTON(TablesFrame::ID_CLOSE, TablesFrame::OnCloseClick)
wxEND_EVENT_TABLE()

namespace {

// Without a configuration the answer is 0, which the callers compare like any other activity id.
int CurrentActivityId()
{
    const CConfig* config = GetConfig();
    return config ? config->CurrentActivity.id : 0;
}

} // namespace

TablesFrame::TablesFrame() = default;

// The result of Create is dropped here; code that must know whether the window was made uses the
// default constructor and calls Create itself.
TablesFrame::TablesFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                         long style)
{
    Create(parent, id, title, pos, size, style);
}

TablesFrame::~TablesFrame() = default;

// Builds the window in steps that depend on each other: the controls must exist before the sashes
// are placed and the captions loaded, and the geometry is restored before the last sash position
// is worked out from the client width. Returns false, with no controls made, when the frame itself
// cannot be created.
bool TablesFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                         long style)
{
    if (Fonts* fonts = GetFonts())
        SetFont(fonts->GetFont(Fonts::WEIGHT_NORMAL));
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    CreateControls();
    Centre(wxBOTH);
    m_splitter->SetSashPosition(160);
    m_innerSplitter->SetSashPosition(300);
    // F6 carries the id of the Close button, so the key ends in OnCloseClick although
    // CreateControls hides that button.
    wxAcceleratorEntry entries[1];
    entries[0].Set(wxACCEL_NORMAL, WXK_F6, ID_CLOSE);
    SetAcceleratorTable(wxAcceleratorTable(1, entries));
    LoadCaptions();
    if (LobbyHost* host = GetLobbyHost())
        if (wxFrame* main = host->GetMainFrame())
            SetIcons(main->GetIcons());
    SetName("TablesFrame");
    // With no geometry to restore the window starts at 900 by 500 in the middle of the screen.
    if (!RestoreWindowGeometry(this)) {
        SetSize(900, 500);
        CentreOnScreen();
    }
    // The position counts from the left edge of the inner splitter, which itself starts to the
    // right of the outer sash at 160. With a client width of 900 the sash goes to 540 of roughly
    // 740, which leaves the users about 200.
    m_innerSplitter->SetSashPosition(GetClientSize().x - 360);
    // The show event comes once the window is on the screen with its frame, so the lists widen the
    // window from the size it really has.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // Hiding clears the flag again, so fills that arrive while the window is hidden leave its
        // size alone; the next show event makes up for them.
        m_onScreen = event.IsShown();
        if (event.IsShown())
            CallAfter(&TablesFrame::MakeRoomForLists);
        event.Skip();
    });
    return true;
}

// Compares what each list needs with the pane it has, widens the window by what is lacking and
// then places both sashes. Example with sashes of 5: needs of 200, 500 and 180 against panes of
// 160, 400 and 150 in a client width of 720. The needed width is 890, so the window grows by 170;
// the outer sash goes to 200, the right side is 685 wide, the users get 180 and the inner sash
// goes to 500.
void TablesFrame::MakeRoomForLists()
{
    // A splitter that is not split has no second pane to measure, and its sash position would mean
    // nothing in the sums below.
    if (!IsShown() || !m_onScreen || !m_splitter || !m_innerSplitter || !m_splitter->IsSplit() ||
        !m_innerSplitter->IsSplit())
        return;
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    // A list's columns with its frame and a scroll bar's room.
    const auto need = [scrollBar](wxListCtrl* list, int columns) {
        return columns + list->GetSize().x - list->GetClientSize().x + scrollBar;
    };
    const auto columnsOf = [](wxListCtrl* list) {
        int width = 0;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            width += list->GetColumnWidth(column);
        return width;
    };
    const int activities = need(m_activities, columnsOf(m_activities));
    const int users = need(m_users, columnsOf(m_users));
    // The tables use ContentWidth instead of the sum of their columns, because the last column is
    // wider than its text and would ask for room that shows nothing.
    const int tables = need(m_tables, m_tables->ContentWidth());

    const int activityPane = m_splitter->GetSashPosition();
    const int tablesPane = m_innerSplitter->GetSashPosition();
    const int usersPane = m_users->GetSize().x;
    // Each lack is cut off at 0 on its own, so spare room in one pane does not hide that another
    // is too narrow.
    const int extra =
        std::max(0, activities - activityPane) + std::max(0, tables - tablesPane) + std::max(0, users - usersPane);
    // When every list fits, the sashes stay where the member dragged them.
    if (extra == 0)
        return;
    // The window grows only by what its whole width lacks: room it has beyond its lists' needs (a
    // width it was given in an earlier run) goes to the panes first.
    const int sashes = m_splitter->GetSashSize() + m_innerSplitter->GetSashSize();
    const int needed = activities + tables + users + sashes;
    const wxRect screen = wxDisplay(this).GetClientArea();
    // Both limits are kept at 0 or above, so the window never shrinks here. The first compares
    // client widths, the second whole window widths, since the frame must fit on the screen too.
    const int grow = std::min(std::max(0, needed - GetClientSize().x), std::max(0, screen.width - GetSize().x));
    const int clientWidth = GetClientSize().x + grow;
    if (grow > 0) {
        const int width = GetSize().x + grow;
        // Moves the window left just far enough to keep its right edge on the screen, but not past
        // the left edge. On a screen from 0 to 1920, a window at 1200 that becomes 900 wide moves
        // to 1020.
        const int x = std::max(screen.x, std::min(GetPosition().x, screen.x + screen.width - width));
        Move(x, GetPosition().y);
        SetClientSize(clientWidth, GetClientSize().y);
    }
    // The activity pane gets at least its need. A pane that was already wider keeps its width only
    // as far as the needs of the other two lists leave room for it.
    const int activityWidth =
        std::max(activities, std::min(std::max(activityPane, activities), clientWidth - sashes - tables - users));
    m_splitter->SetSashPosition(activityWidth);
    // The right side holds the tables and the users; the users pane keeps what its columns need.
    const int right = clientWidth - activityWidth - m_splitter->GetSashSize();
    // The users pane does not shrink below its present width unless that is more than half of the
    // right side; the cap leaves the tables at least about the other half on a narrow screen.
    const int usersWidth = std::min(std::max(usersPane, users), std::max(0, right / 2));
    m_innerSplitter->SetSashPosition(right - usersWidth - m_innerSplitter->GetSashSize());
    if (wxWindow* panel = FindWindow(ID_PANEL))
        panel->Layout();
}

// Nests the splitters: the outer one has the activities on the left and a panel on the right, and
// the inner one in that panel divides tables from users. The windows belong to their wx parents,
// so the member pointers are never deleted here.
void TablesFrame::CreateControls()
{
    auto* panel = new wxPanel(this, ID_PANEL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);

    m_splitter = new wxSplitterWindow(panel, ID_SPLITTER, wxDefaultPosition, wxDefaultSize,
                                      wxSP_3DBORDER | wxSP_3DSASH | wxNO_BORDER, "splitter");
    // A minimum of 0 lets the member drag the sash to the edge and so remove a pane, which is why
    // MakeRoomForLists asks IsSplit first. The minimum of 1 on the inner splitter prevents that
    // for the tables and the users.
    m_splitter->SetMinimumPaneSize(0);
    const long listStyle = wxLC_REPORT | wxLC_SINGLE_SEL | wxSUNKEN_BORDER;
    m_activities = new ActivityListCtrl(m_splitter, ID_ACTIVITIES, wxDefaultPosition, wxDefaultSize, listStyle);
    auto* right = new wxPanel(m_splitter, ID_RIGHT_PANEL);
    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    right->SetSizer(rightSizer);
    m_innerSplitter = new wxSplitterWindow(right, ID_INNER_SPLITTER, wxDefaultPosition, wxDefaultSize,
                                           wxSP_3DBORDER | wxSP_3DSASH | wxNO_BORDER, "splitter");
    m_innerSplitter->SetMinimumPaneSize(1);
    // With gravity 1.0 all width gained or lost in a resize goes to the left pane, the tables; the
    // users keep theirs.
    m_innerSplitter->SetSashGravity(1.0);
    m_tables = new TableListCtrl(m_innerSplitter, ID_TABLES, wxDefaultPosition, wxDefaultSize, listStyle,
                                 wxDefaultValidator, "TablesList");
    m_users = new UserListCtrl(m_innerSplitter, ID_USERS, wxDefaultPosition, wxSize(-1, 300), listStyle,
                               wxDefaultValidator, "TableUsersList");
    m_innerSplitter->SplitVertically(m_tables, m_users, 300);
    rightSizer->Add(m_innerSplitter, 1, wxEXPAND);
    m_splitter->SplitVertically(m_activities, right, 160);
    sizer->Add(m_splitter, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxEXPAND | wxTOP, 2);
    buttons->Add(5, 5, 0);
    m_refresh = new wxButton(panel, ID_REFRESH, "Refresh");
    m_join = new wxButton(panel, ID_JOIN, "Join");
    m_join->SetDefault();
    m_serve = new wxButton(panel, ID_SERVE, "Serve...");
    m_search = new wxButton(panel, ID_SEARCH, "Search...");
    m_info = new wxButton(panel, ID_INFO, "Info...");
    for (wxButton* button : {m_refresh, m_join, m_serve, m_search, m_info})
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    buttons->AddStretchSpacer(1);
    m_close = new wxButton(panel, ID_CLOSE, "Close");
    buttons->Add(m_close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_close->Hide();
    sizer->Add(5, 5, 0);
}

// Replaces the English labels given at creation. Join starts with the wording for changing
// activity; OnActivitySelected switches it when the selected activity is the member's own.
void TablesFrame::LoadCaptions()
{
    SetTitle(Text("FTABLES_TITLE"));
    m_refresh->SetLabel(Text("FTABLES_REFRESH"));
    m_join->SetLabel(Text("FTABLES_JOIN_ACTIVITY"));
    m_serve->SetLabel(Text("FTABLES_SERVE"));
    m_search->SetLabel(Text("FTABLES_SEARCH"));
    m_info->SetLabel(Text("FTABLES_INFO"));
    Layout();
}

// ---- Lists ----

void TablesFrame::RefreshLists()
{
    // The ids must be noted while the rows still exist, because each record is freed with its row.
    // The fills that follow the reply read them back through GetRememberedId.
    m_activities->RememberSelection();
    m_tables->RememberSelection();
    m_activities->DeleteAllItems();
    m_tables->DeleteAllItems();
    m_users->DeleteAllItems();
    if (g_serverCommand)
        g_serverCommand->ActivityList();
}

// Here the selection is noted after the lists are emptied, the reverse of RefreshLists, so the
// rows just removed are not what is noted for the next fill.
void TablesFrame::ClearLists()
{
    m_activities->DeleteAllItems();
    m_tables->DeleteAllItems();
    m_users->DeleteAllItems();
    m_activities->RememberSelection();
    m_tables->RememberSelection();
}

// Serving a table is open only from the lobby, while joining stays possible at a table too. Going
// offline also empties the lists; a state not named here leaves the buttons as they are.
void TablesFrame::SetConnectionState(int state)
{
    switch (state) {
    case LOCATION_OFFLINE:
        m_join->Enable(false);
        m_serve->Enable(false);
        ClearLists();
        break;
    case LOCATION_LOBBY:
        m_join->Enable(true);
        m_serve->Enable(true);
        break;
    case LOCATION_TABLE_HOST:
    case LOCATION_TABLE_GUEST:
        m_join->Enable(true);
        m_serve->Enable(false);
        break;
    default:
        break;
    }
}

// Null counts as no tournament and hides the button. The row of buttons is laid out again only
// when the visibility really changes.
void TablesFrame::ShowInfoFor(const Activity* activity)
{
    const bool show = activity && activity->type == ACTIVITY_TOURNAMENT;
    if (m_info->IsShown() != show) {
        m_info->Show(show);
        m_info->GetParent()->Layout();
    }
}

// Refills the list from the host's collection, hidden while the rows go in. Without a host it ends
// up empty.
void TablesFrame::UpdateActivities()
{
    m_activities->DeleteAllItems();
    m_activities->Hide();
    // A remembered id goes first; if it is negative, the member's current activity is chosen. With
    // -1 remembered and activity 3 current, row 3's record is selected when the list holds it;
    // with 5 remembered, 5 is looked for.
    int chosen = m_activities->GetRememberedId();
    const int current = CurrentActivityId();
    LobbyHost* host = GetLobbyHost();
    if (host) {
        // A copy: selecting a row below sends requests that may change the collection.
        std::map<int, Activity> activities;
        for (const auto& entry : host->GetActivities().records)
            if (entry.second)
                activities[entry.first] = *entry.second;
        int row = 0;
        for (const auto& entry : activities) {
            const bool isCurrent = entry.second.id == current;
            m_activities->AddActivity(row++, entry.second, isCurrent);
            if (chosen < 0 && isCurrent)
                chosen = entry.second.id;
        }
    }
    // Key 0 applies the kept sort order again, since the rows were added in the order of their
    // ids.
    m_activities->SortByColumn(0);
    m_activities->AutoSizeColumn();
    m_activities->Show();
    MakeRoomForLists();
    // The busy state belongs to whichever command set it; no list request of this window sets it,
    // so the window leaves it alone.
    m_activities->SelectId(chosen);
    // OnActivitySelected returns early when nothing is selected, so this call is what hides the
    // button after a fill that left no selection.
    ShowInfoFor(m_activities->GetSelectedActivity());
}

// Reads the fields in the order of the message, so the calls must not be rearranged. A record
// without an id is still read to its end: stopping early would leave the reader in the middle of
// it and shift the fields of the next record.
bool TablesFrame::ReadTable(MessageTokenizer& message, Table& table)
{
    table.Reset();
    // The id is the record's key: an empty field (a separator right before the end) names no table.
    const wxString id = message.GetString();
    // Kept in a variable because ReadNumber takes two pointers, which must point into the same
    // living buffer.
    const std::wstring idText = id.ToStdWstring();
    table.id = MessageTokenizer::ReadNumber(idText.data(), idText.data() + idText.size());
    table.host = message.GetName();
    table.scoring = message.GetInt();
    table.mode = message.GetInt();
    table.ccClass = message.GetInt();
    table.levelFrom = message.GetInt();
    table.levelTo = message.GetInt();
    table.undoAllowed = message.GetBool();
    table.playerCount = message.GetInt();
    table.members = message.GetInt();
    table.label = message.GetLine();
    table.isVugraph = message.GetBool();
    table.tableName = message.GetName();
    if (id.empty())
        CorePrint("Skipped a table record without an id");
    return !id.empty();
}

// Takes the activity id off the front of the message, so it must run exactly once and before any
// record is read. If the member selects activity 5 and then 7, the late reply for 5 is dropped
// here and the one for 7 is shown.
bool TablesFrame::AcceptTablesFor(MessageTokenizer& message)
{
    const int activityId = message.GetInt();
    const int selected = m_activities->GetSelectedId();
    if (activityId != selected) {
        CorePrint(
            wxString::Format("Aborted UpdateTables - Incoming ActivityId[%d] different from selected ActivityId[%d].",
                             activityId, selected));
        return false;
    }
    return true;
}

// A table is the member's own only if both activity and table id match: table 4 of activity 2 is
// not, while the member sits at table 4 of activity 3. The own table also becomes the choice when
// nothing was chosen before, which is why chosenId is passed by reference.
void TablesFrame::AddTable(int row, const Table& table, int activityId, int& chosenId)
{
    LobbyHost* host = GetLobbyHost();
    const int ownTable = host ? host->GetOwnTableId() : 0;
    const bool own = activityId == CurrentActivityId() && table.id == ownTable;
    m_tables->InsertTable(row, table, own);
    if (chosenId < 0 && own)
        chosenId = table.id;
}

// The order matters: MakeRoomForLists reads the column widths, so they are set first, and the
// selection comes last because it leads to OnTableSelected and its request for users.
void TablesFrame::FinishTables(int chosenId)
{
    m_tables->SortByColumn(0);
    m_tables->SetColumnWidths();
    m_tables->Show();
    MakeRoomForLists();
    m_tables->SelectId(chosenId);
}

// Reads the flat form of the reply, where the records follow one another until the message ends.
// The old rows are dropped only after the reply is accepted, so a late reply leaves the shown
// tables alone.
void TablesFrame::UpdateTables(MessageTokenizer& message)
{
    if (!AcceptTablesFor(message))
        return;
    const int activityId = m_activities->GetSelectedId();
    m_tables->DeleteAllItems();
    m_tables->Hide();
    int chosen = m_tables->GetRememberedId();
    int row = 0;
    while (message.HasMore() && !message.ReadStalled()) {
        Table table;
        const bool keyed = ReadTable(message, table);
        // A record during which the reader stalled is dropped, even if its id was read, since its
        // later fields cannot be relied on.
        if (message.ReadStalled())
            break;
        if (keyed)
            AddTable(row++, table, activityId, chosen);
    }
    FinishTables(chosen);
}

// Reads the form in which each table is a list of its own, with one more field, the carousel flag,
// after those ReadTable takes.
void TablesFrame::UpdateTablesSrv(MessageTokenizer& message)
{
    if (!AcceptTablesFor(message))
        return;
    const int activityId = m_activities->GetSelectedId();
    m_tables->Hide();
    // Uses up what is left of the first list, so that NextList below moves on to the first table.
    while (message.HasMoreInList())
        message.GetInt();
    m_tables->DeleteAllItems();
    int chosen = m_tables->GetRememberedId();
    int row = 0;
    while (message.NextList()) {
        Table table;
        const bool keyed = ReadTable(message, table);
        table.isCarousel = message.GetBool();
        // Uses up fields beyond those read here, so a longer record still ends at its own list.
        // This happens for records without an id too.
        while (message.HasMoreInList())
            message.NextField();
        if (keyed)
            AddTable(row++, table, activityId, chosen);
    }
    FinishTables(chosen);
}

// Fills the users of the selected table and corrects that table's counts from what was received. A
// reply for another table than the selected one changes nothing. The pointer is to the row's own
// record, so the tables must not be refilled before the last line.
void TablesFrame::UpdateTableUsers(int tableId, MessageTokenizer& message)
{
    Table* selected = m_tables->GetSelectedTable();
    if (!selected || selected->id != tableId)
        return;
    m_users->Hide();
    m_users->DeleteAllItems();
    const Activity* activity = m_activities->GetSelectedActivity();
    const int activityType = activity ? activity->type : ACTIVITY_NONE;
    int count = 0;
    int players = 0;
    while (message.HasMore() && !message.ReadStalled()) {
        User user;
        user.seat = message.GetInt();
        user.loginName = message.GetName();
        user.tableFlag = message.GetBool();
        if (message.ReadStalled())
            break;
        // A nameless user gets no row and is left out of both counts.
        if (user.loginName.empty()) {
            CorePrint("Skipped a table user without a name");
            continue;
        }
        user.activityType = activityType;
        m_users->InsertUser(count, user);
        ++count;
        if (user.seat.isPlayer())
            ++players;
    }
    m_users->SortByColumn(0);
    m_users->AutoSizeColumns();
    m_users->Show();
    MakeRoomForLists();
    // Table 1 is counted differently: everyone present goes into playerCount and members stays
    // untouched. With 6 users of whom 4 are seated as players, table 1 gets playerCount 6, while
    // another table gets members 6 and playerCount 4.
    if (selected->id == 1) {
        selected->playerCount = count;
    } else {
        selected->members = count;
        selected->playerCount = players;
    }
    m_tables->UpdateCounts(selected);
}

// ---- Events ----

void TablesFrame::OnMove(wxMoveEvent& event)
{
    // Only a shown window has its place stored, so the moves made while it is being built are left
    // out. The move that MakeRoomForLists makes does pass through here.
    if (IsShown())
        StoreGeometryOnEvent(this, event, "TablesFrame::OnMove( wxMoveEvent& event )");
    else
        event.Skip();
}

void TablesFrame::OnSize(wxSizeEvent& event)
{
    if (IsShown())
        StoreGeometryOnEvent(this, event, "TablesFrame::OnSize( wxSizeEvent& event )");
    else
        event.Skip();
}

// An ordinary Close, as the handlers below call it, can be vetoed and only hides the window, so
// its lists and selection survive. While the main window is minimised the window is not hidden
// either. A close that cannot be vetoed destroys it.
void TablesFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        LobbyHost* host = GetLobbyHost();
        wxFrame* main = host ? host->GetMainFrame() : nullptr;
        if (!main || !main->IsIconized())
            Hide();
        event.Veto();
    } else {
        Destroy();
    }
}

// Tables and users on show belong to the activity selected before, so both lists are emptied at
// once instead of when the reply comes. The new label may have another width, hence the layout.
void TablesFrame::OnActivitySelected(wxListEvent&)
{
    const Activity* activity = m_activities->GetSelectedActivity();
    if (!activity)
        return;
    ShowInfoFor(activity);
    m_join->SetLabel(Text(activity->id == CurrentActivityId() ? "FTABLES_JOIN_TABLE" : "FTABLES_JOIN_ACTIVITY"));
    Layout();
    if (m_join->GetParent())
        m_join->GetParent()->Layout();
    m_tables->DeleteAllItems();
    m_users->DeleteAllItems();
    if (g_serverCommand)
        g_serverCommand->ViewTables(activity->id);
}

// The second argument is a table id, as OnTableActivated shows: changing activity from this list
// goes to table 1.
void TablesFrame::OnActivityActivated(wxListEvent&)
{
    if (LobbyHost* host = GetLobbyHost())
        host->ChangeActivity(m_activities->GetSelectedId(), 1);
}

// The users are cleared even when no table is selected, so they never stay beside a table they do
// not belong to.
void TablesFrame::OnTableSelected(wxListEvent&)
{
    m_users->DeleteAllItems();
    const Table* table = m_tables->GetSelectedTable();
    if (table && g_serverCommand)
        g_serverCommand->ViewTableUsers(m_activities->GetSelectedId(), table->id, 7);
}

// A table of the current activity is joined directly; one elsewhere is reached by changing
// activity with that table as the target. The window closes in either case.
void TablesFrame::OnTableActivated(wxListEvent&)
{
    const Table* table = m_tables->GetSelectedTable();
    LobbyHost* host = GetLobbyHost();
    if (table && host) {
        const int activityId = m_activities->GetSelectedId();
        if (activityId == CurrentActivityId())
            host->JoinTable(table->id);
        else
            host->ChangeActivity(activityId, table->id);
    }
    Close();
}

void TablesFrame::OnTableColumnClick(wxListEvent& event)
{
    // Columns count from 0 but sort keys from 1, because key 0 means the kept order: column 0
    // gives key 1.
    m_tables->SortByColumn(event.GetColumn() + 1);
}

void TablesFrame::OnUserSelected(wxListEvent& event)
{
    event.Skip();
}

void TablesFrame::OnLstTableusersItemActivated(wxListEvent&)
{
    try {
        if (LobbyHost* host = GetLobbyHost())
            host->ShowIdentity(m_users->GetSelectedUserName());
    } catch (const std::exception& e) {
        ::Raise("TablesFrame::OnLstTableusersItemActivated( wxListEvent& event )", e);
    }
}

// Key 2 is passed whichever heading was clicked. The user list has one order, chair and then name,
// and looks only at the sign of its key.
void TablesFrame::OnUserColumnClick(wxListEvent&)
{
    m_users->SortByColumn(2);
}

// While the host is busy the click is ignored, and the lists keep their rows.
void TablesFrame::OnRefreshClick(wxCommandEvent&)
{
    try {
        LobbyHost* host = GetLobbyHost();
        if (host && host->IsBusy())
            return;
        RefreshLists();
    } catch (...) {
    }
}

// In the member's current activity this joins the selected table and closes the window; with no
// table selected it stays open and nothing happens. For another activity it asks to move there, to
// table 1, and the window stays open to show the tables.
void TablesFrame::OnButtonJoinClick(wxCommandEvent&)
{
    try {
        LobbyHost* host = GetLobbyHost();
        if (!host)
            return;
        const int activityId = m_activities->GetSelectedId();
        if (activityId >= 0 && activityId == CurrentActivityId()) {
            if (const Table* table = m_tables->GetSelectedTable()) {
                host->JoinTable(table->id);
                Close();
            }
        } else {
            host->ChangeActivity(activityId, 1);
        }
    } catch (const std::exception& e) {
        ::Raise("TablesFrame::OnButtonJoinClick( wxCommandEvent& )", e);
    }
}

// The window closes once the dialog call returns, whatever the member did in it.
void TablesFrame::OnServeClick(wxCommandEvent&)
{
    RunServeTableDialog(this);
    Close();
}

void TablesFrame::OnSearchClick(wxCommandEvent&)
{
    try {
        InputDialog dialog(this, ID_SEARCH_DIALOG, "InputDialog", wxDefaultPosition, wxSize(500, 400),
                           wxDEFAULT_DIALOG_STYLE);
        dialog.SetTexts(Text("FDIALOGINPUT_SEARCH_USER_TITLE"), Text("FDIALOGINPUT_SEARCH_USER_PROMPT"), wxString(), 8);
        // The text is sent only when the dialog was confirmed; the dialog lives on the stack and
        // is gone when the handler ends.
        if (kestro::widgets::RunModal(&dialog) == wxOK && g_serverCommand)
            g_serverCommand->SearchUser(dialog.GetValue(), 1);
    } catch (const std::exception& e) {
        ::Raise("TablesFrame::OnSearchClick(wxCommandEvent&)", e);
    }
}

void TablesFrame::OnInfoClick(wxCommandEvent&)
{
    const Activity* activity = m_activities->GetSelectedActivity();
    // ExpectReply is asked last, so it is not called when there is nothing to send; when it
    // refuses, no request goes out.
    if (activity && g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->TournamentInfoGet(activity->id);
}

void TablesFrame::OnCloseClick(wxCommandEvent&)
{
    Close();
}

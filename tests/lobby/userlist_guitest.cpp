// The user list: row order, the merge of the main window's registry, the popup menu's entries and
// the right to seat users checked again before the command goes out.
#include "lobbyfixture.h"

#include "lobby/userlistctrl.h"

#include <wx/frame.h>
#include <wx/uiaction.h>

namespace {

User MakeUser(const wxString& name, int seat, const wxString& display = wxString())
{
    User u;
    u.loginName = name;
    u.seat = seat;
    u.displayName = display;
    return u;
}

class UserListTest : public LobbyTest
{
protected:
    UserListTest()
    {
        window = new wxFrame(nullptr, wxID_ANY, "users", wxDefaultPosition, wxSize(300, 400));
        list = new UserListCtrl(window, 1005, wxDefaultPosition, wxSize(300, 400), wxLC_REPORT | wxBORDER_NONE,
                                wxDefaultValidator, "listCtrl");
        window->Show();
    }
    ~UserListTest() override { kestro::test::DestroyNow(window); }

    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        for (long row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetItemText(row, 1));
        return names;
    }
    void Merge(const std::vector<User>& users)
    {
        std::map<wxString, User> registry;
        for (const User& u : users)
            registry[u.loginName] = u;
        list->UpdateUsers(registry);
    }

    wxFrame* window = nullptr;
    UserListCtrl* list = nullptr;
};

TEST_F(UserListTest, RowsGoByChairThenNameAndAHeadingClickReversesThem)
{
    Merge({MakeUser("dirk", 4), MakeUser("bob", 2), MakeUser("anna", -1), MakeUser("carl", 2), MakeUser("Eve", 0)});
    EXPECT_EQ(Names(), (std::vector<wxString>{"anna", "Eve", "bob", "carl", "dirk"}));
    EXPECT_EQ(list->GetItemText(1, 0), "North");
    EXPECT_EQ(list->GetItemText(0, 0), "");
    list->SortByColumn(2);
    EXPECT_EQ(list->GetSortKey(), -2);
    EXPECT_EQ(Names(), (std::vector<wxString>{"dirk", "carl", "bob", "Eve", "anna"}));
    list->SortByColumn(2);
    EXPECT_EQ(Names(), (std::vector<wxString>{"anna", "Eve", "bob", "carl", "dirk"}));
}

TEST_F(UserListTest, MergeKeepsUnchangedCopiesReplacesMovedOnesAndKeepsTheSelection)
{
    Merge({MakeUser("anna", 4, "Anna A"), MakeUser("bob", 4), MakeUser("carl", 0)});
    list->SelectRow(list->FindRow("bob"));
    ASSERT_EQ(list->GetSelectedUserName(), "bob");

    // Only anna's display name changed; bob sits down; carl leaves; dirk arrives.
    Merge({MakeUser("anna", 4, "Anna B"), MakeUser("bob", 1, "Bob"), MakeUser("dirk", 3)});
    EXPECT_EQ(Names(), (std::vector<wxString>{"bob", "dirk", "anna"}));
    EXPECT_EQ(list->GetUser(list->FindRow("anna"))->displayName, "Anna A");
    EXPECT_EQ(list->GetUser(list->FindRow("bob"))->displayName, "Bob");
    EXPECT_EQ(list->GetItemText(0, 0), "East");
    EXPECT_EQ(list->GetSelectedUserName(), "bob");
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);

    // The same registry through pointers, descending order kept by the merge.
    list->SortByColumn(2);
    User eve = MakeUser("eve", 2);
    User bob = MakeUser("bob", 1);
    std::map<wxString, User*> registry{{"eve", &eve}, {"bob", &bob}};
    list->UpdateUsers(registry);
    EXPECT_EQ(Names(), (std::vector<wxString>{"eve", "bob"}));
    EXPECT_EQ(list->GetSelectedUserName(), "bob");
}

TEST_F(UserListTest, PopupEntriesFollowTheRights)
{
    using E = std::vector<int>;
    User relay = MakeUser("vg", 0);
    relay.activityType = ACTIVITY_VUGRAPH;
    Merge({MakeUser("anna", 0), MakeUser("bob", 4), relay, MakeUser("carl", 2)});
    const long anna = list->FindRow("anna"), bob = list->FindRow("bob"), vg = list->FindRow("vg"),
               carl = list->FindRow("carl");
    host.own.loginName = "anna";

    // The tables window's list: no table, so never the follow or seat entries.
    EXPECT_EQ(list->PopupEntries(anna), E{});
    EXPECT_EQ(list->PopupEntries(carl), (E{6084, 6083}));
    EXPECT_EQ(list->PopupEntries(vg), E{});

    Table table;
    list->table = &table;
    EXPECT_EQ(list->PopupEntries(carl), (E{6084, 6083, 6085}));
    EXPECT_EQ(list->PopupEntries(bob), (E{6084, 6083}));
    config->FollowedPlayer = "bob"; // followed, though no longer in a player seat
    EXPECT_EQ(list->PopupEntries(bob), (E{6084, 6083, 6086}));

    table.reservedSeating = true;
    host.own.locationState = LOCATION_TABLE_GUEST;
    EXPECT_EQ(list->PopupEntries(anna), E{});
    host.own.locationState = LOCATION_TABLE_HOST; // host of the table
    EXPECT_EQ(list->PopupEntries(anna), (E{6090, 6091, 6092, 6093}));
    host.own.locationState = LOCATION_TABLE_GUEST;
    host.own.privilegeLevel = PRIVILEGE_SUPERVISOR;
    EXPECT_EQ(list->PopupEntries(carl), (E{6084, 6083, 6085, 0, 6090, 6091, 6092, 6093}));
}

// A real right click under the headings: the menu is for the row under the pointer, the last row
// included. The rows are players of a relayed match, whose menu is empty, so no menu opens.
TEST_F(UserListTest, ARightClickTakesTheRowUnderThePointer)
{
    std::vector<User> players;
    for (int seat = 0; seat < 4; ++seat) {
        players.push_back(MakeUser(wxString::Format("player%d", seat), seat));
        players.back().activityType = ACTIVITY_VUGRAPH;
    }
    Merge(players);
    ASSERT_TRUE(kestro::test::PumpUntil([&] { return list->IsShownOnScreen() && list->GetCountPerPage() >= 4; }));
    ASSERT_TRUE(kestro::test::WaitUntilOnScreen(list));
    // The headings get their height when the list is laid out in the frame's final size, which a
    // window manager may hand out after the window is on the screen; until then the rows' places
    // count from the top of the list and the pointer would be aimed a heading's height too high.
    ASSERT_TRUE(kestro::test::PumpUntil([&] {
        wxRect first;
        return list->GetItemRect(0, first) && first.y > 1;
    }));
    for (long row : {3L, 0L, 2L, 1L}) {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        const wxPoint inRow = list->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height - 3));
        wxUIActionSimulator sim;
        sim.MouseMove(inRow);
        kestro::test::Pump(50);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        const wxString wanted = list->GetUser(row)->loginName;
        EXPECT_TRUE(kestro::test::PumpUntil([&] { return list->GetSelectedUserName() == wanted; }))
            << "right click on row " << row << " selected " << list->GetSelectedUserName();
    }
    // Below the last row there is nobody: the selection stays.
    wxRect last;
    ASSERT_TRUE(list->GetItemRect(3, last));
    wxContextMenuEvent below(wxEVT_CONTEXT_MENU, list->GetId(),
                             list->ClientToScreen(last.GetBottomLeft() + wxPoint(5, 20)));
    below.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(below);
    EXPECT_EQ(list->GetSelectedUserName(), "player1");
}

TEST_F(UserListTest, SeatCommandsCheckTheRightAgainBeforeSending)
{
    Merge({MakeUser("carl", 4)});
    Table table;
    table.reservedSeating = true;
    list->table = &table;
    host.own.locationState = LOCATION_TABLE_HOST;
    list->SelectRow(0);
    wxCommandEvent south(wxEVT_MENU, UserListCtrl::ID_SIT_SOUTH);
    list->OnMenu(south);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"2017|12|2|carl"}));

    host.own.locationState = LOCATION_TABLE_GUEST; // no longer the host when the command arrives
    list->OnMenu(south);
    table.reservedSeating = false;
    host.own.privilegeLevel = PRIVILEGE_ADMINISTRATOR;
    list->OnMenu(south);
    EXPECT_TRUE(Sent().empty());

    wxCommandEvent follow(wxEVT_MENU, UserListCtrl::ID_FOLLOW_PLAYER);
    list->OnMenu(follow);
    wxCommandEvent chat(wxEVT_MENU, UserListCtrl::ID_OPEN_PRIVATE_CHAT);
    list->OnMenu(chat);
    wxCommandEvent contact(wxEVT_MENU, UserListCtrl::ID_ADD_TO_CONTACTS);
    list->OnMenu(contact);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"2028|1|carl"}));
    // The chat opens once the menu has gone.
    EXPECT_TRUE(host.chats.empty());
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !host.chats.empty(); }));
    EXPECT_EQ(host.chats, (std::vector<wxString>{"carl"}));
    EXPECT_EQ(host.contacts, (std::vector<wxString>{"carl"}));
}

TEST_F(UserListTest, FiveThousandUsersStayAVirtualList)
{
    std::map<wxString, User> registry;
    for (int i = 0; i < 5000; ++i) {
        const wxString name = wxString::Format("user%04d", i);
        registry[name] = MakeUser(name, i % 7 - 1);
    }
    list->UpdateUsers(registry);
    ASSERT_EQ(list->GetItemCount(), 5000);
    EXPECT_TRUE(list->HasFlag(wxLC_VIRTUAL));
    list->SelectRow(list->FindRow("user2500"));

    registry.erase("user0001");
    registry["newcomer"] = MakeUser("newcomer", 2);
    list->UpdateUsers(registry);
    EXPECT_EQ(list->GetItemCount(), 5000);
    EXPECT_GE(list->FindRow("newcomer"), 0);
    EXPECT_EQ(list->FindRow("user0001"), -1);
    EXPECT_EQ(list->GetSelectedUserName(), "user2500");
    for (long row = 1; row < list->GetRowCount(); ++row) {
        const User* a = list->GetUser(row - 1);
        const User* b = list->GetUser(row);
        ASSERT_TRUE(a->seat.value < b->seat.value || (a->seat.value == b->seat.value && a->loginName < b->loginName));
    }
}

} // namespace

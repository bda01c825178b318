// The main window under the test display: layout, menus and their rules, menu commands, the
// control-update pass and closing.
#include "appfixture.h"

#include <algorithm>
#include <tuple>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/snglinst.h>
#include <wx/splitter.h>
#include <wx/utils.h>

#include "app/menu.h"
#include "app/menuids.h"
#include "chat/communicationpanel.h"
#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/contactsframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/cboard.h"
#include "model/history.h"
#include "platform/browser.h"
#include "platform/sound.h"
#include "protocol/messages.h"
#include "protocol/serverrequest.h"
#include "bidding/biddingboxframe.h"
#include "table/tablecontroller.h"
#include "table/infopanel.h"
#include "table/tablepanel.h"

using apptest::AppTest;

namespace {

// Every item of the menu bar's rules, by menu, with its kind.
struct MenuItemSpec {
    int id;
    const char* english;
    bool check;
};

const std::vector<std::pair<wxString, std::vector<MenuItemSpec>>> kMenus = {
    {"&Club",
     {{6006, "&Login...", false},
      {6009, "&Tourney", false},
      {6010, "&Information and Registion...", false},
      {6007, "&Leave", false},
      {6001, "&Options...", false},
      {6008, "&Identity...", false}}},
    {"H&osting",
     {{6012, "&Serve Table...", false},
      {6013, "&Transfer Table...", false},
      {6014, "Remove &User...", false},
      {6015, "&Reset Score", false},
      {6016, "&New Board", false},
      {6017, "Reser&ved Seats", true},
      {6019, "T&eams", false},
      {6020, "Delegate &2nd Table...", false},
      {6021, "&Start Match", false},
      {6022, "S&horten Match", false},
      {6024, "&Moderator", false},
      {6025, "&Moderator Table", true},
      {6026, "&Set Commentator", false},
      {6027, "Remove Co&mmentator", false},
      {6028, "&Course", false},
      {6029, "&Select", false},
      {6030, "Show &TD Tools", false},
      {6031, "Show &Vugraph Tools", false}}},
    {"&Location",
     {{6033, "&Join Table...", false},
      {6034, "&Leave Table", false},
      {6035, "S&it", false},
      {6036, "&North", false},
      {6037, "&East", false},
      {6038, "&South", false},
      {6039, "&West", false},
      {6040, "Become &Visitor", false},
      {6041, "Become S&pectator", false},
      {6047, "&Follow Player", false},
      {6048, "<&Nobody>", true},
      {6049, "<empty>", true},
      {6050, "<empty>", true},
      {6051, "<empty>", true},
      {6052, "<empty>", true},
      {6053, "&Declarer's perspective", true},
      {6054, "&Hide Closed Hands", true}}},
    {"&Playing",
     {{6056, "Claim...", false},
      {6057, "Show &Bidding", true},
      {6058, "Dock &Bidding", true},
      {6059, "Show &Last Trick", true},
      {6060, "&Undo", false}}},
    {"&View",
     {{6065, "&Tables", false},
      {6066, "&Game Results", false},
      {6067, "&Competition Results", false},
      {6068, "C&ontacts", false},
      {6069, "&Played Game...", false},
      {6062, "Show Tricks", true},
      {6063, "&Dock Tricks", true},
      {6064, "Show P&layed Cards", true}}},
    {"&Help",
     {{6003, "&Getting Started", false},
      {6073, "Frequently Asked &Questions", false},
      {6078, "&Convention Cards", false},
      {6079, "&Info", false},
      {6080, "Jorv&Green", false},
      {6081, "Jorv&Blue", false},
      {6082, "Jorv&Red", false},
      {6004, "&About Kestrovane", false}}},
};

// Every id the enabling rules address.
const std::vector<int> kRuledIds = {6006, 6007, 6008, 6012, 6013, 6014, 6015, 6016, 6017, 6019, 6020, 6021,
                                    6022, 6024, 6028, 6030, 6031, 6033, 6034, 6035, 6040, 6041, 6047, 6053,
                                    6054, 6056, 6057, 6059, 6060, 6062, 6064, 6065, 6067, 6068, 6069};

std::vector<int> EnabledOf(const wxMenuBar& bar, const std::vector<int>& ids)
{
    std::vector<int> enabled;
    for (int id : ids)
        if (bar.IsEnabled(id))
            enabled.push_back(id);
    return enabled;
}

class MainWindow : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetBrowserLauncher(&browser);
        SetSoundPlayer(&sound);
    }
    void TearDown() override
    {
        AppTest::TearDown();
        SetBrowserLauncher(nullptr);
        SetSoundPlayer(nullptr);
    }

    // A menu command as the toolkit delivers it (check items carry their new state).
    void Command(int id, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(checked ? 1 : 0);
        // A click in the menu has turned the check item already and comes from its menu.
        if (wxMenuItem* item = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(id) : nullptr) {
            if (item->IsCheckable())
                item->Check(checked);
            event.SetEventObject(item->GetMenu());
        }
        frame->GetEventHandler()->ProcessEvent(event);
    }

    // A board in play at the table: the auction closed after 1NT by north with `tricks` won.
    void StartBoard(bool auctionClosed, int tricks)
    {
        Game& game = core->GetGame();
        ASSERT_TRUE(game.StartBoard(1, 1, 1, Chair(0), 1, std::string(52, 'B')) || game.currentBoard != nullptr);
        if (game.currentHistory) {
            game.currentHistory->auctionClosed = auctionClosed;
            game.currentHistory->tricksNS = tricks;
            if (auctionClosed) {
                game.currentHistory->declarer = Chair(0);
                game.dummy = Chair(2);
            }
        }
    }

    RecordingBrowserLauncher browser;
    RecordingSoundPlayer sound;
};

// The menu bar holds the menus' titles from the start; their items come once the window is drawn,
// without anybody asking, and then carry what the window asked of them before, in the order asked
// (the offline state among it); a look-up before that brings them at once.
TEST_F(MainWindow, TheMenusGetTheirItemsOnceTheWindowIsDrawnWithWhatWasAskedBefore)
{
    for (bool lookUpFirst : {false, true}) {
        SCOPED_TRACE(lookUpFirst ? "looked up before the first paint" : "left until the first paint");
        frame = new apptest::RecordingFrame();
        g_clientFrame = frame;
        frame->CreateLayout();
        auto* bar = dynamic_cast<Menu*>(frame->GetMenuBar());
        ASSERT_NE(bar, nullptr);
        const auto itemCount = [&] {
            size_t count = 0;
            for (size_t m = 0; m < bar->GetMenuCount(); ++m)
                count += bar->GetMenu(m)->GetMenuItemCount();
            return count;
        };
        ASSERT_EQ(bar->GetMenuCount(), kMenus.size());
        for (size_t m = 0; m < kMenus.size(); ++m)
            EXPECT_EQ(bar->GetMenuLabel(m), kMenus[m].first);
        EXPECT_EQ(itemCount(), 0u) << "items before the first paint";
        bar->Enable(ID_VIEW_GAME_RESULTS, false);
        bar->Enable(ID_VIEW_GAME_RESULTS, true);
        bar->Check(ID_PLAYING_REVIEW_BIDDING, true);
        bar->Check(ID_PLAYING_REVIEW_BIDDING, false);
        bar->Check(ID_VIEW_SHOW_PLAYED_CARDS, true);
        EXPECT_EQ(itemCount(), 0u) << "made by an item enabled or checked";

        if (lookUpFirst) {
            ASSERT_NE(bar->FindItem(ID_PLAYING_CLAIM), nullptr);
            EXPECT_GT(itemCount(), 0u);
        }
        frame->Show();
        frame->Start();
        ASSERT_TRUE(kestro::test::PumpUntil([&] { return itemCount() > 0; })) << "no items after the first paint";
        const size_t count = itemCount();
        EXPECT_TRUE(bar->IsEnabled(ID_VIEW_GAME_RESULTS));
        EXPECT_FALSE(bar->IsChecked(ID_PLAYING_REVIEW_BIDDING));
        EXPECT_TRUE(bar->IsChecked(ID_VIEW_SHOW_PLAYED_CARDS));
        EXPECT_EQ(EnabledOf(*bar, kRuledIds), std::vector<int>({6006}));
        kestro::test::RunQueued();
        EXPECT_EQ(itemCount(), count) << "items put in twice";
        DestroyFrame();
    }
}

// Asked again and again before the window is drawn (the game going on while the lobby page is out of
// view), the menus get their items rather than keeping every request: the last one holds.
TEST_F(MainWindow, MenusAskedOftenBeforeTheFirstPaintGetTheirItemsAtOnce)
{
    frame = new apptest::RecordingFrame();
    g_clientFrame = frame;
    frame->CreateLayout();
    auto* bar = dynamic_cast<Menu*>(frame->GetMenuBar());
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 1000 && !bar->IsFilled(); ++i)
        bar->Check(ID_VIEW_SHOW_PLAYED_CARDS, i % 2 == 0);
    ASSERT_TRUE(bar->IsFilled());
    bar->Check(ID_VIEW_SHOW_PLAYED_CARDS, true);
    EXPECT_TRUE(bar->IsChecked(ID_VIEW_SHOW_PLAYED_CARDS));
    bar->Check(ID_VIEW_SHOW_PLAYED_CARDS, false);
    EXPECT_FALSE(bar->IsChecked(ID_VIEW_SHOW_PLAYED_CARDS));
    DestroyFrame();
}

TEST_F(MainWindow, OfflineLayoutMenusAndHiddenFrames)
{
    MakeFrame();
    EXPECT_EQ(frame->GetTitle(), "Kestrovane");

    // Every menu with every item, in order, with its kind; no Debug menu outside debug mode.
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar, frame->GetMenu());
    ASSERT_EQ(bar->GetMenuCount(), kMenus.size());
    for (size_t m = 0; m < kMenus.size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), kMenus[m].first);
        for (const MenuItemSpec& spec : kMenus[m].second) {
            wxMenuItem* item = bar->FindItem(spec.id);
            ASSERT_NE(item, nullptr) << spec.id;
            EXPECT_EQ(item->GetItemLabelText(), wxMenuItem::GetLabelText(spec.english)) << spec.id;
            EXPECT_EQ(item->IsCheckable(), spec.check) << spec.id;
        }
    }
    EXPECT_EQ(bar->FindItem(ID_DEBUG_LOG), nullptr);
    EXPECT_EQ(bar->FindItem(ID_PLAYING_CLAIM)->GetItemLabel(), "Claim...\tF2");
    EXPECT_EQ(bar->FindItem(ID_HOSTING_TOURNAMENT_PANEL)->GetItemLabel(), "Show &TD Tools\tCtrl+Shift+T");

    // Offline: of the items the rules address only Login is enabled.
    EXPECT_EQ(core->GetOwnUser().locationState, LOCATION_OFFLINE);
    EXPECT_EQ(EnabledOf(*bar, kRuledIds), std::vector<int>({6006}));
    EXPECT_TRUE(bar->IsChecked(ID_PLAYING_DOCK_BIDDING)); // DockBidding
    EXPECT_TRUE(bar->IsChecked(ID_VIEW_REVIEW_TRICKS));   // ShowTricksAfterLead
    EXPECT_TRUE(bar->IsChecked(ID_VIEW_DOCK_TRICKS));     // DockTricks
    EXPECT_TRUE(bar->IsChecked(ID_LOCATION_FOLLOW_NONE));

    // Splitters and panes.
    auto* upper = dynamic_cast<wxSplitterWindow*>(frame->FindWindow(1001));
    auto* lower = dynamic_cast<wxSplitterWindow*>(frame->FindWindow(1002));
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->GetName(), "splitterWindow");
    EXPECT_EQ(lower->GetName(), "CommunicationSplit");
    EXPECT_EQ(upper->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(upper->GetWindow1(), frame->GetLobbyPanel());
    EXPECT_EQ(upper->GetWindow2(), lower);
    EXPECT_EQ(upper->GetSashGravity(), 1.0);
    EXPECT_EQ(upper->GetMinimumPaneSize(), config->GetMinimumCommunicationSize().height);
    EXPECT_FALSE(lower->IsSplit());
    EXPECT_EQ(lower->GetWindow1(), frame->GetCommunicationPanel());
    EXPECT_EQ(frame->GetUserList()->GetName(), "listCtrl");
    EXPECT_FALSE(frame->GetUserList()->IsShown());
    // The table view and the bidding box: none made at start-up (the bidding box comes with its
    // first turn to call).
    EXPECT_EQ(frame->GetController()->FindPanel(), nullptr);
    EXPECT_EQ(frame->FindWindow("TablePanel"), nullptr);
    for (wxWindow* child : frame->GetChildren())
        EXPECT_EQ(dynamic_cast<BiddingBoxFrame*>(child), nullptr) << "bidding box made at start-up";
    // First start: the default client size and the upper sash at the table height, or lower where
    // the table's lower row and trick counter need more in these fonts.
    EXPECT_EQ(frame->GetSize().x, config->GetClientSize().width);
    EXPECT_GE(frame->GetSize().y, config->GetClientSize().height);
    EXPECT_GE(upper->GetSashPosition(), config->GetTableSize().height);
    EXPECT_GE(frame->GetClientSize().y - upper->GetSashPosition(), config->GetMinimumCommunicationSize().height);

    // The table panel, made when first asked for: hidden in the upper splitter, and needing the
    // height the main window gave its pane before it was made.
    const int paneHeight = frame->TablePaneHeight();
    TablePanel* table = frame->GetTablePanel();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(frame->GetController()->GetTablePanel(), table);
    EXPECT_EQ(frame->GetController()->GetView(), static_cast<TableView*>(table));
    EXPECT_EQ(table->GetParent(), upper);
    EXPECT_EQ(upper->GetWindow1(), frame->GetLobbyPanel());
    EXPECT_FALSE(table->IsShown());
    EXPECT_EQ(paneHeight, std::max(config->GetTableSize().height, table->GetNeededHeight()));
    EXPECT_EQ(frame->TablePaneHeight(), paneHeight);
    EXPECT_NE(frame->GetVoteController(), nullptr);

    // The six secondary frames: none made at start-up; each made when first asked for, a child
    // of the main window, hidden.
    std::vector<wxWindow*> atStart;
    for (wxWindow* child : frame->GetChildren())
        if (child->IsTopLevel())
            atStart.push_back(child);
    const std::vector<std::pair<wxFrame*, wxString>> frames = {
        {frame->GetTablesFrame(), "Tables"},
        {frame->GetBoardResultFrame(), "Board Results"},             // its own translated title
        {frame->GetCompetitionResultFrame(), "Competition Results"}, // its own translated title
        {frame->GetVugraphOperatorFrame(), "Vugraph"},               // its own fixed title
        {frame->GetTournamentDirectorFrame(), "Tourney Director"},   // its own translated title
        {frame->GetContactsFrame(), "Contacts"}};
    for (const auto& [secondary, title] : frames) {
        ASSERT_NE(secondary, nullptr) << title;
        EXPECT_EQ(std::find(atStart.begin(), atStart.end(), secondary), atStart.end()) << title << " made at start-up";
        EXPECT_TRUE(frame->GetChildren().Find(secondary) != nullptr) << title;
        EXPECT_EQ(secondary->GetParent(), frame);
        EXPECT_EQ(secondary->GetTitle(), title);
        EXPECT_FALSE(secondary->IsShown()) << title;
    }
    // No task-bar entry, and no utility window: a window manager keeps one above the table, and
    // gives it the keyboard only while another window of the program has it, so that a window the
    // member opens would at times come up without the focus. The tournament information window
    // the same.
    auto* info = new TournamentInfoFrame(frame, TournamentInfoFrame::ID_FRAME, "TournamentInfoFrame");
    std::vector<wxTopLevelWindow*> opened = {info};
    for (const auto& entry : frames)
        opened.push_back(entry.first);
    for (wxTopLevelWindow* window : opened) {
        EXPECT_TRUE(window->HasFlag(wxFRAME_NO_TASKBAR)) << window->GetTitle();
        EXPECT_FALSE(window->HasFlag(wxFRAME_TOOL_WINDOW)) << window->GetTitle();
    }
    info->Destroy();
    EXPECT_FALSE(frame->GetBoardResultFrame()->HasFlag(wxMAXIMIZE_BOX));
    // The competition results pages follow the receiver's two competitions.
    frame->GetServerRequest()->GetCompetition(2).SetRound(4, 0, 1, wxDateTime());
    EXPECT_EQ(frame->GetCompetitionResultFrame()->GetPairsPage()->GetShownEvaluation(), nullptr);
    ASSERT_NE(frame->GetCompetitionResultFrame()->GetButlerPage()->GetShownEvaluation(), nullptr);
    EXPECT_EQ(frame->GetCompetitionResultFrame()->GetButlerPage()->GetShownEvaluation()->id, 4);
    frame->GetServerRequest()->GetCompetition(2).Reset();
    EXPECT_EQ(frame->GetCompetitionResultFrame()->GetButlerPage()->GetShownEvaluation(), nullptr);

    // The main window is the game's second observer (the table controller first): both get the
    // board notification, and the frame then runs nothing that fails.
    core->GetGame().NotifyBoardChanged();
    kestro::test::SaveScreenshot(frame, "main_window_offline");
}

// A window the member opens from the View menu comes to the front with the keyboard. The toolkit's
// flag for the whole program can stay cleared after the keyboard went from one of the program's
// windows to another (under a window manager it does at times); the main window being the active
// one is what counts.
TEST_F(MainWindow, AWindowTheMemberOpensComesToTheFrontWithTheKeyboard)
{
    MakeFrame();
    const std::vector<std::pair<int, wxTopLevelWindow*>> cases = {
        {ID_VIEW_COMPETITION_RESULTS, frame->GetCompetitionResultFrame()},
        {ID_VIEW_CONTACTS, frame->GetContactsFrame()}};
    for (const auto& [id, window] : cases) {
        SCOPED_TRACE(window->GetTitle());
        frame->Raise();
        ASSERT_TRUE(kestro::test::PumpUntil([&] { return frame->IsActive(); }, 3000));
        wxTheApp->SetActive(false, nullptr);
        Command(id);
        EXPECT_TRUE(window->IsShown());
        EXPECT_TRUE(kestro::test::PumpUntil([&, window = window] { return window->IsActive(); }, 3000));
        window->Hide();
    }
}

// What is asked of the table view before its panel is made reaches the panel once it is: the
// auction and tricks hidden for review, the tournament's score panel; a seated player makes it.
TEST_F(MainWindow, TableViewMadeLaterKeepsWhatItWasTold)
{
    MakeFrame();
    TableController* controller = frame->GetController();
    ASSERT_EQ(controller->FindPanel(), nullptr);
    ASSERT_TRUE(GetConfig()->DockBidding);
    frame->GetMenuBar()->Check(ID_PLAYING_REVIEW_BIDDING, true);
    frame->ClientFrame::ShowReviewBidding(false); // the real one, not the recording
    controller->SetTournamentMode(true);
    controller->StartRoundTimer(-1);
    controller->Reset();
    EXPECT_EQ(controller->FindPanel(), nullptr) << "nothing there to show";
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_PLAYING_REVIEW_BIDDING));

    User north;
    north.loginName = "north";
    controller->SeatUser(&north, Chair(0));
    TablePanel* table = controller->FindPanel();
    ASSERT_NE(table, nullptr) << "a player to show makes the panel";
    EXPECT_EQ(controller->GetPlayerName(Chair(0)), "north");
    EXPECT_FALSE(table->IsBiddingShown());
    EXPECT_FALSE(table->AreTricksShown());
    EXPECT_TRUE(table->scoreInfo->IsTournamentMode());
    controller->RemoveUser(&north);
}

TEST_F(MainWindow, DebugModeAddsTheDebugMenu)
{
    core->SetDebug(true);
    MakeFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 7u);
    EXPECT_EQ(bar->GetMenuLabel(5), "&Debug");
    EXPECT_EQ(bar->GetMenuLabel(6), "&Help");
    ASSERT_NE(bar->FindItem(ID_DEBUG_LOG), nullptr);
    EXPECT_EQ(bar->FindItem(ID_DEBUG_LOG)->GetItemLabelText(), "Show Log");
}

// The enabling and checking rules: one case per place, right and activity.
struct RuleCase {
    const char* name;
    int state;
    int seat;
    int privilege;
    bool director;
    bool vugraphOperator;
    int loginFlags;
    bool carousel;
    bool reserved;
    bool teams;     // the flag of table-parameter key 16
    int scoring;    // 4: course
    bool moderated; // the flag of table-parameter key 3
    const char* tableHost;
    int activityType;
    int board; // 0 none, 1 auction running, 2 auction closed with a trick won
    bool paused;
    const char* followed;
    std::vector<int> enabled;
    std::vector<int> checked;
};

const std::vector<int> kCheckIds = {6017, 6025, 6048, 6049, 6050, 6051, 6052, 6053, 6054, 6059};

TEST_F(MainWindow, EnablingRulesByPlaceRightsAndActivity)
{
    // clang-format off
    const std::vector<RuleCase> cases = {
        {"offline", LOCATION_OFFLINE, -1, 0, false, false, 0, false, false, false, 0, false, "", ACTIVITY_NONE, 0, false, "", {6006}, {6048}},
        {"lobby", LOCATION_LOBBY, -1, 0, false, false, 0, false, false, false, 0, false, "", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6012, 6033, 6065, 6067, 6068, 6069}, {6048}},
        {"lobby, tournament director in a tournament", LOCATION_LOBBY, -1, 0, true, false, 0, false, false, false, 0, false, "", ACTIVITY_TOURNAMENT, 0, false, "", {6007, 6008, 6012, 6030, 6033, 6065, 6067, 6068, 6069}, {6048}},
        {"lobby, privileged in a vugraph activity", LOCATION_LOBBY, -1, PRIVILEGE_SUPERVISOR, false, false, 0, false, false, false, 0, false, "", ACTIVITY_VUGRAPH, 0, false, "", {6007, 6008, 6012, 6024, 6031, 6033, 6065, 6067, 6068, 6069}, {6048}},
        {"lobby, director outside a tournament", LOCATION_LOBBY, -1, 0, true, false, 0, false, false, false, 0, false, "", ACTIVITY_VUGRAPH, 0, false, "", {6007, 6008, 6012, 6033, 6065, 6067, 6068, 6069}, {6048}},
        {"host seated south, no board", LOCATION_TABLE_HOST, 2, 0, false, false, 0, false, false, false, 0, false, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6013, 6014, 6015, 6017, 6033, 6034, 6035, 6040, 6041, 6065, 6067, 6068, 6069}, {6048}},
        {"host of a reserved team match with a board", LOCATION_TABLE_HOST, 2, 0, false, false, 0, false, true, true, 0, false, "host", ACTIVITY_NONE, 1, false, "", {6007, 6008, 6013, 6014, 6015, 6016, 6017, 6019, 6020, 6021, 6022, 6033, 6034, 6035, 6040, 6041, 6065, 6067, 6068, 6069}, {6017, 6048}},
        {"host of a course table as visitor", LOCATION_TABLE_HOST, 5, 0, false, false, 0, false, false, false, 4, false, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6013, 6014, 6017, 6033, 6034, 6035, 6040, 6041, 6047, 6065, 6067, 6068, 6069}, {6048}},
        {"host of a course table seated", LOCATION_TABLE_HOST, 0, 0, false, false, 0, false, false, false, 4, false, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6013, 6014, 6015, 6017, 6028, 6033, 6034, 6035, 6040, 6041, 6065, 6067, 6068, 6069}, {6048}},
        {"host of a quick-match table can only leave", LOCATION_TABLE_HOST, 0, 0, false, false, 0, true, false, false, 0, false, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6015, 6034, 6065, 6067, 6068, 6069}, {6048}},
        {"player at a quick-match table", LOCATION_TABLE_GUEST, 1, 0, false, false, 0, true, false, false, 0, false, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6034, 6035, 6065, 6067, 6068, 6069}, {6048}},
        // Sit stays as the location rules left it (only the update pass leaves it alone).
        {"player seated, reserved seats", LOCATION_TABLE_GUEST, 1, 0, false, false, 0, false, true, false, 0, false, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6033, 6034, 6035, 6040, 6041, 6065, 6067, 6068, 6069}, {6017, 6048}},
        {"privileged player: reserved seats, moderator checked", LOCATION_TABLE_GUEST, 1, PRIVILEGE_SUPERVISOR, false, false, 0, false, false, false, 0, true, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6017, 6024, 6033, 6034, 6035, 6040, 6041, 6065, 6067, 6068, 6069}, {6025, 6048}},
        {"moderator by log-in flag at a named table", LOCATION_TABLE_GUEST, 1, 0, false, false, LOGIN_MODERATES_TABLES, false, false, false, 0, false, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6024, 6033, 6034, 6035, 6040, 6041, 6065, 6067, 6068, 6069}, {6048}},
        {"log-in flag without a table name", LOCATION_TABLE_GUEST, 1, 0, false, false, LOGIN_MODERATES_TABLES, false, false, false, 0, false, "", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6033, 6034, 6035, 6040, 6041, 6065, 6067, 6068, 6069}, {6048}},
        {"spectator following nobody", LOCATION_TABLE_GUEST, 4, 0, false, false, 0, false, false, false, 0, false, "host", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6033, 6034, 6035, 6040, 6041, 6047, 6053, 6054, 6057, 6062, 6064, 6065, 6067, 6068, 6069}, {6048}},
        {"spectator following a player", LOCATION_TABLE_GUEST, 4, 0, false, false, 0, false, false, false, 0, false, "host", ACTIVITY_NONE, 0, false, "Bob", {6007, 6008, 6033, 6034, 6035, 6040, 6041, 6047, 6054, 6057, 6062, 6064, 6065, 6067, 6068, 6069}, {}},
        {"declarer after a trick", LOCATION_TABLE_GUEST, 0, 0, false, false, 0, false, false, false, 0, false, "host", ACTIVITY_NONE, 2, false, "", {6007, 6008, 6033, 6034, 6035, 6040, 6041, 6056, 6057, 6059, 6065, 6067, 6068, 6069}, {6048}},
        {"declarer after a trick, paused", LOCATION_TABLE_GUEST, 0, 0, false, false, 0, false, false, false, 0, false, "host", ACTIVITY_NONE, 2, true, "", {6007, 6008, 6033, 6034, 6035, 6040, 6041, 6057, 6065, 6067, 6068, 6069}, {6048}},
        {"vugraph operator without a board", LOCATION_TABLE_GUEST, 5, 0, false, true, 0, false, false, false, 0, false, "host", ACTIVITY_VUGRAPH, 0, false, "", {6007, 6008, 6021, 6024, 6031, 6033, 6034, 6035, 6040, 6041, 6047, 6065, 6067, 6068, 6069}, {6048}},
        {"connecting", LOCATION_CONNECTING, -1, 0, false, false, 0, false, false, false, 0, false, "", ACTIVITY_NONE, 0, false, "", {6007, 6008, 6065, 6067, 6068, 6069}, {6048}},
    };
    // clang-format on
    MakeFrame();
    Menu* menu = frame->GetMenu();
    TableController* table = frame->GetController();
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        User& me = core->GetOwnUser();
        me.Clear();
        me.loginName = "me";
        me.locationState = c.state;
        me.seat = Chair(c.seat);
        me.privilegeLevel = c.privilege;
        me.isTournamentDirector = c.director;
        me.isOperator = c.vugraphOperator;
        me.loginValue = c.loginFlags;
        table->Reset();
        table->isCarousel = c.carousel;
        table->reservedSeating = c.reserved;
        table->flagC = c.teams;
        table->scoring = c.scoring;
        table->moderated = c.moderated;
        table->host = c.tableHost;
        config->CurrentActivity = Activity();
        config->CurrentActivity.type = c.activityType;
        config->FollowedPlayer = c.followed;
        Game& game = core->GetGame();
        game.Clear();
        game.ResetTurnState();
        if (c.board > 0)
            StartBoard(c.board == 2, c.board == 2 ? 1 : 0);
        game.paused = c.paused;
        if (c.board > 0 && game.currentHistory) {
            // Every seat has called, so the undo right follows the rights only.
            game.currentHistory->auction.assign(4, Bid());
        }

        menu->EnableForConnection(c.state != LOCATION_OFFLINE);
        menu->EnableForLocation(c.state);
        menu->UpdateControls();

        EXPECT_EQ(EnabledOf(*menu, kRuledIds), c.enabled);
        std::vector<int> checked;
        for (int id : kCheckIds)
            if (menu->IsChecked(id))
                checked.push_back(id);
        EXPECT_EQ(checked, c.checked);
    }
}

TEST_F(MainWindow, FollowListLabelsAndNames)
{
    MakeFrame();
    Menu* menu = frame->GetMenu();
    config->FollowedPlayer.clear();
    menu->UpdateFollowList();
    for (int id = 6049; id <= 6052; ++id)
        EXPECT_EQ(menu->GetLabel(id), "<empty>");
    EXPECT_TRUE(menu->IsChecked(6048));
    config->FollowedPlayer = "bob";
    menu->UpdateFollowList();
    EXPECT_FALSE(menu->IsChecked(6048));
    // A name's "&" is doubled in its label; the command sends the name itself.
    EXPECT_EQ(Menu::FollowLabel("Ann & Co"), "Ann && Co");
    EXPECT_EQ(wxMenuItem::GetLabelText(Menu::FollowLabel("Ann & Co")), "Ann & Co");
    EXPECT_EQ(menu->GetFollowName(0), "");
}

// Every menu command reaches its action.
TEST_F(MainWindow, EveryMenuCommandReachesItsAction)
{
    struct CommandCase {
        int id;
        bool checked;
        const char* action; // the recorded action, or empty
        long code;          // the command sent, or -1
    };
    const std::vector<CommandCase> cases = {
        {6001, false, "ShowOptionsDialog", -1},
        {6004, false, "ShowAboutDialog", -1},
        {6006, false, "ShowLoginDialog", -1},
        {6007, false, "LeaveClub", -1},
        {6010, false, "", CLI_TOURNAMENT_INFO_GET},
        {6012, false, "ShowServeTableDialog", -1},
        {6013, false, "ShowTransferTableDialog", -1},
        {6014, false, "ShowRemoveUserDialog", -1},
        {6015, false, "", CMD_RESET_SCORE},
        {6016, false, "", CMD_NEW_BOARD},
        {6017, true, "", CLI_TABLE_PARAMETERS},
        {6020, false, "ShowCreateLinkedTableDialog", -1},
        {6021, false, "", CMD_TEAMS_START_MATCH},
        {6025, true, "", CMD_SET_VUGRAPH},
        {6026, false, "ShowCommentatorDialog(true)", -1},
        {6027, false, "ShowCommentatorDialog(false)", -1},
        {6029, false, "ShowSelectCourseDialog", -1},
        {6033, false, "ShowJoinTableDialog()", -1},
        {6034, false, "JoinTable(1)", -1},
        {6036, false, "Sit(0)", -1},
        {6037, false, "Sit(1)", -1},
        {6038, false, "Sit(2)", -1},
        {6039, false, "Sit(3)", -1},
        {6040, false, "Sit(5)", -1},
        {6041, false, "Sit(4)", -1},
        {6048, true, "", CLI_FOLLOW_PLAYER},
        {6056, false, "OfferClaim", -1},
        {6057, true, "ShowReviewBidding(1)", -1},
        {6058, false, "DockBidding(0)", -1},
        {6059, true, "ShowPreviousTrick(1)", -1},
        {6060, false, "", CLI_UNDO},
        {6062, false, "SetReviewTricks(1)", -1},
        {6063, true, "DockTricks(1)", -1},
        {6064, true, "ShowPlayedCards(1)", -1},
        {6065, false, "ShowTables(1)", CMD_ACTIVITY_LIST}, // the tables window asks for the activities again
        {6069, false, "ShowViewPlayedGameDialog", -1},
    };
    MakeFrame();
    config->ServerVersionNumber = 60330;
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.id);
        frame->actions.clear();
        frame->sent.clear();
        frame->SetBusy(false);
        Command(c.id, c.checked);
        if (c.action[0]) {
            EXPECT_TRUE(frame->HasAction(c.action)) << c.action;
        }
        if (c.code >= 0) {
            ASSERT_FALSE(frame->sent.empty());
            EXPECT_EQ(frame->SentCodes().back(), c.code);
        } else {
            EXPECT_TRUE(frame->sent.empty());
        }
    }

    // 6031 asks the menu item's rule again: a vugraph activity and the operator's right.
    frame->actions.clear();
    Command(6031);
    EXPECT_FALSE(frame->HasAction("ShowVugraphOperatorFrame(true)"));
    config->CurrentActivity.type = ACTIVITY_VUGRAPH;
    core->GetOwnUser().isOperator = true;
    Command(6031);
    EXPECT_TRUE(frame->HasAction("ShowVugraphOperatorFrame(true)"));
    core->GetOwnUser().isOperator = false;
    config->CurrentActivity.type = ACTIVITY_NONE;

    // 6062 also stores its check state in ShowTricksAfterLead.
    Command(6062, false);
    EXPECT_FALSE(config->ShowTricksAfterLead);

    // The windows of the View and Hosting menus.
    for (const auto& shown : std::vector<std::pair<int, wxWindow*>>{{6030, frame->GetTournamentDirectorFrame()},
                                                                    {6066, frame->GetBoardResultFrame()},
                                                                    {6067, frame->GetCompetitionResultFrame()},
                                                                    {6068, frame->GetContactsFrame()}}) {
        Command(shown.first);
        EXPECT_TRUE(shown.second->IsShown()) << shown.first;
        shown.second->Close(); // a close that can be vetoed hides it again
        EXPECT_FALSE(shown.second->IsShown()) << shown.first;
        EXPECT_TRUE(frame->GetChildren().Find(shown.second) != nullptr);
    }

    // The web pages of the Help menu, under the club's web base address.
    browser.launched.clear();
    for (int id : {6003, 6073, 6079, 6080, 6081, 6082})
        Command(id);
    const wxString base = config->WebBase;
    EXPECT_EQ(browser.launched,
              std::vector<wxString>({base + "show.php?page=gettingstarted", base + "show.php?page=faq",
                                     base + "systeemkaarten.php", base + "jorvgroen.php", base + "jorvblauw.php",
                                     base + "jorvrood.php"}));

    // The view commands 6043 to 6046 choose the chair to look from.
    Command(6045);
    EXPECT_EQ(frame->GetController()->GetViewChair(), Chair(2));
    Command(6053, true);
    EXPECT_TRUE(frame->GetController()->IsWatchingDeclarer());
    Command(6054, true);
    EXPECT_TRUE(frame->GetController()->IsHidingDefendersCards());
}

TEST_F(MainWindow, CommandsThatWaitForTheServerDoNothingWhileBusy)
{
    MakeFrame();
    frame->SetBusy(true);
    for (int id : {6016, 6021, 6034, 6060}) {
        frame->sent.clear();
        frame->actions.clear();
        Command(id);
        EXPECT_TRUE(frame->sent.empty()) << id;
        EXPECT_TRUE(frame->actions.empty()) << id;
    }
    // The shorten-match question is not even asked while busy.
    Command(6022);
    EXPECT_TRUE(frame->questions.empty());
}

TEST_F(MainWindow, ShortenMatchSendsOnlyAfterYes)
{
    MakeFrame();
    // 8 is also what the message box answers when it is closed without a button.
    for (const auto& answer : std::vector<std::pair<int, bool>>{{8, false}, {2, true}}) {
        frame->SetBusy(false);
        frame->sent.clear();
        frame->answers = {answer.first};
        Command(6022);
        ASSERT_FALSE(frame->questions.empty());
        EXPECT_TRUE(frame->questions.back().StartsWith("Do you want to shorten the current match?"));
        EXPECT_EQ(!frame->sent.empty() && frame->SentCodes().back() == CMD_TEAMS_END_MATCH, answer.second);
    }
}

TEST_F(MainWindow, CommandWithoutActionStillRefreshesTheMenus)
{
    MakeFrame();
    User& me = core->GetOwnUser();
    me.privilegeLevel = PRIVILEGE_SUPERVISOR;
    config->CurrentActivity.type = ACTIVITY_TOURNAMENT;
    EXPECT_FALSE(frame->GetMenu()->IsEnabled(6030));
    Command(6009);
    EXPECT_TRUE(frame->GetMenu()->IsEnabled(6030));
}

TEST_F(MainWindow, ControlUpdatePassAppliesAndClearsTheDirtyFlags)
{
    MakeFrame();
    frame->CheckAndUpdateControls();
    EXPECT_FALSE(frame->AreControlsDirty());
    EXPECT_FALSE(frame->AreChatTargetsDirty());

    // Nothing set: the pass changes nothing.
    frame->actions.clear();
    frame->CheckAndUpdateControls();
    EXPECT_TRUE(frame->actions.empty());

    // The attention sound comes from the program's resources.
    frame->RequestAttention(true);
    frame->CheckAndUpdateControls();
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_TRUE(sound.played[0].EndsWith("/resources/ding.wav")) << sound.played[0];
    frame->RequestAttention(false);
    frame->CheckAndUpdateControls();
    EXPECT_EQ(sound.played.size(), 1u);

    // Controls dirty: the menus follow the state, the review of the tricks is refreshed, and the
    // tournament controls only in a tournament activity.
    core->GetOwnUser().locationState = LOCATION_LOBBY;
    frame->GetMenu()->EnableForConnection(true);
    core->GetOwnUser().privilegeLevel = PRIVILEGE_SUPERVISOR;
    config->CurrentActivity.type = ACTIVITY_VUGRAPH;
    frame->actions.clear();
    frame->InvalidateControls(true);
    EXPECT_TRUE(frame->HasAction("SetReviewTricks(1)"));
    EXPECT_FALSE(frame->HasAction("UpdateTournamentControls"));
    EXPECT_TRUE(frame->GetMenu()->IsEnabled(6031));
    config->CurrentActivity.type = ACTIVITY_TOURNAMENT;
    frame->InvalidateControls(true);
    EXPECT_TRUE(frame->HasAction("UpdateTournamentControls"));
    EXPECT_TRUE(frame->GetMenu()->IsEnabled(6030));
}

TEST_F(MainWindow, UserListSortsByColumnTwoWhicheverHeaderIsClicked)
{
    MakeFrame();
    UserListCtrl* list = frame->GetUserList();
    for (int column : {0, 1, 0}) {
        wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
        event.SetEventObject(list);
        event.m_col = column;
        list->GetEventHandler()->ProcessEvent(event);
    }
    // The same as three sorts by column 2.
    UserListCtrl reference(frame, wxID_ANY);
    for (int i = 0; i < 3; ++i)
        reference.SortByColumn(2);
    EXPECT_EQ(list->GetSortKey(), reference.GetSortKey());
}

// ---- closing ----

TEST_F(MainWindow, ClosingOfflineAsksNothingAndSavesGeometryAndSash)
{
    MakeFrame();
    frame->GetUpperSplitter()->SetSashPosition(560);
    kestro::test::Pump(100);
    ASSERT_EQ(frame->GetUpperSplitter()->GetSashPosition(), 560)
        << frame->GetUpperSplitter()->GetSize().y << " " << frame->GetClientSize().y;
    frame->Close();
    EXPECT_TRUE(frame->questions.empty());
    EXPECT_TRUE(frame->sent.empty());
    EXPECT_TRUE(frame->IsShutDown());
    EXPECT_TRUE(FrameGone());
    EXPECT_EQ(config->GetFormSetting("splitTable"), 560);
    WindowPlacement placement;
    EXPECT_TRUE(config->RestoreWindowGeometry("ClientFrame", 0, 0, PixelSize{1600, 1000}, placement));
}

TEST_F(MainWindow, ClosingInTheLobbyLeavesAndLogsOutWithoutAsking)
{
    MakeFrame();
    core->GetOwnUser().locationState = LOCATION_LOBBY;
    frame->Close();
    EXPECT_TRUE(frame->questions.empty());
    EXPECT_EQ(frame->SentCodes(), std::vector<long>({CMD_TABLE_JOIN_BY_ID, CMD_LOGOUT}));
    EXPECT_EQ(core->GetOwnUser().locationState, LOCATION_OFFLINE);
    EXPECT_TRUE(FrameGone());
}

TEST_F(MainWindow, ClosingAtATableAsksTheExitQuestion)
{
    MakeFrame();
    core->GetOwnUser().locationState = LOCATION_TABLE_GUEST;
    frame->answers = {8};
    frame->Close();
    ASSERT_EQ(frame->questions.size(), 1u);
    EXPECT_EQ(frame->questions[0], "Do you want to exit Kestrovane?");
    EXPECT_TRUE(frame->sent.empty());
    EXPECT_FALSE(frame->IsShutDown());

    frame->answers = {2};
    frame->Close();
    EXPECT_EQ(frame->SentCodes(), std::vector<long>({CMD_TABLE_JOIN_BY_ID, CMD_LOGOUT}));
    EXPECT_TRUE(FrameGone());
}

TEST_F(MainWindow, LeaveTableWarningDecidesWhetherToLeave)
{
    struct WarningCase {
        int result;
        bool closes;
        std::vector<long> codes;
        const char* lastMessage;
    };
    const std::vector<WarningCase> cases = {
        {0, false, {CMD_SYSTEM_MESSAGE, CMD_SYSTEM_MESSAGE}, "User decides not to leave the game in progress."},
        // Closed by the window manager: stays, as with "stay".
        {-1, false, {CMD_SYSTEM_MESSAGE, CMD_SYSTEM_MESSAGE}, "User decides not to leave the game in progress."},
        {2, true, {CMD_SYSTEM_MESSAGE, CMD_SYSTEM_MESSAGE}, nullptr},
        {1, true, {CMD_SYSTEM_MESSAGE, CMD_SYSTEM_MESSAGE, CMD_TABLE_JOIN_BY_ID, CMD_LOGOUT}, nullptr},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.result);
        MakeFrame();
        User& me = core->GetOwnUser();
        me.locationState = LOCATION_TABLE_GUEST;
        me.seat = Chair(0);
        core->GetGame().Clear();
        StartBoard(false, 0);
        core->GetGame().currentHistory->auction.assign(1, Bid());
        frame->warningDue = true;
        frame->warningResults = {c.result};
        frame->Close();
        EXPECT_TRUE(frame->HasAction("LeaveTableWarning"));
        EXPECT_TRUE(frame->questions.empty());
        EXPECT_EQ(frame->SentCodes(), c.codes);
        if (c.lastMessage) {
            ASSERT_GE(apptest::Fields(frame->sent.back()).size(), 3u);
            EXPECT_EQ(apptest::Fields(frame->sent.back())[2], c.lastMessage);
        }
        EXPECT_EQ(frame->IsShutDown(), c.closes);
        if (c.closes) {
            EXPECT_EQ(me.locationState, LOCATION_OFFLINE);
            EXPECT_TRUE(FrameGone());
        } else {
            DestroyFrame();
        }
        core->GetGame().Clear();
    }
}

TEST_F(MainWindow, ShutdownRunsOnce)
{
    MakeFrame();
    frame->Shutdown();
    frame->Shutdown();
    EXPECT_TRUE(FrameGone());
}

TEST_F(MainWindow, SecondCopyEndsUnlessSeveralAreAllowed)
{
    // Alone: the lock is taken and the running-copies counter starts at 0.
    config->Instance = 3;
    EXPECT_TRUE(core->TakeInstanceLock());
    EXPECT_EQ(config->Instance, 0);
    core->DeleteObjects();
    DeleteCore();
    SetFonts(new Fonts());
    wxAppConsole* running = wxAppConsole::GetInstance();
    core = new Core();
    wxAppConsole::SetInstance(running);
    core->CreateObjects();

    // Another copy (another process) holds the lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        wxSingleInstanceChecker lock(wxString::Format("%s-%s", "Kestrovane", wxGetUserId()));
        const char byte = lock.IsAnotherRunning() ? 'n' : 'y';
        if (write(ready[1], &byte, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    config->MultipleInstances = false;
    EXPECT_FALSE(core->TakeInstanceLock());
    config->MultipleInstances = true;
    config->Instance = 2;
    EXPECT_TRUE(core->TakeInstanceLock());
    EXPECT_EQ(config->Instance, 2);
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(MainWindow, RunningCopyCounterPrefixesTheTitle)
{
    config->Instance = 1;
    MakeFrame();
    EXPECT_EQ(frame->GetTitle(), "1-Kestrovane");
}

} // namespace

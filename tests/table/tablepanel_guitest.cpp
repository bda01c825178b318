// The table panel in both layouts and the title strips: where the children stand, the table turned
// to the viewer, the auction docked or floating, the mouse rules and the popup menu, and what a
// card-view name strip paints.
#include <gtest/gtest.h>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"
#include "table/cardimagestore.h"
#include "table/playpanel.h"
#include "table/cchandpanel.h"
#include "table/handpanel.h"
#include "table/infopanel.h"
#include "model/tournament.h"
#include "table/tablecontroller.h"
#include "table/tablelists.h"
#include "table/tablepanel.h"
#include "table/titlepanel.h"
#include "table/trickcounterpanel.h"
#include "table/tricklistslot.h"
#include "tablefakes.h"
#include "tableobjects.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/splitter.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

namespace kestro::test {
namespace {

// Drives a real TableController and Game with a real table panel in a frame, and checks where the
// panel puts its children and what it passes on to them. Game events reach the panel through the
// controller; the auction lists, trick lists and main window at the far end are fakes whose
// records the tests read. The makers of those fakes and the view mode must be in place before the
// controller creates the panel, which is why the fixture sets them first. Layout arithmetic and
// popup rules are also tested through static functions that need no window. The last tests draw
// title strips into a bitmap and read single pixels.
const char* const kTableDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

// The main window as the table panel reaches it.
class RecordingTableHost : public FakeTableHost
{
public:
    void ShowPreviousTrick(bool show) override
    {
        actions.push_back(show ? "ShowPreviousTrick(1)" : "ShowPreviousTrick(0)");
    }
    void Sit(int chair) override { actions.push_back("Sit(" + std::to_string(chair) + ")"); }
    void FocusOnChat() override { actions.push_back("FocusOnChat"); }
    void OfferClaim() override { actions.push_back("OfferClaim"); }
    std::vector<std::string> actions;
};

// A list as a plain panel and a frame around another, recording what the table panel asks.
class FakeList : public TableList
{
public:
    // The panel is a child of the given parent, so wxWidgets deletes it with that parent; the
    // pointer here is only for looking at it.
    explicit FakeList(wxWindow* parent) : window(new wxPanel(parent)) {}
    wxWindow* GetWindow() override { return window; }
    // Counts calls as well as keeping the pointer, because a null history is a valid argument and
    // would otherwise look like no call at all.
    void SetHistory(History* h) override
    {
        history = h;
        ++sets;
    }
    void ClearHistory() override
    {
        history = nullptr;
        ++clears;
    }
    void Refill() override {}
    // Indexes four names without a check, so the caller must pass one of the chairs 0 to 3.
    void SetPlayerName(const wxString& name, const Chair& chair) override { names[chair] = name; }
    void SetBottomChair(const Chair& chair) override { bottom = chair; }
    void ApplyFont(const wxFont&) override {}
    void AddBid(const Bid& call) override { calls.push_back(call.GetInternalCode()); }
    wxPanel* window;
    History* history = nullptr;
    int sets = 0, clears = 0;
    wxString names[4];
    Chair bottom;
    std::vector<int> calls;
};

class FakeFrame : public TableListFrame
{
public:
    explicit FakeFrame(wxWindow* parent) : frame(new wxFrame(parent, wxID_ANY, "BiddingFrame")), list(frame) {}
    wxWindow* GetWindow() override { return frame; }
    TableList* GetList() override { return &list; }
    void ShowAtStoredPosition(bool show) override { frame->Show(show); }
    // Visibility serves as the answer: a shown frame counts as away from its stored position, a
    // hidden one does not.
    bool IsAwayFromStoredPosition() const override { return frame->IsShown(); }
    void UpdateGUI() override {}
    // Must stay declared before the list: members are built in declaration order, and the list's
    // window is created inside this frame.
    wxFrame* frame;
    FakeList list;
};

// Remembers only the latest frame and docked list. Creating a second panel while this maker is
// installed replaces both pointers, so checks on the first panel's lists have to come before that.
class FakeMaker : public TableListMaker
{
public:
    TableListFrame* CreateBiddingFrame(wxWindow* parent) override { return frame = new FakeFrame(parent); }
    TableList* CreateBiddingPanel(wxWindow* parent) override { return docked = new FakeList(parent); }
    FakeFrame* frame = nullptr;
    FakeList* docked = nullptr;
};

// The two trick lists as a plain panel and a frame, recording what the table panel asks.
class FakeTrickLists : public TrickListSlot
{
public:
    explicit FakeTrickLists(wxWindow* parent)
        : docked(new wxPanel(parent)), frame(new wxFrame(parent, wxID_ANY, "TricksFrame"))
    {
        // Takes the starting visibility from the setting, so the docked list is already shown or
        // hidden when the panel first lays itself out.
        docked->Show(GetConfig()->DockTricks);
        made = this;
    }
    // Clearing the static pointer lets a test see that the panel has deleted its trick lists,
    // without touching the dead object.
    ~FakeTrickLists() override { made = nullptr; }
    static TrickListSlot* Make(wxWindow* parent) { return new FakeTrickLists(parent); }

    void SetHistory(History*) override { log.push_back("SetHistory"); }
    void ClearHistory() override { log.push_back("ClearHistory"); }
    void Play() override { log.push_back("Play"); }
    void Refill() override { log.push_back("Refill"); }
    void SetBottomChair(const Chair& chair) override { bottom = chair; }
    void SetPlayerName(const wxString& name, const Chair& chair) override { names[chair] = name; }
    bool ShowTricks(bool show, bool dockSetting) override
    {
        // Both flags go into the line as 0 or 1, so showing with docking set reads
        // "ShowTricks(1,1)".
        log.push_back(wxString::Format("ShowTricks(%d,%d)", show, dockSetting).ToStdString());
        return true;
    }
    void DockTricks(bool dock) override { log.push_back(dock ? "DockTricks(1)" : "DockTricks(0)"); }
    void ApplyFont(const wxFont&) override {}
    void UpdateGUI() override {}
    void Reset() override { log.push_back("Reset"); }
    wxWindow* GetDockedWindow() const override { return docked; }
    wxWindow* GetFrameWindow() const override { return frame; }
    bool IsShown() const override { return docked->IsShown() || frame->IsShown(); }

    static FakeTrickLists* made;
    wxPanel* docked;
    wxFrame* frame;
    std::vector<std::string> log;
    Chair bottom;
    wxString names[4];
};

FakeTrickLists* FakeTrickLists::made = nullptr;

// Builds the whole table once per test. The parameter is the view mode: 1 gives the diagram
// layout, 0 the card layout.
class TablePanelTest : public ::testing::TestWithParam<int>
{
protected:
    TablePanelTest()
    {
        // The configuration only points at the sizes inside the image store, so the destructor has
        // to clear this pointer before the store goes.
        config->SetCardImageSizes(&objects.store.GetSizes());
        config->SizeIndex = 1;
        config->ViewMode = GetParam();
        config->DockBidding = true;
        own.user.loginName = "anna";
        own.user.seat = CHAIR_SOUTH;
        controller.SetHost(&host);
        // Both makers must be installed before CreateTablePanel below, since the panel's lists are
        // made through them; the previous ones are kept for the destructor.
        previousMaker = SetTableListMaker(&maker);
        previousTrickMaker = SetTrickListMaker(&FakeTrickLists::Make);
        frame = new wxFrame(nullptr, wxID_ANY, "Kestrovane", wxDefaultPosition, wxSize(1000, 700));
        splitter = new wxSplitterWindow(frame, wxID_ANY);
        controller.CreateTablePanel(splitter);
        panel = controller.GetPanel();
        splitter->Initialize(panel);
        panel->Show();
        panel->UpdateFontsAndSizes();
        frame->Show();
        // Lets pending size and show events run, so that the tests read settled positions.
        Pump(50);
    }
    ~TablePanelTest() override
    {
        SetTableListMaker(previousMaker);
        SetTrickListMaker(previousTrickMaker);
        // Destroying a top-level window only queues it for deletion. The pump after it gives the
        // queue a chance to run while the controller, the host and the fakes still exist, as
        // members are destroyed only after this body.
        frame->Destroy();
        Pump(20);
        // The objects member is declared after config and so is destroyed before it; without this
        // line the configuration would briefly hold a pointer to sizes that are gone.
        config->SetCardImageSizes(nullptr);
    }

    // The arguments that later checks rely on are scoring type 1, board number 3 and vulnerability
    // 4. A failed ASSERT here leaves only this helper, not the calling test, which then goes on
    // without a board.
    void StartBoard(const Chair& dealer = CHAIR_NORTH)
    {
        ASSERT_TRUE(game.StartBoard(11, 1, 3, dealer, 4, kTableDeal));
        game.NotifyBoardChanged();
    }
    // The place (0 top .. 3 left) where a chair's hand stands on the screen.
    int ScreenPlace(int chair) const
    {
        // Both positions are relative to the panel, so they can be compared directly.
        const wxPoint p = panel->hand[chair]->GetPosition();
        const wxPoint play = panel->playArea->GetPosition();
        const wxSize ps = panel->playArea->GetSize();
        // Above and below are decided first; only a hand that overlaps the play area's height is
        // sorted into right or left by its x.
        if (p.y + panel->hand[chair]->GetSize().y <= play.y)
            return 0;
        if (p.y >= play.y + ps.y)
            return 2;
        return p.x > play.x ? 1 : 3;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // controller goes before the game it refers to, and the drawing objects before the
    // configuration.
    ScopedConfig config;
    TableObjects objects;
    OwnUser own;
    Game game;
    TableController controller{game};
    RecordingTableHost host;
    FakeMaker maker;
    TableListMaker* previousMaker = nullptr;
    TrickListMaker previousTrickMaker = nullptr;
    wxFrame* frame = nullptr;
    wxSplitterWindow* splitter = nullptr;
    TablePanel* panel = nullptr;
};

TEST_P(TablePanelTest, IsTheLayoutTheSettingChoosesHiddenAndNamed)
{
    EXPECT_EQ(panel->GetName(), "TablePanel");
    if (GetParam() == 1)
        EXPECT_TRUE(dynamic_cast<DGTablePanel*>(panel));
    else
        EXPECT_TRUE(dynamic_cast<CCTablePanel*>(panel));
    EXPECT_EQ(controller.GetView(), panel);
    EXPECT_EQ(controller.GetTablePanel(), panel);
    // A new controller's panel starts hidden until the main window shows the table view.
    TableController other(game);
    // This runs through the same makers, so from here on the maker's pointers belong to the second
    // panel.
    other.CreateTablePanel(splitter);
    EXPECT_FALSE(other.GetPanel()->IsShown());
    // The second panel is a child of the splitter and would outlive the local controller it was
    // made by, so it is destroyed here.
    other.GetPanel()->Destroy();
}

TEST_P(TablePanelTest, TurnsTheTableSoThatTheViewerSitsAtTheBottom)
{
    struct Case {
        Chair viewer;
        int places[4]; // screen place of north, east, south, west
    };
    // The place is (chair - viewer + 2) modulo 4, with north 0 to west 3. For a viewer at west,
    // north gives (0 - 3 + 2) modulo 4 = 3, the left, and west gives 2, the bottom.
    const Case cases[] = {
        {CHAIR_SOUTH, {0, 1, 2, 3}},
        {CHAIR_WEST, {3, 0, 1, 2}},
        {CHAIR_NORTH, {2, 3, 0, 1}},
        {CHAIR_EAST, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        own.user.seat = c.viewer;
        controller.RefreshTable();
        for (int chair = 0; chair < 4; ++chair)
            EXPECT_EQ(ScreenPlace(chair), c.places[chair]) << "viewer " << int(c.viewer) << " chair " << chair;
        // Despite its name, SetBottomChair receives the seat at the top of the screen: for a
        // viewer at south it is north.
        EXPECT_EQ(maker.docked->bottom, c.viewer.Partner()) << "the auction's columns follow";
        EXPECT_EQ(panel->trickCounter->chair, c.viewer.Partner());
    }
}

TEST_P(TablePanelTest, FirstArrangementLaysOutEvenForNorthAtTheTop)
{
    // Everything at the origin, as after creation in a panel that had no size yet.
    for (auto* h : panel->hand)
        h->Move(0, 0);
    // Guards the premise: had an earlier call already chosen a top chair, the test would no longer
    // show a first arrangement.
    ASSERT_EQ(panel->topChair, CHAIR_NONE);
    panel->ArrangeChairs();
    EXPECT_EQ(panel->topChair, CHAIR_NORTH);
    EXPECT_NE(panel->hand[CHAIR_SOUTH]->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(ScreenPlace(CHAIR_SOUTH), 2);
}

TEST(TablePanelPlace, PlacesTheChildrenFromTheSizes)
{
    TablePanel::Sizes sizes;
    sizes.play = wxSize(155, 200);
    sizes.hand = wxSize(340, 96);
    sizes.endRound = wxSize(280, 170);
    sizes.infoHeight = 120;
    sizes.reviewWidth = 385;
    // Three rows of a hand's height plus spacing (top hand, bottom hand, trick counter), the upper
    // margin of 8 and the play area: 3 * 98 + 8 + 200 = 502.
    const int needed = 3 * (96 + 2) + 8 + 200;
    struct Case {
        int spacing, height, counterGap, lowered;
    };
    // In the last case the needed height is 3 * 106 + 8 + 200 = 526; the extra 40 lowers the play
    // area by 20. The gap above the trick counter is 8 at spacing 2 but 10 at spacing 10.
    const Case cases[] = {
        {2, needed, 8, 0},        // just the height needed
        {2, needed + 100, 8, 50}, // half of the spare height lowers the play area
        {2, needed - 100, 8, 0},  // a low panel keeps the play area below the top hand
        {10, 3 * (96 + 10) + 8 + 200 + 40, 10, 20},
    };
    for (const Case& c : cases) {
        const auto p = TablePanel::Place(wxSize(1000, c.height), sizes, c.spacing);
        const int S = c.spacing;
        // For the first case this is 96 + 2 + 8 = 106, and for the second 50 more, 156. The third
        // also gives 106: missing height is never taken from the top.
        EXPECT_EQ(p.play.y, 96 + S + 8 + c.lowered) << c.height;
        // Half of 155 is 77 in whole pixels, so the play area starts at x = 499 - 77 = 422 in a
        // panel 1000 wide.
        EXPECT_EQ(p.play.x + 155 / 2, 500 - 1);
        // Top and bottom hands centred over the play area, side hands beside it.
        EXPECT_EQ(p.hands[0].y + 96 + S, p.play.y);
        EXPECT_EQ(p.hands[2].y, p.play.y + 200 + S);
        EXPECT_EQ(p.hands[0].x, p.hands[2].x);
        // One pixel of slack, because the odd width of the play area has no exact middle.
        EXPECT_LE(std::abs(p.hands[0].x + 170 - (p.play.x + 77)), 1);
        EXPECT_EQ(p.hands[1].x, p.play.x + 155 + S);
        // With spacing 2 the left hand starts at 422 - 2 - 340 = 80 and the right one at 422 + 155
        // + 2 = 579.
        EXPECT_EQ(p.hands[3].x + 340 + S, p.play.x);
        EXPECT_EQ(p.hands[1].y, p.hands[3].y);
        // The trick counter under the bottom hand, as wide as a hand, down to the bottom edge.
        EXPECT_EQ(p.trickCounter.y, p.hands[2].y + 96 + c.counterGap);
        // GetBottom names the last row inside the rectangle, hence the 1 to reach the panel's
        // height.
        EXPECT_EQ(p.trickCounter.GetBottom() + 1, c.height);
        EXPECT_EQ(p.trickCounter.width, 340);
        // The information panels in the upper corners, the lists level with the bottom hand.
        EXPECT_EQ(p.gameInfo.y, 8);
        EXPECT_LT(p.gameInfo.GetRight(), p.scoreInfo.x);
        EXPECT_EQ(p.biddingList.y, p.hands[2].y);
        EXPECT_EQ(p.biddingList.GetRight(), p.gameInfo.GetRight());
        EXPECT_EQ(p.tricksList.x, p.scoreInfo.x);
        // 140 and 85 are half of the 280 by 170 window, which puts it centred on the table's
        // centre point.
        EXPECT_EQ(p.endRound.GetPosition(), wxPoint(p.centre.x - 140, p.centre.y - 85));
    }
}

TEST_P(TablePanelTest, FeedsTheBoardToItsChildren)
{
    own.user.seat = CHAIR_SOUTH;
    StartBoard(CHAIR_NORTH);
    controller.RefreshTable();
    // Both auction lists are given the current board (null stands for it).
    EXPECT_EQ(maker.docked->sets, 1);
    // Exactly one call, although the board start was followed by a full refresh: the refresh must
    // not hand the history over again.
    EXPECT_EQ(maker.frame->list.sets, 1);
    EXPECT_EQ(panel->trickCounter->history, game.currentHistory);
    User north;
    north.loginName = "nora";
    north.seat = CHAIR_NORTH;
    controller.SeatUser(&north, CHAIR_NORTH);
    EXPECT_EQ(panel->GetPlayerName(CHAIR_NORTH), "nora");
    EXPECT_EQ(maker.docked->names[CHAIR_NORTH], "nora");
    EXPECT_EQ(panel->GetUser(CHAIR_NORTH), &north);
    // Chairs outside 0 to 3 must give null or an empty name instead of reading past the four
    // seats.
    EXPECT_EQ(panel->GetUser(Chair(5)), nullptr);
    EXPECT_EQ(panel->GetPlayerName(Chair(7)), "");

    game.AcceptBid(Bid(1, 5), CHAIR_NORTH);
    // Bid(1, 5) has the internal code 15, and both lists get it whether they are visible or not.
    EXPECT_EQ(maker.docked->calls, std::vector<int>{15});
    EXPECT_EQ(maker.frame->list.calls, std::vector<int>{15});

    // The panel holds the address of the local user, so the user has to leave the seat before the
    // test ends as well.
    controller.RemoveUser(&north);
    EXPECT_EQ(panel->GetPlayerName(CHAIR_NORTH), "");
    EXPECT_EQ(maker.docked->names[CHAIR_NORTH], "");

    game.EndBoard();
    // At least one, not exactly one, because the lists may be cleared more than once on the way.
    EXPECT_GE(maker.docked->clears, 1);
    EXPECT_GE(maker.frame->list.clears, 1);
    EXPECT_EQ(panel->trickCounter->history, nullptr);
}

TEST_P(TablePanelTest, AuctionDockedOrFloating)
{
    StartBoard();
    wxWindow* docked = maker.docked->window;
    wxFrame* floating = maker.frame->frame;
    EXPECT_TRUE(docked->IsShown()) << "docked at creation by the setting";
    EXPECT_FALSE(floating->IsShown());

    // Hiding is refused while the auction runs.
    EXPECT_FALSE(panel->ShowBidding(false));
    EXPECT_TRUE(docked->IsShown());

    // Floating: the docked list goes, the frame comes.
    config->DockBidding = false;
    panel->DockBidding(false);
    EXPECT_FALSE(docked->IsShown());
    EXPECT_TRUE(floating->IsShown());
    // Back to the docked place.
    config->DockBidding = true;
    panel->DockBidding(true);
    EXPECT_TRUE(docked->IsShown());
    EXPECT_FALSE(floating->IsShown());

    // With the auction over it can be hidden; docking while the frame is hidden changes nothing.
    for (int call : {81, 81, 81, 81})
        game.AcceptBid(Bid(call), game.nextToBid);
    // Without this check a still running auction would make the hiding below fail for the wrong
    // reason.
    ASSERT_FALSE(controller.IsBiddingPhase());
    config->DockBidding = false;
    EXPECT_TRUE(panel->ShowBidding(false));
    EXPECT_FALSE(floating->IsShown());
    // Hidden by hand so that both places are out of sight; only then do the next checks show that
    // docking by itself brings nothing back.
    docked->Hide();
    config->DockBidding = true;
    panel->DockBidding(true);
    EXPECT_FALSE(docked->IsShown());
    EXPECT_FALSE(floating->IsShown());
    EXPECT_TRUE(panel->ShowBidding(true)) << "shown docked the next time";
    EXPECT_TRUE(docked->IsShown());
}

// Plays the first legal card of the seat to play.
void PlayAnyCard(Game& game)
{
    // A copy, since playing a card moves the game on to the next seat.
    const Chair seat = game.nextToPlay;
    const Card* hand = game.currentBoard->hands[seat.value];
    for (int i = 0; i < 13; ++i)
        if (game.IsPlayLegal(hand[i], seat)) {
            ASSERT_TRUE(game.PlayCard(hand[i], seat));
            return;
        }
    // Like the ASSERT above, this ends only the helper; the calling test carries on and fails at
    // its later checks.
    FAIL() << "no legal card";
}

TEST_P(TablePanelTest, InformationPanelsInTheUpperCornersFollowTheBoard)
{
    GameInfoPanel* info = panel->gameInfo;
    ScoreInfoPanel* score = panel->scoreInfo;
    ASSERT_TRUE(info && score);
    for (InfoPanel* p : {static_cast<InfoPanel*>(info), static_cast<InfoPanel*>(score)}) {
        EXPECT_EQ(p->GetParent(), panel);
        EXPECT_EQ(p->GetTableController(), &controller);
    }
    controller.RefreshTable();
    // Upper left and upper right, clear of the hands and of each other, as wide as the lists below.
    const wxRect left = info->GetRect(), right = score->GetRect();
    EXPECT_EQ(left.y, 8);
    EXPECT_EQ(right.y, 8);
    // The viewer sits south, so north is the top hand that the two panels must leave room for on
    // either side.
    EXPECT_LT(left.GetRight(), panel->hand[CHAIR_NORTH]->GetPosition().x);
    EXPECT_GT(right.x, panel->hand[CHAIR_NORTH]->GetRect().GetRight());
    EXPECT_EQ(left.width, right.width);
    EXPECT_EQ(left.height, right.height);
    EXPECT_GT(left.height, 20);
    for (HandPanel* h : panel->hand) {
        EXPECT_FALSE(left.Intersects(h->GetRect()));
        EXPECT_FALSE(right.Intersects(h->GetRect()));
    }
    EXPECT_EQ(maker.docked->window->GetRect().GetRight(), left.GetRight()) << "the auction under the game panel";

    // A board of a table with boards 1 to 8: number, position, dealer and vulnerability.
    controller.countA = 1;
    controller.countB = 8;
    StartBoard(CHAIR_EAST);
    // Board 3 in a table with boards 1 to 8 is the third of eight, hence "3 (3/8)".
    const wxString header = objects.texts.ScoringTypeText(1) + " 3 (3/8)";
    EXPECT_EQ(info->GetHeaderText(), header);
    EXPECT_EQ(info->GetValueText(0), objects.texts.ChairText(CHAIR_EAST) + " / " + objects.texts.VulnerabilityText(4));
    EXPECT_EQ(info->GetValueText(1), "-");
    EXPECT_EQ(info->GetValueText(2), "");
    // The contract once the auction closes, then the tricks with every card.
    game.AcceptBid(Bid(2, 3), CHAIR_EAST);
    // One bid is not yet a contract: the row keeps its dash until the three calls below close the
    // auction.
    EXPECT_EQ(info->GetValueText(1), "-");
    for (int i = 0; i < 3; ++i)
        game.AcceptBid(Bid(81), game.nextToBid);
    ASSERT_FALSE(controller.IsBiddingPhase());
    EXPECT_EQ(info->GetValueText(1), objects.texts.ContractText(*game.currentHistory, false) + " by E");
    EXPECT_EQ(info->GetValueText(2), "0 (NS: 0 EW: 0)");
    for (int i = 0; i < 4; ++i)
        PlayAnyCard(game);
    // The winner of the trick depends on the cards, so the expected text is built from the
    // history; only the total of 1 is fixed.
    const History& h = *game.currentHistory;
    ASSERT_EQ(h.tricksNS + h.tricksEW, 1);
    EXPECT_EQ(info->GetValueText(2), wxString::Format("1 (NS: %d EW: %d)", h.tricksNS, h.tricksEW));

    // New table parameters show at the next refresh of the information.
    controller.countA = 0;
    controller.RefreshInfo();
    EXPECT_EQ(info->GetHeaderText(), objects.texts.ScoringTypeText(1) + " 3");

    // The score: the server's values, shown again by the control pass, reset on leaving.
    controller.host = "Evening";
    controller.scoring = 2;
    // The second row shows the difference of the two middle scores: 30 - 18 gives "+12".
    controller.SetTableScore(4, 30, 18, 0, 5);
    EXPECT_EQ(score->GetValueText(0), "4");
    EXPECT_EQ(score->GetValueText(1), "+12 (We: 30 They: 18)");
    EXPECT_TRUE(score->GetHeaderText().StartsWith("Evening"));
    controller.RefreshTable();
    EXPECT_EQ(score->GetValueText(1), "+12 (We: 30 They: 18)") << "stored values shown again";
    controller.ResetScore();
    EXPECT_EQ(score->GetValueText(0), "0");
    EXPECT_EQ(score->GetValueText(2), "-");
    // Puts in new values first, as the score was just reset; otherwise the check after Reset would
    // pass without Reset doing anything.
    controller.SetTableScore(2, 10, 20, 0, -3);
    controller.Reset();
    EXPECT_EQ(score->GetValueText(0), "0") << "leaving the table resets the score";
    // Set again after Reset, because the header checks below need this name and scoring type 2.
    controller.host = "Evening";
    controller.scoring = 2;

    // The round clock and the competition in tournament mode.
    controller.SetTournamentMode(true);
    EXPECT_TRUE(score->IsTournamentMode());
    // The argument is in seconds: 90 appears as "1:30".
    controller.StartRoundTimer(90);
    EXPECT_TRUE(score->IsCountdownRunning());
    EXPECT_EQ(score->GetValueText(2), "1:30");
    Tournament tournament;
    // These three values make up the row "2/6 (x4 boards)" expected below.
    tournament.valueA = 2;
    tournament.rounds = 6;
    tournament.boardsPerRound = 4;
    controller.UpdateCompetition(tournament);
    EXPECT_EQ(score->GetHeaderText(), "Table Evening");
    EXPECT_EQ(score->GetValueText(1), "2/6 (x4 boards)");
    EXPECT_EQ(score->GetValueText(2), "1:30") << "the running clock keeps its row";
    // A negative time stops the clock instead of starting one.
    controller.StartRoundTimer(-1);
    EXPECT_FALSE(score->IsCountdownRunning());

    // The board gone: the game panel empties, its header keeps the table's scoring.
    game.EndBoard();
    // With a board the header used the board's scoring type, 1; without one it falls back to the
    // controller's, which is 2 by now.
    EXPECT_EQ(info->GetHeaderText(), objects.texts.ScoringTypeText(2));
    EXPECT_EQ(info->GetValueText(0), "");
    EXPECT_EQ(info->GetValueText(1), "-");
}

TEST_P(TablePanelTest, TrickListsFollowTheBoardAndStandUnderTheRightHand)
{
    // The fixture's panel made this object through the installed maker; the static pointer is the
    // way to reach it.
    FakeTrickLists* lists = FakeTrickLists::made;
    ASSERT_TRUE(lists);
    EXPECT_EQ(panel->trickLists, lists);
    EXPECT_EQ(lists->docked->GetParent(), panel);
    controller.RefreshTable();
    EXPECT_EQ(lists->bottom, CHAIR_NORTH);
    // Docked: level with the bottom hand, under the score panel.
    EXPECT_EQ(lists->docked->GetPosition().x, panel->scoreInfo->GetPosition().x);
    EXPECT_EQ(lists->docked->GetPosition().y, panel->hand[CHAIR_SOUTH]->GetPosition().y);
    EXPECT_EQ(lists->docked->GetSize(), maker.docked->window->GetSize());

    StartBoard(CHAIR_EAST);
    for (int call : {13, 81, 81, 81})
        game.AcceptBid(Bid(call), game.nextToBid);
    // Drops what the start of the board and the auction logged, so that the check sees one "Play"
    // per card and nothing else.
    lists->log.clear();
    for (int i = 0; i < 2; ++i)
        PlayAnyCard(game);
    EXPECT_EQ(lists->log, (std::vector<std::string>{"Play", "Play"}));

    config->DockTricks = true;
    lists->log.clear();
    panel->ShowTricks(true);
    panel->DockTricks(false);
    // The second flag of ShowTricks comes from the DockTricks setting written above, not from the
    // caller.
    EXPECT_EQ(lists->log, (std::vector<std::string>{"ShowTricks(1,1)", "DockTricks(0)"}));

    lists->log.clear();
    game.EndBoard();
    // The order counts too: the lists are hidden first and lose their history afterwards.
    EXPECT_EQ(lists->log, (std::vector<std::string>{"ShowTricks(0,1)", "ClearHistory"}));
    lists->log.clear();
    controller.Reset();
    // Looks at the last line only, so other calls made on the way to the reset do not matter.
    EXPECT_EQ(lists->log.back(), "Reset");

    // The floating frame goes with the panel.
    wxWeakRef<wxFrame> floating(lists->frame);
    // The controller has to let go of the panel first, or it would keep a pointer to a deleted
    // view.
    controller.SetView(nullptr);
    panel->Destroy();
    panel = nullptr;
    EXPECT_FALSE(floating);
    // Null here means that the panel's end also deleted the trick list object, not only its
    // windows.
    EXPECT_EQ(FakeTrickLists::made, nullptr);
}

TEST_P(TablePanelTest, DoubleClickLeftClicksAndTheOwnChair)
{
    struct Case {
        Chair own;
        const char* action;
    };
    const Case cases[] = {
        {CHAIR_SOUTH, "ShowPreviousTrick(1)"},
        {CHAIR_SPECTATOR, "ShowPreviousTrick(1)"},
        {CHAIR_VISITOR, "Sit(4)"},
        {CHAIR_NONE, nullptr},
    };
    for (const Case& c : cases) {
        own.user.seat = c.own;
        host.actions.clear();
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        // An event built by hand has no source, so the play area is filled in as a real click
        // would have it.
        click.SetEventObject(panel->playArea);
        panel->playArea->GetEventHandler()->ProcessEvent(click);
        // A null action stands for a seat from which the double click must do nothing at all.
        if (c.action)
            EXPECT_EQ(host.actions, std::vector<std::string>{c.action}) << int(c.own);
        else
            EXPECT_TRUE(host.actions.empty());
    }
    host.actions.clear();
    wxMouseEvent up(wxEVT_LEFT_UP);
    panel->trickCounter->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(host.actions, std::vector<std::string>{"FocusOnChat"});
}

// The rules depend only on the history, the user and whether the previous trick is being shown, so
// plain objects are enough and no panel is built.
TEST(TablePanelPopup, OffersClaimToTheDeclarerAndTheLastTrickAfterTheFirst)
{
    CBoard board(nullptr);
    History h(&board);
    User me;
    me.seat = CHAIR_SOUTH;
    // During the auction nothing.
    auto s = TablePanel::PopupRules(&h, &me, false);
    EXPECT_FALSE(s.claimEnabled);
    EXPECT_FALSE(s.previousEnabled);
    h.auctionClosed = true;
    h.declarer = CHAIR_SOUTH;
    s = TablePanel::PopupRules(&h, &me, false);
    EXPECT_TRUE(s.claimEnabled);
    EXPECT_FALSE(s.previousEnabled) << "no trick complete yet";
    // One finished trick is enough, whichever side won it.
    h.tricksEW = 1;
    s = TablePanel::PopupRules(&h, &me, true);
    EXPECT_TRUE(s.previousEnabled);
    EXPECT_TRUE(s.previousChecked);
    me.seat = CHAIR_WEST;
    EXPECT_FALSE(TablePanel::PopupRules(&h, &me, false).claimEnabled) << "a defender";
    // The operator flag overrides the seat: west is still a defender but may now claim. It stays
    // set for the checks that follow.
    me.isOperator = true;
    EXPECT_TRUE(TablePanel::PopupRules(&h, &me, false).claimEnabled) << "an operator";
    me.seat = CHAIR_SPECTATOR;
    EXPECT_TRUE(TablePanel::PopupRules(&h, &me, false).previousEnabled);
    me.seat = CHAIR_VISITOR;
    EXPECT_FALSE(TablePanel::PopupRules(&h, &me, false).previousEnabled) << "a visitor";
    // Without a history there is no hand to claim, and the null must not be followed.
    EXPECT_FALSE(TablePanel::PopupRules(nullptr, &me, false).claimEnabled);
}

// Runs each test of this fixture in both layouts; the last argument turns the number into a
// readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Layouts, TablePanelTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 1 ? "Diagram" : "Card"; });

// ---- title strips (card view) ----

class TitleStripTest : public TablePanelTest
{
protected:
    // The strip of a chair's hand as painted now.
    wxImage Strip(int chair)
    {
        TitlePanel* strip = panel->hand[chair]->GetTitlePanel();
        const wxSize size = strip->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            // The inner block ends the memory DC before the bitmap is converted, since a bitmap
            // should not be read while it is still selected into a DC.
            wxMemoryDC dc(bitmap);
            // Calls the drawing code directly, so the result does not depend on the strip being
            // visible or on a paint event arriving.
            strip->Draw(dc);
        }
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
};

TEST_P(TitleStripTest, NamesTheSeatFreeOrTakenAndLightsTheSeatToAct)
{
    HandPanel& south = *panel->hand[CHAIR_SOUTH];
    // An empty seat: "Free" in blue; with reserved seating "Free**" in red.
    HandTitle title = MakeHandTitle(south);
    EXPECT_EQ(title.name, "Free");
    EXPECT_EQ(title.nameColour, wxColour(0, 0, 240));
    // No refresh follows: the title is worked out from the controller's state each time it is
    // asked for.
    controller.reservedSeating = true;
    title = MakeHandTitle(south);
    EXPECT_EQ(title.name, "Free**");
    EXPECT_EQ(title.nameColour, wxColour(255, 0, 0));
    // A seated player whose present flag is clear shows in red.
    User sam;
    sam.loginName = "sam";
    sam.isConnected = false;
    controller.SeatUser(&sam, CHAIR_SOUTH);
    EXPECT_EQ(MakeHandTitle(south).name, "sam");
    EXPECT_EQ(MakeHandTitle(south).nameColour, wxColour(255, 0, 0));
    sam.isConnected = true;
    // Only the flag changed and the user was not seated again, so the hand must be reading the
    // User object itself.
    EXPECT_EQ(MakeHandTitle(south).nameColour, *wxBLACK);

    // The seat to call is lit, then the seat to play.
    StartBoard(CHAIR_SOUTH);
    EXPECT_TRUE(south.IsTurnLit());
    EXPECT_FALSE(panel->hand[CHAIR_WEST]->IsTurnLit());
    game.AcceptBid(Bid(1, 5), CHAIR_SOUTH);
    // The turn passes clockwise, from south to west.
    EXPECT_TRUE(panel->hand[CHAIR_WEST]->IsTurnLit());
    for (int i = 0; i < 3; ++i)
        game.AcceptBid(Bid(81), game.nextToBid);
    // South made the only bid and is the declarer, so the lead comes from west on the left. The
    // light stays on west although the last call came from east.
    EXPECT_TRUE(panel->hand[CHAIR_WEST]->IsTurnLit()) << "the opening lead";
    EXPECT_FALSE(south.IsTurnLit());
    // The local user is about to go out of scope, so it is moved away from the hand that points to
    // it.
    controller.SeatUser(&sam, CHAIR_VISITOR);
}

TEST_P(TitleStripTest, PaintsTheVulnerableSquareTheLitFieldAndTheFadeOut)
{
    StartBoard(CHAIR_SOUTH); // both sides vulnerable, south to call
    HandPanel& south = *panel->hand[CHAIR_SOUTH];
    const wxSize size = south.GetTitlePanel()->GetClientSize();
    // Stops before any pixel is read if the strip never got a real size.
    ASSERT_GT(size.x, 40);
    const int w = size.x, h = size.y;
    wxImage image = Strip(CHAIR_SOUTH);
    EXPECT_EQ(At(image, 2, h - 3), wxColour(255, 0, 0)) << "vulnerable square";
    EXPECT_EQ(At(image, w / 2, 0), *wxBLACK) << "outline";
    // Sampled four pixels from the right end, where the field's background shows rather than the
    // name.
    EXPECT_EQ(At(image, w - 4, h / 2), wxColour(0, 255, 255)) << "the lit field";
    image = Strip(CHAIR_WEST);
    EXPECT_EQ(At(image, w - 4, h / 2), *wxWHITE);

    // A name wider than the field runs out into the field's colour: no text at the very end.
    User user;
    // Long enough to overrun the field, as the fade is only seen on a name that does not fit.
    user.loginName = "averyveryverylongplayernamethatneverfitsinto";
    user.isConnected = true;
    controller.SeatUser(&user, CHAIR_WEST);
    image = Strip(CHAIR_WEST);
    int atEnd = 0, beforeFade = 0;
    // Leaves out two rows at the top and bottom, so the black outline is not counted as text.
    for (int y = 2; y < h - 2; ++y) {
        // Dark means a red part below 128. That works because west's field is white; the lit field
        // is (0, 255, 255), whose red of 0 would count as dark everywhere.
        for (int x = w - 5; x < w - 2; ++x)
            atEnd += image.GetRed(x, y) < 128;
        // A column range one strip height wide, further left, where the name must still be
        // readable. It shows that the clear end comes from the fade and not from a missing text.
        for (int x = w - 3 * h; x < w - 2 * h; ++x)
            beforeFade += image.GetRed(x, y) < 128;
    }
    EXPECT_EQ(atEnd, 0);
    EXPECT_GT(beforeFade, 0);
    controller.SeatUser(&user, CHAIR_VISITOR);
}

TEST_P(TitleStripTest, SeatInitialInEitherLanguage)
{
    // A local table, so the loop must put the previous one back before the test returns, or the
    // program would keep a pointer to a dead object.
    StringTable dutch(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    const struct {
        StringTable* table;
        const char* initials;
    } cases[] = {{&objects.texts, "NESW"}, {&dutch, "NOZW"}};
    // The initials follow the chair numbers: east, chair 1, is "E" in English and "O" in Dutch.
    for (const auto& c : cases) {
        StringTable* previous = SetStringTable(c.table);
        for (int chair = 0; chair < 4; ++chair)
            EXPECT_EQ(c.table->ChairText(chair).Left(1), wxString(c.initials[chair]));
        // The strip paints its initial black on white: some dark pixels in the square.
        const wxImage image = Strip(CHAIR_EAST);
        const int h = image.GetHeight();
        int dark = 0;
        // The initial stands in a square at the left end, as wide as the strip is high; two pixels
        // on each side are skipped to miss its border.
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < h - 2; ++x)
                dark += image.GetRed(x, y) < 100;
        EXPECT_GT(dark, 0);
        SetStringTable(previous);
    }
}

// Tests belong to the fixture they name, so this derived one needs its own instantiation and does
// not run the base fixture's tests again. Only the card view is listed, as the strips belong to
// it.
INSTANTIATE_TEST_SUITE_P(CardView, TitleStripTest, ::testing::Values(0));

} // namespace
} // namespace kestro::test

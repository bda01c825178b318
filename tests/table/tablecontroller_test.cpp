// The table controller's rules on a fake table panel and a fake main window: the top chair, the
// hands shown face up, the turn and the bidding box, the one-click play, the leave and undo rights.
#include <gtest/gtest.h>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "protocol/clock.h"
#include "protocol/fakes.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"
#include "table/tablecontroller.h"
#include "tablefakes.h"

namespace kestro::test {
namespace {

const char* const kDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

// Fixture in which a real Game drives the controller under test while fakes stand in for its
// panel, main window and connection. The helpers change the game; the game tells its observers,
// the controller among them; the tests then read what the controller did from the view's log, the
// host's records and the messages in frame.sent.
class TableControllerTest : public ::testing::Test
{
protected:
    TableControllerTest()
    {
        // The setter returns the command that was installed before, kept so the destructor can put
        // it back.
        previousCommand = SetServerCommand(&command);
        own.user.loginName = "anna";
        // South is just the starting role. Tests that need another one change the seat before
        // StartBoard, because the controller already reacts to the turn when the board arrives.
        own.user.seat = CHAIR_SOUTH;
        controller.SetView(&view);
        controller.SetHost(&host);
        // A table is named after its host; the table-list text stays apart.
        controller.host = "bob";
        // Given a different text from the host on purpose: the play message checked further down
        // carries "bob", so a mix-up of the two would show.
        controller.tableName = "Evening at bob's";
        frame.table = &controller;
        // Fills the chairs with p0 north, p1 east, p2 south and p3 west. The view holds pointers
        // into this array, so a test empties a chair by setting its entry to null.
        for (int i = 0; i < 4; ++i) {
            others[i].loginName = wxString::Format("p%d", i);
            others[i].seat = Chair(i);
            view.players[i] = &others[i];
        }
    }
    // The body runs before the members are destroyed, so the installed pointer stops referring to
    // `command` while that object still exists.
    ~TableControllerTest() override { SetServerCommand(previousCommand); }

    // A board dealt by north as the current one.
    void StartBoard(const Chair& dealer = CHAIR_NORTH)
    {
        // A failed ASSERT leaves just this helper and not the calling test, which carries on after
        // it.
        ASSERT_TRUE(game.StartBoard(11, 1, 3, dealer, 1, kDeal));
        game.NotifyBoardChanged();
    }
    // The calls in order from the chair next to call (internal codes: 14 one heart, 81 pass, 82 double).
    void Calls(std::initializer_list<int> codes)
    {
        // The chair is read afresh for each code, so the list needs no chairs: with north dealing,
        // {14, 81, 81, 81} is north, east, south, west.
        for (int code : codes)
            ASSERT_TRUE(game.AcceptBid(Bid(code), game.nextToBid)) << code;
    }
    // North opens one heart and the others pass: north declares, south is dummy, east leads.
    void AuctionOneHeartByNorth() { Calls({14, 81, 81, 81}); }
    // The first legal card of the chair next to play.
    Card LegalCard()
    {
        // Reads the game and changes nothing, so a test can take the card first and then play it
        // through the controller or the game.
        const Chair seat = game.nextToPlay;
        for (const Card& card : game.currentBoard->hands[seat])
            if (!card.played && game.IsPlayLegal(card, seat))
                return card;
        // The ASSERT macros need a function returning void, so the failure is recorded without
        // stopping and a default card goes back.
        ADD_FAILURE() << "no legal card";
        return Card();
    }
    // Plays straight into the game, as an echo from the server would, so the controller sends
    // nothing and has no play pending.
    void PlayOne() { ASSERT_TRUE(game.PlayCard(LegalCard(), game.nextToPlay)); }
    // Empties the list as it reads it, so each call returns just what was sent since the one
    // before.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out;
        for (const wxString& m : frame.sent)
            out.push_back(std::string(m.utf8_str()));
        frame.sent.clear();
        return out;
    }
    std::vector<bool> Visible() const { return {view.visible[0], view.visible[1], view.visible[2], view.visible[3]}; }

    // The order of these members matters. Each is built after what it refers to: scopedClock after
    // clock, command after core and frame, controller after game. Destruction runs backwards, so
    // the controller goes while its view, host and game still exist.
    ScopedConfig config;
    ManualClock clock;
    ScopedClock scopedClock{clock};
    OwnUser own;
    FakeCore core;
    FakeFrame frame;
    ServerCommand command{core, frame};
    ServerCommand* previousCommand = nullptr;
    Game& game = core.game;
    FakeTableView view;
    FakeTableHost host;
    TableController controller{game};
    User others[4];
};

// Notes, at the moment it is told of a board, whether the table view already had it. Checking the
// view after the notification could not show who was told first.
class LaterObserver : public GameObserver
{
public:
    explicit LaterObserver(const FakeTableView& v) : view(v) {}
    void OnBoardChanged() override { viewHadBoard = view.Logged("SetBoard"); }
    void OnBid(const Bid&, const Chair&) override {}
    void OnCardPlayed(const Card&, const Chair&) override {}
    void OnUndo() override {}
    void OnBoardEnding() override {}
    void OnBoardEnded() override {}
    void OnPaused() override {}
    void OnResumed() override {}
    const FakeTableView& view;
    bool viewHadBoard = false;
};

TEST_F(TableControllerTest, IsTheGamesFirstObserverAndLeavesOnDestruction)
{
    LaterObserver later(view);
    // Added after the fixture has built its controller, so it stands behind the controller in the
    // list.
    game.observers->Add(&later);
    StartBoard();
    EXPECT_TRUE(later.viewHadBoard) << "the table view is updated before later observers hear of the board";
    game.observers->Remove(&later);
    {
        // Declared before the controller that points to it, so it is destroyed after it.
        FakeTableView other;
        TableController second(game);
        second.SetView(&other);
    }
    game.NotifyBoardChanged(); // a destroyed controller must not be called
}

TEST_F(TableControllerTest, TopChairPutsTheViewerAtTheBottom)
{
    // The board and the closed auction are needed for the row that watches the declarer: north
    // declares, so south is on top.
    StartBoard();
    AuctionOneHeartByNorth();
    struct Case {
        int own;
        int follow;
        bool watchDeclarer;
        int top;
    };
    // An own seat decides first: west gets east on top although that row also follows north and
    // watches the declarer. A spectator gets the chair opposite the followed one, or north on top
    // with nobody to follow.
    const Case cases[] = {
        {CHAIR_SOUTH, -1, false, CHAIR_NORTH},
        {CHAIR_EAST, -1, false, CHAIR_WEST},
        {CHAIR_WEST, CHAIR_NORTH, true, CHAIR_EAST},
        {CHAIR_SPECTATOR, -1, false, CHAIR_NORTH},
        {CHAIR_SPECTATOR, CHAIR_EAST, false, CHAIR_WEST},
        {CHAIR_SPECTATOR, -1, true, CHAIR_SOUTH},
        {CHAIR_VISITOR, -1, false, CHAIR_NORTH},
    };
    for (const Case& c : cases) {
        own.user.seat = c.own;
        // The followed chair is set before the watching, since starting to watch the declarer ends
        // following.
        controller.SetViewChair(c.follow);
        controller.SetWatchDeclarer(c.watchDeclarer);
        EXPECT_EQ(int(controller.GetTopChair()), c.top) << "own " << c.own << " follow " << c.follow;
        controller.SetWatchDeclarer(false);
    }
}

TEST_F(TableControllerTest, FollowingByNameFindsTheChairOrNone)
{
    own.user.seat = CHAIR_SPECTATOR;
    controller.FollowPlayer("p1");
    // p1 sits in chair 1, east, so the opposite chair, west, goes to the top.
    EXPECT_EQ(int(controller.GetViewChair()), 1);
    EXPECT_EQ(int(controller.GetTopChair()), CHAIR_WEST);
    EXPECT_EQ(GetConfig()->FollowedPlayer, "p1");
    controller.FollowPlayer("P1"); // names compare exactly
    // A name that matches nobody drops the earlier chair instead of keeping it; -1 means no
    // followed chair, and the top falls back to north.
    EXPECT_EQ(int(controller.GetViewChair()), -1);
    EXPECT_EQ(int(controller.GetTopChair()), CHAIR_NORTH);
    controller.FollowPlayer("p2");
    controller.SetWatchDeclarer(true);
    EXPECT_EQ(int(controller.GetViewChair()), -1) << "watching the declarer ends following";
}

// Phases of the board for the visibility table.
enum class Phase { AUCTION, CLOSED, LEAD, CLAIM };

// One row: who looks on, how far the board has gone and which hands must then be face up. For
// `follow`, -1 means nobody is followed.
struct VisibilityCase {
    const char* name;
    int own;
    bool hide;
    int follow;
    Phase phase;
    std::vector<bool> shown; // north, east, south, west; north declares, south is dummy
};

class HandVisibilityTest : public TableControllerTest, public ::testing::WithParamInterface<VisibilityCase>
{
};

TEST_P(HandVisibilityTest, FaceUpHands)
{
    const VisibilityCase& c = GetParam();
    own.user.seat = c.own;
    StartBoard();
    // The phases build on each other: CLAIM also runs the auction and the lead, and LEAD also runs
    // the auction.
    if (c.phase != Phase::AUCTION)
        AuctionOneHeartByNorth();
    if (c.phase == Phase::LEAD || c.phase == Phase::CLAIM)
        PlayOne();
    if (c.phase == Phase::CLAIM)
        game.claimId = 7;
    // Must come before the SetWatchDeclarer call below, which reads this setting.
    GetConfig()->HideCardsDuringKibitz = c.hide;
    controller.SetViewChair(c.follow);
    // Rows that follow a chair stay out of this block, because watching the declarer would clear
    // the chair just set.
    if (c.follow < 0 && c.hide) {
        controller.SetWatchDeclarer(true); // takes the hiding from the setting
        controller.SetWatchDeclarer(false);
        controller.SetHideDefendersCards(true);
    }
    // The claim was written straight into the game and the seat into the user, so the hands are
    // worked out again by an explicit call.
    controller.UpdateHandVisibility();
    EXPECT_EQ(Visible(), c.shown);
}

// Rows worth comparing: a spectator following east sees the dummy as soon as the auction closes,
// while east in person sees it after the lead. A claim opens all hands to a defender, but the
// declarer still sees just the two of the own side. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, HandVisibilityTest,
    ::testing::Values(
        VisibilityCase{"SpectatorSeesAll", CHAIR_SPECTATOR, false, -1, Phase::AUCTION, {true, true, true, true}},
        VisibilityCase{
            "HidingSpectatorAuction", CHAIR_SPECTATOR, true, -1, Phase::AUCTION, {false, false, false, false}},
        VisibilityCase{
            "HidingSpectatorDeclarerSide", CHAIR_SPECTATOR, true, -1, Phase::CLOSED, {true, false, true, false}},
        VisibilityCase{"FollowingDummy", CHAIR_SPECTATOR, true, CHAIR_SOUTH, Phase::CLOSED, {true, false, true, false}},
        VisibilityCase{
            "FollowingDefender", CHAIR_SPECTATOR, true, CHAIR_EAST, Phase::CLOSED, {false, true, true, false}},
        VisibilityCase{
            "HidingSpectatorClaim", CHAIR_SPECTATOR, true, CHAIR_EAST, Phase::CLAIM, {true, true, true, true}},
        VisibilityCase{"DefenderAuction", CHAIR_EAST, false, -1, Phase::AUCTION, {false, true, false, false}},
        VisibilityCase{"DefenderBeforeLead", CHAIR_EAST, false, -1, Phase::CLOSED, {false, true, false, false}},
        VisibilityCase{"DefenderAfterLead", CHAIR_EAST, false, -1, Phase::LEAD, {false, true, true, false}},
        VisibilityCase{"DefenderClaim", CHAIR_EAST, false, -1, Phase::CLAIM, {true, true, true, true}},
        VisibilityCase{"DummyBeforeLead", CHAIR_SOUTH, false, -1, Phase::CLOSED, {false, false, true, false}},
        VisibilityCase{"DummyAfterLead", CHAIR_SOUTH, false, -1, Phase::LEAD, {true, false, true, false}},
        VisibilityCase{"DeclarerClaim", CHAIR_NORTH, false, -1, Phase::CLAIM, {true, false, true, false}},
        VisibilityCase{"Visitor", CHAIR_VISITOR, false, -1, Phase::LEAD, {false, false, false, false}}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });

TEST_F(TableControllerTest, BiddingBoxAtTheUsersTurnWithTheRightChoices)
{
    // Makes the box open with pass, code 81, already chosen; with the setting off, the redouble
    // test below expects 0.
    GetConfig()->DefaultPass = true;
    GetConfig()->Beep0 = true;
    own.user.seat = CHAIR_EAST;
    StartBoard(); // north to call: not the user's turn
    EXPECT_TRUE(host.boxes.empty());
    Calls({14}); // north one heart: east may double, not redouble
    // One box after two turns: none for north's, one for east's.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].preselected, 81);
    EXPECT_EQ(host.boxes[0].contract, 14);
    EXPECT_TRUE(host.boxes[0].canDouble);
    EXPECT_FALSE(host.boxes[0].canRedouble);
    // No explanation is asked for because isCarousel was left unset here.
    EXPECT_FALSE(host.boxes[0].explain);
    EXPECT_EQ(host.attention, std::vector<bool>({true}));
    Calls({81}); // east passes: the box goes away
    EXPECT_FALSE(host.boxShown);
}

TEST_F(TableControllerTest, RedoubleOfferedAfterTheOpponentsDouble)
{
    GetConfig()->DefaultPass = false;
    controller.isCarousel = true;
    own.user.seat = CHAIR_SOUTH;
    StartBoard();
    // The double came from the other side, against the bid of south's partner, which is what gives
    // south the redouble and takes away the double.
    Calls({14, 82}); // north one heart, east doubles: south may redouble, not double
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].preselected, 0);
    EXPECT_FALSE(host.boxes[0].canDouble);
    EXPECT_TRUE(host.boxes[0].canRedouble);
    EXPECT_TRUE(host.boxes[0].explain) << "a quick-match table asks for explanations";
    game.SetPaused(true);
    // The test calls the observer's methods itself, so it doesn't depend on how the game announces
    // a pause.
    controller.OnPaused();
    EXPECT_FALSE(host.boxShown);
    controller.OnResumed();
    EXPECT_TRUE(host.boxShown) << "the turn to call is the user's again after the pause";
}

TEST_F(TableControllerTest, OperatorActsForEverySeatWithoutTurnSignal)
{
    own.user.seat = CHAIR_SPECTATOR;
    own.user.isOperator = true;
    StartBoard();
    Calls({14, 81});
    // One box when the board starts and one after each of the two calls: 1 + 2 = 3.
    EXPECT_EQ(host.boxes.size(), 3u) << "north, east and south each get the box";
    EXPECT_TRUE(host.attention.empty());
}

TEST_F(TableControllerTest, OneClickSendsOnePlayAndShowsItPending)
{
    own.user.seat = CHAIR_EAST;
    StartBoard();
    AuctionOneHeartByNorth();
    // Drops anything sent during the set-up, so the comparison below sees the play alone.
    frame.sent.clear();
    const Card lead = LegalCard();
    EXPECT_TRUE(controller.IsCardPlayable(lead, CHAIR_EAST));
    controller.PlayCard(lead, CHAIR_EAST);
    const std::vector<std::string> sent = Sent();
    // Sequence 1, CMD_PLAY_CARD 11, table name, seat, card index.
    EXPECT_EQ(sent, std::vector<std::string>({"1\x02"
                                              "11\x02"
                                              "bob\x02"
                                              "1\x02" +
                                              std::to_string(lead.GetIndex()) + "\x06"}));
    EXPECT_TRUE(view.Logged("AddPendingCard " + std::to_string(lead.GetIndex()) + " 1"));
    EXPECT_FALSE(controller.IsCardPlayable(lead, CHAIR_EAST)) << "nothing is playable while a play is pending";
    // Opening the gate leaves the pending play as the one thing that can stop the second click.
    frame.busy = false; // even with the reply gate open, a second click does nothing
    controller.PlayCard(lead, CHAIR_EAST);
    EXPECT_TRUE(Sent().empty());
    // The echo ends the pending state.
    ASSERT_TRUE(game.PlayCard(lead, CHAIR_EAST));
    // The game's own notification clears the pending state, and the view now gets the card as
    // AddCard instead of AddPendingCard.
    EXPECT_FALSE(controller.IsPlayPending());
    EXPECT_TRUE(view.Logged("AddCard " + std::to_string(lead.GetIndex()) + " 1"));
}

TEST_F(TableControllerTest, BusyGateAndCancelRestoreTheBoard)
{
    own.user.seat = CHAIR_EAST;
    StartBoard();
    AuctionOneHeartByNorth();
    frame.sent.clear();
    const Card lead = LegalCard();
    frame.busy = true; // another command awaits its reply
    controller.PlayCard(lead, CHAIR_EAST);
    EXPECT_TRUE(Sent().empty());
    // A play that could not be sent must not count as pending, or the user could not play again
    // once the gate opens.
    EXPECT_FALSE(controller.IsPlayPending());
    frame.busy = false;
    controller.PlayCard(lead, CHAIR_EAST);
    EXPECT_TRUE(controller.IsPlayPending());
    // Cleared so the comparison proves that cancelling does a single redraw. The game has not
    // recorded the card yet, so redrawing its board is enough to take the card back.
    view.log.clear();
    controller.CancelPendingPlay();
    EXPECT_EQ(view.log, std::vector<std::string>({"RefreshBoard"}));
    EXPECT_FALSE(controller.IsPlayPending());
    controller.CancelPendingPlay();
    EXPECT_EQ(view.log.size(), 1u) << "nothing to cancel";
}

TEST_F(TableControllerTest, TrumpsRightReloadsDummyAndHideBiddingHidesTheReviewAtTheLead)
{
    // Both settings are made before the lead, the moment at which they are expected to act.
    GetConfig()->TrumpsRight = true;
    GetConfig()->HideBidding = true;
    own.user.seat = CHAIR_EAST;
    StartBoard();
    AuctionOneHeartByNorth();
    PlayOne();
    // Hand 2 is south, the dummy here.
    EXPECT_TRUE(view.Logged("ReloadHand 2"));
    EXPECT_EQ(host.review, std::vector<bool>({false}));
}

TEST_F(TableControllerTest, LeavingWithoutWarning)
{
    own.user.seat = CHAIR_SOUTH;
    // Takes p2 out of south, the chair the own user is given below.
    view.players[2] = nullptr;
    EXPECT_TRUE(controller.MayLeaveWithoutWarning()) << "no board";
    StartBoard(CHAIR_NORTH);
    controller.SeatUser(&own.user, CHAIR_SOUTH);
    EXPECT_TRUE(controller.MayLeaveWithoutWarning()) << "south has not called yet";
    Calls({14, 81, 81}); // south passed
    clock.Advance(30000);
    EXPECT_FALSE(controller.MayLeaveWithoutWarning());
    // 30000 + 91000 ms make 121 s since south's pass, just over the limit of 120 s, and west is
    // the one to call.
    clock.Advance(91000);
    EXPECT_TRUE(controller.MayLeaveWithoutWarning()) << "121 s after the last turn, another to call";
    Calls({81}); // auction closed: north declares, south is dummy
    EXPECT_TRUE(controller.MayLeaveWithoutWarning()) << "the dummy may leave";

    own.user.seat = CHAIR_EAST;
    view.players[1] = &own.user;
    // An empty dummy seat gives east no right to leave, unlike the empty defender's seat tried
    // below.
    view.players[2] = nullptr; // the dummy's seat is empty
    EXPECT_FALSE(controller.MayLeaveWithoutWarning()) << "within 120 s";
    clock.Advance(500000);
    EXPECT_FALSE(controller.MayLeaveWithoutWarning()) << "east's own turn to play, however long";
    view.players[3] = nullptr;
    EXPECT_TRUE(controller.MayLeaveWithoutWarning()) << "a defender's seat is empty";
    view.players[3] = &others[3];
    controller.isCarousel = true;
    clock.Advance(1);
    EXPECT_FALSE(controller.MayLeaveWithoutWarning());
    // Leaving the seat is enough: a spectator may go even at a quick-match table with a board in
    // play.
    own.user.seat = CHAIR_SPECTATOR;
    EXPECT_TRUE(controller.MayLeaveWithoutWarning());
}

TEST_F(TableControllerTest, UndoNeedsAnOwnActionAndARight)
{
    own.user.seat = CHAIR_EAST;
    // A high level gives the right but doesn't replace the own action, so the first check still
    // fails.
    own.user.privilegeLevel = PRIVILEGE_SUPERVISOR;
    StartBoard(CHAIR_NORTH);
    EXPECT_FALSE(controller.CanUndo()) << "before the first call, even at level 40";
    // East's pass is the own action that makes undo possible; from here on the test varies just
    // the right.
    Calls({14, 81});
    EXPECT_TRUE(controller.CanUndo());
    own.user.privilegeLevel = 0;
    EXPECT_FALSE(controller.CanUndo());
    controller.undoAllowed = true;
    EXPECT_TRUE(controller.CanUndo());
    // The table's permission covers seated players, so it is lost with the seat; the director's
    // right below needs no seat.
    own.user.seat = CHAIR_SPECTATOR;
    EXPECT_FALSE(controller.CanUndo());
    own.user.isTournamentDirector = true;
    EXPECT_TRUE(controller.CanUndo()) << "a director may undo";
}

TEST_F(TableControllerTest, SeatingDisplacesTheOldUserAndFollowsByName)
{
    // Set before carl sits down, since the followed chair is looked up by name at the moment of
    // seating.
    GetConfig()->FollowedPlayer = "carl";
    User carl;
    carl.loginName = "carl";
    controller.SeatUser(&carl, CHAIR_WEST);
    // The displaced user's own record changes too, not just the view's entry for the chair.
    EXPECT_EQ(int(others[3].seat), CHAIR_VISITOR);
    EXPECT_EQ(view.players[3], &carl);
    EXPECT_EQ(int(controller.GetViewChair()), CHAIR_WEST);
    controller.SeatUser(&carl, CHAIR_SPECTATOR);
    EXPECT_EQ(view.players[3], nullptr);
    EXPECT_EQ(controller.SeatUser(nullptr, CHAIR_NORTH), nullptr);
}

TEST_F(TableControllerTest, OwnSeatingShowsTheAuctionReview)
{
    own.user.seat = CHAIR_NONE;
    StartBoard();
    // SeatUser changes the seat in the user it is given, while ModelOwnUser gives read-only
    // access.
    User& me = const_cast<User&>(*ModelOwnUser());
    controller.SeatUser(&me, CHAIR_SOUTH);
    controller.SeatUser(&me, CHAIR_SPECTATOR); // was at the table: nothing
    controller.SeatUser(&me, CHAIR_VISITOR);
    // Three moves but two entries: sitting down shows the review, moving to spectator adds
    // nothing, and becoming a visitor hides it.
    EXPECT_EQ(host.review, std::vector<bool>({true, false}));
}

TEST_F(TableControllerTest, BoardEndingRemembersTheViewingChairAndResetClearsTheView)
{
    own.user.seat = CHAIR_SPECTATOR;
    StartBoard();
    AuctionOneHeartByNorth();
    controller.SetWatchDeclarer(true);
    controller.OnBoardEnding();
    // Nobody is followed yet, so the chair comes from watching the declarer, north. The second
    // round shows that a chosen viewing chair takes over.
    EXPECT_EQ(int(game.currentBoard->viewingChair), CHAIR_NORTH);
    controller.SetViewChair(CHAIR_EAST);
    controller.OnBoardEnding();
    EXPECT_EQ(int(game.currentBoard->viewingChair), CHAIR_EAST);
    // Set away from the value expected after Reset, so the check below proves that Reset clears
    // it.
    controller.showPlayedCards = true;
    controller.Reset();
    EXPECT_EQ(controller.id, 1);
    EXPECT_EQ(int(controller.GetViewChair()), -1);
    EXPECT_FALSE(controller.showPlayedCards);
    EXPECT_TRUE(view.Logged("Reset"));
}

} // namespace
} // namespace kestro::test

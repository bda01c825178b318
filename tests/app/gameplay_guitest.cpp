// The main window follows the game: menus and the review of the auction and the tricks, the pause
// in server input after the last card, the swap of the upper pane between lobby and table, the
// change of the current activity, board results and erased results, countdowns, level updates,
// and calls and cards typed in the chat line.
#include "appfixture.h"

#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "app/menu.h"
#include "app/menuids.h"
#include "bidding/claimdialog.h"
#include "chat/chattextctrl.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "competitions/gameplayedpanel.h"
#include "competitions/resultframes.h"
#include "lobby/lobbyhost.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/activity.h"
#include "model/carousel.h"
#include "model/cboard.h"
#include "model/collection.h"
#include "model/history.h"
#include "model/tournament.h"
#include "protocol/connection.h"
#include "protocol/messages.h"
#include "protocol/serverrequest.h"
#include "table/tablecontroller.h"
#include "table/tablefakes.h"
#include "widgets/labellistbox.h"

namespace {

using apptest::AppTest;
using apptest::Fields;

// The main window with its real reactions; only what it would write to the server is recorded.
class GameFrame : public ClientFrame
{
public:
    // Each text is noted before anything else happens to it. While forward is false the base class
    // is not called and the caller gets true, so the window carries on as if the message had gone
    // out; with forward set, the real result comes back.
    bool SendToServer(const wxString& text, bool first) override
    {
        sent.push_back(text);
        return forward ? ClientFrame::SendToServer(text, first) : true;
    }
    // No box is opened, so no test waits for somebody to answer it. Each question put through here
    // gets the same answer, 8.
    int ShowMessage(const wxString&, const wxString&, int, int) override { return 8; }
    // Started without an account: no log-in dialog in these tests.
    void ShowLoginDialog() override {}
    // The base class is not called; the count alone shows how often the window asked for the
    // update.
    void UpdateTournamentControls() override { ++tournamentControls; }
    // The messages sent with this code, as their fields.
    std::vector<std::vector<wxString>> SentWith(long code) const
    {
        // The code is the second field, at index 1. A message with fewer than two fields, or whose
        // second field is not a number, is passed over, and the whole field list is returned, so a
        // command's first argument is found at index 2.
        std::vector<std::vector<wxString>> out;
        for (const wxString& message : sent) {
            const auto fields = Fields(message);
            long c = -1;
            if (fields.size() > 1 && fields[1].ToLong(&c) && c == code)
                out.push_back(fields);
        }
        return out;
    }
    // Writes the two members of the main window directly, so a test can set up a waiting table
    // without the steps that normally lead there.
    void SetPending(int table, int activity)
    {
        pendingTableId = table;
        pendingActivityId = activity;
    }
    std::pair<int, int> Pending() const { return {pendingTableId, pendingActivityId}; }
    // The window is stored in the main window's own claimResponse, so the code under test finds it
    // there as if it had opened it itself. The returned pointer is for watching the window, which
    // has the main window as its parent.
    ClaimResponseFrame* OpenClaimResponse()
    {
        claimResponse = new ClaimResponseFrame(this, wxID_ANY, "ClaimResponse");
        claimResponse->Show();
        return claimResponse;
    }
    // Looks only at the pointer. The window itself can live a little longer after the pointer is
    // cleared, so a test for its end needs a weak reference as well.
    bool HasClaimResponse() const { return claimResponse != nullptr; }

    // Grows through the whole test, with what the start of the window sends included. Clear it
    // just before the step whose messages are to be counted.
    std::vector<wxString> sent;
    bool forward = false;
    int tournamentControls = 0;
};

// The table panel as far as the main window asks it: the auction and the tricks for review.
class ReviewView : public kestro::test::FakeTableView
{
public:
    // The request is noted even when the answer is a refusal. Setting showBiddingWorks to false
    // makes this view a table that will not change its auction display, and the caller has to cope
    // with the false.
    bool ShowBidding(bool show) override
    {
        bidding.push_back(show);
        return showBiddingWorks;
    }
    void ShowTricks(bool show) override { tricks.push_back(show); }
    // Keeps the values in the order they came, negative ones too, so a test can compare the whole
    // series or only the last.
    void StartRoundTimer(int seconds) override { roundTimer.push_back(seconds); }
    void SetTournamentMode(bool on) override { tournamentMode.push_back(on); }

    bool showBiddingWorks = true;
    std::vector<bool> bidding;
    std::vector<bool> tricks;
    std::vector<int> roundTimer;
    std::vector<bool> tournamentMode;
};

const char* const kDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

// Shared by all tests below: a shown main window whose table controller talks to the recording
// view instead of the real table panel. The tests drive either the game model, which notifies the
// window, or the window's own methods, and then read the menus, the view's records and the sent
// messages.
class GameWindow : public AppTest
{
protected:
    // The order matters. The base fixture comes first, the global frame pointer is set before the
    // layout is made, and the fake view is put in last, so what the table is asked during layout
    // and start does not appear in its records.
    void SetUp() override
    {
        AppTest::SetUp();
        game = new GameFrame();
        g_clientFrame = game;
        game->CreateLayout();
        game->Show();
        game->Start();
        game->GetController()->SetView(&view);
        kestro::test::Pump(50);
    }
    // Undoes the set-up in reverse: the view is taken away first, so that the shutdown no longer
    // reaches the fake, then the window closes, and the base fixture goes last because the window
    // still uses what it provides.
    void TearDown() override
    {
        // The pointer is null if the base set-up failed before the window was made. A test may
        // also have shut the window down itself, and then Shutdown is not called again.
        if (game) {
            game->GetController()->SetView(nullptr);
            wxWeakRef<wxWindow> alive(game);
            if (!game->IsShutDown())
                game->Shutdown();
            // wxWidgets puts off the deletion of top-level windows until events are handled. The
            // loop runs until the weak reference is cleared, for at most 3 seconds, so that the
            // window does not outlive the base fixture.
            kestro::test::PumpUntil([&] { return !alive; }, 3000);
        }
        AppTest::TearDown();
    }

    Game& TheGame() { return core->GetGame(); }
    User& Me() { return core->GetOwnUser(); }
    wxMenuBar* Bar() { return game->GetMenuBar(); }
    // A board dealt by north, announced.
    void NewBoard(int id = 1, int number = 3)
    {
        // StartBoard changes the model only; the menus and the view follow at NotifyBoardChanged.
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(TheGame().StartBoard(id, 1, number, CHAIR_NORTH, 1, kDeal));
        TheGame().NotifyBoardChanged();
    }
    void Calls(std::initializer_list<int> codes)
    {
        // Each call is made for the seat whose turn it is, so a list runs round the table from the
        // dealer. With north dealing, {14, 81, 81, 81} gives 14 to north and 81 to east, south and
        // west, which closes the auction and leaves the lead to east.
        for (int code : codes)
            ASSERT_TRUE(TheGame().AcceptBid(Bid(code), TheGame().nextToBid)) << code;
    }
    void PlayOne()
    {
        Game& g = TheGame();
        // A copy, because the play moves nextToPlay on while the seat is still needed.
        const Chair seat = g.nextToPlay;
        // Takes the first card in the hand that is unplayed and legal, so the same deal and calls
        // give the same play each time.
        for (const Card& card : g.currentBoard->hands[seat.value])
            if (!card.played && g.IsPlayLegal(card, seat)) {
                // The method returns straight after the play, so the loop does not go on over a
                // hand that the play has just changed.
                ASSERT_TRUE(g.PlayCard(card, seat));
                return;
            }
        ADD_FAILURE() << "no legal card";
    }
    // The whole text of the message area. A test stores its length before a step and hands that to
    // NewLines afterwards, which leaves out all that was written earlier.
    wxString History() const { return game->GetCommunicationPanel()->GetHistory()->GetValue(); }
    // The lines of the message area added since the mark.
    wxString NewLines(size_t mark) const { return History().Mid(mark); }
    // Sets just these three fields; the others keep the defaults of Activity. In the tests below
    // type 3 is a tournament, 4 a vugraph relay and 1 a competition.
    Activity MakeActivity(int id, int type, const wxString& name)
    {
        Activity a;
        a.id = id;
        a.type = type;
        a.name = name;
        return a;
    }

    // Not deleted by the fixture: the window goes by its own shutdown, which TearDown starts and
    // waits for.
    GameFrame* game = nullptr;
    ReviewView view;
};

// The sections below build on each other: the same board goes from the auction through all 52
// cards to its end, and each section needs the calls, cards and check marks left by the one
// before.
TEST_F(GameWindow, BoardNotificationsKeepTheMenusAndTheReviewInLine)
{
    // A visitor does not get the auction shown; a player does, and the menu item is checked.
    Me().seat = CHAIR_VISITOR;
    NewBoard();
    EXPECT_EQ(view.bidding.back(), false);
    // Looking at the last record alone would miss an auction that was shown for a moment and then
    // hidden, so all records are searched.
    EXPECT_EQ(std::count(view.bidding.begin(), view.bidding.end(), true), 0);
    EXPECT_TRUE(Bar()->IsEnabled(ID_PLAYING_REVIEW_BIDDING));
    Me().seat = CHAIR_SOUTH;
    NewBoard();
    EXPECT_EQ(view.bidding.back(), true);
    EXPECT_TRUE(Bar()->IsChecked(ID_PLAYING_REVIEW_BIDDING));
    // The auction cannot be hidden while it runs: the check mark stays.
    view.showBiddingWorks = false;
    // The view refuses the request, so the menu must keep showing what the table really shows, not
    // what was asked for.
    game->ShowReviewBidding(false);
    EXPECT_TRUE(Bar()->IsChecked(ID_PLAYING_REVIEW_BIDDING));
    view.showBiddingWorks = true;

    // An undo during the auction shows it and hides the tricks.
    Calls({14, 81});
    view.bidding.clear();
    // Takes back the one 81, leaving 14 as the only call. That is why exactly three more 81s close
    // the auction further down.
    TheGame().Undo(1);
    EXPECT_EQ(view.bidding, (std::vector<bool>{true}));
    EXPECT_EQ(view.tricks, (std::vector<bool>{false}));
    Calls({81, 81, 81});
    ASSERT_TRUE(TheGame().currentHistory->auctionClosed);

    // "Show Last Trick" comes with the first completed trick.
    Bar()->Enable(ID_PLAYING_VIEW_PREVIOUS_TRICK, false);
    // The item was switched off by hand just above, so it can only come on through the play. Three
    // cards leave the trick open and the fourth completes it.
    for (int i = 0; i < 3; ++i)
        PlayOne();
    EXPECT_FALSE(Bar()->IsEnabled(ID_PLAYING_VIEW_PREVIOUS_TRICK));
    PlayOne();
    EXPECT_TRUE(Bar()->IsEnabled(ID_PLAYING_VIEW_PREVIOUS_TRICK));
    Bar()->Check(ID_PLAYING_VIEW_PREVIOUS_TRICK, true);

    // An undo during the play changes only the menus.
    view.bidding.clear();
    view.tricks.clear();
    TheGame().Undo(1);
    EXPECT_TRUE(view.bidding.empty());
    EXPECT_TRUE(view.tricks.empty());
    // The controls are only marked as needing an update at this point, so the mark is tested and
    // not the finished state of each control.
    EXPECT_TRUE(game->AreControlsDirty());

    // The 51st card holds nothing; the 52nd holds server input for a moment.
    while (TheGame().currentHistory->cardsPlayed < 51)
        PlayOne();
    EXPECT_FALSE(game->IsInputHeld());
    PlayOne();
    EXPECT_EQ(TheGame().currentHistory->cardsPlayed, 52);
    EXPECT_TRUE(game->IsInputHeld());
    // The hold ends while events are handled, hence the waiting loop. The 6 seconds are an upper
    // limit and not the length of the hold.
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !game->IsInputHeld(); }, 6000)) << "the hold ends by itself";

    // The end of the board: the result of this board is awaited, the review menus go, an open
    // claim response window closes.
    wxWeakRef<wxWindow> claim(game->OpenClaimResponse());
    // Emptied so that the comparison below covers only what the end of the board asks for: one
    // call, with false.
    view.bidding.clear();
    TheGame().EndBoard();
    // The pointer must be cleared at once, while the window itself may take some event handling to
    // go. The weak reference follows that second part.
    EXPECT_FALSE(game->HasClaimResponse());
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !claim; }, 2000));
    // The value is the board's id, 1 by default in NewBoard, and not its number, which is 3.
    EXPECT_EQ(game->GetBoardAwaitingResult(), 1);
    EXPECT_EQ(view.bidding, (std::vector<bool>{false}));
    EXPECT_FALSE(Bar()->IsEnabled(ID_PLAYING_REVIEW_BIDDING));
    EXPECT_FALSE(Bar()->IsChecked(ID_PLAYING_VIEW_PREVIOUS_TRICK));
}

// F3 and Shift+F3 pressed on the keyboard (through the X server, as a person presses them) turn
// their check items over, each press the other way, as a click in the menu does (F4: the table view
// test, which has a last trick to show).
TEST_F(GameWindow, FunctionKeysTurnTheirCheckItemsOver)
{
    Me().seat = CHAIR_SOUTH;
    NewBoard();
    wxUIActionSimulator sim;
    sim.MouseMove(game->GetScreenRect().GetPosition() + wxPoint(40, 80));
    kestro::test::Pump(100);

    struct Key {
        const char* name;
        int key;
        int modifiers;
        int id;
    };
    const Key keys[] = {
        {"F3", WXK_F3, wxMOD_NONE, ID_PLAYING_REVIEW_BIDDING},
        {"Shift+F3", WXK_F3, wxMOD_SHIFT, ID_PLAYING_DOCK_BIDDING},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        // Two presses go over and back, so both directions are tried whatever state the item
        // starts in, and each item ends as it began.
        for (int press = 0; press < 2; ++press) {
            const bool before = Bar()->IsChecked(k.id);
            const size_t biddingCalls = view.bidding.size();
            sim.Char(k.key, k.modifiers);
            // The key travels through the X server and arrives as an event later, so the change is
            // waited for and not read straight after the press.
            EXPECT_TRUE(kestro::test::PumpUntil([&] { return Bar()->IsChecked(k.id) != before; }, 2000))
                << "press " << press << " from " << before;
            if (k.id == ID_PLAYING_REVIEW_BIDDING) {
                // Exactly one request for each press: a key handled twice, once as a shortcut and
                // once as a menu click, would show here. The assertion also guards the reading of
                // the last record.
                ASSERT_EQ(view.bidding.size(), biddingCalls + 1);
                EXPECT_EQ(view.bidding.back(), !before);
            }
            if (k.id == ID_PLAYING_DOCK_BIDDING) {
                EXPECT_EQ(config->DockBidding, !before);
            }
        }
    }
}

// All four conditions are needed: seat 4, the setting on, at least one card played, and the wish
// to see the tricks. The first row meets them all, and each other row breaks just one, so a
// failing row points to the condition that was lost.
TEST_F(GameWindow, TricksAreReviewedOnlyByASpectatorWithTheSettingOnceACardIsPlayed)
{
    struct Case {
        int seat;
        bool setting;
        int cards;
        bool wanted;
        bool shown;
    } cases[] = {
        {4, true, 1, true, true},  {4, true, 1, false, false}, {4, false, 1, true, false},
        {4, true, 0, true, false}, {2, true, 1, true, false},  {5, true, 1, true, false},
    };
    for (const Case& c : cases) {
        // The same board is started afresh for each row, so the cards counted in one row do not
        // carry over to the next.
        Me().seat = Chair(c.seat);
        NewBoard();
        Calls({14, 81, 81, 81});
        for (int i = 0; i < c.cards; ++i)
            PlayOne();
        config->ShowTricksAfterLead = c.setting;
        view.tricks.clear();
        game->SetReviewTricks(c.wanted);
        // A refusal is also passed on: the view gets one call with false, not silence, so tricks
        // that were still on show would be hidden.
        EXPECT_EQ(view.tricks, (std::vector<bool>{c.shown})) << c.seat << " " << c.setting << " " << c.cards;
    }
}

// Going offline takes away the review of the bidding and the played tricks with the table.
TEST_F(GameWindow, GoingOfflineHidesTheBiddingReviewAndThePlayedTricks)
{
    // The same state as the first row of the test above, so the tricks are really on show before
    // the connection goes. Otherwise the false at the end would prove nothing.
    Me().seat = Chair(4);
    NewBoard();
    Calls({14, 81, 81, 81});
    PlayOne();
    config->ShowTricksAfterLead = true;
    game->SetReviewTricks(true);
    ASSERT_EQ(view.tricks.back(), true);
    // Set by hand, so that going offline starts from a seat at a table and not from the lobby.
    Me().locationState = LOCATION_TABLE_GUEST;
    view.bidding.clear();
    view.tricks.clear();
    game->SetConnected(false);
    EXPECT_EQ(Me().locationState, LOCATION_OFFLINE);
    // The last element of an empty vector must not be read, so the test stops here if nothing was
    // asked of the view.
    ASSERT_FALSE(view.bidding.empty());
    EXPECT_FALSE(view.bidding.back());
    ASSERT_FALSE(view.tricks.empty());
    EXPECT_FALSE(view.tricks.back());
}

TEST_F(GameWindow, TheUpperPaneSwapsBetweenLobbyAndTable)
{
    wxSplitterWindow* upper = game->GetUpperSplitter();
    wxSplitterWindow* lower = game->GetCommunicationSplitter();
    wxWindow* table = game->GetController()->GetTablePanel();
    ASSERT_EQ(upper->GetWindow1(), game->GetLobbyPanel());
    // Asks for the lobby while it is already there: nothing may be swapped or split by it.
    game->ShowTableView(false);
    EXPECT_EQ(upper->GetWindow1(), game->GetLobbyPanel());
    EXPECT_FALSE(lower->IsSplit());
    EXPECT_FALSE(game->GetUserList()->IsShown());

    // The second round asks for the table when it is already shown. The panes must stay in place,
    // with no second split.
    for (int i = 0; i < 2; ++i) {
        game->ShowTableView(true);
        EXPECT_EQ(upper->GetWindow1(), table);
        EXPECT_TRUE(table->IsShown());
        EXPECT_FALSE(game->GetLobbyPanel()->IsShown());
        ASSERT_TRUE(lower->IsSplit());
        EXPECT_EQ(lower->GetSplitMode(), wxSPLIT_VERTICAL);
        EXPECT_EQ(lower->GetWindow1(), game->GetCommunicationPanel());
        EXPECT_EQ(lower->GetWindow2(), game->GetUserList());
        EXPECT_TRUE(game->GetUserList()->IsShown());
    }
    kestro::test::Pump(100);
    kestro::test::SaveScreenshot(game, "main_window_table_pane");

    // Any value other than 1 would do. It makes the reset visible, since the controller's id must
    // be back at 1 after the table is left.
    game->GetController()->id = 42;
    game->ShowTableView(false);
    EXPECT_EQ(upper->GetWindow1(), game->GetLobbyPanel());
    EXPECT_FALSE(table->IsShown());
    EXPECT_TRUE(game->GetLobbyPanel()->IsShown());
    EXPECT_FALSE(lower->IsSplit());
    EXPECT_FALSE(game->GetUserList()->IsShown());
    EXPECT_EQ(game->GetController()->id, 1) << "leaving the table resets the controller";
}

TEST_F(GameWindow, ANewActivityTakesTheUserToTheLobbyAndSetsItsWindows)
{
    // At a table in activity 5; the same activity again keeps the table.
    config->CurrentActivity = MakeActivity(5, ACTIVITY_TEAMS, "Teams");
    // The current activity was written straight into the settings, so no change of activity has
    // been handled yet. This step brings up the table, which the assertion makes sure of before
    // the real test starts.
    game->SetConnectionState(3);
    ASSERT_EQ(game->GetUpperSplitter()->GetWindow1(), game->GetController()->GetTablePanel());
    game->OnConfig(MakeActivity(5, ACTIVITY_TEAMS, "Teams"));
    EXPECT_EQ(Me().locationState, LOCATION_TABLE_HOST);
    EXPECT_EQ(game->GetUpperSplitter()->GetWindow1(), game->GetController()->GetTablePanel());

    // A tournament: the lobby, the tournament record, the tournament mode, the countdown kept.
    game->UpdateTimerLabels(1, 600);
    game->GetCompetitionResultFrame()->Show();
    // A different id, 8 in place of 5, is what sends the user back to the lobby. The call just
    // before had the same id and moved nothing.
    game->OnConfig(MakeActivity(8, 3, "Sunday cup"));
    EXPECT_EQ(Me().locationState, LOCATION_LOBBY);
    EXPECT_EQ(game->GetUpperSplitter()->GetWindow1(), game->GetLobbyPanel());
    EXPECT_EQ(config->CurrentActivity.id, 8);
    Tournament* cup = core->GetTournaments().FindByName("Sunday cup");
    ASSERT_TRUE(cup);
    EXPECT_EQ(cup->id, 8);
    EXPECT_EQ(view.tournamentMode.back(), true);
    EXPECT_TRUE(Bar()->IsEnabled(ID_CLUB_TOURNAMENT));
    EXPECT_FALSE(Bar()->IsEnabled(ID_VIEW_COMPETITION_RESULTS));
    EXPECT_FALSE(game->GetCompetitionResultFrame()->IsShown());
    // Tested as more than zero because the clock is running; the exact number of seconds left
    // depends on how long the test has taken.
    EXPECT_GT(game->GetLobbyPanel()->GetActivityPanel()->GetRemainingSeconds(), 0);
    // One update in all since the window was made, so the repeated activity 5 caused none.
    EXPECT_EQ(game->tournamentControls, 1);

    // A competition leaves the results window and the quick match alone and clears the countdown.
    Carousel& carousel = game->GetServerRequest()->GetCarousel();
    carousel.SetAvailability(1, false);
    game->GetCompetitionResultFrame()->Show();
    // The 600 seconds started before the tournament are still running here, which makes the zero
    // below a real clearing. The relay therefore needs a countdown of its own.
    game->OnConfig(MakeActivity(9, 1, "Competition"));
    EXPECT_TRUE(carousel.IsAvailable());
    EXPECT_TRUE(game->GetCompetitionResultFrame()->IsShown());
    EXPECT_TRUE(Bar()->IsEnabled(ID_VIEW_COMPETITION_RESULTS));
    EXPECT_FALSE(Bar()->IsEnabled(ID_CLUB_TOURNAMENT));
    EXPECT_EQ(game->GetLobbyPanel()->GetActivityPanel()->GetRemainingSeconds(), 0);
    EXPECT_FALSE(game->GetController()->showPlayedCards);

    // A vugraph relay: played cards shown, the quick match unavailable.
    game->UpdateTimerLabels(4, 300);
    game->OnConfig(MakeActivity(10, 4, "Relay"));
    EXPECT_FALSE(carousel.IsAvailable());
    EXPECT_FALSE(game->GetCompetitionResultFrame()->IsShown());
    EXPECT_TRUE(game->GetController()->showPlayedCards);
    EXPECT_TRUE(Bar()->IsChecked(ID_VIEW_SHOW_PLAYED_CARDS));
    EXPECT_GT(game->GetLobbyPanel()->GetActivityPanel()->GetRemainingSeconds(), 0);
    // Taking a player's seat turns the played cards off again.
    Me().seat = CHAIR_WEST;
    // The seat has to be set first, since the method gets no argument and must learn from the
    // user's own record that it is a player's seat.
    game->OnSeatTaken();
    EXPECT_FALSE(game->GetController()->showPlayedCards);
    EXPECT_FALSE(Bar()->IsChecked(ID_VIEW_SHOW_PLAYED_CARDS));
}

TEST_F(GameWindow, ActivityChangeIsBusyAndJoinsThePendingTableOfThatActivity)
{
    config->CurrentActivity = MakeActivity(5, ACTIVITY_TEAMS, "Teams");
    // Gives the start of the change a running clock to clear; without it the zero below would hold
    // anyway.
    game->UpdateTimerLabels(3, 90);
    game->OnActivityChangeStart();
    EXPECT_TRUE(game->IsBusy());
    EXPECT_EQ(game->GetLobbyPanel()->GetActivityPanel()->GetRemainingSeconds(), 0);
    EXPECT_EQ(view.roundTimer.back(), -1);

    // A join needs a table other than 1 and an activity equal to the current one, 5. Table 7 in
    // activity 5 is joined; table 1 in activity 5 and table 7 in activity 6 are not.
    struct Case {
        int table, activity;
        bool joins;
    } cases[] = {{7, 5, true}, {1, 5, false}, {7, 6, false}};
    for (const Case& c : cases) {
        game->sent.clear();
        game->SetPending(c.table, c.activity);
        game->OnActivityChangeStart();
        game->OnActivityChangeEnd();
        // In the first case the start at the top of the test has had no end yet, so two starts are
        // closed by one end. Being busy is a state here, not a count.
        EXPECT_FALSE(game->IsBusy());
        EXPECT_TRUE(game->AreChatTargetsDirty());
        const auto joins = game->SentWith(CMD_TABLE_JOIN_BY_ID);
        if (c.joins) {
            ASSERT_EQ(joins.size(), 1u) << c.table;
            EXPECT_EQ(joins[0][2], "7");
            // Both values go back to -1 once the join is sent, so the next change of activity does
            // not join the same table again.
            EXPECT_EQ(game->Pending(), std::make_pair(-1, -1));
        } else {
            EXPECT_TRUE(joins.empty()) << c.table << " " << c.activity;
            EXPECT_EQ(game->Pending(), std::make_pair(c.table, c.activity)) << "still pending";
        }
    }
}

TEST_F(GameWindow, TheResultOfTheAwaitedBoardIsNoticedOnce)
{
    Me().loginName = "anna";
    config->CurrentActivity = MakeActivity(5, ACTIVITY_TEAMS, "Teams");
    // Percentages are stored times 100: 5500 for north-south reads 55.00%, and 4500 for east-west
    // reads 45.00%. The viewing chair picks the side. With scoring 2 the stored 55 is shown
    // directly as +55 IMP, together with the datum score.
    struct Case {
        const char* name;
        int scoring;
        int state;
        bool scoreVisible;
        int viewing; // the board's viewing chair (the user is not among the players)
        bool awaited;
        const char* expected; // the notice's text after "Board 3, "; null: no notice
    } cases[] = {
        {"normal", 1, 1, true, 2, true, "\\[55.00%\\]$"},
        {"east-west for east", 1, 1, true, 1, true, "\\[45.00%\\]$"},
        {"east-west for a spectator's chair", 1, 1, true, 4, true, "\\[45.00%\\]$"},
        {"score hidden", 1, 1, false, 2, true, "\\[\\]$"},
        {"cancelled", 1, 2, true, 2, true, nullptr},
        {"unfinished", 1, 0, true, 2, true, nullptr},
        {"artificial", 1, 3, true, 2, true, " by S \\[55.00% \\(.+\\)\\]$"},
        {"butler", 2, 1, true, 2, true, "\\[\\+55 IMP \\(datum score = 420\\)\\]$"},
        {"not awaited", 1, 1, true, 2, false, nullptr},
    };
    // Each case gets its own id, from 101 on, so no result or awaited board of an earlier case can
    // mix with it.
    int id = 100;
    for (const Case& c : cases) {
        ++id;
        // When this is skipped, no board is awaited, because the case before ended with the
        // awaited id at -1.
        if (c.awaited) {
            // As at the end of a board at the user's table.
            ASSERT_TRUE(TheGame().StartBoard(id, c.scoring, 3, CHAIR_NORTH, 1, kDeal));
            TheGame().EndBoard();
            ASSERT_EQ(game->GetBoardAwaitingResult(), id);
        }
        CBoard* board = TheGame().NewHistoryBoard(id);
        ASSERT_TRUE(board);
        board->number = 3;
        board->scoring = c.scoring;
        board->showResultScores = c.scoreVisible;
        board->datumScore = 420;
        board->viewingChair = Chair(c.viewing);
        ::History* history = board->GetHistory(1);
        ASSERT_TRUE(history);
        history->declarer = CHAIR_SOUTH;
        history->contract = Bid(3, 5);
        history->scoreStatus = c.state;
        history->resultNS = 5500;
        history->resultEW = 4500;
        if (c.scoring == 2) {
            history->resultNS = 55;
            history->resultEW = -55;
        }
        // Hidden again for each case, so that its being shown below is due to this result and not
        // to the one before.
        game->GetBoardResultFrame()->Hide();
        const size_t mark = History().length();
        game->OnHistoryResult(history, false);
        EXPECT_TRUE(game->GetBoardResultFrame()->IsShown()) << c.name;
        const wxString added = NewLines(mark);
        // A cancelled board has a null pattern but is not silent: it gets a sentence of its own
        // and no score.
        if (c.state == 2) {
            EXPECT_NE(added.Find("Board 3 has been cancelled."), wxNOT_FOUND) << c.name << ": " << added;
        } else if (!c.expected) {
            EXPECT_EQ(added, "") << c.name;
        } else {
            wxString line = added;
            // The patterns end in $, so the line break that comes with the notice has to go first.
            line.Trim().Trim(false);
            EXPECT_TRUE(line.StartsWith("Board 3, ")) << c.name << ": " << line;
            EXPECT_TRUE(wxRegEx(c.expected).Matches(line)) << c.name << ": " << line;
        }
        // The waiting ends with the first result whatever its state, cancelled and unfinished ones
        // included. That is what keeps the second call below from writing again.
        EXPECT_EQ(game->GetBoardAwaitingResult(), -1) << c.name;
        // The same result again: the window, but no second notice.
        const size_t again = History().length();
        game->OnHistoryResult(history, false);
        EXPECT_EQ(NewLines(again), "") << c.name;
    }
}

TEST_F(GameWindow, TheBoardResultsWindowIsMadeAtTheFirstResultAndHoldsEveryResult)
{
    // Not made at start; the first result makes it (hidden) and it lists that board.
    auto made = [&] {
        // Searches the children by id, so the question is answered without using the window's
        // getter.
        for (wxWindow* child : game->GetChildren())
            if (child->IsTopLevel() && child->GetId() == ClientFrame::ID_BOARD_RESULT_FRAME)
                return true;
        return false;
    };
    EXPECT_FALSE(made());
    // Two boards with ids 31 and 32 get the numbers 1 and 2. The first result has to make the
    // window and be listed too, so a count of two at the end shows that it was not lost.
    for (int id : {31, 32}) {
        CBoard* board = TheGame().NewHistoryBoard(id);
        ASSERT_TRUE(board);
        board->number = id - 30;
        board->liveHistory = board->GetHistory(1);
        ASSERT_TRUE(board->liveHistory);
        game->OnBoardResult(board);
        ASSERT_TRUE(made()) << id;
    }
    BoardResultFrame* results = game->GetBoardResultFrame();
    EXPECT_FALSE(results->IsShown());
    EXPECT_EQ(results->GetBoardsPage()->GetList()->GetCount(), 2u);
}

TEST_F(GameWindow, VugraphResultsMakeNoNoticeAndUpdatesOpenNoWindow)
{
    config->CurrentActivity = MakeActivity(11, 4, "Relay");
    ASSERT_TRUE(TheGame().StartBoard(7, 1, 3, CHAIR_NORTH, 1, kDeal));
    TheGame().EndBoard();
    CBoard* board = TheGame().NewHistoryBoard(7);
    ASSERT_TRUE(board);
    ::History* history = board->GetHistory(1);
    history->scoreStatus = 1;
    history->declarer = CHAIR_NORTH;
    const size_t mark = History().length();
    // For a relay the result neither writes a notice nor ends the waiting, unlike the results in
    // the test for awaited boards.
    game->OnHistoryResult(history, false);
    EXPECT_EQ(NewLines(mark), "");
    EXPECT_EQ(game->GetBoardAwaitingResult(), 7) << "still awaited";
    config->CurrentActivity = MakeActivity(5, ACTIVITY_TEAMS, "Teams");
    game->GetBoardResultFrame()->Hide();
    // The true marks an update of a known result. Board 7 is still awaited and the activity now
    // allows notices, so only this flag can keep the window closed and the message area unchanged.
    game->OnHistoryResult(history, true);
    EXPECT_FALSE(game->GetBoardResultFrame()->IsShown());
    EXPECT_EQ(NewLines(mark), "");
}

TEST_F(GameWindow, ErasedResultsLeaveTheGame)
{
    CBoard* board = TheGame().NewHistoryBoard(20);
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->GetHistory(1));
    ASSERT_TRUE(board->GetHistory(2));
    // Erases one of the two results made above; the other has to stay with the board.
    game->OnHistoryErase(board->FindHistory(1));
    EXPECT_FALSE(board->FindHistory(1));
    EXPECT_TRUE(board->FindHistory(2));
    game->OnBoardErase(board);
    // Looked up by id and not through the old pointer, which must not be used once the board has
    // been erased.
    EXPECT_FALSE(TheGame().FindBoard(20));
    // Both methods have to accept null, as a lookup that finds nothing gives.
    game->OnBoardErase(nullptr);
    game->OnHistoryErase(nullptr);
}

TEST_F(GameWindow, CountdownsShowTheirLabelsAndTheRoundClock)
{
    ActivityFrontPanel* front = game->GetLobbyPanel()->GetActivityPanel();
    struct Case {
        int kind;
        int seconds;
        const char* label;
    } cases[] = {
        {1, 120, "Time before start:"},
        {2, 900, "Remaining time of round 2/5:"},
        {3, 60, "Remaining time to finish board:"},
        {4, 30, "Time before start:"},
        {7, 30, ""},
        {0, -1, nullptr},
    };
    config->CurrentActivity = MakeActivity(8, 3, "Sunday cup");
    // The record has the id of the current activity, 8, which is how the label finds it. Its
    // values 2 and 5 become the "round 2/5" in the text.
    Tournament* cup = core->GetTournaments().GetOrCreate(8);
    cup->valueA = 2;
    cup->rounds = 5;
    for (const Case& c : cases) {
        game->UpdateTimerLabels(c.kind, c.seconds);
        // The last row stops the countdown, so it has no label to compare; the clock must be empty
        // and hidden. It comes after the others because it needs a running clock to stop.
        if (!c.label) {
            EXPECT_EQ(front->GetRemainingSeconds(), 0);
            EXPECT_FALSE(front->m_clock->IsShown());
            continue;
        }
        EXPECT_EQ(front->m_info->GetLabel(), c.label) << c.kind;
        EXPECT_GT(front->GetRemainingSeconds(), 0) << c.kind;
    }
    EXPECT_EQ(view.roundTimer, (std::vector<int>{900})) << "only the round's end starts the table's clock";
    // Without a current tournament the label is empty, and both clocks still start.
    config->CurrentActivity = MakeActivity(9, 3, "Another");
    // Activity 9 has no tournament record, so there is no round to name. The missing text must not
    // keep the countdown or the table's clock from starting.
    game->UpdateTimerLabels(2, 50);
    EXPECT_EQ(front->m_info->GetLabel(), "");
    EXPECT_GT(front->GetRemainingSeconds(), 0);
    EXPECT_EQ(view.roundTimer.back(), 50);
}

TEST_F(GameWindow, LevelUpdatesStoreTheLevelAndTellTheChange)
{
    Me().SetServerLevel(1, 5);
    size_t mark = History().length();
    // The last argument makes the update silent: the level goes from 5 to 6 without a line in the
    // message area. The cases below start from that 6.
    game->OnLevelUpdate(6, 1, 40, 5512, true);
    EXPECT_EQ(Me().GetServerLevel(1), 6);
    EXPECT_EQ(NewLines(mark), "") << "silent";
    struct Case {
        int level;
        const char* expected;
    } cases[] = {
        {7,
         "You played 20 pairs boards on which you achieved an average of 55.12%. You have been promoted to level 7."},
        {7, "You played 20 pairs boards on which you achieved an average of 55.12%. You have maintained yourself at "
            "level 7."},
        {4, "You played 20 pairs boards on which you achieved an average of 55.12%. You have been demoted to level 4."},
    };
    // The sentence depends on the stored level, so the order of the rows counts: 6 to 7 is a
    // promotion, 7 to 7 is kept, and 7 to 4 is a demotion. The average 5512 is shown as 55.12%.
    for (const Case& c : cases) {
        mark = History().length();
        game->OnLevelUpdate(c.level, 1, 20, 5512, false);
        EXPECT_NE(NewLines(mark).Find(c.expected), wxNOT_FOUND) << NewLines(mark);
    }
    // Levels above the cap become stars.
    const int cap = 10;
    config->MaxLevel[1] = cap;
    mark = History().length();
    // Level 12 with a cap of 10 is written as the cap and one star for each level above it, so 10
    // with two stars.
    game->OnLevelUpdate(12, 1, 20, 5512, false);
    EXPECT_NE(NewLines(mark).Find("level 10**."), wxNOT_FOUND) << NewLines(mark);
}

TEST_F(GameWindow, AnAbortDropsThePendingCard)
{
    Me().seat = CHAIR_EAST;
    NewBoard();
    Calls({14, 81, 81, 81});
    const Card* lead = nullptr;
    // East has the lead after north's call and three more. The loop runs on to the end, so it
    // keeps the last legal card; any legal one would do.
    for (const Card& card : TheGame().currentBoard->hands[CHAIR_EAST.value])
        if (TheGame().IsPlayLegal(card, CHAIR_EAST))
            lead = &card;
    ASSERT_TRUE(lead);
    // Played through the controller and not the game, so the card is left waiting for the server.
    // That pending state is what the abort has to undo.
    game->GetController()->PlayCard(*lead, CHAIR_EAST);
    ASSERT_TRUE(game->GetController()->IsPlayPending());
    view.log.clear();
    const size_t mark = History().length();
    game->OnAbort();
    EXPECT_NE(NewLines(mark).Find("Your request could not be executed."), wxNOT_FOUND);
    EXPECT_FALSE(game->GetController()->IsPlayPending());
    // The log was emptied before the abort, so this redraw belongs to it: the table must show the
    // card back in the hand.
    EXPECT_TRUE(view.Logged("RefreshBoard"));
}

// A line typed in the chat line and entered; with the setting, calls and cards are played.
TEST_F(GameWindow, TypedCallsAndCardsReachTheTableOnlyWithTheSetting)
{
    Me().seat = CHAIR_SOUTH;
    game->GetController()->host = "anna";
    NewBoard();
    // North and east have called, so it is the user's turn as south and a typed call can be
    // accepted.
    Calls({81, 81});
    CommunicationPanel* panel = game->GetCommunicationPanel();
    // ChangeValue sets the text without sending a text event, so nothing reacts until SendInput
    // gets 13, the code of the Enter key.
    auto enter = [&](const wxString& text) {
        panel->GetInput()->ChangeValue(text);
        panel->SendInput(13);
    };
    config->PlayByKeyboard = false;
    game->sent.clear();
    enter("1n");
    EXPECT_TRUE(game->SentWith(CMD_BID).empty());
    EXPECT_EQ(game->SentWith(CMD_CHAT).size(), 1u) << "without the setting it is chat";

    config->PlayByKeyboard = true;
    game->sent.clear();
    enter("1n");
    ASSERT_EQ(game->SentWith(CMD_BID).size(), 1u);
    // The first field is compared with itself and so left open. The others are the command, the
    // host of the table, the seat 2 for south, and the call, where "1n" has become 151.
    EXPECT_EQ(game->SentWith(CMD_BID)[0],
              (std::vector<wxString>{game->SentWith(CMD_BID)[0][0], "1", "anna", "2", "151"}));
    EXPECT_TRUE(game->SentWith(CMD_CHAT).empty());
    game->sent.clear();
    enter("hi");
    EXPECT_TRUE(game->SentWith(CMD_BID).empty());
    EXPECT_EQ(game->SentWith(CMD_CHAT).size(), 1u) << "not a call: chat";

    // Taken at the key press: a key that completes no call stays in the line as typed.
    config->AutoEnterPBK = true;
    // The event is handed straight to the panel and puts no character into the line. The result
    // tells whether the panel took the key; on false the normal typing would follow, which the
    // test has to do itself.
    auto key = [&](int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_uniChar = static_cast<wxChar>(code);
        event.SetEventObject(panel->GetInput());
        return panel->HandleKey(event);
    };
    game->sent.clear();
    EXPECT_FALSE(key('7'));
    EXPECT_TRUE(game->sent.empty());
    // The "7" as typed: the insertion point after it.
    panel->GetInput()->ChangeValue("7");
    panel->GetInput()->SetInsertionPointEnd();
    // In debug mode the call is echoed in the message area.
    core->SetDebug(true);
    const size_t mark = History().length();
    // The line holds "7" and this key would make it "7N", a complete call, so it is sent without
    // Enter as 751, the key counts as used and the line is emptied.
    EXPECT_TRUE(key('N'));
    ASSERT_EQ(game->SentWith(CMD_BID).size(), 1u);
    EXPECT_EQ(game->SentWith(CMD_BID)[0][4], "751");
    EXPECT_EQ(panel->GetInput()->GetValue(), "");
    EXPECT_TRUE(NewLines(mark).Contains("Bid ")) << NewLines(mark);
    // Switched off again so that the echo does not reach what runs after this.
    core->SetDebug(false);
}

TEST_F(GameWindow, TheTablesWindowAsksForTheActivitiesOnceWhenRefreshed)
{
    game->sent.clear();
    // With true the window is shown and its list is asked for once. The later call with false only
    // shows the hidden window again and sends nothing at all.
    GetLobbyHost()->ShowTables(true);
    EXPECT_TRUE(game->GetTablesFrame()->IsShown());
    EXPECT_EQ(game->SentWith(CMD_ACTIVITY_LIST).size(), 1u);
    game->sent.clear();
    game->GetTablesFrame()->Hide();
    game->ShowTables(false);
    EXPECT_TRUE(game->GetTablesFrame()->IsShown());
    EXPECT_TRUE(game->sent.empty());
}

} // namespace

// The play area's logic on a test clock, its card positions, and the trick counter's geometry.
#include <gtest/gtest.h>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "protocol/clock.h"
#include "table/cardimagestore.h"
#include "table/playpanel.h"
#include "table/trickcounterpanel.h"

#include <wx/image.h>

namespace {

// Checks the play area's rules and the layout arithmetic without opening a window or running an
// event loop. The fixture joins a PlayState to a hand-driven clock, a timer whose callback clears
// the area, and a game with one board. Tests feed cards to the area directly or write tricks into
// the board's history, then move the time on with Advance and look at the slots, the leader and
// the next seat. The layout tests call static functions and compare the results with numbers
// worked out by hand, and the last test does the same for tinting a card image.
Card C(int rank, int suit, bool played = true)
{
    Card card;
    card.rank = rank;
    card.suit = suit;
    card.played = played;
    return card;
}

// Unlike a bare table, this one can hand out a game, through which the area finds the current
// board and its tricks.
class FakeTable : public PlayAreaDelegate
{
public:
    Chair GetTopChair() const override { return top; }
    Game* GetGame() const override { return game; }
    Chair top = CHAIR_NORTH;
    Game* game = nullptr;
};

// The board is made but not current at first: the game has no current board until SetTrick runs,
// and one test relies on that.
class PlayStateTest : public ::testing::Test
{
protected:
    PlayStateTest()
        : scoped(clock), timer([this] { area.Clear(); }), board(new CBoard(&game)), history(*board->liveHistory)
    {
        area.delegate = &table;
        // The area gets a plain pointer to the fixture's timer, which is declared before the area
        // and so outlives it.
        area.clearTimer = &timer;
        table.game = &game;
    }
    // Who frees the board depends on the test. After SetTrick it belongs to the game; if SetTrick
    // was never called, or currentBoard was set back to null, it is freed here.
    ~PlayStateTest() override
    {
        // The game deletes its current board itself.
        if (game.currentBoard != board)
            delete board;
    }

    // Makes the board current, with trick i holding the given cards led by `first`.
    void SetTrick(int i, const Chair& first, std::initializer_list<Card> cards)
    {
        // From here on the game owns the board.
        game.currentBoard = board;
        game.currentHistory = &history;
        Trick& trick = history.tricks[i];
        trick.first = first;
        // Cards are stored in playing order, not by seat: cards[0] belongs to `first`, cards[1] to
        // the seat after it. A list shorter than four leaves the other cards as they were.
        int k = 0;
        for (const Card& card : cards)
            trick.cards[k++] = card;
    }

    // Nothing runs the timer in the background, so it is polled by hand after the clock has moved.
    // A due timer calls area.Clear() before this returns.
    void Advance(int ms)
    {
        clock.Advance(ms);
        timer.Poll();
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse: the clock must exist before the object that installs it, the game before its board,
    // and the board before the reference to its history.
    ManualClock clock;
    ScopedClock scoped;
    ClockTableTimer timer;
    FakeTable table;
    Game game;
    CBoard* board;
    History& history;
    PlayState area;
};

TEST_F(PlayStateTest, FourCardsStayForTheirTimeThenClear)
{
    area.AddCard(C(1, 4), CHAIR_WEST);
    area.AddCard(C(5, 4), CHAIR_NORTH);
    area.AddCard(C(9, 4), CHAIR_EAST);
    // Three cards are not a trick yet, so nothing is due to be cleared.
    EXPECT_FALSE(timer.IsRunning());
    area.AddCard(C(13, 4), CHAIR_SOUTH);
    EXPECT_EQ(area.leader, CHAIR_WEST);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_TRUE(area.IsSlotShown(seat)) << seat;
    EXPECT_EQ(area.slots[CHAIR_NORTH].rank, 5);
    EXPECT_TRUE(area.newTrick);
    ASSERT_TRUE(timer.IsRunning());

    // One millisecond short of the 5000 the trick stays for; the next step of 1 reaches the limit
    // exactly, and that must be enough.
    Advance(4999);
    EXPECT_EQ(area.leader, CHAIR_WEST);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_SOUTH));
    Advance(1);
    EXPECT_EQ(area.leader, CHAIR_NONE);
    EXPECT_EQ(area.next, CHAIR_NONE);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_FALSE(area.IsSlotShown(seat));
}

TEST_F(PlayStateTest, LeadWithinTheHoldStartsTheNextTrickAtOnce)
{
    for (int seat = 0; seat < 4; ++seat)
        area.AddCard(C(seat + 2, 2), Chair(seat));
    ASSERT_TRUE(timer.IsRunning());
    // Well within the 5000 ms, so the four cards are still lying there when the next lead comes.
    Advance(1200);
    area.AddCard(C(1, 3), CHAIR_EAST);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(area.leader, CHAIR_EAST);
    EXPECT_EQ(area.next, CHAIR_SOUTH);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(area.IsSlotShown(seat), seat == CHAIR_EAST) << seat;
    // Runs past the time at which the old trick would have been cleared: a timer left running
    // would take the new lead away.
    Advance(10000);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_EAST));
}

TEST_F(PlayStateTest, OwnCardShowsAtOnceAndItsEchoMovesOn)
{
    area.AddCard(C(3, 1), CHAIR_EAST);
    // The card shows, but the turn stays with south until the same card arrives through AddCard.
    area.AddPendingCard(C(7, 1), CHAIR_SOUTH);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_SOUTH));
    EXPECT_EQ(area.next, CHAIR_SOUTH);
    // The echo fills the slot that already shows the card and moves the turn on to west, without a
    // second card or a new leader.
    area.AddCard(C(7, 1), CHAIR_SOUTH);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_SOUTH));
    EXPECT_EQ(area.next, CHAIR_WEST);
    EXPECT_EQ(area.leader, CHAIR_EAST);

    // A pending card whose echo never comes stays until the area is cleared.
    area.AddPendingCard(C(8, 1), CHAIR_WEST);
    Advance(60000);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_WEST));
    area.Clear();
    EXPECT_FALSE(area.IsSlotShown(CHAIR_WEST));
}

TEST_F(PlayStateTest, OwnLeadAfterACompleteTrickClearsItFirst)
{
    for (int seat = 0; seat < 4; ++seat)
        area.AddCard(C(seat + 2, 2), Chair(seat));
    // A pending lead must do what a lead through AddCard does: stop the timer, empty the four
    // slots and become the first card of the new trick.
    area.AddPendingCard(C(1, 4), CHAIR_NORTH);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(area.leader, CHAIR_NORTH);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(area.IsSlotShown(seat), seat == CHAIR_NORTH) << seat;
    // The echo must not count as another lead; it just passes the turn to east.
    area.AddCard(C(1, 4), CHAIR_NORTH);
    EXPECT_EQ(area.next, CHAIR_EAST);
}

TEST_F(PlayStateTest, CardOfNoSeatFillsTheSeatInTurnOrIsIgnored)
{
    // With no trick begun there is no seat in turn, so a card without a player's seat has nowhere
    // to go.
    area.AddCard(C(4, 3), CHAIR_SPECTATOR);
    EXPECT_EQ(area.leader, CHAIR_NONE);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_FALSE(area.IsSlotShown(seat));
    area.AddCard(C(4, 3), CHAIR_NORTH);
    // North has led, so east is in turn and gets the card.
    area.AddCard(C(6, 3), CHAIR_NONE);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_EAST));
    EXPECT_EQ(area.next, CHAIR_SOUTH);
}

TEST_F(PlayStateTest, PreviousTrickOnRequestAndBackWithTheNextCard)
{
    SetTrick(0, CHAIR_WEST, {C(2, 4), C(3, 4), C(4, 4), C(5, 4)});
    history.tricks[0].winner = CHAIR_EAST;
    // One trick won makes tricks[1] the current one and tricks[0] the previous one.
    history.tricksEW = 1;
    SetTrick(1, CHAIR_EAST, {C(1, 1), C(6, 1)});
    area.SetBoard();
    // East led and south followed, so west's slot is still empty.
    EXPECT_EQ(area.leader, CHAIR_EAST);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_SOUTH));
    EXPECT_FALSE(area.IsSlotShown(CHAIR_WEST));

    ASSERT_TRUE(area.ShowPreviousTrick());
    EXPECT_TRUE(area.showingPrevious);
    // Four cards lie there, but this is a look back, so the timer that a newly completed trick
    // gets must not start.
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(area.leader, CHAIR_WEST);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(area.slots[seat].suit, 4) << seat;
    Advance(10000);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_NORTH)) << "the previous trick has no clear timer";

    // West plays: the game holds the card already, the area goes back to the current trick.
    history.tricks[1].cards[2] = C(9, 1);
    // Index 2 is west's, two seats after the leader, east. The area rebuilds the trick from the
    // history, so the cards of east and south come back as well.
    area.AddCard(C(9, 1), CHAIR_WEST);
    EXPECT_FALSE(area.showingPrevious);
    EXPECT_EQ(area.leader, CHAIR_EAST);
    EXPECT_EQ(area.slots[CHAIR_WEST].rank, 9);
    EXPECT_FALSE(area.IsSlotShown(CHAIR_NORTH));
    EXPECT_EQ(area.next, CHAIR_NORTH);

    // ShowCurrentTrick is the way back as well.
    ASSERT_TRUE(area.ShowPreviousTrick());
    EXPECT_TRUE(area.ShowCurrentTrick());
    EXPECT_FALSE(area.showingPrevious);
    EXPECT_EQ(area.leader, CHAIR_EAST);
}

TEST_F(PlayStateTest, NoPreviousTrickChangesNothing)
{
    // This card goes into the area alone; the game has no current board yet.
    area.AddCard(C(2, 2), CHAIR_SOUTH);
    EXPECT_FALSE(area.ShowPreviousTrick()) << "no board";
    // Now there is a board, but no trick has been won, so there is none before the current one.
    // The refusal must leave the area as it was.
    SetTrick(0, CHAIR_SOUTH, {C(2, 2)});
    EXPECT_FALSE(area.ShowPreviousTrick()) << "first trick";
    EXPECT_EQ(area.leader, CHAIR_SOUTH);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_SOUTH));

    // Also gives the board back to the fixture, whose destructor then deletes it.
    game.currentBoard = nullptr;
    EXPECT_FALSE(area.ShowCurrentTrick());
    // With no board to show, the area is emptied, not left with the old card.
    EXPECT_EQ(area.leader, CHAIR_NONE);
}

TEST_F(PlayStateTest, FinishedBoardShowsItsLastTrickForItsTime)
{
    for (int i = 0; i < 13; ++i) {
        // The rank tells the tricks apart: trick i holds rank i + 1, so a 13 in a slot can only
        // come from the last one.
        SetTrick(i, CHAIR_NORTH, {C(i + 1, 4), C(i + 1, 3), C(i + 1, 2), C(i + 1, 1)});
        history.tricks[i].winner = CHAIR_NORTH;
    }
    history.tricksNS = 13;
    // With 13 tricks won there is no next one to show, so the area takes tricks[12] and starts its
    // timer as for a trick just completed.
    area.SetBoard();
    EXPECT_EQ(area.slots[CHAIR_NORTH].rank, 13);
    EXPECT_TRUE(area.IsSlotShown(CHAIR_WEST));
    ASSERT_TRUE(timer.IsRunning());
    Advance(5000);
    EXPECT_EQ(area.leader, CHAIR_NONE);
}

TEST_F(PlayStateTest, SeatsTurnWithTheTopChair)
{
    // Places count clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. With east at the top,
    // north is three seats on and gets 3. With no top seat, north is taken as the top, so south
    // gets 2.
    struct Case {
        Chair top, seat;
        int place;
    } cases[] = {
        {CHAIR_NORTH, CHAIR_NORTH, 0}, {CHAIR_NORTH, CHAIR_EAST, 1}, {CHAIR_NORTH, CHAIR_SOUTH, 2},
        {CHAIR_NORTH, CHAIR_WEST, 3},  {CHAIR_EAST, CHAIR_EAST, 0},  {CHAIR_EAST, CHAIR_WEST, 2},
        {CHAIR_EAST, CHAIR_NORTH, 3},  {CHAIR_WEST, CHAIR_NORTH, 1}, {CHAIR_NONE, CHAIR_SOUTH, 2},
    };
    for (const Case& c : cases) {
        table.top = c.top;
        EXPECT_EQ(area.PlaceOf(c.seat), c.place) << c.top.value << " " << c.seat.value;
    }
}

TEST(CCPlayPanelLayout, CardsFormTheCrossOfTheWorkedExample)
{
    // The cards overlap around the middle. In the first case the top card covers rows 35 to 106
    // and the bottom one starts at 92, so they share 15 rows.
    struct Case {
        wxSize client, card;
        wxPoint top, right, bottom, left;
    } cases[] = {
        {{200, 200}, {52, 72}, {76, 35}, {94, 67}, {71, 92}, {53, 60}},
        {{300, 300}, {92, 130}, {108, 33}, {140, 91}, {99, 136}, {67, 78}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCPlayPanel::CardPosition(0, c.client, c.card), c.top);
        EXPECT_EQ(CCPlayPanel::CardPosition(1, c.client, c.card), c.right);
        EXPECT_EQ(CCPlayPanel::CardPosition(2, c.client, c.card), c.bottom);
        EXPECT_EQ(CCPlayPanel::CardPosition(3, c.client, c.card), c.left);
    }
}

TEST(DGPlayPanelLayout, BoxesShrinkToANarrowArea)
{
    // Line height 20: A = 140, B = 80; 140 / 3 x 1.2 is just below 56, so the boxes are 55 x 32
    // around (101, 100).
    DGPlayPanel::Box box = DGPlayPanel::Layout(wxSize(200, 200), 20);
    EXPECT_EQ(box.width, 55);
    EXPECT_EQ(box.height, 32);
    // Upper left corners, in the order of the places. Half of 55 is 27.5, and 101 - 27.5 is cut to
    // 73; the side boxes start at 100 - 16 = 84, and lie 44 to either side of 73.
    EXPECT_EQ(box.corners[0], wxPoint(73, 62));
    EXPECT_EQ(box.corners[1], wxPoint(117, 84));
    EXPECT_EQ(box.corners[2], wxPoint(73, 105));
    EXPECT_EQ(box.corners[3], wxPoint(29, 84));
    // Narrower than the trick area: A = 0.9 w = 90, B = 90 / 1.75.
    box = DGPlayPanel::Layout(wxSize(100, 100), 20);
    // 90 / 3 x 1.2 = 36. The height keeps the share of 32 in 80, which is 0.4: 0.4 x 51.4 = 20.6,
    // cut to 20.
    EXPECT_EQ(box.width, 36);
    EXPECT_EQ(box.height, 20);
}

// ---------------------------------------------------------------------------------------------

TEST(TrickCounterGeometry, SizesFollowTheWidth)
{
    // The last case is a panel with no width: it must give plain numbers and not fail on a
    // division.
    struct Case {
        int width, L, S, m, d;
        double r;
    } cases[] = {
        {290, 49, 35, 4, 14, 4.55},
        {100, 17, 12, 2, 4, 1.56},
        {0, 0, 0, 2, 0, 0.0},
    };
    for (const Case& c : cases) {
        const TrickCounterPanel::Metrics m = TrickCounterPanel::ComputeMetrics(c.width);
        EXPECT_EQ(m.L, c.L) << c.width;
        EXPECT_EQ(m.S, c.S) << c.width;
        EXPECT_EQ(m.m, c.m) << c.width;
        EXPECT_EQ(m.d, c.d) << c.width;
        // The one fractional value is compared with a tolerance; the others are whole numbers and
        // must match exactly.
        EXPECT_NEAR(m.r, c.r, 1e-9) << c.width;
    }
}

TEST(TrickCounterGeometry, LostLostWonLostAtWidth290)
{
    Game game;
    CBoard board(&game);
    History history(&board);
    // Seen from north, the tricks of east and west are lost, and south's is won because south is
    // the partner.
    const Chair winners[] = {CHAIR_EAST, CHAIR_WEST, CHAIR_SOUTH, CHAIR_EAST};
    for (int i = 0; i < 4; ++i)
        history.tricks[i].winner = winners[i];
    history.tricksNS = 1;
    history.tricksEW = 3;
    const auto m = TrickCounterPanel::ComputeMetrics(290);
    const auto cards = TrickCounterPanel::Layout(m, &history, CHAIR_NORTH);
    // Stops the test here if the count is wrong, as the loop below indexes four cards.
    ASSERT_EQ(cards.size(), 4u);
    // Cards overlap: the first is 49 wide, yet the second starts at 14.
    const int xs[] = {0, 14, 35, 42};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cards[i].x, xs[i]) << i;
        EXPECT_EQ(cards[i].ours, i == 2) << i;
        // Upright and lying cards share their lower edge.
        EXPECT_EQ(cards[i].y + cards[i].height, m.L) << i;
        // A won card stands, 35 wide; a lost one lies, 49 wide. As both end at 49, a lying card 35
        // high starts at y = 14.
        EXPECT_EQ(cards[i].width, cards[i].ours ? m.S : m.L) << i;
    }
}

TEST(TrickCounterGeometry, WhoCountsAsOurs)
{
    Game game;
    CBoard board(&game);
    History history(&board);
    const auto m = TrickCounterPanel::ComputeMetrics(290);
    EXPECT_TRUE(TrickCounterPanel::Layout(m, &history, CHAIR_NORTH).empty()) << "no trick yet";
    EXPECT_TRUE(TrickCounterPanel::Layout(m, nullptr, CHAIR_NORTH).empty());

    history.tricks[0].winner = CHAIR_NORTH;
    history.tricks[1].winner = CHAIR_SOUTH;
    // The counts still include this trick, so it gets a card, but one that is not ours.
    history.tricks[2].winner = CHAIR_NONE;
    history.tricksNS = 2;
    history.tricksEW = 1;
    auto cards = TrickCounterPanel::Layout(m, &history, CHAIR_NORTH);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0].ours);
    EXPECT_TRUE(cards[1].ours);
    EXPECT_FALSE(cards[2].ours) << "a winner that is no player seat";
    // Without a seat of one's own no trick is ours, not even those north and south won.
    cards = TrickCounterPanel::Layout(m, &history, CHAIR_NONE);
    for (const auto& c : cards)
        EXPECT_FALSE(c.ours);
}

// ---------------------------------------------------------------------------------------------

TEST(TintImage, MultipliesAndKeepsTheMaskColour)
{
    wxImage image(2, 1);
    image.SetRGB(0, 0, 200, 100, 50);
    image.SetRGB(1, 0, 1, 2, 3);
    // Pixel 1 has exactly this colour, so it stands for the transparent part of a card image.
    image.SetMaskColour(1, 2, 3);
    // Each channel is scaled by the tint's share of 255: 255 keeps the value and 0 removes it.
    TintImage(image, wxColour(128, 255, 0));
    EXPECT_EQ(image.GetRed(0, 0), 100); // 200 x 128/255 = 100.39
    EXPECT_EQ(image.GetGreen(0, 0), 100);
    EXPECT_EQ(image.GetBlue(0, 0), 0);
    // Tinted, this pixel would lose its blue (3 x 0 = 0), no longer match the mask colour and show
    // up as a solid dot.
    EXPECT_EQ(image.GetRed(1, 0), 1);
    EXPECT_EQ(image.GetGreen(1, 0), 2);
    EXPECT_EQ(image.GetBlue(1, 0), 3);
}

} // namespace

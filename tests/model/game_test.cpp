/*
 * Drives a Game through auction, play, undo and change of board, and reads the outcome from its
 * board, its history and the log that two observers share. The fixture starts a board from a known
 * deal and supplies calls and cards for the seat that is due, so a test can often state codes
 * alone. Play begins once the auction has closed, which is why many tests first bid a contract and
 * three passes. Accepted calls and cards reach both observers, refused ones neither, and the
 * replay methods stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "modelfakes.h"
#include "support/deals.h"

namespace {
using kestro::test::RoundRobinDeal;

// North all spades, east hearts, south diamonds, west clubs.
const char* const kSuitDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";
} // namespace

class GameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order of registration is the order of notification, so "table" comes before "main"
        // in the expected logs.
        game.observers->Add(&first);
        game.observers->Add(&second);
    }

    void Start(const Chair& dealer, const std::string& deal = RoundRobinDeal())
    {
        // ASSERT_TRUE leaves only this helper. If the start fails, the failure is recorded but the
        // calling test goes on.
        ASSERT_TRUE(game.StartBoard(11, 1, 3, dealer, 1, deal));
        // StartBoard itself tells the observers that a board has ended. Clearing the log lets a
        // test count just its own events.
        log.clear();
    }

    // Follows currentHistory anew on each call, since the pointer changes with the board. It is
    // null without a board, so live() needs one in progress.
    History& live() { return *game.currentHistory; }

    // Calls in turn from the seat to call; returns false at the first refusal.
    bool Bids(std::initializer_list<int> codes)
    {
        // nextToBid moves on with each accepted call and is read again for each code: with dealer
        // north, {11, 81} is one club by north and a pass by east.
        for (int code : codes)
            if (!game.AcceptBid(Bid(code), game.nextToBid))
                return false;
        return true;
    }

    // A legal card for the seat to play: the first unplayed card of the led suit, else the first
    // unplayed card.
    Card LegalCard() const
    {
        // Valid only while a seat is due to play; with nextToPlay at -1 the index would fall
        // before the first hand.
        const Card* hand = game.currentBoard->hands[game.nextToPlay.value];
        // Pass 0 accepts only the suit led, or any suit when none has been led. Pass 1 is reached
        // when that finds nothing, and then any unplayed card will do as a discard.
        for (int pass = 0; pass < 2; ++pass)
            for (int slot = 0; slot < 13; ++slot)
                if (!hand[slot].played && (pass == 1 || game.suitLed == 0 || hand[slot].suit == game.suitLed)) {
                    Card card = hand[slot];
                    return card;
                }
        // Reached when all 13 cards are played; the result is the empty card.
        return Card();
    }

    bool PlayNext() { return game.PlayCard(LegalCard(), game.nextToPlay); }

    FakeSettings settings;
    FakeApplication application;
    // Declared before the observers because they are built with it and write into it, and members
    // are initialized in declaration order.
    std::vector<std::string> log;
    RecordingObserver first{log, "table"};
    RecordingObserver second{log, "main"};
    Game game;
};

TEST_F(GameTest, WholeBoardFromCallsAndCards)
{
    // No board exists yet, and the notification must still go out.
    game.NotifyBoardChanged();
    // Calls StartBoard directly instead of Start, which would clear the board-ended lines that are
    // checked at the end.
    ASSERT_TRUE(game.StartBoard(11, 1, 3, CHAIR_EAST, 3, RoundRobinDeal()));
    game.NotifyBoardChanged();
    EXPECT_EQ(game.nextToBid, CHAIR_EAST);
    EXPECT_EQ(game.GetChairToAct(), CHAIR_EAST);

    // East passes, south bids 1S, west passes, north bids 4S and three passes close the auction.
    // South named spades first for its side and so declares, and west, the next seat, leads.
    ASSERT_TRUE(Bids({81, 14, 81, 44, 81, 81, 81}));
    EXPECT_TRUE(live().auctionClosed);
    EXPECT_TRUE(live().contract == 44);
    EXPECT_EQ(live().declarer, CHAIR_SOUTH);
    EXPECT_EQ(game.dummy, CHAIR_NORTH);
    // Once the auction is closed nobody is due to call, and GetChairToAct follows nextToPlay
    // instead.
    EXPECT_EQ(game.nextToBid, CHAIR_NONE);
    EXPECT_EQ(game.nextToPlay, CHAIR_WEST);
    EXPECT_EQ(game.GetChairToAct(), CHAIR_WEST);

    std::vector<Chair> leaders;
    for (int i = 0; i < 52; ++i) {
        // The leader is noted before the first card of a trick, because nextToPlay has moved on by
        // the time the trick is checked.
        if (i % 4 == 0)
            leaders.push_back(game.nextToPlay);
        ASSERT_TRUE(PlayNext()) << "card " << i + 1;
        EXPECT_EQ(live().cardsPlayed, i + 1);
        if (i % 4 == 3) {
            const Trick& trick = live().tricks[i / 4];
            EXPECT_EQ(trick.first, leaders.back());
            // The fourth card completes the trick: its winner is due next, and the suit led goes
            // back to 0 so that any suit may be led.
            EXPECT_EQ(game.nextToPlay, trick.winner);
            EXPECT_EQ(game.suitLed, 0);
        }
    }
    EXPECT_EQ(live().tricksNS + live().tricksEW, 13);
    for (auto& hand : game.currentBoard->hands)
        for (const Card& card : hand)
            EXPECT_TRUE(card.played);
    // Every trick's winner leads the next one.
    for (int t = 1; t < 13; ++t)
        EXPECT_EQ(live().tricks[t].first, live().tricks[t - 1].winner);

    // A card after the 52nd has no trick to go to.
    Card extra(1);
    EXPECT_FALSE(game.PlayCard(extra, game.nextToPlay));
    EXPECT_EQ(live().cardsPlayed, 52);

    live().CalculateScore();
    // South declares, so the north-south tricks are the declarer's.
    const int declarerTricks = live().tricksNS;
    EXPECT_EQ(live().score, live().ScoreForTricks(declarerTricks));

    game.EndBoard();
    EXPECT_EQ(game.currentBoard, nullptr);

    // Both observers see every notification, the table view first.
    // StartBoard ends the (absent) previous board first.
    ASSERT_EQ(log.size(), 2u * (1 + 1 + 1 + 7 + 52 + 2));
    // Every event takes two lines, one per observer: 1 + 1 + 1 + 7 + 52 + 2 = 64 events make 128
    // lines.
    EXPECT_EQ(log[0], "table: board-changed");
    EXPECT_EQ(log[1], "main: board-changed");
    EXPECT_EQ(log[2], "table: board-ended");
    EXPECT_EQ(log[3], "main: board-ended");
    EXPECT_EQ(log[4], "table: board-changed");
    // Counted from 0, call n sits at 6 + 2n, so north's 44, call 3, is at 12. The seven calls end
    // at 19 and the first card follows at 20.
    EXPECT_EQ(log[6], "table: bid 81 E");
    EXPECT_EQ(log[7], "main: bid 81 E");
    EXPECT_EQ(log[8], "table: bid 14 S");
    EXPECT_EQ(log[12], "table: bid 44 N");
    EXPECT_EQ(log[19], "main: bid 81 W");
    EXPECT_EQ(log[20].substr(0, 12), "table: card ");
    // Only the start of the line and the seat at its end are compared. West is on lead.
    EXPECT_EQ(log[20].substr(log[20].size() - 1), "W");
    EXPECT_EQ(log[21].substr(0, 11), "main: card ");
    EXPECT_EQ(log[log.size() - 4], "table: board-ending");
    EXPECT_EQ(log[log.size() - 3], "main: board-ending");
    EXPECT_EQ(log[log.size() - 2], "table: board-ended");
    EXPECT_EQ(log[log.size() - 1], "main: board-ended");
}

TEST_F(GameTest, ObserverRegistration)
{
    // first has been registered since SetUp. A second Add must not double its notifications.
    game.observers->Add(&first);
    game.SetPaused(true);
    EXPECT_EQ(log, (std::vector<std::string>{"table: paused", "main: paused"}));
    log.clear();
    game.observers->Remove(&first);
    game.SetPaused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"main: resumed"}));
    log.clear();
    // After removal, a new Add puts the observer at the end of the list, so "main" is now told
    // first.
    game.observers->Add(&first);
    game.NotifyBoardChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"main: board-changed", "table: board-changed"}));
}

TEST_F(GameTest, PauseTwiceTellsOnce)
{
    game.SetPaused(true);
    game.SetPaused(true);
    game.SetPaused(false);
    game.SetPaused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"table: paused", "main: paused", "table: resumed", "main: resumed"}));
}

TEST_F(GameTest, AuctionRules)
{
    struct Step {
        int code;
        bool accepted;
    };
    // A row lists the calls from the dealer on and the state expected after them. A refused call
    // does not move the turn, so the next step comes from the same seat: after 1C and a double,
    // south's own double is refused and south then redoubles.
    struct Row {
        const char* name;
        Chair dealer;
        std::vector<Step> steps;
        // Three passes in a row close the auction once there is a contract; without one it takes
        // four, so three opening passes leave it open.
        bool closed;
        // The highest contract stands, not the latest: 12 after 21 is accepted and added to the
        // auction, but the contract remains 21.
        int contract; // internal code; -1 none
        // 1 is undoubled, 2 doubled and 3 redoubled. A later contract bid sets it back to 1, so
        // after 11, 82, 12 a redouble has nothing to act on.
        int penalty;
        // Stays -1 until the auction closes. For 23 bid by west it is east, seat 1, who had bid 13
        // before and so named the strain first.
        int declarer;
        // Goes to -1 when the auction closes. nextToPlay is then the seat after the declarer and
        // dummy the one opposite, but a passed-out board leaves both at -1.
        int nextToBid;
        int nextToPlay;
        int dummy;
    };
    // clang-format off
    const Row rows[] = {
        {"three opening passes stay open", CHAIR_NORTH, {{81, true}, {81, true}, {81, true}}, false, -1, 1, -1, 3, -1, -1},
        {"passed out", CHAIR_NORTH, {{81, true}, {81, true}, {81, true}, {81, true}, {81, false}}, true, 0, 1, 0, -1, -1, -1},
        {"double and redouble", CHAIR_NORTH, {{11, true}, {82, true}, {83, true}}, false, 11, 3, -1, 3, -1, -1},
        {"double of partner's contract", CHAIR_NORTH, {{11, true}, {81, true}, {82, false}}, false, 11, 1, -1, 2, -1, -1},
        {"double in the pass-out seat", CHAIR_NORTH, {{11, true}, {81, true}, {81, true}, {82, true}}, false, 11, 2, -1, 0, -1, -1},
        {"redouble after two passes", CHAIR_NORTH, {{11, true}, {81, true}, {81, true}, {82, true}, {81, true}, {81, true}, {83, true}}, false, 11, 3, -1, 3, -1, -1},
        {"redouble without double", CHAIR_NORTH, {{11, true}, {83, false}}, false, 11, 1, -1, 1, -1, -1},
        {"redouble of own side", CHAIR_NORTH, {{11, true}, {82, true}, {81, true}, {83, false}}, false, 11, 2, -1, 3, -1, -1},
        {"redouble after double, double", CHAIR_NORTH, {{11, true}, {82, true}, {82, false}, {83, true}}, false, 11, 3, -1, 3, -1, -1},
        {"redouble after double, new bid", CHAIR_NORTH, {{11, true}, {82, true}, {12, true}, {83, false}}, false, 12, 1, -1, 3, -1, -1},
        {"redouble after double, pass, pass", CHAIR_NORTH, {{11, true}, {82, true}, {81, true}, {81, true}, {83, true}}, false, 11, 3, -1, 1, -1, -1},
        {"redouble after double, new bid, pass", CHAIR_NORTH, {{11, true}, {82, true}, {12, true}, {81, true}, {83, false}}, false, 12, 1, -1, 0, -1, -1},
        {"redouble after double, pass, new bid", CHAIR_NORTH, {{11, true}, {82, true}, {81, true}, {12, true}, {83, false}}, false, 12, 1, -1, 0, -1, -1},
        {"redouble after double, new bid, new bid", CHAIR_NORTH, {{11, true}, {82, true}, {12, true}, {13, true}, {83, false}}, false, 13, 1, -1, 0, -1, -1},
        {"redouble after double, new bid, double", CHAIR_NORTH, {{11, true}, {82, true}, {12, true}, {82, true}, {83, true}}, false, 12, 3, -1, 1, -1, -1},
        {"redouble after double, new bid, pass, pass", CHAIR_NORTH, {{11, true}, {82, true}, {12, true}, {81, true}, {81, true}, {83, false}}, false, 12, 1, -1, 1, -1, -1},
        {"redouble after double, redouble", CHAIR_NORTH, {{11, true}, {82, true}, {83, true}, {83, false}, {82, false}}, false, 11, 3, -1, 3, -1, -1},
        {"double without contract", CHAIR_NORTH, {{82, false}, {81, true}, {82, false}}, false, -1, 1, -1, 1, -1, -1},
        {"new contract clears the double", CHAIR_NORTH, {{15, true}, {82, true}, {13, true}}, false, 15, 1, -1, 3, -1, -1},
        {"insufficient contract is appended", CHAIR_NORTH, {{21, true}, {12, true}}, false, 21, 1, -1, 2, -1, -1},
        {"declarer named the strain first", CHAIR_NORTH, {{11, true}, {13, true}, {81, true}, {23, true}, {81, true}, {81, true}, {81, true}}, true, 23, 1, 1, -1, 2, 3},
        {"closed doubled", CHAIR_WEST, {{35, true}, {82, true}, {81, true}, {81, true}, {81, true}, {11, false}}, true, 35, 2, 3, -1, 0, 1},
        {"redoubled contract closes", CHAIR_SOUTH, {{74, true}, {82, true}, {83, true}, {81, true}, {81, true}, {81, true}}, true, 74, 3, 2, -1, 3, 0},
        {"passes before the opening", CHAIR_NORTH, {{81, true}, {81, true}, {81, true}, {11, true}, {81, true}, {81, true}, {81, true}}, true, 11, 1, 3, -1, 0, 1},
        {"code 80, empty, none and level 8 strain 4 refused", CHAIR_NORTH, {{80, false}, {0, false}, {-1, false}, {84, false}, {75, true}, {85, false}}, false, 75, 1, -1, 1, -1, -1},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starting again replaces the board of the previous row and empties the log, so the rows
        // do not affect one another.
        Start(r.dealer);
        for (size_t i = 0; i < r.steps.size(); ++i) {
            // Each call is made from the seat that is due, so a refusal is down to the call itself
            // or to a closed auction and not to a wrong seat.
            const Chair seat = game.nextToBid;
            const size_t before = live().auction.size();
            EXPECT_EQ(game.AcceptBid(Bid(r.steps[i].code), seat), r.steps[i].accepted) << "call " << i;
            EXPECT_EQ(live().auction.size(), before + (r.steps[i].accepted ? 1 : 0));
        }
        EXPECT_EQ(live().auctionClosed, r.closed);
        // -1 in the table means no contract and is checked through the strain. A passed-out board
        // has contract 0 and takes the other branch.
        if (r.contract < 0)
            EXPECT_EQ(live().contract.strain, -1);
        else
            EXPECT_TRUE(live().contract == r.contract) << live().contract.ToString();
        EXPECT_EQ(live().penalty, r.penalty);
        EXPECT_EQ(live().declarer, r.declarer);
        EXPECT_EQ(game.nextToBid, r.nextToBid);
        EXPECT_EQ(game.nextToPlay, r.nextToPlay);
        EXPECT_EQ(game.dummy, r.dummy);
        // Only accepted calls are told, each once per observer.
        size_t told = 0;
        for (const Step& step : r.steps)
            told += step.accepted ? 2 : 0;
        EXPECT_EQ(log.size(), told);
    }
}

TEST_F(GameTest, CallFromTheWrongSeatIsRefused)
{
    Start(CHAIR_NORTH);
    // North is due. Calls from another seat, or from none, must leave auction and log as they
    // were.
    EXPECT_FALSE(game.AcceptBid(Bid(11), CHAIR_EAST));
    EXPECT_FALSE(game.AcceptBid(Bid(11), CHAIR_NONE));
    EXPECT_TRUE(live().auction.empty());
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(Bids({11, 81, 81, 81}));
    // Once closed nobody may call, not even "seat none".
    EXPECT_FALSE(game.AcceptBid(Bid(81), CHAIR_NONE));
    EXPECT_EQ(live().auction.size(), 4u);
}

TEST_F(GameTest, The51stCallIsRefused)
{
    Start(CHAIR_NORTH);
    Bid contract(11);
    // Sixteen rounds of contract, pass, pass make 48 calls. Two passes between contracts are one
    // short of closing the auction.
    for (int i = 0; i < 16; ++i, contract = contract.Next())
        ASSERT_TRUE(game.AcceptBid(contract, game.nextToBid) && Bids({81, 81}));
    // The loop has already moved on to the 17th contract; with one pass after it the auction holds
    // 50 calls, the most it accepts.
    ASSERT_TRUE(game.AcceptBid(contract, game.nextToBid) && Bids({81}));
    ASSERT_EQ(live().auction.size(), 50u);
    EXPECT_FALSE(live().auctionClosed);
    EXPECT_FALSE(game.AcceptBid(contract.Next(), game.nextToBid));
    // The silent AddBid keeps the same limit as AcceptBid.
    EXPECT_FALSE(game.AddBid(Bid(81)));
    EXPECT_EQ(live().auction.size(), 50u);
}

TEST_F(GameTest, NothingWithoutABoard)
{
    // Without a board each call here must refuse or answer "none", and the undo methods must
    // return without telling anyone.
    EXPECT_FALSE(game.AddBid(Bid(11)));
    EXPECT_FALSE(game.AcceptBid(Bid(11), CHAIR_NORTH));
    EXPECT_FALSE(game.PlayCard(Card(1), CHAIR_NORTH));
    EXPECT_FALSE(game.PlayCardFromServer(Card(1)));
    EXPECT_EQ(game.GetChairToAct(), CHAIR_NONE);
    EXPECT_EQ(game.ComputeDeclarer(), CHAIR_NONE);
    EXPECT_FALSE(game.MayAct(application.user));
    EXPECT_FALSE(game.MayClaim(application.user));
    EXPECT_FALSE(game.HasChairActed(CHAIR_NORTH));
    game.Undo(3);
    game.UndoPlay();
    game.UndoBid();
    EXPECT_TRUE(log.empty());
}

TEST_F(GameTest, StartBoardRefusesABadDeal)
{
    Start(CHAIR_NORTH);
    ASSERT_TRUE(Bids({11}));
    // Kept to show that a refused start leaves the same board object in place, with its id, its
    // auction and its turn.
    CBoard* board = game.currentBoard;
    // A deal is 52 characters, 13 for each hand, so the lengths 0, 51, 53 and 13 are refused.
    for (const std::string& bad : {std::string(), std::string(51, 'B'), std::string(53, 'B'), std::string(13, 'A')})
        EXPECT_FALSE(game.StartBoard(12, 1, 4, CHAIR_EAST, 2, bad));
    EXPECT_FALSE(game.StartBoard(12, 1, 4, CHAIR_EAST, 2, static_cast<const char*>(nullptr)));
    EXPECT_EQ(game.currentBoard, board);
    EXPECT_EQ(board->id, 11);
    EXPECT_EQ(live().auction.size(), 1u);
    EXPECT_EQ(game.nextToBid, CHAIR_EAST);
    // The two lines come from the call 11 above, one for each observer.
    EXPECT_TRUE(log.size() == 2u) << "nothing told";
}

TEST_F(GameTest, EndBoardKeepsTheViewingSeat)
{
    // With no board in progress only board-ended is told; board-ending is sent while there is
    // still a board.
    game.EndBoard();
    EXPECT_EQ(log, (std::vector<std::string>{"table: board-ended", "main: board-ended"}));

    Start(CHAIR_NORTH);
    ASSERT_TRUE(Bids({11}));
    game.claimId = 5;
    game.SetPaused(true);
    // The viewing seat set here has to outlast the board: a kept board with the same id 11 opens
    // from west, while 12 gets south.
    game.currentBoard->SetDefaultChair(CHAIR_WEST);
    log.clear();
    game.EndBoard();
    EXPECT_EQ(log, (std::vector<std::string>{"table: board-ending", "main: board-ending", "table: board-ended",
                                             "main: board-ended"}));
    // Besides the two pointers, the turn, the claim id and the pause must be reset so that nothing
    // carries over to the next board.
    EXPECT_EQ(game.currentBoard, nullptr);
    EXPECT_EQ(game.currentHistory, nullptr);
    EXPECT_EQ(game.nextToBid, CHAIR_NONE);
    EXPECT_EQ(game.claimId, -1);
    EXPECT_FALSE(game.paused);

    CBoard* kept = game.NewHistoryBoard(11);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->viewingChair, CHAIR_WEST);
    EXPECT_EQ(game.NewHistoryBoard(12)->viewingChair, CHAIR_SOUTH);
}

TEST_F(GameTest, KeptBoards)
{
    CBoard* board = game.NewHistoryBoard(20);
    ASSERT_NE(board, nullptr);
    board->number = 7;
    // Two boards may share a number. The search for 7 gives board 20, whereas a search by id tells
    // the two apart.
    game.NewHistoryBoard(21)->number = 7;
    EXPECT_EQ(game.FindBoard(20), board);
    EXPECT_EQ(game.FindBoardByNumber(7), board);
    EXPECT_EQ(game.FindBoardByNumber(8), nullptr);

    board->GetHistory(3)->score = 100;
    // A new board under an id already in use takes the place of the old one and starts without its
    // histories, so history 3 is gone.
    CBoard* replaced = game.NewHistoryBoard(20);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(game.FindBoard(20), replaced);
    EXPECT_EQ(replaced->FindHistory(3), nullptr);

    // Removing an unknown id counts as success. The refusal comes further down, for the board
    // being played.
    EXPECT_TRUE(game.RemoveBoard(999));
    EXPECT_TRUE(game.RemoveBoard(21));
    EXPECT_EQ(game.FindBoard(21), nullptr);

    // The board being played is never replaced by a kept one.
    Start(CHAIR_NORTH);
    EXPECT_FALSE(game.RemoveBoard(11));
    EXPECT_EQ(game.NewHistoryBoard(11), nullptr);
    // On the board being played, history -1 can be neither removed nor fetched by id.
    EXPECT_FALSE(game.currentBoard->RemoveHistory(-1));
    EXPECT_EQ(game.currentBoard->GetHistory(-1), nullptr);

    // Clear drops the current board and the kept ones without a notification, unlike EndBoard.
    game.Clear();
    EXPECT_EQ(game.currentBoard, nullptr);
    EXPECT_TRUE(game.boards.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(GameTest, FollowSuit)
{
    Start(CHAIR_NORTH, kSuitDeal);
    ASSERT_TRUE(Bids({11, 81, 81, 81}));
    ASSERT_EQ(game.nextToPlay, CHAIR_EAST);
    // East leads a heart; south holds only diamonds and may discard.
    ASSERT_TRUE(game.PlayCard(Card(14), CHAIR_EAST));
    EXPECT_EQ(game.suitLed, Card::HEARTS);
    EXPECT_TRUE(game.PlayCard(Card(27), CHAIR_SOUTH));
    // Wrong seat, and a card marked played, are refused.
    EXPECT_FALSE(game.PlayCard(Card(40), CHAIR_EAST));
    // Card 40 is refused while this copy is marked played and accepted right afterwards as a fresh
    // Card, so the mark on the argument is enough for a refusal.
    Card played(40);
    played.played = true;
    EXPECT_FALSE(game.PlayCard(played, CHAIR_WEST));
    EXPECT_TRUE(game.PlayCard(Card(40), CHAIR_WEST));
    EXPECT_TRUE(game.PlayCard(Card(1), CHAIR_NORTH));
    // Clubs are trumps: west's ace of clubs ruffs.
    EXPECT_EQ(live().tricks[0].winner, CHAIR_WEST);
    EXPECT_EQ(live().tricksEW, 1);
    EXPECT_EQ(game.nextToPlay, CHAIR_WEST);

    // West leads a club; north holds spades only, east hearts only: no revoke possible.
    ASSERT_TRUE(game.PlayCard(Card(41), CHAIR_WEST));
    EXPECT_TRUE(game.PlayCard(Card(2), CHAIR_NORTH));
}

TEST_F(GameTest, RevokeIsRefused)
{
    Start(CHAIR_NORTH);
    ASSERT_TRUE(Bids({15, 81, 81, 81}));
    ASSERT_EQ(game.nextToPlay, CHAIR_EAST);
    // East leads the king of spades (index 2); south holds spades 3, 7, 11.
    ASSERT_TRUE(game.PlayCard(Card(2), CHAIR_EAST));
    // The deal goes round the seats by index, and (15 - 1) % 4 = 2 makes this heart south's own
    // card. It is refused for its suit, not because another seat holds it.
    EXPECT_FALSE(game.PlayCard(Card(15), CHAIR_SOUTH)) << "a heart while holding spades";
    // MayPlay answers the same question without playing, and the count below shows that the
    // refused attempt changed nothing.
    EXPECT_FALSE(game.MayPlay(Card(15), CHAIR_SOUTH));
    EXPECT_EQ(live().cardsPlayed, 1);
    EXPECT_TRUE(game.PlayCard(Card(7), CHAIR_SOUTH));

    // A hidden hand never fails the follow-suit test.
    ASSERT_TRUE(game.currentBoard->setDeck("AAAAAAAAAAAAA", CHAIR_WEST));
    EXPECT_TRUE(game.PlayCard(Card(52), CHAIR_WEST));
}

TEST_F(GameTest, VugraphPlay)
{
    settings.activityType = ACTIVITY_VUGRAPH;
    Start(CHAIR_NORTH);
    ASSERT_TRUE(Bids({15, 81, 81, 81}));
    ASSERT_EQ(game.nextToPlay, CHAIR_EAST);
    // The first card of a trick may come from any seat, the next ones only in turn.
    EXPECT_FALSE(game.PlayCard(Card(3), CHAIR_SPECTATOR));
    ASSERT_TRUE(game.PlayCard(Card(3), CHAIR_SOUTH));
    EXPECT_EQ(live().tricks[0].first, CHAIR_SOUTH);
    // Once south has led, the turn runs on from that seat, so west is due and east is refused.
    EXPECT_EQ(game.nextToPlay, CHAIR_WEST);
    EXPECT_FALSE(game.PlayCard(Card(2), CHAIR_EAST));
    // No follow-suit test: west plays a heart although it holds spades.
    EXPECT_TRUE(game.PlayCard(Card(16), CHAIR_WEST));

    // A replayed card is played by the seat that holds it.
    Card fromServer(2);
    // The turn is set to the wrong seat on purpose. Card 2 is east's, and the replay has to find
    // its owner in the hands; it then becomes the third card of the trick.
    game.nextToPlay = CHAIR_SOUTH;
    EXPECT_TRUE(game.PlayCardFromServer(fromServer));
    EXPECT_EQ(live().tricks[0].cards[2].GetIndex(), 2);
    EXPECT_TRUE(game.currentBoard->hands[CHAIR_EAST][0].played);
    // Four calls and two cards are six events for two observers.
    EXPECT_TRUE(log.size() == 2u * 6) << "replayed cards are not told";
}

TEST_F(GameTest, ReplayWithoutNotification)
{
    Start(CHAIR_WEST);
    // AddBid takes no seat and goes by the turn. It closes the auction and finds the declarer just
    // as AcceptBid does.
    EXPECT_TRUE(game.AddBid(Bid(12)));
    EXPECT_TRUE(game.AddBid(Bid(81)));
    EXPECT_TRUE(game.AddBid(Bid(81)));
    EXPECT_TRUE(game.AddBid(Bid(81)));
    EXPECT_EQ(live().declarer, CHAIR_WEST);
    EXPECT_EQ(game.nextToPlay, CHAIR_NORTH);
    EXPECT_TRUE(game.PlayCardFromServer(Card(1)));
    EXPECT_EQ(game.nextToPlay, CHAIR_EAST);
    // Outside vugraph the card is east's; a heart while east holds spades is a revoke.
    EXPECT_FALSE(game.PlayCardFromServer(Card(15)));
    EXPECT_TRUE(game.PlayCardFromServer(Card(6)));
    EXPECT_EQ(game.nextToPlay, CHAIR_SOUTH);
    EXPECT_TRUE(log.empty());
}

TEST_F(GameTest, UndoCardsAndCallsWithOneNotification)
{
    Start(CHAIR_NORTH);
    ASSERT_TRUE(Bids({11, 81, 81, 81}));
    ASSERT_TRUE(PlayNext());
    ASSERT_TRUE(PlayNext());
    log.clear();

    // The count runs back from play into the auction: two cards first, then the closing pass, with
    // one notification for all three steps.
    game.Undo(3);
    EXPECT_EQ(log, (std::vector<std::string>{"table: undo", "main: undo"}));
    EXPECT_EQ(live().cardsPlayed, 0);
    EXPECT_EQ(live().auction.size(), 3u);
    EXPECT_FALSE(live().auctionClosed);
    EXPECT_EQ(live().declarer, CHAIR_NONE);
    EXPECT_EQ(game.dummy, CHAIR_NONE);
    EXPECT_EQ(game.nextToPlay, CHAIR_NONE);
    // The pass taken back was west's, so west is due to call again.
    EXPECT_EQ(game.nextToBid, CHAIR_WEST);
    EXPECT_EQ(game.suitLed, 0);
    // Reopening the auction removes declarer and dummy, but one club is still the highest bid and
    // remains the contract.
    EXPECT_TRUE(live().contract == 11);
    for (auto& hand : game.currentBoard->hands)
        for (const Card& card : hand)
            EXPECT_FALSE(card.played);
    // Cards taken back leave empty cards in the trick, with index 0.
    EXPECT_EQ(live().tricks[0].cards[0].GetIndex(), 0);
    EXPECT_EQ(live().tricks[0].cards[1].GetIndex(), 0);

    // The auction goes on from there.
    ASSERT_TRUE(Bids({82, 81, 81, 81}));
    EXPECT_EQ(live().penalty, PENALTY_DOUBLE);
    EXPECT_EQ(live().declarer, CHAIR_NORTH);
}

TEST_F(GameTest, UndoOfCallsRecomputesTheContract)
{
    Start(CHAIR_NORTH);
    ASSERT_TRUE(Bids({11, 13, 82, 83, 23}));
    // Contract and penalty are worked out again from the calls that remain. Without north's 23,
    // east's 13 stands once more with south's double and west's redouble.
    game.Undo(1);
    EXPECT_TRUE(live().contract == 13);
    EXPECT_EQ(live().penalty, PENALTY_REDOUBLE);
    EXPECT_EQ(game.nextToBid, CHAIR_NORTH);
    game.Undo(2);
    EXPECT_TRUE(live().contract == 13);
    EXPECT_EQ(live().penalty, PENALTY_NONE);
    EXPECT_EQ(game.nextToBid, CHAIR_SOUTH);
    // Only two calls are left, so undo has to stop at the empty auction, with the dealer due.
    game.Undo(5);
    EXPECT_TRUE(live().auction.empty());
    EXPECT_EQ(live().contract.strain, -1);
    EXPECT_EQ(game.nextToBid, CHAIR_NORTH);
    // A passed-out board reopens with no contract.
    ASSERT_TRUE(Bids({81, 81, 81, 81}));
    EXPECT_TRUE(live().contract.IsEmpty());
    // The contract goes from the empty bid of a passed-out board to no bid at all, strain -1, and
    // west, who made the fourth pass, is due again.
    game.UndoBid();
    EXPECT_FALSE(live().auctionClosed);
    EXPECT_EQ(live().contract.strain, -1);
    EXPECT_EQ(live().declarer, CHAIR_NONE);
    EXPECT_EQ(game.nextToBid, CHAIR_WEST);
}

TEST_F(GameTest, SingleUndoNotifiesOnlyForOldServers)
{
    Start(CHAIR_NORTH);
    ASSERT_TRUE(Bids({11, 81}));
    log.clear();
    // The border lies between 60329, where a single undo notifies, and 60330, where it is silent.
    // The setting is read at each undo, so changing it takes effect on the same board.
    settings.serverVersion = 60330;
    game.UndoBid();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(live().auction.size(), 1u);
    settings.serverVersion = 60329;
    game.UndoBid();
    EXPECT_EQ(log, (std::vector<std::string>{"table: undo", "main: undo"}));
    EXPECT_TRUE(live().auction.empty());
    log.clear();
    game.UndoBid();
    EXPECT_TRUE(log.empty()) << "nothing to take back";

    ASSERT_TRUE(Bids({11, 81, 81, 81}));
    ASSERT_TRUE(PlayNext());
    log.clear();
    game.UndoPlay();
    EXPECT_EQ(log, (std::vector<std::string>{"table: undo", "main: undo"}));
    settings.serverVersion = 70000;
    ASSERT_TRUE(PlayNext());
    log.clear();
    game.UndoPlay();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(live().cardsPlayed, 0);
}

TEST_F(GameTest, UndoAcrossATrickAndAfterTheLastCard)
{
    Start(CHAIR_NORTH);
    ASSERT_TRUE(Bids({35, 81, 81, 81}));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PlayNext());
    // A copy and not a reference, because the undo below empties parts of the stored trick.
    const Trick firstTrick = live().tricks[0];
    const Chair secondLeader = live().tricks[1].first;
    // Takes back the fifth card, which led trick 1. Its leader is due again.
    game.Undo(1);
    EXPECT_EQ(live().cardsPlayed, 4);
    EXPECT_EQ(game.nextToPlay, secondLeader);
    EXPECT_EQ(live().tricks[1].cards[0].GetIndex(), 0);
    // Takes back the fourth card, which had completed trick 0, so the winner, the trick count and
    // the leader of trick 1 have to go with it.
    game.Undo(1);
    EXPECT_EQ(live().cardsPlayed, 3);
    EXPECT_EQ(live().tricksNS + live().tricksEW, 0);
    EXPECT_EQ(live().tricks[1].first, CHAIR_NONE);
    EXPECT_EQ(live().tricks[0].winner, CHAIR_NONE);
    EXPECT_EQ(live().tricks[0].cards[3].GetIndex(), 0);
    // The fourth player sits just before the leader, hence Previous(). The suit led comes back
    // from the trick's first card.
    EXPECT_EQ(game.nextToPlay, firstTrick.first.Previous());
    EXPECT_EQ(game.suitLed, firstTrick.cards[0].suit);
    for (const Card& held : game.currentBoard->hands[game.nextToPlay.value]) {
        if (held.GetIndex() == firstTrick.cards[3].GetIndex()) {
            EXPECT_FALSE(held.played);
        }
    }
    // The same card can be played again.
    EXPECT_TRUE(game.PlayCard(Card(firstTrick.cards[3].GetIndex()), game.nextToPlay));
    EXPECT_EQ(live().tricks[0].winner, firstTrick.winner);

    // Play out and take back the 52nd card: the trick counters stay within 13.
    while (live().cardsPlayed < 52)
        ASSERT_TRUE(PlayNext());
    const Trick last = live().tricks[12];
    // All 13 tricks are complete and there is no later one to clear. Undo has to step back into
    // index 12, which keeps its leader because three of its cards remain.
    game.Undo(1);
    EXPECT_EQ(live().cardsPlayed, 51);
    EXPECT_EQ(live().tricksNS + live().tricksEW, 12);
    EXPECT_EQ(game.nextToPlay, last.first.Previous());
    EXPECT_EQ(live().tricks[12].first, last.first);
    EXPECT_TRUE(game.PlayCard(Card(last.cards[3].GetIndex()), game.nextToPlay));
    EXPECT_EQ(live().tricksNS + live().tricksEW, 13);
}

TEST_F(GameTest, TakingBackTheOpeningLeadHidesTheExposedHand)
{
    struct Row {
        const char* name;
        Chair ownSeat;
        Chair hidden; // -1: nothing hidden
    };
    // North declares one club: east leads, south is dummy.
    const Row rows[] = {
        {"defender sees dummy hidden again", CHAIR_EAST, CHAIR_SOUTH},
        {"declarer sees dummy hidden again", CHAIR_NORTH, CHAIR_SOUTH},
        {"dummy sees the declarer hidden again", CHAIR_SOUTH, CHAIR_NORTH},
        {"a spectator hides nothing", CHAIR_SPECTATOR, CHAIR_NONE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The seat of the user decides which hand is hidden, so it is set before the undo.
        application.user.seat = r.ownSeat;
        Start(CHAIR_NORTH);
        ASSERT_TRUE(Bids({11, 81, 81, 81}));
        ASSERT_EQ(game.dummy, CHAIR_SOUTH);
        ASSERT_TRUE(PlayNext());
        game.Undo(1);
        // An empty card in the first slot shows that a hand is hidden. All four hands are checked,
        // so hiding one too many fails as well; for the spectator, hidden is -1 and matches no
        // chair.
        for (int chair = 0; chair < 4; ++chair)
            EXPECT_EQ(game.currentBoard->hands[chair][0].GetIndex() == 0, chair == r.hidden) << chair;
    }
}

TEST_F(GameTest, WhoMayAct)
{
    Start(CHAIR_NORTH);
    User& user = application.user;
    user.seat = CHAIR_EAST;
    EXPECT_FALSE(game.MayAct(user)) << "no card due during the auction";
    EXPECT_FALSE(game.MayClaim(user));
    EXPECT_TRUE(game.HasChairActed(CHAIR_EAST) == false);
    // Two calls from dealer north cover north and east, so south has not acted yet.
    ASSERT_TRUE(Bids({11, 81}));
    EXPECT_TRUE(game.HasChairActed(CHAIR_NORTH));
    EXPECT_TRUE(game.HasChairActed(CHAIR_EAST));
    EXPECT_FALSE(game.HasChairActed(CHAIR_SOUTH));
    ASSERT_TRUE(Bids({81, 81}));
    EXPECT_TRUE(game.HasChairActed(CHAIR_WEST));

    // North declares, east leads, south is dummy.
    EXPECT_TRUE(game.MayAct(user));
    EXPECT_TRUE(game.MayPlay(LegalCard(), CHAIR_EAST));
    user.seat = CHAIR_WEST;
    EXPECT_FALSE(game.MayAct(user));
    // An operator may act from any seat, here west while east is due. The flag is then taken away
    // so that the next checks depend on the seat alone.
    user.isOperator = true;
    EXPECT_TRUE(game.MayAct(user));
    user.isOperator = false;

    ASSERT_TRUE(PlayNext());
    ASSERT_EQ(game.nextToPlay, CHAIR_SOUTH);
    user.seat = CHAIR_SOUTH;
    EXPECT_FALSE(game.MayAct(user)) << "dummy never plays";
    user.seat = CHAIR_NORTH;
    EXPECT_TRUE(game.MayAct(user)) << "declarer plays for dummy";
    // The claim belongs to the declarer. Defender east is refused below and gets it only as an
    // operator.
    EXPECT_TRUE(game.MayClaim(user));
    user.seat = CHAIR_EAST;
    EXPECT_FALSE(game.MayClaim(user));
    user.isOperator = true;
    EXPECT_TRUE(game.MayClaim(user));
    EXPECT_TRUE(game.MayAct(user));

    // The pause outranks the operator flag, which is still set, and HasChairActed gives false
    // although north has called.
    game.SetPaused(true);
    EXPECT_FALSE(game.MayAct(user));
    EXPECT_FALSE(game.MayClaim(user));
    EXPECT_FALSE(game.HasChairActed(CHAIR_NORTH));
}

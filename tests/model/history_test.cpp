/*
 * Tests the bridge model from the bottom up: single tricks, then a board with its hands and
 * histories, then the parsing of calls and plays, the contract and the score. Seats run 0 to 3 as
 * north, east, south, west, and strains 1 to 5 as clubs, diamonds, hearts, spades, no trump. The
 * board tests share a fixture with a fresh game and board, and many of them work on the board's
 * live history. The fields of a history depend on each other: leaders follow from the declarer,
 * trick winners from the contract's strain, and the two trick counters select the current trick.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"

namespace {
// A card from its log letters, "sA", "h5", "cT".
Card C(const char* text)
{
    // The position in the string is the suit number, 'c' 1 up to 's' 4. The dash fills place 0, so
    // dropping it would shift each suit by one.
    static const std::string suits = "-cdhs";
    // Ranks count down from the ace: ace 1, ten 5, deuce 13, so the lower number is the higher
    // card.
    static const std::string ranks = "-AKQJT98765432";
    Card card;
    card.suit = static_cast<int>(suits.find(text[0]));
    card.rank = static_cast<int>(ranks.find(text[1]));
    return card;
}

// The cards are in order of play, not by seat: cards[i] belongs to seat (first + i) % 4. The
// winner stays unset until CalcWinner runs.
Trick MakeTrick(const Chair& first, const char* a, const char* b, const char* c, const char* d)
{
    Trick trick;
    trick.first = first;
    trick.cards[0] = C(a);
    trick.cards[1] = C(b);
    trick.cards[2] = C(c);
    trick.cards[3] = C(d);
    return trick;
}

// A deal string: north spades, east hearts, south diamonds, west clubs.
const char* const kDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";
} // namespace

TEST(Trick, CalcWinner)
{
    struct Row {
        const char* name;
        int trump;
        Chair first;
        const char* cards[4];
        // Place in the order of play, while the winner below is a seat. In the first row west (3)
        // leads and s2 wins at position 2, so the seat is (3 + 2) % 4 = 1, east.
        int position;
        int winner;
    };
    const Row rows[] = {
        {"ruff wins", 4, CHAIR_WEST, {"h5", "hA", "s2", "hK"}, 2, CHAIR_EAST},
        {"no trump, highest of led suit", 5, CHAIR_NORTH, {"d9", "c2", "dQ", "dT"}, 2, CHAIR_SOUTH},
        {"discards never win", 5, CHAIR_EAST, {"c2", "sA", "hA", "dA"}, 0, CHAIR_EAST},
        {"overruff", 3, CHAIR_SOUTH, {"s5", "h2", "hQ", "sA"}, 2, CHAIR_NORTH},
        {"trump led, highest trump", 1, CHAIR_NORTH, {"c5", "cK", "sA", "c3"}, 1, CHAIR_EAST},
        {"underruff loses", 2, CHAIR_WEST, {"cA", "dK", "d2", "cK"}, 1, CHAIR_NORTH},
        {"no trump ignores spades", 5, CHAIR_SOUTH, {"h2", "s2", "sA", "h3"}, 3, CHAIR_EAST},
        {"leader's card holds", 4, CHAIR_NORTH, {"dA", "d2", "dK", "dQ"}, 0, CHAIR_NORTH},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Trick trick = MakeTrick(r.first, r.cards[0], r.cards[1], r.cards[2], r.cards[3]);
        // This call has to come first: it returns the position and stores the seat in trick.winner
        // as a side effect.
        EXPECT_EQ(trick.CalcWinner(r.trump), r.position);
        EXPECT_EQ(trick.winner, r.winner);
    }
}

TEST(Trick, WinnerIsNoneWithoutALeader)
{
    Trick trick = MakeTrick(CHAIR_NONE, "h5", "hA", "h2", "h3");
    // The cards alone decide the position, so the ace still wins at 1, but without a leader it
    // can't be turned into a seat.
    EXPECT_EQ(trick.CalcWinner(4), 1);
    EXPECT_EQ(trick.winner, CHAIR_NONE);
}

class BoardTest : public ::testing::Test
{
protected:
    Game game;
    // Declared after game because members are built in order of declaration and destroyed in
    // reverse, so the game outlives the board that was given its address.
    CBoard board{&game};
    // Dereferences without a check, so it can't be called once RemoveHistory(-1) has set
    // liveHistory to null.
    History& live() { return *board.liveHistory; }
};

TEST_F(BoardTest, NewBoardDefaults)
{
    EXPECT_EQ(board.histories.size(), 1u);
    ASSERT_NE(board.liveHistory, nullptr);
    EXPECT_EQ(board.liveHistory->id, -1);
    EXPECT_EQ(board.FindHistory(-1), board.liveHistory);
    EXPECT_EQ(board.vulnerability, 1);
    EXPECT_EQ(board.dealer, CHAIR_NONE);
    EXPECT_EQ(board.viewingChair, CHAIR_SOUTH);
    EXPECT_TRUE(board.showResultScores);
    for (auto& hand : board.hands)
        for (const Card& card : hand)
            EXPECT_EQ(card.GetIndex(), 0);
    // Strain -1 means no contract yet, which differs from code 0, the contract of a passed-out
    // deal.
    EXPECT_EQ(live().contract.strain, -1);
    EXPECT_EQ(live().penalty, PENALTY_NONE);
}

TEST_F(BoardTest, SetFillsTheHands)
{
    ASSERT_TRUE(board.Set(7, 2, 3, CHAIR_EAST, 4, kDeal));
    EXPECT_EQ(board.id, 7);
    EXPECT_EQ(board.scoring, 2);
    EXPECT_EQ(board.number, 3);
    EXPECT_EQ(board.dealer, CHAIR_EAST);
    EXPECT_EQ(board.vulnerability, 4);
    for (int chair = 0; chair < 4; ++chair)
        for (int slot = 0; slot < 13; ++slot) {
            // A deal character is 'A' plus the card index, so 'B' is 1 and 'u' is 52. Each seat
            // takes 13 in turn: east's first card is character 13, 'O', index 14.
            EXPECT_EQ(board.hands[chair][slot].GetIndex(), chair * 13 + slot + 1);
            EXPECT_FALSE(board.hands[chair][slot].played);
        }
}

// A deal that is not 52 characters is refused and the board stays as it was.
TEST_F(BoardTest, DealOfWrongLengthIsRefused)
{
    ASSERT_TRUE(board.Set(7, 2, 3, CHAIR_EAST, 4, kDeal));
    const std::string full(kDeal);
    // Lengths 0, 51, 53 and 13. The last is valid for a single hand in setDeck, but not for a
    // deal.
    for (const std::string& bad : {std::string(), full.substr(0, 51), full + "B", full.substr(0, 13)}) {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(board.SetDeal(bad));
        EXPECT_FALSE(board.SetDeal(bad.c_str()));
        // The id, number, dealer and vulnerability differ from the first Set, so storing them
        // before the deal is checked would show in the expectations below.
        EXPECT_FALSE(board.Set(9, 1, 9, CHAIR_WEST, 1, bad.c_str()));
    }
    EXPECT_FALSE(board.SetDeal(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(board.Set(9, 1, 9, CHAIR_WEST, 1, nullptr));
    EXPECT_EQ(board.id, 7);
    EXPECT_EQ(board.number, 3);
    EXPECT_EQ(board.dealer, CHAIR_EAST);
    EXPECT_EQ(board.vulnerability, 4);
    for (int chair = 0; chair < 4; ++chair)
        EXPECT_EQ(board.hands[chair][0].GetIndex(), chair * 13 + 1);
}

TEST_F(BoardTest, BadCharactersInADealGiveEmptyCards)
{
    std::string deal(kDeal);
    deal[0] = 'z';
    // Negative where char is signed, while 'z' lies above 'u' and '!' below 'B', so the range has
    // to be checked at both ends.
    deal[1] = '\xe9';
    deal[2] = '!';
    ASSERT_TRUE(board.SetDeal(deal));
    EXPECT_EQ(board.hands[0][0].GetIndex(), 0);
    EXPECT_EQ(board.hands[0][1].GetIndex(), 0);
    EXPECT_EQ(board.hands[0][2].GetIndex(), 0);
    // 'E' is still read into slot 3: a bad character empties its own slot and doesn't shift the
    // cards after it.
    EXPECT_EQ(board.hands[0][3].GetIndex(), 4);
}

TEST_F(BoardTest, SetDeckByLength)
{
    ASSERT_TRUE(board.SetDeal(kDeal));

    // 13 characters are one hand, and 'A' is index 0, the empty card. The other seats keep their
    // cards.
    EXPECT_TRUE(board.setDeck("AAAAAAAAAAAAA", CHAIR_EAST));
    for (const Card& card : board.hands[CHAIR_EAST])
        EXPECT_EQ(card.GetIndex(), 0);
    EXPECT_EQ(board.hands[CHAIR_NORTH][0].GetIndex(), 1);
    EXPECT_EQ(board.hands[CHAIR_SOUTH][0].GetIndex(), 27);

    // From a full deal of 52 the seat's own slice is taken, so east starts at character 13.
    EXPECT_TRUE(board.setDeck(kDeal, CHAIR_EAST));
    EXPECT_EQ(board.hands[CHAIR_EAST][0].GetIndex(), 14);

    // 26 characters are 13 cards followed by 13 flags in the same order, where '1' marks a card as
    // played.
    EXPECT_TRUE(board.setDeck("BCDEFGHIJKLMN1000000000000", CHAIR_WEST));
    for (int slot = 0; slot < 13; ++slot) {
        EXPECT_EQ(board.hands[CHAIR_WEST][slot].GetIndex(), slot + 1);
        EXPECT_EQ(board.hands[CHAIR_WEST][slot].played, slot == 0);
    }
    board.ClearCardFlags();
    EXPECT_FALSE(board.hands[CHAIR_WEST][0].played);
}

TEST_F(BoardTest, SetDeckRefusesOtherLengthsAndSeats)
{
    ASSERT_TRUE(board.SetDeal(kDeal));
    // 40 lies between the accepted lengths 26 and 52, so the length has to match exactly, not just
    // be long enough.
    const std::string forty(40, 'B');
    EXPECT_FALSE(board.setDeck(forty.c_str(), CHAIR_SOUTH));
    EXPECT_FALSE(board.setDeck("", CHAIR_SOUTH));
    EXPECT_FALSE(board.setDeck(nullptr, CHAIR_SOUTH));
    EXPECT_FALSE(board.setDeck("AAAAAAAAAAAAA", CHAIR_SPECTATOR));
    EXPECT_FALSE(board.setDeck("AAAAAAAAAAAAA", CHAIR_NONE));
    for (int slot = 0; slot < 13; ++slot)
        EXPECT_EQ(board.hands[CHAIR_SOUTH][slot].GetIndex(), 27 + slot);
}

TEST_F(BoardTest, Vulnerability)
{
    struct Row {
        // 1 is neither side, 2 north-south, 3 east-west, 4 both.
        int vulnerability;
        bool ns, ew;
    };
    for (const Row& r : {Row{1, false, false}, Row{2, true, false}, Row{3, false, true}, Row{4, true, true}}) {
        board.vulnerability = r.vulnerability;
        EXPECT_EQ(board.IsVulnerable(CHAIR_NORTH), r.ns);
        EXPECT_EQ(board.IsVulnerable(CHAIR_SOUTH), r.ns);
        EXPECT_EQ(board.IsVulnerable(CHAIR_EAST), r.ew);
        EXPECT_EQ(board.IsVulnerable(CHAIR_WEST), r.ew);
        EXPECT_FALSE(board.IsVulnerable(CHAIR_NONE));
        EXPECT_FALSE(board.IsVulnerable(CHAIR_SPECTATOR));
    }
}

TEST_F(BoardTest, HistoriesById)
{
    History* result = board.GetHistory(5);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->id, 5);
    result->score = 420;
    result->closedRoom = 1;
    // The same object comes back, so a pointer taken earlier sees its fields reset.
    EXPECT_EQ(board.GetHistory(5), result);
    EXPECT_EQ(result->score, 0) << "an existing history is handed out cleared";

    History* open = board.GetHistory(9);
    result->closedRoom = 1;
    EXPECT_EQ(board.FirstFlaggedHistory(), result);
    EXPECT_EQ(board.FirstUnflaggedHistory(), open);

    live().inUse = true;
    // A history in use is not handed out, since handing it out would clear it under its user.
    EXPECT_EQ(board.GetHistory(-1), nullptr);

    EXPECT_TRUE(board.RemoveHistory(5));
    EXPECT_EQ(board.FindHistory(5), nullptr);
    // An unknown id counts as removed. False is the answer for a history that has to stay.
    EXPECT_TRUE(board.RemoveHistory(12345));
    EXPECT_EQ(board.FirstFlaggedHistory(), nullptr);

    // While the game points at a history its removal is refused, so currentHistory can't be left
    // dangling.
    game.currentHistory = board.liveHistory;
    EXPECT_FALSE(board.RemoveHistory(-1));
    EXPECT_NE(board.FindHistory(-1), nullptr);
    game.currentHistory = nullptr;
    EXPECT_TRUE(board.RemoveHistory(-1));
    EXPECT_EQ(board.liveHistory, nullptr);
}

TEST_F(BoardTest, HistoryQueries)
{
    History& h = live();
    EXPECT_FALSE(h.HasAllPlayers());
    h.players[0] = "Ann";
    h.players[1] = "Bob";
    h.players[2] = "Cy";
    EXPECT_FALSE(h.HasAllPlayers());
    h.players[3] = wxString::FromUTF8("Zoë");
    EXPECT_TRUE(h.HasAllPlayers());
    EXPECT_EQ(h.GetChairOfPlayer("Cy"), CHAIR_SOUTH);
    EXPECT_EQ(h.GetChairOfPlayer(wxString::FromUTF8("Zoë")), CHAIR_WEST);
    EXPECT_EQ(h.GetChairOfPlayer("cy"), CHAIR_NONE);

    // The tens digit is the level and the units digit the strain, so 11 is one club. 81 is a pass
    // and 82 a double.
    h.auction = {Bid(11), Bid(81), Bid(82)};
    EXPECT_TRUE(h.GetBidFromEnd(0) == 82);
    EXPECT_TRUE(h.GetBidFromEnd(2) == 11);
    EXPECT_TRUE(h.GetBidFromEnd(3).IsEmpty());

    h.declarer = CHAIR_WEST;
    // The other side gets the rest of the 13 tricks, here 4, which leaves none to play.
    h.SetDeclarerTricks(9);
    EXPECT_EQ(h.tricksEW, 9);
    EXPECT_EQ(h.tricksNS, 4);
    EXPECT_EQ(h.GetDeclarerSideTricks(), 9);
    EXPECT_EQ(h.GetTricksLeft(), 0);
    h.declarer = CHAIR_SOUTH;
    h.SetDeclarerTricks(10);
    EXPECT_EQ(h.tricksNS, 10);
    EXPECT_EQ(h.GetDeclarerSideTricks(), 10);
    h.declarer = CHAIR_NONE;
    // Without a declarer there is no side to credit, so the counters keep their values.
    h.SetDeclarerTricks(2);
    EXPECT_EQ(h.tricksNS, 10);

    h.declarer = CHAIR_EAST;
    // Also sets the leader of the first trick to the seat after the declarer, here south after
    // east.
    h.SetOpeningLead(Card(5));
    EXPECT_EQ(h.GetOpeningLead().GetIndex(), 5);
    EXPECT_EQ(h.tricks[0].first, CHAIR_SOUTH);

    h.Clear();
    EXPECT_EQ(h.auction.size(), 3u) << "Clear keeps the auction";
    EXPECT_TRUE(h.players[0].empty());
    EXPECT_EQ(h.declarer, CHAIR_NONE);
    EXPECT_EQ(h.GetOpeningLead().GetIndex(), 0);
}

TEST_F(BoardTest, CurrentAndPreviousTrick)
{
    History& h = live();
    h.declarer = CHAIR_NORTH;
    // The index is tricksNS + tricksEW. Argument 1 stays on the finished trick until the next one
    // has a leader; before any trick is won both forms give trick 0.
    EXPECT_EQ(h.GetCurrentTrick(0), &h.tricks[0]);
    EXPECT_EQ(h.GetCurrentTrick(1), &h.tricks[0]);
    EXPECT_EQ(h.GetPreviousTrick(0), nullptr);
    EXPECT_EQ(h.GetFirstChairInCurrentTrick(), CHAIR_EAST);

    // Right after the fourth card of the first trick.
    h.tricks[0] = MakeTrick(CHAIR_EAST, "h5", "hA", "h2", "h3");
    h.tricks[0].CalcWinner(5);
    // The counter, not the cards, moves play to trick 1. South won, as the ace was second after
    // east's lead, and so leads next.
    h.tricksNS = 1;
    EXPECT_EQ(h.GetCurrentTrick(1), &h.tricks[0]);
    EXPECT_EQ(h.GetCurrentTrick(0), &h.tricks[1]);
    EXPECT_EQ(h.GetPreviousTrick(0), &h.tricks[0]);
    // With argument 1 the finished first trick still counts as current, so nothing comes before
    // it.
    EXPECT_EQ(h.GetPreviousTrick(1), nullptr);
    EXPECT_EQ(h.GetFirstChairInCurrentTrick(), CHAIR_SOUTH);

    h.tricks[1].first = CHAIR_SOUTH;
    EXPECT_EQ(h.GetCurrentTrick(1), &h.tricks[1]);

    // The sum 13 is one past the last index, so it is held at 12.
    h.tricksNS = 7;
    h.tricksEW = 6;
    EXPECT_EQ(h.GetCurrentTrick(0), &h.tricks[12]);
    EXPECT_EQ(h.GetFirstChairInCurrentTrick(), CHAIR_NONE);
    // Counters from a bad result never index past the tricks.
    h.tricksNS = 40;
    EXPECT_EQ(h.GetCurrentTrick(0), &h.tricks[12]);
    h.tricksNS = -5;
    h.tricksEW = 0;
    EXPECT_EQ(h.GetCurrentTrick(0), &h.tricks[0]);
}

TEST_F(BoardTest, ParseBids)
{
    History& h = live();
    // Three characters per call: two digits of code, then '2' for an alert or '1' for none. "112"
    // is an alerted 11. Unused entries up to 50 are filled with empty calls.
    h.ParseBids("112121821811811");
    ASSERT_EQ(h.auction.size(), 50u);
    EXPECT_TRUE(h.auction[0] == 11);
    EXPECT_TRUE(h.auction[0].alert);
    EXPECT_TRUE(h.auction[1] == 12);
    EXPECT_FALSE(h.auction[1].alert);
    EXPECT_TRUE(h.auction[2] == 82);
    EXPECT_TRUE(h.auction[3] == 81);
    EXPECT_TRUE(h.auction[4] == 81);
    for (size_t i = 5; i < 50; ++i) {
        EXPECT_EQ(h.auction[i].level, 0);
        EXPECT_EQ(h.auction[i].strain, -1);
    }

    // 52 chunks, two more than the auction holds; the surplus is dropped.
    wxString many;
    for (int i = 0; i < 52; ++i)
        many << "351";
    h.ParseBids(many);
    ASSERT_EQ(h.auction.size(), 50u);
    EXPECT_TRUE(h.auction[49] == 35);

    // A chunk without leading digits is code 0, the empty call; a short last chunk is read too.
    h.ParseBids("8x1ab181");
    EXPECT_TRUE(h.auction[0] == 8);
    EXPECT_TRUE(h.auction[1].IsEmpty());
    EXPECT_TRUE(h.auction[2] == 81);
    // Entry 3 held 35 after the previous parse, so each parse replaces the whole auction.
    EXPECT_EQ(h.auction[3].strain, -1);

    h.ParseBids("");
    ASSERT_EQ(h.auction.size(), 50u);
    EXPECT_EQ(h.auction[0].strain, -1);
}

TEST_F(BoardTest, ParsePlays)
{
    History& h = live();
    // Declarer, contract and counters have to be set before ParsePlays, which derives the leaders
    // and winners from them.
    h.declarer = CHAIR_SOUTH;
    h.contract = Bid(44);
    h.tricksNS = 1;
    h.tricksEW = 1;
    // Trick 1 led by west: h5 hA s2 hK (north ruffs); trick 2 led by north.
    const wxString plays = Card(C("h5").GetIndex()).GetCharString() + Card(C("hA").GetIndex()).GetCharString() +
                           Card(C("s2").GetIndex()).GetCharString() + Card(C("hK").GetIndex()).GetCharString() +
                           "BCDE" + "F";
    h.ParsePlays(plays);
    EXPECT_EQ(h.tricks[0].first, CHAIR_WEST);
    // Spades are trumps, so s2 wins at position 2: west (3) plus 2, modulo 4, is east, who then
    // leads trick 2.
    EXPECT_EQ(h.tricks[0].winner, CHAIR_EAST);
    EXPECT_EQ(h.tricks[1].first, CHAIR_EAST);
    EXPECT_EQ(h.tricks[1].winner, CHAIR_EAST);
    EXPECT_EQ(h.tricks[2].cards[0].GetIndex(), 5);
    // The counters add up to 2, so the third trick gets its card but no leader.
    EXPECT_EQ(h.tricks[2].first, CHAIR_NONE);
    EXPECT_EQ(h.cardsPlayed, 0);

    h.ParsePlays("");
    for (const Trick& trick : h.tricks)
        for (const Card& card : trick.cards)
            EXPECT_EQ(card.GetIndex(), 0);
    EXPECT_EQ(h.tricks[0].first, CHAIR_WEST);
    // With four empty cards nothing beats the lead, so the leader counts as the winner.
    EXPECT_EQ(h.tricks[0].winner, CHAIR_WEST);
    EXPECT_EQ(h.tricks[1].first, CHAIR_WEST);
}

// Characters outside 'B'..'u', and text past 52 cards, never build a garbage card.
TEST_F(BoardTest, ParsePlaysWithBadCharacters)
{
    History& h = live();
    h.declarer = CHAIR_NORTH;
    h.contract = Bid(35);
    h.tricksNS = 13;
    // 104 characters in all. 'v' is just above the valid range, '@' is below it and the suit
    // symbol is far outside, so those three slots become empty.
    wxString plays = wxString::FromUTF8("Bv@\xe2\x99\xa0") + wxString('C', 100);
    h.ParsePlays(plays);
    EXPECT_EQ(h.tricks[0].cards[0].GetIndex(), 1);
    EXPECT_EQ(h.tricks[0].cards[1].GetIndex(), 0);
    EXPECT_EQ(h.tricks[0].cards[2].GetIndex(), 0);
    EXPECT_EQ(h.tricks[0].cards[3].GetIndex(), 0);
    // The 52nd character, a 'C', fills the last slot, and the text after it is ignored.
    EXPECT_EQ(h.tricks[12].cards[3].GetIndex(), 2);
}

TEST_F(BoardTest, CalculateContract)
{
    struct Row {
        const char* name;
        // A double is legal only against an opponent's bid, a redouble only by the side that was
        // doubled, and a new bid has to be higher and cancels both. Sides alternate by call, so an
        // even distance means the same side.
        std::vector<int> calls;
        bool applied;
        int contract; // internal code, -1 for none
        int penalty;
        // Three passes close an auction that has a bid, but four are needed when nobody has bid. A
        // refused auction is reported as open.
        bool closed;
    };
    // clang-format off
    const Row rows[] = {
        {"passed out", {81, 81, 81, 81}, true, 0, 1, true},
        {"redoubled, open", {11, 82, 83, 81}, true, 11, 3, false},
        {"call after the close", {11, 81, 81, 81, 12}, false, -1, 1, false},
        {"closed after three passes", {11, 12, 81, 81, 81}, true, 12, 1, true},
        {"double in fourth seat", {11, 81, 81, 82}, true, 11, 2, false},
        {"redouble after two passes", {11, 81, 81, 82, 81, 81, 83}, true, 11, 3, false},
        {"double of partner", {11, 81, 82}, false, -1, 1, false},
        {"insufficient contract", {13, 12}, false, -1, 1, false},
        {"new contract clears the double", {11, 82, 12}, true, 12, 1, false},
        {"three passes open", {81, 81, 81}, true, -1, 1, false},
        {"empty", {}, true, -1, 1, false},
        {"redouble without double", {11, 83}, false, -1, 1, false},
        {"redouble after double, double", {11, 82, 82, 83}, false, -1, 1, false},
        {"redouble after double, new bid", {11, 82, 12, 83}, false, -1, 1, false},
        {"redouble after double, pass, pass", {11, 82, 81, 81, 83}, true, 11, 3, false},
        {"redouble after double, new bid, pass", {11, 82, 12, 81, 83}, false, -1, 1, false},
        {"redouble after double, pass, new bid", {11, 82, 81, 12, 83}, false, -1, 1, false},
        {"redouble after double, new bid, new bid", {11, 82, 12, 13, 83}, false, -1, 1, false},
        {"redouble after double, new bid, double", {11, 82, 12, 82, 83}, true, 12, 3, false},
        {"redouble after double, new bid, pass, pass", {11, 82, 12, 81, 81, 83}, false, -1, 1, false},
        {"redouble after redouble", {11, 82, 83, 83}, false, -1, 1, false},
        {"five passes", {81, 81, 81, 81, 81}, false, -1, 1, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        History& h = live();
        h.auction.clear();
        for (int code : r.calls)
            h.auction.push_back(Bid(code));
        h.auctionClosed = false;
        // Starts as doubled so that the expected 1 proves a reset. The contract left by the
        // previous row serves the same purpose for rows that expect none.
        h.penalty = 2;
        EXPECT_EQ(h.CalculateContract(), r.applied);
        if (r.contract < 0)
            EXPECT_EQ(h.contract.strain, -1);
        else
            EXPECT_TRUE(h.contract == r.contract);
        EXPECT_EQ(h.penalty, r.penalty);
        EXPECT_EQ(h.auctionClosed, r.closed);
    }
}

TEST_F(BoardTest, CalculateScore)
{
    History& h = live();
    // Code 0 is a passed-out deal and scores 0 even with 13 tricks counted.
    h.contract = Bid(0);
    h.declarer = CHAIR_NORTH;
    h.tricksNS = 13;
    h.CalculateScore();
    EXPECT_EQ(h.score, 0);

    board.vulnerability = 3;
    h.contract = Bid(43);
    h.declarer = CHAIR_EAST;
    h.tricksEW = 10;
    h.tricksNS = 3;
    h.CalculateScore();
    // The score is seen from north-south, so east's vulnerable four hearts, 120 + 500, is
    // negative.
    EXPECT_EQ(h.score, -620);
    // ScoreForTricks takes the declarer's view instead: one down is -100 and an overtrick adds 30
    // to 620.
    EXPECT_EQ(h.ScoreForTricks(9), -100);
    EXPECT_EQ(h.ScoreForTricks(11), 650);

    h.declarer = CHAIR_SOUTH;
    h.tricksNS = 10;
    h.CalculateScore();
    // South is not vulnerable here, so the game is worth 120 + 300.
    EXPECT_EQ(h.score, 420);

    h.penalty = PENALTY_DOUBLE;
    h.tricksNS = 8;
    h.CalculateScore();
    // Two down, doubled and not vulnerable, costs 100 + 200.
    EXPECT_EQ(h.score, -300);
}

// A passed-out result (level 8) or any level outside 1..7 scores 0.
TEST_F(BoardTest, CalculateScoreOutsideContractLevels)
{
    History& h = live();
    h.declarer = CHAIR_NORTH;
    // With no tricks won, a level that was wrongly scored as a contract would give a large penalty
    // instead of 0.
    h.tricksNS = 0;
    for (const Bid& contract : {Bid(81), Bid(8, 5), Bid(), Bid(9, 1), Bid(-3, 1)}) {
        h.contract = contract;
        // A leftover value, so the expected 0 proves that the score is written and not just
        // skipped.
        h.score = 123;
        h.CalculateScore();
        EXPECT_EQ(h.score, 0) << contract.level;
    }
}

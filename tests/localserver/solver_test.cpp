// The double-dummy solve of a position: cards, the trick in progress and the trump reach the solver
// as they lie, and what it cannot solve comes back as an error.
#include <gtest/gtest.h>

#include "handtext.h"
#include "localserver/solver.h"

using namespace localserver;
using handtext::CardOf;

namespace {

// The cards of a hand written "AKQ.JT9.8765.432", spades first.
std::vector<int> Cards(const std::string& hand)
{
    std::vector<int> cards;
    const char suits[] = {'S', 'H', 'D', 'C'};
    int group = 0;
    for (char ch : hand) {
        if (ch == '.')
            ++group;
        else
            cards.push_back(CardOf(suits[group], ch));
    }
    return cards;
}

Position PositionOf(const std::string& n, const std::string& e, const std::string& s, const std::string& w,
                    const std::string& trick, int leader, int trump)
{
    Position p;
    p.hands = {Cards(n), Cards(e), Cards(s), Cards(w)};
    p.trick = Cards(trick);
    p.leader = leader;
    p.trump = trump;
    return p;
}

TEST(Solver, SolvesPositionsAsTheyLie)
{
    // clang-format off
    const struct {
        const char* what;
        Position position;
        int tricks;
        std::vector<std::vector<int>> keeping;
    } cases[] = {
        {"north's ace wins the last trick", PositionOf("A...", "K...", "2...", "3...", "", 0, 5), 1, {Cards("A...")}},
        {"equal cards are one group, highest first", PositionOf("AKQ...", ".432..", "..432.", "...432", "", 0, 5), 3, {Cards("AKQ...")}},
        // West has led the heart ace; north, void in hearts, ruffs, and south's diamond ace makes
        // the last trick: two tricks, the one in progress included. Discarding gives one.
        {"a ruff of the trick in progress", PositionOf("2..2.", ".3.3.", "..A4.", "..K.", ".A..", 3, 4), 2, {Cards("2...")}},
        {"no trump: the same cards give one trick", PositionOf("2..2.", ".3.3.", "..A4.", "..K.", ".A..", 3, 5), 1, {Cards("..2."), Cards("2...")}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Solution s = Solve(c.position);
        ASSERT_TRUE(s.solved) << c.what << ": " << s.error;
        EXPECT_EQ(s.tricks, c.tricks) << c.what;
        auto keeping = s.keeping;
        std::sort(keeping.begin(), keeping.end());
        auto expected = c.keeping;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keeping, expected) << c.what;
    }
}

TEST(Solver, RefusesWhatIsNoPosition)
{
    const struct {
        const char* what;
        Position position;
    } cases[] = {
        {"a card in two hands", PositionOf("A...", "A...", "2...", "3...", "", 0, 5)},
        {"a card held and played", PositionOf("A...", "K...", "2...", "3...", "A...", 3, 5)},
        {"hands of uneven length", PositionOf("AK...", "Q...", "2...", "3...", "", 0, 5)},
        {"no cards left", PositionOf("", "", "", "", "", 0, 5)},
        {"no such trump", PositionOf("A...", "K...", "2...", "3...", "", 0, 6)},
        {"a whole trick in progress", PositionOf("A...", "K...", "2...", "3...", ".AKQJ..", 0, 5)},
    };
    for (const auto& c : cases) {
        const Solution s = Solve(c.position);
        EXPECT_FALSE(s.solved) << c.what;
        EXPECT_FALSE(s.error.empty()) << c.what;
    }
    // The solver still works after its memory was given back.
    ReleaseSolverMemory();
    const Solution s = Solve(PositionOf("A...", "K...", "2...", "3...", "", 0, 5));
    ASSERT_TRUE(s.solved) << s.error;
    EXPECT_EQ(s.tricks, 1);
}

} // namespace

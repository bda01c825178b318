// What the bidding box is offered at the member's turn, read from the auction.
#include <gtest/gtest.h>

#include "bidding/biddingturn.h"
#include "model/game.h"
#include "model/history.h"

namespace {

// A contract's code is its level times ten plus its strain, so 14 is one spade; 81 is pass, 82
// double and 83 redouble. A lastContract of 0 means nobody has bid one yet.
struct Case {
    const char* what;
    std::vector<int> auction; // dealer north
    int lastContract;
    bool canDouble;
    bool canRedouble;
};

} // namespace

TEST(BiddingTurn, DoubleAndRedoubleFollowWhoBidTheLastContract)
{
    const Case cases[] = {
        {"first call", {}, 0, false, false},
        {"opponent opened", {11}, 11, true, false},
        {"partner opened", {11, 81}, 11, false, false},
        {"partner's opening doubled: redouble", {11, 82}, 11, false, true},
        {"partner's opening doubled in second seat", {81, 11, 82}, 11, false, true},
        {"doubled by the partner: nothing more", {11, 82, 81}, 11, false, false},
        {"own contract doubled in the passout seat", {11, 81, 81, 82}, 11, false, true},
        {"redoubled: nothing more", {11, 81, 81, 82, 83}, 11, false, false},
        {"balancing double after two passes", {14, 81, 81}, 14, true, false},
        {"all passed to the fourth seat", {81, 81, 81}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game;
        ASSERT_TRUE(game.StartBoard(11, 1, 3, CHAIR_NORTH, 1, "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu"));
        // Each call is made by whoever is next, so the length of the list decides who is to act:
        // after {11, 81} it is the opener's partner, who may not double, and after {11} an
        // opponent, who may.
        for (int code : c.auction)
            ASSERT_TRUE(game.AcceptBid(Bid(code), game.nextToBid)) << code;
        const BiddingTurn turn = MakeBiddingTurn(game, false);
        EXPECT_EQ(turn.lastContract.GetInternalCode(), c.lastContract);
        EXPECT_EQ(turn.canDouble, c.canDouble);
        EXPECT_EQ(turn.canRedouble, c.canRedouble);
        EXPECT_EQ(turn.defaultCall.GetInternalCode(), 0);
        // The second argument alone turns the default call from none (0) into pass (81), also
        // where a double or redouble is possible.
        EXPECT_EQ(MakeBiddingTurn(game, true).defaultCall.GetInternalCode(), 81);
    }
}

#include "localserver/bridge.h"
#include "support/deals.h"

#include <gtest/gtest.h>

using namespace localserver;

namespace {

using kestro::test::RoundRobinDeal;

int Index(int suit, int rank)
{
    return rank + (4 - suit) * 13;
}

} // namespace

TEST(StandInAuction, JudgesCallsAndFindsTheDeclarer)
{
    struct Case {
        int dealer;
        std::vector<int> calls; // all legal
        int illegal;            // then refused
        bool closed;
        int declarer, contract, penalty;
    } cases[] = {
        // North opens 1C, east doubles; north may not double its own side's call, south redoubles.
        {0, {111, 821, 831}, 821, false, -1, 111, 3},
        // Partner's contract may not be doubled; a lower or equal contract is refused.
        {0, {141, 811}, 821, false, -1, 141, 1},
        {0, {141}, 141, false, -1, 141, 1},
        // Four passes: passed out, no declarer.
        {1, {811, 811, 811, 811}, 811, true, -1, 811, 1},
        // Declarer is the first of the side to name the strain: south named no trump before north.
        {0, {811, 811, 151, 811, 351, 811, 811, 811}, 811, true, 2, 351, 1},
        // Double after two passes, from the other opponent; an alerted call counts without its digit.
        {3, {112, 811, 811, 821, 811, 811, 811}, 111, true, 3, 111, 2},
        // Redouble only after the opponents' double.
        {0, {111, 811}, 831, false, -1, 111, 1},
    };
    for (const auto& c : cases) {
        Auction a(c.dealer);
        for (int code : c.calls)
            ASSERT_TRUE(a.Add(code)) << code;
        EXPECT_FALSE(a.Add(c.illegal)) << c.illegal;
        EXPECT_EQ(a.Calls().size(), c.calls.size()) << "a refused call changes nothing";
        EXPECT_EQ(a.Closed(), c.closed);
        if (c.closed) {
            EXPECT_EQ(a.Declarer(), c.declarer);
        }
        EXPECT_EQ(a.ContractCode(), c.contract);
        EXPECT_EQ(a.Penalty(), c.penalty);
    }
    EXPECT_EQ(PlainCall(0), 0);
    EXPECT_EQ(PlainCall(161), 0) << "no sixth strain";
    EXPECT_EQ(PlainCall(811), 811);
    EXPECT_EQ(PlainCall(812), 811);
    EXPECT_EQ(PlainCall(851), 0);
}

TEST(StandInPlay, FollowsSuitAndGivesTricksToTheWinner)
{
    Deal deal;
    ASSERT_TRUE(ParseDeal(RoundRobinDeal(), deal));
    // No trump, south declares: west leads. West holds the heart queen, north the jack, east the
    // ace, south the king.
    Play play(deal, 2, 5);
    EXPECT_EQ(play.NextSeat(), 3);
    EXPECT_EQ(play.Dummy(), 0);
    EXPECT_FALSE(play.IsLegal(0, Index(4, 1))) << "not north's turn";
    EXPECT_FALSE(play.IsLegal(3, Index(4, 1))) << "west does not hold the spade ace";
    ASSERT_TRUE(play.Add(3, Index(3, 3)));
    EXPECT_FALSE(play.Add(0, Index(4, 1))) << "north holds hearts and must follow";
    EXPECT_EQ(play.AnyLegalCard(0), Index(3, 12)) << "the lowest heart";
    ASSERT_TRUE(play.Add(0, Index(3, 4)));
    ASSERT_TRUE(play.Add(1, Index(3, 1)));
    ASSERT_TRUE(play.Add(2, Index(3, 2)));
    EXPECT_FALSE(play.Add(2, Index(3, 2))) << "a card is played once";
    EXPECT_EQ(play.TricksEW(), 1);
    EXPECT_EQ(play.NextSeat(), 1) << "the winner leads";
    EXPECT_EQ(play.Text(), std::string() + CardCode(16) + CardCode(17) + CardCode(14) + CardCode(15));
    EXPECT_EQ(play.HandWithFlags(2).substr(13), "0001000000000");
}

TEST(StandInPlay, TrumpsBeatTheSuitLedAndDiscardsNeverWin)
{
    // North all spades, east all hearts, south all diamonds, west all clubs.
    std::string text;
    for (int i = 1; i <= 52; ++i)
        text += CardCode(i);
    Deal deal;
    ASSERT_TRUE(ParseDeal(text, deal));
    struct Case {
        int strain;
        int winner;
    } cases[] = {{2, 2}, {5, 3}, {4, 0}};
    for (const auto& c : cases) {
        Play play(deal, 2, c.strain);
        // West leads the club two, everyone else is void: any card goes.
        ASSERT_TRUE(play.Add(3, 52));
        ASSERT_TRUE(play.Add(0, 13));
        ASSERT_TRUE(play.Add(1, 26));
        ASSERT_TRUE(play.Add(2, 39));
        EXPECT_EQ(play.NextSeat(), c.winner) << "strain " << c.strain;
    }
}

TEST(StandInScore, ScoresFromNorthSouthsSide)
{
    struct Case {
        std::vector<int> calls;
        int tricks, vulnerability, scoreNS;
    } cases[] = {
        {{811, 811, 151, 811, 811, 811}, 9, 1, 150},   // south 1NT + 2
        {{811, 811, 151, 811, 811, 811}, 5, 2, -200},  // down 2 vulnerable
        {{811, 141, 821, 811, 811, 811}, 10, 3, -760}, // east 1S doubled + 3 vulnerable: 60 + 50 + 50 + 600
        {{811, 811, 811, 811}, 0, 4, 0},               // passed out
    };
    for (const auto& c : cases) {
        Auction a(0);
        for (int code : c.calls)
            ASSERT_TRUE(a.Add(code));
        EXPECT_EQ(NorthSouthScore(a, c.tricks, c.vulnerability), c.scoreNS);
    }
    // A contract given by its parts, at each vulnerability: the declaring side's own counts.
    struct Contract {
        int code, penalty, declarer, tricks;
        int scoreNS[4]; // none, north-south, east-west, both vulnerable
    } contracts[] = {
        {351, 1, 0, 13, {520, 720, 520, 720}},         // north 3NT + 4
        {711, 1, 1, 13, {-1440, -1440, -2140, -2140}}, // east 7C made
        {441, 2, 3, 7, {500, 500, 800, 800}},          // west 4S doubled three down
        {631, 3, 2, 12, {1620, 2070, 1620, 2070}},     // south 6H redoubled made
        {811, 1, -1, 0, {0, 0, 0, 0}},                 // passed out
    };
    for (const auto& c : contracts)
        for (int vulnerability = 1; vulnerability <= 4; ++vulnerability)
            EXPECT_EQ(NorthSouthScore(c.code, c.penalty, c.declarer, c.tricks, vulnerability),
                      c.scoreNS[vulnerability - 1])
                << c.code << " by " << c.declarer << ", vulnerability " << vulnerability;
}

TEST(StandInDeal, ReadsWritesAndHidesHands)
{
    Deal deal;
    const std::string text = RoundRobinDeal();
    ASSERT_TRUE(ParseDeal(text, deal));
    EXPECT_EQ(DealText(deal, {true, true, true, true}), text);
    EXPECT_EQ(DealText(deal, {false, false, true, false}),
              std::string(26, 'A') + text.substr(26, 13) + std::string(13, 'A'));
    std::string twice = text;
    twice[1] = twice[0];
    for (const std::string& bad : {text.substr(1), twice, std::string(52, 'A'), text.substr(0, 51) + "v"})
        EXPECT_FALSE(ParseDeal(bad, deal)) << bad;
    std::mt19937 random(7);
    Deal dealt = RandomDeal(random);
    EXPECT_TRUE(ParseDeal(DealText(dealt, {true, true, true, true}), deal)) << "every card once";
    // The 16-board cycle.
    const int vulnerability[16] = {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3};
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(VulnerabilityOfBoard(n), vulnerability[(n - 1) % 16]) << n;
        EXPECT_EQ(DealerOfBoard(n), (n - 1) % 4) << n;
    }
}

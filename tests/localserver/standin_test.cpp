// The stand-ins' card play.
#include <gtest/gtest.h>

#include "localserver/standin.h"
#include "handtext.h"

using namespace localserver;
using handtext::DealOf;

namespace {

TEST(StandInPlay, ThePlainRulePlaysWholeBoards)
{
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 random(seed);
        const Deal d = RandomDeal(random);
        Play play(d, seed % 4, seed % 5 + 1);
        for (int i = 0; i < 52; ++i)
            ASSERT_TRUE(play.Add(play.NextSeat(), PlainStandInCard(play, d, seed % 5 + 1))) << seed;
        EXPECT_TRUE(play.Finished());
        EXPECT_EQ(play.TricksNS() + play.TricksEW(), 13);
    }
}

// Four spades with 25 points and nine trumps (south declares, west leads): the plain rule goes two
// down; the stand-ins keep what every position is worth double dummy and make it, and on the way
// east plays the lower of touching honours.
TEST(StandInPlay, KeepsWhatEveryPositionIsWorthDoubleDummy)
{
    const Deal deal = DealOf("AJ8632.AJ.7.Q862", "Q94.KQ.AQT985.97", "K75.7653.K64.AK4", "T.T9842.J32.JT53");
    Play plain(deal, 2, 4);
    while (!plain.Finished())
        plain.Add(plain.NextSeat(), PlainStandInCard(plain, deal, 4));
    EXPECT_EQ(plain.DeclarerTricks(), 8);

    // West leads the heart two, the dummy plays the jack: east, with king and queen, plays the queen.
    Play trickOne(deal, 2, 4);
    ASSERT_TRUE(trickOne.Add(3, handtext::CardOf('H', '2')));
    ASSERT_TRUE(trickOne.Add(0, handtext::CardOf('H', 'J')));
    EXPECT_EQ(StandInCard(trickOne, deal, 4), handtext::CardOf('H', 'Q'));

    // Whole boards in every strain, and the four spades: after every card the declarer's side is
    // still worth what it was at the start, and takes that in the end.
    struct Board {
        Deal deal;
        int declarer, trump;
    };
    std::vector<Board> boards{{deal, 2, 4}};
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 random(seed);
        boards.push_back({RandomDeal(random), static_cast<int>(seed % 4), static_cast<int>(seed)});
    }
    for (const Board& b : boards) {
        Play play(b.deal, b.declarer, b.trump);
        const int worth = DoubleDummyDeclarerTricks(play, b.deal, b.trump);
        ASSERT_GE(worth, 0);
        while (!play.Finished()) {
            std::string problem;
            ASSERT_TRUE(play.Add(play.NextSeat(), StandInCard(play, b.deal, b.trump, &problem)));
            ASSERT_EQ(problem, "");
            if (!play.Finished()) {
                ASSERT_EQ(DoubleDummyDeclarerTricks(play, b.deal, b.trump), worth)
                    << "after card " << play.CardsPlayed();
            }
        }
        EXPECT_EQ(play.DeclarerTricks(), worth);
    }
    EXPECT_EQ(DoubleDummyDeclarerTricks(Play(deal, 2, 4), deal, 4), 10);
}

} // namespace

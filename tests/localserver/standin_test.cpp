// The stand-ins' card play and the sure-tricks count used for claims.
#include <gtest/gtest.h>

#include "localserver/standin.h"
#include "handtext.h"

using namespace localserver;
using handtext::DealOf;

namespace {

TEST(StandInPlay, PlaysWholeBoardsAndCountsSureTricks) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    std::mt19937 random(seed);
    const Deal d = RandomDeal(random);
    Play play(d, seed % 4, seed % 5 + 1);
    for (int i = 0; i < 52; ++i) ASSERT_TRUE(play.Add(play.NextSeat(), StandInCard(play, d, seed % 5 + 1))) << seed;
    EXPECT_TRUE(play.Finished());
    EXPECT_EQ(play.TricksNS() + play.TricksEW(), 13);
  }
  // Tricks on top: in no trump the declarer's side takes 3 spades, 2 hearts and a diamond
  // (clubs are the defenders'); in spades, with trumps out, only the 3 top trumps are sure.
  const Deal deal = DealOf("AKQ2.AK2.A32.432", "JT9.QJT9.KQJT.T9", "8765.8765.987.87", "43.43.654.AKQJ65");
  EXPECT_EQ(SureTricksForDeclarer(Play(deal, 0, 5), deal, 5), 6);
  EXPECT_EQ(SureTricksForDeclarer(Play(deal, 0, 4), deal, 4), 3);
}

}  // namespace

// The stand-ins' natural bidding.
#include <gtest/gtest.h>

#include "localserver/standinbidding.h"
#include "handtext.h"

using namespace localserver;
using handtext::DealOf;
using handtext::DealWithNorth;

namespace {

TEST(StandInBidding, OpensByPointsAndShape) {
  const struct {
    std::string hand;
    int call;
  } cases[] = {
      {"AQ4.KJ3.Q943.K82", 151},    // 15 points, balanced: one no trump
      {"AQ963.K4.Q72.J82", 141},    // 12 points, five spades
      {"K4.AJ.Q832.KJ742", 111},    // five clubs, four diamonds
      {"Q2.KQJ965.83.742", 231},    // 9 points, six hearts: a weak two
      {"J92.Q84.K753.832", 811},    // 6 points, flat: pass
      {"AKQ.AKJ4.KQ2.AQ2", 211},    // 27 points: two clubs
  };
  for (const auto& c : cases) {
    const Deal deal = DealWithNorth(c.hand);
    EXPECT_EQ(StandInCall(deal, Auction(0)), c.call) << c.hand;
  }
}

TEST(StandInBidding, ResponderRaisesWithSupportAndEveryAuctionEnds) {
  // North opens a heart; when east passes, south, with three hearts and 7 points, raises.
  const Deal deal = DealOf("A2.AQ963.K72.J82", "KQJ.KJ8.QJ9.Q954", "9743.T52.A84.K73", "T865.74.T653.AT6");
  Auction auction(0);
  ASSERT_EQ(StandInCall(deal, auction), 131);
  auction.Add(131);
  ASSERT_EQ(StandInCall(deal, auction), 151) << "east: 15 balanced, one no trump over it";
  auction.Add(kPass);
  EXPECT_EQ(StandInCall(deal, auction), 231);
  // Every auction the stand-ins bid among themselves closes, with legal calls only.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    const Deal d = RandomDeal(random);
    Auction a(seed % 4);
    int calls = 0;
    while (!a.Closed() && calls < 60) {
      ASSERT_TRUE(a.Add(StandInCall(d, a))) << seed;
      ++calls;
    }
    EXPECT_TRUE(a.Closed()) << seed;
  }
}

}  // namespace

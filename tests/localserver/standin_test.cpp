// The stand-ins' natural bidding, their card play and the sure-tricks count used for claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "localserver/standin.h"

using namespace localserver;

namespace {

// A card from its suit letter (S, H, D, C) and rank letter (A K Q J T 9 ... 2).
int CardOf(char suit, char rank) {
  const std::string ranks = "AKQJT98765432";
  const int s = std::string("CDHS").find(suit) + 1;
  return static_cast<int>(ranks.find(rank)) + 1 + (4 - s) * 13;
}

// North holds `hand` ("S:AKQ H:... D:... C:..." written as four groups "AKQ.JT9.8765.432",
// spades first); the other cards go round east, south, west.
Deal DealWithNorth(const std::string& hand) {
  std::vector<int> north;
  char suits[] = {'S', 'H', 'D', 'C'};
  int group = 0;
  for (char ch : hand) {
    if (ch == '.') ++group;
    else north.push_back(CardOf(suits[group], ch));
  }
  Deal deal{};
  std::array<int, 4> filled{};
  for (int i = 0; i < 13; ++i) deal[0][i] = north[i];
  filled[0] = 13;
  int seat = 1;
  for (int index = 1; index <= 52; ++index) {
    if (std::find(north.begin(), north.end(), index) != north.end()) continue;
    deal[seat][filled[seat]++] = index;
    seat = seat % 3 + 1;
  }
  for (auto& h : deal) std::sort(h.begin(), h.end());
  return deal;
}

Deal DealOf(const std::string& n, const std::string& e, const std::string& s, const std::string& w) {
  Deal deal{};
  const std::string hands[4] = {n, e, s, w};
  const char suits[] = {'S', 'H', 'D', 'C'};
  for (int seat = 0; seat < 4; ++seat) {
    int group = 0, i = 0;
    for (char ch : hands[seat]) {
      if (ch == '.') ++group;
      else if (i < 13) deal[seat][i++] = CardOf(suits[group], ch);
    }
    std::sort(deal[seat].begin(), deal[seat].end());
  }
  return deal;
}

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

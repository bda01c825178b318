#include "localserver/standin.h"

#include <algorithm>

namespace localserver {

int StandInCard(const Play& play, const Deal& deal, int trump) {
  const int seat = play.NextSeat();
  std::vector<int> legal;
  for (int index : deal[seat])
    if (play.IsLegal(seat, index)) legal.push_back(index);
  if (legal.empty()) return 0;
  // Index order: within a suit a lower index is a higher card.
  auto higher = [&](int a, int b) {  // does a beat b, given the suit led is b's or trumps
    if (SuitOf(a) == SuitOf(b)) return RankOf(a) < RankOf(b);
    return SuitOf(a) == trump;
  };
  auto lowest = [&](const std::vector<int>& cards) {
    return *std::max_element(cards.begin(), cards.end(), [](int a, int b) {
      return RankOf(a) != RankOf(b) ? RankOf(a) < RankOf(b) : a < b;
    });
  };
  const auto& cards = play.Cards();
  const int inTrick = static_cast<int>(cards.size() % 4);
  if (inTrick == 0) {
    // Lead an ace when there is one, otherwise low from the longest suit.
    for (int index : legal)
      if (RankOf(index) == 1 && SuitOf(index) != trump) return index;
    std::array<int, 5> length{};
    for (int index : legal) ++length[SuitOf(index)];
    int best = SuitOf(legal.front());
    for (int s = 1; s <= 4; ++s)
      if (length[s] > length[best]) best = s;
    std::vector<int> suit;
    for (int index : legal)
      if (SuitOf(index) == best) suit.push_back(index);
    return lowest(suit);
  }
  // The card winning the trick so far, and whose it is.
  int winning = cards[cards.size() - inTrick];
  int winningPosition = 0;
  for (int i = 1; i < inTrick; ++i) {
    const int card = cards[cards.size() - inTrick + i];
    if (higher(card, winning)) {
      winning = card;
      winningPosition = i;
    }
  }
  const int leader = ((seat - inTrick) % 4 + 4) % 4;
  const int winner = (leader + winningPosition) % 4;
  if (winner % 2 == seat % 2) return lowest(legal);
  std::vector<int> winners;
  for (int index : legal)
    if (higher(index, winning)) winners.push_back(index);
  if (winners.empty()) return lowest(legal);
  // The cheapest card that wins: a low trump before a high one, a low card of the suit led first.
  return *std::min_element(winners.begin(), winners.end(), [&](int a, int b) {
    const bool at = SuitOf(a) == trump && SuitOf(winning) != trump, bt = SuitOf(b) == trump && SuitOf(winning) != trump;
    if (at != bt) return !at;
    return RankOf(a) > RankOf(b);
  });
}

int SureTricksForDeclarer(const Play& play, const Deal& deal, int trump) {
  std::array<bool, 53> played{};
  for (int index : play.Cards()) played[index] = true;
  const int declarer = play.Declarer(), dummy = play.Dummy();
  std::array<std::vector<int>, 5> ours, theirs;
  std::array<std::array<int, 5>, 2> length{};
  for (int seat = 0; seat < 4; ++seat)
    for (int index : deal[seat]) {
      if (played[index]) continue;
      if (seat == declarer || seat == dummy) {
        ours[SuitOf(index)].push_back(RankOf(index));
        ++length[seat == declarer ? 0 : 1][SuitOf(index)];
      } else {
        theirs[SuitOf(index)].push_back(RankOf(index));
      }
    }
  const bool defendersRuff = trump >= 1 && trump <= 4 && !theirs[trump].empty();
  int tricks = 0;
  for (int s = 1; s <= 4; ++s) {
    if (defendersRuff && s != trump) continue;
    const int best = theirs[s].empty() ? 99 : *std::min_element(theirs[s].begin(), theirs[s].end());
    int top = 0;
    for (int rank : ours[s])
      if (rank < best) ++top;
    tricks += std::min(top, std::max(length[0][s], length[1][s]));
  }
  const int left = 13 - static_cast<int>(play.Cards().size()) / 4;
  return std::min(tricks, left);
}

}  // namespace localserver

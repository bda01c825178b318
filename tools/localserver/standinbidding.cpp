// The stand-ins' bidding: a small natural system of their own (points, five-card majors, raises
// with support, no-trump ranges, games when the partnership has the points).
#include "localserver/standinbidding.h"

#include <algorithm>
#include <vector>

namespace localserver {

namespace {

constexpr int kClubs = 1, kDiamonds = 2, kHearts = 3, kSpades = 4, kNoTrump = 5;

int Call(int level, int strain) { return level * 100 + strain * 10 + 1; }

struct HandFacts {
  int points = 0;
  std::array<int, 5> length{};  // by suit 1-4
  bool balanced = false;
};

HandFacts Facts(const std::array<int, 13>& hand) {
  HandFacts f;
  f.points = HighCardPoints(hand);
  for (int index : hand) ++f.length[SuitOf(index)];
  int doubletons = 0;
  bool shortSuit = false;
  for (int s = 1; s <= 4; ++s) {
    if (f.length[s] < 2) shortSuit = true;
    if (f.length[s] == 2) ++doubletons;
  }
  f.balanced = !shortSuit && doubletons <= 1 && f.length[kHearts] < 5 && f.length[kSpades] < 5;
  return f;
}

// A call of the auction: who made it and what it was.
struct Made {
  int seat;
  int call;  // plain wire code
};

bool IsBid(int call) { return call > 0 && call < kPass; }
int LevelOf(int call) { return call / 100; }
int StrainOf(int call) { return call / 10 % 10; }

// What partner's calls have shown: points at least, and the longest suit named with its length.
struct Shown {
  int points = 0;
  int suit = 0;
  int length = 0;
  bool noTrump = false;
};

Shown ShownBy(const std::vector<Made>& calls, int seat) {
  Shown s;
  bool opened = false, responded = false;
  bool someoneBid = false;
  int partnerOfSeatBid = 0;  // the last bid of seat's partner before seat's call
  for (const Made& m : calls) {
    if (m.seat != seat) {
      if (IsBid(m.call)) {
        someoneBid = true;
        if (m.seat % 2 == seat % 2) partnerOfSeatBid = m.call;
      }
      continue;
    }
    if (!IsBid(m.call)) continue;
    const int level = LevelOf(m.call), strain = StrainOf(m.call);
    if (!someoneBid && !opened) {
      opened = true;
      if (strain == kNoTrump) {
        s.points = level == 1 ? 15 : 20;
        s.noTrump = true;
      } else if (level == 2 && strain == kClubs) {
        s.points = 22;
      } else if (level == 2) {
        s.points = 6;
        s.suit = strain;
        s.length = 6;
      } else {
        s.points = 12;
        s.suit = strain;
        s.length = strain >= kHearts ? 5 : 3;
      }
    } else if (!opened && !responded && partnerOfSeatBid) {
      responded = true;
      if (StrainOf(partnerOfSeatBid) == strain && strain != kNoTrump) {
        s.points = std::max(s.points, level >= 4 ? 13 : level == 3 ? 10 : 6);
        s.suit = strain;
        s.length = std::max(s.length, 3);
      } else if (strain == kNoTrump) {
        s.points = std::max(s.points, level == 1 ? 6 : level == 2 ? 11 : 13);
        s.noTrump = true;
      } else {
        s.points = std::max(s.points, level == 1 ? 6 : 11);
        s.suit = strain;
        s.length = std::max(s.length, 4);
      }
    } else if (strain != kNoTrump && strain == s.suit) {
      s.length = std::max(s.length + 1, 6);
    } else if (strain != kNoTrump && !s.suit) {
      s.suit = strain;
      s.length = 4;
    }
    someoneBid = true;
  }
  return s;
}

int Opening(const HandFacts& f) {
  if (f.balanced && f.points >= 15 && f.points <= 17) return Call(1, kNoTrump);
  if (f.balanced && f.points >= 20 && f.points <= 21) return Call(2, kNoTrump);
  if (f.points >= 22) return Call(2, kClubs);
  if (f.points >= 12) {
    if (f.length[kSpades] >= 5 && f.length[kSpades] >= f.length[kHearts]) return Call(1, kSpades);
    if (f.length[kHearts] >= 5) return Call(1, kHearts);
    return Call(1, f.length[kDiamonds] > f.length[kClubs] || (f.length[kDiamonds] == 4 && f.length[kClubs] == 4)
                       ? kDiamonds
                       : kClubs);
  }
  if (f.points >= 6 && f.points <= 10)
    for (int s : {kSpades, kHearts, kDiamonds})
      if (f.length[s] == 6) return Call(2, s);
  return kPass;
}

int Response(const HandFacts& f, int opening) {
  const int level = LevelOf(opening), strain = StrainOf(opening);
  if (strain == kNoTrump) {
    const int need = level == 1 ? 8 : 4;
    if (f.points < need) return kPass;
    for (int s : {kSpades, kHearts})
      if (f.length[s] >= 6 && f.points >= need + 2) return Call(4, s);
    if (level == 1 && f.points <= 9) return Call(2, kNoTrump);
    return Call(3, kNoTrump);
  }
  if (level == 2 && strain == kClubs) return Call(2, kDiamonds);
  if (level == 2) return f.length[strain] >= 3 && f.points >= 16 && strain >= kHearts ? Call(4, strain) : kPass;
  if (f.points < 6) return kPass;
  if (strain >= kHearts && f.length[strain] >= 3) {
    if (f.points >= 13) return Call(4, strain);
    return Call(f.points >= 10 ? 3 : 2, strain);
  }
  if (strain == kHearts && f.length[kSpades] >= 4) return Call(1, kSpades);
  if (strain <= kDiamonds) {
    const int first = f.length[kHearts] >= f.length[kSpades] ? kHearts : kSpades;
    if (f.length[first] >= 4) return Call(1, first);
    if (strain == kClubs && f.length[kDiamonds] >= 4) return Call(1, kDiamonds);
  }
  if (f.balanced && f.points >= 13 && f.points <= 15) return Call(3, kNoTrump);
  if (f.points >= 11) {
    for (int s = kSpades; s >= kClubs; --s)
      if (s != strain && f.length[s] >= 5 && Call(2, s) / 10 > opening / 10) return Call(2, s);
    if (f.balanced && f.points <= 12) return Call(2, kNoTrump);
  }
  if (strain <= kDiamonds && f.length[strain] >= 5) return Call(2, strain);
  return f.points <= 10 ? Call(1, kNoTrump) : Call(3, kNoTrump);
}

// An overcall over the opponents' opening when partner has said nothing.
int Overcall(const HandFacts& f, int contract) {
  if (f.points < 9) return kPass;
  if (f.balanced && f.points >= 15 && f.points <= 18 && Call(1, kNoTrump) / 10 > contract / 10) return Call(1, kNoTrump);
  for (int s = kSpades; s >= kClubs; --s) {
    if (f.length[s] < 5) continue;
    for (int level = 1; level <= 2; ++level)
      if (Call(level, s) / 10 > contract / 10 && (level == 1 || f.points >= 11)) return Call(level, s);
  }
  return kPass;
}

// Later calls: a game when the partnership has the points, an invitation when it may have,
// otherwise rest.
int Continue(const HandFacts& f, const Shown& partner, const std::vector<Made>& calls, int seat, int contract,
             bool ours) {
  if (!ours) return kPass;
  const int total = f.points + partner.points;
  int fit = 0;
  for (int s : {kSpades, kHearts})
    if (partner.suit == s && f.length[s] + partner.length >= 8) fit = s;
  if (!fit)
    for (const Made& m : calls)
      if (m.seat == seat && IsBid(m.call) && StrainOf(m.call) >= kHearts && StrainOf(m.call) <= kSpades &&
          partner.suit == StrainOf(m.call))
        fit = StrainOf(m.call);
  const int level = LevelOf(contract);
  const bool gameReached = (StrainOf(contract) == kNoTrump && level >= 3) || level >= 4;
  if (gameReached) return kPass;
  if (total >= 25) {
    if (fit) return Call(4, fit);
    if (partner.suit && partner.suit <= kDiamonds && f.length[partner.suit] + partner.length >= 9 && !f.balanced)
      return Call(5, partner.suit);
    return Call(3, kNoTrump);
  }
  if (total >= 23 && level <= 2) {
    if (fit) return Call(3, fit);
    return Call(2, kNoTrump);
  }
  // Without the points: rest in a fit, or show a six-card suit once at the lowest level.
  if (fit || partner.noTrump) return kPass;
  for (int s = kSpades; s >= kClubs; --s)
    if (f.length[s] >= 6 && StrainOf(contract) != s && level <= 2) {
      const int call = Call(StrainOf(contract) < s ? level : level + 1, s);
      if (LevelOf(call) <= 2) return call;
    }
  return kPass;
}

}  // namespace

int HighCardPoints(const std::array<int, 13>& hand) {
  int points = 0;
  for (int index : hand) {
    const int rank = RankOf(index);
    if (rank <= 4) points += 5 - rank;
  }
  return points;
}

int StandInCall(const Deal& deal, const Auction& auction) {
  const int seat = auction.NextSeat();
  const HandFacts f = Facts(deal[seat]);
  std::vector<Made> calls;
  const auto& made = auction.Calls();
  const int first = ((seat - static_cast<int>(made.size())) % 4 + 4) % 4;
  int contract = 0, contractSeat = -1, opening = 0, openingSeat = -1;
  bool spoken = false;
  for (size_t i = 0; i < made.size(); ++i) {
    const int call = PlainCall(made[i]);
    const int who = (first + static_cast<int>(i)) % 4;
    calls.push_back({who, call});
    if (who == seat && call != kPass) spoken = true;
    if (IsBid(call)) {
      if (!opening) {
        opening = call;
        openingSeat = who;
      }
      contract = call;
      contractSeat = who;
    }
  }
  int call = kPass;
  const int partnerSeat = (seat + 2) % 4;
  const bool partnerBid = std::any_of(calls.begin(), calls.end(), [&](const Made& m) {
    return m.seat == partnerSeat && IsBid(m.call);
  });
  if (!opening) {
    call = Opening(f);
  } else if (openingSeat == partnerSeat && !spoken && contractSeat == partnerSeat) {
    call = Response(f, opening);
  } else if (!partnerBid && !spoken && openingSeat % 2 != seat % 2) {
    call = Overcall(f, contract);
  } else if (partnerBid) {
    call = Continue(f, ShownBy(calls, partnerSeat), calls, seat, contract, contractSeat % 2 == seat % 2);
  }
  return auction.IsLegal(call) ? call : kPass;
}

}  // namespace localserver

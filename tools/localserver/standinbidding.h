// How the stand-in players bid: the calls of their natural system, the one their convention
// card describes.
#pragma once

#include <array>
#include <string>

#include "localserver/bridge.h"

namespace localserver {

// High-card points of a hand: ace 4, king 3, queen 2, jack 1.
int HighCardPoints(const std::array<int, 13>& hand);

// The call of the seat to call, by the stand-ins' natural rule, from what a player in that seat
// sees: its own `hand`, the auction so far (its dealer and calls, alerted or not) and the board's
// `vulnerability` (1 none, 2 north-south, 3 east-west, 4 both). Where calls are of equal merit
// (a hand on a point boundary, an invitation or game, which of two suits to overcall) `seed`
// chooses, so that tables seeded apart bid such hands differently. Always legal.
int StandInCall(const std::array<int, 13>& hand, const Auction& auction, int vulnerability, unsigned seed);

// What the stand-ins tell the opponents of their `call`, the next in `auction`, when it does not
// mean what it names (Stayman, transfers, two clubs strong, key-card questions and answers...):
// the alert's explanation, empty for a natural call.
std::string StandInAlert(const Auction& auction, int call);

} // namespace localserver

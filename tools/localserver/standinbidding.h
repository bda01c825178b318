// How the stand-in players bid: the calls of their natural system, the one their convention
// card describes.
#pragma once

#include <array>
#include <string>

#include "localserver/bridge.h"

namespace localserver {

// High-card points of a hand: ace 4, king 3, queen 2, jack 1.
int HighCardPoints(const std::array<int, 13>& hand);

// The call of the seat to call, by the stand-ins' natural rule; always legal.
int StandInCall(const Deal& deal, const Auction& auction);

// What the stand-ins tell the opponents of their `call`, the next in `auction`, when it does not
// mean what it names (Stayman, transfers, two clubs strong, key-card questions and answers...):
// the alert's explanation, empty for a natural call.
std::string StandInAlert(const Auction& auction, int call);

} // namespace localserver

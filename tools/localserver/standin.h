// How the stand-in players play their cards: never a card that costs a trick against the best
// play of the others (every card keeps what the position is worth double dummy, solver.h), and of
// those the natural one: win cheaply when it helps, otherwise play low, lead the top of touching
// honours. Their bidding is in standinbidding.h.
#pragma once

#include <random>
#include <string>

#include "localserver/bridge.h"
#include "localserver/standinbidding.h"

namespace localserver {

// The card the seat to play plays; the declarer plays the dummy's cards by the same rule.
// `trump` is the contract's strain (1 clubs to 4 spades, 5 no trump). When the solver fails the
// plain rule below chooses, and `problem` (when given) says why.
int StandInCard(const Play& play, const Deal& deal, int trump, std::string* problem = nullptr);

// The plain rule without the solver: lead an ace or low from the longest suit; win a trick the
// partner does not hold with the cheapest card that does, otherwise play low.
int PlainStandInCard(const Play& play, const Deal& deal, int trump);

// The tricks the declarer's side ends the board with, those won so far included, when both sides
// play their best from the position as it lies (a trick in progress included); -1 when the solver
// fails, and `problem` (when given) says why.
int DoubleDummyDeclarerTricks(const Play& play, const Deal& deal, int trump, std::string* problem = nullptr);

} // namespace localserver

// How the stand-in players bid and play: a small natural system of their own (points, five-card
// majors, raises with support, no-trump ranges, games when the partnership has the points), and
// plain card play (win cheaply when it helps, otherwise play low).
#pragma once

#include <random>

#include "localserver/bridge.h"

namespace localserver {

// High-card points of a hand: ace 4, king 3, queen 2, jack 1.
int HighCardPoints(const std::array<int, 13>& hand);

// The call of the seat to call, by the stand-ins' natural rule; always legal.
int StandInCall(const Deal& deal, const Auction& auction);

// The card the seat to play plays; the declarer plays the dummy's cards by the same rule.
// `trump` is the contract's strain (1 clubs to 4 spades, 5 no trump).
int StandInCard(const Play& play, const Deal& deal, int trump);

// Tricks the declarer's side can take on top from here: the declarer's and the dummy's cards
// that no card left in the defenders' hands can beat, counted per suit, with every trump
// the defenders hold making the side-suit winners uncertain.
int SureTricksForDeclarer(const Play& play, const Deal& deal, int trump);

}  // namespace localserver

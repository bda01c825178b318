// How the stand-in players play their cards: plain card play (win cheaply when it helps,
// otherwise play low). Their bidding is in standinbidding.h.
#pragma once

#include <random>

#include "localserver/bridge.h"
#include "localserver/standinbidding.h"

namespace localserver {

// The card the seat to play plays; the declarer plays the dummy's cards by the same rule.
// `trump` is the contract's strain (1 clubs to 4 spades, 5 no trump).
int StandInCard(const Play& play, const Deal& deal, int trump);

// Tricks the declarer's side can take on top from here: the declarer's and the dummy's cards
// that no card left in the defenders' hands can beat, counted per suit, with every trump
// the defenders hold making the side-suit winners uncertain.
int SureTricksForDeclarer(const Play& play, const Deal& deal, int trump);

}  // namespace localserver

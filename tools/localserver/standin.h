// How the stand-in players play their cards: single dummy, as a player in their seat does. The seat
// to play (the declarer for the dummy) sees its own hand, the dummy once the opening lead is made,
// the auction and the cards played; it deals the cards it cannot see at random among the hands it
// cannot see, consistent with all of that (suits a hand has shown out of, what the auction showed
// where that is clear), solves each layout double dummy (solver.h), and plays the card that does
// best over them all: the contract first, then tricks; of cards that do equally well the natural
// one. Their bidding is in standinbidding.h.
#pragma once

#include <random>
#include <string>

#include "localserver/bridge.h"
#include "localserver/standinbidding.h"

namespace localserver {

// The card the seat to play plays; the declarer plays the dummy's cards by the same rule. `auction`
// is the board's closed auction. The layouts come from `seed` and from nothing the seat cannot
// see, so the card stays the same when those cards lie otherwise; `threads` solves that many
// layouts at once. When the solver fails the plain rule below chooses, and `problem` (when given)
// says why.
int StandInCard(const Play& play, const Deal& deal, const Auction& auction, unsigned seed,
                std::string* problem = nullptr, int threads = 1);

// How many layouts the seat to play deals itself for a card, by the cards still to play.
int StandInSamples(const Play& play);

// The plain rule without the solver: lead an ace or low from the longest suit; win a trick the
// partner does not hold with the cheapest card that does, otherwise play low.
int PlainStandInCard(const Play& play, const Deal& deal, int trump);

// The tricks the declarer's side ends the board with, those won so far included, when both sides
// play their best from the position as it lies (a trick in progress included); -1 when the solver
// fails, and `problem` (when given) says why.
int DoubleDummyDeclarerTricks(const Play& play, const Deal& deal, int trump, std::string* problem = nullptr);

} // namespace localserver

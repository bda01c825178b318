// How the stand-in players play their cards: single dummy, as a player in their seat does. The seat
// to play (the declarer for the dummy) sees its own hand, the dummy once the opening lead is made,
// the auction and the cards played; it deals the cards it cannot see at random among the hands it
// cannot see, consistent with all of that (suits a hand has shown out of, what the auction showed
// where that is clear), solves each layout double dummy (solver.h), and plays the card that does
// best over them all: the contract first, then tricks; of cards that do equally well the natural
// one. Their bidding is in standinbidding.h.
#pragma once

#include <chrono>
#include <random>
#include <string>

#include "localserver/bridge.h"
#include "localserver/standinbidding.h"

namespace localserver {

// The card the seat to play plays; the declarer plays the dummy's cards by the same rule. `auction`
// is the board's closed auction. The layouts come from `seed` and from nothing the seat cannot
// see, so the card stays the same when those cards lie otherwise; `threads` solves that many
// layouts at once, and `layouts` (when above 0) sets how many. Once `deadline` has passed no further
// layout is begun: the card is the best over the layouts solved by then, the first one at least.
// When the solver fails the plain rule below chooses, and `problem` (when given) says why.
int StandInCard(const Play& play, const Deal& deal, const Auction& auction, unsigned seed,
                std::string* problem = nullptr, int threads = 1, int layouts = 0,
                std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

// How many layouts the seat to play deals itself for a card, by the cards still to play.
int StandInSamples(const Play& play);

// The card a defender's agreements choose of `best` (cards of the seat to play that do equally
// well; `hand` the cards it holds), 0 when they say nothing there. The stand-ins' card: "fourth
// best; top of a sequence; high encourages; standard count; suit preference on the first discard":
// leads the top of a sequence headed by an honour, else fourth best from four or more, the top of
// a doubleton, else low, from the longest suit whose card does best; following with one of several
// spot cards, high to encourage (holding the ace, king or queen) on partner's lead and high from an
// even number on the other side's lead; the first discard high for the higher of the
// other side suits, where the hand's high cards are, low for the lower.
int AgreedDefenderCard(const Play& play, int trump, const std::vector<int>& hand, const std::vector<int>& best);

// One stand-in table of a board's field, played a step at a time: the auction by the stand-ins'
// system, then the cards one by one, calls of equal merit and every seat's single-dummy layouts
// chosen by the table's own seed, so that the tables play as players of their own.
class FieldTable
{
public:
    // `layouts` as for StandInCard.
    FieldTable(const Deal& deal, int dealer, int vulnerability, unsigned seed, int layouts = 0);
    // The auction when none is made yet, otherwise the next card; false once the board is over.
    // A solver failure (the plain rule then played) is told in `problem` once.
    bool Step(std::string* problem = nullptr);
    bool Over() const;
    const Auction& GetAuction() const { return auction_; }
    const Play& GetPlay() const { return play_; }

private:
    Deal deal_;
    int vulnerability_;
    unsigned seed_;
    int layouts_;
    Auction auction_;
    Play play_;
    bool bid_ = false;
    bool playing_ = false; // a contract was reached
};

// The plain rule without the solver: lead an ace or low from the longest suit; win a trick the
// partner does not hold with the cheapest card that does, otherwise play low.
int PlainStandInCard(const Play& play, const Deal& deal, int trump);

// The tricks the declarer's side ends the board with, those won so far included, when both sides
// play their best from the position as it lies (a trick in progress included); -1 when the solver
// fails, and `problem` (when given) says why.
int DoubleDummyDeclarerTricks(const Play& play, const Deal& deal, int trump, std::string* problem = nullptr);

} // namespace localserver

// What the cards still held are worth when every hand is seen: a double-dummy solve of a position
// in the play, by the field's standard solver (libdds). The stand-ins choose their cards and judge
// claims with it. Several threads may solve at once, each on a solver thread of its own.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "localserver/bridge.h"

namespace localserver {

// A position in the play: the cards each seat still holds, the cards of the trick in progress in
// the order they were played (at most three), the seat that led that trick, and the trump (1
// clubs to 4 spades, 5 no trump).
struct Position {
    std::array<std::vector<int>, 4> hands;
    std::vector<int> trick;
    int leader = 0;
    int trump = 5;
};

// The position of a board's play as it lies.
Position PositionOf(const Play& play, const Deal& deal, int trump);

struct Solution {
    bool solved = false;
    std::string error; // why not, when the solver refused or failed
    // Tricks the side of the seat to play takes from here against any defence, the trick in
    // progress included.
    int tricks = 0;
    // The cards of the seat to play that keep that result, in groups of equal cards (cards that
    // come to the same, such as a king and queen held together), each group highest first.
    std::vector<std::vector<int>> keeping;
    // With `everyCard`: every card of the seat to play with the tricks its side takes after it,
    // in groups of equal cards as above.
    std::vector<std::pair<std::vector<int>, int>> every;
};

// Solves the position; with `everyCard` also what each other card of the seat to play is worth.
// Safe to call from any thread: up to SolverThreads() positions are solved at once, each with a
// solver thread of its own, and a further caller waits for one to be free.
Solution Solve(const Position& position, bool everyCard = false);

// Whether the side of the seat to play can take at least `target` tricks from here (the trick in
// progress included) against any defence: one bounded search, quicker than the full count. False
// with `error` set when the solver refused or failed; `target` runs from 1 to the tricks left.
// Safe to call from any thread, as Solve.
bool SolveForTarget(const Position& position, int target, bool& reached, std::string* error = nullptr);

// How many positions the solver works on at once (before its first solve: how many it will ask for).
int SolverThreads();

// Gives the solver's memory back once no position is being solved (at once when none is); the
// next solve takes what it needs again.
void ReleaseSolverMemory();

} // namespace localserver

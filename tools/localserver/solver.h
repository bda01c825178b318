// What the cards still held are worth when every hand is seen: a double-dummy solve of a position
// in the play, by the field's standard solver (libdds). The stand-ins choose their cards and judge
// claims with it.
#pragma once

#include <array>
#include <string>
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
};

// Solves the position. Safe to call from any thread (the solver runs one position at a time).
Solution Solve(const Position& position);

// Gives the solver's memory back; the next solve takes what it needs again.
void ReleaseSolverMemory();

} // namespace localserver

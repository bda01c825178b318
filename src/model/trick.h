#pragma once

#include "model/card.h"
#include "model/chair.h"

// The four cards of one trick in the order played, the seat that led and the seat that won.
class Trick
{
public:
    // Finds the winning card with `trump` as trump strain (5, no trump, matches no suit), stores
    // the winning seat and returns the winning position 0..3.
    int CalcWinner(int trump);
    // Both seats none, four empty cards.
    void Clear();

    Card cards[4];
    Chair winner;
    Chair first;
};

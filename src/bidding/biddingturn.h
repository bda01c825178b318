#pragma once
// What the bidding box is filled with at the member's turn, read from the game: the default call,
// the auction's last contract and whether it may be doubled or redoubled by the seat to call.
#include "model/bid.h"

class Game;

struct BiddingTurn {
    Bid defaultCall{0};
    Bid lastContract{0};
    bool canDouble = false;
    bool canRedouble = false;
};

// The pass call as default when defaultPass is set, else the call of code 0 (no cell). Double is
// allowed when the last contract was bid by an opponent of the seat to call and is undoubled;
// redouble when it was bid by that seat or its partner and is doubled (not redoubled).
BiddingTurn MakeBiddingTurn(const Game& game, bool defaultPass);

#pragma once

#include <map>

#include "model/chair.h"

class CBoard;
class History;

// The client's model of the table it sits at: the board being played and its live history.
class Game
{
public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    int suitLed = 0;
    Chair nextToBid;
    Chair nextToPlay;
    int claimId = -1;
    int claimedTricks = 0;
    Chair dummy;
    bool paused = false;
    CBoard* currentBoard = nullptr;
    History* currentHistory = nullptr;
};

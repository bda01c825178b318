#pragma once

#include <map>
#include <string>

#include "model/card.h"
#include "model/chair.h"

class Game;
class History;
class User;

// One board: identity, dealer, vulnerability, the four hands and every recorded play of it.
// The live play is the history with id -1. Owns its histories.
//
// Deal string: 52 card codes, north's 13 then east's, south's and west's.
class CBoard
{
public:
    explicit CBoard(Game* game);
    ~CBoard();
    CBoard(const CBoard&) = delete;
    CBoard& operator=(const CBoard&) = delete;

    // Stores the values and the deal; false (board unchanged) when the deal is refused.
    bool Set(int id, int scoring, int number, const Chair& dealer, int vulnerability, const char* deal);
    // Fills all four hands from a 52-character deal string, every card not played. Any other
    // length is refused: false, and the board stays unchanged.
    bool SetDeal(const char* deal);
    bool SetDeal(const std::string& deal);
    // Replaces one player's hand from 13 codes, a 52-character deal (the chair's slice) or 13
    // codes followed by 13 played flags. Any other length, or a chair that is not a player, is
    // refused: false and nothing changes; the caller reports "Deck string length must be 13 or 52!".
    bool setDeck(const char* deck, const Chair& chair);
    void ClearCardFlags();
    bool IsVulnerable(const Chair& chair) const;

    // The history with that id, cleared, or a new one; null when it is in use.
    History* GetHistory(int id);
    History* FindHistory(int id) const;
    // False when that history is the game's current one.
    bool RemoveHistory(int id);
    History* FirstFlaggedHistory() const;
    History* FirstUnflaggedHistory() const;
    // The seat whose player name in the live history is the user's login name, else the viewing seat.
    Chair GetChairOfPlayer(const User& user) const;
    void SetDefaultChair(const Chair& chair) { viewingChair = chair; }

    Game* game;
    History* liveHistory = nullptr;
    std::map<int, History*> histories;
    int id = 0;
    int number = 0;
    bool showResultScores = true;
    int scoring = 0;
    int vulnerability = 1;
    Chair dealer;
    Card hands[4][13];
    int datumScore = 0;
    Chair viewingChair = CHAIR_SOUTH;

private:
    bool SetDeal(const char* deal, size_t length);
};

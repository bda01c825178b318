#pragma once

#include <map>
#include <string>

#include "model/bid.h"
#include "model/card.h"
#include "model/chair.h"
#include "model/gameobserver.h"

class CBoard;
class History;
class User;

// The client's model of the table it sits at: the board being played, whose turn it is, the
// rules of bidding and play, undo, and the boards kept for their results.
//
// Calls and cards come from the server. A refused input returns false (or does nothing),
// changes nothing and tells no observer; the caller decides how to report it.
// The activity type and server version come from ModelSettings, the own user from
// ModelApplication.
class Game
{
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Deletes every board; sends nothing and leaves the turn fields as they are.
    void Clear();
    void ResetTurnState();
    // Ends the current board and starts a new one from a 52-character deal (nextToBid = dealer).
    // A deal of another length is refused: false, nothing changes. Sends nothing.
    bool StartBoard(int id, int scoring, int number, const Chair& dealer, int vulnerability, const char* deal);
    bool StartBoard(int id, int scoring, int number, const Chair& dealer, int vulnerability, const std::string& deal);
    void EndBoard();
    void SetPaused(bool pause);
    void NotifyBoardChanged();

    CBoard* FindBoard(int id) const;
    CBoard* FindBoardByNumber(int number) const;
    // False when that id is the current board's.
    bool RemoveBoard(int id);
    // A new empty kept board with that id, replacing a kept one; null when it is the current board.
    CBoard* NewHistoryBoard(int id);

    Chair GetChairToAct() const;
    Chair ComputeDeclarer() const;
    bool MayPlay(const Card& card, const Chair& chair) const;
    bool MayAct(const User& user) const;
    bool MayClaim(const User& user) const;
    bool HasChairActed(const Chair& chair) const;

    bool AcceptBid(const Bid& bid, const Chair& chair);
    bool AddBid(const Bid& bid);
    bool IsPlayLegal(const Card& card, const Chair& chair) const;
    bool PlayCard(const Card& card, const Chair& chair);
    bool PlayCardFromServer(const Card& card);
    bool DoPlayCard(const Card& card, const Chair& chair);

    // Takes back n actions, cards first, then calls; one OnUndo.
    void Undo(int n);
    // One action each; they notify only for servers up to version 60329.
    void UndoPlay();
    void UndoBid();

    int suitLed = 0;
    Chair nextToBid;
    Chair nextToPlay;
    int claimId = -1;
    int claimedTricks = 0;
    Chair dummy;
    bool paused = false;
    CBoard* currentBoard = nullptr;
    History* currentHistory = nullptr;
    std::map<int, CBoard*> boards;
    GameObserverHandler* observers;
    std::map<int, Chair> viewingChairs;

private:
    bool TakeBackCard();
    bool TakeBackCall();
    static bool OldServer();
};

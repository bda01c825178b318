#pragma once

#include <vector>

#include <wx/string.h>
#include <wx/tracker.h>

#include "model/bid.h"
#include "model/card.h"
#include "model/chair.h"
#include "model/trick.h"

class CBoard;

// One play of a board: seats, auction, tricks, contract and results. The live play at the
// user's table has id -1; results of other tables carry the server's ids. Owned by its CBoard.
// The trick in progress is always trick number tricksNS + tricksEW (from 0).
// A window that keeps a result while the server may erase it holds a wxWeakRef<History>.
class History : public wxTrackable
{
public:
    enum { MAX_CALLS = 50 };

    explicit History(CBoard* board);
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Resets everything but the board, the id, the in-use mark and the auction.
    void Clear();

    bool HasAllPlayers() const;
    Chair GetChairOfPlayer(const wxString& name) const;
    // The n-th call from the end (0 = last); the empty call when there are n calls or fewer.
    Bid GetBidFromEnd(int n) const;

    Chair GetFirstChairInCurrentTrick() const;
    // The trick in progress (at most the 13th); with mode 1, while the trick in progress has no
    // leader yet, the last completed trick.
    Trick* GetCurrentTrick(int mode = 0);
    Trick* GetPreviousTrick(int mode = 0);

    Card GetOpeningLead() const;
    void SetOpeningLead(const Card& card);
    void SetDeclarerTricks(int n);
    int GetTricksLeft() const;
    int GetDeclarerSideTricks() const;

    // A result's auction, three digits (wire code) per call, into 50 slots.
    void ParseBids(const wxString& text);
    // A result's play, one card code per card; declarer, contract and trick counters must be set.
    void ParsePlays(const wxString& text);
    // Re-derives contract, penalty and closure from the auction; true when applied.
    bool CalculateContract();

    int ScoreForTricks(int tricks) const;
    void CalculateScore();

    CBoard* board;
    int id = -1;
    bool inUse = false;
    int closedRoom = 0;
    wxString players[4];
    std::vector<Bid> auction;
    Trick tricks[13];
    bool auctionClosed = false;
    int cardsPlayed = 0;
    Chair declarer;
    Bid contract;
    int penalty = PENALTY_NONE;
    int tricksEW = 0;
    int tricksNS = 0;
    int score = 0;
    int resultNS = 0;
    int resultEW = 0;
    int scoreStatus = 0;
    wxString declarerName;

private:
    int CurrentTrickNumber(int mode) const;
};

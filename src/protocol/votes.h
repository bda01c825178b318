// Records and operations of the vote and opinion windows that the protocol reaches.
#pragma once

#include <wx/string.h>

#include "model/chair.h"

// What a vote asks (`Vote::type`), as numbered on the wire.
enum VoteType : int {
    VOTE_PARTNERSHIP = 0,
    VOTE_KEEP_TABLE_BY_PARTNER = 1,
    VOTE_KEEP_TABLE_BY_OPPONENTS = 2,
    VOTE_UNDO = 3,
};

// One vote as the server sends it.
struct Vote {
    int id = 0;
    int type = VOTE_PARTNERSHIP; // a VoteType
    Chair requesterSeat;
    wxString requesterName;
    wxString detail; // "b" marks the undo of a call
    bool needsAnswer = false;
};

// The decision on a vote (SRV_VOTE_VERDICT).
struct VoteVerdict {
    int id = 0;
    int type = 0;
    int verdict = 0; // 1 accepted, other values declined
};

class VoteController
{
public:
    virtual ~VoteController() = default;
    virtual void AddVote(const Vote& vote) = 0;
    virtual void CancelVote(int voteId) = 0;
    virtual void Verdict(const VoteVerdict& verdict) = 0;
    // The user left the table: every queued and open vote is dropped, a question on view closes.
    virtual void Clear() {}
};

// Asks the user's opinion when another player leaves early; owned by ServerRequest.
class UserLeaveOpinionHandler
{
public:
    virtual ~UserLeaveOpinionHandler() = default;
    virtual void AskOpinion(int requestId, const wxString& playerName, Chair seat, int a, int b) = 0;
};

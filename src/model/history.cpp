/*
 * Holds the logic of one play of a board: its auction, its thirteen tricks and the results derived
 * from them. An auction text becomes calls, which a walk then turns into contract, penalty and
 * closure; a play text becomes cards, whose trick winners follow from declarer and contract
 * strain. The sum of tricksNS and tricksEW doubles as the index of the trick in progress, so
 * changing a counter also moves that trick. Scoring comes last, as it reads contract, penalty,
 * declarer and the counters.
 */
#include "model/history.h"

#include <algorithm>

#include <wx/log.h>

#include "model/cboard.h"
#include "model/duplicatescore.h"

History::History(CBoard* board_) : board(board_)
{
    Clear();
}

void History::Clear()
{
    declarer = CHAIR_NONE;
    contract = Bid();
    penalty = PENALTY_NONE;
    closedRoom = 0;
    tricksEW = 0;
    tricksNS = 0;
    score = 0;
    resultNS = 0;
    resultEW = 0;
    scoreStatus = 0;
    declarerName.clear();
    for (wxString& name : players)
        name.clear();
    auctionClosed = false;
    cardsPlayed = 0;
    for (Trick& trick : tricks)
        trick.Clear();
}

bool History::HasAllPlayers() const
{
    return std::none_of(std::begin(players), std::end(players), [](const wxString& name) { return name.empty(); });
}

// Seats are tried from 0 to 3 and the first match wins, so an empty name yields the first vacant
// seat.
Chair History::GetChairOfPlayer(const wxString& name) const
{
    for (int i = 0; i < 4; ++i)
        if (players[i] == name)
            return Chair(i);
    return CHAIR_NONE;
}

Bid History::GetBidFromEnd(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= auction.size())
        return Bid(0, 0);
    return auction[auction.size() - 1 - n];
}

// Result is an index 0..12, so it can subscript tricks even when all 13 are complete. After 5
// tricks mode 0 gives 5; mode 1 gives 4 until trick 5 has a leader.
int History::CurrentTrickNumber(int mode) const
{
    const int complete = std::clamp(tricksNS + tricksEW, 0, 13);
    int n = std::min(complete, 12);
    if (mode == 1 && complete >= 1 && n == complete && !tricks[n].first.isPlayer())
        n = complete - 1;
    return n;
}

// A leader already stored wins; otherwise it is derived, from the declarer for the first trick and
// from the previous winner after that. With all 13 tricks counted there is no seat to name.
Chair History::GetFirstChairInCurrentTrick() const
{
    const int n = tricksNS + tricksEW;
    if (n < 0 || n >= 13)
        return CHAIR_NONE;
    if (tricks[n].first.isPlayer())
        return tricks[n].first;
    if (n == 0)
        return declarer.Next();
    return tricks[n - 1].winner;
}

Trick* History::GetCurrentTrick(int mode)
{
    return &tricks[CurrentTrickNumber(mode)];
}

Trick* History::GetPreviousTrick(int mode)
{
    const int n = CurrentTrickNumber(mode);
    return n == 0 ? nullptr : &tricks[n - 1];
}

Card History::GetOpeningLead() const
{
    return tricks[0].cards[0];
}

void History::SetOpeningLead(const Card& card)
{
    tricks[0].cards[0] = card;
    // The leader is worked out from the declarer at this moment, so the declarer must be set
    // first; a later change does not update it.
    tricks[0].first = declarer.Next();
}

// The other side gets the rest, so 9 for the declarer leaves 4 for the defenders and no tricks
// left. Without a declarer both counters stay as they are.
void History::SetDeclarerTricks(int n)
{
    n = std::clamp(n, 0, 13);
    if (declarer == CHAIR_EAST || declarer == CHAIR_WEST) {
        tricksEW = n;
        tricksNS = 13 - n;
    } else if (declarer == CHAIR_NORTH || declarer == CHAIR_SOUTH) {
        tricksNS = n;
        tricksEW = 13 - n;
    }
}

int History::GetTricksLeft() const
{
    return 13 - tricksNS - tricksEW;
}

int History::GetDeclarerSideTricks() const
{
    return (declarer == CHAIR_NORTH || declarer == CHAIR_SOUTH) ? tricksNS : tricksEW;
}

void History::ParseBids(const wxString& text)
{
    // Slots that the text does not fill keep the default call, so the auction has 50 entries
    // whatever the text's length.
    auction.assign(MAX_CALLS, Bid());
    const size_t length = text.length();
    size_t slot = 0;
    for (size_t start = 0; start < length && slot < MAX_CALLS; start += 3, ++slot) {
        int code = 0;
        // A non-digit ends only its own group: "12x081" gives the codes 12 and 81, because the
        // next group still starts three characters on.
        for (size_t i = start; i < std::min(start + 3, length); ++i) {
            const wxUniChar c = text[i];
            if (c < '0' || c > '9')
                break;
            code = code * 10 + static_cast<int>(c.GetValue() - '0');
        }
        auction[slot].SetCode(code);
    }
}

void History::ParsePlays(const wxString& text)
{
    for (Trick& trick : tricks)
        trick.Clear();

    const size_t length = std::min<size_t>(text.length(), 52);
    for (size_t i = 0; i < length; ++i) {
        // Widening to a signed type first makes characters below 'A' negative, so the range check
        // drops them. A dropped character still uses up its place: i = 5 is the second card of the
        // second trick either way.
        const long index = static_cast<long>(text[i].GetValue()) - 'A';
        // Only 'B'..'u' name a card; anything else stays the empty card.
        if (index >= 1 && index <= 52)
            tricks[i / 4].cards[i % 4] = Card(static_cast<int>(index));
    }

    // Only tricks covered by the counters get a leader and a winner. They are worked through in
    // ascending order because each leader is the winner of the trick before.
    const int counted = std::clamp(tricksNS + tricksEW, 0, 13);
    for (int t = 0; t < counted; ++t) {
        tricks[t].first = t == 0 ? declarer.Next() : tricks[t - 1].winner;
        tricks[t].CalcWinner(contract.strain);
    }
}

// Walks the calls once and stops at the closing pass or the first illegal call. On false, contract
// and penalty have already been reset, while auctionClosed keeps its earlier value.
bool History::CalculateContract()
{
    contract = Bid();
    penalty = PENALTY_NONE;

    Bid best;
    int pen = PENALTY_NONE;
    bool closed = false;
    int passes = 0;
    int lastContract = -1;
    int lastDouble = -1;
    bool valid = true;
    bool stopped = false;
    const int count = static_cast<int>(auction.size());
    int i = 0;
    for (; i < count && !stopped; ++i) {
        const Bid& call = auction[i];
        const int code = call.GetInternalCode();
        if (call.IsContractOrEmpty()) {
            // A contract must outrank the highest one so far; an equal one is refused. It also
            // cancels any double and restarts the count of passes.
            if (call > best) {
                best = call;
                lastContract = i;
                pen = PENALTY_NONE;
                passes = 0;
            } else
                valid = false, stopped = true;
        } else if (code == 81) {
            ++passes;
            if (passes == 4) {
                if (count == 4) {
                    best = Bid(0, 0);
                    pen = PENALTY_NONE;
                    closed = true;
                } else
                    valid = false;
                stopped = true;
            } else if (passes == 3 && best.IsContractOrEmpty()) {
                closed = true;
                stopped = true;
            }
        } else if (code == 82) {
            // Calls go round the table, so distance 1 or 3 is an opponent of the bidder and 2 the
            // partner. A bid at index 4 and passes at 5 and 6 may thus be doubled at 7. The
            // redouble below measures from the double in the same way.
            const int distance = i - lastContract;
            if (pen == PENALTY_NONE && best.IsContractOrEmpty() && (distance == 1 || distance == 3)) {
                pen = PENALTY_DOUBLE;
                passes = 0;
                lastDouble = i;
            } else
                valid = false, stopped = true;
        } else if (code == 83) {
            const int distance = i - lastDouble;
            if (pen == PENALTY_DOUBLE && best.IsContractOrEmpty() && (distance == 1 || distance == 3)) {
                pen = PENALTY_REDOUBLE;
                passes = 0;
            } else
                valid = false, stopped = true;
        }
    }

    // i is one past the call at which the walk ended.
    if (stopped && i < count) {
        // With a bid at 0 and passes at 1 to 3, the walk ends with i at 4; a fifth call makes
        // count 5 and the auction is refused. An illegal call before the last one ends up here
        // too.
        wxLogDebug("Invalid bidding streak, too many bids after pass.");
        return false;
    }
    if (!valid)
        return false;

    contract.Assign(best);
    penalty = pen;
    auctionClosed = closed;
    static const char* const penalties[] = {"-", "NP", "X", "XX"};
    wxLogDebug("Calculated contract: %s %s %s", contract.ToString(), penalties[std::clamp(penalty, 0, 3)],
               closed ? "closed" : "open");
    return true;
}

// The value is from the declarer's side and is not stored, which suits trying out different trick
// counts.
int History::ScoreForTricks(int tricks_) const
{
    const bool vulnerable = board != nullptr && board->IsVulnerable(declarer);
    return ComputeDuplicateScore(contract.level, contract.strain, tricks_, vulnerable, penalty);
}

void History::CalculateScore()
{
    // A passed-out board, or a contract level outside 1..7, scores nothing.
    if (contract.IsEmpty() || contract.level < 1 || contract.level > 7) {
        score = 0;
        return;
    }
    const bool northSouth = declarer == CHAIR_NORTH || declarer == CHAIR_SOUTH;
    // Values 2 and 4 make North-South vulnerable, 3 and 4 East-West; without a board, 1 means
    // neither.
    const int vulnerability = board != nullptr ? board->vulnerability : 1;
    const bool vulnerable =
        northSouth ? (vulnerability == 2 || vulnerability == 4) : (vulnerability == 3 || vulnerability == 4);
    const int sideScore =
        ComputeDuplicateScore(contract.level, contract.strain, northSouth ? tricksNS : tricksEW, vulnerable, penalty);
    // The stored score is from North-South's side: 420 made by East becomes -420.
    score = (declarer == CHAIR_EAST || declarer == CHAIR_WEST) ? -sideScore : sideScore;
}

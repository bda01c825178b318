/*
 * Walks the auction backwards to its last contract, noting on the way whether a double or redouble
 * followed it. Without a board or a contract, only the default call is set.
 */
#include "bidding/biddingturn.h"

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"

BiddingTurn MakeBiddingTurn(const Game& game, bool defaultPass)
{
    BiddingTurn turn;
    turn.defaultCall = defaultPass ? BID_PASS : Bid(0);
    const History* history = game.currentHistory;
    if (history == nullptr || history->board == nullptr)
        return turn;
    const Chair toCall = game.nextToBid;
    const std::vector<Bid>& auction = history->auction;
    int doubling = 0;
    for (size_t i = auction.size(); i-- > 0;) {
        const Bid& call = auction[i];
        // The latest of the two wins: after a contract, double and redouble, 83 is met first and
        // the earlier 82 no longer counts.
        if (call == 82 && doubling == 0)
            doubling = 1;
        else if (call == 83 && doubling == 0)
            doubling = 2;
        if (!call.IsContract())
            continue;
        turn.lastContract = Bid(call.GetInternalCode());
        const Chair dealer = history->board->dealer;
        if (!dealer.isPlayer() || !toCall.isPlayer())
            break;
        // Calls rotate from the dealer: index 5 belongs to the seat one after.
        const Chair bidder = dealer.Offset(static_cast<int>(i % 4));
        const bool ownSide = bidder == toCall || bidder == toCall.Partner();
        turn.canDouble = !ownSide && doubling == 0;
        turn.canRedouble = ownSide && doubling == 1;
        break;
    }
    return turn;
}

/*
 * Runs the board being played: it checks calls and cards, moves the turn, takes moves back and
 * tells the observers. StartBoard creates the current board and its live history; AcceptBid then
 * feeds the auction until it closes and sets declarer, dummy and leader, after which PlayCard
 * fills the tricks. The turn fields here and the counts in the history describe the same position,
 * so both must change together. Boards for recorded plays are kept apart in a map by id.
 */
#include "model/game.h"

#include <algorithm>
#include <cstring>

#include "model/cboard.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/modelsettings.h"
#include "model/user.h"
#include "model/userstates.h"

namespace {
const int kLastOldServerVersion = 60329;
} // namespace

Game::Game() : observers(new GameObserverHandler) {}

Game::~Game()
{
    Clear();
    delete observers;
}

bool Game::OldServer()
{
    return ModelServerVersionNumber() <= kLastOldServerVersion;
}

void Game::Clear()
{
    for (auto& entry : boards)
        delete entry.second;
    boards.clear();
    // StartBoard does not enter the current board in the map, so it is deleted separately. Its
    // histories go with it, which is why currentHistory must be reset too.
    delete currentBoard;
    currentBoard = nullptr;
    currentHistory = nullptr;
}

void Game::ResetTurnState()
{
    suitLed = 0;
    nextToBid = CHAIR_NONE;
    nextToPlay = CHAIR_NONE;
    dummy = CHAIR_NONE;
    claimId = -1;
    claimedTricks = 0;
    paused = false;
}

bool Game::StartBoard(int id, int scoring, int number, const Chair& dealer, int vulnerability, const char* deal)
{
    // Checked before EndBoard, so a refused deal leaves the running board untouched.
    if (deal == nullptr || std::strlen(deal) != 52)
        return false;
    EndBoard();
    currentBoard = new CBoard(this);
    currentBoard->Set(id, scoring, number, dealer, vulnerability, deal);
    currentHistory = currentBoard->liveHistory;
    // Marks the live play as busy, which makes CBoard::GetHistory refuse to clear it.
    currentHistory->inUse = true;
    // Must follow EndBoard, which resets the turn to nobody.
    nextToBid = dealer;
    nextToPlay = CHAIR_NONE;
    return true;
}

bool Game::StartBoard(int id, int scoring, int number, const Chair& dealer, int vulnerability, const std::string& deal)
{
    if (deal.size() != 52 || deal.find('\0') != std::string::npos)
        return false;
    return StartBoard(id, scoring, number, dealer, vulnerability, deal.c_str());
}

void Game::EndBoard()
{
    if (currentBoard != nullptr) {
        // Sent while the board and its history still exist; OnBoardEnded comes after they are
        // gone, and also when there was no board.
        observers->OnBoardEnding();
        if (currentHistory != nullptr)
            currentHistory->inUse = false;
        // Remembered by board id, so NewHistoryBoard can show the same board from the same seat
        // later.
        viewingChairs[currentBoard->id] = currentBoard->viewingChair;
        delete currentBoard;
        currentBoard = nullptr;
        currentHistory = nullptr;
    }
    ResetTurnState();
    observers->OnBoardEnded();
}

void Game::SetPaused(bool pause)
{
    // Repeating the present state sends no second notification.
    if (pause == paused)
        return;
    paused = pause;
    if (pause)
        observers->OnPaused();
    else
        observers->OnResumed();
}

void Game::NotifyBoardChanged()
{
    observers->OnBoardChanged();
}

CBoard* Game::FindBoard(int id) const
{
    auto it = boards.find(id);
    return it == boards.end() ? nullptr : it->second;
}

CBoard* Game::FindBoardByNumber(int number) const
{
    for (const auto& entry : boards)
        if (entry.second->number == number)
            return entry.second;
    return nullptr;
}

bool Game::RemoveBoard(int id)
{
    // The current board's id is refused, while an unknown id counts as removed.
    if (currentBoard != nullptr && currentBoard->id == id)
        return false;
    auto it = boards.find(id);
    if (it != boards.end()) {
        delete it->second;
        boards.erase(it);
    }
    return true;
}

CBoard* Game::NewHistoryBoard(int id)
{
    if (!RemoveBoard(id))
        return nullptr;
    CBoard* board = new CBoard(this);
    board->id = id;
    auto viewed = viewingChairs.find(id);
    if (viewed != viewingChairs.end())
        board->viewingChair = viewed->second;
    boards[id] = board;
    return board;
}

Chair Game::GetChairToAct() const
{
    if (currentHistory == nullptr)
        return CHAIR_NONE;
    // Before the auction closes the bidder is to act, afterwards the player; outside both turns
    // the result is CHAIR_NONE.
    const Chair chair = currentHistory->auctionClosed ? nextToPlay : nextToBid;
    return chair.isPlayer() ? chair : CHAIR_NONE;
}

Chair Game::ComputeDeclarer() const
{
    if (currentHistory == nullptr || currentBoard == nullptr || currentHistory->auction.empty())
        return CHAIR_NONE;
    const std::vector<Bid>& auction = currentHistory->auction;
    const Bid& contract = currentHistory->contract;
    const Chair dealer = currentBoard->dealer;

    // Finds the last call that names the contract, then the first call of that side in the same
    // strain. With north dealing and the calls 1 spade, pass, 4 spades, the contract is at index
    // 2, its side has the even indexes, and index 0 makes north declarer.
    int named = -1;
    for (int n = static_cast<int>(auction.size()) - 1; n >= 0; --n) {
        if (auction[n].level == contract.level && auction[n].strain == contract.strain) {
            named = n;
            break;
        }
    }
    if (named < 0 || !dealer.Offset(named).isPlayer())
        return CHAIR_NONE;

    // The declaring side's calls are every other call from the namer's parity.
    for (size_t position = named % 2; position < auction.size(); position += 2) {
        const Bid& call = auction[position];
        // Codes above 80 are pass, double and redouble, which name no strain.
        if (call.GetInternalCode() <= 80 && call.strain == contract.strain)
            return dealer.Offset(static_cast<int>(position));
    }
    return CHAIR_NONE;
}

bool Game::MayPlay(const Card& card, const Chair& chair) const
{
    const User* own = ModelOwnUser();
    return own != nullptr && MayAct(*own) && IsPlayLegal(card, chair);
}

bool Game::MayAct(const User& user) const
{
    if (paused || currentHistory == nullptr || !nextToPlay.isPlayer())
        return false;
    // Dummy is excluded from playing on its own turn; the declarer, as dummy's partner, plays
    // those cards instead. An operator may act for whoever is next.
    if (user.seat == nextToPlay && user.seat != dummy)
        return true;
    if (nextToPlay == dummy)
        return user.isOperator || (user.seat.isPlayer() && user.seat == dummy.Partner());
    return user.isOperator;
}

bool Game::MayClaim(const User& user) const
{
    if (paused || currentHistory == nullptr || !currentHistory->auctionClosed)
        return false;
    return user.isOperator || (user.seat.isPlayer() && user.seat == currentHistory->declarer);
}

bool Game::HasChairActed(const Chair& chair) const
{
    if (paused || currentHistory == nullptr || currentBoard == nullptr)
        return false;
    // A closed auction has had at least four calls, so each player has called.
    if (currentHistory->auctionClosed)
        return true;
    const int calls = static_cast<int>(currentHistory->auction.size());
    // The chair's place in the calling order, counted from the dealer. With east dealing and two
    // calls made, south is at 1 and has called, while north is at 3 and has not.
    const long long position = ((static_cast<long long>(chair.value) - currentBoard->dealer.value + 4) % 4 + 4) % 4;
    return !(calls < 4 && position >= calls);
}

bool Game::AcceptBid(const Bid& bid, const Chair& chair)
{
    // Copies: the caller may pass the game's own fields, which the call changes.
    const Bid call(bid);
    const Chair seat = chair;
    // The turn is checked here only; AddBid judges the call against the auction alone and tells no
    // observer.
    if (!nextToBid.isPlayer() || seat != nextToBid || !AddBid(call))
        return false;
    observers->OnBid(call, seat);
    return true;
}

bool Game::AddBid(const Bid& bid)
{
    History* h = currentHistory;
    if (h == nullptr || h->auction.size() >= History::MAX_CALLS)
        return false;
    const Bid last = h->GetBidFromEnd(0);
    const Bid second = h->GetBidFromEnd(1);
    const Bid third = h->GetBidFromEnd(2);

    bool closed = false;
    bool passedOut = false;
    switch (bid.GetInternalCode()) {
    case 83:
        // A redouble must answer the opponents' double, either directly or after two passes. With
        // just one pass in between it would come from the doubling side.
        if (!(last == 82 || (last == 81 && second == 81 && third == 82)))
            return false;
        h->penalty = PENALTY_REDOUBLE;
        break;
    case 82:
        // By the same count, a double follows a contract directly or after two passes, so it never
        // hits the caller's own side.
        if (!(last.IsContract() || (third.IsContract() && last == 81 && second == 81)))
            return false;
        h->penalty = PENALTY_DOUBLE;
        break;
    case 81:
        // This is the third pass in a row. If the call before was a pass too, all four players
        // have passed. With just two calls so far, nobody has bid and the fourth player still gets
        // a turn.
        if (last == 81 && second == 81) {
            if (third == 81)
                passedOut = closed = true;
            else
                closed = h->auction.size() != 2;
        }
        break;
    default:
        // Only contracts: an insufficient one is still appended, the server being the authority.
        if (!bid.IsContract())
            return false;
        // A new contract call cancels any earlier double; the stored contract moves only upward.
        h->penalty = PENALTY_NONE;
        if (bid > h->contract)
            h->contract.Assign(bid);
        break;
    }

    // Appended before the closing steps, and only after the checks, so a refused call leaves the
    // auction as it was.
    h->auction.push_back(bid);

    if (closed) {
        h->auctionClosed = true;
        nextToBid = CHAIR_NONE;
        if (passedOut) {
            // A board passed out gets north as its formal declarer and an empty contract, and
            // nobody is to play.
            h->declarer = CHAIR_NORTH;
            h->contract = Bid(0, 0);
            nextToPlay = CHAIR_NONE;
            dummy = CHAIR_NONE;
        } else {
            h->declarer = ComputeDeclarer();
            // The player after the declarer leads and the next one is dummy: with south declaring,
            // west leads and north is dummy.
            nextToPlay = h->declarer.Next();
            dummy = nextToPlay.Next();
        }
    } else
        nextToBid = nextToBid.Next();
    return true;
}

bool Game::IsPlayLegal(const Card& card, const Chair& chair) const
{
    if (card.played || !nextToPlay.isPlayer() || !chair.isPlayer() || currentHistory == nullptr ||
        currentBoard == nullptr)
        return false;
    // For a vugraph any player may start a trick, but the rest of it follows the turn. Following
    // suit is not checked there.
    if (ModelCurrentActivityType() == ACTIVITY_VUGRAPH)
        return currentHistory->cardsPlayed % 4 == 0 || chair == nextToPlay;
    if (chair != nextToPlay)
        return false;
    // A different suit is allowed only when the hand holds no unplayed card of the suit led. A
    // suitLed of 0 means the trick has no lead yet.
    if (suitLed != 0 && card.suit != suitLed) {
        for (const Card& held : currentBoard->hands[chair.value]) {
            // A slot with index 0 ends the search, so a hand that starts with one never forbids a
            // card.
            if (held.GetIndex() == 0)
                break;
            if (!held.played && held.suit == suitLed)
                return false;
        }
    }
    return true;
}

bool Game::PlayCard(const Card& card, const Chair& chair)
{
    // Copies: the caller may pass the game's own fields, which the play changes.
    const Card played = card;
    const Chair seat = chair;
    if (!DoPlayCard(played, seat))
        return false;
    observers->OnCardPlayed(played, seat);
    return true;
}

bool Game::PlayCardFromServer(const Card& card)
{
    if (currentBoard == nullptr)
        return false;
    // Looks for the holder of the card, starting at the player whose turn it is, and gives that
    // seat the turn. If no hand has the card, the turn stays where it was.
    if (ModelCurrentActivityType() == ACTIVITY_VUGRAPH && nextToPlay.isPlayer()) {
        Chair seat = nextToPlay;
        for (int i = 0; i < 4; ++i, ++seat) {
            const Card* hand = currentBoard->hands[seat.value];
            if (std::any_of(hand, hand + 13, [&](const Card& held) { return held.GetIndex() == card.GetIndex(); })) {
                nextToPlay = seat;
                break;
            }
        }
    }
    return DoPlayCard(card, nextToPlay);
}

bool Game::DoPlayCard(const Card& card_, const Chair& chair_)
{
    // PlayCardFromServer passes nextToPlay itself by reference, and it changes below.
    const Card card = card_;
    const Chair chair = chair_;
    History* h = currentHistory;
    // After the 52nd card there is no trick left to hold another.
    if (h == nullptr || h->cardsPlayed >= 52 || !IsPlayLegal(card, chair))
        return false;
    // The number of finished tricks is also the index of the one under way, so it must stay within
    // 0 to 12.
    const int t = h->tricksNS + h->tricksEW;
    if (t < 0 || t > 12)
        return false;

    // A card not found in the hand, as when that hand is not known, is still put into the trick.
    for (Card& held : currentBoard->hands[chair.value]) {
        if (held.GetIndex() == card.GetIndex()) {
            held.played = true;
            break;
        }
    }

    Trick& trick = h->tricks[t];
    // After 13 cards three tricks are complete, and 13 % 4 = 1 makes the next card the second of
    // trick index 3.
    const int position = h->cardsPlayed % 4;
    trick.cards[position] = card;
    trick.cards[position].played = true;
    switch (position) {
    case 0:
        trick.first = chair;
        suitLed = card.suit;
        nextToPlay = chair.Next();
        break;
    case 3:
        // Needs the fourth card already stored. The winner leads next, and raising its side's
        // count moves play to the following trick.
        trick.CalcWinner(h->contract.strain);
        nextToPlay = trick.winner;
        if (trick.winner == CHAIR_NORTH || trick.winner == CHAIR_SOUTH)
            ++h->tricksNS;
        else
            ++h->tricksEW;
        suitLed = 0;
        break;
    default:
        nextToPlay = nextToPlay.Next();
        break;
    }
    ++h->cardsPlayed;
    return true;
}

void Game::Undo(int n)
{
    if (currentHistory == nullptr)
        return;
    // Cards first, then calls; it stops as soon as nothing is left to take back, whatever the count.
    const int cards = std::max(0, std::min(n, currentHistory->cardsPlayed));
    // Whatever the cards don't use up goes to the calls: undoing 5 with 3 cards played takes back
    // 3 cards and 2 calls. A negative count takes back nothing.
    int calls = std::max(n, 0) - cards;
    for (int i = 0; i < cards && TakeBackCard(); ++i) {
    }
    while (calls > 0 && TakeBackCall())
        --calls;
    // Sent once for the whole undo, even if nothing could be taken back.
    observers->OnUndo();
}

void Game::UndoPlay()
{
    // The card is taken back for every server version; only the notification depends on an old
    // server.
    if (TakeBackCard() && OldServer())
        observers->OnUndo();
}

void Game::UndoBid()
{
    if (TakeBackCall() && OldServer())
        observers->OnUndo();
}

bool Game::TakeBackCard()
{
    History* h = currentHistory;
    if (h == nullptr || currentBoard == nullptr || h->cardsPlayed <= 0)
        return false;
    const int p = h->cardsPlayed % 4;
    const int t = h->tricksNS + h->tricksEW;
    // Counts that don't fit together are refused, since they would index a trick outside the
    // array.
    if (t < 0 || t > 13 || (p == 0 && t == 0) || (p != 0 && t == 13))
        return false;

    Card taken;
    if (p == 1)
        suitLed = 0;
    if (p != 0) {
        Trick& trick = h->tricks[t];
        // The last player sits one seat before the turn, and the distance from the leader gives
        // the card's slot. With east leading and west to play, south's card is in slot 1.
        nextToPlay = nextToPlay.Previous();
        const int slot = nextToPlay.Distance(trick.first);
        if (slot >= 0) {
            taken = trick.cards[slot];
            trick.cards[slot] = Card();
        }
    } else {
        // The last card completed trick t - 1; after the 52nd card there is no trick t.
        if (t < 13)
            h->tricks[t].first = CHAIR_NONE;
        // Lowering the winner's count makes this trick the one under way again, with three cards
        // left in it.
        Trick& trick = h->tricks[t - 1];
        if (trick.winner == CHAIR_EAST || trick.winner == CHAIR_WEST)
            --h->tricksEW;
        else if (trick.winner == CHAIR_NORTH || trick.winner == CHAIR_SOUTH)
            --h->tricksNS;
        // The seat before the leader played the fourth card and gets the turn back.
        nextToPlay = trick.first.Previous();
        taken = trick.cards[3];
        trick.cards[3] = Card();
        trick.winner = CHAIR_NONE;
        // Restored from the lead, because completing the trick had set it to 0.
        suitLed = trick.cards[0].suit;
    }

    --h->cardsPlayed;
    if (nextToPlay.isPlayer() && taken.GetIndex() != 0) {
        for (Card& held : currentBoard->hands[nextToPlay.value]) {
            if (held.GetIndex() == taken.GetIndex()) {
                held.played = false;
                break;
            }
        }
    }

    const User* own = ModelOwnUser();
    // Taking back the opening lead overwrites the hand shown after it: dummy's for the others, the
    // declarer's when the own user is dummy.
    if (h->cardsPlayed == 0 && own != nullptr && own->seat.isPlayer()) {
        const Chair exposed = own->seat == dummy ? h->declarer : dummy;
        if (exposed.isPlayer())
            currentBoard->setDeck("AAAAAAAAAAAAA", exposed);
    }
    return true;
}

bool Game::TakeBackCall()
{
    History* h = currentHistory;
    if (h == nullptr || currentBoard == nullptr || h->auction.empty())
        return false;
    h->auction.pop_back();
    // Reopening the auction undoes what AddBid set when it closed.
    if (h->auctionClosed) {
        h->auctionClosed = false;
        suitLed = 0;
        h->declarer = CHAIR_NONE;
        dummy = CHAIR_NONE;
        nextToPlay = CHAIR_NONE;
        // Closing had cleared the bidder, so the seat is counted from the dealer: with west
        // dealing and five calls left, (3 + 5) % 4 = 0 puts north on turn.
        nextToBid = currentBoard->dealer.Offset(static_cast<int>(h->auction.size()));
    } else
        nextToBid = nextToBid.Previous();
    // Comes after the call is removed, so the contract reflects the calls that remain.
    h->CalculateContract();
    return true;
}

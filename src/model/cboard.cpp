/*
 * Fills a board's four hands from text and manages the histories recorded for it. Each deal is
 * checked for length before a card is written, so a refused one leaves the hands as they were.
 * Histories live in a map by id and are handed out as plain pointers that stay owned here:
 * GetHistory empties and reuses an idle one, and RemoveHistory or the destructor deletes it.
 */
#include "model/cboard.h"

#include <cstring>

#include "model/game.h"
#include "model/history.h"
#include "model/user.h"

namespace {
// A byte with the high bit set is widened from the 8-bit code page first; it names no card.
wxUniChar Widen(char c)
{
    // The step through unsigned char matters where char is signed: byte 0xE4 must become 228, not
    // a huge value made from a negative number.
    return wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(c)));
}
} // namespace

CBoard::CBoard(Game* game_) : game(game_)
{
    // Registers the live play under id -1, so liveHistory points into the map and is deleted with
    // the other histories.
    liveHistory = GetHistory(-1);
}

CBoard::~CBoard()
{
    for (auto& entry : histories)
        delete entry.second;
}

bool CBoard::Set(int id_, int scoring_, int number_, const Chair& dealer_, int vulnerability_, const char* deal)
{
    // Tested before the first assignment, because SetDeal would refuse a bad deal only after the
    // other fields had changed.
    if (deal == nullptr || std::strlen(deal) != 52)
        return false;
    id = id_;
    scoring = scoring_;
    number = number_;
    dealer = dealer_;
    vulnerability = vulnerability_;
    return SetDeal(deal);
}

bool CBoard::SetDeal(const char* deal)
{
    return deal != nullptr && SetDeal(deal, std::strlen(deal));
}

bool CBoard::SetDeal(const std::string& deal)
{
    return SetDeal(deal.data(), deal.size());
}

bool CBoard::SetDeal(const char* deal, size_t length)
{
    if (length != 52)
        return false;
    // Chair times 13 plus slot picks the code: south's first card is 2 * 13 + 0 = character 26.
    for (int chair = 0; chair < 4; ++chair)
        for (int slot = 0; slot < 13; ++slot)
            hands[chair][slot].SetChar(Widen(deal[chair * 13 + slot]), '0');
    return true;
}

bool CBoard::setDeck(const char* deck, const Chair& chair)
{
    if (deck == nullptr || !chair.isPlayer())
        return false;
    const size_t length = std::strlen(deck);
    Card* hand = hands[chair.value];
    switch (length) {
    case 13:
        for (int slot = 0; slot < 13; ++slot)
            hand[slot].SetChar(Widen(deck[slot]), '0');
        return true;
    case 52:
        for (int slot = 0; slot < 13; ++slot)
            hand[slot].SetChar(Widen(deck[chair.value * 13 + slot]), '0');
        return true;
    // Card and flag sit 13 characters apart: slot 4 takes its code from character 4 and its played
    // flag from character 17.
    case 26:
        for (int slot = 0; slot < 13; ++slot)
            hand[slot].SetChar(Widen(deck[slot]), Widen(deck[13 + slot]));
        return true;
    default:
        return false;
    }
}

void CBoard::ClearCardFlags()
{
    for (auto& hand : hands)
        for (Card& card : hand)
            card.played = false;
}

bool CBoard::IsVulnerable(const Chair& chair) const
{
    // 3 makes east-west vulnerable, 2 north-south and 4 both; with the default 1 neither side is.
    if (chair == CHAIR_EAST || chair == CHAIR_WEST)
        return vulnerability == 3 || vulnerability == 4;
    if (chair == CHAIR_NORTH || chair == CHAIR_SOUTH)
        return vulnerability == 2 || vulnerability == 4;
    return false;
}

History* CBoard::GetHistory(int historyId)
{
    auto it = histories.find(historyId);
    if (it != histories.end()) {
        // A history in use is refused because clearing it would wipe a play still going on.
        if (it->second->inUse)
            return nullptr;
        it->second->Clear();
        return it->second;
    }
    History* history = new History(this);
    history->id = historyId;
    histories[historyId] = history;
    return history;
}

History* CBoard::FindHistory(int historyId) const
{
    auto it = histories.find(historyId);
    return it == histories.end() ? nullptr : it->second;
}

bool CBoard::RemoveHistory(int historyId)
{
    auto it = histories.find(historyId);
    if (it == histories.end())
        return true;
    // Deleting the current history would leave the game with a dangling pointer.
    if (game != nullptr && game->currentHistory == it->second)
        return false;
    if (liveHistory == it->second)
        liveHistory = nullptr;
    delete it->second;
    histories.erase(it);
    return true;
}

History* CBoard::FirstFlaggedHistory() const
{
    // The map runs in ascending id, so the lowest matching id wins; the live history is skipped.
    for (const auto& entry : histories)
        if (entry.first != -1 && (entry.second->closedRoom & 1) != 0)
            return entry.second;
    return nullptr;
}

History* CBoard::FirstUnflaggedHistory() const
{
    for (const auto& entry : histories)
        if (entry.first != -1 && (entry.second->closedRoom & 1) == 0)
            return entry.second;
    return nullptr;
}

Chair CBoard::GetChairOfPlayer(const User& user) const
{
    // liveHistory is null once RemoveHistory(-1) has succeeded.
    if (liveHistory != nullptr) {
        const Chair chair = liveHistory->GetChairOfPlayer(user.loginName);
        if (chair.isPlayer())
            return chair;
    }
    return viewingChair;
}

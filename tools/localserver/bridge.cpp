/*
 * Turns plain integers and strings into checked bridge state. A deal comes from a shuffle or a
 * 52-character string, and the dealer and vulnerability from the board number. An Auction accepts
 * calls one at a time and yields the contract, penalty and declarer; declarer and strain then set
 * up a Play, which enforces turn and suit-following and counts tricks per side. Auction and Play
 * change only after their own legality checks pass, and the scoring functions turn the contract
 * and trick count into a north-south figure.
 */
#include "localserver/bridge.h"

#include <algorithm>

#include "model/duplicatescore.h"

namespace localserver {

int PlainCall(int code)
{
    // An alerted call ends in 2, so 142 becomes 141 and 812 becomes 811.
    if (code % 10 == 2)
        --code;
    // These must be matched before the bid check, whose level limit of 7 would reject their
    // leading 8.
    if (code == kPass || code == kDouble || code == kRedouble)
        return code;
    int level = code / 100, strain = code / 10 % 10;
    if (code % 10 == 1 && level >= 1 && level <= 7 && strain >= 1 && strain <= 5)
        return code;
    return 0;
}

Deal RandomDeal(std::mt19937& random)
{
    std::array<int, 52> pack;
    for (int i = 0; i < 52; ++i)
        pack[i] = i + 1;
    std::shuffle(pack.begin(), pack.end(), random);
    Deal deal;
    for (int seat = 0; seat < 4; ++seat) {
        std::copy(pack.begin() + seat * 13, pack.begin() + seat * 13 + 13, deal[seat].begin());
        // Play::AnyLegalCard relies on index order to find a low card, so both ways of making a
        // deal sort each hand.
        std::sort(deal[seat].begin(), deal[seat].end());
    }
    return deal;
}

bool ParseDeal(const std::string& text, Deal& deal)
{
    if (text.size() != 52)
        return false;
    std::array<bool, 53> seen{};
    Deal parsed;
    for (int i = 0; i < 52; ++i) {
        int index = static_cast<unsigned char>(text[i]) - 'A';
        // Index 0, the letter 'A', is refused, so a string with hands masked by DealText does not
        // parse. With 52 characters, no repeats and this range, every card must be present.
        if (index < 1 || index > 52 || seen[index])
            return false;
        seen[index] = true;
        parsed[i / 13][i % 13] = index;
    }
    for (auto& hand : parsed)
        std::sort(hand.begin(), hand.end());
    // Assigned only after every check, so a failed parse leaves the caller's deal untouched.
    deal = parsed;
    return true;
}

std::string HandText(const std::array<int, 13>& hand)
{
    std::string text;
    for (int index : hand)
        text += CardCode(index);
    return text;
}

std::string DealText(const Deal& deal, const std::array<bool, 4>& visible)
{
    std::string text;
    for (int seat = 0; seat < 4; ++seat)
        text += visible[seat] ? HandText(deal[seat]) : std::string(13, 'A');
    return text;
}

int DealerOfBoard(int number)
{
    // The second modulus keeps zero and negative numbers in range: board 1 gives 0, board 4 gives
    // 3, and board 0 also gives 3.
    return ((number - 1) % 4 + 4) % 4;
}

int VulnerabilityOfBoard(int number)
{
    switch ((number % 16 + 16) % 16) {
    case 0:
    case 3:
    case 6:
    case 9:
        return 3;
    case 2:
    case 5:
    case 12:
    case 15:
        return 2;
    case 4:
    case 7:
    case 10:
    case 13:
        return 4;
    default:
        return 1;
    }
}

bool Auction::IsLegal(int code) const
{
    if (closed_)
        return false;
    const int call = PlainCall(code);
    const int seat = NextSeat();
    // Partners sit two seats apart, so an odd distance means the other side. With no contract this
    // is false, which is why the redouble test also checks the level.
    const bool opponentsHoldContract = contractSeat_ >= 0 && (seat - contractSeat_ + 4) % 2 == 1;
    switch (call) {
    case 0:
        return false;
    case kPass:
        return true;
    case kDouble:
        return contractLevel_ > 0 && penalty_ == 1 && opponentsHoldContract;
    case kRedouble:
        return contractLevel_ > 0 && penalty_ == 2 && !opponentsHoldContract;
    default:
        // Compares level and strain as one number: over 1 of strain 3 (13), code 141 gives 14 and
        // passes, while 121 gives 12 and fails. Before any bid the threshold is 0.
        return call / 10 > contractLevel_ * 10 + contractStrain_;
    }
}

bool Auction::Add(int code)
{
    if (!IsLegal(code))
        return false;
    const int call = PlainCall(code);
    // Must be read before the push, because NextSeat counts the calls already stored.
    const int seat = NextSeat();
    calls_.push_back(code);
    if (call == kPass) {
        size_t n = calls_.size();
        bool threePasses = n >= 3 && PlainCall(calls_[n - 2]) == kPass && PlainCall(calls_[n - 3]) == kPass;
        // Without a contract only passes can have been made, so the fourth ends the auction; after
        // a bid, three in a row do.
        if (contractLevel_ == 0)
            closed_ = n == 4;
        else
            closed_ = threePasses;
        return true;
    }
    lastActionSeat_ = seat;
    if (call == kDouble)
        penalty_ = 2;
    else if (call == kRedouble)
        penalty_ = 3;
    else {
        contractLevel_ = call / 100;
        contractStrain_ = call / 10 % 10;
        contractSeat_ = seat;
        // A new bid cancels any double or redouble of the previous one.
        penalty_ = 1;
    }
    return true;
}

// The declarer is the first player of the contract's side to bid its strain, not necessarily the
// last bidder: if seat 0 bids 141 and seat 2 later bids 441, the result is 0.
int Auction::Declarer() const
{
    if (contractLevel_ == 0)
        return -1;
    for (size_t i = 0; i < calls_.size(); ++i) {
        int seat = (dealer_ + static_cast<int>(i)) % 4;
        int call = PlainCall(calls_[i]);
        // Bids run up to 751, so comparing with kPass filters out passes, doubles and redoubles.
        if (seat % 2 == contractSeat_ % 2 && call < kPass && call / 10 % 10 == contractStrain_)
            return seat;
    }
    return contractSeat_;
}

int Auction::ContractCode() const
{
    return contractLevel_ == 0 ? kPass : contractLevel_ * 100 + contractStrain_ * 10 + 1;
}

std::string Auction::Text() const
{
    std::string text;
    for (int code : calls_)
        text += std::to_string(code);
    return text;
}

Play::Play(const Deal& deal, int declarer, int strain)
    : deal_(deal), declarer_(declarer), trump_(strain), next_((declarer + 1) % 4), leader_((declarer + 1) % 4)
{
}

bool Play::Holds(int seat, int index) const
{
    if (!IsPlayerSeat(seat))
        return false;
    return std::find(deal_[seat].begin(), deal_[seat].end(), index) != deal_[seat].end();
}

bool Play::IsLegal(int seat, int index) const
{
    if (Finished() || seat != next_ || index < 1 || index > 52 || played_[index] || !Holds(seat, index))
        return false;
    // This test comes before trick_[0] is read, since between tricks that slot still holds the
    // previous lead.
    if (cards_.size() % 4 == 0)
        return true;
    const int led = SuitOf(trick_[0]);
    if (SuitOf(index) == led)
        return true;
    for (int held : deal_[seat])
        if (!played_[held] && SuitOf(held) == led)
            return false;
    return true;
}

bool Play::LeadFrom(int seat)
{
    if (Finished() || cards_.size() % 4 != 0 || !IsPlayerSeat(seat))
        return false;
    // Both move together because Add works out the winner's seat from leader_.
    next_ = leader_ = seat;
    return true;
}

bool Play::Add(int seat, int index)
{
    if (!IsLegal(seat, index))
        return false;
    const int position = static_cast<int>(cards_.size() % 4);
    trick_[position] = index;
    played_[index] = true;
    cards_.push_back(index);
    if (position < 3) {
        next_ = (seat + 1) % 4;
        return true;
    }
    // Rank 1 is the ace, so the smaller rank wins within a suit. A discard matches neither branch
    // and cannot win; strain 5 equals no suit, so then nothing trumps.
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        int a = trick_[best], b = trick_[i];
        bool bTrumps = SuitOf(b) == trump_, aTrumps = SuitOf(a) == trump_;
        if (bTrumps && !aTrumps)
            best = i;
        else if (SuitOf(b) == SuitOf(a) && RankOf(b) < RankOf(a))
            best = i;
    }
    // If seat 3 led and the third card is best, (3 + 2) % 4 gives seat 1.
    const int winner = (leader_ + best) % 4;
    (winner % 2 == 0 ? tricksNS_ : tricksEW_)++;
    leader_ = next_ = winner;
    return true;
}

int Play::AnyLegalCard(int seat) const
{
    // The hand is in index order, so the last legal card is the lowest of the lowest suit.
    for (int i = 12; i >= 0; --i)
        if (IsLegal(seat, deal_[seat][i]))
            return deal_[seat][i];
    // Reached when the play is finished or it is not this seat's turn; 0 is no card index.
    return 0;
}

std::string Play::Text() const
{
    std::string text;
    for (int index : cards_)
        text += CardCode(index);
    return text;
}

std::string Play::HandWithFlags(int seat) const
{
    std::string codes = HandText(deal_[seat]), flags;
    for (int index : deal_[seat])
        flags += played_[index] ? '1' : '0';
    return codes + flags;
}

int NorthSouthScore(const Auction& auction, int declarerTricks, int vulnerability)
{
    return NorthSouthScore(auction.ContractCode(), auction.Penalty(), auction.Declarer(), declarerTricks,
                           vulnerability);
}

int NorthSouthScore(int contractCode, int penalty, int declarer, int declarerTricks, int vulnerability)
{
    // A passed-out board's 811 reads as level 8 here, so it scores 0 whatever the declarer.
    const int level = contractCode / 100, strain = contractCode / 10 % 10;
    if (!IsPlayerSeat(declarer) || level < 1 || level > 7 || strain < 1 || strain > 5)
        return 0;
    const bool ns = declarer % 2 == 0;
    const bool vulnerable = vulnerability == 4 || (ns ? vulnerability == 2 : vulnerability == 3);
    const int score = ComputeDuplicateScore(level, strain, declarerTricks, vulnerable ? 1 : 0, penalty);
    return ns ? score : -score;
}

} // namespace localserver

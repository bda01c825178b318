// The rules of one board as the stand-in server keeps them: the deal, the auction, the play and
// the score. Calls travel as wire codes (level x 100 + strain x 10 + 1; 811 pass, 821 double,
// 831 redouble; one more when alerted); cards as indices 1 (ace of spades) to 52 (two of clubs);
// seats 0 north to 3 west.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace localserver {

// Whether a seat is one of the four players' (0 north to 3 west) rather than an onlooker's.
inline bool IsPlayerSeat(int seat)
{
    return seat >= 0 && seat <= 3;
}

constexpr int kPass = 811;
constexpr int kDouble = 821;
constexpr int kRedouble = 831;

// The wire code without its alert digit; 0 when the code is no call at all.
int PlainCall(int code);
// Suit 1 clubs to 4 spades and rank 1 ace to 13 two of a card index.
inline int SuitOf(int index)
{
    return 4 - (index - 1) / 13;
}
inline int RankOf(int index)
{
    return (index - 1) % 13 + 1;
}
inline char CardCode(int index)
{
    return static_cast<char>('A' + index);
}

// Four hands of 13 card indices each, north first, every hand in index order.
using Deal = std::array<std::array<int, 13>, 4>;

Deal RandomDeal(std::mt19937& random);
// The 52-character deal string: every code from 'B' to 'u' once. False for anything else.
bool ParseDeal(const std::string& text, Deal& deal);
// The deal as one recipient sees it: the hands whose `visible` flag is set in full, the others
// as 13 x 'A'.
std::string DealText(const Deal& deal, const std::array<bool, 4>& visible);
std::string HandText(const std::array<int, 13>& hand);

// The standard 16-board cycle: dealer seat and vulnerability (1 none, 2 north-south,
// 3 east-west, 4 both) of a board number.
int DealerOfBoard(int number);
int VulnerabilityOfBoard(int number);

class Auction
{
public:
    explicit Auction(int dealer = 0) : dealer_(dealer) {}
    int NextSeat() const { return (dealer_ + static_cast<int>(calls_.size())) % 4; }
    // Whether the seat to call may make this call now (the alert digit is ignored).
    bool IsLegal(int code) const;
    // Adds a legal call for the seat to call; false (nothing changes) when it is not legal.
    bool Add(int code);
    bool Closed() const { return closed_; }
    bool PassedOut() const { return closed_ && contractLevel_ == 0; }
    int Declarer() const; // -1 before a contract or when passed out
    int Level() const { return contractLevel_; }
    int Strain() const { return contractStrain_; }
    int Penalty() const { return penalty_; }                 // 1, 2 doubled, 3 redoubled
    int ContractCode() const;                                // wire code of the contract, 811 when passed out
    const std::vector<int>& Calls() const { return calls_; } // as received, alert digits kept
    std::string Text() const;                                // three digits per call

private:
    int dealer_;
    std::vector<int> calls_;
    bool closed_ = false;
    int contractLevel_ = 0;
    int contractStrain_ = 0;
    int contractSeat_ = -1; // who named the last contract
    int penalty_ = 1;
    int lastActionSeat_ = -1; // who made the last call that was not a pass
};

// The play of a board after the auction.
class Play
{
public:
    Play() = default;
    Play(const Deal& deal, int declarer, int strain);
    int NextSeat() const { return next_; }
    int Dummy() const { return (declarer_ + 2) % 4; }
    int Declarer() const { return declarer_; }
    bool Holds(int seat, int index) const;
    bool IsLegal(int seat, int index) const;
    bool Add(int seat, int index); // false (nothing changes) when not legal
    // A relayed trick led by this seat, whoever won the last one: false (nothing changes) unless a
    // trick is to start and the seat is a player.
    bool LeadFrom(int seat);
    // A card the seat may play: the lowest of the suit led, else its lowest card.
    int AnyLegalCard(int seat) const;
    int CardsPlayed() const { return static_cast<int>(cards_.size()); }
    bool Finished() const { return cards_.size() == 52; }
    int DeclarerTricks() const { return declarer_ % 2 == 0 ? tricksNS_ : tricksEW_; }
    int TricksNS() const { return tricksNS_; }
    int TricksEW() const { return tricksEW_; }
    const std::vector<int>& Cards() const { return cards_; }
    std::string Text() const; // one code character per card
    // 13 codes and 13 played flags ('1' played) of one hand.
    std::string HandWithFlags(int seat) const;

private:
    Deal deal_{};
    std::array<bool, 53> played_{};
    int declarer_ = 0;
    int trump_ = 5;
    int next_ = 1;
    int leader_ = 1;
    std::vector<int> cards_;
    std::array<int, 4> trick_{};
    int tricksNS_ = 0;
    int tricksEW_ = 0;
};

// North-south's score of a finished board: the declaring side's duplicate score, negated when
// east-west declared; 0 when passed out.
int NorthSouthScore(const Auction& auction, int declarerTricks, int vulnerability);
// The same of a contract given by its wire code (811 passed out), penalty (1, 2 doubled, 3
// redoubled) and declarer.
int NorthSouthScore(int contractCode, int penalty, int declarer, int declarerTricks, int vulnerability);

} // namespace localserver

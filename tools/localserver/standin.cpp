#include "localserver/standin.h"

#include <algorithm>
#include <array>
#include <thread>
#include <tuple>
#include <utility>

#include "localserver/solver.h"

namespace localserver {

int PlainStandInCard(const Play& play, const Deal& deal, int trump)
{
    const int seat = play.NextSeat();
    std::vector<int> legal;
    for (int index : deal[seat])
        if (play.IsLegal(seat, index))
            legal.push_back(index);
    if (legal.empty())
        return 0;
    // Index order: within a suit a lower index is a higher card.
    auto higher = [&](int a, int b) { // does a beat b, given the suit led is b's or trumps
        if (SuitOf(a) == SuitOf(b))
            return RankOf(a) < RankOf(b);
        return SuitOf(a) == trump;
    };
    auto lowest = [&](const std::vector<int>& cards) {
        return *std::max_element(cards.begin(), cards.end(),
                                 [](int a, int b) { return RankOf(a) != RankOf(b) ? RankOf(a) < RankOf(b) : a < b; });
    };
    const auto& cards = play.Cards();
    const int inTrick = static_cast<int>(cards.size() % 4);
    if (inTrick == 0) {
        // Lead an ace when there is one, otherwise low from the longest suit.
        for (int index : legal)
            if (RankOf(index) == 1 && SuitOf(index) != trump)
                return index;
        std::array<int, 5> length{};
        for (int index : legal)
            ++length[SuitOf(index)];
        int best = SuitOf(legal.front());
        for (int s = 1; s <= 4; ++s)
            if (length[s] > length[best])
                best = s;
        std::vector<int> suit;
        for (int index : legal)
            if (SuitOf(index) == best)
                suit.push_back(index);
        return lowest(suit);
    }
    // The card winning the trick so far, and whose it is.
    int winning = cards[cards.size() - inTrick];
    int winningPosition = 0;
    for (int i = 1; i < inTrick; ++i) {
        const int card = cards[cards.size() - inTrick + i];
        if (higher(card, winning)) {
            winning = card;
            winningPosition = i;
        }
    }
    const int leader = ((seat - inTrick) % 4 + 4) % 4;
    const int winner = (leader + winningPosition) % 4;
    if (winner % 2 == seat % 2)
        return lowest(legal);
    std::vector<int> winners;
    for (int index : legal)
        if (higher(index, winning))
            winners.push_back(index);
    if (winners.empty())
        return lowest(legal);
    // The cheapest card that wins: a low trump before a high one, a low card of the suit led first.
    return *std::min_element(winners.begin(), winners.end(), [&](int a, int b) {
        const bool at = SuitOf(a) == trump && SuitOf(winning) != trump,
                   bt = SuitOf(b) == trump && SuitOf(winning) != trump;
        if (at != bt)
            return !at;
        return RankOf(a) > RankOf(b);
    });
}

namespace {

// Whether card a beats card b, the card winning the trick so far.
bool Beats(int a, int b, int trump)
{
    if (SuitOf(a) == SuitOf(b))
        return RankOf(a) < RankOf(b);
    return SuitOf(a) == trump;
}

int HighCardPointsOf(int index)
{
    const int rank = RankOf(index);
    return rank <= 4 ? 5 - rank : 0;
}

// What the play so far tells everybody: who played each card (from the rules alone, never from the
// deal), who leads the trick in progress, and the suits each seat has shown out of.
struct History {
    std::vector<int> seats; // of each card played
    int leader = 0;         // of the trick in progress, or of the next
    std::array<std::array<bool, 5>, 4> shownOut{};
    std::array<int, 4> played{}; // cards each seat has played
};

History ReadHistory(const Play& play, int trump)
{
    History h;
    h.leader = (play.Declarer() + 1) % 4;
    const auto& cards = play.Cards();
    for (size_t first = 0; first < cards.size(); first += 4) {
        const size_t inTrick = std::min<size_t>(4, cards.size() - first);
        const int led = SuitOf(cards[first]);
        size_t winner = 0;
        for (size_t k = 0; k < inTrick; ++k) {
            const int seat = (h.leader + static_cast<int>(k)) % 4, card = cards[first + k];
            h.seats.push_back(seat);
            ++h.played[seat];
            if (SuitOf(card) != led)
                h.shownOut[seat][led] = true;
            if (k > 0 && Beats(card, cards[first + winner], trump))
                winner = k;
        }
        if (inTrick == 4)
            h.leader = (h.leader + static_cast<int>(winner)) % 4;
    }
    return h;
}

// What a seat's calls showed of its hand where the stand-ins' system is clear: high-card points
// and suit lengths of the hand as dealt. Kept wide, so that no layout the system allows is lost.
struct Limits {
    int hcpLo = 0, hcpHi = 40;
    std::array<int, 5> lengthLo{}, lengthHi{13, 13, 13, 13, 13};
    void Points(int lo, int hi)
    {
        hcpLo = std::max(hcpLo, lo);
        hcpHi = std::min(hcpHi, hi);
    }
};

std::array<Limits, 4> AuctionLimits(const Auction& auction)
{
    std::array<Limits, 4> limits;
    const auto& calls = auction.Calls();
    const int dealer = ((auction.NextSeat() - static_cast<int>(calls.size())) % 4 + 4) % 4;
    int opening = 0;
    size_t openedAt = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        const int seat = (dealer + static_cast<int>(i)) % 4, call = PlainCall(calls[i]);
        const int level = call / 100, strain = call / 10 % 10;
        Limits& l = limits[seat];
        if (!opening) {
            if (call == kPass) {
                l.Points(0, 12); // a hand that does not open
                continue;
            }
            if (call <= 0 || call >= kPass)
                continue;
            opening = call;
            openedAt = i;
            if (strain == 5 && level <= 2) {
                l.Points(level == 1 ? 14 : 19, level == 1 ? 18 : 22);
                for (int suit = 1; suit <= 4; ++suit) {
                    l.lengthLo[suit] = 2;
                    l.lengthHi[suit] = 5;
                }
            } else if (call == 221) {
                l.Points(20, 40); // two clubs, strong
            } else if (level == 1) {
                l.Points(10, 22);
                l.lengthLo[strain] = strain >= 3 ? 5 : 3;
                if (strain <= 2)
                    l.lengthHi[3] = l.lengthHi[4] = 4;
            } else if (level <= 3) {
                l.Points(4, 11); // a weak two or a pre-empt
                l.lengthLo[strain] = level + 3;
            }
            continue;
        }
        // Responder passes partner's opening of one in a suit, the opponent having passed.
        if (i == openedAt + 2 && call == kPass && PlainCall(calls[openedAt + 1]) == kPass && opening / 100 == 1 &&
            opening / 10 % 10 != 5)
            l.Points(0, 6);
    }
    return limits;
}

// What the seat to play knows, and how it deals the cards it cannot see.
class SeatView
{
public:
    SeatView(const Play& play, const Deal& deal, const Auction& auction)
        : play_(play), trump_(auction.Strain()), history_(ReadHistory(play, auction.Strain())),
          limits_(AuctionLimits(auction))
    {
        const int toPlay = play.NextSeat();
        const int viewer = toPlay == play.Dummy() ? play.Declarer() : toPlay;
        // The dummy is seen by all from the opening lead on.
        for (int seat = 0; seat < 4; ++seat)
            seen_[seat] = seat == viewer || (seat == play.Dummy() && play.CardsPlayed() > 0);
        std::array<bool, 53> known{};
        for (int index : play.Cards())
            known[index] = true;
        for (int seat = 0; seat < 4; ++seat) {
            if (!seen_[seat])
                continue;
            for (int index : deal[seat])
                if (!known[index])
                    hands_[seat].push_back(index);
            for (int index : deal[seat])
                known[index] = true;
        }
        // The cards nobody has shown, in index order: where they lie is not looked at.
        for (int index = 1; index <= 52; ++index)
            if (!known[index])
                unseen_.push_back(index);
        for (int seat = 0; seat < 4; ++seat)
            if (!seen_[seat])
                hidden_.push_back(seat);
        for (size_t i = 0; i < history_.seats.size(); ++i)
            playedBy_[history_.seats[i]].push_back(play.Cards()[i]);
    }

    // One layout of the hidden cards: consistent with the play always, with the auction when
    // `withAuction` (false when no layout was found that is). False when this try failed.
    bool Deal(std::mt19937& random, bool withAuction, std::array<std::vector<int>, 4>& hands) const
    {
        std::vector<int> cards = unseen_;
        std::shuffle(cards.begin(), cards.end(), random);
        // The cards fewest hands can hold go first.
        auto holders = [&](int index) {
            int n = 0;
            for (int seat : hidden_)
                n += history_.shownOut[seat][SuitOf(index)] ? 0 : 1;
            return n;
        };
        std::stable_sort(cards.begin(), cards.end(), [&](int a, int b) { return holders(a) < holders(b); });
        hands = hands_;
        std::array<int, 4> room{};
        for (int seat : hidden_)
            room[seat] = 13 - history_.played[seat];
        for (int index : cards) {
            int total = 0;
            for (int seat : hidden_)
                if (!history_.shownOut[seat][SuitOf(index)])
                    total += room[seat];
            if (total == 0)
                return false;
            int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
            for (int seat : hidden_) {
                if (history_.shownOut[seat][SuitOf(index)])
                    continue;
                if (pick < room[seat]) {
                    hands[seat].push_back(index);
                    --room[seat];
                    break;
                }
                pick -= room[seat];
            }
        }
        if (!withAuction)
            return true;
        for (int seat : hidden_) {
            const Limits& l = limits_[seat];
            int hcp = 0;
            std::array<int, 5> length{};
            for (const std::vector<int>* cardsOf : {&std::as_const(hands[seat]), &playedBy_[seat]})
                for (int index : *cardsOf) {
                    hcp += HighCardPointsOf(index);
                    ++length[SuitOf(index)];
                }
            if (hcp < l.hcpLo || hcp > l.hcpHi)
                return false;
            for (int suit = 1; suit <= 4; ++suit)
                if (length[suit] < l.lengthLo[suit] || length[suit] > l.lengthHi[suit])
                    return false;
        }
        return true;
    }

    // The position of one layout for the solver.
    Position PositionOf(const std::array<std::vector<int>, 4>& hands) const
    {
        Position p;
        p.hands = hands;
        p.trump = trump_;
        const auto& cards = play_.Cards();
        const size_t inTrick = cards.size() % 4;
        p.trick.assign(cards.end() - static_cast<long>(inTrick), cards.end());
        p.leader = history_.leader;
        return p;
    }

private:
    const Play& play_;
    int trump_;
    History history_;
    std::array<Limits, 4> limits_;
    std::array<bool, 4> seen_{};
    std::array<std::vector<int>, 4> hands_;    // of the seats seen: the cards they still hold
    std::array<std::vector<int>, 4> playedBy_; // by every seat
    std::vector<int> unseen_;
    std::vector<int> hidden_;
};

// What each card of the seat to play came to over the layouts: how often its side reached its
// goal (the contract, or beating it) and the tricks it took.
struct Totals {
    std::array<int, 53> goals{};
    std::array<int, 53> tricks{};
    std::string problem;
};

// Cards of one suit of a hand that come to the same for the seat to play: no card between them is
// still out (every one is played or in the same hand).
bool Touching(int a, int b, const std::vector<int>& hand, const Play& play)
{
    if (SuitOf(a) != SuitOf(b))
        return false;
    for (int index = std::min(a, b) + 1; index < std::max(a, b); ++index) {
        const bool played = std::find(play.Cards().begin(), play.Cards().end(), index) != play.Cards().end();
        if (!played && std::find(hand.begin(), hand.end(), index) == hand.end())
            return false;
    }
    return true;
}

} // namespace

int AgreedDefenderCard(const Play& play, int trump, const std::vector<int>& hand, const std::vector<int>& best)
{
    auto inBest = [&](int index) { return std::find(best.begin(), best.end(), index) != best.end(); };
    auto holding = [&](int suit) { // the hand's cards of a suit, highest first
        std::vector<int> cards;
        for (int index : hand)
            if (SuitOf(index) == suit)
                cards.push_back(index);
        std::sort(cards.begin(), cards.end());
        return cards;
    };
    const int inTrick = play.CardsPlayed() % 4;
    if (inTrick == 0) {
        // Leads: the top of a sequence headed by an honour, fourth best from four or more, the top
        // of a doubleton, otherwise low; of the suits whose agreed card does best, the longest.
        int chosen = 0;
        size_t chosenLength = 0;
        for (int suit = 4; suit >= 1; --suit) {
            const std::vector<int> cards = holding(suit);
            if (cards.empty())
                continue;
            int card = cards.back();
            if (cards.size() >= 2 && RankOf(cards[0]) <= 5 && Touching(cards[0], cards[1], hand, play))
                card = cards[0];
            else if (cards.size() >= 4)
                card = cards[3];
            else if (cards.size() == 2)
                card = cards[0];
            if (inBest(card) && (cards.size() > chosenLength) && (suit != trump || !chosen)) {
                chosen = card;
                chosenLength = cards.size();
            }
        }
        return chosen;
    }
    const auto& cards = play.Cards();
    const size_t first = cards.size() - static_cast<size_t>(inTrick);
    const int led = SuitOf(cards[first]);
    const int seat = play.NextSeat();
    const int leader = (seat - inTrick + 4) % 4;
    const std::vector<int> ledCards = holding(led);
    if (!ledCards.empty()) {
        // Following with one of several spot cards (ten or lower) that do equally well: high
        // encourages on partner's lead (with the ace, king or queen of the suit), and standard count
        // on the other side's lead (high from an even number).
        std::vector<int> low;
        for (int index : ledCards)
            if (inBest(index) && RankOf(index) >= 5)
                low.push_back(index);
        if (low.size() < 2)
            return 0;
        bool high = false;
        if (leader % 2 == seat % 2)
            high = std::any_of(ledCards.begin(), ledCards.end(), [](int index) { return RankOf(index) <= 3; });
        else
            high = ledCards.size() % 2 == 0;
        return high ? low.front() : low.back();
    }
    // Discarding: the first discard shows the suit wanted by its height, a high card for the higher
    // of the other side suits, a low one for the lower.
    const History history = ReadHistory(play, trump);
    for (size_t i = 0; i < history.seats.size(); ++i)
        if (history.seats[i] == seat && SuitOf(cards[i]) != SuitOf(cards[i / 4 * 4]))
            return 0; // not the first
    std::vector<int> discards;
    for (int index : best)
        if (SuitOf(index) != trump || trump == 5)
            discards.push_back(index);
    if (discards.empty() || std::any_of(best.begin(), best.end(), [&](int i) { return SuitOf(i) == trump; }))
        return 0;
    // The suit wanted: the side suit (not the one led) with the most high-card points.
    int wanted = 0, wantedPoints = -1;
    for (int suit = 4; suit >= 1; --suit) {
        if (suit == trump || suit == led)
            continue;
        int points = 0;
        for (int index : holding(suit))
            points += HighCardPointsOf(index);
        if (points > wantedPoints) {
            wanted = suit;
            wantedPoints = points;
        }
    }
    // The discard from another suit than the one wanted; of the suits left beside it, the wanted
    // one the higher asks for a high card.
    for (int index : discards) {
        const int suit = SuitOf(index);
        if (suit == wanted)
            continue;
        bool higher = true;
        for (int other = 1; other <= 4; ++other)
            if (other != suit && other != wanted && other != trump && other != led && other > wanted)
                higher = false;
        std::vector<int> ofSuit;
        for (int d : discards)
            if (SuitOf(d) == suit)
                ofSuit.push_back(d);
        std::sort(ofSuit.begin(), ofSuit.end());
        return higher ? ofSuit.front() : ofSuit.back();
    }
    return 0;
}

int StandInSamples(const Play& play)
{
    // The first tricks cost the solver most: fewer layouts there keep a card within the pace.
    const int left = 52 - play.CardsPlayed();
    return left > 48 ? 6 : left > 36 ? 12 : 24;
}

int StandInCard(const Play& play, const Deal& deal, const Auction& auction, unsigned seed, std::string* problem,
                int threads, int layouts, std::chrono::steady_clock::time_point deadline)
{
    const int trump = auction.Strain();
    const int plain = PlainStandInCard(play, deal, trump);
    const int seat = play.NextSeat();
    std::vector<int> hand, legal;
    for (int index : deal[seat])
        if (play.Holds(seat, index)) {
            hand.push_back(index);
            if (play.IsLegal(seat, index))
                legal.push_back(index);
        }
    if (legal.size() <= 1)
        return plain;
    // The cards that do best: all of them when they all come to the same.
    std::vector<int> best = legal;
    const bool oneGroup =
        std::all_of(legal.begin(), legal.end(), [&](int index) { return Touching(index, legal.front(), hand, play); });
    if (!oneGroup) {
        const SeatView view(play, deal, auction);
        std::seed_seq sequence{seed, static_cast<unsigned>(play.CardsPlayed())};
        std::mt19937 random(sequence);
        // The layouts, dealt in turn from the seed (up to a bound of tries for each).
        const int samples = layouts > 0 ? layouts : StandInSamples(play);
        std::vector<Position> positions;
        for (int i = 0; i < samples; ++i) {
            std::array<std::vector<int>, 4> hands;
            bool dealt = false;
            for (int tries = 0; tries < 200 && !dealt; ++tries)
                dealt = view.Deal(random, true, hands);
            for (int tries = 0; tries < 200 && !dealt; ++tries)
                dealt = view.Deal(random, false, hands);
            if (dealt)
                positions.push_back(view.PositionOf(hands));
        }
        // The goal of the side to play from here: the tricks it still needs.
        const bool declaring = seat % 2 == play.Declarer() % 2;
        const int won = declaring ? play.DeclarerTricks() : play.CardsPlayed() / 4 - play.DeclarerTricks();
        const int goal = (declaring ? auction.Level() + 6 : 8 - auction.Level()) - won;
        // Each thread solves every n-th layout, and begins none but the first once the time is up.
        const int n = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(positions.size(), 1)));
        std::vector<Totals> totals(static_cast<size_t>(n));
        auto solveShare = [&](int part) {
            Totals& t = totals[static_cast<size_t>(part)];
            for (size_t i = static_cast<size_t>(part); i < positions.size(); i += static_cast<size_t>(n)) {
                if (i > 0 && std::chrono::steady_clock::now() >= deadline)
                    return;
                const Solution solved = Solve(positions[i], true);
                if (!solved.solved) {
                    t.problem = solved.error;
                    return;
                }
                for (const auto& group : solved.every)
                    for (int index : group.first) {
                        t.tricks[index] += group.second;
                        t.goals[index] += group.second >= goal ? 1 : 0;
                    }
            }
        };
        std::vector<std::thread> helpers;
        for (int part = 1; part < n; ++part)
            helpers.emplace_back(solveShare, part);
        solveShare(0);
        for (auto& helper : helpers)
            helper.join();
        Totals sum;
        for (const Totals& t : totals) {
            if (!t.problem.empty())
                sum.problem = t.problem;
            for (int index = 1; index <= 52; ++index) {
                sum.goals[index] += t.goals[index];
                sum.tricks[index] += t.tricks[index];
            }
        }
        if (positions.empty() || !sum.problem.empty()) {
            if (problem)
                *problem = positions.empty() ? "no layout of the hidden cards found" : sum.problem;
            return plain;
        }
        auto value = [&](int index) { return std::make_pair(sum.goals[index], sum.tricks[index]); };
        const auto top =
            value(*std::max_element(legal.begin(), legal.end(), [&](int a, int b) { return value(a) < value(b); }));
        best.clear();
        for (int index : legal)
            if (value(index) == top)
                best.push_back(index);
    }
    // The best cards in groups of equal cards, each highest first.
    std::vector<std::vector<int>> groups;
    for (int index : best) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const std::vector<int>& g) { return Touching(g.front(), index, hand, play); });
        if (group == groups.end())
            groups.push_back({index});
        else
            group->push_back(index);
    }
    const bool leading = play.CardsPlayed() % 4 == 0;
    // A defender leads and signals as the stand-ins' card says, among the cards that do best.
    if (seat % 2 != play.Declarer() % 2)
        if (const int agreed = AgreedDefenderCard(play, trump, hand, best))
            return agreed;
    // The plain card's group when it does best; otherwise the most natural group.
    const std::vector<int>* chosen = nullptr;
    for (const auto& group : groups)
        if (std::find(group.begin(), group.end(), plain) != group.end())
            chosen = &group;
    if (!chosen) {
        std::array<int, 5> length{};
        for (int index : hand)
            ++length[SuitOf(index)];
        const int led = leading ? 0 : SuitOf(play.Cards()[play.CardsPlayed() / 4 * 4]);
        // Leading: the top of touching honours, then the longest suit, a side suit before trumps.
        // Following: no trump on a trick of another suit when a card of it does, then the lowest card.
        auto rank = [&](const std::vector<int>& group) {
            const int suit = SuitOf(group.front());
            if (leading)
                return std::make_tuple(group.size() >= 2 && RankOf(group.front()) <= 5 ? 0 : 1, -length[suit],
                                       suit == trump ? 1 : 0, -suit);
            return std::make_tuple(suit == trump && led != trump ? 1 : 0, -RankOf(group.back()), 0, -suit);
        };
        chosen = &*std::min_element(groups.begin(), groups.end(),
                                    [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    }
    // Of equal cards: the top of touching honours when leading, otherwise the lowest.
    if (leading && chosen->size() >= 2 && RankOf(chosen->front()) <= 5)
        return chosen->front();
    return chosen->back();
}

FieldTable::FieldTable(const Deal& deal, int dealer, int vulnerability, unsigned seed, int layouts)
    : deal_(deal), vulnerability_(vulnerability), seed_(seed), layouts_(layouts), auction_(dealer)
{
}

bool FieldTable::Over() const
{
    return bid_ && (!playing_ || play_.Finished());
}

bool FieldTable::Step(std::string* problem)
{
    if (!bid_) {
        for (int i = 0; i < 80 && !auction_.Closed(); ++i)
            auction_.Add(StandInCall(deal_[auction_.NextSeat()], auction_, vulnerability_, seed_));
        bid_ = true;
        playing_ = auction_.Closed() && !auction_.PassedOut();
        if (playing_)
            play_ = Play(deal_, auction_.Declarer(), auction_.Strain());
        return !Over();
    }
    if (Over())
        return false;
    std::string trouble;
    play_.Add(play_.NextSeat(), StandInCard(play_, deal_, auction_, seed_, &trouble, 1, layouts_));
    if (problem && problem->empty())
        *problem = trouble;
    return !Over();
}

int DoubleDummyDeclarerTricks(const Play& play, const Deal& deal, int trump, std::string* problem)
{
    const Solution solved = Solve(PositionOf(play, deal, trump));
    if (!solved.solved) {
        if (problem)
            *problem = solved.error;
        return -1;
    }
    const int left = 13 - play.CardsPlayed() / 4;
    const bool declarerToPlay = play.NextSeat() % 2 == play.Declarer() % 2;
    return play.DeclarerTricks() + (declarerToPlay ? solved.tricks : left - solved.tricks);
}

} // namespace localserver

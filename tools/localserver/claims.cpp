#include "localserver/claims.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>

#include "localserver/solver.h"

namespace localserver {

namespace {

// A set of cards: bit `index` for the card index 1 to 52.
using CardSet = uint64_t;

CardSet Bit(int index)
{
    return CardSet{1} << index;
}

// What the declarer sees of the defenders' cards: which cards they still hold between them, how
// many each holds, and the suits each has shown out of.
struct HiddenCards {
    int left = 1, right = 3;                     // the declarer's left-hand and right-hand opponents
    std::vector<int> cards;                      // in index order
    int leftCount = 0, rightCount = 0;           // cards each still holds
    std::array<bool, 5> leftVoid{}, rightVoid{}; // by suit 1 clubs to 4 spades
};

HiddenCards HiddenOf(const Play& play, const Deal& deal, int trump, const Position& position)
{
    HiddenCards h;
    const int declarer = play.Declarer();
    h.left = (declarer + 1) % 4;
    h.right = (declarer + 3) % 4;
    for (int seat : {h.left, h.right})
        h.cards.insert(h.cards.end(), position.hands[seat].begin(), position.hands[seat].end());
    std::sort(h.cards.begin(), h.cards.end());
    h.leftCount = static_cast<int>(position.hands[h.left].size());
    h.rightCount = static_cast<int>(position.hands[h.right].size());
    // A defender who did not follow the suit led holds none of it.
    Play replay(deal, declarer, trump);
    int led = 0;
    for (size_t i = 0; i < play.Cards().size(); ++i) {
        const int seat = replay.NextSeat(), index = play.Cards()[i];
        if (i % 4 == 0)
            led = SuitOf(index);
        else if (SuitOf(index) != led && seat == h.left)
            h.leftVoid[led] = true;
        else if (SuitOf(index) != led && seat == h.right)
            h.rightVoid[led] = true;
        replay.Add(seat, index);
    }
    return h;
}

// The number of lies of the hidden cards, each suit's cards going only to a defender who may
// still hold the suit; saturates at `cap`.
uint64_t LayoutCount(const HiddenCards& h, uint64_t cap)
{
    // ways[n]: the ways the left-hand opponent gets n of the cards counted so far.
    std::vector<uint64_t> ways(h.cards.size() + 1, 0);
    ways[0] = 1;
    for (int suit = 1; suit <= 4; ++suit) {
        const int k = static_cast<int>(
            std::count_if(h.cards.begin(), h.cards.end(), [&](int index) { return SuitOf(index) == suit; }));
        if (k == 0)
            continue;
        std::vector<uint64_t> next(ways.size(), 0);
        uint64_t choose = 1; // k over j
        for (int j = 0; j <= k; ++j) {
            if (j > 0)
                choose = choose * static_cast<uint64_t>(k - j + 1) / static_cast<uint64_t>(j);
            if ((j > 0 && h.leftVoid[suit]) || (j < k && h.rightVoid[suit]))
                continue;
            for (size_t n = 0; n + j < ways.size(); ++n)
                next[n + j] = std::min(cap, next[n + j] + std::min(cap, ways[n] * choose));
        }
        ways = next;
    }
    return h.leftCount < static_cast<int>(ways.size()) ? ways[h.leftCount] : 0;
}

bool MayHold(const HiddenCards& h, bool left, int index)
{
    return !(left ? h.leftVoid : h.rightVoid)[SuitOf(index)];
}

// Every lie, as the left-hand opponent's cards.
void EveryLayout(const HiddenCards& h, size_t from, CardSet left, int leftToGo, std::vector<CardSet>& out)
{
    const int rightToGo = static_cast<int>(h.cards.size() - from) - leftToGo;
    if (from == h.cards.size()) {
        out.push_back(left);
        return;
    }
    const int index = h.cards[from];
    if (leftToGo > 0 && MayHold(h, true, index))
        EveryLayout(h, from + 1, left | Bit(index), leftToGo - 1, out);
    if (rightToGo > 0 && MayHold(h, false, index))
        EveryLayout(h, from + 1, left, leftToGo, out);
}

// Deals the hidden cards not in `placed` at random around `left` (the left-hand opponent's cards
// so far), a card only to a defender who may hold its suit; false when they do not fit.
bool DealRest(const HiddenCards& h, CardSet placed, CardSet left, std::mt19937& random, CardSet& layout)
{
    int leftRoom = h.leftCount - __builtin_popcountll(left);
    int rightRoom = h.rightCount - (__builtin_popcountll(placed) - __builtin_popcountll(left));
    std::vector<int> free;
    for (int index : h.cards) {
        if (placed & Bit(index))
            continue;
        const bool toLeft = MayHold(h, true, index), toRight = MayHold(h, false, index);
        if (toLeft && toRight) {
            free.push_back(index);
        } else if (toLeft) {
            left |= Bit(index);
            --leftRoom;
        } else {
            --rightRoom;
        }
    }
    if (leftRoom < 0 || rightRoom < 0 || leftRoom + rightRoom != static_cast<int>(free.size()))
        return false;
    std::shuffle(free.begin(), free.end(), random);
    for (int i = 0; i < leftRoom; ++i)
        left |= Bit(free[static_cast<size_t>(i)]);
    layout = left;
    return true;
}

// The ways a suit's hidden cards split between the defenders, as the cards that go to the
// left-hand opponent, the most uneven first. Hidden cards with no other card still in play between
// them are one group, and only how many of a group each defender holds makes a split.
std::vector<CardSet> SuitSplits(const HiddenCards& h, const Position& position, int suit)
{
    std::vector<std::vector<int>> groups;
    CardSet hidden = 0;
    for (int index : h.cards)
        hidden |= Bit(index);
    CardSet inPlay = 0;
    for (const auto& hand : position.hands)
        for (int index : hand)
            inPlay |= Bit(index);
    for (int index : position.trick)
        inPlay |= Bit(index);
    bool open = false; // the last group may still grow
    for (int index = 1; index <= 52; ++index) {
        if (SuitOf(index) != suit || !(inPlay & Bit(index)))
            continue;
        if (!(hidden & Bit(index))) {
            open = false;
            continue;
        }
        if (!open)
            groups.emplace_back();
        groups.back().push_back(index);
        open = true;
    }
    std::vector<std::pair<double, CardSet>> splits; // unevenness, cards to the left
    int total = 0;
    for (const auto& g : groups)
        total += static_cast<int>(g.size());
    const double share = static_cast<double>(h.leftCount) / std::max(1, h.leftCount + h.rightCount);
    std::vector<size_t> taken(groups.size(), 0);
    while (true) {
        CardSet left = 0;
        int count = 0;
        for (size_t g = 0; g < groups.size(); ++g)
            for (size_t i = 0; i < taken[g]; ++i, ++count)
                left |= Bit(groups[g][i]);
        if (count <= h.leftCount && total - count <= h.rightCount)
            splits.emplace_back(std::abs(count - share * total), left);
        size_t g = 0;
        while (g < groups.size() && taken[g] == groups[g].size())
            taken[g++] = 0;
        if (g == groups.size())
            break;
        ++taken[g];
    }
    std::stable_sort(splits.begin(), splits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<CardSet> out;
    for (const auto& s : splits)
        out.push_back(s.second);
    return out;
}

uint64_t SeedOf(const Play& play, const Deal& deal, int trump, int claimedTricks)
{
    // FNV-1a over what the declarer sees.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](int value) {
        hash ^= static_cast<uint64_t>(value & 0xff);
        hash *= 1099511628211ull;
    };
    for (char ch : play.Text())
        mix(ch);
    for (int seat : {play.Declarer(), play.Dummy()})
        for (int index : deal[seat])
            mix(index);
    mix(trump);
    mix(claimedTricks);
    return hash;
}

// The lies to try, in order: the suits' splits, lies at random, and the lie as it is last (so that
// how soon a claim is declined does not tell whether it fails as the cards lie).
std::vector<CardSet> Sample(const HiddenCards& h, const Position& position, CardSet actual, std::mt19937& random,
                            const ClaimLimits& limits)
{
    std::vector<CardSet> layouts;
    std::set<CardSet> seen{actual};
    // Room is kept for the lie as it is.
    auto add = [&](CardSet layout) {
        if (static_cast<int>(layouts.size()) + 1 < limits.sampledLayouts && seen.insert(layout).second)
            layouts.push_back(layout);
    };
    // Each suit's splits: one of each count of cards to each side first, then the others, each
    // part the most uneven first; the suits take turns, so that every suit's worst breaks come
    // before any suit's milder ones.
    std::vector<std::vector<CardSet>> splits;
    std::vector<CardSet> suitCards;
    for (int suit = 1; suit <= 4; ++suit) {
        const bool hidden =
            std::any_of(h.cards.begin(), h.cards.end(), [&](int index) { return SuitOf(index) == suit; });
        if (!hidden || h.leftVoid[suit] || h.rightVoid[suit])
            continue; // the suit's split is known
        std::vector<CardSet> counts, others;
        std::set<int> seenCounts;
        for (CardSet left : SuitSplits(h, position, suit))
            (seenCounts.insert(__builtin_popcountll(left)).second ? counts : others).push_back(left);
        counts.insert(counts.end(), others.begin(), others.end());
        splits.push_back(counts);
        CardSet cards = 0;
        for (int index : h.cards)
            if (SuitOf(index) == suit)
                cards |= Bit(index);
        suitCards.push_back(cards);
    }
    const size_t splitRoom = static_cast<size_t>(std::max(1, limits.sampledLayouts - limits.randomLayouts - 1));
    for (size_t round = 0; layouts.size() < splitRoom; ++round) {
        bool more = false;
        for (size_t s = 0; s < splits.size() && layouts.size() < splitRoom; ++s) {
            if (round >= splits[s].size())
                continue;
            more = true;
            CardSet layout = 0;
            if (DealRest(h, suitCards[s], splits[s][round], random, layout))
                add(layout);
        }
        if (!more)
            break;
    }
    // Then lies at random, a few tries more than wanted as some repeat.
    const size_t wanted = std::min(static_cast<size_t>(std::max(1, limits.sampledLayouts) - 1),
                                   layouts.size() + static_cast<size_t>(std::max(0, limits.randomLayouts)));
    for (int tries = 0; tries < 4 * limits.randomLayouts && layouts.size() < wanted; ++tries) {
        CardSet layout = 0;
        if (DealRest(h, 0, 0, random, layout))
            add(layout);
    }
    layouts.push_back(actual);
    return layouts;
}

} // namespace

ClaimJudge::ClaimJudge(const Play& play, const Deal& deal, int trump, int claimedTricks, const ClaimLimits& limits)
    : lie_(PositionOf(play, deal, trump))
{
    judgement_.judged = true;
    const int toPlay = (lie_.leader + static_cast<int>(lie_.trick.size())) % 4;
    const int left = static_cast<int>(lie_.hands[toPlay].size());
    const int needed = claimedTricks - play.DeclarerTricks();
    if (needed <= 0 || needed > left) {
        judgement_.holds = needed <= 0;
        judgement_.everyLayout = true;
        done_ = true;
        return;
    }
    const HiddenCards h = HiddenOf(play, deal, trump, lie_);
    left_ = h.left;
    right_ = h.right;
    hidden_ = h.cards;
    CardSet actual = 0;
    for (int index : lie_.hands[h.left])
        actual |= Bit(index);
    const uint64_t count = LayoutCount(h, static_cast<uint64_t>(limits.everyLayoutUpTo) + 1);
    if (count <= static_cast<uint64_t>(limits.everyLayoutUpTo)) {
        EveryLayout(h, 0, 0, h.leftCount, layouts_);
        judgement_.everyLayout = true;
    } else {
        std::mt19937 random(static_cast<std::mt19937::result_type>(SeedOf(play, deal, trump, claimedTricks)));
        layouts_ = Sample(h, lie_, actual, random, limits);
    }
    // The declarer's side needs `needed` more tricks; when a defender is to play, the defence must
    // not reach the rest and one more.
    declarerToPlay_ = toPlay % 2 == play.Declarer() % 2;
    target_ = declarerToPlay_ ? needed : left - needed + 1;
}

bool ClaimJudge::Step(int solves)
{
    for (int i = 0; i < solves && !done_; ++i) {
        if (next_ == layouts_.size()) {
            judgement_.holds = true;
            done_ = true;
            break;
        }
        const CardSet layout = layouts_[next_++];
        lie_.hands[left_].clear();
        lie_.hands[right_].clear();
        for (int index : hidden_)
            lie_.hands[(layout & Bit(index)) ? left_ : right_].push_back(index);
        bool reached = false;
        ++judgement_.solves;
        if (!SolveForTarget(lie_, target_, reached, &judgement_.problem)) {
            judgement_.judged = false;
            done_ = true;
        } else if (reached != declarerToPlay_) {
            done_ = true;
        }
    }
    return done_;
}

ClaimJudgement JudgeClaim(const Play& play, const Deal& deal, int trump, int claimedTricks, const ClaimLimits& limits)
{
    ClaimJudge judge(play, deal, trump, claimedTricks, limits);
    while (!judge.Step(std::numeric_limits<int>::max())) {
    }
    return judge.Judgement();
}

} // namespace localserver

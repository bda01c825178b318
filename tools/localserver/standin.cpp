#include "localserver/standin.h"

#include <algorithm>
#include <tuple>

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

int StandInCard(const Play& play, const Deal& deal, int trump, std::string* problem)
{
    const int plain = PlainStandInCard(play, deal, trump);
    const int seat = play.NextSeat();
    int choices = 0;
    for (int index : deal[seat])
        if (play.IsLegal(seat, index))
            ++choices;
    if (choices <= 1)
        return plain;
    const Solution solved = Solve(PositionOf(play, deal, trump));
    if (!solved.solved || solved.keeping.empty()) {
        if (problem)
            *problem = solved.error.empty() ? "the solver kept no card" : solved.error;
        return plain;
    }
    const bool leading = play.CardsPlayed() % 4 == 0;
    // The plain card's group when it keeps the result; otherwise the most natural group.
    const std::vector<int>* chosen = nullptr;
    for (const auto& group : solved.keeping)
        if (std::find(group.begin(), group.end(), plain) != group.end())
            chosen = &group;
    if (!chosen) {
        std::array<int, 5> length{};
        for (int index : deal[seat])
            if (play.Holds(seat, index))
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
        chosen = &*std::min_element(solved.keeping.begin(), solved.keeping.end(),
                                    [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    }
    // Of equal cards: the top of touching honours when leading, otherwise the lowest.
    if (leading && chosen->size() >= 2 && RankOf(chosen->front()) <= 5)
        return chosen->front();
    return chosen->back();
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

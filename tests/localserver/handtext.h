// Hands written as text for the stand-in tests: "AKQ2.AK2.A32.432" is spades first, then hearts,
// diamonds and clubs.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "localserver/bridge.h"

namespace handtext {

using localserver::Deal;

// A card from its suit letter (S, H, D, C) and rank letter (A K Q J T 9 ... 2).
inline int CardOf(char suit, char rank)
{
    const std::string ranks = "AKQJT98765432";
    const int s = std::string("CDHS").find(suit) + 1;
    return static_cast<int>(ranks.find(rank)) + 1 + (4 - s) * 13;
}

// North holds `hand` ("S:AKQ H:... D:... C:..." written as four groups "AKQ.JT9.8765.432",
// spades first); the other cards go round east, south, west.
inline Deal DealWithNorth(const std::string& hand)
{
    std::vector<int> north;
    char suits[] = {'S', 'H', 'D', 'C'};
    int group = 0;
    for (char ch : hand) {
        if (ch == '.')
            ++group;
        else
            north.push_back(CardOf(suits[group], ch));
    }
    // A hand of more or fewer cards would deal the others past their thirteen.
    if (north.size() != 13 || group != 3)
        throw std::invalid_argument("not a hand of thirteen cards in four suits: " + hand);
    Deal deal{};
    std::array<int, 4> filled{};
    for (int i = 0; i < 13; ++i)
        deal[0][i] = north[i];
    filled[0] = 13;
    int seat = 1;
    for (int index = 1; index <= 52; ++index) {
        if (std::find(north.begin(), north.end(), index) != north.end())
            continue;
        deal[seat][filled[seat]++] = index;
        seat = seat % 3 + 1;
    }
    for (auto& h : deal)
        std::sort(h.begin(), h.end());
    return deal;
}

inline Deal DealOf(const std::string& n, const std::string& e, const std::string& s, const std::string& w)
{
    Deal deal{};
    const std::string hands[4] = {n, e, s, w};
    const char suits[] = {'S', 'H', 'D', 'C'};
    for (int seat = 0; seat < 4; ++seat) {
        int group = 0, i = 0;
        for (char ch : hands[seat]) {
            if (ch == '.')
                ++group;
            else if (i < 13)
                deal[seat][i++] = CardOf(suits[group], ch);
        }
        std::sort(deal[seat].begin(), deal[seat].end());
    }
    return deal;
}

} // namespace handtext

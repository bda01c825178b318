// Deals for tests, as the 52 card codes of a board's deal (north's 13, then east's, south's, west's).
#pragma once
#include <string>

namespace kestro::test {

// The deck dealt round the table one card at a time: card i (1..52, code 'A' + i) goes to seat
// (i - 1) mod 4, so every hand holds cards of every suit.
inline std::string RoundRobinDeal()
{
    std::string hands[4];
    for (int index = 1; index <= 52; ++index)
        hands[(index - 1) % 4] += static_cast<char>('A' + index);
    return hands[0] + hands[1] + hands[2] + hands[3];
}

} // namespace kestro::test

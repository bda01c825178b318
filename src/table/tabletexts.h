#pragma once
// The card and suit texts the table's drawing shows, as the string table gives them: the suit
// symbols U+2663 (clubs), U+2666, U+2665, U+2660 (spades), "NT" ("SA" in Dutch) for no trump, and
// the rank letters "AKQJT98765432" ("AHVBT98765432" with the Dutch card letters).
#include <wx/string.h>

class Card;

namespace tabletexts {

// 1..4 the suit symbol (or the suit's word when asText); 5 the no-trump text; else empty.
wxString SuitText(int suit, bool asText);
// The rank letter; empty for no card.
wxString CardRankText(const Card& card);
// SuitText of the card's suit followed by its rank letter.
wxString CardText(const Card& card, bool asText);

} // namespace tabletexts

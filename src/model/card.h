#pragma once

#include <wx/string.h>
#include <wx/unichar.h>

// One playing card. rank 1 ace .. 13 two (0 no card); suit 1 clubs, 2 diamonds, 3 hearts, 4 spades.
// The index runs 1..52 from the ace of spades to the two of clubs (rank + (4 - suit) x 13);
// on the wire a card is the letter 'A' plus its index, 'A' alone meaning no card.
class Card
{
public:
    enum { CLUBS = 1, DIAMONDS = 2, HEARTS = 3, SPADES = 4 };

    Card() = default;
    // The card of an index 1..52; any other index gives the empty card.
    explicit Card(int index);
    // From the wire: the card code and the played flag ('1' played).
    Card(wxUniChar code, wxUniChar flag);

    void SetChar(wxUniChar code, wxUniChar flag);

    int GetIndex() const;
    wxUniChar GetChar() const;
    wxString GetCharString() const;
    // "sA", "dT", ... for logs and keyboard play.
    wxString ToString() const;

    int rank = 0;
    int suit = SPADES;
    bool played = false;
};

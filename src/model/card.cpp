/*
 * Maps a card between its index, its wire letter and its suit and rank. Input outside the known
 * range ends as rank 0, the empty card, for which GetIndex returns 0, so bad input travels on as
 * no card instead of raising an error.
 */
#include "model/card.h"

#include <wx/log.h>

Card::Card(int index)
{
    if (index < 1 || index > 52)
        return;
    if (index <= 13)
        suit = SPADES;
    else if (index <= 26)
        suit = HEARTS;
    else if (index >= 40)
        suit = CLUBS;
    else
        suit = DIAMONDS;
    // Each suit takes 13 indexes, ace first: 14 gives 13 % 13 + 1 = 1, the ace of hearts.
    rank = (index - 1) % 13 + 1;
}

Card::Card(wxUniChar code, wxUniChar flag)
{
    SetChar(code, flag);
}

namespace {
bool ToNarrow(wxUniChar c, char& out)
{
    if (c.IsAscii()) {
        out = static_cast<char>(c.GetValue());
        return true;
    }
    if (c.GetAsChar(&out))
        return true;
    wxLogDebug("void Card::SetChar(const wxUniChar c, const wxUniChar v) ---> GetAsChar fails");
    return false;
}
} // namespace

void Card::SetChar(wxUniChar code, wxUniChar flag)
{
    char ch = 0;
    char fl = 0;
    const bool codeOk = ToNarrow(code, ch);
    const bool flagOk = ToNarrow(flag, fl);

    rank = 0;
    suit = SPADES;
    // Set before the code is checked, so an empty card can still carry the played mark.
    played = flagOk && fl == '1';
    // Only 'A' (no card) to 'u' (two of clubs) name a card; anything else is the empty card.
    if (!codeOk || ch < 'A' || ch > 'u')
        return;
    if (ch <= 'N')
        suit = SPADES;
    else if (ch <= '[')
        suit = HEARTS;
    else if (ch > 'h')
        suit = CLUBS;
    else
        suit = DIAMONDS;
    // 66 is 'B', the ace of spades. 'O' (79) gives 13 % 13 + 1 = 1, the ace of hearts; 'A' gives
    // -1 + 1 = 0 and so stays the empty card.
    rank = (ch - 66) % 13 + 1;
}

int Card::GetIndex() const
{
    if (rank < 1 || rank > 13 || suit < 1 || suit > 4)
        return 0;
    return rank + (4 - suit) * 13;
}

wxUniChar Card::GetChar() const
{
    return wxUniChar(static_cast<int>('A' + GetIndex()));
}

wxString Card::GetCharString() const
{
    const int index = GetIndex();
    // No card gives an empty string here, while GetChar gives 'A'.
    return index == 0 ? wxString() : wxString(wxUniChar(static_cast<int>('A' + index)));
}

wxString Card::ToString() const
{
    static const char suits[] = "-cdhs";
    static const char ranks[] = "-AKQJT98765432";
    if (rank < 1 || rank > 13)
        return "--";
    const char s = (suit >= 1 && suit <= 4) ? suits[suit] : '-';
    return wxString::Format("%c%c", s, ranks[rank]);
}

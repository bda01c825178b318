/*
 * Turns suit numbers and cards into the short texts drawn at the table, reading the language
 * settings on each call, so a changed setting counts from the next call.
 */
#include "table/tabletexts.h"

#include "model/card.h"
#include "settings/config.h"

namespace tabletexts {

namespace {
bool Dutch()
{
    const CConfig* config = GetConfig();
    return config && config->Language == 2;
}
} // namespace

wxString SuitText(int suit, bool asText)
{
    static const wchar_t symbols[] = {0x2663, 0x2666, 0x2665, 0x2660};
    static const char* const english[] = {"C", "D", "H", "S"};
    static const char* const dutch[] = {"K", "R", "H", "S"};
    if (suit >= 1 && suit <= 4) {
        if (!asText)
            return wxString(symbols[suit - 1]);
        return Dutch() ? dutch[suit - 1] : english[suit - 1];
    }
    if (suit == 5)
        return Dutch() ? "SA" : "NT";
    return wxString();
}

wxString CardRankText(const Card& card)
{
    if (card.GetIndex() == 0)
        return wxString();
    // The rank letters follow CardLanguage, not Language, so Dutch suit words can go with English
    // ranks. Rank 1 picks the ace and 13 the two.
    const CConfig* config = GetConfig();
    const char* letters = config && config->CardLanguage == 2 ? "AHVBT98765432" : "AKQJT98765432";
    return wxString(letters[card.rank - 1]);
}

wxString CardText(const Card& card, bool asText)
{
    return SuitText(card.suit, asText) + CardRankText(card);
}

} // namespace tabletexts

/*
 * Recognises key presses that ask for a suit symbol and supplies the symbol's colour.
 * SymbolRequestOf checks how the key was pressed, then has SuitSymbolForKey match it against the
 * current suit names; TakeSymbolKey in the header acts on the result.
 */
#include "widgets/suitkeys.h"

#include "settings/config.h"
#include "settings/stringtable.h"

#include <wx/event.h>

namespace chat {

bool IsSuitCharacter(wxUniChar c)
{
    return c == kClubs || c == kDiamonds || c == kHearts || c == kSpades;
}

wchar_t SuitSymbolForKey(int keyCode)
{
    if (keyCode <= 0 || keyCode > 127)
        return 0;
    static const struct {
        const char* key;
        const char* english;
        wchar_t symbol;
    } suits[] = {
        {"STR_SUIT_CLUBS", "C", kClubs},
        {"STR_SUIT_SPADES", "S", kSpades},
        {"STR_SUIT_HEARTS", "H", kHearts},
        {"STR_SUIT_DIAMONDS", "D", kDiamonds},
    };
    const wxString typed(static_cast<wxChar>(keyCode));
    // The first match wins: where two translated names share a first letter, the earlier row gets
    // the key. Without a string table, "h" (104) matches "H" in the third row and gives kHearts.
    for (const auto& suit : suits) {
        const wxString text = g_stringTable ? g_stringTable->Translate(suit.key) : wxString(suit.english);
        if (!text.empty() && typed.IsSameAs(text.Left(1), false))
            return suit.symbol;
    }
    return 0;
}

SymbolRequest SymbolRequestOf(const wxKeyEvent& event, bool hashBefore, wchar_t& symbol)
{
    symbol = 0;
    const int code = event.GetKeyCode();
    if (code > 127)
        return SymbolRequest::None;
    const int modifiers = event.GetModifiers();
    SymbolRequest request = SymbolRequest::None;
    // Compared as a whole, so Alt with Shift is not Direct. Tested before the hash: Alt with a
    // suit letter after "#" is Direct, and TakeSymbolKey then leaves the "#" in the text.
    if (modifiers == wxMOD_ALT || modifiers == wxMOD_META)
        request = SymbolRequest::Direct;
    else if (hashBefore)
        request = SymbolRequest::Hash;
    else
        return SymbolRequest::None;
    symbol = SuitSymbolForKey(code);
    return symbol ? request : SymbolRequest::None;
}

bool IsRawControlTab(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_RAW_CONTROL;
}

wxColour SettingsSymbolColour(wxUniChar symbol)
{
    if (const CConfig* config = GetConfig()) {
        const RgbColour c = config->GetSuitSymbolColour(symbol);
        return wxColour(c.red, c.green, c.blue);
    }
    return symbol == kHearts || symbol == kDiamonds ? wxColour(255, 0, 0) : wxColour(0, 0, 0);
}

} // namespace chat

#pragma once
// Typing suit symbols: the letters that call them up and their colours in the text controls.
#include <wx/colour.h>
#include <wx/string.h>

class wxKeyEvent;

namespace chat {

constexpr wchar_t kClubs = 0x2663;
constexpr wchar_t kDiamonds = 0x2666;
constexpr wchar_t kHearts = 0x2665;
constexpr wchar_t kSpades = 0x2660;

// True for U+2660, U+2663, U+2665 and U+2666.
bool IsSuitCharacter(wxUniChar c);

// The suit symbol whose letter the key code is: the key code compared, without regard to case,
// with the first character of the texts of STR_SUIT_CLUBS, STR_SUIT_SPADES, STR_SUIT_HEARTS and
// STR_SUIT_DIAMONDS, in this order. 0 when it names no suit (or is above 127).
wchar_t SuitSymbolForKey(int keyCode);

// How a key-down event asks for a suit symbol.
enum class SymbolRequest {
    None,   // not at all
    Direct, // Alt or Meta alone with the letter
    Hash,   // the letter after a "#" just before the insertion point
};
// The request of a key-down event; hashBefore: the character before the insertion point is "#".
SymbolRequest SymbolRequestOf(const wxKeyEvent& event, bool hashBefore, wchar_t& symbol);

// True for exactly raw Control (not Command) with Tab: a tab character is typed.
bool IsRawControlTab(const wxKeyEvent& event);

// The keys both chat text controls take before the control does, for a key-down event on ctrl: raw
// Control-Tab writes a tab; a suit letter asked for as a symbol removes the "#" before it (when
// that is how it was asked for) and goes to insertSymbol(symbol). True when the key was used up.
template <class Ctrl, class InsertSymbol>
bool TakeSymbolKey(Ctrl& ctrl, const wxKeyEvent& event, InsertSymbol&& insertSymbol)
{
    if (IsRawControlTab(event)) {
        ctrl.WriteText("\t");
        return true;
    }
    const long point = ctrl.GetInsertionPoint();
    const bool hashBefore = point > 0 && ctrl.GetRange(point - 1, point) == "#";
    wchar_t symbol = 0;
    const SymbolRequest request = SymbolRequestOf(event, hashBefore, symbol);
    if (request == SymbolRequest::None)
        return false;
    if (request == SymbolRequest::Hash)
        ctrl.Remove(point - 1, point);
    insertSymbol(symbol);
    return true;
}

// CConfig::GetSuitSymbolColour (the default colours without a settings object).
wxColour SettingsSymbolColour(wxUniChar symbol);

// Gives every suit symbol of ctrl's text from `from` to `to` its colour from the settings; Style is
// the control's text style type.
template <class Style, class Ctrl> void ColourSymbolRange(Ctrl& ctrl, long from, long to)
{
    if (from < 0)
        from = 0;
    if (to <= from)
        return;
    const wxString text = ctrl.GetRange(from, to);
    long position = from;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++position) {
        if (IsSuitCharacter(*it)) {
            Style style;
            style.SetTextColour(SettingsSymbolColour(*it));
            ctrl.SetStyle(position, position + 1, style);
        }
    }
}

} // namespace chat

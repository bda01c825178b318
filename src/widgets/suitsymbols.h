#pragma once
// SuitSymbols: the suit symbols as pictures for text of the program's seven sizes, drawn from the
// built-in symbol strips when a size is first asked for. Text controls show them in place of the
// suit characters; the card image store holds the program's one set.
#include <wx/bitmap.h>
#include <wx/font.h>

class Fonts;

class SuitSymbols
{
public:
    // The fonts of the text sizes the symbols are cut for are taken now.
    explicit SuitSymbols(const Fonts& fonts);
    ~SuitSymbols();
    SuitSymbols(const SuitSymbols&) = delete;
    SuitSymbols& operator=(const SuitSymbols&) = delete;

    // The symbol (0..7, see the variants in suitsymbols.cpp) for text of about that point size.
    const wxBitmap& GetSymbolBitmap(int pointSize, int symbol);

    enum { LEVELS = 7, SYMBOLS = 8 };

private:
    // The symbols of one level (text size).
    void BuildSymbols(int level);

    // [level][symbol variant]
    wxBitmap* symbols[LEVELS][SYMBOLS] = {};
    // The font each level's symbols are cut for.
    wxFont symbolFonts[LEVELS];
    wxBitmap empty;
    const Fonts& fonts;
};

// The program's one set (null until a card image store is installed).
SuitSymbols* GetSuitSymbols();
// Installs a set and returns the previous one.
SuitSymbols* SetSuitSymbols(SuitSymbols* symbols);

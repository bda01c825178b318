#pragma once
// What the table's drawing takes from the program's font service: the base face at the seven size
// levels and a window's font moved by size levels. Weights are the toolkit's classic values:
// 90 normal (read as the configured weight), 91 light, 92 bold.
#include <wx/font.h>

class wxWindow;

class TableFonts
{
public:
    virtual ~TableFonts();
    // The point size of size level 0..6: 12, 13, 14, 17, 20, 24, 28; 50 beyond 6.
    virtual int GetSizedFontSize(int level) const;
    // The base face at the level's point size.
    virtual wxFont GetSizedFont(int level, int weight) const;
    // The window's font moved by delta size levels (clamped to 0..6); weight 90 keeps the window's
    // weight, then the configured weight.
    virtual wxFont GetRelativeFont(const wxWindow* window, int delta, int weight) const;

protected:
    // The configured weight: 92 bold with the Bold preference, else 91 light.
    virtual int ConfiguredWeight() const;
    virtual wxFont BaseFont() const;
};

// The toolkit weight of a classic weight value (90, 91, 92); other values pass through.
wxFontWeight ToFontWeight(int weight);

// The font service the table view uses (a default one until the program installs its own).
const TableFonts& GetTableFonts();
// Installs fonts (nullptr: the default) and returns the previous one.
const TableFonts* SetTableFonts(const TableFonts* fonts);

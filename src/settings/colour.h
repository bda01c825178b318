#pragma once
// A colour as the settings keep it: red, green and blue, without the GUI toolkit.
#include <wx/string.h>

struct RgbColour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    constexpr RgbColour() = default;
    constexpr RgbColour(unsigned char r, unsigned char g, unsigned char b) : red(r), green(g), blue(b) {}
    bool operator==(const RgbColour& o) const { return red == o.red && green == o.green && blue == o.blue; }
    bool operator!=(const RgbColour& o) const { return !(*this == o); }
};

// The colour's text in the preferences file: a lower-case standard name ("black", "red", ...)
// when the colour has one, else "rgb(r, g, b)".
wxString ColourToText(const RgbColour& colour);
// Reads what ColourToText writes, and "#rrggbb"; false (colour untouched) for anything else.
bool ColourFromText(const wxString& text, RgbColour& colour);

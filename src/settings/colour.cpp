/*
 * Turns colours into settings text and back, with one name table serving both directions so that a
 * written name reads back as the same colour.
 */
#include "settings/colour.h"

#include <wx/arrstr.h>

namespace {

struct NamedColour {
    const char* name;
    RgbColour colour;
};

// The standard names written as names; every other colour is written in the rgb() form.
const NamedColour kNames[] = {
    {"black", {0, 0, 0}},  {"white", {255, 255, 255}}, {"red", {255, 0, 0}},       {"green", {0, 255, 0}},
    {"blue", {0, 0, 255}}, {"cyan", {0, 255, 255}},    {"magenta", {255, 0, 255}}, {"yellow", {255, 255, 0}},
};

// Blanks around the number are accepted, since the written form has them after its commas; out is
// set only for 0 to 255.
bool Channel(const wxString& text, unsigned char& out)
{
    long v = 0;
    if (!text.Strip(wxString::both).ToLong(&v) || v < 0 || v > 255)
        return false;
    out = static_cast<unsigned char>(v);
    return true;
}

} // namespace

wxString ColourToText(const RgbColour& colour)
{
    for (const NamedColour& n : kNames)
        if (n.colour == colour)
            return n.name;
    return wxString::Format("rgb(%d, %d, %d)", colour.red, colour.green, colour.blue);
}

bool ColourFromText(const wxString& text, RgbColour& colour)
{
    const wxString t = text.Strip(wxString::both).Lower();
    for (const NamedColour& n : kNames)
        if (t == n.name) {
            colour = n.colour;
            return true;
        }
    if (t.StartsWith("rgb(") && t.EndsWith(")")) {
        // Drops the four characters of "rgb(" and the closing bracket: "rgb(1, 2, 3)" has 12
        // characters, so 7 remain. The '\0' below turns off wxSplit's escape character.
        const wxString inner = t.Mid(4, t.length() - 5);
        const wxArrayString parts = wxSplit(inner, ',', '\0');
        // Filled apart from the result, so a bad second or third channel leaves the caller's
        // colour untouched.
        RgbColour c;
        if (parts.size() == 3 && Channel(parts[0], c.red) && Channel(parts[1], c.green) && Channel(parts[2], c.blue)) {
            colour = c;
            return true;
        }
        return false;
    }
    if (t.length() == 7 && t[0] == '#') {
        unsigned long v = 0;
        // Base 16 puts red in the top byte: "#ff8000" gives 255, 128, 0.
        if (!t.Mid(1).ToULong(&v, 16))
            return false;
        colour = RgbColour((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
        return true;
    }
    return false;
}

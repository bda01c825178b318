/*
 * Gives the widgets their texts, fonts, colours and size index from the shared string table, font
 * service and settings object. Each lookup asks for the shared object anew and uses a built-in
 * fallback while there is none, so a service installed later takes effect at the next call.
 */
#include "widgets/services.h"

#include <wx/settings.h>

#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "widgets/markup.h"

namespace kestro::widgets {

wxString TranslateText(const char* key)
{
    if (g_stringTable)
        return g_stringTable->Translate(key);
    // Built once, on the first call without a string table, and kept for later ones.
    static const StringTable english(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    return english.Translate(key);
}

wxString TranslateArgs(const char* key, const wxString& a1, const wxString& a2)
{
    wxString text = TranslateText(key);
    return ReplaceArgs(text, a1, a2);
}

wxFont BaseFont(int weight)
{
    if (const Fonts* fonts = GetFonts())
        return fonts->GetFont(weight);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Only 92 and 91 set a weight here; any other value, the default 90 included, leaves the
    // system font as it came.
    if (weight == 92)
        font.SetWeight(wxFONTWEIGHT_BOLD);
    else if (weight == 91)
        font.SetWeight(wxFONTWEIGHT_NORMAL);
    return font;
}

wxColour SuitSymbolColour(wxUniChar symbol)
{
    if (const CConfig* config = GetConfig()) {
        const RgbColour c = config->GetSuitSymbolColour(symbol);
        return wxColour(c.red, c.green, c.blue);
    }
    switch (symbol.GetValue()) {
    case kDiamond:
    case kHeart:
        return wxColour(255, 0, 0);
    default:
        return wxColour(0, 0, 0);
    }
}

wxColour ToColour(const RgbColour& c)
{
    return wxColour(c.red, c.green, c.blue);
}

int SizeIndex()
{
    const CConfig* config = GetConfig();
    return config ? config->SizeIndex : 1;
}

} // namespace kestro::widgets

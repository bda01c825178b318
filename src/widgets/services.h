// What the widgets and the general dialogs take from the settings layer: texts by key, the base
// font and the suit colours. One place, so the rest of the widgets does not care where they come from.
#pragma once
#include <functional>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

namespace kestro::widgets {

// StringTable::Translate of the key.
wxString TranslateText(const wxString &key);
// Fonts::GetFont(weight): the program's base font; 90 is the normal weight.
wxFont BaseFont(int weight = 90);
// CConfig::GetSuitSymbolColour of the character.
wxColour SuitSymbolColour(wxUniChar symbol);

// Tests replace the text source (for example with Dutch texts); an empty function restores the
// normal one. Returns the previous source.
using TextSource = std::function<wxString(const wxString &key)>;
TextSource SetTextSource(TextSource source);

} // namespace kestro::widgets

// What the widgets and the general dialogs take from the settings layer: texts by key, the base
// font and the suit colours. One place, so the rest of the widgets does not care where they come from.
#pragma once
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include "settings/colour.h"

namespace kestro::widgets {

// StringTable::Translate of the key (the built-in English texts while there is no string table).
wxString TranslateText(const char* key);
// TranslateText of the key with "\1" and "\2" replaced by the arguments (ReplaceArgs).
wxString TranslateArgs(const char* key, const wxString& a1, const wxString& a2 = wxString());
// Fonts::GetFont(weight): the program's base font; 90 is the normal weight (the toolkit's font while
// there is no font service).
wxFont BaseFont(int weight = 90);
// CConfig::GetSuitSymbolColour of the character (the default colours while there is no settings object).
wxColour SuitSymbolColour(wxUniChar symbol);
// The toolkit colour of a colour of the settings.
wxColour ToColour(const RgbColour& c);
// CConfig::SizeIndex (1 while there is no settings object).
int SizeIndex();

} // namespace kestro::widgets

#pragma once
// Texts of the convention-card windows from the program's string table (English built-ins when
// there is none).
#include <wx/string.h>

class ConventionCardDefaults;

namespace kestro::cards {

wxString Text(const char* key);
// The text of the key with \1 replaced by the argument.
wxString TextArg(const char* key, const wxString& arg);
// "NT" as the chosen language writes it.
wxString LocalNoTrump(const wxString& text);
// The program's card store; an empty one of its own while the program has none.
ConventionCardDefaults& Store();

} // namespace kestro::cards

// Texts of the lobby windows from the program's string table.
#pragma once

#include <wx/string.h>

class StringTable;

namespace lobby {

// The text of the key, or the key itself while there is no string table.
wxString Text(const char* key);
// The program's string table, or a built-in English one while none is installed.
const StringTable& Texts();

} // namespace lobby

/*
 * Looks up texts in the installed string table, or in an English one built on first use.
 */
#include "lobby/lobbytexts.h"

#include "settings/stringtable.h"

namespace lobby {

const StringTable& Texts()
{
    if (g_stringTable)
        return *g_stringTable;
    static StringTable english(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    return english;
}

wxString Text(const char* key)
{
    return Texts().Translate(key);
}

} // namespace lobby

/*
 * Supplies the card windows with texts and the card store, and falls back to a usable substitute
 * while the string table or the program's store is absent.
 */
#include "conventionsui/cardtexts.h"

#include "conventions/conventioncarddefaults.h"
#include "settings/stringtable.h"
#include "widgets/services.h"

namespace kestro::cards {

wxString Text(const char* key)
{
    return kestro::widgets::TranslateText(key);
}

wxString TextArg(const char* key, const wxString& arg)
{
    if (g_stringTable)
        return g_stringTable->TranslateArgs(key, arg);
    wxString text = Text(key);
    text.Replace("\\1", arg);
    return text;
}

wxString LocalNoTrump(const wxString& text)
{
    return g_stringTable ? g_stringTable->LocaliseNoTrump(text) : text;
}

ConventionCardDefaults& Store()
{
    if (ConventionCardDefaults* store = GetConventionCardStore())
        return *store;
    // Lives until the program ends, so the reference handed out stays valid.
    static ConventionCardDefaults empty;
    return empty;
}

} // namespace kestro::cards

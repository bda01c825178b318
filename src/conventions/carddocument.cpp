/*
 * Turns convention-card documents from text into JSON values and back, measures them in UTF-8 and
 * tells whether a card holds anything. Reading and writing go through ReadJson and WriteJson; one
 * flag for the whole program picks the form of each document written after it is set.
 */
#include "conventions/carddocument.h"

#include "conventions/conventioncard.h"

namespace {
bool g_styled = false;

const char* const SectionKeys[] = {"overcalls", "responder", "slem", "other", "leads", "signals"};
} // namespace

bool ReadCardDocument(const wxString& text, JsonValue& document, JsonReadReport* report)
{
    return ReadJson(text, document, report, MaxCardDocumentErrors) == 0;
}

void SetCardDocumentStyled(bool styled)
{
    g_styled = styled;
}

bool IsCardDocumentStyled()
{
    return g_styled;
}

wxString WriteCardDocument(const JsonValue& document)
{
    return WriteJson(document, g_styled);
}

size_t Utf8Length(const wxString& text)
{
    // Counted character by character: the toolkit's conversion gives nothing at all for a text
    // with a character beyond U+10FFFF, which then counts as the longest form.
    size_t bytes = 0;
    for (wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        bytes += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    }
    return bytes;
}

bool ConventionCard::IsEmpty() const
{
    JsonValue document;
    // A text that does not read counts as an empty card. Below, a missing or null field adds
    // nothing, as it reads as an empty string.
    if (!ReadCardDocument(json, document))
        return true;
    wxString all = document["description"].AsString();
    if (document.HasMember("opening")) {
        const JsonValue& opening = document["opening"];
        for (size_t i = 0; i < opening.Size() && opening.IsArray(); ++i) {
            const JsonValue& row = opening.ItemAt(i);
            all += row["bid"].AsString();
            all += row["_"].AsString();
            all += row["answer"].AsString();
        }
    }
    for (const char* key : SectionKeys)
        all += document[key].AsString();
    // One character other than a blank, a line feed or a tab makes the card count as filled.
    for (wxUniChar c : all)
        if (c != ' ' && c != '\n' && c != '\t')
            return false;
    return true;
}

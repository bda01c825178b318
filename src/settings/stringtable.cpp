/*
 * Holds the program's texts in a map from key to text and fills in their arguments. Both the
 * built-in tables and lines from a caller pass through ParseLine, where a later entry replaces an
 * earlier one with the same key. Lookups fall back to the key itself, so a missing text stays
 * visible. TextOrKey serves code without a table at hand through one global pointer, which
 * SetStringTable must set first.
 */
#include "settings/stringtable.h"

#include <cstring>
#include <utility>

#include "settings/builtintexts.h"
#include "settings/config.h"

StringTable* g_stringTable = nullptr;

// Nothing is deleted here: the caller gets the previous table back and can reinstate it later.
StringTable* SetStringTable(StringTable* table)
{
    StringTable* old = g_stringTable;
    g_stringTable = table;
    return old;
}

wxString TextOrKey(const char* key)
{
    return g_stringTable ? g_stringTable->Translate(key) : wxString(key);
}

StringTable::StringTable()
{
    LoadBuiltIn();
}

StringTable::StringTable(int language, int cardLanguage)
{
    LoadBuiltIn(language, cardLanguage);
}

StringTable::~StringTable() = default;

// Without a configuration object both languages are English.
void StringTable::LoadBuiltIn()
{
    const CConfig* config = GetConfig();
    LoadBuiltIn(config ? config->Language : LANGUAGE_ENGLISH, config ? config->CardLanguage : LANGUAGE_ENGLISH);
}

void StringTable::LoadBuiltIn(int language, int cardLanguage)
{
    m_language = language;
    m_cardLanguage = cardLanguage;
    // The built-in table of a language is read once: while no other text came in since, the
    // map holds it already.
    const int table = language == LANGUAGE_DUTCH ? LANGUAGE_DUTCH : LANGUAGE_ENGLISH;
    // The language members are already updated at this point, so a change of card language alone
    // takes effect without reading the table again.
    if (m_builtIn == table)
        return;
    const bool dutch = table == LANGUAGE_DUTCH;
    const char* data = reinterpret_cast<const char*>(dutch ? builtintexts::kDutchTexts : builtintexts::kEnglishTexts);
    const char* const end = data + (dutch ? builtintexts::kDutchTextsSize : builtintexts::kEnglishTextsSize);
    // Entries are overwritten key by key and the map is not emptied, so a key the new table lacks
    // keeps its earlier text.
    for (const char* begin = data; begin < end;) {
        const char* stop = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        if (!stop)
            stop = end;
        const char* next = stop + 1;
        // The start of the next line is fixed before the carriage return is cut off, so both line
        // endings work.
        if (stop > begin && stop[-1] == '\r')
            --stop;
        ParseLine(begin, stop);
        begin = next;
    }
    m_builtIn = table;
}

// Null lines are skipped, and the result is true in every case.
bool StringTable::ParseLines(const char* const* lines, int count)
{
    if (lines == nullptr)
        return true;
    // Marks the map as changed, so the next LoadBuiltIn reads its table again even for the same
    // language.
    m_builtIn = 0;
    for (int i = 0; i < count; ++i)
        if (lines[i] != nullptr)
            ParseLine(lines[i], lines[i] + std::strlen(lines[i]));
    return true;
}

namespace {

// The UTF-8 bytes as a text: plain ASCII (most lines) copied straight, anything else through the
// checking converter (empty for bytes that are not UTF-8).
wxString FromUtf8(const char* begin, const char* end)
{
    const auto length = static_cast<std::size_t>(end - begin);
    for (const char* p = begin; p != end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return wxString::FromUTF8(begin, length);
    return wxString::FromAscii(begin, length);
}

} // namespace

// The first equals sign separates key and text: "a=b=c" stores "b=c" under "a". Blanks around it
// are kept and belong to the key or the text.
void StringTable::ParseLine(const char* begin, const char* end)
{
    if (begin == end || *begin == '#')
        return;
    const char* equals = static_cast<const char*>(std::memchr(begin, '=', static_cast<std::size_t>(end - begin)));
    // A line without a key or without a text is no entry.
    if (!equals || equals == begin || equals + 1 == end)
        return;
    wxString key = FromUtf8(begin, equals);
    wxString text = FromUtf8(equals + 1, end);
    // Bytes that are not UTF-8 give no text.
    if (key.empty() || text.empty())
        return;
    // Lines without a backslash skip both replacements. Other sequences stay as they are, which
    // ReplaceArgs needs for its \1 to \5.
    if (std::memchr(equals + 1, '\\', static_cast<std::size_t>(end - equals - 1))) {
        static const wxString escapedNewline("\\n"), newline("\n"), escapedTab("\\t"), tab("\t");
        text.Replace(escapedNewline, newline);
        text.Replace(escapedTab, tab);
    }
    m_texts.insert_or_assign(std::move(key), std::move(text));
}

// A null key is treated as empty. ParseLine stores no empty key, so the result is then an empty
// text.
wxString StringTable::Translate(const char* key) const
{
    const wxString name = wxString::FromUTF8(key ? key : "");
    const auto found = m_texts.find(name);
    return found == m_texts.end() ? name : found->second;
}

wxString StringTable::TranslateArgs(const char* key, const wxString& a1, const wxString& a2, const wxString& a3,
                                    const wxString& a4, const wxString& a5) const
{
    wxString text = Translate(key);
    return ReplaceArgs(text, a1, a2, a3, a4, a5);
}

wxString StringTable::ChooseText(const char* english, const char* dutch) const
{
    return wxString::FromUTF8(IsDutch() ? (dutch ? dutch : "") : (english ? english : ""));
}

// Changes text in place and also returns it. Arguments are not searched for placeholders
// themselves, so a \2 inside a1 stays literal. "Bid \1 by \2" with "3NT" and "North" gives "Bid
// 3NT by North".
wxString ReplaceArgs(wxString& text, const wxString& a1, const wxString& a2, const wxString& a3, const wxString& a4,
                     const wxString& a5)
{
    const wxString* args[5] = {&a1, &a2, &a3, &a4, &a5};
    // This pointer refers to text's own characters, so text must stay unchanged until the swap at
    // the end.
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    // Looks one character ahead, which is why the loops stop at i + 1 < length.
    const auto isPlaceholder = [chars](size_t i) {
        return chars[i] == L'\\' && chars[i + 1] >= L'1' && chars[i + 1] <= L'5';
    };
    size_t i = 0;
    while (i + 1 < length && !isPlaceholder(i))
        ++i;
    if (i + 1 >= length)
        return text;
    // The text up to each placeholder goes over in one piece, then the argument.
    wxString result;
    result.reserve(length + a1.length() + a2.length());
    size_t run = 0;
    for (; i + 1 < length; ++i) {
        if (!isPlaceholder(i))
            continue;
        result.append(chars + run, i - run);
        result += *args[chars[i + 1] - L'1'];
        // Steps over the digit, so the next run starts behind the placeholder. In "Bid \1 by \2"
        // the first one is at 4 and the run resumes at 6.
        ++i;
        run = i + 1;
    }
    if (run < length)
        result.append(chars + run, length - run);
    text.swap(result);
    return text;
}

// A run of spaces shrinks to one, also at the start and end; tabs and newlines are kept.
wxString CollapseBlanks(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    bool blank = false;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const bool isBlank = *it == ' ';
        if (!(isBlank && blank))
            result += *it;
        blank = isBlank;
    }
    return result;
}

// Every ampersand is removed, doubled ones included.
wxString StripMnemonics(const wxString& text)
{
    wxString result(text);
    result.Replace("&", wxEmptyString);
    return result;
}

wxString NewlinesToBreaks(const wxString& text)
{
    wxString result(text);
    result.Replace("\n", "<br>");
    return result;
}

// The Unicode club, diamond, heart and spade; the outlined variants do not count.
bool IsSuitSymbol(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    return v == 0x2663 || v == 0x2666 || v == 0x2665 || v == 0x2660;
}

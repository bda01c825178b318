#include "settings/stringtable.h"

#include <vector>

#include "settings/builtintexts.h"
#include "settings/config.h"

StringTable* g_stringTable = nullptr;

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

void StringTable::LoadBuiltIn()
{
    const CConfig* config = GetConfig();
    LoadBuiltIn(config ? config->Language : LANGUAGE_ENGLISH, config ? config->CardLanguage : LANGUAGE_ENGLISH);
}

void StringTable::LoadBuiltIn(int language, int cardLanguage)
{
    m_language = language;
    m_cardLanguage = cardLanguage;
    const std::vector<std::string> lines = builtintexts::Lines(language);
    std::vector<const char*> pointers;
    pointers.reserve(lines.size());
    for (const std::string& line : lines)
        pointers.push_back(line.c_str());
    ParseLines(pointers.data(), static_cast<int>(pointers.size()));
}

bool StringTable::ParseLines(const char* const* lines, int count)
{
    for (int i = 0; i < count; ++i) {
        if (lines == nullptr || lines[i] == nullptr)
            continue;
        const wxString line = wxString::FromUTF8(lines[i]);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == wxString::npos)
            continue;
        const wxString key = line.substr(0, equals);
        wxString text = line.substr(equals + 1);
        if (key.empty() || text.empty())
            continue;
        if (text.find('\\') != wxString::npos) {
            text.Replace("\\n", "\n");
            text.Replace("\\t", "\t");
        }
        m_texts[key] = text;
    }
    return true;
}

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

wxString ReplaceArgs(wxString& text, const wxString& a1, const wxString& a2, const wxString& a3, const wxString& a4,
                     const wxString& a5)
{
    const wxString* args[5] = {&a1, &a2, &a3, &a4, &a5};
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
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
        ++i;
        run = i + 1;
    }
    if (run < length)
        result.append(chars + run, length - run);
    text.swap(result);
    return text;
}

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

bool IsSuitSymbol(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    return v == 0x2663 || v == 0x2666 || v == 0x2665 || v == 0x2660;
}

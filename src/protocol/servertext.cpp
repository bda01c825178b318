#include "protocol/servertext.h"

#include <deque>
#include <map>
#include <string>

namespace {

struct RememberedNames {
    std::map<std::wstring, std::wstring> rawByShown;
    std::deque<std::wstring> order; // shown forms, oldest first
};

RememberedNames& Remembered()
{
    static RememberedNames names;
    return names;
}

void Remember(const wchar_t* raw, size_t length, const std::wstring& shown)
{
    if (length > MAX_REMEMBERED_SERVER_NAME_CHARS || shown.empty())
        return;
    RememberedNames& names = Remembered();
    const bool added = names.rawByShown.insert_or_assign(shown, std::wstring(raw, length)).second;
    if (!added)
        return;
    names.order.push_back(shown);
    if (names.order.size() > MAX_REMEMBERED_SERVER_NAMES) {
        names.rawByShown.erase(names.order.front());
        names.order.pop_front();
    }
}

bool IsControl(wxUint32 c, ServerText kind)
{
    if (c < 32)
        return !(kind == ServerText::Lines && (c == '\n' || c == '\t'));
    return c == 127 || (c >= 128 && c <= 159);
}

bool TurnsDirection(wxUint32 c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

struct Range {
    wxUint32 first, last;
};

// Unicode's format characters (category Cf) that turn no direction; U+2065, unassigned between two
// of them, goes with them.
constexpr Range kFormat[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200D},   {0x2060, 0x2065},   {0x206A, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// Characters that draw nothing of their own, or a blank that looks like another: fillers,
// variation selectors, the combining grapheme joiner and the spaces other than the plain one.
constexpr Range kBlankInName[] = {
    {0x00A0, 0x00A0}, {0x034F, 0x034F}, {0x115F, 0x1160}, {0x1680, 0x1680}, {0x17B4, 0x17B5},
    {0x180B, 0x180D}, {0x180F, 0x180F}, {0x2000, 0x200A}, {0x202F, 0x202F}, {0x205F, 0x205F},
    {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xE0100, 0xE01EF},
};

template <size_t N> bool InRanges(wxUint32 c, const Range (&ranges)[N])
{
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

// The line and paragraph separators.
bool SeparatesLines(wxUint32 c)
{
    return c == 0x2028 || c == 0x2029;
}

// What becomes of a character that is neither a control nor turns a direction: itself, nothing (0)
// or a replacement. A name shows whatever would not show as U+FFFD, so that two names never differ
// only by what cannot be seen; a text drops it, and a text of several lines breaks its line at a
// line or paragraph separator.
wchar_t Shown(wxUint32 c, ServerText kind)
{
    const bool format = InRanges(c, kFormat);
    const bool separator = SeparatesLines(c);
    if (kind == ServerText::Name)
        return format || separator || InRanges(c, kBlankInName) ? wchar_t(0xFFFD) : wchar_t(c);
    if (separator && kind == ServerText::Lines)
        return L'\n';
    return format || separator ? wchar_t(0) : wchar_t(c);
}

bool Keeps(wxUint32 c, ServerText kind)
{
    return !IsControl(c, kind) && !TurnsDirection(c) && Shown(c, kind) == wchar_t(c);
}

// A plain space that would not show in a name: at either end, or after another space.
bool HiddenSpace(const std::wstring& name, size_t i)
{
    if (name[i] != L' ')
        return false;
    return i == 0 || i + 1 == name.size() || name[i - 1] == L' ';
}

size_t Limit(ServerText kind)
{
    switch (kind) {
    case ServerText::Name:
        return MAX_SERVER_NAME_CHARS;
    case ServerText::Line:
        return MAX_SERVER_LINE_CHARS;
    default:
        return MAX_SERVER_LINES_CHARS;
    }
}

} // namespace

void CleanServerText(wxString& text, ServerText kind)
{
    const size_t limit = Limit(kind);
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    size_t first = 0;
    while (first < length && Keeps(static_cast<wxUint32>(chars[first]), kind))
        ++first;
    bool spaced = false;
    if (kind == ServerText::Name && first == length)
        for (size_t i = 0; i < length && !spaced; ++i)
            spaced = chars[i] == L' ' && (i == 0 || i + 1 == length || chars[i - 1] == L' ');
    if (first == length && length <= limit && !spaced)
        return;

    std::wstring clean(chars, first);
    for (size_t i = first; i < length && clean.size() <= limit; ++i) {
        const wxUint32 c = static_cast<wxUint32>(chars[i]);
        if (IsControl(c, kind))
            continue;
        if (TurnsDirection(c)) {
            clean += wchar_t(0xFFFD);
            continue;
        }
        const wchar_t shown = Shown(c, kind);
        if (shown != 0)
            clean += shown;
    }
    if (kind == ServerText::Name)
        for (size_t i = 0; i < clean.size(); ++i)
            if (HiddenSpace(clean, i))
                clean[i] = wchar_t(0xFFFD);
    if (clean.size() > limit) {
        clean.resize(limit - 1);
        clean += wchar_t(0x2026);
    }
    if (kind == ServerText::Name)
        Remember(chars, length, clean);
    text = wxString(clean);
}

wxString CleanedServerText(const wxString& text, ServerText kind)
{
    wxString result = text;
    CleanServerText(result, kind);
    return result;
}

wxString ServerNameOf(const wxString& shown)
{
    const RememberedNames& names = Remembered();
    if (names.rawByShown.empty())
        return shown;
    const auto it = names.rawByShown.find(shown.ToStdWstring());
    return it == names.rawByShown.end() ? shown : wxString(it->second);
}

void ForgetServerNames()
{
    Remembered().rawByShown.clear();
    Remembered().order.clear();
}

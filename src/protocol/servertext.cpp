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
    while (first < length && !IsControl(static_cast<wxUint32>(chars[first]), kind) &&
           !TurnsDirection(static_cast<wxUint32>(chars[first])))
        ++first;
    if (first == length && length <= limit)
        return;

    std::wstring clean(chars, first);
    for (size_t i = first; i < length && clean.size() <= limit; ++i) {
        const wxUint32 c = static_cast<wxUint32>(chars[i]);
        if (IsControl(c, kind))
            continue;
        clean += TurnsDirection(c) ? wchar_t(0xFFFD) : chars[i];
    }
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

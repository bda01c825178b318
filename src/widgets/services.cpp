#include "widgets/services.h"

#include <wx/settings.h>

#include "widgets/markup.h"

namespace kestro::widgets {

namespace {

TextSource &Source()
{
    static TextSource source;
    return source;
}

// The texts the widgets show when no string table is there.
wxString BuiltInText(const wxString &key)
{
    if (key == "BUTTON_OK")
        return "&OK";
    if (key == "BUTTON_CANCEL")
        return "&Cancel";
    if (key == "BUTTON_YES")
        return "&Yes";
    if (key == "BUTTON_NO")
        return "&No";
    return key;
}

} // namespace

TextSource SetTextSource(TextSource source)
{
    TextSource old = Source();
    Source() = std::move(source);
    return old;
}

wxString TranslateText(const wxString &key)
{
    if (Source())
        return Source()(key);
    return BuiltInText(key);
}

wxFont BaseFont(int weight)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (weight == 92)
        font.SetWeight(wxFONTWEIGHT_BOLD);
    else if (weight == 91)
        font.SetWeight(wxFONTWEIGHT_LIGHT);
    return font;
}

wxColour SuitSymbolColour(wxUniChar symbol)
{
    switch (symbol.GetValue()) {
    case kDiamond:
    case kHeart:
        return wxColour(255, 0, 0);
    default:
        return wxColour(0, 0, 0);
    }
}

} // namespace kestro::widgets

/*
 * Asks the installed font service afresh at each call, so a service installed later takes effect
 * at the next request. Without one, the toolkit's fonts stand in and the weight is ignored.
 */
#include "bidding/biddingfonts.h"

#include <wx/settings.h>
#include <wx/window.h>

#include "settingsui/fonts.h"

namespace bidding {

wxFont BaseFont(int weight)
{
    if (const Fonts* fonts = GetFonts())
        return fonts->GetFont(weight);
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

wxFont ScaledFont(int delta, int weight)
{
    if (const Fonts* fonts = GetFonts())
        return fonts->GetScaledFont(delta, weight);
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

wxFont RelativeFont(wxWindow* window, int delta, int weight)
{
    // No window, nothing to be relative to: the size change is dropped.
    if (window == nullptr)
        return BaseFont(weight);
    if (const Fonts* fonts = GetFonts())
        return fonts->GetRelativeFont(window, delta, weight);
    return window->GetFont();
}

wxFont FontForSize(int points, int weight)
{
    if (const Fonts* fonts = GetFonts())
        return fonts->GetFontForSize(points, weight);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Zero or a negative size becomes 1.
    font.SetPointSize(points > 0 ? points : 1);
    return font;
}

} // namespace bidding

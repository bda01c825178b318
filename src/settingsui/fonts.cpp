// The font service: one base font and the ladder of seven point sizes.
#include "settingsui/fonts.h"

#include "settings/config.h"

#include <wx/fontenum.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>

namespace {

// The pointer does not own the service: SetFonts hands the old one back without deleting it.
Fonts* g_fonts = nullptr;

// Keeps a computed level inside the size table: -2 becomes 0 and 9 becomes 6.
int Clamp(int level)
{
    return std::max(0, std::min(level, Fonts::LEVEL_COUNT - 1));
}

} // namespace

const int Fonts::kSizeIndexSizes[3] = {12, 13, 14};
const char* const Fonts::kLinuxFace = "DejaVu Sans";

bool IsSameFont(const wxFont& a, const wxFont& b)
{
    if (!a.IsOk() || !b.IsOk())
        return false;
    if (a.IsSameAs(b))
        return true;
    // The native description need not carry underline, strike-through or encoding, so those are
    // compared on their own.
    return a.GetUnderlined() == b.GetUnderlined() && a.GetStrikethrough() == b.GetStrikethrough() &&
           a.GetEncoding() == b.GetEncoding() && a.GetNativeFontInfoDesc() == b.GetNativeFontInfoDesc();
}

Fonts* GetFonts()
{
    return g_fonts;
}

Fonts* SetFonts(Fonts* fonts)
{
    Fonts* old = g_fonts;
    g_fonts = fonts;
    return old;
}

Fonts::FaceLookup Fonts::ToolkitLookup()
{
    FaceLookup lookup;
    lookup.isInstalled = [](const wxString& face) { return !face.empty() && wxFontEnumerator::IsValidFacename(face); };
    lookup.defaultFace = [] { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName(); };
    return lookup;
}

Fonts::Fonts() : Fonts(GetConfig() ? GetConfig()->Font : wxString("Lucida Grande"), ToolkitLookup()) {}

Fonts::Fonts(const wxString& face, const FaceLookup& lookup)
{
    wxString chosen;
    // Each lookup function may be empty and is tested before the call. Only the first branch sets
    // the installed flag, so a fallback face leaves it false.
    if (lookup.isInstalled && lookup.isInstalled(face)) {
        chosen = face;
        m_faceInstalled = true;
    } else if (lookup.isInstalled && lookup.isInstalled(kLinuxFace)) {
        chosen = kLinuxFace;
    } else if (lookup.defaultFace) {
        // Empty means the toolkit's sans family.
        chosen = lookup.defaultFace();
    }
    // The size and weight given here are only a start; Make sets both again for each font it hands
    // out.
    m_base = wxFont(kSizeIndexSizes[1], wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, ToToolkitWeight(WEIGHT_LIGHT), false,
                    chosen, wxFONTENCODING_DEFAULT);
}

Fonts::~Fonts() = default;

int Fonts::CurrentSizeIndex() const
{
    const CConfig* config = GetConfig();
    // The settings object keeps it in 0..2; the clamp only guards the table.
    return config ? std::max(0, std::min(config->SizeIndex, 2)) : 1;
}

bool Fonts::CurrentBold() const
{
    const CConfig* config = GetConfig();
    return config && config->Bold;
}

wxFontWeight Fonts::ToToolkitWeight(int weight)
{
    switch (weight) {
    case WEIGHT_LIGHT:
        // The program's everyday weight. The toolkit's light weight is a thin face on this desktop
        // (about 40% less ink than the regular one): its regular weight reads as intended.
        return wxFONTWEIGHT_NORMAL;
    case WEIGHT_BOLD:
        return wxFONTWEIGHT_BOLD;
    case WEIGHT_NORMAL:
        return wxFONTWEIGHT_NORMAL;
    default:
        // The program's weights 90 to 92 lie below the toolkit's range, so a toolkit weight such
        // as 700 can be passed through unchanged.
        if (weight >= wxFONTWEIGHT_THIN && weight <= wxFONTWEIGHT_MAX)
            return static_cast<wxFontWeight>(weight);
        return wxFONTWEIGHT_NORMAL;
    }
}

// This is no exact inverse of ToToolkitWeight: light goes out as the regular weight and comes back
// as normal. GetRelativeFont relies on that to apply the user's weight.
int Fonts::FromToolkitWeight(int toolkitWeight)
{
    if (toolkitWeight <= wxFONTWEIGHT_LIGHT)
        return WEIGHT_LIGHT;
    if (toolkitWeight >= wxFONTWEIGHT_SEMIBOLD)
        return WEIGHT_BOLD;
    return WEIGHT_NORMAL;
}

int Fonts::GetWeight(int weight) const
{
    // The sum relies on light and bold being neighbours: 91 plus 1 is WEIGHT_BOLD.
    if (weight == WEIGHT_NORMAL)
        return WEIGHT_LIGHT + (CurrentBold() ? 1 : 0);
    return weight;
}

wxFont Fonts::Make(int pointSize, int weight) const
{
    // Changing the copy leaves m_base as it was, since wxFont separates shared data before a
    // change.
    wxFont font = m_base;
    font.SetPointSize(pointSize);
    font.SetWeight(ToToolkitWeight(weight));
    return font;
}

wxFont Fonts::GetFont(int weight) const
{
    return Make(kSizeIndexSizes[CurrentSizeIndex()], GetWeight(weight));
}

int Fonts::GetSizedFontSize(int level) const
{
    if (level < 0 || level >= LEVEL_COUNT)
        return 50;
    return m_sizes[level];
}

wxFont Fonts::GetSizedFont(int level, int weight) const
{
    return Make(GetSizedFontSize(level), GetWeight(weight));
}

int Fonts::IndexOfSize(int pointSize) const
{
    int level = 0;
    // The table must stay in ascending order. For 18 points the loop passes 13, 14 and 17 and
    // stops before 20, giving level 3; the bound keeps level + 1 inside the table.
    while (level < LEVEL_COUNT - 1 && m_sizes[level + 1] <= pointSize)
        ++level;
    return level;
}

int Fonts::GetFontSizeForSize(int pointSize) const
{
    return m_sizes[IndexOfSize(pointSize)];
}

wxFont Fonts::GetFontForSize(int pointSize, int weight) const
{
    return Make(GetFontSizeForSize(pointSize), GetWeight(weight));
}

int Fonts::GetRelativeFontSize(wxWindow* window, int delta) const
{
    wxCHECK_MSG(window, m_sizes[Clamp(delta)], "Fonts::GetRelativeFontSize needs a window");
    // A window font of 16 points counts as level 2, so a delta of 1 gives level 3, 17 points.
    return m_sizes[Clamp(IndexOfSize(window->GetFont().GetPointSize()) + delta)];
}

wxFont Fonts::GetRelativeFont(wxWindow* window, int delta, int weight) const
{
    wxCHECK_MSG(window, GetScaledFont(delta, weight), "Fonts::GetRelativeFont needs a window");
    wxFont font = window->GetFont();
    // A bold window font stays bold. A regular one is still normal after this step, and the next
    // turns it into light or bold by the user's setting.
    if (weight == WEIGHT_NORMAL)
        weight = FromToolkitWeight(font.GetNumericWeight());
    if (weight == WEIGHT_NORMAL)
        weight = GetWeight(weight);
    font.SetPointSize(GetRelativeFontSize(window, delta));
    font.SetWeight(ToToolkitWeight(weight));
    return font;
}

int Fonts::GetScaledFontSize(int delta) const
{
    // The size index serves as a level because the first three table sizes equal kSizeIndexSizes.
    // Index 2 with delta 3 gives level 5, 24 points.
    return m_sizes[Clamp(CurrentSizeIndex() + delta)];
}

wxFont Fonts::GetScaledFont(int delta, int weight) const
{
    return Make(GetScaledFontSize(delta), GetWeight(weight));
}

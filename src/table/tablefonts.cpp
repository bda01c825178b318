/*
 * Supplies the table's fonts by mapping point sizes to a ladder of seven levels and back.
 * GetSizedFont starts from the base face and GetRelativeFont from a window's own font, and weights
 * go through ToFontWeight. GetTableFonts reads one shared pointer that SetTableFonts swaps. That
 * pointer is not owned, so an installed object must stay alive until another one replaces it.
 */
#include "table/tablefonts.h"

#include "settings/config.h"

#include <wx/settings.h>
#include <wx/window.h>

namespace {
const int kLevelSizes[7] = {12, 13, 14, 17, 20, 24, 28};
const TableFonts g_defaultFonts;
const TableFonts* g_fonts = &g_defaultFonts;

// Rounds up to the first level that is large enough: 15 points gives level 3 (17). Sizes above 28
// stay at level 6.
int LevelOfPointSize(int points)
{
    for (int level = 0; level < 7; ++level)
        if (kLevelSizes[level] >= points)
            return level;
    return 6;
}
} // namespace

TableFonts::~TableFonts() = default;

int TableFonts::GetSizedFontSize(int level) const
{
    if (level < 0)
        level = 0;
    return level <= 6 ? kLevelSizes[level] : 50;
}

wxFont TableFonts::BaseFont() const
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

int TableFonts::ConfiguredWeight() const
{
    const CConfig* config = GetConfig();
    return config && config->Bold ? 92 : 91;
}

wxFont TableFonts::GetSizedFont(int level, int weight) const
{
    wxFont font = BaseFont();
    font.SetPointSize(GetSizedFontSize(level));
    font.SetWeight(ToFontWeight(weight == 90 ? ConfiguredWeight() : weight));
    return font;
}

wxFont TableFonts::GetRelativeFont(const wxWindow* window, int delta, int weight) const
{
    wxFont font = window ? window->GetFont() : BaseFont();
    if (!font.IsOk())
        font = BaseFont();
    // A 13 point window font with delta 1 goes from level 1 to level 2, so to 14 points.
    int level = LevelOfPointSize(font.GetPointSize()) + delta;
    level = level < 0 ? 0 : (level > 6 ? 6 : level);
    font.SetPointSize(kLevelSizes[level]);
    if (weight != 90)
        font.SetWeight(ToFontWeight(weight));
    else if (font.GetWeight() == wxFONTWEIGHT_NORMAL)
        font.SetWeight(ToFontWeight(ConfiguredWeight()));
    return font;
}

wxFontWeight ToFontWeight(int weight)
{
    switch (weight) {
    case 90: return wxFONTWEIGHT_NORMAL;
    case 91: return wxFONTWEIGHT_LIGHT;
    case 92: return wxFONTWEIGHT_BOLD;
    default: return static_cast<wxFontWeight>(weight);
    }
}

const TableFonts& GetTableFonts()
{
    return *g_fonts;
}

const TableFonts* SetTableFonts(const TableFonts* fonts)
{
    const TableFonts* previous = g_fonts;
    g_fonts = fonts ? fonts : &g_defaultFonts;
    return previous;
}

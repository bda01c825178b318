/*
 * Draws suit symbols as bitmaps that line up with text and keeps them for reuse. GetSymbolBitmap
 * turns a point size into a level and a symbol into a variant; the first request for a level has
 * BuildSymbols make all its variants from one decoded strip, using the font the constructor took
 * for that level. The bitmaps belong to the SuitSymbols object, so a returned reference must not
 * outlive it.
 */
#include "widgets/suitsymbols.h"

#include "settings/config.h"
#include "settingsui/fonts.h"
#include "widgets/cardimagedata.h"

#include <wx/dcmemory.h>

#include <algorithm>

namespace {

SuitSymbols* g_symbols = nullptr;

// Strip geometry by level: stride a, height b, base row c, left inset d, right trim e.
struct StripGeometry {
    int a, b, c, d, e;
};
const StripGeometry kStrips[SuitSymbols::LEVELS] = {
    {13, 15, 10, 1, 2}, {15, 18, 12, 1, 2}, {17, 20, 14, 0, 2}, {21, 25, 17, 1, 5},
    {25, 29, 20, 1, 5}, {29, 34, 25, 1, 5}, {34, 40, 28, 2, 5},
};

// Symbol variants: the strip cell (-1 none) and the colour.
struct SymbolVariant {
    int cell;
    unsigned char r, g, b;
};
const SymbolVariant kVariants[SuitSymbols::SYMBOLS] = {
    {-1, 0, 0, 0}, {1, 0, 0, 0},  {2, 255, 0, 0}, {3, 255, 0, 0},
    {0, 0, 0, 0},  {-1, 0, 0, 0}, {1, 0, 150, 0}, {2, 0, 0, 255},
};

bool FourColour()
{
    const CConfig* config = GetConfig();
    return config && config->FourColourDeck;
}

} // namespace

SuitSymbols::SuitSymbols(const Fonts& fonts_) : fonts(fonts_)
{
    for (int level = 0; level < LEVELS; ++level)
        symbolFonts[level] = fonts.GetSizedFont(level, 90);
}

SuitSymbols::~SuitSymbols()
{
    for (auto& level : symbols)
        for (wxBitmap* b : level)
            delete b;
}

void SuitSymbols::BuildSymbols(int level)
{
    const StripGeometry& g = kStrips[level];
    const wxFont& font = symbolFonts[level];

    // Where the text of this size has its lowest inked row.
    wxBitmap probe(100, 100);
    int wH = 0, hH = 0;
    wxImage probeImage;
    {
        wxMemoryDC dc(probe);
        dc.SetFont(font);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxBLACK);
        dc.SetTextBackground(*wxWHITE);
        dc.DrawText("H", 0, 0);
        dc.GetTextExtent("H", &wH, &hH);
        // The bitmap has to leave the drawing context before it is converted.
        dc.SelectObject(wxNullBitmap);
        probeImage = probe.ConvertToImage();
    }
    wH = std::min(wH, 100);
    hH = std::min(std::max(hH, 1), 100);
    int baseRow = 0;
    // Searches upwards from the bottom of the "H" and stops at the first row with a pixel darker
    // than mid-grey. baseRow stays 0 when there is none.
    for (int y = hH - 1; y >= 0 && baseRow == 0; --y)
        for (int x = 0; x < wH; ++x)
            if (probeImage.GetRed(x, y) < 128) {
                baseRow = y;
                break;
            }

    const int cw = g.a - g.d - g.e;
    // Shifts the strip so that its row g.c lands on image row baseRow. At level 0 (g.c is 10),
    // baseRow 8 gives k = 2: reading starts at strip row 2, and image row 8 shows strip row 10.
    // With baseRow 12, k = -2: the top two image rows stay transparent, and row 12 shows strip row
    // 10.
    const int k = g.c - baseRow;
    const int y0 = std::max(k, 0);
    const int o = std::min(k, 0);
    const wxImage strip = cardimagedata::Decode(cardimagedata::kSymbolStrips[level]);
    const int regionHeight = std::min(hH, g.b - y0);

    for (int v = 0; v < SYMBOLS; ++v) {
        const SymbolVariant& sv = kVariants[v];
        wxImage image(cw, hH);
        image.SetRGB(wxRect(0, 0, cw, hH), sv.r, sv.g, sv.b);
        image.InitAlpha();
        unsigned char* alpha = image.GetAlpha();
        std::fill(alpha, alpha + cw * hH, 255);
        if (sv.cell >= 0) {
            // Level 0, cell 2: 2 * 13 + 1 = 27, and cw is 13 - 1 - 2 = 10, so strip columns 27 to
            // 36 are used.
            const int left = sv.cell * g.a + g.d;
            for (int y = 0; y < hH; ++y) {
                const int sy = y + o;
                for (int x = 0; x < cw; ++x) {
                    unsigned char a = 0;
                    if (sy >= 0 && sy < regionHeight && y0 + sy < strip.GetHeight() && left + x < strip.GetWidth())
                        a = strip.GetRed(left + x, y0 + sy);
                    // The strip gives only the opacity; the colour is the variant's fill, so one
                    // cell serves several colours.
                    alpha[y * cw + x] = a;
                }
            }
        }
        symbols[level][v] = new wxBitmap(image);
    }
}

const wxBitmap& SuitSymbols::GetSymbolBitmap(int pointSize, int symbol)
{
    int level = 6;
    // Takes the first level whose font size reaches pointSize; when none does, level 6 stays.
    for (int l = 0; l < LEVELS; ++l)
        if (fonts.GetSizedFontSize(l) >= pointSize) {
            level = l;
            break;
        }
    // Variants 6 and 7 use the same cells as 1 and 2 in other colours. The setting is read on each
    // call, so a change needs no rebuild.
    if (FourColour()) {
        if (symbol == 1)
            symbol = 6;
        else if (symbol == 2)
            symbol = 7;
    }
    if (symbol < 0 || symbol >= SYMBOLS)
        symbol = 0;
    // Variant 0 tells whether the level is built, since BuildSymbols fills every variant, also
    // those without a cell.
    if (!symbols[level][0])
        BuildSymbols(level);
    const wxBitmap* bitmap = symbols[level][symbol];
    return bitmap ? *bitmap : empty;
}

SuitSymbols* GetSuitSymbols()
{
    return g_symbols;
}

// Deletes nothing: the previous object, or null, goes back to the caller.
SuitSymbols* SetSuitSymbols(SuitSymbols* symbols)
{
    SuitSymbols* previous = g_symbols;
    g_symbols = symbols;
    return previous;
}

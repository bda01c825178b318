/*
 * Draws card faces, backs and link icons from the decoded pictures and keeps them for the life of
 * the store. A card request clamps the size index, picks a cache slot, builds the bitmap if that
 * slot is null and hands it out through one shared result. Faces and backs are drawn on a memory
 * DC, then cut to a rounded outline that is made once per size. Suit symbols are left to the
 * SuitSymbols member, and a file-level pointer holds the installed store.
 */
#include "table/cardimagestore.h"

#include "model/card.h"
#include "widgets/cardimagedata.h"
#include "settingsui/fonts.h"

#include <wx/dcmemory.h>

#include <algorithm>

namespace {

CardImageStore* g_store = nullptr;

// Card geometry by size index: card, picture cell, index cell.
struct CardGeometry {
    // The picture and index cells are also the steps used to cut the sheets, so changing them
    // means changing the pictures too.
    int w, h, pw, ph, iw, ih;
};
const CardGeometry kCards[CardImageStore::SIZES] = {
    {52, 72, 25, 55, 12, 24},
    {74, 96, 38, 77, 16, 33},
    {92, 130, 50, 93, 20, 50},
};

// Atlas row -> face variant.
const int kRowVariant[CardImageStore::VARIANTS] = {4, 3, 2, 1, 6, 5};

const wxColour kBackBlue(0, 82, 156);

bool FourColour()
{
    const CConfig* config = GetConfig();
    return config && config->FourColourDeck;
}

// Out-of-range indices take the nearest size: -1 gives 0 and 5 gives 2.
int ClampSize(int sizeIndex)
{
    return sizeIndex < 0 ? 0 : (sizeIndex > 2 ? 2 : sizeIndex);
}

} // namespace

PixelSize CardImageStore::Sizes::GetCardSize(int sizeIndex) const
{
    const wxSize size = store.GetCardSize(sizeIndex);
    return PixelSize{size.x, size.y};
}

// The index language is read once, so a later change of CardLanguage does not reach this store.
// Without settings the English index is used.
CardImageStore::CardImageStore(const Fonts& fonts_) : fonts(fonts_), symbols(fonts_), sizes(*this)
{
    const CConfig* config = GetConfig();
    dutchIndex = config && config->CardLanguage == 2;
    BuildLinkIcons();
}

// The store owns all of these bitmaps and images. Slots that were never built are still null,
// which delete accepts.
CardImageStore::~CardImageStore()
{
    for (auto& size : faces)
        for (auto& variant : size)
            for (wxBitmap* b : variant)
                delete b;
    for (int s = 0; s < SIZES; ++s) {
        delete backs[s];
        delete shapes[s];
        delete atlases[s];
        delete indices[s];
        delete linkIcons[s];
        delete linkIcons2x[s];
    }
}

void CardImageStore::BuildLinkIcons()
{
    wxBitmap* made[4];
    for (int i = 0; i < 4; ++i) {
        const wxImage icon = cardimagedata::Decode(cardimagedata::kLinkIcons[i]);
        const int w = icon.GetWidth(), h = icon.GetHeight();
        wxImage image(w, h);
        image.SetRGB(wxRect(0, 0, w, h), 0, 0, 0);
        image.InitAlpha();
        // The picture serves as a stencil: its red channel becomes the opacity of an all-black
        // icon, so red 255 is solid black and red 0 is transparent.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.SetAlpha(x, y, icon.GetRed(x, y));
        // The last two icons carry scale factor 2.0, so they take up half their pixel size in
        // layout.
        made[i] = new wxBitmap(image, 32, i < 2 ? 1.0 : 2.0);
    }
    linkIcons[0] = new wxBitmap;
    linkIcons[1] = made[0];
    linkIcons[2] = made[1];
    linkIcons2x[0] = new wxBitmap;
    linkIcons2x[1] = made[2];
    linkIcons2x[2] = made[3];
}

const wxImage& CardImageStore::CardShape(int s)
{
    if (!shapes[s]) {
        const CardGeometry& g = kCards[s];
        const int W = g.w, H = g.h;
        wxImage shape;
        {
            wxBitmap bitmap(W, H);
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(*wxBLACK_BRUSH);
            dc.DrawRoundedRectangle(0, 0, W, H, W * 0.05);
            dc.SelectObject(wxNullBitmap);
            shape = bitmap.ConvertToImage();
        }
        // Smoothed edge pixels are grey, but the mask matches pure white exactly. Those brighter
        // than 128 are made white and so fall outside the card; the darker ones stay inside.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (shape.GetRed(x, y) > 128)
                    shape.SetRGB(x, y, 255, 255, 255);
        shapes[s] = new wxImage(shape);
    }
    return *shapes[s];
}

void CardImageStore::BuildBack(int s)
{
    // A blue line inside the white rim, then the blue panel with a faint emblem.
    const CardGeometry& g = kCards[s];
    const int W = g.w, H = g.h;
    const double r = W * 0.05;
    wxBitmap bitmap(W, H);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRoundedRectangle(0, 0, W, H, r);
    // The insets nest from the edge inwards. At width 52, m is 2, n is 4 and q is 5: blue shows at
    // pixels 2 and 3, white at 4, and the panel starts at 5.
    const int m = W / 18;
    dc.SetPen(wxPen(kBackBlue, 1));
    dc.SetBrush(wxBrush(kBackBlue));
    dc.DrawRectangle(m, m, W - 2 * m, H - 2 * m);
    const int n = (W / 6) / 2;
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(n, n, W - 2 * n, H - 2 * n);

    const int q = W / 10;
    const wxImage emblem = cardimagedata::Decode(cardimagedata::kBackEmblems[s]);
    const int pw = W - 2 * q, ph = H - 2 * q;
    wxImage panel(pw, ph);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            // The emblem is read at card coordinates, not panel coordinates, so its outer q pixels
            // are never used. Where it is smaller than the card, the panel stays plain blue.
            const int ex = q + x, ey = q + y;
            int add[3] = {0, 0, 0};
            if (ex < emblem.GetWidth() && ey < emblem.GetHeight()) {
                if (emblem.HasAlpha()) {
                    const int a = static_cast<int>(emblem.GetAlpha(ex, ey) / 255.0 * 0.15);
                    add[0] = add[1] = add[2] = a;
                } else {
                    // A channel adds 15 percent of its value: 255 adds 38, which lifts the blue of
                    // the panel from 156 to 194.
                    add[0] = static_cast<int>(emblem.GetRed(ex, ey) * 0.15);
                    add[1] = static_cast<int>(emblem.GetGreen(ex, ey) * 0.15);
                    add[2] = static_cast<int>(emblem.GetBlue(ex, ey) * 0.15);
                }
            }
            panel.SetRGB(x, y, std::min(255, kBackBlue.Red() + add[0]), std::min(255, kBackBlue.Green() + add[1]),
                         std::min(255, kBackBlue.Blue() + add[2]));
        }
    dc.DrawBitmap(wxBitmap(panel), q, q, false);
    // The bitmap has to be released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();
    // The mask is taken from the outline image, not from white in the drawing, so the white rim
    // inside the card stays opaque.
    image.SetMaskFromImage(CardShape(s), 255, 255, 255);
    backs[s] = new wxBitmap(image);
}

// Expects variant 1 to 6 and rank 1 to 13, since both select cells in the sheets and the cache
// slot.
void CardImageStore::BuildFace(int s, int variant, int rank)
{
    // The centre picture, the index in two corners, the outline.
    const CardGeometry& g = kCards[s];
    const int W = g.w, H = g.h;
    // Both sheets are loaded together, so testing the atlas alone is enough.
    if (!atlases[s]) {
        atlases[s] = new wxBitmap(cardimagedata::Decode(cardimagedata::kFaceAtlases[s]));
        indices[s] = new wxImage(
            cardimagedata::Decode(dutchIndex ? cardimagedata::kIndexDutch[s] : cardimagedata::kIndexEnglish[s]));
    }
    // The sheet rows are not in variant order: variant 1 is found at row 3 and variant 6 at row 4.
    const int row = static_cast<int>(std::find(kRowVariant, kRowVariant + VARIANTS, variant) - kRowVariant);
    const int c = rank - 1;
    const int hx = (W - g.pw) / 2, hy = (H - g.ph) / 2;
    wxBitmap bitmap(W, H);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // Ranks 2 to 4 get a black frame one pixel outside the picture. At size 0 the picture starts
    // at 13, 8 and the frame at 12, 7.
    if (c >= 1 && c <= 3)
        dc.DrawRectangle(hx - 1, hy - 1, g.pw + 2, g.ph + 2);
    dc.DrawBitmap(atlases[s]->GetSubBitmap(wxRect(c * g.pw, row * g.ph, g.pw, g.ph)), hx, hy, false);
    const wxImage cell = indices[s]->GetSubImage(wxRect(c * g.iw, row * g.ih, g.iw, g.ih));
    dc.DrawBitmap(wxBitmap(cell), 0, 0, false);
    dc.DrawBitmap(wxBitmap(cell.Rotate180()), W - g.iw, H - g.ih, false);
    // The outline comes last because the opaque index cells reach into the corners and would cover
    // it. The transparent brush keeps the pictures beneath.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(0, 0, W, H, W * 0.05);
    dc.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskFromImage(CardShape(s), 255, 255, 255);
    faces[s][variant - 1][c] = new wxBitmap(image);
}

const wxBitmap& CardImageStore::GetCardBitmap(const Card& card, int sizeIndex)
{
    const int s = ClampSize(sizeIndex);
    if (card.GetIndex() == 0) {
        if (!backs[s])
            BuildBack(s);
        result = *backs[s];
        return result;
    }
    int variant = card.suit;
    // The setting is read at each call, and the recoloured suits have slots of their own, so
    // switching the deck needs no clearing of the cache.
    if (FourColour()) {
        if (variant == Card::CLUBS)
            variant = 5;
        else if (variant == Card::DIAMONDS)
            variant = 6;
    }
    if (!faces[s][variant - 1][card.rank - 1])
        BuildFace(s, variant, card.rank);
    result = *faces[s][variant - 1][card.rank - 1];
    return result;
}

wxSize CardImageStore::GetCardSize(int sizeIndex) const
{
    const int s = ClampSize(sizeIndex);
    return wxSize(kCards[s].w, kCards[s].h);
}

const wxBitmap& CardImageStore::GetSymbolBitmap(int pointSize, int symbol)
{
    return symbols.GetSymbolBitmap(pointSize, symbol);
}

const wxBitmap& CardImageStore::GetLinkBitmap(float scale)
{
    const CConfig* config = GetConfig();
    // Without settings the middle size is assumed.
    const int s = ClampSize(config ? config->SizeIndex : 1);
    const wxBitmap* bitmap = scale >= 2.0f ? linkIcons2x[s] : linkIcons[s];
    return bitmap ? *bitmap : empty;
}

void TintImage(wxImage& image, const wxColour& colour)
{
    const float fr = colour.Red() / 255.0f, fg = colour.Green() / 255.0f, fb = colour.Blue() / 255.0f;
    const bool masked = image.HasMask();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
    unsigned char* p = image.GetData();
    const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < count; ++i, p += 3) {
        // Masked pixels must keep their exact colour, or they would no longer match the mask and
        // would turn visible.
        if (masked && p[0] == mr && p[1] == mg && p[2] == mb)
            continue;
        // The fraction is dropped: a value of 200 tinted with 128 becomes 100.
        p[0] = static_cast<unsigned char>(p[0] * fr);
        p[1] = static_cast<unsigned char>(p[1] * fg);
        p[2] = static_cast<unsigned char>(p[2] * fb);
    }
}

CardImageStore* GetCardImageStore()
{
    return g_store;
}

// Neither store is deleted here. The suit symbols are switched in the same step, so they never
// point into a different store than the installed one; null clears both.
CardImageStore* SetCardImageStore(CardImageStore* store)
{
    CardImageStore* previous = g_store;
    g_store = store;
    SetSuitSymbols(store ? &store->Symbols() : nullptr);
    return previous;
}

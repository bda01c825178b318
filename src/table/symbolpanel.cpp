/*
 * Draws a centred suit symbol or no-trump text and keeps the finished picture for later paints.
 * MakeLook collects everything the picture depends on; OnPaint first asks the cache to copy a kept
 * picture for that look and otherwise goes through Draw, which hands DrawPicture to the cache as
 * the way to make a new one.
 */
#include "table/symbolpanel.h"

#include "settings/config.h"
#include "settingsui/fonts.h"
#include "settings/stringtable.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

wxIMPLEMENT_DYNAMIC_CLASS(SymbolPanel, wxControl);

namespace {
// Half of v, rounded down (also for negative values).
int HalfDown(int v)
{
    // Plain division rounds towards zero, so -3 / 2 is -1; this gives -((1 + 3) / 2) = -2. Text
    // larger than the panel has such negative offsets.
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}
} // namespace

wxBEGIN_EVENT_TABLE(SymbolPanel, wxControl)
    EVT_PAINT(SymbolPanel::OnPaint)
wxEND_EVENT_TABLE()

SymbolPanel::SymbolPanel(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
{
    Create(parent, id, value, pos, size, style, name);
}

bool SymbolPanel::Create(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    InheritAttributes();
    // The theme's text colour, looked up once: a paint context asks the window for it, and a
    // control without a colour of its own asks the toolkit's style every time.
    if (!UseForegroundColour())
        SetOwnForegroundColour(GetForegroundColour());
    // When Create runs inside the constructor, this virtual call reaches SymbolPanel's own version
    // even for a derived class.
    SetSymbol(value);
    return true;
}

void SymbolPanel::SetSymbol(int value)
{
    symbol = value;
    Refresh(false);
}

void SymbolPanel::OnPaint(wxPaintEvent&)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0 || cache.CopyKept(this, MakeLook(client, GetContentScaleFactor())))
        return;
    wxPaintDC dc(this);
    Draw(dc);
}

bool SymbolPanel::Look::operator==(const Look& o) const
{
    // A field added to Look must be compared here too, or a change in it would count as the same
    // look.
    return size == o.size && scale == o.scale && background == o.background && text == o.text &&
           SameFont(font, o.font) && colour == o.colour;
}

SymbolPanel::Look SymbolPanel::MakeLook(const wxSize& client, double scale)
{
    wxASSERT((symbol >= 0) && (symbol < 6));
    Look look;
    look.size = client;
    look.scale = scale;
    look.background = GetBackgroundColour();
    // Without text the font and colour keep their defaults, so they cannot make two empty looks
    // differ.
    look.text = (symbol >= 1 && symbol <= 5 && g_stringTable) ? g_stringTable->SuitText(symbol, false) : wxString();
    if (!look.text.empty()) {
        look.font = GetFonts() ? symbolFont.Get(this, 0, Fonts::WEIGHT_NORMAL) : GetFont();
        const CConfig* config = GetConfig();
        if (config) {
            const RgbColour c = config->GetSuitColour(symbol);
            look.colour = wxColour(c.red, c.green, c.blue);
        } else {
            look.colour = *wxBLACK;
        }
    }
    return look;
}

void SymbolPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    // The scale comes from the target, not the window, so drawing into another context fits that
    // context.
    cache.Paint(target, MakeLook(client, target.GetContentScaleFactor()),
                [this](const Look& fresh) { DrawPicture(fresh); });
}

void SymbolPanel::DrawPicture(const Look& look)
{
    const int w = look.size.x, h = look.size.y;
    const double s = look.scale;
    wxBitmap bitmap;
    // The size is logical: 20 by 30 at scale 1.5 makes a bitmap of 30 by 45 pixels.
    bitmap.CreateScaled(w, h, 32, s);
    {
        // The inner block ends the memory context, which releases the bitmap before it is stored.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(look.background));
        dc.Clear();
        if (!look.text.empty()) {
            wxFont font = look.font;
            dc.SetFont(font);
            dc.SetTextForeground(look.colour);
            // Measured before the font turns light, so the position follows the look's own font.
            // With h = 40 and p = 20, scale 1 gives y = 10; scale 2 takes one off first and gives
            // HalfDown(19) = 9.
            const int tw = dc.GetTextExtent(look.text).x;
            const int p = dc.GetCharHeight();
            font.SetWeight(Fonts::ToToolkitWeight(Fonts::WEIGHT_LIGHT));
            dc.SetFont(font);
            dc.DrawText(look.text, HalfDown(w - tw), HalfDown(h - static_cast<int>(s * 0.5) - p));
        }
    }
    cache.picture = bitmap;
}

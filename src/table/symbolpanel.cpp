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
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}
} // namespace

wxBEGIN_EVENT_TABLE(SymbolPanel, wxControl)
    EVT_PAINT(SymbolPanel::OnPaint)
wxEND_EVENT_TABLE()

SymbolPanel::SymbolPanel(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name)
{
    Create(parent, id, value, pos, size, style, name);
}

bool SymbolPanel::Create(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    InheritAttributes();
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
    wxPaintDC dc(this);
    Draw(dc);
}

void SymbolPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    const int w = client.x, h = client.y;
    if (w <= 0 || h <= 0)
        return;
    wxASSERT((symbol >= 0) && (symbol < 6));
    const double s = target.GetContentScaleFactor();
    wxBitmap bitmap;
    bitmap.CreateScaled(w, h, 32, s);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        const wxString text =
            (symbol >= 1 && symbol <= 5 && g_stringTable) ? g_stringTable->SuitText(symbol, false) : wxString();
        if (!text.empty()) {
            const Fonts* fonts = GetFonts();
            wxFont font = fonts ? fonts->GetRelativeFont(GetParent(), 0, Fonts::WEIGHT_NORMAL) : GetFont();
            dc.SetFont(font);
            const CConfig* config = GetConfig();
            if (config) {
                const RgbColour c = config->GetSuitColour(symbol);
                dc.SetTextForeground(wxColour(c.red, c.green, c.blue));
            } else {
                dc.SetTextForeground(*wxBLACK);
            }
            const int tw = dc.GetTextExtent(text).x;
            const int p = dc.GetCharHeight();
            font.SetWeight(Fonts::ToToolkitWeight(Fonts::WEIGHT_LIGHT));
            dc.SetFont(font);
            dc.DrawText(text, HalfDown(w - tw), HalfDown(h - static_cast<int>(s * 0.5) - p));
        }
    }
    target.DrawBitmap(bitmap, 0, 0, false);
}

#include "widgets/labelctrl.h"

#include "settingsui/fonts.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

using kestro::widgets::DcSurface;
using kestro::widgets::LabelLayout;

wxIMPLEMENT_DYNAMIC_CLASS(LabelCtrl, wxControl);

wxBEGIN_EVENT_TABLE(LabelCtrl, wxControl)
    EVT_PAINT(LabelCtrl::OnPaint)
    EVT_SIZE(LabelCtrl::OnSize)
wxEND_EVENT_TABLE()

LabelCtrl::LabelCtrl(wxWindow *parent, wxWindowID id, const wxString &label, const wxPoint &pos,
                     const wxSize &size, long style, const wxString &name)
{
    Create(parent, id, label, pos, size, style, name);
}

bool LabelCtrl::Create(wxWindow *parent, wxWindowID id, const wxString &label, const wxPoint &pos,
                       const wxSize &size, long style, const wxString &name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_wrap = (style & 0x0001) != 0;
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    InheritAttributes();
    SetLabel(wxStripMenuCodes(label, wxStrip_All));
    return true;
}

void LabelCtrl::SetLabel(const wxString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    wxControl::SetLabel(label);
    InvalidateBestSize();
    Refresh();
}

bool LabelCtrl::SetFont(const wxFont &font)
{
    // The same font again changes nothing (as in wxControl::SetFont, the best size is forgotten).
    if (IsSameFont(m_font, font)) {
        InvalidateBestSize();
        return false;
    }
    if (!wxControl::SetFont(font))
        return false;
    InvalidateBestSize();
    Refresh();
    return true;
}

void LabelCtrl::SetWrap(bool wrap)
{
    if (wrap == m_wrap)
        return;
    m_wrap = wrap;
    InvalidateBestSize();
    Refresh();
}

wxSize LabelCtrl::DrawLabelText(wxDC &dc, int width) const
{
    DcSurface surface(dc);
    return LabelLayout(surface, m_wrap, GetWindowStyleFlag()).DrawLabelText(m_label, width);
}

wxSize LabelCtrl::DrawParagraph(wxDC &dc, const wxString &text, int x, int y, int width) const
{
    DcSurface surface(dc);
    return LabelLayout(surface, m_wrap, GetWindowStyleFlag()).DrawParagraph(text, x, y, width);
}

wxSize LabelCtrl::DrawMarkup(wxDC &dc, const wxString &text, int x, int y, ColumnSpec column) const
{
    DcSurface surface(dc);
    return LabelLayout(surface, m_wrap, GetWindowStyleFlag()).DrawMarkup(text, x, y, column);
}

wxSize LabelCtrl::DrawSuitSymbol(wxDC &dc, wxUniChar symbol, int x, int y) const
{
    DcSurface surface(dc);
    return surface.SuitSymbol(symbol, x, y, true);
}

void LabelCtrl::DrawColumns(wxDC &dc, const wxString &text, const ColumnSpecs *columns, int x, int y)
{
    DcSurface surface(dc);
    LabelLayout::DrawColumns(surface, text, columns, x, y);
}

void LabelCtrl::OnSize(wxSizeEvent &event)
{
    const wxSize size = event.GetSize();
    if (m_wrap && size.x > 0 && size.y > 0 && size.x != m_width && size.y != m_height)
        InvalidateBestSize();
    m_width = size.x;
    m_height = size.y;
    event.Skip();
}

void LabelCtrl::OnPaint(wxPaintEvent &)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    m_width = client.x;
    m_height = client.y;
    if (m_width <= 0 || m_height <= 0)
        return;

    // A transparent bitmap that only receives the glyphs, so the parent's background shows around them.
    const double scale = dc.GetContentScaleFactor();
    wxImage image(static_cast<int>(m_width * scale), static_cast<int>(m_height * scale));
    image.InitAlpha();
    memset(image.GetAlpha(), 0, static_cast<size_t>(image.GetWidth()) * image.GetHeight());
    wxBitmap bitmap(image, 32, scale);
    wxSize text;
    {
        wxMemoryDC memory(bitmap);
        memory.SetFont(GetFont());
        memory.SetTextForeground(GetForegroundColour());
        memory.SetBackgroundMode(wxTRANSPARENT);
        text = DrawLabelText(memory, m_width);
    }
    int y = 0;
    if (GetWindowStyleFlag() & wxALIGN_CENTER_VERTICAL)
        y = (m_height - text.y) >> 1;
    dc.DrawBitmap(bitmap, 0, y, true);
}

wxSize LabelCtrl::DoGetBestSize() const
{
    const wxSize maxClient = GetMaxClientSize();
    wxSize best;
    if (m_label.empty()) {
        const int h = GetCharHeight();
        best = wxSize(h, h);
    } else {
        int wrapWidth;
        if (m_width == -1)
            wrapWidth = maxClient.x;
        else if (maxClient.x > 0)
            wrapWidth = std::min(maxClient.x, m_width);
        else
            wrapWidth = m_width;
        wxBitmap scratch(10, 10);
        wxMemoryDC dc(scratch);
        dc.SetFont(GetFont());
        DcSurface surface(dc);
        best = LabelLayout(surface, m_wrap, GetWindowStyleFlag(), false).DrawLabelText(m_label, wrapWidth);
    }
    if (maxClient.y >= 0)
        best.y = std::min(best.y, maxClient.y);
    return best;
}

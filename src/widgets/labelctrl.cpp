/*
 * Measures and paints a label of marked-up, optionally wrapped text. The drawing methods hand the
 * work to a LabelLayout over a DcSurface; OnPaint gets there through DrawGlyphs, while
 * DoGetBestSize and TextSize run a layout that only measures. OnSize and OnPaint keep the current
 * size in m_width and m_height, and TextSize caches its result for that width. Setters that change
 * the text, font or wrapping therefore reset m_textSize, drop the best size and ask for a repaint.
 */
#include "widgets/labelctrl.h"

#include "settingsui/fonts.h"
#include "widgets/serverpicture.h"
#include "widgets/services.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

using kestro::widgets::DcSurface;
using kestro::widgets::LabelLayout;

wxIMPLEMENT_DYNAMIC_CLASS(LabelCtrl, wxControl);

wxBEGIN_EVENT_TABLE(LabelCtrl, wxControl)
    EVT_PAINT(LabelCtrl::OnPaint)
    EVT_SIZE(LabelCtrl::OnSize)
wxEND_EVENT_TABLE()

LabelCtrl::LabelCtrl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name)
{
    Create(parent, id, label, pos, size, style, name);
}

bool LabelCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The style bit is read only here; SetWrap later changes m_wrap and leaves the bit alone.
    m_wrap = (style & LABEL_WRAP) != 0;
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    InheritAttributes();
    // The initial label loses its mnemonics and everything from a tab on: "&Open\tCtrl+O" becomes
    // "Open". A later SetLabel strips nothing, so its tabs reach the layout as tab stops.
    SetLabel(wxStripMenuCodes(label, wxStrip_All));
    // A new theme need not change the colours and font that GetDefaultAttributes compares, so its
    // cache is dropped here.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        m_defaults.reset();
        event.Skip();
    });
    return true;
}

void LabelCtrl::SetLabel(const wxString& label)
{
    if (label == m_label)
        return;
    m_label = label;
    // The default size marks the text as not measured, which TextSize checks for.
    m_textSize = wxDefaultSize;
    m_measures.Clear();
    wxControl::SetLabel(label);
    InvalidateBestSize();
    Refresh();
}

bool LabelCtrl::SetFont(const wxFont& font)
{
    // The same font again changes nothing (as in wxControl::SetFont, the best size is forgotten).
    if (IsSameFont(m_font, font)) {
        InvalidateBestSize();
        return false;
    }
    if (!wxControl::SetFont(font))
        return false;
    m_textSize = wxDefaultSize;
    InvalidateBestSize();
    Refresh();
    return true;
}

void LabelCtrl::SetWrap(bool wrap)
{
    if (wrap == m_wrap)
        return;
    m_wrap = wrap;
    m_textSize = wxDefaultSize;
    InvalidateBestSize();
    Refresh();
}

// The text starts at the context's origin; to move it, shift the device origin first, as
// DrawGlyphs does.
wxSize LabelCtrl::DrawLabelText(wxDC& dc, int width) const
{
    DcSurface surface(dc);
    return LabelLayout(surface, m_wrap, GetWindowStyleFlag()).DrawLabelText(m_label, width);
}

wxSize LabelCtrl::DrawParagraph(wxDC& dc, const wxString& text, int x, int y, int width) const
{
    DcSurface surface(dc);
    return LabelLayout(surface, m_wrap, GetWindowStyleFlag()).DrawParagraph(text, x, y, width);
}

wxSize LabelCtrl::DrawMarkup(wxDC& dc, const wxString& text, int x, int y, ColumnSpec column) const
{
    DcSurface surface(dc);
    return LabelLayout(surface, m_wrap, GetWindowStyleFlag()).DrawMarkup(text, x, y, column);
}

wxSize LabelCtrl::DrawSuitSymbol(wxDC& dc, wxUniChar symbol, int x, int y) const
{
    DcSurface surface(dc);
    return surface.SuitSymbol(symbol, x, y, true);
}

// Static because LabelListBox draws its rows through it without owning a label.
void LabelCtrl::DrawColumns(wxDC& dc, const wxString& text, const ColumnSpecs* columns, int x, int y)
{
    DcSurface surface(dc);
    LabelLayout::DrawColumns(surface, text, columns, x, y);
}

void LabelCtrl::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    // A wrapped text takes its lines at the new width.
    if (m_wrap && size.x > 0 && size.y > 0 && size.x != m_width)
        InvalidateBestSize();
    // Stored only after the comparison above, which needs the old width.
    m_width = size.x;
    m_height = size.y;
    event.Skip();
}

bool LabelCtrl::Look::operator==(const Look& other) const
{
    // IsSameAs just compares shared font data; the fuller comparison runs only when that differs.
    return label == other.label && (font.IsSameAs(other.font) || IsSameFont(font, other.font)) &&
           foreground == other.foreground && style == other.style && wrap == other.wrap &&
           std::equal(suits, suits + 4, other.suits);
}

void LabelCtrl::OnPaint(wxPaintEvent&)
{
    const wxSize client = GetClientSize();
    if (m_wrap && client.x > 0 && client.x != m_width)
        InvalidateBestSize();
    m_width = client.x;
    m_height = client.y;
    if (m_width <= 0 || m_height <= 0 || m_label.empty())
        return;
    // The glyphs are drawn once into a picture that a paint copies, as long as nothing they are
    // drawn from changes.
    Look look{m_label, GetFont(), GetForegroundColour(), GetWindowStyleFlag(), m_wrap, {}};
    const wxUniChar symbols[4] = {kestro::widgets::kClub, kestro::widgets::kDiamond, kestro::widgets::kHeart,
                                  kestro::widgets::kSpade};
    // The suit colours are fetched anew at each paint, so a changed colour makes the look differ
    // from the kept one.
    for (int i = 0; i < 4; ++i)
        look.suits[i] = kestro::widgets::SuitSymbolColour(symbols[i]);
    if (m_kept.Paint(
            this, look, [this](wxDC& dc, const Look&) { DrawGlyphs(dc); }, &m_measures))
        return;

    // Drawn through a context that keeps what it measured from paint to paint (drawing a text
    // measures it too).
    if (std::unique_ptr<wxDC> keeping = kestro::widgets::MakePaintingWindowDC(this, &m_measures)) {
        DrawGlyphs(*keeping);
        return;
    }
    // Declared before the context built on it, so that it is destroyed after it.
    wxPaintDC paint(this);
    std::unique_ptr<wxDC> keeping =
        kestro::widgets::MakeFixedResolutionDC(paint, kestro::widgets::ScreenPPI(), &m_measures);
    // Without a wrapping context the glyphs go straight to the paint context.
    DrawGlyphs(keeping ? *keeping : static_cast<wxDC&>(paint));
}

void LabelCtrl::DrawGlyphs(wxDC& dc)
{
    // Only the glyphs are drawn, so the parent's background shows around them.
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetBackgroundMode(wxTRANSPARENT);
    // Half the spare height goes above the text: 40 high with a text of 21 gives (40 - 21) >> 1 =
    // 9. A text taller than the control gets a negative origin and loses its top as well as its
    // bottom.
    if (GetWindowStyleFlag() & wxALIGN_CENTER_VERTICAL)
        dc.SetDeviceOrigin(0, (m_height - TextSize(dc).y) >> 1);
    DrawLabelText(dc, m_width);
}

wxSize LabelCtrl::TextSize(wxDC& dc)
{
    // The context must already have the label's font, because the result is reused until the width
    // changes or a setter resets it.
    if (m_textSizeWidth != m_width || m_textSize == wxDefaultSize) {
        DcSurface surface(dc);
        m_textSize = LabelLayout(surface, m_wrap, GetWindowStyleFlag(), false).DrawLabelText(m_label, m_width);
        m_textSizeWidth = m_width;
    }
    return m_textSize;
}

wxVisualAttributes LabelCtrl::GetDefaultAttributes() const
{
    // The attributes are looked up again only when one of the three values they were stored with
    // has changed.
    if (!m_defaults || m_defaults->foreground != m_foregroundColour || m_defaults->background != m_backgroundColour ||
        !IsSameFont(m_defaults->font, m_font)) {
        m_defaults = std::make_unique<Defaults>(
            Defaults{m_foregroundColour, m_backgroundColour, m_font, wxControl::GetDefaultAttributes()});
    }
    return m_defaults->attributes;
}

wxSize LabelCtrl::DoGetBestSize() const
{
    const wxSize maxClient = GetMaxClientSize();
    wxSize best;
    if (m_label.empty()) {
        const int h = GetCharHeight();
        // An empty label still asks for a square one character high.
        best = wxSize(h, h);
    } else {
        // Before the first size m_width is -1 and the maximum alone counts; after that the smaller
        // of the two does: 300 wide with a maximum of 200 wraps at 200. If neither is set the
        // width stays -1, and DrawParagraph does not wrap at a negative width.
        int wrapWidth;
        if (m_width == -1)
            wrapWidth = maxClient.x;
        else if (maxClient.x > 0)
            wrapWidth = std::min(maxClient.x, m_width);
        else
            wrapWidth = m_width;
        // Measuring needs a context but draws nothing, so the bitmap's size does not matter.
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

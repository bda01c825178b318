/*
 * Draws one call as a line of characters, each suit symbol in its own colour. OnPaint describes
 * the cell in a Look and offers it to the kept picture, then tries a window DC and at last a plain
 * paint DC; all three routes end in Draw. Whatever Draw reads therefore belongs in Look as well.
 * The public fields are plain data, so whoever writes them has to call Refresh.
 */
#include "bidding/bidpanel.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <vector>

#include "bidding/biddingfonts.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "widgets/suitsymbols.h"

const wxColour BidPanel::DISABLED_COLOUR(170, 170, 170);

namespace {

// Halves rounded down, also for negative numbers.
int HalfDown(int value)
{
    // Plain division rounds towards zero: -3 / 2 is -1, while this gives -((1 + 3) / 2) = -2.
    // Negative values arise when the text is larger than the cell.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

wxColour SymbolColour(wxUniChar c)
{
    // The configured colours win; without a configuration hearts and diamonds are red and
    // everything else black.
    if (const CConfig* config = GetConfig()) {
        const RgbColour rgb = config->GetSuitSymbolColour(c);
        return wxColour(rgb.red, rgb.green, rgb.blue);
    }
    return (c == 0x2665 || c == 0x2666) ? wxColour(255, 0, 0) : wxColour(0, 0, 0);
}

} // namespace

BidPanel::BidPanel()
{
    Init();
}

BidPanel::BidPanel(wxWindow* parent, const Bid& call, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
{
    Init();
    Create(parent, call, pos, size, style, name);
}

bool BidPanel::SetFont(const wxFont& font)
{
    // False here means that nothing changed, and spares the cell the toolkit's work for a new
    // font.
    if (IsSameFont(m_font, font))
        return false;
    return wxPanel::SetFont(font);
}

// Both constructors call this, and a virtual call made there stays in this class: an override in a
// derived class is not reached.
void BidPanel::Init()
{
    alignment = wxALIGN_CENTRE;
    call = Bid();
    call.alert = false;
    hideAlertMark = false;
    enabled = true;
}

bool BidPanel::Create(wxWindow* parent, const Bid& newCall, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name)
{
    // Draw fills the whole cell itself, so no separate erase is wanted. The parent must not be
    // null, as its colour is read before the window is created.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Set before the window exists, so that GTK styles it once.
    SetBackgroundColour(parent->GetBackgroundColour());
    if (!wxPanel::Create(parent, wxID_ANY, pos, size, style, name))
        return false;
    call.Assign(newCall);
    // Only the call given at creation brings its explanation as a tooltip; writing the field later
    // does not.
    if (newCall.alert)
        SetToolTip(newCall.explanation);
    Bind(wxEVT_PAINT, &BidPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &BidPanel::OnSize, this);
    return true;
}

wxString BidPanel::GetText() const
{
    if (!call.IsValid())
        return "-";
    wxString text;
    if (g_stringTable)
        text = g_stringTable->BidText(call, false);
    else
        text = StringTable().BidText(call, false);
    // Trailing blanks would count as width and push the text off centre.
    text.Trim(true);
    return text;
}

void BidPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    const int w = client.x;
    const int h = client.y;
    if (w <= 0 || h <= 0)
        return;

    const wxColour background = enabled ? GetBackgroundColour() : DISABLED_COLOUR;
    // The font comes from the parent, not from the cell, and DoGetBestSize and MakeLook ask for
    // the same one.
    const wxFont font = bidding::RelativeFont(GetParent(), 0, bidding::WEIGHT_NORMAL);
    wxFont symbolFont = font;
    symbolFont.SetWeight(wxFONTWEIGHT_NORMAL);
    target.SetBackground(wxBrush(background));
    target.Clear();
    target.SetBackgroundMode(wxTRANSPARENT);
    target.SetFont(font);
    // Measured with the text font before any symbol font is set, so all characters share one top
    // line.
    const int fontHeight = target.GetCharHeight();
    // Each character in its own font and colour, one after the other; the whole is centred on
    // their advances.
    const wxString text = GetText();
    std::vector<int> advances;
    advances.reserve(text.length());
    int textWidth = 0;
    for (wxUniChar c : text) {
        // Measured in the font it is drawn in below; otherwise the advances would not fit the
        // glyphs.
        target.SetFont(IsSuitSymbol(c) ? symbolFont : font);
        advances.push_back(target.GetTextExtent(wxString(c)).x);
        textWidth += advances.back();
    }
    // Text 25 wide starts at 7 in a cell of 40, and at -3 in a cell of 20, cut at both ends. Any
    // other alignment starts at the left edge.
    int x = alignment == wxALIGN_CENTRE ? HalfDown(w - textWidth) : 0;
    const int y = HalfDown(h - 1 - fontHeight);
    size_t i = 0;
    for (wxUniChar c : text) {
        if (IsSuitSymbol(c)) {
            target.SetFont(symbolFont);
            target.SetTextForeground(SymbolColour(c));
        } else {
            target.SetFont(font);
            target.SetTextForeground(*wxBLACK);
        }
        target.DrawText(wxString(c), x, y);
        x += advances[i++];
    }
    // x now stands behind the last character. The star is not part of textWidth, so an alert does
    // not shift the call.
    if (call.alert && !hideAlertMark) {
        target.SetFont(font);
        target.SetTextForeground(*wxBLACK);
        target.DrawText("*", x, y);
    }
}

wxSize BidPanel::DoGetBestSize() const
{
    const wxFont font = bidding::RelativeFont(GetParent(), 0, bidding::WEIGHT_NORMAL);
    // A memory DC needs a bitmap to measure with; its size does not matter.
    wxBitmap scratch(4, 4);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    const wxSize text = dc.GetTextExtent("pP");
    wxSize symbol = dc.GetTextExtent(wxString(wxUniChar(0x2660)));
    if (SuitSymbols* symbols = GetSuitSymbols()) {
        // The spade glyph's size gives way to that of the symbol bitmap where there is one.
        const wxBitmap& bitmap = symbols->GetSymbolBitmap(font.GetPointSize(), 4);
        if (bitmap.IsOk())
            symbol = bitmap.GetSize();
    }
    // Text of 14 by 16 and a symbol of 10 by 18 give 24 by 17.
    return wxSize(text.x + symbol.x, std::max(text.y, symbol.y - 1));
}

bool BidPanel::Look::operator==(const Look& o) const
{
    // Fonts sharing their data are equal at once; only others need the comparison by IsSameFont.
    return text == o.text && alertMark == o.alertMark && alignment == o.alignment && background == o.background &&
           (font.IsSameAs(o.font) || IsSameFont(font, o.font)) && std::equal(symbols, symbols + 4, o.symbols);
}

BidPanel::Look BidPanel::MakeLook() const
{
    Look look;
    look.text = GetText();
    look.alertMark = call.alert && !hideAlertMark;
    look.alignment = alignment;
    look.background = enabled ? GetBackgroundColour() : DISABLED_COLOUR;
    look.font = bidding::RelativeFont(GetParent(), 0, bidding::WEIGHT_NORMAL);
    const wxUniChar suits[4] = {0x2663, 0x2666, 0x2665, 0x2660};
    // All four colours go in, whichever suit the call has, so a changed colour setting makes a
    // different look.
    for (int i = 0; i < 4; ++i)
        look.symbols[i] = SymbolColour(suits[i]);
    return look;
}

void BidPanel::OnPaint(wxPaintEvent&)
{
    // The cells measure the same few characters: what one measured, all keep.
    static kestro::widgets::TextMeasures measures;
    if (kept.Paint(
            this, MakeLook(), [this](wxDC& dc, const Look&) { Draw(dc); }, &measures))
        return;
    if (std::unique_ptr<wxDC> dc = kestro::widgets::MakePaintingWindowDC(this, &measures)) {
        Draw(*dc);
        return;
    }
    wxPaintDC dc(this);
    Draw(dc);
}

void BidPanel::OnSize(wxSizeEvent& event)
{
    // The text is centred by the cell's size, so a new size moves all of it and the whole cell
    // must be redrawn.
    Refresh(false);
    event.Skip();
}

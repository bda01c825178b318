/*
 * Shows a hand as five text lines: a title line with seat and name, then one line per suit with
 * its symbol and the ranks held. The ranks and symbols are child windows placed by a grid sizer,
 * while the title line, the frame and the rounded corners are painted by the hand itself.
 * UpdateGUI derives the sizes from the height of the window, so it has to follow a change in which
 * cards are shown. Card and hand paint alike: MakeLook gathers what the picture depends on, and
 * DrawPicture makes a new one for the cache when that differs.
 */
#include "table/dghandpanel.h"

#include "model/history.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/cardimagestore.h"
#include "table/symbolpanel.h"
#include "table/titlepanel.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include <algorithm>
#include <exception>

namespace {

const wxColour kGrey(170, 170, 170);

// The font is sized relative to the card's parent, the hand, so the cards in a hand share one
// size.
wxFont CardFont(wxWindow* window)
{
    const Fonts* fonts = GetFonts();
    return fonts ? fonts->GetRelativeFont(window->GetParent(), 0, Fonts::WEIGHT_NORMAL) : window->GetFont();
}

} // namespace

// ---- The card ----

DGCardPanel::DGCardPanel(wxWindow* parent, const Card& value, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
{
    Init();
    // The colours go in before the window exists: GTK then styles it once, not once per colour.
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(wxColour(255, 255, 255));
    Create(parent, value, pos, size, style, name);
}

void DGCardPanel::Init()
{
    CardPanel::Init();
    showSuit = true;
    frame = true;
    marker = false;
}

void DGCardPanel::SetCard(const Card& value)
{
    card = value;
    Refresh(false);
}

// An unchanged state returns at once and costs no repaint. Update paints immediately instead of
// waiting for the event loop, so the selection follows the pointer or key without delay.
void DGCardPanel::Select()
{
    if (selected)
        return;
    selected = true;
    Refresh(false);
    Update();
}

void DGCardPanel::Deselect()
{
    if (!selected)
        return;
    selected = false;
    Refresh(false);
    Update();
}

void DGCardPanel::SetShowSuit(bool value)
{
    showSuit = value;
    // The suit text changes the best width, so the cached size has to go; frame and marker below
    // affect the picture alone.
    InvalidateBestSize();
    Refresh(false);
}

void DGCardPanel::SetFrame(bool value)
{
    frame = value;
    Refresh(false);
}

void DGCardPanel::SetMarker(bool value)
{
    marker = value;
    Refresh(false);
}

// A minimum size, which UpdateGUI sets, wins on each axis. Otherwise the text height decides: a
// height of 15 gives a card 21 high, and 42 wide with the suit or 12 wide with the rank alone.
wxSize DGCardPanel::DoGetBestSize() const
{
    const wxSize min = GetMinSize();
    int fh = 0;
    const wxFont font = CardFont(const_cast<DGCardPanel*>(this));
    GetTextExtent("H", nullptr, &fh, nullptr, nullptr, &font);
    const int height = min.y > 0 ? min.y : static_cast<int>(fh * 1.4);
    const int width = min.x > 0 ? min.x : static_cast<int>(height * (showSuit ? 2.0 : 0.6));
    return wxSize(width, height);
}

bool DGCardPanel::Look::operator==(const Look& o) const
{
    return size == o.size && scale == o.scale && backShown == o.backShown && played == o.played &&
           selected == o.selected && frame == o.frame && marker == o.marker && empty == o.empty &&
           withSymbol == o.withSymbol && back == o.back && fore == o.fore && symbolColour == o.symbolColour &&
           SameFont(font, o.font) && text == o.text && symbol == o.symbol && rank == o.rank;
}

DGCardPanel::Look DGCardPanel::MakeLook(double scale)
{
    Look look;
    look.size = GetClientSize();
    look.scale = scale;
    look.back = GetBackgroundColour();
    look.backShown = backShown;
    // With the back shown the remaining fields keep their defaults, so a change of card, selection
    // or marker behind it leaves the look equal and the kept picture valid.
    if (backShown)
        return look;
    look.played = card.played;
    look.selected = selected;
    look.frame = frame;
    look.marker = marker;
    look.fore = GetForegroundColour();
    look.font = cardFont.Get(this, 0, Fonts::WEIGHT_NORMAL);
    // Index 0 is a card without a value. It shows as a dash, which is what the void markers of the
    // hand rely on.
    look.empty = card.GetIndex() == 0;
    look.text = "-";
    // The whole text is used for measuring: it sets the width of the box and the start of the
    // writing. Symbol and rank are kept apart as well because they are drawn in different colours.
    if (!look.empty && g_stringTable)
        look.text = showSuit ? g_stringTable->CardText(card, false) : g_stringTable->CardRankText(card);
    look.withSymbol = showSuit && !look.empty && g_stringTable;
    if (look.withSymbol) {
        look.symbol = g_stringTable->SuitText(card.suit, false);
        const CConfig* config = GetConfig();
        // The colour is looked up by the first character of the symbol text, hence the test for an
        // empty one; black is the fallback.
        const RgbColour c =
            (config && !look.symbol.empty()) ? config->GetSuitSymbolColour(look.symbol[0]) : RgbColour(0, 0, 0);
        look.symbolColour = wxColour(c.red, c.green, c.blue);
    }
    look.rank = look.empty ? look.text : (g_stringTable ? g_stringTable->CardRankText(card) : wxString());
    return look;
}

bool DGCardPanel::PaintKept()
{
    const wxSize client = GetClientSize();
    // A window without area counts as painted, so no picture of zero size is ever asked for.
    return client.x <= 0 || client.y <= 0 || cache.CopyKept(this, MakeLook(GetContentScaleFactor()));
}

void DGCardPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    const Look look = MakeLook(target.GetContentScaleFactor());
    cache.Paint(target, look, [this](const Look& fresh) { DrawPicture(fresh); });
}

void DGCardPanel::DrawPicture(const Look& look)
{
    const int w = look.size.x, h = look.size.y;
    const double s = look.scale;
    wxBitmap bitmap;
    // Width and height are logical units; the bitmap holds them times the scale in pixels, which
    // keeps the text sharp on a high-density display.
    bitmap.CreateScaled(w, h, 32, s);
    {
        wxMemoryDC dc(bitmap);
        const wxColour& back = look.back;
        dc.SetPen(wxPen(back, 1));
        dc.SetBrush(wxBrush(back));
        dc.DrawRectangle(0, 0, w, h);
        // A card showing its back is just a patch of the panel's colour.
        if (!look.backShown) {
            dc.SetFont(look.font);
            const wxColour& fore = look.fore;
            // Played is tested before selected. A played card keeps the normal fill and differs by
            // its grey outline, which needs the frame; without a frame each outline has the colour
            // of its fill.
            if (look.played) {
                dc.SetPen(look.frame ? wxPen(kGrey, 1) : wxPen(fore, 1));
                dc.SetBrush(wxBrush(fore));
            } else if (look.selected) {
                dc.SetPen(look.frame ? *wxBLACK_PEN : wxPen(kGrey, 1));
                dc.SetBrush(wxBrush(kGrey));
            } else {
                dc.SetPen(look.frame ? *wxBLACK_PEN : wxPen(fore, 1));
                dc.SetBrush(wxBrush(fore));
            }
            // Box and text are centred separately. With w = 40, h = 30, text 12 x 16 and scale 1
            // the box is 18 x 20 at (11, 5) and the text starts at (14, 7). At scale 2, d becomes
            // 1 and the text moves up to y = 6.
            const int tw = dc.GetTextExtent(look.text).x;
            const int fh = dc.GetCharHeight();
            const int rw = static_cast<int>(tw * 1.5);
            const int rh = static_cast<int>(fh * 1.3);
            const int d = static_cast<int>(s * 0.5);
            const int rx = (w - rw) >> 1;
            const int ry = (d + h - rh) >> 1;
            // A box in the panel's own colour would not show.
            if (dc.GetPen().GetColour() != back || dc.GetBrush().GetColour() != back)
                dc.DrawRoundedRectangle(rx, ry, rw, rh, rh / 4);
            const int x0 = (w - tw) >> 1;
            const int y0 = (h - d - fh) >> 1;
            int t = fh;
            int symbolWidth = 0;
            if (look.withSymbol) {
                dc.SetTextForeground(look.symbolColour);
                dc.DrawText(look.symbol, x0, y0);
                const wxSize extent = dc.GetTextExtent(look.symbol);
                symbolWidth = extent.x;
                t = extent.y;
            }
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(look.rank, x0 + symbolWidth, y0);
            if (look.marker) {
                // A triangle pointing right, set to the left of the box and centred on its height.
                // With t = 16 it is 8 wide and starts 14.4 units before the box; max keeps it
                // inside the panel when there is less room.
                const wxPoint triangle[3] = {wxPoint(0, 0), wxPoint(t / 2, t / 4), wxPoint(0, t / 2)};
                const int mx = std::max(0, static_cast<int>(rx + (t / 2) * -1.8));
                dc.SetPen(*wxBLACK_PEN);
                dc.DrawPolygon(3, triangle, mx, ry + rh / 2 - t / 4, wxODDEVEN_RULE);
            }
        }
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
        dc.SelectObject(wxNullBitmap);
    }
    cache.picture = bitmap;
}

// ---- The hand ----

DGHandPanel::DGHandPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// Has to run before CreateControls, which stores the spacer item; run later, it would lose that
// item and the title row would no longer follow the line height.
void DGHandPanel::Init()
{
    HandPanel::Init();
    titleSpacer = nullptr;
}

bool DGHandPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!HandPanel::Create(parent, id, pos, size, style))
        return false;
    // The window itself is white; the parent's colour is kept apart for the area behind the
    // rounded corners.
    background = parent->GetBackgroundColour();
    SetBackgroundColour(*wxWHITE);
    return true;
}

void DGHandPanel::CreateControls()
{
    SetBackgroundColour(*wxWHITE);
    auto* grid = new wxFlexGridSizer(5, 2, 0, 0);
    grid->AddGrowableCol(1, 0);
    mainSizer = grid;
    title = new DGTitlePanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "DGTitlePanel");
    title->SetSize(10, 10);
    // Stays hidden: DrawPicture paints the title as part of the hand.
    title->Hide();
    for (int suit = 1; suit <= 4; ++suit) {
        symbols[suit - 1] = new SymbolPanel(this, wxID_ANY, suit, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        symbols[suit - 1]->SetBackgroundColour(*wxWHITE);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        suitSizers[suit - 1] = row;
        // The fourteenth panel of each row is the void marker. It keeps its default card and so
        // shows a dash, and it is stored apart from the 13 rank panels.
        for (int rank = 1; rank <= 14; ++rank) {
            auto* panel =
                new DGCardPanel(this, Card(), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "DGCardPanel");
            panel->SetFrame(false);
            panel->SetShowSuit(false);
            panel->Hide();
            row->Add(panel, 0, wxEXPAND, 0);
            if (rank <= 13)
                cards[suit - 1][rank - 1] = panel;
            else
                voids[suit - 1] = panel;
        }
    }
    // The grid fills row by row, so this spacer and the stretch spacer form the title row and the
    // suits follow from 4 down to 1. The item is kept because UpdateGUI resizes it.
    titleSpacer = grid->Add(10, 10);
    grid->AddStretchSpacer(1);
    for (int suit = 4; suit >= 1; --suit) {
        grid->Add(symbols[suit - 1], 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
        grid->Add(suitSizers[suit - 1], 0, 0);
    }
    SetSizer(grid);
    HandPanel::CreateControls();
}

void DGHandPanel::UpdateGUI()
{
    if (GetParent())
        background = GetParent()->GetBackgroundColour();
    SetBackgroundColour(*wxWHITE);
    HandPanel::UpdateGUI();
    const wxSize client = GetClientSize();
    const int w = client.x, h = client.y;
    // A fifth of the height less one: 150 gives 29. A window less than 10 high gives 0 or less,
    // and the sizes below are then left alone.
    lineHeight = h / 5 - 1;
    const int L = lineHeight;
    if (const Fonts* fonts = GetFonts())
        SetFont(fonts->GetRelativeFont(GetParent(), 0, Fonts::WEIGHT_NORMAL));
    if (L > 0 && w > 0) {
        if (titleSpacer)
            titleSpacer->AssignSpacer(wxSize(L, L));
        if (title)
            title->SetSize(w, L);
        for (int suit = 0; suit < 4; ++suit) {
            if (!symbols[suit] || !suitSizers[suit])
                continue;
            symbols[suit]->SetMinSize(wxSize(L, L));
            int n = 0;
            for (wxSizerItem* item : suitSizers[suit]->GetChildren())
                if (item->GetWindow() && item->GetWindow()->IsShown())
                    ++n;
            // The shown cards share the width beside the symbol, up to 0.7 of the line height
            // each. With w = 200 and L = 29, 13 cards get 171 / 13, cut to 13 pixels, while 5
            // cards stop at 20. Hidden panels get the width too, so they fit if they are shown
            // later.
            const double space = n > 0 ? static_cast<double>(w - L) / n : static_cast<double>(w - L);
            const int cardWidth = static_cast<int>(std::min(L * 0.7, space));
            for (wxSizerItem* item : suitSizers[suit]->GetChildren())
                if (wxWindow* window = item->GetWindow())
                    window->SetMinSize(wxSize(cardWidth, L));
        }
    }
    Layout();
}

void DGHandPanel::SkipEvent(wxSizeEvent& event)
{
    HandPanel::SkipEvent(event);
    // A full update is needed once the line height changes: growing from 150 to 152 keeps 29, and
    // 155 makes it 30.
    if (GetClientSize().y / 5 - 1 != lineHeight)
        UpdateGUI();
}

void DGHandPanel::UpdateCards(const Card* shown)
{
    Freeze();
    try {
        HandPanel::UpdateCards(shown);
        // The markers are cleared first, then shown for suits whose count is zero. The counts have
        // to be current, so the base class goes first, and UpdateGUI comes last because a shown
        // marker takes part in the width calculation.
        for (DGCardPanel* marker : voids)
            if (marker)
                marker->Hide();
        if (facesShown && board && !board->inUse)
            for (int suit = 0; suit < 4; ++suit)
                if (counts[suit] == 0 && voids[suit])
                    voids[suit]->Show();
        UpdateGUI();
    } catch (const std::exception& e) {
        ::Raise("void DGHandPanel::UpdateCards(const Card*)", e);
    }
    Thaw();
}

// Worked out from the current height by the same formula as lineHeight, so it holds even before
// UpdateGUI has run for a new size.
wxRect DGHandPanel::GetTitleRect() const
{
    const wxSize client = GetClientSize();
    return wxRect(0, 0, client.x, client.y / 5 - 1);
}

void DGHandPanel::ShowCards()
{
    for (SymbolPanel* symbol : symbols)
        if (symbol)
            symbol->Show();
    HandPanel::ShowCards();
}

void DGHandPanel::HideCards()
{
    for (SymbolPanel* symbol : symbols)
        if (symbol)
            symbol->Hide();
    HandPanel::HideCards();
}

// Layout closes the gap, but the remaining cards keep their width until the next UpdateGUI, so the
// row does not change its scale during play.
bool DGHandPanel::RemoveCard(const Card& card)
{
    const bool removed = HandPanel::RemoveCard(card);
    if (removed)
        Layout();
    RefreshTitle();
    return removed;
}

// Invalidates the title line alone. MakeLook reads the title afresh at the next paint, so a
// changed name or colour then leads to a new picture.
void DGHandPanel::RefreshTitle()
{
    RefreshRect(GetTitleRect(), false);
}

// Builds a black rounded rectangle on white; DrawPicture turns the white into the transparent
// part.
void DGHandPanel::MakeCornerMask(const wxSize& size, int radius, double scale)
{
    if (cornerMask.IsOk() && cornerMask.GetWidth() == size.x && cornerMask.GetHeight() == size.y)
        return;
    wxBitmap bitmap;
    bitmap.CreateScaled(size.x, size.y, 32, scale);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRoundedRectangle(0, 0, size.x, size.y, radius);
        dc.SelectObject(wxNullBitmap);
    }
    wxImage image = bitmap.ConvertToImage();
    unsigned char* data = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i) {
        // The mask matches exact white, so the grey pixels of a smoothed edge have to become pure
        // black or white: 129 turns white, 128 black. One channel is enough to read, as the
        // drawing has no colour.
        const unsigned char v = data[3 * i] > 128 ? 255 : 0;
        data[3 * i] = data[3 * i + 1] = data[3 * i + 2] = v;
    }
    if (image.HasAlpha())
        image.ClearAlpha();
    cornerMask = wxBitmap(image);
}

bool DGHandPanel::Look::operator==(const Look& o) const
{
    return size == o.size && lineHeight == o.lineHeight && scale == o.scale && SameFont(font, o.font) &&
           background == o.background && title == o.title;
}

DGHandPanel::Look DGHandPanel::MakeLook(const wxSize& client, double scale) const
{
    Look look;
    look.size = client;
    look.lineHeight = lineHeight;
    look.scale = scale;
    look.font = GetFont();
    look.background = background;
    // Everything the title shows is part of the look, so a change in it makes the kept picture
    // stale with no separate flag.
    look.title = MakeHandTitle(*this);
    return look;
}

bool DGHandPanel::PaintKept()
{
    const wxSize client = GetClientSize();
    return client.x <= 0 || client.y <= 0 || cache.CopyKept(this, MakeLook(client, GetContentScaleFactor()));
}

void DGHandPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    cache.Paint(target, MakeLook(client, target.GetContentScaleFactor()),
                [this](const Look& fresh) { DrawPicture(fresh); });
}

void DGHandPanel::DrawPicture(const Look& look)
{
    const int w = look.size.x, h = look.size.y;
    const int L = look.lineHeight;
    const double s = look.scale;
    wxBitmap bitmap;
    bitmap.CreateScaled(w, h, 32, s);
    MakeCornerMask(look.size, L / 4, s);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(look.font);
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(look.title.vulnerable ? *wxRED_BRUSH : *wxWHITE_BRUSH);
        // The fills overlap and run past the right and bottom edges, where the bitmap clips them.
        // Later ones cover earlier ones, so the order seat box, name strip, card area matters.
        dc.DrawRectangle(0, 0, L + 1, L);
        const wxColour strip = look.title.lit ? wxColour(0, 255, 255) : wxColour(255, 255, 255);
        dc.SetBrush(wxBrush(strip));
        dc.DrawRectangle(L, 0, w, L);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(0, L - 1, w, h);

        if (!look.title.seat.empty()) {
            const wxSize extent = dc.GetTextExtent(look.title.seat);
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(look.title.seat, ((L - extent.x) >> 1) + (L < 18 ? 1 : 0), (L - extent.y) >> 1);
        }
        const wxSize extent = dc.GetTextExtent(look.title.name);
        dc.SetTextForeground(look.title.nameColour);
        dc.DrawText(look.title.name, L + 4, (L - extent.y) >> 1);
        const int fw = static_cast<int>(L * 1.5);
        // A name too long for the strip fades out at its end. With w = 150 and L = 29 there is
        // room for 117, so a name 116 wide plus 2 gets a fade 43 wide at x = 106, ending just
        // inside the frame. It is skipped when it would not fit in the hand.
        if (extent.x + 2 > w - (L + 4) && fw < w)
            dc.DrawBitmap(MakeFadeBitmap(fw, L - 2, strip), w - 1 - fw, 1, true);
        // Drawn after the fade, so the link picture stays clear on top of a long name.
        if (look.title.keepsSeat)
            if (CardImageStore* store = GetCardImageStore()) {
                const wxBitmap& link = store->GetLinkBitmap(static_cast<float>(s));
                if (link.IsOk()) {
                    const wxSize b = link.GetLogicalSize();
                    dc.DrawBitmap(link, w - 8 - b.x, ((L - b.y) >> 1) + 1, false);
                }
            }

        // The lines come last so that no fill covers them, with a transparent brush so that the
        // outline keeps what is inside. Its radius is the one given to the corner mask.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRoundedRectangle(0, 0, w, h, L / 4);
        dc.DrawLine(0, L - 1, w, L - 1);
        dc.DrawLine(L, 0, L, L - 1);
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
        dc.SelectObject(wxNullBitmap);
    }
    // Set once the DC has let go of the bitmap. The bitmap takes ownership of the new mask.
    if (cornerMask.IsOk())
        bitmap.SetMask(new wxMask(cornerMask, *wxWHITE));
    // The table's colour behind the rounded corners, then the hand through its mask: the window
    // gets one finished picture.
    wxBitmap picture;
    picture.CreateScaled(w, h, 32, s);
    {
        wxMemoryDC dc(picture);
        dc.SetPen(wxPen(look.background, 1));
        dc.SetBrush(wxBrush(look.background));
        dc.DrawRectangle(0, 0, w, h);
        dc.DrawBitmap(bitmap, 0, 0, true);
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
        dc.SelectObject(wxNullBitmap);
    }
    cache.picture = picture;
}

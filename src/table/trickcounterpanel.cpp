/*
 * Shows a board's tricks as a row of overlapping card backs that scales with the panel's width. A
 * paint request becomes a Look, a plain value holding colour, card rectangles and corner sizes,
 * built by MakeLook from the configuration, the history and the chair. The kept picture gets the
 * first chance to put that Look on screen; when it declines, Draw renders the same Look through a
 * bitmap. Both ways end in DrawLook, so they show the same row. The history is only read here,
 * through a pointer that may be null.
 */
#include "table/trickcounterpanel.h"

#include "model/history.h"
#include "settings/config.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

wxIMPLEMENT_DYNAMIC_CLASS(TrickCounterPanel, wxPanel);

wxBEGIN_EVENT_TABLE(TrickCounterPanel, wxPanel)
    EVT_SIZE(TrickCounterPanel::OnSize)
    EVT_PAINT(TrickCounterPanel::OnPaint)
wxEND_EVENT_TABLE()

TrickCounterPanel::TrickCounterPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool TrickCounterPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // OnPaint covers the whole client area, so the system need not erase it first, which would
    // flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return wxPanel::Create(parent, id, pos, size, style, "panel");
}

void TrickCounterPanel::OnSize(wxSizeEvent& event)
{
    // Card sizes follow the width, so a resize changes the whole row and not just the newly
    // exposed strip.
    Refresh(false);
    event.Skip();
}

void TrickCounterPanel::OnPaint(wxPaintEvent&)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    if (kept.Paint(this, MakeLook(client), DrawLook))
        return;
    wxPaintDC dc(this);
    Draw(dc);
}

// Each size is cut down to a whole number before the next is derived from it. A width of 400 gives
// L 68, S 49, m 5, d 19 and r 6.37.
TrickCounterPanel::Metrics TrickCounterPanel::ComputeMetrics(int width)
{
    Metrics m;
    // 5.8 and 0.4 in single precision, as the strip has always been measured.
    m.L = static_cast<int>(width / static_cast<double>(5.8f));
    m.S = static_cast<int>(m.L * 0.73);
    m.m = static_cast<int>(m.S * 0.12);
    if (m.m < 2)
        m.m = 2;
    m.d = static_cast<int>(static_cast<float>(m.S) * 0.4f);
    m.r = m.S * 0.13;
    return m;
}

std::vector<TrickCounterPanel::CardRect> TrickCounterPanel::Layout(const Metrics& metrics, const History* history,
                                                                   const Chair& chair)
{
    std::vector<CardRect> cards;
    if (!history)
        return cards;
    // The count is held to 0 to 13, the tricks of one board, which also bounds the reads from the
    // tricks array.
    int n = history->tricksNS + history->tricksEW;
    n = n < 0 ? 0 : (n > 13 ? 13 : n);
    const int L = metrics.L, S = metrics.S, d = metrics.d;
    int x = 1;
    for (int i = 0; i < n; ++i) {
        const Chair w = history->tricks[i].winner;
        // If either the winner or the viewing chair is no player, the trick counts as the other
        // side's and lies flat.
        const bool ours = w.isPlayer() && chair.isPlayer() && (w == chair || w == chair.Partner());
        if (ours) {
            cards.push_back({x, 0, S, L, true});
            x += d;
        } else {
            // A flat card moves back half an offset and stands on the same bottom line as the
            // upright ones. With d 19, an upright card at 1 moves x to 20; a flat one then lands
            // at 10 and moves x to 38.
            int left = static_cast<int>(x - d / 2.0);
            if (left < 0)
                left = 0;
            cards.push_back({left, L - S, L, S, false});
            x = static_cast<int>(left + 1.5 * d);
        }
    }
    return cards;
}

TrickCounterPanel::Look TrickCounterPanel::MakeLook(const wxSize& client) const
{
    Look look;
    look.size = client;
    const CConfig* config = GetConfig();
    const RgbColour bg = config ? config->GetBackgroundColour() : RgbColour(0, 128, 0);
    look.background = wxColour(bg.red, bg.green, bg.blue);
    // Without a configuration the row shows. When it is hidden the card list stays empty and
    // DrawLook paints the background alone.
    if (history && (!config || config->ShowTrickCounter)) {
        const Metrics m = ComputeMetrics(client.x);
        look.cards = Layout(m, history, chair);
        look.margin = m.m;
        look.radius = m.r;
    }
    return look;
}

void TrickCounterPanel::DrawLook(wxDC& dc, const Look& look)
{
    dc.SetBackground(wxBrush(look.background));
    dc.Clear();
    if (look.cards.empty())
        return;
    const wxColour back(0, 82, 156);
    const int m = look.margin;
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    for (const CardRect& c : look.cards) {
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRoundedRectangle(c.x, c.y, c.width, c.height, look.radius);
        dc.SetBrush(wxBrush(back));
        dc.DrawRectangle(c.x + m, c.y + m, c.width - 2 * m, c.height - 2 * m);
    }
    // Lets go of the local pen and brush, so the device context goes back to its own.
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void TrickCounterPanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    // The inner block ends the memory context, which releases the bitmap before it is drawn to the
    // target.
    wxBitmap bitmap(client.x, client.y);
    {
        wxMemoryDC dc(bitmap);
        DrawLook(dc, MakeLook(client));
    }
    target.DrawBitmap(bitmap, 0, 0, false);
}

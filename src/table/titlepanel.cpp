#include "table/titlepanel.h"

#include "model/game.h"
#include "model/history.h"
#include "model/user.h"
#include "settings/stringtable.h"
#include "table/cardimagestore.h"
#include "table/tablecontroller.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <cstdlib>

TitleSource::~TitleSource() = default;

wxBEGIN_EVENT_TABLE(TitlePanel, wxPanel)
    EVT_PAINT(TitlePanel::OnPaint)
wxEND_EVENT_TABLE()

TitlePanel::TitlePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
{
    Init();
    Create(parent, id, pos, size, style, name);
}

bool TitlePanel::Create(wxWindow* parent, wxWindowID, const wxPoint& pos, const wxSize& size, long style,
                        const wxString& name)
{
    handPanel = dynamic_cast<const TitleSource*>(parent);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return wxPanel::Create(parent, wxID_ANY, pos, size, style, name);
}

void TitlePanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

// ---- card view ----

CCTitlePanel::CCTitlePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    Create(parent, id, pos, size, style, name);
}

wxSize CCTitlePanel::DoGetBestSize() const
{
    const wxSize minimum = GetMinSize();
    const double p = GetFont().GetPixelSize().GetHeight() * 0.9f;
    const int width = minimum.x > 0 ? minimum.x : std::abs(static_cast<int>(p * 9.6));
    const int height = minimum.y > 0 ? minimum.y : std::abs(static_cast<int>(p * 1.6));
    return wxSize(width, height);
}

CCTitlePanel::Look CCTitlePanel::LookOf(const TitleInfo& info)
{
    Look look;
    const StringTable* texts = g_stringTable;
    const wxString seatText = texts ? texts->ChairText(info.seat) : wxString();
    look.initial = seatText.empty() ? wxString() : seatText.Left(1);
    look.vulnerable = info.vulnerable;
    look.link = info.keepsSeat;

    bool lit = false;
    if (info.board) {
        if (info.board->inUse) {
            const Game* game = info.controller ? info.controller->GetGame() : nullptr;
            lit = game && info.seat.isPlayer() && game->GetChairToAct() == info.seat;
        } else {
            lit = info.seat.isPlayer() && info.board->declarer == info.seat;
        }
    }
    look.fieldColour = lit ? wxColour(0, 255, 255) : *wxWHITE;

    const wxString freeText = texts ? texts->Translate("STR_FREE") : wxString("Free");
    if (info.name.empty()) {
        if (info.controller && info.controller->reservedSeating) {
            look.text = freeText + "**";
            look.textColour = wxColour(255, 0, 0);
        } else {
            look.text = freeText;
            look.textColour = wxColour(0, 0, 240);
        }
    } else {
        look.text = info.name;
        look.textColour = (info.user && !info.user->isConnected) ? wxColour(255, 0, 0) : *wxBLACK;
    }
    return look;
}

void CCTitlePanel::Paint(wxDC& dc, int w, int h, double s, const Look& look)
{
    // Frame and the line after the seat square.
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, w, h);
    dc.DrawLine(h, 0, h, h);

    // Seat square and its initial.
    dc.SetBrush(look.vulnerable ? wxBrush(wxColour(255, 0, 0)) : *wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, h + 1, h);
    dc.SetTextForeground(*wxBLACK);
    if (!look.initial.empty()) {
        const wxSize extent = dc.GetTextExtent(look.initial);
        int x = (h - extent.x) / 2;
        if (h < 18)
            ++x;
        dc.DrawText(look.initial, x, (h - extent.y) / 2);
    }

    // Name field.
    dc.SetBrush(wxBrush(look.fieldColour));
    dc.DrawRectangle(h, 0, w - h, h);
    const wxSize extent = dc.GetTextExtent(look.text);
    dc.SetTextForeground(look.textColour);
    dc.DrawText(look.text, h + 4, (h - extent.y) / 2);

    // A name too long for the field runs out into the field's colour.
    const int fw = static_cast<int>(h * 1.5);
    if (extent.x + 2 > w - (h + 4) && fw < w && h > 2) {
        wxImage fade(fw, h - 2);
        fade.SetRGB(wxRect(0, 0, fw, h - 2), look.fieldColour.Red(), look.fieldColour.Green(),
                    look.fieldColour.Blue());
        fade.InitAlpha();
        unsigned char* alpha = fade.GetAlpha();
        for (int y = 0; y < h - 2; ++y)
            for (int x = 0; x < fw; ++x)
                alpha[y * fw + x] = static_cast<unsigned char>(255 * x / fw);
        dc.DrawBitmap(wxBitmap(fade), w - 1 - fw, 1, true);
    }

    // Link icon of a kept seat.
    if (look.link) {
        if (CardImageStore* store = GetCardImageStore()) {
            const wxBitmap& icon = store->GetLinkBitmap(static_cast<float>(s));
            if (icon.IsOk()) {
                const wxSize size = icon.GetLogicalSize();
                dc.DrawBitmap(icon, w - h / 4 - size.x, (h - 1 - size.y) / 2 + 1, true);
            }
        }
    }
}

void CCTitlePanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    const int w = client.x, h = client.y;
    if (w <= 0 || h <= 0)
        return;
    const double s = target.GetContentScaleFactor();
    wxBitmap bitmap;
    bitmap.CreateScaled(w, h, 32, s);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(GetFont());
        const TitleInfo info = handPanel ? handPanel->GetTitleInfo() : TitleInfo();
        Paint(dc, w, h, s, LookOf(info));
    }
    target.DrawBitmap(bitmap, 0, 0, false);
}

// ---- diagram view ----

DGTitlePanel::DGTitlePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    Create(parent, id, pos, size, style, name);
}

bool DGTitlePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name)
{
    if (!TitlePanel::Create(parent, id, pos, size, style, name))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return true;
}

void DGTitlePanel::Draw(wxDC& dc)
{
    const wxSize size = dc.GetSize();
    dc.SetClippingRegion(0, 0, size.x, size.y);
}

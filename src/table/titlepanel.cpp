/*
 * Paints a hand's title strip from a snapshot of what it shows. A paint event first tries
 * PaintKept, which offers the cache a fresh Look; otherwise Draw passes a Look along with
 * DrawPicture, which renders a new bitmap into the cache. The title's contents are read from the
 * hand panel, the configuration and the string table at each paint, so the strip holds no copy
 * that must be updated. The diagram variant uses none of this and draws nothing.
 */
#include "table/titlepanel.h"

#include "model/user.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "table/cardimagestore.h"
#include "table/handpanel.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>

wxBEGIN_EVENT_TABLE(TitlePanel, wxPanel)
    EVT_PAINT(TitlePanel::OnPaint)
wxEND_EVENT_TABLE()

bool TitlePanel::Create(wxWindow* parent, wxWindowID, const wxPoint& pos, const wxSize& size, long style,
                        const wxString& name)
{
    // Stays null under a parent of another type; the card strip then skips its drawing.
    hand = dynamic_cast<HandPanel*>(parent);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return wxPanel::Create(parent, wxID_ANY, pos, size, style, name);
}

void TitlePanel::OnPaint(wxPaintEvent&)
{
    if (PaintKept())
        return;
    wxPaintDC dc(this);
    Draw(dc);
}

bool HandTitle::operator==(const HandTitle& o) const
{
    // A new field that alters the picture must be compared here too, or a kept picture could pass
    // as current after it changes.
    return vulnerable == o.vulnerable && lit == o.lit && keepsSeat == o.keepsSeat && sizeIndex == o.sizeIndex &&
           seat == o.seat && name == o.name && nameColour == o.nameColour;
}

HandTitle MakeHandTitle(const HandPanel& hand)
{
    HandTitle title;
    title.vulnerable = hand.IsVulnerable();
    title.lit = hand.IsTurnLit();
    title.keepsSeat = hand.KeepsSeat();
    const CConfig* config = GetConfig();
    // Never drawn as such; it makes titles differ when the card size changes, because the link
    // icon depends on it.
    title.sizeIndex = config ? config->SizeIndex : -1;
    title.seat = g_stringTable ? g_stringTable->ChairText(hand.GetChair()).Left(1) : wxString();
    const wxString name = hand.GetName();
    const wxString free = g_stringTable ? g_stringTable->Translate("STR_FREE") : wxString("Free");
    if (name.empty()) {
        // A free seat reads blue, or red with two asterisks when seating is reserved.
        title.name = hand.IsReservedSeating() ? free + "**" : free;
        title.nameColour = hand.IsReservedSeating() ? wxColour(255, 0, 0) : wxColour(0, 0, 240);
    } else {
        const User* user = hand.GetUser();
        title.name = name;
        // Red marks a known user who is disconnected; a name without a user stays black.
        title.nameColour = (user && !user->isConnected) ? wxColour(255, 0, 0) : *wxBLACK;
    }
    return title;
}

wxBitmap MakeFadeBitmap(int fw, int height, const wxColour& colour)
{
    if (fw <= 0 || height <= 0)
        return wxBitmap();
    wxImage image(fw, height);
    image.SetRGB(wxRect(0, 0, fw, height), colour.Red(), colour.Green(), colour.Blue());
    image.InitAlpha();
    // With fw 30, column 0 gets alpha 0, column 15 gets 127 and column 29 gets 246.
    for (int x = 0; x < fw; ++x)
        for (int y = 0; y < height; ++y)
            image.SetAlpha(x, y, static_cast<unsigned char>(x * 255 / fw));
    return wxBitmap(image, 32);
}

wxSize CCTitlePanel::DoGetBestSize() const
{
    const wxSize min = GetMinSize();
    const int p = GetCharHeight();
    const float f = 0.9f;
    // A minimum size set on the window wins, per dimension. Otherwise a character height of 20
    // gives 172 by 28.
    const int width = min.x > 0 ? min.x : std::abs(static_cast<int>(p * f * 9.6));
    const int height = min.y > 0 ? min.y : std::abs(static_cast<int>(p * f * 1.6));
    return wxSize(width, height);
}

bool CCTitlePanel::Look::operator==(const Look& o) const
{
    return size == o.size && scale == o.scale && SameFont(font, o.font) && title == o.title;
}

CCTitlePanel::Look CCTitlePanel::MakeLook(const wxSize& client, double scale) const
{
    Look look;
    look.size = client;
    look.scale = scale;
    look.font = GetFont();
    look.title = MakeHandTitle(*hand);
    return look;
}

bool CCTitlePanel::PaintKept()
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0 || !hand)
        return true;
    // No drawing context exists yet, so the scale comes from the window. It is part of the
    // comparison, as a bitmap made for another scale does not fit.
    return cache.CopyKept(this, MakeLook(client, GetContentScaleFactor()));
}

void CCTitlePanel::Draw(wxDC& target)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0 || !hand)
        return;
    cache.Paint(target, MakeLook(client, target.GetContentScaleFactor()),
                [this](const Look& fresh) { DrawPicture(fresh); });
}

void CCTitlePanel::DrawPicture(const Look& look)
{
    const int w = look.size.x, h = look.size.y;
    const double s = look.scale;
    wxBitmap bitmap;
    bitmap.CreateScaled(w, h, 32, s);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(look.font);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(0, 0, w, h);
        dc.DrawLine(h, 0, h, h);

        dc.SetBrush(look.title.vulnerable ? wxBrush(wxColour(255, 0, 0)) : *wxWHITE_BRUSH);
        // One wider than high, so its right border falls on column h, where the name field's left
        // border is drawn too.
        dc.DrawRectangle(0, 0, h + 1, h);
        if (!look.title.seat.empty()) {
            const wxSize extent = dc.GetTextExtent(look.title.seat);
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(look.title.seat, (h - extent.x) / 2 + (h < 18 ? 1 : 0), (h - extent.y) / 2);
        }

        const wxColour field = look.title.lit ? wxColour(0, 255, 255) : wxColour(255, 255, 255);
        dc.SetBrush(wxBrush(field));
        dc.DrawRectangle(h, 0, w - h, h);
        const wxSize extent = dc.GetTextExtent(look.title.name);
        dc.SetTextForeground(look.title.nameColour);
        dc.DrawText(look.title.name, h + 4, (h - extent.y) / 2);
        const int fw = static_cast<int>(h * 1.5);
        // The name starts at h + 4. In a strip of 172 by 28 it has 140 pixels, so a text of 139
        // already fades: fw is 42 and the fade covers columns 129 to 170, inside the border. Using
        // the field's colour lets the name dissolve into a lit or plain background.
        if (extent.x + 2 > w - (h + 4) && fw < w)
            dc.DrawBitmap(MakeFadeBitmap(fw, h - 2, field), w - 1 - fw, 1, true);

        if (look.title.keepsSeat) {
            if (CardImageStore* store = GetCardImageStore()) {
                const wxBitmap& link = store->GetLinkBitmap(static_cast<float>(s));
                if (link.IsOk()) {
                    const wxSize b = link.GetLogicalSize();
                    // Drawn after the fade so that it stays on top of it, a quarter of the strip's
                    // height from the right edge.
                    dc.DrawBitmap(link, w - h / 4 - b.x, (h - 1 - b.y) / 2 + 1, true);
                }
            }
        }
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
        // The bitmap must be released from the drawing context before it is handed to the cache.
        dc.SelectObject(wxNullBitmap);
    }
    cache.picture = bitmap;
}

bool DGTitlePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name)
{
    if (!TitlePanel::Create(parent, id, pos, size, style, name))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return true;
}

// PaintKept keeps its default answer of false here, so each paint event reaches this method.
void DGTitlePanel::Draw(wxDC& dc)
{
    const wxSize size = dc.GetSize();
    dc.SetClippingRegion(0, 0, size.x, size.y);
}

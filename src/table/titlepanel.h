#pragma once
// The title strip of a hand: CCTitlePanel draws the seat letter (red square when vulnerable), the
// player's name in a field lit for the seat whose turn it is, a fade-out for a long name and the
// link icon of a seat kept at a quick-match table. DGTitlePanel draws nothing: the diagram hand
// paints its own heading. Both read everything from their hand panel when they paint.
#include "table/paintcache.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

class HandPanel;
class wxDC;

// What a hand's title shows, shared by the card-view strip and the diagram hand's heading: the seat
// letter, the name of the seat (or the word for a free seat) in its colour, the vulnerable square,
// the lit field of the seat whose turn it is, the link of a kept seat and the card size the link
// icon is drawn for.
struct HandTitle {
    bool vulnerable = false;
    bool lit = false;
    bool keepsSeat = false;
    int sizeIndex = 0;
    wxString seat;
    wxString name;
    wxColour nameColour;
    bool operator==(const HandTitle& o) const;
};
HandTitle MakeHandTitle(const HandPanel& hand);

class TitlePanel : public wxPanel
{
public:
    TitlePanel() { Init(); }
    virtual bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = "TitlePanel");
    virtual void Init() { hand = nullptr; }
    virtual void Draw(wxDC& dc) = 0;
    // From the paint handler, before a drawing context is made: paints the strip from what it
    // kept when that is still good, and says so. False: it paints through Draw.
    virtual bool PaintKept() { return false; }

    HandPanel* GetHand() const { return hand; }
    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return false; }

protected:
    wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }
    void OnPaint(wxPaintEvent& event);

    HandPanel* hand = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class CCTitlePanel : public TitlePanel
{
public:
    CCTitlePanel() = default;
    CCTitlePanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = "CCTitlePanel")
    {
        Create(parent, id, pos, size, style, name);
    }
    void Draw(wxDC& dc) override;
    bool PaintKept() override;

protected:
    wxSize DoGetBestSize() const override;

private:
    // Everything the strip's picture is drawn from.
    struct Look {
        wxSize size;
        double scale = 1.0;
        wxFont font;
        HandTitle title;
        bool operator==(const Look& o) const;
    };
    Look MakeLook(const wxSize& client, double scale) const;
    void DrawPicture(const Look& look);

    PaintCache<Look> cache;
};

class DGTitlePanel : public TitlePanel
{
public:
    DGTitlePanel() = default;
    DGTitlePanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = "DGTitlePanel")
    {
        Create(parent, id, pos, size, style, name);
    }
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = "DGTitlePanel") override;
    void Draw(wxDC& dc) override;

protected:
    wxSize DoGetBestSize() const override { return wxSize(-1, -1); }
};

// The fade-out at the right end of a name too long for its field: fw x height in the field's
// colour, alpha rising from 0 at the left to nearly 255 at the right.
wxBitmap MakeFadeBitmap(int fw, int height, const wxColour& colour);

#pragma once
// BidPanel: the small self-drawn cell that shows one call: a contract as its level and the suit
// symbol in the suit's colour (or the no-trump text), pass, double and redouble as words, an
// alerted call with a trailing "*". The bidding box and the auction grid write its fields and bind
// the events they need on it; it never takes the keyboard focus.
#include <wx/panel.h>

#include "model/bid.h"
#include "widgets/serverpicture.h"

class wxDC;

class BidPanel : public wxPanel
{
public:
    BidPanel();
    BidPanel(wxWindow* parent, const Bid& call, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "BidPanel");
    bool Create(wxWindow* parent, const Bid& call, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "BidPanel");

    virtual void Init();
    virtual void Draw(wxDC& dc);

    // The same font again changes nothing.
    bool SetFont(const wxFont& font) override;
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // The text drawn for the call (without the alert mark): "-" for a call that is not valid.
    wxString GetText() const;

    static const wxColour DISABLED_COLOUR;

    int alignment = wxALIGN_CENTRE;
    Bid call;
    bool hideAlertMark = false;
    bool enabled = true;

protected:
    wxSize DoGetBestSize() const override;

private:
    // Everything the cell is drawn from (the size aside).
    struct Look {
        wxString text;
        bool alertMark = false;
        int alignment = 0;
        wxColour background;
        wxFont font;
        wxColour symbols[4];
        bool operator==(const Look& o) const;
    };
    Look MakeLook() const;
    // The cell kept on the display server.
    kestro::widgets::KeptPicture<Look> kept;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
};

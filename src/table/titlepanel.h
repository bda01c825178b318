#pragma once
// The name strip of a hand: whose hand it is. The card view's CCTitlePanel draws the seat's
// initial in a square (red when the side is vulnerable), the player's name or the free-seat word
// in a field that lights up for the seat to act, a fade-out for a long name and the link icon of a
// seat kept at a quick-match table. The diagram view's DGTitlePanel draws nothing: its hand draws
// its own heading. The strip keeps no state; it reads its hand and the game at every paint.
#include <wx/panel.h>

#include "model/chair.h"

class History;
class TableController;
class User;

// What a strip reads of its hand panel at paint time.
struct TitleInfo
{
    Chair seat;
    // The seated user's name, or the player name the shown board result stores for the seat.
    wxString name;
    // The seated user, if any (not owned).
    const User* user = nullptr;
    bool vulnerable = false;
    // At a quick-match table this seat's side keeps its seat for the next round.
    bool keepsSeat = false;
    // The board result shown (not owned).
    const History* board = nullptr;
    // The table's controller; null outside the table view (not owned).
    const TableController* controller = nullptr;
};

// The hand panel as its title strip sees it; the hand panels of both layouts implement it.
class TitleSource
{
public:
    virtual ~TitleSource();
    virtual TitleInfo GetTitleInfo() const = 0;
};

class TitlePanel : public wxPanel
{
public:
    TitlePanel() { Init(); }
    TitlePanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "TitlePanel");

    virtual bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "TitlePanel");
    virtual void Init() { handPanel = nullptr; }
    virtual void Draw(wxDC& dc) = 0;

    // The hand panel: the parent when it is one, else none.
    const TitleSource* GetHandPanel() const { return handPanel; }

    bool AcceptsFocus() const override { return false; }
    bool HasTransparentBackground() override { return false; }

protected:
    wxBorder GetDefaultBorder() const override { return wxBORDER_NONE; }
    void OnPaint(wxPaintEvent& event);

    const TitleSource* handPanel = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};

class CCTitlePanel : public TitlePanel
{
public:
    CCTitlePanel() = default;
    CCTitlePanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "TitlePanel");

    void Draw(wxDC& dc) override;

    // What the strip shows, worked out from its hand and the game.
    struct Look
    {
        wxString initial;
        wxString text;
        wxColour textColour;
        wxColour fieldColour;
        bool vulnerable = false;
        bool link = false;
    };
    static Look LookOf(const TitleInfo& info);
    // Paints the strip of w x h into dc (already holding the strip's font) at content scale s.
    static void Paint(wxDC& dc, int w, int h, double s, const Look& look);

protected:
    wxSize DoGetBestSize() const override;
};

class DGTitlePanel : public TitlePanel
{
public:
    DGTitlePanel() = default;
    DGTitlePanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "TitlePanel");

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "TitlePanel") override;
    void Draw(wxDC& dc) override;

protected:
    wxSize DoGetBestSize() const override { return wxSize(-1, -1); }
};

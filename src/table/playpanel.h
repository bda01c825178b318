#pragma once
// The play area: the cards of the trick being played, each on the side of the seat that played it,
// or on request the previous trick. PlayState holds the logic (also used without a window);
// PlayPanel is the window, CCPlayPanel and DGPlayPanel draw it for the card and diagram views.
#include "model/card.h"
#include "model/chair.h"
#include "table/paintcache.h"
#include "table/tabletimer.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

#include <memory>

class Game;
class Trick;
class wxDC;

// What the play area asks of the table controller.
class PlayAreaDelegate
{
public:
    virtual ~PlayAreaDelegate();
    // The chair drawn at the top of the table.
    virtual Chair GetTopChair() const = 0;
    // The game whose current trick is shown (null when there is none).
    virtual Game* GetGame() const = 0;
};

class PlayState
{
public:
    enum { CLEAR_TIMER_ID = 199, CLEAR_TIMER_MS = 5000 };

    virtual ~PlayState();

    void AddCard(const Card& card, const Chair& seat);
    void AddPendingCard(const Card& card, const Chair& seat);
    bool ShowPreviousTrick();
    bool ShowCurrentTrick();
    void ShowTrick(const Trick* trick);
    void Clear();
    void SetBoard();
    void RefreshBoard();
    void ClearBoard();

    // Whether the slot of a seat 0..3 is shown (holds a card with its played flag).
    bool IsSlotShown(int seat) const;
    // The top chair from the delegate; north without one.
    Chair TopChair() const;
    // The place of a seat on the table seen from the top chair: 0 top, 1 right, 2 bottom, 3 left.
    int PlaceOf(const Chair& seat) const;

    Chair leader;
    Chair next;
    Card slots[4];
    bool newTrick = true;
    bool showingPrevious = false;
    PlayAreaDelegate* delegate = nullptr;
    TableTimer* clearTimer = nullptr;

protected:
    // Asks for a repaint (the window refreshes without erasing).
    virtual void RefreshArea() {}

private:
    void Place(const Chair& seat);
};

class PlayPanel : public wxPanel, public PlayState
{
public:
    PlayPanel();
    ~PlayPanel() override;

    virtual bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    virtual void Init();
    virtual void Draw(wxDC& dc) = 0;
    // From the paint handler, before a drawing context is made: paints the area from what it
    // kept when that is still good, and says so. False: it paints through Draw.
    virtual bool PaintKept() { return false; }

    void CreateControls() {}
    void LoadCaptions() {}
    void UpdateGUI();

protected:
    // Everything the area's picture is drawn from: the window, the settings the cards are drawn
    // with and, for each seat from the leader on, where its card goes and which card (0 none).
    struct Look {
        wxSize size;
        double scale = 1.0;
        wxColour background;
        wxFont font;
        const void* texts = nullptr;
        int cardLanguage = 0;
        bool fourColour = false;
        int sizeIndex = 0;
        const void* store = nullptr;
        int leader = -1;
        int places[4] = {};
        int cards[4] = {};
        bool operator==(const Look& o) const;
    };
    Look MakeLook(double scale) const;

    void RefreshArea() override;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);

private:
    std::unique_ptr<WxTableTimer> timer;
    wxDECLARE_EVENT_TABLE();
};

// Card view: the card pictures overlapping in a cross.
class CCPlayPanel : public PlayPanel
{
public:
    CCPlayPanel();
    CCPlayPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL) override;
    void Draw(wxDC& dc) override;
    bool PaintKept() override;

    // Top-left corner of the card at a place (0 top, 1 right, 2 bottom, 3 left) in a client area.
    static wxPoint CardPosition(int place, const wxSize& client, const wxSize& card);

private:
    void DrawPicture(const Look& look);
    PaintCache<Look> cache;
};

// Diagram view: small boxes with the suit symbol and the rank letter.
class DGPlayPanel : public PlayPanel
{
public:
    DGPlayPanel();
    DGPlayPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL) override;
    void Draw(wxDC& dc) override;
    bool PaintKept() override;

    struct Box {
        int width, height;
        wxPoint corners[4]; // by place
    };
    // The boxes' size and corners for a client area and a line height.
    static Box Layout(const wxSize& client, int lineHeight);

private:
    void DrawPicture(const Look& look);
    PaintCache<Look> cache;
};

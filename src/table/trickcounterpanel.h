#pragma once
// TrickCounterPanel: the tricks of the board as a row of small card backs; a trick won by the
// viewer's side stands upright, one won by the other side lies on its side.
#include "model/chair.h"
#include "widgets/serverpicture.h"

#include <wx/panel.h>

#include <vector>

class History;

class TrickCounterPanel : public wxPanel
{
public:
    TrickCounterPanel() = default;
    TrickCounterPanel(wxWindow* parent, wxWindowID id = 10235, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300), long style = 0);

    bool Create(wxWindow* parent, wxWindowID id = 10235, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = 0);
    void CreateControls() {}
    void LoadCaptions() {}
    void UpdateGUI() { Refresh(false); }

    virtual void Draw(wxDC& dc);

    // The sizes of the picture for a client width.
    struct Metrics {
        int L = 0;    // long side of a card
        int S = 0;    // short side
        int m = 0;    // margin around the back pattern
        int d = 0;    // offset between upright cards
        double r = 0; // corner radius
    };
    static Metrics ComputeMetrics(int width);

    // One card of the row: its outer rectangle and whether it stands upright (ours).
    struct CardRect {
        int x, y, width, height;
        bool ours;
        bool operator==(const CardRect& o) const
        {
            return x == o.x && y == o.y && width == o.width && height == o.height && ours == o.ours;
        }
    };
    // The cards for the tricks of a history seen from a chair, in drawing order.
    static std::vector<CardRect> Layout(const Metrics& metrics, const History* history, const Chair& chair);

    Chair chair;
    History* history = nullptr;

private:
    // Everything the row is drawn from: the background, the cards (none when hidden) and the
    // sizes of their corners and margins.
    struct Look {
        wxSize size;
        wxColour background;
        std::vector<CardRect> cards;
        int margin = 0;
        double radius = 0;
        bool operator==(const Look& o) const
        {
            return size == o.size && background == o.background && cards == o.cards && margin == o.margin &&
                   radius == o.radius;
        }
    };
    Look MakeLook(const wxSize& client) const;
    static void DrawLook(wxDC& dc, const Look& look);
    // The row kept on the display server.
    kestro::widgets::KeptPicture<Look> kept;

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_DYNAMIC_CLASS(TrickCounterPanel);
    wxDECLARE_EVENT_TABLE();
};

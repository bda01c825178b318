#pragma once
// BTBasePanel: the base of the grids that follow a board seat by seat (the auction grid and the
// table view's trick list): four seat columns with player-name headers, a vertically scrollable
// grid below them that the derived class fills with its cells, the column order by the seat shown
// at the top, the link to a board's History, automatic scrolling to the newest row, and the
// background (plain or a rounded box) with the colours and fonts.
#include <wx/panel.h>
#include <wx/timer.h>

#include "model/chair.h"
#include "widgets/serverpicture.h"

class History;
class LabelCtrl;
class wxDC;
class wxFlexGridSizer;
class wxScrolledWindow;
class wxScrollWinEvent;

class BTBasePanel : public wxPanel
{
public:
    enum { ID_RESUME_TIMER = 3547 };
    // The grid's first row: a spacer and the four seat headings.
    enum { HEADING_ITEMS = 5 };
    // The window name of the table view's panel: a grid whose parent carries it is docked there.
    static const char* const TABLE_PANEL_NAME;

    BTBasePanel();
    ~BTBasePanel() override;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    virtual void CreateControls();
    virtual void UpdateHeaders();
    virtual void Refill() = 0;
    // True when the list shows nothing of a board (no cells made).
    virtual bool IsBlank() const { return false; }
    virtual void ToggleDock() = 0;
    virtual void Draw(wxDC& dc);
    bool SetFont(const wxFont& font) override;

    // The history shown; null stands for the game's current one.
    void SetHistory(History* history);
    void ClearHistory();
    void SetPlayerName(const wxString& name, const Chair& chair);
    // The chair shown at the top (the partner of the seat from which the table is viewed).
    void SetBottomChair(const Chair& chair);
    void EnableScrolling(bool enable);
    void SetRoundedFrame(bool rounded) { roundedFrame = rounded; }
    void ApplyColoursAndFonts();
    void UpdateLayout();

    // The chair of column 1 to 4.
    Chair ColumnChair(int column) const;
    History* GetHistory() const { return history; }
    Chair GetTopChair() const { return topChair; }
    wxScrolledWindow* GetGridWindow() const { return gridWindow; }
    LabelCtrl* GetHeader(int index) const { return headers[index]; }
    bool IsAutoScroll() const { return autoScroll; }
    wxTimer* GetResumeTimer() const { return resumeTimer; }
    bool IsInTablePanel() const { return inTablePanel; }

    bool usePanelColours = false;
    // Seconds after scrolling away from the end until the automatic scroll comes back; 0 never.
    int resumeDelay = 5;

protected:
    wxSize DoGetBestSize() const override;

    bool roundedFrame = false;
    bool scrolling = false;
    Chair topChair = CHAIR_NORTH;
    History* history = nullptr;
    LabelCtrl* headers[4] = {};
    wxString names[4];
    wxScrolledWindow* gridWindow = nullptr;
    wxFlexGridSizer* gridSizer = nullptr;
    bool autoScroll = true;
    // Destroys the windows of every row below the headings and takes the rows out of the grid.
    void DropGridRows();
    // A scroll to the end waits until the list is on the screen.
    bool scrollPending = false;
    wxTimer* resumeTimer = nullptr;
    bool inTablePanel = false;

private:
    // Everything the background is drawn from (the size aside).
    struct Look {
        bool rounded = false;
        wxColour around;
        wxColour border;
        wxColour fill;
        bool operator==(const Look& o) const
        {
            return rounded == o.rounded && around == o.around && border == o.border && fill == o.fill;
        }
    };
    Look MakeLook() const;
    void DrawBackground(wxDC& dc, const Look& look, const wxSize& size);
    // The background kept on the display server.
    kestro::widgets::KeptPicture<Look> kept;

    void OnResumeTimer(wxTimerEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void JudgeScroll(wxEventType type);
    void ScrollToEnd();
};

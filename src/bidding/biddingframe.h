#pragma once
// The floating auction window with its auction list, and the list itself on the common base of
// the auction and trick lists.
#include <wx/frame.h>
#include <wx/panel.h>

#include "model/chair.h"

class Bid;
class History;
class wxFlexGridSizer;

class BTBasePanel : public wxPanel
{
public:
    BTBasePanel() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    virtual void CreateControls();
    virtual void UpdateHeaders();
    virtual void Refill() = 0;
    virtual void ToggleDock() = 0;
    virtual void Draw();
    bool SetFont(const wxFont& font) override;

    // The history shown; null means the game's current one.
    void SetHistory(History* history);
    void ClearHistory();
    void SetBottomChair(const Chair& chair);
    void SetPlayerName(const wxString& name, const Chair& chair);
    void ApplyColoursAndFonts();
    void EnableScrolling(bool enable) { scrolling = enable; }
    void SetRoundedFrame(bool rounded) { roundedFrame = rounded; }
    void UpdateLayout();

protected:
    History* history = nullptr;
    Chair bottomChair;
    wxPanel* innerPanel = nullptr;
    wxFlexGridSizer* grid = nullptr;
    bool usePanelColours = false;
    bool scrolling = false;
    bool roundedFrame = false;
    wxString playerNames[4];
};

class BiddingPanel : public BTBasePanel
{
public:
    BiddingPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxPanelNameStr);
    void AddBid(const Bid& call, bool refresh);
    void Refill() override {}
    void ToggleDock() override {}
};

class BiddingFrame : public wxFrame
{
public:
    BiddingFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    void ShowAtStoredPosition(bool show);
    bool IsAwayFromStoredPosition() const;
    void UpdateGUI();

    BiddingPanel* panel = nullptr;
};

#pragma once
// The auction of a board as a grid of calls in four seat columns (BiddingPanel, up to 53 call cells
// on the grid base), and the floating window that holds one of them (BiddingFrame). The table view
// owns a docked grid and the floating one and feeds both with every accepted call; the results
// windows use a third to show a stored auction.
#include <wx/frame.h>

#include "bidding/btbasepanel.h"
#include "model/bid.h"

class BidPanel;

class BiddingPanel : public BTBasePanel
{
public:
    enum { CELLS = 53 };

    BiddingPanel() = default;
    BiddingPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = "BiddingPanel");

    // Puts the call into the next cell; false, nothing changed, for a call that is not valid or
    // when every cell is taken.
    bool AddBid(const Bid& call, bool refresh);

    void CreateControls() override;
    void UpdateHeaders() override;
    void Refill() override;
    bool IsBlank() const override { return madeCells == 0; }
    void ToggleDock() override;
    bool SetFont(const wxFont& font) override;

    // The cell at the index; null for a cell the auction has not reached.
    BidPanel* GetCell(int index) const { return index >= 0 && index < CELLS ? cells[index] : nullptr; }
    int GetNextIndex() const { return nextIndex; }
    Chair GetNextChair() const { return nextChair; }

private:
    // The cells up to the index, made in order (each row after its spacer).
    BidPanel* MakeCell(int index);
    void DropCells();

    BidPanel* cells[CELLS] = {};
    int madeCells = 0;
    int nextIndex = 0;
    Chair nextChair = CHAIR_NORTH;
};

class BiddingFrame : public wxFrame
{
public:
    enum { ID_FRAME = 10078, ID_PANEL = 10079 };
    static const long STYLE = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
                              wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;

    BiddingFrame() = default;
    BiddingFrame(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "BiddingFrame",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "BiddingFrame",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = STYLE);
    void CreateControls();
    void LoadCaptions();

    void ShowAtStoredPosition(bool show);
    // Shown and not parked at (-8000, -8000).
    bool IsAwayFromStoredPosition() const;
    void UpdateGUI();
    BiddingPanel* GetPanel() const { return panel; }

    BiddingPanel* panel = nullptr;

private:
    void OnMove(wxMoveEvent& event);
    void OnClose(wxCloseEvent& event);

    bool firstShow = true;
    int rememberedX = 0;
    int rememberedY = 0;
};

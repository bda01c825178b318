#pragma once
// The tricks of a board as they are played: TricksPanel, one row per trick (1 to 13) with the four
// cards in four seat columns on the grid base, the led card marked with a small triangle and the
// trick's winning card outlined; TricksFrame, the floating window that holds one of them. The table
// view owns a docked list and the floating one, feeds both with every card and shows one or the
// other by the user's docking choice; the results windows use a third for a stored board.
#include <wx/frame.h>
#include <wx/weakref.h>

#include "bidding/btbasepanel.h"
#include "table/tricklistslot.h"

class DGCardPanel;
class LabelCtrl;

class TricksPanel : public BTBasePanel
{
public:
    enum { ROWS = 13 };

    TricksPanel() = default;
    TricksPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCLIP_CHILDREN, const wxString& name = "TricksPanel");

    bool SetFont(const wxFont& font) override;
    void CreateControls() override;
    void UpdateHeaders() override;
    void Refill() override;
    bool IsBlank() const override { return madeRows == 0; }
    void ToggleDock() override;

    // Shows the next played card of the history; false, nothing changed, when there is none.
    bool Play(bool refresh);

    // The column (0 to 3) of a seat: the seat before the top chair first, the top chair's partner last.
    int ColumnOf(const Chair& seat) const;
    // A row's label and cells; null for a trick not reached and a card not played.
    LabelCtrl* GetRowLabel(int row) const { return row >= 0 && row < ROWS ? rowLabels[row] : nullptr; }
    DGCardPanel* GetCell(int row, int column) const
    {
        return row >= 0 && row < ROWS && column >= 0 && column < 4 ? cells[row][column] : nullptr;
    }
    int GetCurrentRow() const { return currentRow; }
    Chair GetNextSeat() const { return nextSeat; }
    Chair GetRowLeader() const { return rowLeader; }

private:
    // The rows up to this one, each with an empty place for each card.
    void MakeRow(int row);
    // The cell of a played card, in its row's place.
    DGCardPanel* MakeCell(int row, int column);
    void DropRows();

    LabelCtrl* rowLabels[ROWS] = {};
    DGCardPanel* cells[ROWS][4] = {};
    int madeRows = 0;
    int currentRow = 0;
    Chair nextSeat = CHAIR_NONE;
    Chair rowLeader = CHAIR_NONE;
};

class TricksFrame : public wxFrame
{
public:
    enum { ID_FRAME = 10078, ID_PANEL = 10123 };
    static const long STYLE = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER |
                              wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;

    TricksFrame() = default;
    TricksFrame(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "TricksFrame",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "TricksFrame",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = STYLE);
    void CreateControls();
    void LoadCaptions();
    void UpdateGUI();

    // Shows or hides; the first showing restores the stored geometry or stands beside the parent.
    void ShowAtStoredPosition(bool show);
    // Shown and not parked at (-8000, -8000).
    bool IsAwayFromStoredPosition() const;
    bool IsFirstShowPending() const { return firstShow; }
    TricksPanel* GetPanel() const { return panel; }

    // Where the first showing puts a frame of `frame` size beside a parent at `parent` (screen).
    static wxPoint PlaceBeside(const wxRect& parent, const wxSize& frame);

    TricksPanel* panel = nullptr;

private:
    void OnMove(wxMoveEvent& event);
    void OnClose(wxCloseEvent& event);

    bool firstShow = true;
};

// The table view's two trick lists (the docked one and the floating frame's) as the table panel
// drives them: both get every event, the docking choice decides which one shows.
class TrickLists : public TrickListSlot
{
public:
    TrickLists(TricksPanel* docked, TricksFrame* frame) : docked(docked), frame(frame) {}

    bool ShowTricks(bool show, bool dockSetting) override;
    // Swaps the frame for the docked list, or back, when the one shown now is the one to leave;
    // otherwise nothing changes.
    void DockTricks(bool dock) override;
    bool IsShown() const override;

    void SetHistory(History* history) override;
    void ClearHistory() override;
    void Play() override;
    void Refill() override;
    void SetBottomChair(const Chair& chair) override;
    void SetPlayerName(const wxString& name, const Chair& chair) override;
    void ApplyFont(const wxFont& font) override;
    void UpdateGUI() override;
    void Reset() override;
    wxWindow* GetDockedWindow() const override { return docked; }
    wxWindow* GetFrameWindow() const override { return frame; }

    // The lists are the table panel's children and go with it.
    wxWeakRef<TricksPanel> docked;
    wxWeakRef<TricksFrame> frame;
};

// The table panel's two trick lists: the floating frame (hidden) and the docked list with the
// panel colours, scrolling and a rounded box, shown when the DockTricks setting is on.
TrickLists* CreateTableTrickLists(wxWindow* tablePanel);

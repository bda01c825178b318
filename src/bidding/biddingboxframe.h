#pragma once
// The bidding box: the small floating window in which the member chooses, alerts, explains and
// sends the next call. BiddingBoxPanel is its grid of 38 call cells (35 contracts, pass, double,
// redouble); BiddingBoxFrame holds the grid, the explanation line and the two buttons. The table
// controller creates the one box, fills it with Update at the member's turn and hides it otherwise.
#include <wx/frame.h>
#include <wx/panel.h>

#include <map>

#include "bidding/bidpanel.h"
#include "model/bid.h"

class wxButton;
class wxStaticText;
class TextCtrl;
class wxBoxSizer;

class BiddingBoxPanel : public wxPanel
{
public:
    enum { ID_PANEL = 10211 };

    BiddingBoxPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE | wxCLIP_CHILDREN | wxTAB_TRAVERSAL);
    void CreateControls();

    // Shows double and redouble as allowed, enables the contracts above the last one (all of them
    // for a vugraph operator) and selects the default call's cell (none for code 0).
    bool Update(const Bid& defaultCall, const Bid& lastContract, bool canDouble, bool canRedouble);
    // The selected cell's call; the empty call (strain -1, level 0) when none is selected.
    Bid GetSelectedBid() const;
    // Makes the cell (or none) the selected one. A hidden or disabled cell is never selected:
    // asked for one, the selection stays as it was and false is returned.
    bool Select(BidPanel* cell);
    BidPanel* GetSelected() const { return selected; }
    // The cell of key level x 10 + strain, or none.
    BidPanel* FindCell(const Bid& call) const;
    BidPanel* FindCell(int key) const;
    // True when the cell can be chosen: shown and enabled.
    static bool IsSelectable(const BidPanel* cell);
    // Binds one mouse event type on every cell to a handler of another object.
    template <class Class, class EventArg, class Handler>
    void BindCells(const wxEventTypeTag<EventArg>& type, void (Class::*method)(EventArg&), Handler* handler)
    {
        for (auto& entry : cells)
            entry.second->Bind(type, method, handler);
    }
    void DoLayout();

    static const wxColour NORMAL_COLOUR;
    static const wxColour HOVER_COLOUR;
    static const wxColour SELECTED_COLOUR;

    Bid contract{0};
    std::map<int, BidPanel*> cells;
    BidPanel* passCell = nullptr;
    BidPanel* doubleCell = nullptr;
    BidPanel* redoubleCell = nullptr;
    BidPanel* selected = nullptr;
    int border = 1;

private:
    void OnCellMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
};

class BiddingBoxFrame : public wxFrame
{
public:
    enum {
        ID_FRAME = 10228,
        ID_INNER_PANEL = 10229,
        ID_OK = 10231,
        ID_OK_ALERT = 10232,
        ID_EXPLANATION = 10233,
    };
    static const long STYLE = wxCAPTION | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

    BiddingBoxFrame();
    BiddingBoxFrame(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "BiddingBoxFrame",
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "BiddingBoxFrame",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = STYLE);
    void CreateControls();
    void LoadCaptions();

    void Update(const ::Bid& defaultCall, const ::Bid& lastContract, bool canDouble, bool canRedouble,
                bool explanationRequired);
    void UpdateSize();
    // Sends the selected call (when it is shown and enabled), alerted or not, with the explanation.
    void Bid(bool alert);
    // The first showing of a box without a stored place puts it in the main window's bottom-right
    // corner as the main window now lies: at creation the main window has not its size yet. Every
    // showing keeps the box whole on the screen and off the parts of the main window the member
    // needs (PlaceClear).
    bool Show(bool show = true) override;

    BiddingBoxPanel* grid = nullptr;
    wxStaticText* label = nullptr;
    TextCtrl* explanation = nullptr;
    wxBoxSizer* buttonRow = nullptr;
    wxButton* okButton = nullptr;
    wxButton* okAlertButton = nullptr;
    bool explanationRequired = false;
    // No stored place: the box is placed again when it is first shown.
    bool placeOnShow = false;

private:
    // Puts the box whole on the screen where it leaves the main window's menu bar, the member's
    // hand and the chat line with its To: box uncovered, as near as that allows to 10 pixels inside
    // the main window's bottom-right corner (`inCorner`) or else to where it is.
    void PlaceClear(bool inCorner);
    // The box is not where the program last put it: the member moved it, or its place is the
    // stored one.
    bool MovedByMember() const;
    // Where the program last put the box (wxDefaultPosition when it has its stored place), at
    // which outer size, and whether in the corner.
    wxPoint placedAt = wxDefaultPosition;
    wxSize placedSize;
    bool placedInCorner = false;
    // The toolkit's Update (repaint now) stays reachable under its own name.
    using wxFrame::Update;

    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnOkAlert(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnCellDoubleClick(wxMouseEvent& event);
};

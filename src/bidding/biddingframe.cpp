/*
 * Lays the calls of a history out as cells under the seat headings, and runs the floating window
 * around such a grid. Refill starts over: UpdateHeaders drops the cells and puts blank ones before
 * the dealer's column, then AddBid fills one cell per call while nextIndex and nextChair advance
 * together. The frame creates its panel, hands it fonts and colours, and keeps its own position
 * stored; docking and closing go through the installed main window.
 */
#include "bidding/biddingframe.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

#include "bidding/biddingfonts.h"
#include "bidding/biddingmainwindow.h"
#include "bidding/bidpanel.h"
#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "settingsui/windowgeometry.h"
#include "widgets/services.h"
#include "widgets/showwindow.h"
#include "widgets/toplevelstyle.h"

namespace {

// A frame at this spot counts as not on show, and the spot is kept out of the stored geometry.
const wxPoint PARKED(-8000, -8000);

// Null both without an installed main window and without a game, so callers test one pointer.
Game* TheGame()
{
    BiddingMainWindow* main = GetBiddingMainWindow();
    return main ? main->GetGame() : nullptr;
}

} // namespace

// ---- BiddingPanel ----------------------------------------------------------------------------

BiddingPanel::BiddingPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    // Called from this constructor, not the base one, so the virtual calls inside Create reach the
    // overrides of this class.
    Create(parent, id, pos, size, style, name);
}

void BiddingPanel::CreateControls()
{
    BTBasePanel::CreateControls();
    // The cells are made as the auction needs them.
}

BidPanel* BiddingPanel::MakeCell(int index)
{
    if (index < 0 || index >= CELLS)
        return nullptr;
    // Fills the gap up to the index, because the sizer places items purely by order. A spacer for
    // the first of the five columns precedes every fourth cell: asking for index 5 on an empty
    // grid makes cells 0 to 5, with spacers before 0 and 4.
    while (madeCells <= index) {
        if (madeCells % 4 == 0)
            gridSizer->AddStretchSpacer();
        cells[madeCells] =
            new BidPanel(gridWindow, Bid(), wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN, "BidPanel");
        gridSizer->Add(cells[madeCells], 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 1);
        ++madeCells;
    }
    return cells[index];
}

void BiddingPanel::DropCells()
{
    // This destroys the cell windows, so the pointers and the count must be reset with it; SetFont
    // and GetCell would otherwise reach dead windows.
    DropGridRows();
    std::fill(std::begin(cells), std::end(cells), nullptr);
    madeCells = 0;
}

bool BiddingPanel::SetFont(const wxFont& font)
{
    for (BidPanel* cell : cells)
        if (cell)
            cell->SetFont(font);
    return BTBasePanel::SetFont(font);
}

void BiddingPanel::UpdateHeaders()
{
    BTBasePanel::UpdateHeaders();
    Chair dealer = CHAIR_NORTH;
    // Without a valid dealer the count of seats starts at north.
    if (history && history->board && history->board->dealer.isPlayer())
        dealer = history->board->dealer;
    nextChair = dealer;
    DropCells();
    nextIndex = 0;
    // Without a board there is no dealer: no seat before it to mark.
    if (!history || !history->board)
        return;
    // One blank cell for each column left of the dealer's. If the dealer is the seat after
    // topChair, cells 0 and 1 stay blank and the first call lands in cell 2, the third column.
    for (Chair c = topChair.Previous(); c != dealer && nextIndex < CELLS; c = c.Next()) {
        BidPanel* cell = MakeCell(nextIndex++);
        cell->call = Bid();
        cell->hideAlertMark = false;
        cell->Refresh();
    }
}

void BiddingPanel::Refill()
{
    UpdateHeaders();
    // Stops at the first call AddBid refuses, since skipping it would put the later calls under
    // the wrong seats. The layout waits until all cells are in.
    if (history)
        for (const Bid& call : history->auction)
            if (!AddBid(call, false))
                break;
    UpdateLayout();
}

bool BiddingPanel::AddBid(const Bid& call, bool refresh)
{
    if (!call.IsValid() || nextIndex >= CELLS)
        return false;
    BidPanel* cell = MakeCell(nextIndex);
    cell->call.Assign(call);
    cell->Refresh();
    bool hide = false;
    if (history && history->inUse) {
        const Game* game = TheGame();
        const User* me = ModelOwnUser();
        // The mark is hidden on a call by the member's partner in the auction being played.
        // nextChair is still the seat that made this call, so the test must come before it
        // advances.
        hide = game && game->currentHistory == history && me && me->seat.isPlayer() && me->seat == nextChair.Partner();
    }
    cell->hideAlertMark = hide;
    cell->Refresh();
    cell->Show();
    ++nextIndex;
    nextChair = nextChair.Next();
    if (refresh)
        UpdateLayout();
    return true;
}

void BiddingPanel::ToggleDock()
{
    // The parent's name tells floating from docked: a grid inside the floating frame asks to be
    // docked, any other asks to float. BiddingFrame::Create sets that name.
    if (BiddingMainWindow* main = GetBiddingMainWindow())
        main->DockBidding(GetParent() && GetParent()->GetName() == "BiddingFrame");
}

// ---- BiddingFrame ----------------------------------------------------------------------------

BiddingFrame::BiddingFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool BiddingFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                          const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    CreateControls();
    Centre();
    LoadCaptions();
    SetName("BiddingFrame");
    if (BiddingMainWindow* main = GetBiddingMainWindow())
        if (wxTopLevelWindow* frame = main->GetMainFrame())
            SetIcons(frame->GetIcons());
    SetBackgroundColour(*wxWHITE);
    UpdateGUI();
    // Bound last, so that moves reported during creation do not overwrite the stored geometry.
    Bind(wxEVT_MOVE, &BiddingFrame::OnMove, this);
    Bind(wxEVT_CLOSE_WINDOW, &BiddingFrame::OnClose, this);
    return true;
}

void BiddingFrame::CreateControls()
{
    // The frame owns the panel as its child window; the pointer is for access only.
    panel = new BiddingPanel;
    // White before the cells exist, so that each cell is coloured once.
    panel->SetBackgroundColour(*wxWHITE);
    panel->Create(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "BTBasePanel");
}

void BiddingFrame::LoadCaptions()
{
    SetTitle(kestro::widgets::TranslateText("FBIDDING_TITLE"));
}

void BiddingFrame::UpdateGUI()
{
    // The frame's font goes first, because the panel derives its own from its parent.
    SetFont(bidding::ScaledFont(1, bidding::WEIGHT_NORMAL));
    panel->ApplyColoursAndFonts();
}

void BiddingFrame::ShowAtStoredPosition(bool show)
{
    if (show)
        kestro::widgets::KeepClientArea(*this);
    Show(show);
    // The stored geometry is applied at the first real showing only; a call that hides does not
    // use it up. Later showings leave the window where it is.
    if (firstShow && show) {
        if (!RestoreWindowGeometry(this)) {
            wxTopLevelWindow* main = nullptr;
            if (BiddingMainWindow* window = GetBiddingMainWindow())
                main = window->GetMainFrame();
            if (main) {
                const wxRect m = main->GetRect();
                // With nothing stored, the window goes near the lower left of the main one: a main
                // window at (40, 100) and 800 high gives x = 0, as -20 is raised to 0, and y = 100
                // + 560 = 660.
                Move(std::max(m.x - 60, 0), m.y + static_cast<int>(0.7 * m.height));
            }
        }
        firstShow = false;
    }
    const wxPoint position = GetPosition();
    rememberedX = position.x;
    rememberedY = position.y;
}

bool BiddingFrame::IsAwayFromStoredPosition() const
{
    return IsShown() && GetPosition() != PARKED;
}

void BiddingFrame::OnMove(wxMoveEvent& event)
{
    // Either position being the parked one is enough to leave the stored geometry alone.
    if (event.GetPosition() != PARKED && GetPosition() != PARKED)
        SaveWindowGeometry(this);
    event.Skip();
}

void BiddingFrame::OnClose(wxCloseEvent& event)
{
    // A close that can be refused only hides the window, so its auction and position survive for
    // the next showing. One that cannot be refused destroys it.
    if (event.CanVeto()) {
        event.Veto();
        if (BiddingMainWindow* main = GetBiddingMainWindow()) {
            main->ShowReviewBidding(false);
            main->FocusOnChat();
        } else {
            Hide();
        }
        return;
    }
    Destroy();
}

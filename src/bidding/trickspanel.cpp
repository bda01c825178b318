/*
 * Builds and drives the two views of a board's tricks, one docked in the table panel and one
 * inside a floating frame. TrickLists passes history, names, fonts and cards to both, so either
 * can be shown without being filled first. Inside a panel, UpdateHeaders resets the play position
 * and Play then adds one card at a time, creating rows and cells on demand. Refill runs those two
 * steps for a whole board. Docking and closing requests from the user go out through
 * TricksMainWindow, which has to be installed for docking to have an effect.
 */
#include "bidding/trickspanel.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

#include "bidding/biddingfonts.h"
#include "bidding/biddingmainwindow.h"
#include "bidding/tricksmainwindow.h"
#include "model/history.h"
#include "model/trick.h"
#include "settings/config.h"
#include "settingsui/windowgeometry.h"
#include "table/dghandpanel.h"
#include "widgets/labelctrl.h"
#include "widgets/services.h"
#include "widgets/showwindow.h"
#include "widgets/toplevelstyle.h"

namespace {

const wxPoint PARKED(-8000, -8000);

} // namespace

// ---- TricksPanel ------------------------------------------------------------------------------

TricksPanel::TricksPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
{
    Create(parent, id, pos, size, style, name);
}

void TricksPanel::CreateControls()
{
    BTBasePanel::CreateControls();
    // The rows are made as the tricks are played.
}

// Creates all rows still lacking up to the given one, so the grid never has a gap. Each row adds
// five sizer items, a label and four spacers, and MakeCell computes its insert position from that
// count.
void TricksPanel::MakeRow(int row)
{
    while (madeRows <= row && madeRows < ROWS) {
        const int n = madeRows + 1;
        LabelCtrl* label =
            new LabelCtrl(gridWindow, wxID_ANY, wxString::Format("%s%d ", n < 10 ? " " : "", n), wxDefaultPosition,
                          wxDefaultSize, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, "label");
        label->SetMinSize(wxSize(30, -1));
        rowLabels[madeRows] = label;
        gridSizer->Add(label, 1, wxEXPAND | wxTOP | wxRIGHT, 1);
        // An empty place for each card until it is played.
        for (int column = 0; column < 4; ++column)
            gridSizer->Add(0, 0);
        ++madeRows;
    }
}

// Returns the existing cell or swaps the spacer at its place for a new one; indexes out of range
// give null.
DGCardPanel* TricksPanel::MakeCell(int row, int column)
{
    if (row < 0 || row >= ROWS || column < 0 || column >= 4)
        return nullptr;
    MakeRow(row);
    if (!cells[row][column]) {
        auto* cell =
            new DGCardPanel(gridWindow, Card(), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "DGCardPanel");
        // Skips the heading, the full rows above and this row's label. Row 2, column 3 gives
        // HEADING_ITEMS + 10 + 1 + 3, so HEADING_ITEMS + 14.
        const size_t place = HEADING_ITEMS + static_cast<size_t>(row) * 5 + 1 + static_cast<size_t>(column);
        // The spacer must go before the cell is inserted, otherwise the row would hold six items
        // and later cards would land in wrong places.
        gridSizer->Detach(static_cast<int>(place));
        gridSizer->Insert(place, cell, 0, wxEXPAND | wxTOP, 1);
        cells[row][column] = cell;
    }
    return cells[row][column];
}

// The pointers are cleared together with the grid rows, since SetFont, GetCell and MakeCell would
// otherwise use windows that are gone.
void TricksPanel::DropRows()
{
    DropGridRows();
    std::fill(std::begin(rowLabels), std::end(rowLabels), nullptr);
    for (auto& row : cells)
        std::fill(std::begin(row), std::end(row), nullptr);
    madeRows = 0;
}

bool TricksPanel::SetFont(const wxFont& font)
{
    if (gridSizer)
        for (int row = 0; row < ROWS; ++row) {
            if (rowLabels[row])
                rowLabels[row]->SetFont(font);
            for (DGCardPanel* cell : cells[row])
                if (cell)
                    cell->SetFont(font);
        }
    return BTBasePanel::SetFont(font);
}

// The added 1 puts the top chair in column 1, and the second modulo keeps negative differences in
// range. With seat 0 and top chair 3, -2 % 4 is -2, plus 4 is 2, so the seat after the top chair
// gets column 2.
int TricksPanel::ColumnOf(const Chair& seat) const
{
    return ((int(seat) - int(topChair) + 1) % 4 + 4) % 4;
}

// Empties the list and goes back to the first trick; cards already played come back through
// Refill. The expected leader is the seat after the declarer, East when the history has no
// declarer, and North without a history.
void TricksPanel::UpdateHeaders()
{
    BTBasePanel::UpdateHeaders();
    Chair first = CHAIR_NORTH;
    if (history) {
        first = history->declarer.isPlayer() ? history->declarer.Next() : CHAIR_NONE;
        if (!first.isPlayer())
            first = CHAIR_EAST;
    }
    // Equal values mean that a new trick is about to start, which is what Play tests.
    nextSeat = rowLeader = first;
    DropRows();
    currentRow = 0;
}

void TricksPanel::Refill()
{
    UpdateHeaders();
    // 13 tricks of 4 cards bound the loop at 52. Passing false leaves the layout to the one call
    // after the loop.
    if (history)
        for (int i = 0; i < 52 && Play(false); ++i) {
        }
    UpdateLayout();
}

bool TricksPanel::Play(bool refresh)
{
    if (!history || currentRow >= ROWS)
        return false;
    const Trick& trick = history->tricks[currentRow];
    if (trick.cards[0].GetIndex() == 0 || !trick.first.isPlayer())
        return false;
    // At the start of a trick the leader recorded in the history replaces the expected one,
    // because from the second trick on it depends on who won.
    if (nextSeat == rowLeader) {
        rowLeader = nextSeat = trick.first;
        MakeRow(currentRow);
    }
    // The cards of a trick are indexed by the distance from its leader, not by seat, while the
    // cell's column depends on the seat.
    const int position = nextSeat.Distance(rowLeader);
    if (position < 0 || position > 3)
        return false;
    Card card = trick.cards[position];
    if (card.GetIndex() == 0)
        return false;
    card.played = false;
    DGCardPanel* cell = MakeCell(currentRow, ColumnOf(nextSeat));
    cell->SetCard(card);
    cell->SetMarker(nextSeat == rowLeader);
    cell->SetFrame(false);
    cell->Show();
    nextSeat = nextSeat.Next();
    // Back at the leader, the trick has its four cards, so the winner's cell already exists and
    // can be outlined. Leaving both seats equal makes the next call begin a new row.
    if (nextSeat == rowLeader) {
        if (trick.winner.isPlayer()) {
            if (DGCardPanel* winner = cells[currentRow][ColumnOf(trick.winner)])
                winner->SetFrame(true);
        }
        ++currentRow;
    }
    if (refresh)
        UpdateLayout();
    return true;
}

// A list in the floating frame asks to be docked, any other asks to float. The parent's window
// name tells them apart.
void TricksPanel::ToggleDock()
{
    if (TricksMainWindow* main = GetTricksMainWindow())
        main->DockTricks(GetParent() && GetParent()->GetName() == "TricksFrame");
}

// ---- TricksFrame ------------------------------------------------------------------------------

TricksFrame::TricksFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                         long style)
{
    Create(parent, id, title, pos, size, style);
}

bool TricksFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                         long style)
{
    SetBackgroundColour(*wxWHITE);
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    CreateControls();
    Centre(wxBOTH);
    LoadCaptions();
    // ToggleDock looks for this name; the base Create call above gave the window another one.
    SetName("TricksFrame");
    if (BiddingMainWindow* main = GetBiddingMainWindow())
        if (wxTopLevelWindow* frame = main->GetMainFrame())
            SetIcons(frame->GetIcons());
    UpdateGUI();
    // Bound after Centre, so that a move raised during it is not saved over the stored geometry.
    Bind(wxEVT_MOVE, &TricksFrame::OnMove, this);
    Bind(wxEVT_CLOSE_WINDOW, &TricksFrame::OnClose, this);
    return true;
}

void TricksFrame::CreateControls()
{
    panel = new TricksPanel;
    // White before the cells exist, so that each cell is coloured once.
    panel->SetBackgroundColour(*wxWHITE);
    panel->Create(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "BTBasePanel");
}

void TricksFrame::LoadCaptions()
{
    SetTitle(kestro::widgets::TranslateText("FTRICKS_TITLE"));
}

void TricksFrame::UpdateGUI()
{
    SetFont(bidding::ScaledFont(1, bidding::WEIGHT_NORMAL));
    panel->ApplyColoursAndFonts();
}

// The frame's right edge lands 60 pixels beyond the parent's, but its left edge never goes below
// 0. A parent at x 100, 1000 wide, with a frame 400 wide gives 100 + 1000 + 60 - 400 = 760.
wxPoint TricksFrame::PlaceBeside(const wxRect& parent, const wxSize& frame)
{
    const int x = std::max(parent.x + parent.width + 60 - frame.x, 0);
    const int y = parent.y + static_cast<int>(0.7 * parent.height);
    return wxPoint(x, y);
}

void TricksFrame::ShowAtStoredPosition(bool show)
{
    if (show)
        kestro::widgets::KeepClientArea(*this);
    Show(show);
    // Later showings leave the frame where it is, so a position chosen by the user survives
    // hiding.
    if (show && firstShow) {
        if (!RestoreWindowGeometry(this))
            if (wxWindow* parent = GetParent())
                Move(PlaceBeside(parent->GetScreenRect(), GetSize()));
        firstShow = false;
    }
}

bool TricksFrame::IsAwayFromStoredPosition() const
{
    return IsShown() && GetPosition() != PARKED;
}

void TricksFrame::OnMove(wxMoveEvent& event)
{
    // Both positions are tested so that parking the frame never overwrites the stored geometry.
    if (event.GetPosition() != PARKED && GetPosition() != PARKED)
        SaveWindowGeometry(this);
    event.Skip();
}

void TricksFrame::OnClose(wxCloseEvent& event)
{
    // A close that can be refused just hides the list, because the same frame is shown again
    // later. Going through the main window lets the review-tricks option follow.
    if (event.CanVeto()) {
        event.Veto();
        if (TricksMainWindow* main = GetTricksMainWindow()) {
            main->SetReviewTricksChecked(false);
            main->FocusOnChat();
        } else {
            Hide();
        }
        return;
    }
    Destroy();
}

// ---- TrickLists -------------------------------------------------------------------------------

bool TrickLists::ShowTricks(bool show, bool dockSetting)
{
    // Acts on the list named by the setting and leaves the other as it is; moving between the two
    // is the work of DockTricks.
    if (dockSetting) {
        if (docked && docked->IsShown() != show) {
            docked->Show(show);
            if (wxWindow* parent = docked->GetParent())
                parent->Layout();
        }
    } else if (frame) {
        frame->ShowAtStoredPosition(show);
    }
    return true;
}

void TrickLists::DockTricks(bool dock)
{
    if (!docked || !frame)
        return;
    if (dock) {
        // If the list to be replaced is not showing, nothing is swapped, so a change of docking
        // does not bring up tricks the user has hidden.
        if (!frame->IsAwayFromStoredPosition())
            return;
        frame->ShowAtStoredPosition(false);
        docked->Show();
    } else {
        if (!docked->IsShown())
            return;
        frame->ShowAtStoredPosition(true);
        docked->Hide();
    }
    if (wxWindow* parent = docked->GetParent())
        parent->Layout();
}

bool TrickLists::IsShown() const
{
    return (docked && docked->IsShown()) || (frame && frame->IsAwayFromStoredPosition());
}

void TrickLists::SetHistory(History* history)
{
    // The weak references turn null when their windows are destroyed, so each list is tested
    // before use, here and in the methods below.
    for (TricksPanel* list : {docked.get(), frame ? frame->panel : nullptr})
        if (list)
            list->SetHistory(history);
}

void TrickLists::ClearHistory()
{
    for (TricksPanel* list : {docked.get(), frame ? frame->panel : nullptr})
        if (list)
            list->ClearHistory();
}

void TrickLists::Play()
{
    // Each list keeps its own play position, so both must get the call for every card to stay in
    // step.
    for (TricksPanel* list : {docked.get(), frame ? frame->panel : nullptr})
        if (list)
            list->Play(true);
}

void TrickLists::Refill()
{
    for (TricksPanel* list : {docked.get(), frame ? frame->panel : nullptr})
        if (list)
            list->Refill();
}

void TrickLists::SetBottomChair(const Chair& chair)
{
    for (TricksPanel* list : {docked.get(), frame ? frame->panel : nullptr})
        if (list)
            list->SetBottomChair(chair);
}

void TrickLists::SetPlayerName(const wxString& name, const Chair& chair)
{
    for (TricksPanel* list : {docked.get(), frame ? frame->panel : nullptr})
        if (list)
            list->SetPlayerName(name, chair);
}

void TrickLists::ApplyFont(const wxFont& font)
{
    for (TricksPanel* list : {docked.get(), frame ? frame->panel : nullptr})
        if (list) {
            list->SetFont(font);
            list->ApplyColoursAndFonts();
        }
}

void TrickLists::UpdateGUI()
{
    if (docked)
        docked->ApplyColoursAndFonts();
    if (frame)
        frame->UpdateGUI();
}

// Hides the floating frame and leaves the docked list and the contents of both untouched.
void TrickLists::Reset()
{
    if (frame)
        frame->ShowAtStoredPosition(false);
}

TrickLists* CreateTableTrickLists(wxWindow* tablePanel)
{
    auto* frame = new TricksFrame(tablePanel, TricksFrame::ID_FRAME, "TricksFrame", wxDefaultPosition, wxSize(400, 300),
                                  TricksFrame::STYLE);
    // The panel colours are chosen before the cells exist, so that each cell is coloured once.
    auto* docked = new TricksPanel;
    docked->usePanelColours = true;
    docked->Create(tablePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN, "TricksPanel");
    docked->EnableScrolling(true);
    docked->SetRoundedFrame(true);
    docked->ApplyColoursAndFonts();
    const CConfig* config = GetConfig();
    // Without a configuration the docked list starts hidden.
    docked->Show(config && config->DockTricks);
    return new TrickLists(docked, frame);
}

/*
 * Lets the member pick a call from a grid of cells, add an explanation and send it to the server.
 * Mouse and arrow keys both change the one selected cell through Select; the buttons and a
 * double-click end in Bid, which reads that cell, sends the call and closes the box, and closing
 * normally just hides it for the next use. Update must run before each use, since it decides which
 * cells can be chosen. The frame also remembers where and at what size it last placed itself, to
 * tell its own placing from the member's.
 */
#include "bidding/biddingboxframe.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "bidding/biddingfonts.h"
#include "bidding/biddingmainwindow.h"
#include "widgets/textctrl.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settingsui/windowgeometry.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"
#include "widgets/showwindow.h"
#include "widgets/toplevelstyle.h"

const wxColour BiddingBoxPanel::NORMAL_COLOUR(255, 255, 255);
const wxColour BiddingBoxPanel::HOVER_COLOUR(170, 255, 255);
const wxColour BiddingBoxPanel::SELECTED_COLOUR(0, 255, 255);

namespace {

wxString Text(const char* key)
{
    return kestro::widgets::TranslateText(key);
}

bool IsVugraphOperator()
{
    const User* me = ModelOwnUser();
    return me && me->isOperator;
}

// Prefers the frame the bidding main window reports and otherwise climbs from the window's parent.
// It starts at the parent because the box is itself a top-level window and would be its own
// answer. The result can be null.
wxTopLevelWindow* MainFrame(wxWindow* window)
{
    if (BiddingMainWindow* main = GetBiddingMainWindow())
        if (wxTopLevelWindow* frame = main->GetMainFrame())
            return frame;
    wxWindow* parent = window ? window->GetParent() : nullptr;
    return parent ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(parent)) : nullptr;
}

} // namespace

// ---- BiddingBoxPanel -------------------------------------------------------------------------

bool BiddingBoxPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // wxWANTS_CHARS makes the arrow keys arrive here as key events instead of being used up for
    // moving the focus between controls.
    if (!wxPanel::Create(parent, id, pos, size, style | wxWANTS_CHARS | wxTAB_TRAVERSAL, "panel"))
        return false;
    // The cells must exist before the size handler is bound, because DoLayout uses them without
    // checking.
    CreateControls();
    Bind(wxEVT_KEY_DOWN, &BiddingBoxPanel::OnKeyDown, this);
    Bind(wxEVT_CHAR, &BiddingBoxPanel::OnChar, this);
    Bind(wxEVT_SIZE, &BiddingBoxPanel::OnSize, this);
    Bind(wxEVT_PAINT, &BiddingBoxPanel::OnPaint, this);
    CentreOnParent();
    return true;
}

void BiddingBoxPanel::CreateControls()
{
    // Contract keys are level x 10 + strain, so they run from 11 to 75 with gaps: level 3, strain
    // 4 is key 34. The keys 81 to 83 extend the scheme with an eighth row. The cells are children
    // of this panel, which destroys them; the map only refers to them.
    for (int level = 1; level <= 7; ++level)
        for (int strain = 1; strain <= 5; ++strain)
            cells[level * 10 + strain] =
                new BidPanel(this, ::Bid(level, strain), wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN, "BidPanel");
    passCell = cells[81] = new BidPanel(this, ::Bid(81), wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN, "BidPanel");
    doubleCell = cells[82] =
        new BidPanel(this, ::Bid(82), wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN, "BidPanel");
    redoubleCell = cells[83] =
        new BidPanel(this, ::Bid(83), wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN, "BidPanel");
    // Mouse and key events do not travel from a child window up to its parent, so the panel has to
    // listen on each cell itself.
    for (auto& entry : cells) {
        BidPanel* cell = entry.second;
        cell->SetBackgroundColour(NORMAL_COLOUR);
        cell->Bind(wxEVT_ENTER_WINDOW, &BiddingBoxPanel::OnCellMouse, this);
        cell->Bind(wxEVT_LEAVE_WINDOW, &BiddingBoxPanel::OnCellMouse, this);
        cell->Bind(wxEVT_LEFT_DOWN, &BiddingBoxPanel::OnCellMouse, this);
        cell->Bind(wxEVT_KEY_DOWN, &BiddingBoxPanel::OnKeyDown, this);
    }
    SetMinSize(wxSize(150, 120));
}

bool BiddingBoxPanel::Update(const ::Bid& defaultCall, const ::Bid& lastContract, bool canDouble, bool canRedouble)
{
    // Double and redouble are governed by being shown or hidden, contracts by their enabled flag;
    // IsSelectable looks at both. The two cells occupy the same rectangle, so only one of them
    // should be allowed at a time.
    doubleCell->Show(canDouble);
    redoubleCell->Show(canRedouble);
    contract.Assign(lastContract);
    const bool everything = IsVugraphOperator();
    for (auto& entry : cells) {
        BidPanel* cell = entry.second;
        if (cell->call.level >= 1 && cell->call.level <= 7)
            cell->enabled = everything || cell->call > contract;
    }
    Refresh();
    // A cell that is no longer selectable loses the selection first, so Select takes the default.
    if (selected && !IsSelectable(selected)) {
        // Select refuses an unselectable default and then leaves the selection alone; without this
        // step a call that is no longer allowed could stay selected.
        selected->SetBackgroundColour(NORMAL_COLOUR);
        selected->Refresh();
        selected = nullptr;
    }
    // A call without a cell gives null here and clears the selection. A default that has a cell
    // but cannot be chosen leaves a still valid earlier selection in place.
    Select(FindCell(defaultCall));
    return true;
}

::Bid BiddingBoxPanel::GetSelectedBid() const
{
    return selected ? ::Bid(selected->call) : ::Bid();
}

bool BiddingBoxPanel::IsSelectable(const BidPanel* cell)
{
    return cell && cell->IsShown() && cell->enabled;
}

bool BiddingBoxPanel::Select(BidPanel* cell)
{
    if (cell && !IsSelectable(cell))
        return false;
    if (selected) {
        const ::Bid next = cell ? ::Bid(cell->call) : ::Bid();
        // The old cell turns white only when another call takes over. Clearing works the same way,
        // as the empty call (level 0, strain -1) matches no cell.
        if (selected->call.level != next.level || selected->call.strain != next.strain) {
            selected->SetBackgroundColour(NORMAL_COLOUR);
            selected->Refresh();
        }
    }
    selected = cell;
    if (cell) {
        cell->SetBackgroundColour(SELECTED_COLOUR);
        cell->Refresh();
    }
    return true;
}

BidPanel* BiddingBoxPanel::FindCell(const ::Bid& call) const
{
    // The empty call gives 0 x 10 - 1 = -1, which is no key, so the result is null.
    return FindCell(call.level * 10 + call.strain);
}

BidPanel* BiddingBoxPanel::FindCell(int key) const
{
    // Looked up with find because operator[] would add a null entry for an unknown key, and the
    // loops over cells use every entry unchecked.
    const auto found = cells.find(key);
    return found == cells.end() ? nullptr : found->second;
}

void BiddingBoxPanel::OnCellMouse(wxMouseEvent& event)
{
    BidPanel* cell = dynamic_cast<BidPanel*>(event.GetEventObject());
    if (cell) {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_ENTER_WINDOW) {
            // The selected cell keeps its colour while the pointer passes over it, and a disabled
            // cell shows no hover colour.
            if (cell->enabled && cell != selected) {
                cell->SetBackgroundColour(HOVER_COLOUR);
                cell->Refresh();
            }
        } else if (type == wxEVT_LEAVE_WINDOW) {
            if (cell->enabled && cell != selected) {
                cell->SetBackgroundColour(NORMAL_COLOUR);
                cell->Refresh();
            }
        } else if (type == wxEVT_LEFT_DOWN) {
            Select(cell);
        } else if (GetParent()) {
            GetParent()->GetEventHandler()->ProcessEvent(event);
        }
    }
    // Skipped so that the usual handling of the mouse event, such as taking the focus on a click,
    // still follows.
    event.Skip();
}

void BiddingBoxPanel::OnKeyDown(wxKeyEvent& event)
{
    // Moves the selection by computing a neighbouring key. Left and right stop at strains 1 and 5;
    // down may reach row 8, so from 73 it asks for 83 (redouble), while from 74 it asks for 84,
    // which has no cell. With nothing selected, down gives 1 x 10 - 1 = 9, also without a cell.
    int level = selected ? selected->call.level : 0;
    int strain = selected ? selected->call.strain : -1;
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        strain = std::max(strain - 1, 1);
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        strain = std::min(strain + 1, 5);
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        level = std::max(level - 1, 1);
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        level = std::min(level + 1, 8);
        break;
    default:
        // A key that is not skipped produces no character event and no default action, so all
        // other keys are passed on.
        event.Skip();
        return;
    }
    // A key onto a disabled or hidden cell leaves the selection where it is; a key without a cell
    // clears it.
    BidPanel* cell = FindCell(level * 10 + strain);
    Select(cell);
}

void BiddingBoxPanel::OnChar(wxKeyEvent& event)
{
    event.Skip();
}

void BiddingBoxPanel::OnSize(wxSizeEvent& event)
{
    DoLayout();
    event.Skip();
}

void BiddingBoxPanel::DoLayout()
{
    const wxSize size = GetClientSize();
    const int W = size.x;
    const int H = size.y;
    // Five columns leave 4 one-pixel gaps and eight rows leave 7; these numbers assume border is 1
    // and must change with it. The r pixels left over go one each to the first r columns. For W =
    // 153, w is 29 and r is 4: four columns are 30 wide, and the last starts at 124 and ends
    // exactly at 153.
    const int w = (W - 4) / 5;
    const int h = (H - 7) / 8;
    const int r = W - 4 - 5 * w;
    // A panel too small for one pixel per cell keeps its previous layout.
    if (w <= 0 || h <= 0)
        return;

    // The text must fit both ways, so the tighter limit counts: cells of 29 by 15 give min(10.15,
    // 9.75), cut to 9 points.
    const int points = static_cast<int>(std::min(0.35 * w, 0.65 * h));
    const wxFont font = bidding::FontForSize(points, bidding::WEIGHT_NORMAL);
    SetFont(font);
    // Existing children do not follow a later font change of their parent, so each cell is given
    // the font directly.
    for (auto& entry : cells)
        entry.second->SetFont(font);

    int y = border;
    for (int level = 1; level <= 7; ++level) {
        for (int c = 0; c < 5; ++c) {
            BidPanel* cell = cells[level * 10 + c + 1];
            const int x = c * (w + border) + std::min(c, r);
            cell->SetSize(x, y, w + (c < r ? 1 : 0), h);
        }
        y += h + border;
    }
    // Pass spans three columns and the two gaps between them, double or redouble the other two
    // columns and their gap. With w = 29 and r = 4, pass is 92 wide and the other starts at 93
    // with width 60, again ending at 153.
    passCell->SetSize(0, y, 3 * w + std::min(r, 3) + 2, h);
    const int x = 3 * (w + border) + std::min(r, 3);
    const int width = 2 * w + 1 + std::max(r - 3, 0);
    doubleCell->SetSize(x, y, width, h);
    redoubleCell->SetSize(x, y, width, h);
    Refresh();
}

void BiddingBoxPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (auto& entry : cells) {
        BidPanel* cell = entry.second;
        if (!cell->IsShown())
            continue;
        wxRect rect = cell->GetRect();
        // The grid lines are black rectangles one border larger than the cells, showing only in
        // the gaps around them. Hidden cells are left out, so no empty frame is drawn for them.
        rect.Inflate(border);
        dc.DrawRectangle(rect);
    }
}

// ---- BiddingBoxFrame -------------------------------------------------------------------------

BiddingBoxFrame::BiddingBoxFrame() = default;

BiddingBoxFrame::BiddingBoxFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool BiddingBoxFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    // Set before the controls are made, because children take over their parent's font when they
    // are created.
    SetFont(bidding::BaseFont(bidding::WEIGHT_NORMAL));
    CreateControls();
    // Fits the frame to its content and makes that its minimum size; it comes before the stored or
    // configured size is applied.
    GetSizer()->SetSizeHints(this);
    if (wxTopLevelWindow* main = MainFrame(this))
        SetIcons(main->GetIcons());
    SetName("BiddingBoxFrameX");
    LoadCaptions();

    // With restored geometry PlaceClear has not run, so placedAt keeps its default and
    // MovedByMember treats the place as the member's own.
    if (!RestoreWindowGeometry(this)) {
        UpdateSize();
        PlaceClear(true);
        placeOnShow = true;
    }
    // Bound after the first placing, so that these handlers, which save the geometry, do not run
    // for the steps above.
    Bind(wxEVT_MOVE, &BiddingBoxFrame::OnMove, this);
    Bind(wxEVT_SIZE, &BiddingBoxFrame::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &BiddingBoxFrame::OnClose, this);
    return true;
}

void BiddingBoxFrame::CreateControls()
{
    auto* frameSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(frameSizer);
    auto* inner =
        new wxPanel(this, ID_INNER_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
    frameSizer->Add(inner, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(column);

    grid = new BiddingBoxPanel;
    grid->Create(inner, BiddingBoxPanel::ID_PANEL);
    column->Add(grid, 1, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND);
    label = new wxStaticText(inner, wxID_STATIC, "Explain:");
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    explanation = new TextCtrl(inner, ID_EXPLANATION, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "text");
    row->Add(explanation, 1, wxEXPAND | wxALL, 5);

    buttonRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttonRow, 0, wxEXPAND);
    okButton = new wxButton(inner, ID_OK, "&OK");
    buttonRow->Add(okButton, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    okAlertButton = new wxButton(inner, ID_OK_ALERT, "OK + &Alert");
    buttonRow->Add(okAlertButton, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    // The grid's Create has to come first: BindCells reaches only cells that already exist.
    grid->BindCells(wxEVT_LEFT_DCLICK, &BiddingBoxFrame::OnCellDoubleClick, this);
    explanation->Bind(wxEVT_TEXT, &BiddingBoxFrame::OnTextChanged, this);
    explanation->SetMaxLength(255);
    okButton->Bind(wxEVT_BUTTON, &BiddingBoxFrame::OnOk, this);
    okAlertButton->Bind(wxEVT_BUTTON, &BiddingBoxFrame::OnOkAlert, this);
    okButton->SetDefault();
    SetDefaultItem(okButton);
}

void BiddingBoxFrame::LoadCaptions()
{
    SetTitle(Text("FBIDDINGBOX_TITLE"));
    label->SetLabel(Text("FBIDDINGBOX_MEANING"));
    okButton->SetLabel(Text("BUTTON_OK"));
    okAlertButton->SetLabel(Text("BUTTON_OK_ALERT"));
    // Translated captions differ in width, so the controls are laid out again.
    Layout();
}

void BiddingBoxFrame::Update(const ::Bid& defaultCall, const ::Bid& lastContract, bool canDouble, bool canRedouble,
                             bool required)
{
    // Kept for OnOkAlert, which is where it is enforced. The explanation line is not touched here:
    // text typed earlier stays until a call is sent.
    explanationRequired = required;
    grid->Update(defaultCall, lastContract, canDouble, canRedouble);
    grid->Refresh();
}

void BiddingBoxFrame::UpdateSize()
{
    // Read before the resizing below, so that the later placing goes by where the box stood when
    // the change began.
    const bool inCorner = !MovedByMember();
    if (const CConfig* config = GetConfig()) {
        const PixelSize size = config->GetBiddingBoxSize();
        SetSize(wxSize(size.width, size.height));
    }
    SetFont(bidding::ScaledFont(1, bidding::WEIGHT_NORMAL));
    buttonRow->Layout();
    grid->DoLayout();
    Layout();
    Refresh();
    // A box on the screen takes its place again for its new size once the main window has taken
    // the new text size too (a hidden one does when it shows).
    if (IsShown())
        CallAfter([this, inCorner] {
            // The call runs later from the event loop, and the box may have been hidden by then.
            if (IsShown())
                PlaceClear(inCorner);
        });
}

void BiddingBoxFrame::Bid(bool alert)
{
    try {
        // Update can leave nothing selected, and both buttons come here without checking, so this
        // is where an empty choice is stopped.
        if (!BiddingBoxPanel::IsSelectable(grid->selected))
            return;
        ::Bid call = grid->GetSelectedBid();
        call.alert = alert;
        call.explanation = explanation->GetValue();
        if (g_serverCommand)
            g_serverCommand->Bid(call);
        // Clearing and closing follow the sending, so if that throws, the error is reported and
        // the box stays open with its text. Clearing also raises a text event, through which
        // OnTextChanged enables OK again.
        explanation->Clear();
        // Without force the close can be vetoed, so OnClose hides the box instead of destroying
        // it.
        Close(false);
    } catch (const std::exception& e) {
        ::Raise("BiddingBoxFrame::Bid(bool)", e);
    }
}

void BiddingBoxFrame::PlaceClear(bool inCorner)
{
    wxTopLevelWindow* main = MainFrame(this);
    if (!main)
        return;
    const wxRect m = main->GetRect();
    const wxSize box = GetSize();
    // The box's bottom-right corner lies 10 pixels inside the main window's. A main window at
    // (100, 50) of 1000 by 700 and a box of 400 by 300 give (690, 440).
    const wxPoint corner(m.x + m.width - box.x - 10, m.y + m.height - box.y - 10);
    wxPoint at = inCorner ? corner : GetPosition();
    // Before the main window is on the screen its parts have no places yet.
    if (main->IsShown() && !main->IsIconized()) {
        // A main window that lies on no display falls back to the first one. The client area
        // leaves out task bars and the like.
        const int display = wxDisplay::GetFromWindow(main);
        const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
        BiddingMainWindow* services = GetBiddingMainWindow();
        const std::vector<wxRect> keepClear = services ? services->AreasBiddingBoxLeavesClear() : std::vector<wxRect>();
        // In the corner the box stays inside the main window as far as it can; where the member
        // put it, it keeps as near to that as the areas allow, inside the main window or not.
        at = inCorner ? kestro::widgets::ClearPlace(box, screen, m, keepClear, corner, true)
                      : kestro::widgets::ClearPlace(box, screen, wxRect(), keepClear, GetPosition());
    }
    // Moving only on a real change avoids needless move events, each of which saves the geometry.
    if (at != GetPosition())
        Move(at);
    // MovedByMember and OnSize compare against these values, so they are recorded even when the
    // box did not have to move.
    placedAt = at;
    placedSize = box;
    placedInCorner = inCorner;
}

bool BiddingBoxFrame::MovedByMember() const
{
    return placedAt == wxDefaultPosition || GetPosition() != placedAt;
}

bool BiddingBoxFrame::Show(bool show)
{
    // The place is settled before the base class shows the window, so the box does not appear
    // elsewhere and jump. Hiding, or showing a box already visible, skips the placing.
    if (show && !IsShown()) {
        // Whole on the screen and off the main window's parts the member needs, as the main window
        // lies now; the first time in its corner.
        PlaceClear(placeOnShow || !MovedByMember());
        placeOnShow = false;
        // The box appears where it is now, also where the place held for the showing of the
        // program's windows was taken before the corner was found.
        kestro::widgets::HoldPlace(*this);
    }
    return wxFrame::Show(show);
}

void BiddingBoxFrame::OnMove(wxMoveEvent&)
{
    SaveWindowGeometry(this);
}

void BiddingBoxFrame::OnSize(wxSizeEvent& event)
{
    SaveWindowGeometry(this);
    // Under a window manager the frame around the box (its title bar) may come only once the box
    // is on the screen, and the box grows around its area: a box where the program put it takes
    // its place again at the size it has now.
    if (IsShown() && !MovedByMember() && GetSize() != placedSize)
        CallAfter([this] {
            // Tested again because the box may have been hidden or moved since. PlaceClear also
            // records the new size, so of several queued calls the first does the work and the
            // rest find nothing to do.
            if (IsShown() && !MovedByMember() && GetSize() != placedSize)
                PlaceClear(placedInCorner);
        });
    event.Skip();
}

void BiddingBoxFrame::OnClose(wxCloseEvent& event)
{
    // A normal close is vetoed and only hides, which keeps the controls and any typed text for the
    // next turn. While the main window is iconized the box is not even hidden. A close that cannot
    // be vetoed destroys it.
    if (event.CanVeto()) {
        wxTopLevelWindow* main = MainFrame(this);
        if (!(main && main->IsIconized()))
            Hide();
        event.Veto();
        return;
    }
    Destroy();
}

void BiddingBoxFrame::OnOk(wxCommandEvent&)
{
    Bid(false);
}

void BiddingBoxFrame::OnOkAlert(wxCommandEvent&)
{
    // An alert that needs an explanation is held back while the line is empty: nothing is sent,
    // and after the message the focus goes to the line to be filled in.
    if (explanationRequired && explanation->GetValue().empty()) {
        ShowMessage(Text("FBIDDINGBOX_NOALERT_WARNING"), Text("STR_ALERT"), 4, this, 4);
        explanation->SetFocus();
        return;
    }
    Bid(true);
}

void BiddingBoxFrame::OnTextChanged(wxCommandEvent& event)
{
    // Text in the line rules out the plain OK, leaving the alerting button as the default that
    // Enter presses. Emptying the line, by hand or by Bid, reverses both.
    if (!explanation->GetValue().empty()) {
        okButton->Disable();
        okAlertButton->SetDefault();
        SetDefaultItem(okAlertButton);
    } else {
        okButton->Enable();
        okButton->SetDefault();
        SetDefaultItem(okButton);
    }
    event.Skip();
}

void BiddingBoxFrame::OnCellDoubleClick(wxMouseEvent& event)
{
    auto* cell = dynamic_cast<BidPanel*>(event.GetEventObject());
    // Skipped before the checks, so the event is passed on whichever way the method ends.
    event.Skip();
    // Only a cell that can be chosen sends: a double-click on a grey or hidden cell must not send
    // whatever else is selected.
    if (!BiddingBoxPanel::IsSelectable(cell))
        return;
    // Bid sends whatever the grid has selected, so the clicked cell has to become the selection
    // first.
    grid->Select(cell);
    Bid(false);
}

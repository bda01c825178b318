/*
 * Sets up the auction panel, a five-column grid inside an inner panel, together with the frame
 * that holds it and the simple claim and table-leaving windows. Constructing the panel runs its
 * whole creation: the wxWidgets window first, then the grid, then headers and colours. A new
 * history or bottom chair is stored before Refill is called, so that Refill works from the new
 * state.
 */
#include "bidding/biddingboxframe.h"
#include "bidding/biddingframe.h"
#include "bidding/claimdialog.h"

#include <wx/sizer.h>

BiddingBoxFrame::BiddingBoxFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
}

void BiddingBoxFrame::Update(const Bid&, const Bid&, bool, bool, bool) {}

void BiddingBoxFrame::UpdateSize() {}

bool BTBasePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The child controls need an existing parent window, so a failed creation returns before any
    // of them is made and innerPanel stays unset.
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    CreateControls();
    UpdateHeaders();
    ApplyColoursAndFonts();
    return true;
}

void BTBasePanel::CreateControls()
{
    innerPanel = new wxPanel(this, wxID_ANY);
    // The single argument is the number of columns. Columns 1 to 4 share spare width; column 0 is
    // left out and keeps the width its content needs.
    grid = new wxFlexGridSizer(5);
    for (int column = 1; column <= 4; ++column)
        grid->AddGrowableCol(column);
    innerPanel->SetSizer(grid);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(innerPanel, 1, wxEXPAND);
    SetSizer(sizer);
}

void BTBasePanel::UpdateHeaders() {}

void BTBasePanel::Draw() {}

bool BTBasePanel::SetFont(const wxFont& font)
{
    const bool changed = wxPanel::SetFont(font);
    // The font can be set before CreateControls has made the inner panel, hence the check.
    if (innerPanel)
        innerPanel->SetFont(font);
    UpdateHeaders();
    return changed;
}

void BTBasePanel::SetHistory(History* shown)
{
    // Only the pointer is kept, so the history must stay alive until it is replaced or
    // ClearHistory is called.
    history = shown;
    Refill();
}

void BTBasePanel::ClearHistory()
{
    history = nullptr;
    Refill();
}

void BTBasePanel::SetBottomChair(const Chair& chair)
{
    bottomChair = chair;
    Refill();
}

void BTBasePanel::SetPlayerName(const wxString& name, const Chair& chair)
{
    // The chair's number is the index into playerNames, so a chair that is not a player is ignored
    // rather than used as an index.
    if (chair.isPlayer())
        playerNames[static_cast<int>(chair)] = name;
}

void BTBasePanel::ApplyColoursAndFonts() {}

void BTBasePanel::UpdateLayout()
{
    Layout();
    Refresh();
}

BiddingPanel::BiddingPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
{
    Create(parent, id, pos, size, style, name);
}

void BiddingPanel::AddBid(const Bid&, bool) {}

BiddingFrame::BiddingFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    panel = new BiddingPanel(this, wxID_ANY);
}

void BiddingFrame::ShowAtStoredPosition(bool show)
{
    Show(show);
}

bool BiddingFrame::IsAwayFromStoredPosition() const
{
    // A hidden frame is never away; a shown one is as soon as either coordinate differs from
    // -8000.
    return IsShown() && GetPosition() != wxPoint(-8000, -8000);
}

void BiddingFrame::UpdateGUI() {}

ClaimDialog::ClaimDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style)
{
}

ClaimResponseFrame::ClaimResponseFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
}

void ClaimResponseFrame::SetClaim(int id, const wxString& text)
{
    claimId = id;
    claimText = text;
}

LeaveTableWarningDialog::LeaveTableWarningDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style)
{
}

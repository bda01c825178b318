#include "bidding/claimdialog.h"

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

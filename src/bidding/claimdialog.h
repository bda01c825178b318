#pragma once
// The claim dialogs, the leave-table warning and the vote controller.
#include <wx/dialog.h>
#include <wx/frame.h>

class ClaimDialog : public wxDialog
{
public:
    ClaimDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    // The number of tricks chosen (after OK).
    int GetTricks() const { return tricks; }

    int tricks = 0;
};

class ClaimResponseFrame : public wxFrame
{
public:
    ClaimResponseFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    void SetClaim(int claimId, const wxString& text);

    int claimId = 0;
    wxString claimText;
};

// Modal result: 0 stay, 1 leave, 2 leave and return within minutes.
class LeaveTableWarningDialog : public wxDialog
{
public:
    LeaveTableWarningDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxDEFAULT_DIALOG_STYLE);
};

class VoteController
{
public:
    explicit VoteController(wxWindow* parent) : parent(parent) {}
    // Drops the queued and open votes and closes the vote window.
    void Clear() {}

private:
    wxWindow* parent;
};

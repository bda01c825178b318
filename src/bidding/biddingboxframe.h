#pragma once
// The floating bidding box. For now it only exists: the box with its buttons follows.
#include <wx/frame.h>

class Bid;

class BiddingBoxFrame : public wxFrame
{
public:
    BiddingBoxFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    // Prepares the box for the user's call.
    void Update(const Bid& preselected, const Bid& contract, bool doubleAllowed, bool redoubleAllowed,
                bool explanationRequired);
    // Size and fonts for the current size index.
    void UpdateSize();
};

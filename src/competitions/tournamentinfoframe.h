#pragma once
// One tournament's information window and the played-game dialog.
#include <wx/arrstr.h>
#include <wx/frame.h>

#include "competitions/viewplayedgamedialog.h"

class Tournament;

class TournamentInfoFrame : public wxFrame
{
public:
    TournamentInfoFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_FRAME_STYLE);
    void UpdateInterface() {}
    void UpdateAll();
    void RequestParticipants();
    void UpdateParticipants(const wxArrayString& names) { participants = names; }

    Tournament* tournament = nullptr;
    wxArrayString participants;
};

#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"

#include "model/tournament.h"
#include "protocol/servercommand.h"
#include "widgets/hideonclose.h"

using kestro::widgets::HideOnClose;

VugraphOperatorFrame::VugraphOperatorFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    HideOnClose(this);
}

TournamentDirectorFrame::TournamentDirectorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    HideOnClose(this);
}

TournamentInfoFrame::TournamentInfoFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, caption, pos, size, style)
{
    HideOnClose(this);
}

void TournamentInfoFrame::UpdateAll()
{
    UpdateInterface();
    RequestParticipants();
}

void TournamentInfoFrame::RequestParticipants()
{
    if (g_serverCommand && tournament)
        g_serverCommand->TournamentParticipantsGet(tournament->id);
}

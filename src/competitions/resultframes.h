#pragma once
// The secondary result and tool windows of the main window.
#include <wx/frame.h>

#include "competitions/boardresultframe.h"
#include "competitions/competitionresultframe.h"
#include "competitions/tournamentdirectorframe.h"

class CBoard;
class History;
class Chair;

class VugraphOperatorFrame : public wxFrame
{
public:
    VugraphOperatorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_FRAME_STYLE);
    void SetPlayer(const Chair&, const wxString&) {}
    void Reset() {}
    void LoadRoomResult() {}
    void OnHistoryResult(History*) {}
    void SetCarryOver(const wxString&, const wxString&) {}
    void SetTeamNames(const wxString&, const wxString&, const wxString&, const wxString&) {}
};

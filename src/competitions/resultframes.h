#pragma once
// The secondary result and tool windows of the main window.
#include <wx/frame.h>

#include "competitions/boardresultframe.h"
#include "competitions/competitionresultframe.h"
#include "competitions/vugraphoperatorframe.h"

class CBoard;
class History;
class Chair;

class TournamentDirectorFrame : public wxFrame
{
public:
    TournamentDirectorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxDEFAULT_FRAME_STYLE);
};

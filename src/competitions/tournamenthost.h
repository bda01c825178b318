// What the tournament windows ask of the main window: moving to a tournament's lobby, opening a
// web page, the current tournament and the table the user is at. The main window installs its
// implementation; tests install a recording one.
#pragma once

#include <wx/string.h>

class Tournament;

class TournamentHost
{
public:
    virtual ~TournamentHost() = default;
    // Moves the user to the activity; tableId 1 stays in its lobby.
    virtual bool ChangeActivity(int activityId, int tableId) = 0;
    // Opens the address in the browser (http and https only).
    virtual bool FollowHyperlink(const wxString& address) = 0;
    // The tournament of the current activity, or null.
    virtual Tournament* GetCurrentTournament() = 0;
    // The id of the table the user is at, 0 when none.
    virtual int GetOwnTableId() const = 0;
};

// Installs (or clears with null) the host and returns the one installed before.
TournamentHost* SetTournamentHost(TournamentHost* host);
TournamentHost* GetTournamentHost();

class wxWindow;

// Asks one text in the program's input dialog over `parent`. True after OK, with the text (trailing
// blanks removed) in `value`; false after Cancel, and when `parent` is closed for good meanwhile
// (going offline), so that nothing is sent for a window that is gone.
bool AskTournamentText(wxWindow* parent, const wxString& title, const wxString& prompt, const wxString& initial,
                       int maxLength, wxString& value, const wxString& info = wxString());

// Ends the modal run of every dialog over `window` (its close for good is on the way).
void EndTournamentDialogs(wxWindow* window);

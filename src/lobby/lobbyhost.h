// What the lobby windows ask of the main window: joining and moving between activities, its busy
// state, the activity collection and the own user, and the people services (identity, private
// chat, contacts). The main window implements it; tests install a recording one.
#pragma once

#include <wx/string.h>

#include "model/activity.h"
#include "model/collection.h"

class ConventionCardDefaults;
class User;
class wxFrame;
class wxWindow;

class LobbyHost
{
public:
    virtual ~LobbyHost() = default;

    // The leave-game question when in a game, then CMD_TABLE_JOIN_BY_ID (1: the lobby).
    virtual void JoinTable(int tableId) = 0;
    // The same question, remembers both ids and sends CLI_ACTIVITY_CHANGE; the table is joined
    // when the change ends.
    virtual bool ChangeActivity(int activityId, int tableId) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsBusy() const = 0;
    // CLI_TOURNAMENT_INFO_GET for the current tournament.
    virtual void RequestTournamentInfo() = 0;
    // Shows and raises the tables window, refreshing it when asked.
    virtual void ShowTables(bool refresh) = 0;
    // The activities of the last CMD_ACTIVITY_LIST.
    virtual Collection<Activity>& GetActivities() = 0;
    // The id of the table the user is at (the table controller's table), 0 when none.
    virtual int GetOwnTableId() const = 0;
    virtual User& GetOwnUser() = 0;
    virtual void ShowIdentity(const wxString& userName) = 0;
    virtual void OpenChat(const wxString& userName) = 0;
    virtual void AddContact(const wxString& userName) = 0;
    // The main window (icon set, iconized state); may be null.
    virtual wxFrame* GetMainFrame() = 0;

    // What the identity and contacts windows use besides.
    // The convention-card store; null when there is none.
    virtual ConventionCardDefaults* GetConventionCards() { return nullptr; }
    // The scoring method (1 matchpoints, 2 Butler) of the table the user is at as player,
    // spectator or visitor; -1 when the user is at no table.
    virtual int GetTableScoring() const { return -1; }
    // The convention-card class of the user's current table (1 free to 4 red); 0 when none.
    virtual int GetTableCardClass() const { return 0; }
    // Shows (and raises) or hides a secondary window as the main window does it.
    virtual void ShowFrame(wxWindow* window, bool show, bool raise);
    // Plays the attention sound.
    virtual void PlayAttentionSound() {}
    // The contact dialog for the name over the given window (the contacts window when null).
    virtual void AddContactFrom(const wxString& userName, wxWindow*) { AddContact(userName); }
    // A line in the main window's message area in the notice colour.
    virtual void DisplayNotice(const wxString&) {}
    // The quick-match registration: the dialog, and on OK the registration sent.
    virtual void ShowCarouselSetup(bool /*withPartner*/) {}
    // The address in the default browser (http and https only).
    virtual void FollowHyperlink(const wxString&) {}
};

// The program's one host (the main window); null before it exists.
LobbyHost* GetLobbyHost();
// Installs a host and returns the previous one (tests restore it).
LobbyHost* SetLobbyHost(LobbyHost* host);

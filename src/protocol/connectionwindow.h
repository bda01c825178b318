// The main window's operations that its connection half (Connection) calls besides those of
// MainWindowReactions: dialogs, the busy cursor, and what going online or offline does to the
// windows. ClientFrame implements it; tests use a recording fake.
#pragma once

#include <wx/string.h>

class ConnectionWindow
{
public:
    virtual ~ConnectionWindow() = default;

    // Once the main window's shut-down has started, busy changes and socket events do nothing.
    virtual bool IsShuttingDown() const = 0;
    // The hourglass (true) or the standard cursor on every child frame and the main window.
    virtual void SetBusyCursor(bool busy) = 0;
    // The modal login dialog; on OK it applies the club, reloads the texts and calls
    // Connection::AutoConnect.
    virtual void ShowLoginDialog() = 0;
    // The modal password dialog; false on Cancel.
    virtual bool ShowPasswordDialog(wxString& password) = 0;
    // ClientFrame::CheckAndUpdateControls: one pass over the dirty flags.
    virtual void CheckAndUpdateControls() = 0;
    // The main timer's window tasks: focus logging, the delayed splitter restore, the title and
    // IdentityController::ClearCache.
    virtual void OnMainTimerTick() = 0;
    // True while those tasks have something to do (the main timer then ticks at its short period).
    virtual bool NeedsMainTimerTicks() const { return false; }
    // Called from the handler of a socket or timer event that changed nothing the windows show
    // (the keep-alive sent, its answer read, the socket ready for more bytes): unless the pass
    // over the controls in that event found something to do, the wake-up needs no idle round.
    virtual void EventChangedNothing() {}

    // ---- what a change of the location state does to the windows ----
    // TablesFrame::SetConnectionState
    virtual void SetTablesConnectionState(int state) = 0;
    // ClientFrame::UpdateTimerLabels
    virtual void UpdateTimerLabels(int kind, int seconds) = 0;
    // TableController::StartRoundTimer
    virtual void StartRoundTimer(int seconds) = 0;
    // LobbyPanel::SetActivity with the current activity
    virtual void ShowActivity() = 0;
    // Closes every tournament information window by force and empties their registry.
    virtual void CloseTournamentInfoFrames() = 0;
    // ClientFrame::ResetTable
    virtual void ResetTable() = 0;
    // IdentityController::CloseAll
    virtual void CloseIdentities() = 0;
    // ConventionCardDefaults::Clear
    virtual void ClearConventionCards() = 0;
    // ClientFrame::ShowTableView
    virtual void ShowTableView(bool show) = 0;
    // ClientFrame::ShowVugraphOperatorFrame
    virtual void ShowVugraphOperatorFrame(bool show) = 0;
    // Menu::EnableForLocation
    virtual void EnableForLocation(int state) = 0;

    // ---- going online or offline ----
    // Menu::EnableForConnection
    virtual void EnableForConnection(bool connected) = 0;
    // Hides the tournament director and competition results windows, the review of the bidding
    // and the played tricks.
    virtual void HideConnectionFrames() = 0;
    // ContactsFrame::ClearContacts
    virtual void ClearContacts() = 0;
    // TablesFrame::ClearLists, and hides the tables window when hide is true.
    virtual void ClearTableLists(bool hide) = 0;
    // ClientFrame::ClearUsers
    virtual void ClearUsers() = 0;
    // CommunicationPanel::EnableChat
    virtual void EnableChat(bool enable) = 0;
};

// The main window's operations that the protocol calls: socket writes, the busy state, the input
// hold, the message area and the reactions to server messages. ClientFrame implements it; tests
// use a recording fake.
#pragma once

#include <vector>

#include <wx/string.h>

#include "model/chair.h"
#include "protocol/messagemode.h"
#include "protocol/serverboxes.h"

class Activity;
class CBoard;
class Contact;
class History;
class MessageTokenizer;
class Table;
class TableViewReactions;
class Tournament;
class VoteController;
struct TeamNames;

// A user's identity card as IdentityController::SetIdentityData takes it.
struct IdentityData {
    wxString name;
    wxString fullName;
    wxString email;
    wxString personal;
    wxString systemCard;
    bool nameHidden = false;
    bool emailHidden = false;
    int level1 = 0;
    int level2 = 0;
    int stars1 = 0;
    int stars2 = 0;
};

class MainWindowReactions
{
public:
    virtual ~MainWindowReactions() = default;

    // Writes one message text to socket 1 (first) or socket 2; true when written.
    virtual bool SendToServer(const wxString& text, bool first) = 0;
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsBusy() const = 0;
    // Ends an input hold; with process the held bytes are processed at once.
    virtual void ReleaseInputHold(bool process) = 0;
    virtual bool IsInputHeld() const = 0;
    // Runs ServerRequest::HandleData without a socket from the event loop, after the current
    // event (stored messages that no socket event will bring up again).
    virtual void ScheduleHandleData() = 0;

    virtual void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1 = wxString(),
                                const wxString& a2 = wxString(), const wxString& a3 = wxString(),
                                const wxString& a4 = wxString(), const wxString& a5 = wxString()) = 0;

    // The table view's controller as the table record it holds; null when there is none.
    virtual Table* GetTableController() = 0;

    // Reactions reached by the dispatcher.
    virtual void UpdateTables(MessageTokenizer& tokenizer) = 0;
    virtual void UpdateTablesSrv(MessageTokenizer& tokenizer) = 0;
    virtual void EndRecovery() = 0;
    virtual void OnLogin(int result, const wxString& text) = 0;
    virtual void OnLoginRefused(int result, const wxString& text) = 0;
    // The reconnect-allowed flag of the connection.
    virtual void SetReconnectAllowed(bool allowed) = 0;

    // ---- reactions of the message handlers ----
    // The table view's controller; null when there is none.
    virtual TableViewReactions* GetTableView() = 0;
    // The table's vote controller; null when there is none.
    virtual VoteController* GetVoteController() = 0;

    virtual void UpdateTurn() = 0;
    virtual void InvalidateControls(bool now) = 0;
    virtual void InvalidateChatTargets() = 0;
    virtual void Claim(int claimId, int tricks) = 0;
    virtual void ClaimResponse(int claimId, int answer, Chair seat) = 0;
    virtual void OnAbort() = 0;
    virtual void UpdateTimerLabels(int kind, int seconds) = 0;

    virtual void SetConnectionState(int state) = 0;
    virtual void OnJoinedTable() = 0;
    virtual void OnSeatTaken() = 0;
    virtual void OnTableParameters() = 0;
    virtual void OnUserParameters() = 0;
    virtual void AddUser(const wxString& name, Chair seat, bool connected) = 0;
    virtual void RemoveUser(const wxString& name) = 0;
    virtual void ClearUsers() = 0;
    virtual void AddOwnUser() = 0;
    virtual void RefreshUserList() = 0;

    virtual void UpdateActivities() = 0;
    virtual void UpdateTableUsers(int tableId, MessageTokenizer& tokenizer) = 0;
    virtual void OnActivityChangeStart() = 0;
    virtual void OnActivityChangeEnd() = 0;

    virtual void OnConfig(const Activity& activity) = 0;
    virtual void OnServerVersion() = 0;
    virtual void OnLevelUpdate(int level, int scoring, int boards, int average, bool silent) = 0;
    virtual void AddContact(const wxString& name, bool known) = 0;
    virtual void OnSearchUserResult(const Contact& contact) = 0;
    virtual void RefreshContacts() = 0;
    virtual void OnContactMovement(const Contact& contact, bool unused) = 0;
    // IdentityController::SetIdentityData
    virtual void SetIdentityData(const IdentityData& data) = 0;
    // ChatHandler::ReceiveChat
    virtual void ReceiveChat(const wxString& text, const wxString& sender, const wxString& addressee,
                             const wxString& place, int kind, int role) = 0;
    virtual void ShowWebPage(const wxString& address) = 0;

    virtual void ShowTournamentInfo(Tournament& tournament) = 0;
    virtual void UpdateTournamentControls() = 0;
    virtual void UpdateRegistrationState(Tournament& tournament) = 0;
    virtual void TournamentParticipate(Tournament& tournament, int kind) = 0;
    virtual void UpdateTournamentInfoFrame(int tournamentId, const std::vector<wxString>& names) = 0;
    virtual void AskPartnerPayment(Tournament& tournament, const wxString& partner, int value) = 0;
    virtual void ShowPartnershipRequestResult(Tournament& tournament, const wxString& partner, int value) = 0;
    virtual void SetTeamNames(const TeamNames& names) = 0;
    virtual void SetMatchCarryover(int home, int visitors) = 0;
    virtual void OnHistoryResult(History* history, bool update) = 0;
    virtual void OnBoardResult(CBoard* board) = 0;
    virtual void OnBoardErase(CBoard* board) = 0;
    virtual void OnHistoryErase(History* history) = 0;
    virtual void OnHistoryByPlayerName(int boardId, const wxString& name, int historyId) = 0;

    // ---- what the system messages use ----
    // A message box of the server's: shown from the event loop once no other server box is open, so
    // that reading goes on meanwhile; a repeat of a box open or waiting is folded into it.
    virtual void ShowServerBox(const ServerBox& box) = 0;
    // ShowMessage over the main window, modal; returns the button pressed (2 yes, 4 OK, 8 no,
    // 16 cancel). For the member's own actions, not for what the server sends.
    virtual int ShowMessage(const wxString& text, const wxString& caption, int buttons, int defaults) = 0;
    virtual void RequestAttention(bool sound) = 0;
    // The attention sound, played at once without waiting for it.
    virtual void PlayAttentionSound() = 0;
    // Core::FollowHyperlink: the address in the default browser.
    virtual void FollowHyperlink(const wxString& address) = 0;
    virtual bool ChangeActivity(int activityId, int tableId) = 0;
    virtual void RaiseMainWindow() = 0;
    virtual void RefreshMainWindow() = 0;
};

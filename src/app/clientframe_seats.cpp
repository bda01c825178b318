// The main window moves the user between seats, tables, activities and the club, each after the
// same leave-the-game check; it keeps the registry of the users at the current table, the
// tournament controls, the saved keyboard focus, and passes table and contact data on to the
// windows that show them.
#include "app/clientframe.h"
#include "model/userstates.h"
#include "widgets/modalguard.h"

#include "app/appmessage.h"
#include "app/core.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "competitions/resultframes.h"
#include "lobby/contactsframe.h"
#include "lobby/identitycontroller.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/contact.h"
#include "model/tournament.h"
#include "model/user.h"
#include "protocol/connection.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"
#include "widgets/inputdialog.h"

#include <wx/button.h>

#include <exception>

namespace {

wxString Text(const char* key)
{
    return g_stringTable ? g_stringTable->Translate(key) : wxString(key);
}

// A line for the server's log.
void LogToServer(const char* text)
{
    if (g_serverCommand)
        g_serverCommand->SystemMessage(text);
}

} // namespace

// ---- leaving a game in progress ----

bool ClientFrame::ConfirmLeaveGame(bool ask)
{
    // A player in a game in progress is always warned. The leave-freely flag is true outside a
    // running tournament, that is at every ordinary board, so it cannot spare the question; inside
    // one the moves are disabled or refused anyway.
    if (!IsLeaveWarningDue() || (tableController && tableController->isCarousel))
        return true;
    if (ask) {
        LogToServer("User is given the choice to leave a game in progress...");
        // Only a clear Yes leaves; a box closed any other way keeps the user at the table.
        if (ShowMessage(Text("MSG_GAME_IN_PROGRESS"), "Kestrovane", MB_YES | MB_NO | MB_ICON_QUESTION, 6) != MB_YES) {
            LogToServer("User decides not to leave the game in progress.");
            return false;
        }
    }
    LogToServer("User leaves a game in progress!");
    return true;
}

// ---- moving ----

bool ClientFrame::Sit(const Chair& chair)
{
    if (!ConfirmLeaveGame(true))
        return false;
    // The server may refuse; ServerCommand::Sit also refuses some seats itself with a notice.
    if (g_serverCommand && tableController)
        g_serverCommand->Sit(tableController->host, chair);
    return true;
}

bool ClientFrame::JoinTable(int tableId)
{
    if (!ConfirmLeaveGame(true))
        return false;
    if (g_serverCommand)
        g_serverCommand->JoinTable(tableId, false);
    return true;
}

bool ClientFrame::JoinTableByName(const wxString& tableName)
{
    if (!ConfirmLeaveGame(true))
        return false;
    if (g_serverCommand)
        g_serverCommand->JoinTableByName(tableName);
    return true;
}

bool ClientFrame::ChangeActivity(int activityId, int tableId)
{
    if (!ConfirmLeaveGame(true))
        return false;
    // The table is joined when the server reports the end of the change (OnActivityChangeEnd).
    pendingActivityId = activityId;
    pendingTableId = tableId;
    if (g_serverCommand)
        g_serverCommand->ActivityChange(activityId);
    return true;
}

bool ClientFrame::LeaveClub()
{
    const int state = g_core->GetOwnUser().locationState;
    if (IsAtTable(state)) {
        if (!ConfirmLeaveGame(true))
            return false;
        if (g_serverCommand)
            g_serverCommand->JoinLobby(true);
        WaitForServerInput(300);
    }
    if (state >= LOCATION_LOBBY && state <= LOCATION_TABLE_GUEST) {
        // No automatic reconnect after leaving on purpose.
        if (connection) {
            connection->EndReconnectSeries();
            connection->SetReconnectAllowed(false);
        }
        if (menu && menu->FindItem(ID_CLUB_LEAVE))
            menu->Enable(ID_CLUB_LEAVE, false);
        if (g_serverCommand)
            g_serverCommand->Logout();
        SetConnected(false);
        DisplayMessage(MESSAGE_MODE_NOTICE, Text("MSG_LEAVE_CLUB"));
    }
    if (webWindow) {
        webWindow->Destroy();
        webWindow = nullptr;
    }
    return true;
}

void ClientFrame::ShowJoinTableDialog(const wxString& initial)
{
    if (IsBusy() || g_core->GetOwnUser().locationState == LOCATION_OFFLINE)
        return;
    auto* dialog = new InputDialog(this, Text("FDIALOGINPUT_JOIN_TABLE_TITLE"), Text("FDIALOGINPUT_JOIN_TABLE_PROMPT"),
                                   initial, 0);
    const bool ok = kestro::widgets::RunModal(dialog) == MB_OK;
    const wxString value = dialog->GetValue();
    dialog->Destroy();
    if (!ok || value.empty())
        return;
    if (value.Lower() == Text("STR_LOBBY").Lower())
        JoinTable(1);
    else
        JoinTableByName(value);
}

// ---- tournament controls ----

void ClientFrame::UpdateTournamentControls()
{
    try {
        Tournament* tournament = g_core->GetCurrentTournament();
        if (!tournament)
            return;
        auto enable = [this](int id, bool on) {
            if (menu && menu->FindItem(id))
                menu->Enable(id, on);
        };
        if (tablesFrame && tablesFrame->m_serve)
            tablesFrame->m_serve->Enable(false);
        enable(ID_HOSTING_SERVE, false);
        enable(ID_CLUB_TOURNAMENT_INFO, true);

        User& me = g_core->GetOwnUser();
        if (me.seat.isPlayer()) {
            if (tournament->status >= 1 && tournament->status <= 3)
                me.canLeaveGame = false;
            else if (tournament->status == 4)
                me.canLeaveGame = true;
        } else {
            me.canLeaveGame = true;
        }
        const bool free = me.canLeaveGame;
        const bool away = free && me.locationState != LOCATION_LOBBY;
        if (tablesFrame && tablesFrame->m_join)
            tablesFrame->m_join->Enable(free);
        enable(ID_LOCATION_VISITOR, away);
        enable(ID_LOCATION_SIT, away);
        enable(ID_LOCATION_SPECTATOR, away);
        enable(ID_LOCATION_JOIN, free);
        enable(ID_LOCATION_LEAVE, away);

        if (tableController)
            tableController->UpdateCompetition(*tournament);

        ActivityFrontPanel* front = lobbyPanel ? lobbyPanel->GetActivityPanel() : nullptr;
        if (front && tournament->status == 3 && tournament->valueA >= 1) {
            const wxString round = wxString::Format("%d/%d", tournament->valueA, tournament->rounds);
            front->SetInfo(g_stringTable ? g_stringTable->TranslateArgs("TIMER_LABEL_ROUND_END", round)
                                         : wxString("TIMER_LABEL_ROUND_END"));
        } else if (front && tournament->status == 4) {
            front->SetTitle(Text("STR_FINISHED"));
        }
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::UpdateTournamentControls()", e);
    }
}

// ---- focus ----

void ClientFrame::SaveFocus()
{
    savedFocus = wxWindow::FindFocus();
}

void ClientFrame::ResetFocus()
{
    // The weak reference reads as none once the window is gone.
    if (wxWindow* window = savedFocus.get())
        window->SetFocus();
}

// ---- the user registry ----

void ClientFrame::AddUser(const wxString& name, Chair seat, bool connected)
{
    if (name.empty())
        return;
    User* own = g_core->ownUser;
    User* user = nullptr;
    auto it = users.find(name);
    if (it != users.end()) {
        user = it->second;
    } else if (own && name == own->loginName) {
        // The own user is never copied: the table and the menus compare against that one object.
        user = own;
    } else {
        user = new User();
        user->Clear();
        user->loginName = name;
    }
    user->isConnected = connected;
    if (const CConfig* config = GetConfig())
        user->activityType = config->CurrentActivity.type;
    RegisterUser(user, seat);
}

void ClientFrame::RegisterUser(User* user, const Chair& chair)
{
    if (!user)
        return;
    // A name already registered keeps its first entry.
    users.emplace(user->loginName, user);
    if (vugraphOperatorFrame)
        vugraphOperatorFrame->SetPlayer(chair, user->loginName);
    if (tableController)
        tableController->SeatUser(user, chair);
}

void ClientFrame::RemoveUser(const wxString& name)
{
    auto it = users.find(name);
    if (it == users.end())
        return;
    User* user = it->second;
    if (tableController)
        tableController->RemoveUser(user);
    users.erase(it);
    if (user != g_core->ownUser)
        delete user;
}

void ClientFrame::ClearUsers()
{
    if (tableController)
        tableController->ClearPlayers();
    User* own = g_core ? g_core->ownUser : nullptr;
    for (auto& entry : users)
        if (entry.second != own)
            delete entry.second;
    users.clear();
    if (userList)
        userList->DeleteAllItems();
}

void ClientFrame::AddOwnUser()
{
    User* own = g_core->ownUser;
    User*& entry = users[own->loginName];
    if (entry && entry != own) {
        if (tableController)
            tableController->RemoveUser(entry);
        delete entry;
    }
    entry = own;
}

void ClientFrame::OnJoinedTable()
{
    ResetTable();
    RegisterUser(g_core->ownUser, CHAIR_VISITOR);
    chatTargetsDirty = true;
}

// ---- relays ----

void ClientFrame::OnTableParameters()
{
    if (tableController)
        tableController->RefreshInfo();
    RefreshUserList();
    controlsDirty = true;
}

void ClientFrame::RefreshUserList()
{
    if (userList && userList->IsShown())
        userList->UpdateUsers(users);
}

void ClientFrame::UpdateTableUsers(int tableId, MessageTokenizer& tokenizer)
{
    if (TablesFrame* tables = GetTablesFrame())
        tables->UpdateTableUsers(tableId, tokenizer);
}

void ClientFrame::UpdateActivities()
{
    if (TablesFrame* tables = GetTablesFrame())
        tables->UpdateActivities();
}

void ClientFrame::OnSearchUserResult(const Contact& found)
{
    // No contacts window yet: no contacts to update.
    if (!contactsFrame)
        return;
    Contact* contact = contactsFrame->FindContact(found.name);
    if (!contact)
        return;
    // The search answer's part only: name, code, note and the notification settings stay.
    contact->online = found.online;
    contact->location = found.location;
    contact->activity = found.activity;
    contactsFrame->SetLocation(*contact);
}

void ClientFrame::RefreshContacts()
{
    ClearContacts();
}

void ClientFrame::SetIdentityData(const IdentityData& data)
{
    if (identityController)
        identityController->SetIdentityData(data);
}

void ClientFrame::OnContactMovement(const Contact& contact, bool)
{
    if (ContactsFrame* contacts = GetContactsFrame())
        contacts->ProcessContact(contact);
}

// The main window moves the user between seats, tables, activities and the club, each after the
// same leave-the-game check, and passes table data on to the windows that show them.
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
        if (ShowMessage(TextOrKey("MSG_GAME_IN_PROGRESS"), "Kestrovane", MB_YES | MB_NO | MB_ICON_QUESTION, 6) !=
            MB_YES) {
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
        DisplayMessage(MESSAGE_MODE_NOTICE, TextOrKey("MSG_LEAVE_CLUB"));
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
    auto* dialog = new InputDialog(this, TextOrKey("FDIALOGINPUT_JOIN_TABLE_TITLE"),
                                   TextOrKey("FDIALOGINPUT_JOIN_TABLE_PROMPT"), initial, 0);
    const bool ok = kestro::widgets::RunModal(dialog) == MB_OK;
    const wxString value = dialog->GetValue();
    dialog->Destroy();
    if (!ok || value.empty())
        return;
    if (value.Lower() == TextOrKey("STR_LOBBY").Lower())
        JoinTable(1);
    else
        JoinTableByName(value);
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

// The main window's menu commands, the control-update pass and its connection state.
#include "app/clientframe.h"

#include "app/appmessage.h"
#include "app/core.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "chat/chathandler.h"
#include "chat/communicationpanel.h"
#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"
#include "conventions/conventioncarddefaults.h"
#include "lobby/lobbypanel.h"
#include "lobby/contactsframe.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/game.h"
#include "model/user.h"
#include "model/userstates.h"
#include "platform/resources.h"
#include "protocol/connection.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"
#include "widgets/attention.h"

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/timer.h>

void ClientFrame::OnMenu(wxCommandEvent& event)
{
    try {
        bool checked = event.IsChecked();
        // A key of the accelerator table sends the command without touching the check item: the new
        // state is the item's state turned over. A click in the menu has turned the item already.
        if (menu && !dynamic_cast<wxMenu *>(event.GetEventObject())) {
            if (wxMenuItem* item = menu->FindItem(event.GetId()); item && item->IsCheckable()) {
                checked = !item->IsChecked();
                item->Check(checked);
            }
        }
        RunMenuCommand(event.GetId(), checked);
        menu->UpdateControls();
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::OnMenu(wxCommandEvent &)", e);
    }
}

void ClientFrame::RunMenuCommand(int id, bool checked)
{
    CConfig* config = GetConfig();
    switch (id) {
    case ID_CLUB_OPTIONS:
        ShowOptionsDialog();
        break;
    case ID_CLOSE:
        Close();
        break;
    case ID_HELP_GETTING_STARTED:
        FollowClubPage("show.php?page=gettingstarted");
        break;
    case ID_HELP_ABOUT:
        ShowAboutDialog();
        break;
    case ID_CLUB_ENTER:
        ShowLoginDialog();
        break;
    case ID_CLUB_LEAVE:
        LeaveClub();
        break;
    case ID_CLUB_IDENTITY:
        identityController->ShowIdentity(g_core->GetOwnUser().loginName);
        break;
    case ID_CLUB_TOURNAMENT_INFO:
        if (g_serverCommand)
            g_serverCommand->TournamentInfoGet(config->CurrentActivity.id);
        break;
    case ID_HOSTING_SERVE:
        ShowServeTableDialog();
        break;
    case ID_HOSTING_TRANSFER:
        ShowTransferTableDialog();
        break;
    case ID_HOSTING_REMOVE_USER:
        ShowRemoveUserDialog();
        break;
    case ID_HOSTING_RESET_SCORE:
        if (g_serverCommand)
            g_serverCommand->ResetScore();
        break;
    case ID_HOSTING_NEW_BOARD:
        if (g_serverCommand && g_serverCommand->ExpectReply())
            g_serverCommand->NewBoard(tableController->id, 0);
        break;
    case ID_HOSTING_RESERVED_SEATS:
        if (g_serverCommand)
            g_serverCommand->TableParameters(checked);
        break;
    case ID_HOSTING_CREATE_LINKED_TABLE:
        ShowCreateLinkedTableDialog();
        break;
    case ID_HOSTING_START_MATCH:
        if (g_serverCommand && g_serverCommand->ExpectReply())
            g_serverCommand->TeamsStartMatch();
        break;
    case ID_HOSTING_SHORTEN_MATCH:
        if (!IsBusy()) {
            const wxString text = g_stringTable ? g_stringTable->Translate("MSG_TEAMS_SHORTEN_MATCH_CONFIRMATON")
                                                : wxString("MSG_TEAMS_SHORTEN_MATCH_CONFIRMATON");
            if (ShowMessage(text, "Kestrovane", MB_YES | MB_NO | MB_ICON_QUESTION, 6) != MB_NO && g_serverCommand &&
                g_serverCommand->ExpectReply())
                g_serverCommand->TeamsEndMatch();
        }
        break;
    case ID_HOSTING_MODERATOR_TABLE:
        if (g_serverCommand)
            g_serverCommand->SetVugraph(checked);
        break;
    case ID_HOSTING_SET_COMMENTATOR:
        ShowCommentatorDialog(true);
        break;
    case ID_HOSTING_REMOVE_COMMENTATOR:
        ShowCommentatorDialog(false);
        break;
    case ID_HOSTING_COURSE_SELECT:
        ShowSelectCourseDialog();
        break;
    case ID_HOSTING_TOURNAMENT_PANEL:
        ShowFrame(GetTournamentDirectorFrame(), true, true);
        break;
    case ID_HOSTING_VUGRAPH_PANEL: {
        // The menu item's rule, asked again: a vugraph activity and the operator's right.
        const User& me = g_core->GetOwnUser();
        const CConfig* config = GetConfig();
        if (config && config->CurrentActivity.type == ACTIVITY_VUGRAPH &&
            (me.isOperator || me.privilegeLevel >= PRIVILEGE_SUPERVISOR))
            ShowVugraphOperatorFrame(true);
        break;
    }
    case ID_LOCATION_JOIN:
        ShowJoinTableDialog(wxString());
        break;
    case ID_LOCATION_LEAVE:
        if (g_serverCommand && g_serverCommand->ExpectReply())
            JoinTable(1);
        break;
    case ID_LOCATION_SIT_NORTH:
    case ID_LOCATION_SIT_EAST:
    case ID_LOCATION_SIT_SOUTH:
    case ID_LOCATION_SIT_WEST:
        Sit(id - ID_LOCATION_SIT_NORTH);
        break;
    case ID_LOCATION_VISITOR:
        Sit(5);
        break;
    case ID_LOCATION_SPECTATOR:
        Sit(4);
        break;
    case ID_VIEW_CHAIR_NORTH:
    case ID_VIEW_CHAIR_NORTH + 1:
    case ID_VIEW_CHAIR_NORTH + 2:
    case ID_VIEW_CHAIR_WEST:
        tableController->SetViewChair(Chair(id - ID_VIEW_CHAIR_NORTH));
        controlsDirty = true;
        CheckAndUpdateControls();
        break;
    case ID_LOCATION_FOLLOW_NONE:
        if (g_serverCommand)
            g_serverCommand->FollowPlayer(wxString(), false);
        break;
    case ID_LOCATION_FOLLOW_NORTH:
    case ID_LOCATION_FOLLOW_NORTH + 1:
    case ID_LOCATION_FOLLOW_NORTH + 2:
    case ID_LOCATION_FOLLOW_WEST:
        // The name behind the item, not its label (a label escapes "&").
        if (g_serverCommand)
            g_serverCommand->FollowPlayer(menu->GetFollowName(id - ID_LOCATION_FOLLOW_NORTH), true);
        break;
    case ID_LOCATION_WATCH_DECLARER:
        tableController->SetWatchDeclarer(checked);
        controlsDirty = true;
        CheckAndUpdateControls();
        break;
    case ID_LOCATION_HIDE_CARDS_DEFENDERS:
        tableController->SetHideDefendersCards(checked);
        controlsDirty = true;
        CheckAndUpdateControls();
        break;
    case ID_PLAYING_CLAIM:
        OfferClaim();
        break;
    case ID_PLAYING_REVIEW_BIDDING:
        ShowReviewBidding(checked);
        break;
    case ID_PLAYING_DOCK_BIDDING:
        DockBidding(checked);
        break;
    case ID_PLAYING_VIEW_PREVIOUS_TRICK:
        ShowPreviousTrick(checked);
        break;
    case ID_PLAYING_UNDO:
        if (g_serverCommand && g_serverCommand->ExpectReply())
            g_serverCommand->Undo(tableController->id);
        break;
    case ID_VIEW_REVIEW_TRICKS:
        config->ShowTricksAfterLead = checked;
        SetReviewTricks(true);
        break;
    case ID_VIEW_DOCK_TRICKS:
        DockTricks(checked);
        break;
    case ID_VIEW_SHOW_PLAYED_CARDS:
        ShowPlayedCards(checked);
        break;
    case ID_VIEW_TABLES:
        ShowTables(true);
        break;
    case ID_VIEW_GAME_RESULTS:
        ShowFrame(GetBoardResultFrame(), true, true);
        break;
    case ID_VIEW_COMPETITION_RESULTS:
        ShowFrame(GetCompetitionResultFrame(), true, true);
        break;
    case ID_VIEW_CONTACTS:
        ShowFrame(GetContactsFrame(), true, true);
        break;
    case ID_VIEW_PLAYED_GAME:
        ShowViewPlayedGameDialog();
        break;
    case ID_DEBUG_LOG:
        g_core->ShowDebugFrame();
        break;
    case ID_DEBUG_TEST_CLAIM:
        RunTestClaim();
        break;
    case ID_DEBUG_EXPLORER:
        ShowExplorer();
        break;
    case ID_HELP_FAQ:
        FollowClubPage("show.php?page=faq");
        break;
    case ID_HELP_CCS_INFO:
        FollowClubPage("systeemkaarten.php");
        break;
    case ID_HELP_JORVGREEN:
        FollowClubPage("jorvgroen.php");
        break;
    case ID_HELP_JORVBLUE:
        FollowClubPage("jorvblauw.php");
        break;
    case ID_HELP_JORVRED:
        FollowClubPage("jorvrood.php");
        break;
    default:
        break;
    }
}

void ClientFrame::OnCloseWindow(wxCloseEvent& event)
{
    const bool canVeto = event.CanVeto();
    if (canVeto)
        event.Veto();
    ConfirmExit(canVeto);
}

void ClientFrame::OnQuit(wxCommandEvent&)
{
    ConfirmExit(true);
}

void ClientFrame::OnUserItemActivated(wxListEvent& event)
{
    try {
        identityController->ShowIdentity(userList->GetSelectedUserName());
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::OnUserItemActivated(wxListEvent&)", e);
    }
    event.Skip();
}

void ClientFrame::OnUsersColLeftClick(wxListEvent& event)
{
    try {
        userList->SortByColumn(2);
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::OnUsersColLeftClick(wxListEvent&)", e);
    }
    event.Skip();
}

void ClientFrame::InvalidateControls(bool now)
{
    controlsDirty = true;
    if (now)
        CheckAndUpdateControls();
}

void ClientFrame::CheckAndUpdateControls()
{
    if (attentionRequested) {
        attentionRequested = false;
        if (!wxTheApp->IsActive())
            kestro::widgets::RequestAttention(this);
    }
    if (soundPending) {
        soundPending = false;
        // The attention sound lives with the program's resources, never in the working folder.
        PlaySound(AttentionSoundPath());
    }
    if (controlsDirty || (connection && connection->AreControlsDirty())) {
        controlsDirty = false;
        if (connection)
            connection->SetControlsDirty(false);
        menu->UpdateControls();
        SetReviewTricks(true);
        tableController->RefreshTable();
        const CConfig* config = GetConfig();
        if (config && config->CurrentActivity.type == ACTIVITY_TOURNAMENT)
            UpdateTournamentControls();
    }
    if (chatTargetsDirty) {
        chatTargetsDirty = false;
        communicationPanel->UpdateTargets();
    }
    // The member's levels and place come with server messages: the title follows in the same pass.
    UpdateTitle();
}

// ---- connection state ----

void ClientFrame::Start()
{
    connection->Start();
    // The menus follow the state from the start, not only from the first socket event.
    CheckAndUpdateControls();
}

bool ClientFrame::NeedsMainTimerTicks() const
{
    return sashPending || (identityController && identityController->GetFrameCount() > 0);
}

void ClientFrame::OnMainTimerTick()
{
    UpdateTitle();
    if (identityController)
        identityController->ClearCache();
    if (sashPending) {
        sashPending = false;
        const int position = GetConfig()->GetFormSetting("splitTable");
        if (position != -1)
            upperSplitter->SetSashPosition(position);
    }
}

void ClientFrame::UpdateTitle()
{
    // The title names the member and his levels while he is in the club.
    wxString title = "Kestrovane";
    const User& me = g_core->GetOwnUser();
    if (me.locationState >= LOCATION_LOBBY && me.locationState <= LOCATION_TABLE_GUEST && g_stringTable)
        title = wxString::Format("%s - %s - %s", title, me.loginName, g_stringTable->UserLevelText(me, -1));
    if (const CConfig* config = GetConfig(); config && config->Instance != 0)
        title = wxString::Format("%ld-%s", static_cast<long>(config->Instance), title);
    if (GetTitle() != title)
        SetTitle(title);
}

void ClientFrame::SetConnectionState(int state)
{
    connection->SetConnectionState(state);
}

void ClientFrame::SetConnected(bool connected)
{
    connection->SetConnected(connected);
}

void ClientFrame::DestroySockets()
{
    if (connection)
        connection->DestroySockets();
}

void ClientFrame::WaitForServerInput(int ms)
{
    if (connection && connection->GetSocket())
        connection->GetSocket()->WaitForRead(ms);
}

bool ClientFrame::SendToServer(const wxString& text, bool first)
{
    return connection && connection->SendToServer(text, first);
}

void ClientFrame::SetBusy(bool on)
{
    if (connection)
        connection->SetBusy(on);
}

bool ClientFrame::IsBusy() const
{
    return connection && connection->IsBusy();
}

void ClientFrame::ReleaseInputHold(bool process)
{
    if (connection)
        connection->ReleaseInputHold(process);
}

bool ClientFrame::IsInputHeld() const
{
    return connection && connection->IsInputHeld();
}

void ClientFrame::ScheduleHandleData()
{
    // The pass reads the socket too: a read that found the buffer full is taken up again.
    CallAfter([this] {
        if (closing)
            return;
        if (connection)
            connection->HandleHeldInput();
        else if (serverRequest)
            serverRequest->HandleData(nullptr);
    });
}

void ClientFrame::EndRecovery()
{
    connection->EndRecovery();
}

void ClientFrame::SetReconnectAllowed(bool allowed)
{
    connection->SetReconnectAllowed(allowed);
}

// ---- what the connection does to the windows ----

void ClientFrame::SetBusyCursor(bool on)
{
    const wxCursor cursor = on ? wxCursor(wxCURSOR_WAIT) : wxNullCursor;
    SetCursor(cursor);
    for (wxWindow* child : GetChildren())
        if (child->IsTopLevel())
            child->SetCursor(cursor);
}

void ClientFrame::ShowActivity()
{
    if (lobbyPanel)
        lobbyPanel->SetActivity(GetConfig()->CurrentActivity);
}

void ClientFrame::CloseTournamentInfoFrames()
{
    for (auto& entry : tournamentWindows)
        entry.second->Close(true);
    tournamentWindows.clear();
}

void ClientFrame::CloseIdentities()
{
    if (identityController)
        identityController->CloseAll();
}

void ClientFrame::ClearConventionCards()
{
    if (g_core && g_core->conventionCards)
        g_core->conventionCards->Clear();
}

void ClientFrame::EnableForLocation(int state)
{
    if (menu)
        menu->EnableForLocation(state);
    // The main timer may sleep: leaving the club must not leave the member's name in the title.
    UpdateTitle();
}

void ClientFrame::EnableForConnection(bool connected)
{
    if (menu)
        menu->EnableForConnection(connected);
}

void ClientFrame::HideConnectionFrames()
{
    ShowFrame(tournamentDirectorFrame, false, false);
    ShowFrame(competitionResultFrame, false, false);
    // The review of the bidding and the played tricks show a board of the connection that went.
    ShowReviewBidding(false);
    if (tableController)
        tableController->HideReviewTricks();
    // The questions of the connection that went are not answered on the next one.
    serverBoxes.ClearWaiting();
}

void ClientFrame::ClearContacts()
{
    if (contactsFrame)
        contactsFrame->ClearContacts();
}

void ClientFrame::ClearTableLists(bool hide)
{
    if (!tablesFrame)
        return;
    tablesFrame->ClearLists();
    if (hide)
        tablesFrame->Hide();
}

void ClientFrame::EnableChat(bool enable)
{
    if (communicationPanel)
        communicationPanel->EnableChat(enable);
}

void ClientFrame::SetTablesConnectionState(int state)
{
    tablesConnectionState = state;
    if (tablesFrame)
        tablesFrame->SetConnectionState(state);
    if (state == 2)
        ScheduleTableViewAhead();
}

/*
 * Carries out what the lobby, bidding, chat and tournament windows ask of the main window. Many
 * calls go straight to the ClientFrame; others go to a controller, handler or panel that the frame
 * hands out, or to the application object for the data shared by the whole program. The frame's
 * parts are fetched anew on each call and tested for null, so a request made while one is absent
 * does nothing or gets a neutral answer such as 0, null or an empty string.
 */
#include "app/mainwindowhosts.h"

#include "app/clientframe.h"
#include "app/core.h"
#include "chat/chathandler.h"
#include "chat/communicationpanel.h"
#include "model/collection.h"
#include "lobby/contactsframe.h"
#include "lobby/tablesframe.h"
#include "model/userstates.h"
#include "platform/resources.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "table/tablecontroller.h"

void ClientFrameLobbyHost::JoinTable(int tableId)
{
    frame.JoinTable(tableId);
}

bool ClientFrameLobbyHost::ChangeActivity(int activityId, int tableId)
{
    return frame.ChangeActivity(activityId, tableId);
}

void ClientFrameLobbyHost::SetBusy(bool busy)
{
    frame.SetBusy(busy);
}

bool ClientFrameLobbyHost::IsBusy() const
{
    return frame.IsBusy();
}

void ClientFrameLobbyHost::RequestTournamentInfo()
{
    frame.RequestTournamentInfo();
}

void ClientFrameLobbyHost::ShowTables(bool refresh)
{
    frame.ShowTables(refresh);
}

Collection<Activity>& ClientFrameLobbyHost::GetActivities()
{
    // The result is a reference, so there is no way to answer "none": the application object and
    // its activities must exist before this is called.
    return g_core->GetActivities();
}

int ClientFrameLobbyHost::GetOwnTableId() const
{
    // The controller's id as it stands, or 0 without a controller. The tournament host's method of
    // the same name also looks at where the user is, so the two can differ for a user at no table.
    return frame.GetController() ? frame.GetController()->id : 0;
}

User& ClientFrameLobbyHost::GetOwnUser()
{
    // As with the activities, this needs the application object and its own user to exist already.
    return g_core->GetOwnUser();
}

void ClientFrameLobbyHost::ShowIdentity(const wxString& userName)
{
    if (frame.GetIdentityController())
        frame.GetIdentityController()->ShowIdentity(userName);
}

void ClientFrameLobbyHost::OpenChat(const wxString& userName)
{
    if (frame.GetChatHandler())
        frame.GetChatHandler()->OpenChat(userName, true);
}

void ClientFrameLobbyHost::AddContact(const wxString& userName)
{
    // The null parent is the difference from AddContactFrom, which passes on the window that
    // asked.
    if (frame.GetContactsFrame())
        frame.GetContactsFrame()->AddContactDialog(userName, true, nullptr);
}

wxFrame* ClientFrameLobbyHost::GetMainFrame()
{
    return &frame;
}

ConventionCardDefaults* ClientFrameLobbyHost::GetConventionCards()
{
    // Reads the pointer member, not the accessor of the same name, which dereferences it: before
    // the cards are created the caller gets null.
    return g_core ? g_core->conventionCards : nullptr;
}

int ClientFrameLobbyHost::GetTableScoring() const
{
    // A seat is needed as well as a controller: with a controller but CHAIR_NONE the answer is -1,
    // whatever scoring the controller holds. The order matters, since the seat is read through
    // g_core.
    if (!g_core || !frame.GetController() || g_core->GetOwnUser().seat == CHAIR_NONE)
        return -1;
    return frame.GetController()->scoring;
}

int ClientFrameLobbyHost::GetTableCardClass() const
{
    // Unlike the scoring, this does not depend on the user having a seat; 0 means that there is no
    // controller or that its value is 0.
    return frame.GetController() ? frame.GetController()->ccClass : 0;
}

void ClientFrameLobbyHost::ShowFrame(wxWindow* window, bool show, bool raise)
{
    frame.ShowFrame(window, show, raise);
}

void ClientFrameLobbyHost::PlayAttentionSound()
{
    frame.PlaySound(AttentionSoundPath());
}

void ClientFrameLobbyHost::AddContactFrom(const wxString& userName, wxWindow* parent)
{
    if (frame.GetContactsFrame())
        frame.GetContactsFrame()->AddContactDialog(userName, true, parent);
}

void ClientFrameLobbyHost::DisplayNotice(const wxString& text)
{
    frame.DisplayMessage(MESSAGE_MODE_NOTICE, text, wxString(), wxString(), wxString(), wxString());
}

void ClientFrameLobbyHost::ShowCarouselSetup(bool withPartner)
{
    frame.ShowCarouselSetup(withPartner);
}

void ClientFrameLobbyHost::FollowHyperlink(const wxString& address)
{
    if (g_core)
        g_core->FollowHyperlink(address);
}

void ClientFrameBiddingHost::ShowReviewBidding(bool show)
{
    frame.ShowReviewBidding(show);
}

void ClientFrameBiddingHost::DockBidding(bool dock)
{
    frame.DockBidding(dock);
}

void ClientFrameBiddingHost::FocusOnChat()
{
    frame.FocusOnChat();
}

wxTopLevelWindow* ClientFrameBiddingHost::GetMainFrame()
{
    return &frame;
}

Game* ClientFrameBiddingHost::GetGame()
{
    // Taken from the pointer member, so that null can be handed on while no game exists.
    return g_core ? g_core->game : nullptr;
}

std::vector<wxRect> ClientFrameBiddingHost::AreasBiddingBoxLeavesClear()
{
    return frame.AreasBiddingBoxLeavesClear();
}

wxWindow* ClientFrameChatHost::GetMainWindow()
{
    return &frame;
}

ChatHandler* ClientFrameChatHost::GetChatHandler()
{
    return frame.GetChatHandler();
}

bool ClientFrameChatHost::IsDebug() const
{
    // Without an application object debug mode counts as off.
    return g_core && g_core->IsDebug();
}

void ClientFrameChatHost::DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1,
                                         const wxString& a2, const wxString& a3, const wxString& a4, const wxString& a5)
{
    frame.DisplayMessage(mode, text, a1, a2, a3, a4, a5);
}

void ClientFrameChatHost::DisplayChatMessage(MessageModeEnum mode, const wxString& prefix, const wxString& text)
{
    // The panel takes the text before the prefix, the reverse of this method's order. Both are
    // strings, so a mix-up would compile without an error.
    if (frame.GetCommunicationPanel())
        frame.GetCommunicationPanel()->DisplayMessage(mode, text, prefix);
}

void ClientFrameChatHost::FocusOnChat()
{
    frame.FocusOnChat();
}

void ClientFrameChatHost::ShowSymbolTest()
{
    if (frame.GetCommunicationPanel())
        frame.GetCommunicationPanel()->ShowSymbolTest();
}

void ClientFrameChatHost::ShowFrame(wxWindow* window, bool show, bool raise)
{
    frame.ShowFrame(window, show, raise);
}

void ClientFrameChatHost::PlaySound(const wxString& path)
{
    frame.PlaySound(path);
}

void ClientFrameChatHost::ShowJoinTableDialog(const wxString& place)
{
    frame.ShowJoinTableDialog(place);
}

void ClientFrameChatHost::ShowIdentity(const wxString& userName)
{
    if (frame.GetIdentityController())
        frame.GetIdentityController()->ShowIdentity(userName);
}

bool ClientFrameChatHost::ExecuteTypedCommand(const wxString& text)
{
    // False has two meanings here: there is no controller to try the command, or the controller
    // itself returned false.
    return frame.GetController() && frame.GetController()->ExecuteTypedCommand(text);
}

wxString ClientFrameChatHost::GetPlayerName(int chair)
{
    // The number is cast to Chair without a range check, so the caller must pass a valid chair
    // value.
    return frame.GetController() ? frame.GetController()->GetPlayerName(Chair(chair)) : wxString();
}

const Table* ClientFrameChatHost::FindTableByName(const wxString& name)
{
    // Both tests are needed: the tables pointer starts as null and is still null for a time after
    // the application object exists.
    return g_core && g_core->tables ? g_core->tables->FindByName(name) : nullptr;
}

bool ClientFrameTournamentHost::ChangeActivity(int activityId, int tableId)
{
    return frame.ChangeActivity(activityId, tableId);
}

bool ClientFrameTournamentHost::FollowHyperlink(const wxString& address)
{
    // Passes the outcome back, which the lobby's version drops; false also when there is no
    // application object.
    return g_core && g_core->FollowHyperlink(address);
}

Tournament* ClientFrameTournamentHost::GetCurrentTournament()
{
    return g_core ? g_core->GetCurrentTournament() : nullptr;
}

int ClientFrameTournamentHost::GetOwnTableId() const
{
    // The controller keeps the lobby's id (1) while the user is at no table.
    const int state = g_core ? g_core->GetOwnUser().locationState : 0;
    // The location decides before the controller's id is looked at: for a user at no table, with
    // the controller's id at 1, the answer is 0 and not 1.
    if (!IsAtTable(state))
        return 0;
    return frame.GetController() ? frame.GetController()->id : 0;
}

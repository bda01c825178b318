// The main window's user list: the members it shows, their clicks, searches and identity data.
#include "app/clientframe.h"

#include "app/core.h"
#include "competitions/resultframes.h"
#include "conventions/conventioncarddefaults.h"
#include "lobby/contactsframe.h"
#include "lobby/identitycontroller.h"
#include "lobby/userlistctrl.h"
#include "model/contact.h"
#include "model/game.h"
#include "model/user.h"
#include "protocol/connection.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"

#include <exception>

void ClientFrame::OnUserItemActivated(wxListEvent& event)
{
    try {
        identityController->ShowIdentity(userList->GetSelectedUserName());
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::OnUserItemActivated(wxListEvent&)", e);
    }
    // Skip lets other handlers see the event too, also after an error was reported.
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

// ---- the user registry ----

void ClientFrame::AddUser(const wxString& name, Chair seat, bool connected)
{
    if (name.empty())
        return;
    User* own = g_core->ownUser;
    User* user = nullptr;
    auto it = users.find(name);
    // A known user keeps the same object, so pointers held by the table stay valid; only the
    // connection and activity type are refreshed.
    if (it != users.end()) {
        user = it->second;
    } else if (own && name == own->loginName) {
        // The own user is never copied: the table and the menus compare against that one object.
        user = own;
    } else {
        // Objects made here belong to the registry; RemoveUser and ClearUsers delete them.
        user = new User();
        user->Clear();
        user->loginName = name;
    }
    user->isConnected = connected;
    if (const CConfig* config = GetConfig())
        user->activityType = config->CurrentActivity.type;
    // Also called for a known user: the map then stays as it is, but the seat is passed on again.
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
    // The table lets go of the user first, while the object still exists; deleting comes last.
    if (tableController)
        tableController->RemoveUser(user);
    users.erase(it);
    // The own user belongs to Core, which deletes it in DeleteObjects, so the registry only
    // forgets it.
    if (user != g_core->ownUser)
        delete user;
}

void ClientFrame::ClearUsers()
{
    // Has to come before the deletions, or the table would be left with pointers to deleted users.
    if (tableController)
        tableController->ClearPlayers();
    // Without a core there is no own user to spare, and every entry is deleted.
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
    // The index operator makes a null entry for a missing name, and the reference lets the last
    // line fill it. The own login name must be set before this call, as it is the key.
    User*& entry = users[own->loginName];
    // Another object registered under the own name is taken off the table and deleted, so that one
    // object stands for the own user.
    if (entry && entry != own) {
        if (tableController)
            tableController->RemoveUser(entry);
        delete entry;
    }
    entry = own;
}

void ClientFrame::RefreshUserList()
{
    // A hidden list is not updated; it needs another call once it is shown.
    if (userList && userList->IsShown())
        userList->UpdateUsers(users);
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

void ClientFrame::SetIdentityData(const IdentityData& data)
{
    if (identityController)
        identityController->SetIdentityData(data);
}

// The main window's reactions to the server's messages in their first form: the chat line, message
// boxes, web pages and the attention sound. The windows they drive arrive with their subsystems.
#include "app/clientframe.h"

#include "app/core.h"
#include "app/menu.h"
#include "chat/chathandler.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/activity.h"
#include "model/user.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"
#include "widgets/messagedialog.h"

TableViewReactions* ClientFrame::GetTableView()
{
    return tableController;
}

void ClientFrame::ReceiveChat(const wxString& text, const wxString& sender, const wxString& addressee,
                              const wxString& place, int kind, int role)
{
    // The chat handler builds the line, plays the attention sound and feeds the private windows.
    if (chatHandler)
        chatHandler->ReceiveChat(text, sender, addressee, place, kind, role);
}

void ClientFrame::ShowMessageBox(const wxString& text, const wxString& a1, const wxString& a2, const wxString& a3,
                                 const wxString& a4, const wxString& a5)
{
    wxString line = text;
    ReplaceArgs(line, a1, a2, a3, a4, a5);
    ShowMessage(line, "Kestrovane", 4, 6);
}

int ClientFrame::ShowTournamentMessage(int tournamentId, const wxString& text, const wxString& caption, int buttons,
                                       int defaults)
{
    auto it = tournamentWindows.find(tournamentId);
    wxWindow* parent = it != tournamentWindows.end() && it->second->IsShown() ? it->second : nullptr;
    return ::ShowMessage(text, caption, buttons, parent, defaults);
}

void ClientFrame::PlayAttentionSound()
{
    PlaySound(AttentionSoundPath());
}

void ClientFrame::FollowHyperlink(const wxString& address)
{
    g_core->FollowHyperlink(address);
}

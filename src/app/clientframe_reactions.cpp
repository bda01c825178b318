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
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/errors.h"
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

void ClientFrame::ShowServerBox(const ServerBox& box)
{
    QueueServerBox(box);
}

bool ClientFrame::QueueServerBox(const ServerBox& box)
{
    switch (serverBoxes.Post(box)) {
    case ServerBoxQueue::Posted::Waiting:
        break;
    case ServerBoxQueue::Posted::Folded:
        CorePrint("Folded into the server box open or waiting: " + box.text.Left(200));
        return false;
    case ServerBoxQueue::Posted::Dropped:
        CorePrint("Too many server boxes waiting; dropped: " + box.text.Left(200));
        return false;
    }
    // Shown from the event loop, never inside the receive pass that brought it: the box's own loop
    // then reads and handles the server's next messages as usual.
    if (!serverBoxes.IsOpen() && !serverBoxDue) {
        serverBoxDue = true;
        CallAfter(&ClientFrame::ShowNextServerBox);
    }
    return true;
}

void ClientFrame::ShowNextServerBox()
{
    serverBoxDue = false;
    ServerBox box;
    if (closing || !serverBoxes.Open(box))
        return;
    int answer = 0;
    try {
        wxWindow* over = this;
        if (box.tournamentId != 0) {
            auto it = tournamentWindows.find(box.tournamentId);
            over = it != tournamentWindows.end() && it->second && it->second->IsShown() ? it->second : nullptr;
        }
        answer = over == this ? ShowMessage(box.text, box.caption, box.buttons, box.defaults)
                              : ::ShowMessage(box.text, box.caption, box.buttons, over, box.defaults);
        if (!closing && box.onAnswer)
            box.onAnswer(answer);
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::ShowNextServerBox()", e);
    }
    serverBoxes.Close();
    if (!closing && serverBoxes.Waiting() != 0 && !serverBoxDue) {
        serverBoxDue = true;
        CallAfter(&ClientFrame::ShowNextServerBox);
    }
}

void ClientFrame::PlayAttentionSound()
{
    PlaySound(AttentionSoundPath());
}

void ClientFrame::FollowHyperlink(const wxString& address)
{
    g_core->FollowHyperlink(address);
}

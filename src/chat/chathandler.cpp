/*
 * Routes incoming chat lines to the main window and to private chat windows, of which there is at
 * most one per peer. ReceiveChat derives colour mode and prefix from the sender's role and the
 * kind of chat, passes private lines to ShowPrivate and then shows the line in the main window.
 * The map of open windows is shared by all of this: OpenChat adds to it and OnChatClose removes
 * from it, so its pointers stay usable. A separate list of recent senders, newest first, lets the
 * user step through the conversations.
 */
#include "chat/chathandler.h"

#include "chat/chatframe.h"
#include "chat/chatmainwindow.h"
#include "model/modelapplication.h"
#include "model/table.h"
#include "model/user.h"
#include "model/userstates.h"
#include "platform/resources.h"
#include "protocol/serverboxes.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/stringtable.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

wxString Lower(const char* key)
{
    return TextOrKey(key).Lower();
}

wxString OwnName()
{
    const User* own = ModelOwnUser();
    return own ? own->loginName : wxString();
}

} // namespace

ChatHandler::ChatHandler(ChatMainWindow* window) : mainWindow(window)
{
    // The end position stands for "no partner chosen yet"; ShowNextPartner turns it into the first
    // entry.
    cursor = recent.end();
}

ChatHandler::~ChatHandler()
{
    // The windows that are still open must not call back into a handler that is gone.
    for (auto& entry : chats)
        entry.second->Unbind(wxEVT_CLOSE_WINDOW, &ChatHandler::OnChatClose, this);
}

// Wraps the name in control characters with a type sign: "anna" becomes character 2, "$anna",
// character 2. PlaceLink does the same with "@".
wxString ChatHandler::UserLink(const wxString& name)
{
    return wxString(wxChar(2)) + "$" + name + wxString(wxChar(2));
}

wxString ChatHandler::PlaceLink(const wxString& place)
{
    return wxString(wxChar(2)) + "@" + place + wxString(wxChar(2));
}

void ChatHandler::PlayAttentionSound()
{
    const CConfig* config = GetConfig();
    if (config && config->Beep2 && mainWindow)
        mainWindow->PlaySound(AttentionSoundPath());
}

bool ChatHandler::ReceiveChat(const wxString& text, const wxString& from, const wxString& to, const wxString& location,
                              int kind, int role)
{
    const User* own = ModelOwnUser();
    const wxString ownName = own ? own->loginName : wxString();

    wxString sender = UserLink(from);
    // Only the displayed name is translated; the table lookup further down still uses the raw
    // location.
    const wxString place = location == "#LOBBY#" ? TextOrKey("STR_LOBBY") : location;
    const wxString placeLink = PlaceLink(place);

    MessageModeEnum mode = MESSAGE_MODE_CHAT;
    // The role is handled before the kind because the kind may override the mode chosen here.
    switch (role) {
    case CHAT_ROLE_TEACHER:
        sender += TextOrKey("USER_ROLE_TEACHER_POSTFIX");
        mode = MESSAGE_MODE_TEACHER;
        break;
    case CHAT_ROLE_TOURNAMENT_DIRECTOR:
        sender += TextOrKey("USER_ROLE_TOURNAMENT_DIRECTOR_POSTFIX");
        mode = MESSAGE_MODE_DIRECTOR;
        break;
    case CHAT_ROLE_COMMENTATOR:
        sender += TextOrKey("USER_ROLE_COMMENTATOR_POSTFIX");
        mode = MESSAGE_MODE_PLAIN;
        break;
    case CHAT_ROLE_TOURNAMENT:
        sender = TextOrKey("USER_ROLE_TOURNAMENT");
        mode = MESSAGE_MODE_CHAT;
        break;
    default:
        break;
    }

    const wxString toWord = Lower("STR_TO");
    wxString prefix;
    bool privateFraming = false;
    switch (kind) {
    case CHAT_PRIVATE:
        privateFraming = true;
        // Only the plain chat mode turns private, so a teacher's private line keeps the teacher's
        // colour.
        if (mode == MESSAGE_MODE_CHAT)
            mode = MESSAGE_MODE_PRIVATE;
        break;
    case CHAT_TABLE:
        prefix = sender;
        break;
    case CHAT_SPECTATORS:
        prefix = sender + " " + toWord + " " + TextOrKey("FMAIN_CHAT_SPECTATORS");
        break;
    case CHAT_LEFT:
    case CHAT_RIGHT:
        privateFraming = true;
        break;
    case CHAT_EXPLANATION:
        prefix = sender + " " + toWord + " " + Lower("FMAIN_CHAT_EXPLANATION");
        break;
    case CHAT_LOBBY:
        if (own && own->locationState == LOCATION_LOBBY) {
            prefix = sender + " " + Lower("STR_AT") + " " + placeLink;
            if (mainWindow) {
                if (const Table* table = mainWindow->FindTableByName(location))
                    prefix += " " + (g_stringTable ? g_stringTable->TableSummaryText(table) : wxString());
            }
        } else {
            prefix = sender + " " + toWord + " " + TextOrKey("STR_LOBBY");
        }
        break;
    case CHAT_TOURNAMENT_DIRECTOR:
        privateFraming = true;
        mode = MESSAGE_MODE_DIRECTOR;
        break;
    case CHAT_ALL:
        prefix = sender + " " + toWord + " " + Lower("FMAIN_CHAT_ALL");
        break;
    case CHAT_SERVER:
        // An empty sender would give a link without a name, so a fixed word takes its place.
        prefix = from.empty() ? wxString("Server") : sender;
        mode = MESSAGE_MODE_NOTICE;
        PlayAttentionSound();
        break;
    default:
        prefix.clear();
        break;
    }

    if (privateFraming) {
        if (from == ownName) {
            // The server's echo of the user's own line.
            prefix = TextOrKey("STR_PRIVATE") + " " + toWord + " " + to;
        } else {
            // The bare name is kept, not the link text, because OpenLastPartner uses it to find
            // the window. Echoes of the user's own lines do not reach this point and make no
            // sound.
            lastSender = from;
            lastText = text;
            const bool toMe = to == ownName;
            if (toMe && own && own->isTournamentDirector && !location.empty())
                sender = sender + " " + Lower("STR_AT") + " " + placeLink;
            prefix = TextOrKey("STR_PRIVATE") + " " + Lower("STR_FROM") + " " + sender;
            // A line not addressed to the own name also shows its addressee: "private from anna to
            // ben".
            if (!toMe)
                prefix += " " + toWord + " " + to;
            PlayAttentionSound();
        }
    }

    if (kind == CHAT_PRIVATE)
        ShowPrivate(text, from, to);
    if (mainWindow)
        mainWindow->DisplayChatMessage(mode, prefix, text);
    return true;
}

ChatFrame* ChatHandler::FindChat(const wxString& peer) const
{
    auto found = chats.find(peer);
    return found == chats.end() ? nullptr : found->second;
}

bool ChatHandler::OpenChat(const wxString& peer, bool raise)
{
    ChatFrame* frame = FindChat(peer);
    bool created = false;
    if (!frame) {
        // Picks the lowest id not in use: with the first and third taken, a new window gets the
        // second.
        std::set<int> used;
        for (const auto& entry : chats)
            used.insert(entry.second->GetId());
        int id = FIRST_WINDOW_ID;
        while (used.count(id))
            ++id;
        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW |
                     wxFRAME_NO_TASKBAR | wxCLIP_CHILDREN;
        if (GetConfig() && GetConfig()->ChatOnTop)
            style |= wxSTAY_ON_TOP;
        wxWindow* parent = mainWindow ? mainWindow->GetMainWindow() : nullptr;
        frame = new ChatFrame(mainWindow, parent, id, peer, wxDefaultPosition, wxSize(400, 300), style);
        // Handlers added with Bind run before the frame's own event table, so the map entry is
        // gone before the frame destroys itself.
        frame->Bind(wxEVT_CLOSE_WINDOW, &ChatHandler::OnChatClose, this);
        chats[peer] = frame;
        created = true;
    }
    if (mainWindow)
        mainWindow->ShowFrame(frame, true, raise);
    // True means newly created, not merely shown; OpenLastPartner depends on the difference.
    return created;
}

void ChatHandler::OnChatClose(wxCloseEvent& event)
{
    if (auto* frame = dynamic_cast<ChatFrame*>(event.GetEventObject())) {
        auto found = chats.find(frame->GetPeer());
        if (found != chats.end() && found->second == frame)
            chats.erase(found);
    }
    // Without Skip the frame's own OnClose would not run, and the window would neither save its
    // geometry nor go away.
    event.Skip();
}

bool ChatHandler::ShowPrivate(const wxString& text, const wxString& from, const wxString& to)
{
    const bool own = from == OwnName();
    // The conversation belongs to the other side: for the user's own echoed line that is the
    // addressee, otherwise the sender.
    const wxString peer = own ? to : from;
    const MessageModeEnum mode = own ? MESSAGE_MODE_CHAT : MESSAGE_MODE_PRIVATE;
    // A window per peer, and only a few opened this way: a line from another peer waits in the
    // main window's chat (where every private line is shown) until the member opens its window.
    if (GetConfig() && GetConfig()->AutoShowChat) {
        // The limit counts all open chat windows, including those the user opened. A peer who
        // already has a window is not held back by it.
        if (FindChat(peer) || chats.size() < MAX_UNASKED_WINDOWS)
            OpenChat(peer, false);
        else
            CorePrint("Private chat with '" + peer.Left(64) +
                      "' not opened: " + wxString::Format("%zu chat windows are open", chats.size()));
    }
    ChatFrame* frame = FindChat(peer);
    if (!frame)
        return false;
    frame->DisplayMessage(mode, from + "> " + text);
    if (!own) {
        // Moves the sender to the front without duplicates: [ben, anna] becomes [anna, ben] after
        // a line from anna. Removing an entry may invalidate the cursor, so it is set again at
        // once.
        recent.remove(peer);
        recent.push_front(peer);
        cursor = recent.begin();
    }
    return true;
}

void ChatHandler::OpenLastPartner()
{
    if (lastSender.empty())
        return;
    // Only a new window is given the last line, so one that was already open does not get it
    // again.
    if (OpenChat(lastSender, true))
        ShowPrivate(lastText, lastSender, OwnName());
}

// Shows the next recent partner that still has a window. With [A, B, C], the cursor on A and A as
// current, it shows B and leaves the cursor on C; after C it wraps round to A. Each further round
// has erased an entry, so the loop ends when a window is found or the list is empty.
void ChatHandler::ShowNextPartner(const wxString& current)
{
    wxString name = current;
    for (;;) {
        if (recent.empty())
            return;
        if (cursor == recent.end())
            cursor = recent.begin();
        if (*cursor == name) {
            ++cursor;
            if (cursor == recent.end())
                cursor = recent.begin();
        }
        ChatFrame* frame = FindChat(*cursor);
        if (frame) {
            if (mainWindow)
                mainWindow->ShowFrame(frame, true, true);
            ++cursor;
            return;
        }
        cursor = recent.erase(cursor);
        // After an entry without a window is dropped, the next one is taken without comparing it
        // to the current peer.
        name.clear();
    }
}

void ChatHandler::CloseAll()
{
    // Closing a window erases its entry through OnChatClose, so the frames are copied first;
    // iterating over the map itself would leave an invalid iterator.
    std::vector<ChatFrame*> frames;
    for (const auto& entry : chats)
        frames.push_back(entry.second);
    for (ChatFrame* frame : frames)
        frame->Close(true);
}

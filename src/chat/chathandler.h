#pragma once
// ChatHandler: turns every incoming chat line into the line the user sees (prefix with user and
// place links, colour, attention sound) and keeps the private chat windows, one per peer, with
// the last private sender and a most-recent-first list of private partners.
#include <wx/event.h>

#include <list>
#include <map>

#include "protocol/messagemode.h"

class ChatFrame;
class ChatMainWindow;

// The integer kind of a chat line on the wire.
enum ChatKind : int {
    CHAT_PRIVATE = 0,
    CHAT_TABLE = 1,
    CHAT_SPECTATORS = 2,
    CHAT_LEFT = 3,
    CHAT_RIGHT = 4,
    CHAT_EXPLANATION = 5,
    CHAT_LOBBY = 6,
    CHAT_TOURNAMENT_DIRECTOR = 7,
    CHAT_ALL = 8,
    CHAT_SERVER = 9,
};

// The sender's role of an incoming chat line; other values mean none.
enum ChatRole : int {
    CHAT_ROLE_TEACHER = 1,
    CHAT_ROLE_TOURNAMENT_DIRECTOR = 2,
    CHAT_ROLE_COMMENTATOR = 4,
    CHAT_ROLE_TOURNAMENT = 8,
};

class ChatHandler : public wxEvtHandler
{
public:
    enum { FIRST_WINDOW_ID = 100 };

    explicit ChatHandler(ChatMainWindow* mainWindow);
    ~ChatHandler() override;
    ChatHandler(const ChatHandler&) = delete;
    ChatHandler& operator=(const ChatHandler&) = delete;

    // One incoming CMD_CHAT; always true.
    bool ReceiveChat(const wxString& text, const wxString& from, const wxString& to, const wxString& location, int kind,
                     int role);
    // Shows the peer's window, creating it when missing; true when it was created.
    bool OpenChat(const wxString& peer, bool raise);
    // Puts a private line into the peer's window; true when a window showed it.
    bool ShowPrivate(const wxString& text, const wxString& from, const wxString& to);
    void OpenLastPartner();
    // Brings the window of the next recent partner (after current) to the front.
    void ShowNextPartner(const wxString& current);
    // Closes every private window, by force.
    void CloseAll();

    const wxString& GetLastPrivateSender() const { return lastSender; }
    const wxString& GetLastPrivateText() const { return lastText; }
    const std::list<wxString>& GetRecentPartners() const { return recent; }
    ChatFrame* FindChat(const wxString& peer) const;
    const std::map<wxString, ChatFrame*>& GetChats() const { return chats; }

    // The user link and the place link of the chat-line markup.
    static wxString UserLink(const wxString& name);
    static wxString PlaceLink(const wxString& place);

private:
    void OnChatClose(wxCloseEvent& event);
    void PlayAttentionSound();

    ChatMainWindow* mainWindow;
    std::map<wxString, ChatFrame*> chats;
    std::list<wxString> recent;
    std::list<wxString>::iterator cursor;
    wxString lastSender;
    wxString lastText;
};

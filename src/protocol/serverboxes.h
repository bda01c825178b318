// The message boxes that the server's messages put up (a ban, a question whether to go to the
// lobby or to a tournament, ...): one at a time, the others waiting in order, and a box that is
// already open or waiting never twice.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include <wx/string.h>

struct ServerBox {
    wxString text;
    wxString caption = "Kestrovane";
    // ShowMessage's button and icon bits and default mask.
    int buttons = 4;
    int defaults = 6;
    // 0: over the main window; a tournament's id: over its information window when that is open,
    // and without a parent otherwise (so for -1).
    int tournamentId = 0;
    // Boxes of one key are the same message: a repeat is folded into the one open or waiting. An
    // empty key stands for the caption and the text.
    wxString key;
    // Called with the button pressed (2 yes, 4 OK, 8 no, 16 cancel) once the box has closed.
    std::function<void(int answer)> onAnswer;

    wxString Key() const { return key.empty() ? caption + "\n" + text : key; }
};

// Windows of one kind (private chats, tournament windows, browser pages) that the server's messages
// may open without the member asking, at once; beyond it, what they bring goes only to the chat or
// the log. Questions and notices are server boxes (ServerBoxQueue).
constexpr size_t MAX_UNASKED_WINDOWS = 3;

class ServerBoxQueue
{
public:
    // Boxes that may wait behind the open one; a server that sends more has them dropped.
    static constexpr size_t MAX_WAITING = 8;

    enum class Posted {
        Waiting, // queued, shown in its turn
        Folded,  // the same message is open or waiting already
        Dropped, // too many waiting
    };
    // A repeat of the open box is dropped; a repeat of a waiting one takes its place in the queue,
    // so that the box shows the newest text and answers with the newest reaction.
    Posted Post(ServerBox box);
    // Takes the next waiting box and marks it open; false while one is open or none waits.
    bool Open(ServerBox& box);
    // The open box has been answered.
    void Close();
    // Forgets the waiting boxes (the open one stays open until answered).
    void ClearWaiting();

    bool IsOpen() const { return m_open; }
    size_t Waiting() const { return m_waiting.size(); }

private:
    std::deque<ServerBox> m_waiting;
    bool m_open = false;
    wxString m_openKey;
};

/*
 * Holds the program-wide host pointer, which it never deletes, and the default way to show, raise
 * or hide a window.
 */
#include "lobby/lobbyhost.h"
#include "widgets/showwindow.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace {
LobbyHost* g_lobbyHost = nullptr;
}

LobbyHost* GetLobbyHost()
{
    return g_lobbyHost;
}

LobbyHost* SetLobbyHost(LobbyHost* host)
{
    LobbyHost* previous = g_lobbyHost;
    g_lobbyHost = host;
    return previous;
}

void LobbyHost::ShowFrame(wxWindow* window, bool show, bool raise)
{
    if (!window)
        return;
    auto* topLevel = dynamic_cast<wxTopLevelWindow*>(window);
    // Hiding, and windows that are not top-level, need only plain Show and Raise; the widget
    // helpers take top-level windows.
    if (!show || !topLevel) {
        window->Show(show);
        if (show && raise)
            window->Raise();
        return;
    }
    if (raise)
        kestro::widgets::BringToFront(topLevel);
    else
        kestro::widgets::ShowTopLevel(topLevel);
}

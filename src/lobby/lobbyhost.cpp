#include "lobby/lobbyhost.h"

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
    window->Show(show);
    if (show && raise)
        window->Raise();
}

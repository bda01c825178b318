#include "lobby/lobbyhost.h"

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

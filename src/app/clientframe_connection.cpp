// The main window's connection to the server: its state, the sockets, what is sent and the wait for input.
#include "app/clientframe.h"

#include "app/menu.h"
#include "competitions/resultframes.h"
#include "lobby/tablesframe.h"
#include "protocol/connection.h"
#include "protocol/serverrequest.h"
#include "table/tablecontroller.h"

// ---- connection state ----

void ClientFrame::Start()
{
    connection->Start();
    // The menus follow the state from the start, not only from the first socket event.
    CheckAndUpdateControls();
}

void ClientFrame::SetConnectionState(int state)
{
    connection->SetConnectionState(state);
}

void ClientFrame::SetConnected(bool connected)
{
    connection->SetConnected(connected);
}

void ClientFrame::DestroySockets()
{
    if (connection)
        connection->DestroySockets();
}

void ClientFrame::WaitForServerInput(int ms)
{
    if (connection && connection->GetSocket())
        connection->GetSocket()->WaitForRead(ms);
}

bool ClientFrame::SendToServer(const wxString& text, bool first)
{
    return connection && connection->SendToServer(text, first);
}

void ClientFrame::ScheduleHandleData()
{
    // The pass reads the socket too: a read that found the buffer full is taken up again.
    CallAfter([this] {
        if (closing)
            return;
        if (connection)
            connection->HandleHeldInput();
        else if (serverRequest)
            serverRequest->HandleData(nullptr);
    });
}

void ClientFrame::EndRecovery()
{
    connection->EndRecovery();
}

void ClientFrame::SetReconnectAllowed(bool allowed)
{
    connection->SetReconnectAllowed(allowed);
}

void ClientFrame::EnableForConnection(bool connected)
{
    if (menu)
        menu->EnableForConnection(connected);
}

void ClientFrame::HideConnectionFrames()
{
    ShowFrame(tournamentDirectorFrame, false, false);
    ShowFrame(competitionResultFrame, false, false);
    // The review of the bidding and the played tricks show a board of the connection that went.
    ShowReviewBidding(false);
    if (tableController)
        tableController->HideReviewTricks();
    // The questions of the connection that went are not answered on the next one.
    serverBoxes.ClearWaiting();
}

void ClientFrame::SetTablesConnectionState(int state)
{
    tablesConnectionState = state;
    if (tablesFrame)
        tablesFrame->SetConnectionState(state);
    if (state == 2)
        ScheduleTableViewAhead();
}

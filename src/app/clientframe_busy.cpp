// The main window's busy state: the held input, the busy cursor and the activity shown.
#include "app/clientframe.h"

#include "competitions/resultframes.h"
#include "lobby/lobbypanel.h"
#include "protocol/connection.h"
#include "settings/config.h"

void ClientFrame::SetBusy(bool on)
{
    if (connection)
        connection->SetBusy(on);
}

bool ClientFrame::IsBusy() const
{
    return connection && connection->IsBusy();
}

void ClientFrame::ReleaseInputHold(bool process)
{
    if (connection)
        connection->ReleaseInputHold(process);
}

bool ClientFrame::IsInputHeld() const
{
    return connection && connection->IsInputHeld();
}

// ---- what the connection does to the windows ----

void ClientFrame::SetBusyCursor(bool on)
{
    const wxCursor cursor = on ? wxCursor(wxCURSOR_WAIT) : wxNullCursor;
    SetCursor(cursor);
    for (wxWindow* child : GetChildren())
        if (child->IsTopLevel())
            child->SetCursor(cursor);
}

void ClientFrame::ShowActivity()
{
    if (lobbyPanel)
        lobbyPanel->SetActivity(GetConfig()->CurrentActivity);
}

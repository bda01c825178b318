// The main window's timer and its title.
#include "app/clientframe.h"

#include "app/core.h"
#include "competitions/resultframes.h"
#include "lobby/identitycontroller.h"
#include "lobby/lobbypanel.h"
#include "model/game.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/connection.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"

#include <wx/splitter.h>

// Ticks are wanted while a sash position waits to be applied or while identity frames are open.
bool ClientFrame::NeedsMainTimerTicks() const
{
    return sashPending || (identityController && identityController->GetFrameCount() > 0);
}

void ClientFrame::OnMainTimerTick()
{
    UpdateTitle();
    if (identityController)
        identityController->ClearCache();
    // The flag is cleared first, so each request moves the sash once and later ticks leave the
    // user's own position alone.
    if (sashPending) {
        sashPending = false;
        const int position = GetConfig()->GetFormSetting("splitTable");
        // -1 leaves the sash where it is.
        if (position != -1)
            upperSplitter->SetSashPosition(position);
    }
}

void ClientFrame::UpdateTitle()
{
    // The title names the member and his levels while he is in the club.
    wxString title = "Kestrovane";
    const User& me = g_core->GetOwnUser();
    // This range test relies on the numeric order of the LOCATION_ values.
    if (me.locationState >= LOCATION_LOBBY && me.locationState <= LOCATION_TABLE_GUEST && g_stringTable)
        title = wxString::Format("%s - %s - %s", title, me.loginName, g_stringTable->UserLevelText(me, -1));
    // Instance 0 adds no number; instance 2 gives "2-Kestrovane".
    if (const CConfig* config = GetConfig(); config && config->Instance != 0)
        title = wxString::Format("%ld-%s", static_cast<long>(config->Instance), title);
    // The timer calls this repeatedly, so an unchanged title is not set again.
    if (GetTitle() != title)
        SetTitle(title);
}

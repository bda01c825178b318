// What the main window closes and clears when the member leaves or goes offline.
#include "app/clientframe.h"

#include "app/core.h"
#include "chat/chathandler.h"
#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"
#include "conventions/conventioncarddefaults.h"
#include "lobby/identitycontroller.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/game.h"
#include "model/user.h"

// Empties what a session leaves behind, one group at a time: tournament windows, identity windows,
// convention cards and table lists. The methods do not depend on one another, and each does
// nothing when its object does not exist.
void ClientFrame::CloseTournamentInfoFrames()
{
    // The forced close gives the windows no veto.
    for (auto& entry : tournamentWindows)
        entry.second->Close(true);
    tournamentWindows.clear();
}

void ClientFrame::CloseIdentities()
{
    if (identityController)
        identityController->CloseAll();
}

void ClientFrame::ClearConventionCards()
{
    if (g_core && g_core->conventionCards)
        g_core->conventionCards->Clear();
}

void ClientFrame::ClearTableLists(bool hide)
{
    if (!tablesFrame)
        return;
    tablesFrame->ClearLists();
    // Without hide, a visible window stays open with empty lists.
    if (hide)
        tablesFrame->Hide();
}

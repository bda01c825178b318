// The main window's trick-list actions: docking, the review-tricks option, and the services the
// trick lists reach (the docking choice from a list, the option from the floating frame's close box).
#include "app/clientframe.h"

#include "app/core.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "bidding/trickspanel.h"
#include "bidding/tricksmainwindow.h"
#include "model/game.h"
#include "model/history.h"
#include "model/user.h"
#include "settings/config.h"
#include "table/tablecontroller.h"

class ClientFrameTricksHost : public TricksMainWindow
{
public:
    explicit ClientFrameTricksHost(ClientFrame& frame) : frame(frame) {}
    void DockTricks(bool dock) override { frame.DockTricks(dock); }
    void SetReviewTricksChecked(bool on) override { frame.SetReviewTricksChecked(on); }
    void FocusOnChat() override { frame.FocusOnChat(); }

private:
    ClientFrame& frame;
};

void ClientFrame::CreateTrickLists()
{
    if (!tableController || !tableController->GetTablePanel())
        return;
    tricksHost = new ClientFrameTricksHost(*this);
    SetTricksMainWindow(tricksHost);
    trickLists = CreateTableTrickLists(tableController->GetTablePanel());
}

void ClientFrame::DestroyTrickLists()
{
    if (GetTricksMainWindow() == tricksHost)
        SetTricksMainWindow(nullptr);
    delete tricksHost;
    tricksHost = nullptr;
    delete trickLists;
    trickLists = nullptr;
}

void ClientFrame::DockTricks(bool dock)
{
    if (!tableController)
        return;
    if (trickLists)
        trickLists->DockTricks(dock);
    if (CConfig* config = GetConfig())
        config->DockTricks = dock;
    if (menu)
        menu->Check(ID_VIEW_DOCK_TRICKS, dock);
}

void ClientFrame::SetReviewTricks(bool wanted)
{
    if (!tableController)
        return;
    const CConfig* config = GetConfig();
    const Game* game = tableController->GetGame();
    const History* history = game ? game->currentHistory : nullptr;
    const User* me = g_core ? g_core->ownUser : nullptr;
    // The played tricks are a spectator's review, once the play has begun.
    const bool show = wanted && history && config && config->ShowTricksAfterLead && me &&
                      me->seat == CHAIR_SPECTATOR && history->cardsPlayed > 0;
    if (trickLists)
        trickLists->ShowTricks(show, config && config->DockTricks);
}

void ClientFrame::SetReviewTricksChecked(bool on)
{
    if (!menu || menu->IsChecked(ID_VIEW_REVIEW_TRICKS) == on)
        return;
    menu->Check(ID_VIEW_REVIEW_TRICKS, on);
    if (CConfig* config = GetConfig())
        config->ShowTricksAfterLead = on;
    SetReviewTricks(true);
}

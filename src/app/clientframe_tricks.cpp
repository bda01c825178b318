// The main window's trick-list actions: docking and the review-tricks option, and the services the
// trick lists reach (the docking choice from a list, the option from the floating frame's close box).
// The review itself is shown by ClientFrame::SetReviewTricks (clientframe_game.cpp).
#include "app/clientframe.h"

#include "app/menu.h"
#include "app/menuids.h"
#include "bidding/trickspanel.h"
#include "bidding/tricksmainwindow.h"
#include "settings/config.h"
#include "table/tablecontroller.h"
#include "table/tricklistslot.h"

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

namespace {

TrickListSlot* MakeTableTrickLists(wxWindow* tablePanel)
{
    return CreateTableTrickLists(tablePanel);
}

} // namespace

void ClientFrame::InstallTrickLists()
{
    tricksHost = new ClientFrameTricksHost(*this);
    SetTricksMainWindow(tricksHost);
    SetTrickListMaker(&MakeTableTrickLists);
}

void ClientFrame::UninstallTrickLists()
{
    if (GetTricksMainWindow() == tricksHost) {
        SetTricksMainWindow(nullptr);
        SetTrickListMaker(nullptr);
    }
    delete tricksHost;
    tricksHost = nullptr;
}

void ClientFrame::DockTricks(bool dock)
{
    if (!tableController)
        return;
    if (TableView* view = tableController->GetView())
        view->DockTricks(dock);
    if (CConfig* config = GetConfig())
        config->DockTricks = dock;
    if (menu)
        menu->Check(ID_VIEW_DOCK_TRICKS, dock);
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

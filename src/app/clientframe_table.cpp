// The main window and the table view: the table controller with its panel and the lists the panel
// shows, and the auction docked in the table panel or floating in its own frame.
#include "app/clientframe.h"

#include "app/core.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "bidding/biddingframe.h"
#include "bidding/votes.h"
#include "competitions/carouselpanels.h"
#include "lobby/lobbypanel.h"
#include "model/card.h"
#include "model/userstates.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "table/cardimagestore.h"
#include "table/tablecontroller.h"
#include "table/tablelists.h"
#include "table/tablepanel.h"

#include <wx/splitter.h>
#include <wx/timer.h>

#include <memory>

namespace {

// An auction grid as the table panel sees it.
class AuctionList : public TableList
{
public:
    explicit AuctionList(BiddingPanel* grid) : panel(grid) {}
    wxWindow* GetWindow() override { return panel; }
    void SetHistory(History* history) override { panel->SetHistory(history); }
    void ClearHistory() override { panel->ClearHistory(); }
    void Refill() override { panel->Refill(); }
    void SetPlayerName(const wxString& name, const Chair& chair) override { panel->SetPlayerName(name, chair); }
    void SetBottomChair(const Chair& chair) override { panel->SetBottomChair(chair); }
    void ApplyFont(const wxFont& font) override
    {
        panel->SetFont(font);
        panel->ApplyColoursAndFonts();
    }
    void AddBid(const Bid& call) override { panel->AddBid(call, true); }

private:
    BiddingPanel* panel;
};

// The floating auction window.
class AuctionFrame : public TableListFrame
{
public:
    explicit AuctionFrame(BiddingFrame* window) : frame(window), list(window->GetPanel()) {}
    wxWindow* GetWindow() override { return frame; }
    TableList* GetList() override { return &list; }
    void ShowAtStoredPosition(bool show) override { frame->ShowAtStoredPosition(show); }
    bool IsAwayFromStoredPosition() const override { return frame->IsAwayFromStoredPosition(); }
    void UpdateGUI() override { frame->UpdateGUI(); }

private:
    BiddingFrame* frame;
    AuctionList list;
};

class ListMaker : public TableListMaker
{
public:
    TableListFrame* CreateBiddingFrame(wxWindow* tablePanel) override
    {
        auto* frame = new BiddingFrame;
        frame->Create(tablePanel, BiddingFrame::ID_FRAME, "BiddingFrame", wxDefaultPosition, wxSize(400, 300),
                      BiddingFrame::STYLE);
        return new AuctionFrame(frame);
    }

    TableList* CreateBiddingPanel(wxWindow* tablePanel) override
    {
        auto* grid = new BiddingPanel;
        grid->Create(tablePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "BiddingPanel");
        grid->usePanelColours = true;
        grid->EnableScrolling(true);
        grid->SetRoundedFrame(true);
        return new AuctionList(grid);
    }
};

} // namespace

void ClientFrame::CreateTableView()
{
    tableController = new TableController(*g_core->game);
    tableController->SetCarousel(&serverRequest->GetCarousel());
    tableController->SetPanelMaker([this] { MakeTablePanel(); });
}

void ClientFrame::MakeTablePanel()
{
    if (shutDown || closing || !upperSplitter || !tableController || tableController->FindPanel())
        return;
    ListMaker maker;
    TableListMaker* previous = SetTableListMaker(&maker);
    CarouselTablePanelMaker carouselMaker;
    CarouselPanelMaker* previousCarouselMaker = SetCarouselPanelMaker(&carouselMaker);
    tableController->CreateTablePanel(upperSplitter);
    SetCarouselPanelMaker(previousCarouselMaker);
    SetTableListMaker(previous);
    TablePanel* panel = tableController->FindPanel();
    if (!panel)
        return;
    tableController->SetVoteController(new TableVoteController(panel, *this));
    // In the tab order where it stood when it was made before the lobby.
    if (lobbyPanel)
        panel->MoveBeforeInTabOrder(lobbyPanel);
    panel->Bind(wxEVT_KEY_DOWN, &ClientFrame::OnKeyRelay, this);
    panel->Bind(wxEVT_LEFT_UP, &ClientFrame::OnClickRelay, this);
    // The fonts and sizes UpdateSize gives the table view.
    panel->SetFont(GetFont());
    panel->UpdateFontsAndSizes();
}

namespace {
// How long the member is in the lobby before the table view is made.
constexpr int kTableViewAheadMs = 1000;
} // namespace

void ClientFrame::ScheduleTableViewAhead()
{
    if (shutDown || closing || !tableController || tableController->FindPanel())
        return;
    if (!tableViewTimer) {
        tableViewTimer = new wxTimer(this);
        Bind(
            wxEVT_TIMER, [this](wxTimerEvent&) { MakeTableViewAhead(); }, tableViewTimer->GetId());
    }
    if (!tableViewTimer->IsRunning())
        tableViewTimer->StartOnce(kTableViewAheadMs);
}

void ClientFrame::MakeTableViewAhead()
{
    if (shutDown || closing || !tableController || tableController->FindPanel() ||
        tablesConnectionState != LOCATION_LOBBY)
        return;
    tableController->GetPanel();
    if (tableHost)
        tableHost->PrepareBiddingBox();
    // The card faces of the current size, drawn once and kept by the store.
    if (CardImageStore* store = GetCardImageStore())
        if (const CConfig* config = GetConfig())
            for (int index = 1; index <= 52; ++index)
                store->GetCardBitmap(Card(index), config->SizeIndex);
}

VoteController* ClientFrame::GetVoteController()
{
    if (!tableController)
        return nullptr;
    // The votes' windows stand over the table panel.
    if (!tableController->GetVoteController())
        tableController->GetPanel();
    return tableController->GetVoteController();
}

TablePanel* ClientFrame::GetTablePanel()
{
    return tableController ? tableController->GetPanel() : nullptr;
}

// ---- the auction, docked or floating ----

void ClientFrame::DockBidding(bool dock)
{
    if (!tableController)
        return;
    if (TablePanel* panel = GetTablePanel())
        panel->DockBidding(dock);
    if (CConfig* config = GetConfig())
        config->DockBidding = dock;
    if (menu && menu->FindItem(ID_PLAYING_DOCK_BIDDING))
        menu->Check(ID_PLAYING_DOCK_BIDDING, dock);
}

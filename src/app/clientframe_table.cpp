// The main window and the table view: the table controller with its panel and the floating bidding
// box, what the controller asks of the main window (TableHost), and the auction shown docked in
// the table panel or floating in its own frame.
#include "app/clientframe.h"

#include "app/core.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "bidding/biddingboxframe.h"
#include "bidding/biddingframe.h"
#include "chat/chathandler.h"
#include "lobby/contactsframe.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "table/handpanel.h"
#include "table/tablecontroller.h"
#include "table/tablelists.h"
#include "table/tablepanel.h"

#include <wx/splitter.h>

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

// What the hands ask of the main window: identities, private chats, contacts and a seat.
class HandsHost : public HandPanelHost
{
public:
    explicit HandsHost(ClientFrame& owner) : frame(owner) {}
    void ShowIdentity(const wxString& name) override
    {
        if (frame.GetIdentityController())
            frame.GetIdentityController()->ShowIdentity(name, false);
    }
    void OpenChat(const wxString& name) override
    {
        if (frame.GetChatHandler())
            frame.GetChatHandler()->OpenChat(name, true);
    }
    void AddContact(const wxString& name, wxWindow* parent) override
    {
        if (frame.GetContactsFrame())
            frame.GetContactsFrame()->AddContactDialog(name, true, parent);
    }
    void Sit(const Chair& chair) override { frame.Sit(chair); }

private:
    ClientFrame& frame;
};

} // namespace

void ClientFrame::CreateTableView()
{
    tableController = new TableController(*g_core->game);
    tableController->SetCarousel(&serverRequest->GetCarousel());
    ListMaker maker;
    TableListMaker* previous = SetTableListMaker(&maker);
    tableController->CreateTablePanel(upperSplitter);
    SetTableListMaker(previous);
    biddingBox = new BiddingBoxFrame(this, BiddingBoxFrame::ID_FRAME, "BiddingBoxFrame", wxDefaultPosition,
                                     wxSize(400, 300), BiddingBoxFrame::STYLE);
    biddingBox->Hide();
    tableController->SetHost(this);
    handsHost = new HandsHost(*this);
    SetHandPanelHost(handsHost);
}

void ClientFrame::ReleaseTableView()
{
    if (handsHost && GetHandPanelHost() == handsHost)
        SetHandPanelHost(nullptr);
    delete handsHost;
    handsHost = nullptr;
}

TablePanel* ClientFrame::GetTablePanel() const
{
    return tableController ? tableController->GetPanel() : nullptr;
}

// ---- TableHost ----

void ClientFrame::OpenBiddingBox(const Bid& preselected, const Bid& contract, bool canDouble, bool canRedouble,
                                 bool explanationRequired)
{
    if (!biddingBox)
        return;
    biddingBox->Update(preselected, contract, canDouble, canRedouble, explanationRequired);
    biddingBox->Show();
    biddingBox->Raise();
    Raise();
    FocusOnChat();
}

void ClientFrame::HideBiddingBox()
{
    if (biddingBox && biddingBox->IsShown())
        biddingBox->Hide();
}

bool ClientFrame::IsBiddingBoxShown() const
{
    return biddingBox && biddingBox->IsShown();
}

void ClientFrame::UpdateBiddingBoxSize()
{
    if (biddingBox)
        biddingBox->UpdateSize();
}

bool ClientFrame::IsDebug() const
{
    return g_core && g_core->IsDebug();
}

// ---- the auction, docked or floating ----

void ClientFrame::ShowReviewBidding(bool show)
{
    TablePanel* panel = GetTablePanel();
    if (!panel || !panel->ShowBidding(show))
        return;
    if (menu && menu->FindItem(ID_PLAYING_REVIEW_BIDDING))
        menu->Check(ID_PLAYING_REVIEW_BIDDING, show);
}

void ClientFrame::DockBidding(bool dock)
{
    if (TablePanel* panel = GetTablePanel())
        panel->DockBidding(dock);
    if (CConfig* config = GetConfig())
        config->DockBidding = dock;
    if (menu && menu->FindItem(ID_PLAYING_DOCK_BIDDING))
        menu->Check(ID_PLAYING_DOCK_BIDDING, dock);
}

// The table view in the main window against the local server: a whole board bid through the
// bidding box and played with the mouse against the stand-in players, in the card view and in the
// diagram view, the server's echoes driving the view; the information panels; the auction and the
// played tricks docked and floating.
#include "appfixture.h"

#include <chrono>

#include "app/menuids.h"
#include "bidding/biddingboxframe.h"
#include "bidding/biddingframe.h"
#include "bidding/trickspanel.h"
#include "localserver/bridge.h"
#include "localserver/localserver.h"
#include "localserver/wire.h"
#include "model/cboard.h"
#include "model/history.h"
#include "protocol/messages.h"
#include "settings/stringtable.h"
#include "table/infopanel.h"
#include "table/playpanel.h"
#include "table/cardpanel.h"
#include "table/handpanel.h"
#include "table/tablecontroller.h"
#include "table/tablelists.h"
#include "table/trickcounterpanel.h"
#include "table/tablepanel.h"
#include "support/deals.h"

#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/uiaction.h>

namespace {

using apptest::ServerAppTest;
using kestro::test::PumpUntil;

using kestro::test::RoundRobinDeal;

// The main window with its real auction commands (the recording one only notes them).
class TableFrame : public apptest::RecordingFrame
{
public:
    void ShowReviewBidding(bool on) override { ClientFrame::ShowReviewBidding(on); }
    void DockBidding(bool on) override { ClientFrame::DockBidding(on); }
    void SetReviewTricks(bool on) override { ClientFrame::SetReviewTricks(on); }
    void DockTricks(bool on) override { ClientFrame::DockTricks(on); }
    void ShowPreviousTrick(bool on) override { ClientFrame::ShowPreviousTrick(on); }
};

class TableViewWindow : public ServerAppTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        localserver::ServerOptions options;
        options.seed = 5;
        options.dealNextBoard = false;
        server.SetOptions(options);
        ASSERT_TRUE(StartServer());
        ASSERT_TRUE(server.QueueDeal(RoundRobinDeal()));
        config->ViewMode = GetParam();
        config->SizeIndex = 1;
        config->DockBidding = true;
        config->SetCommandLineAccount(Account("demo", "demo", 0));
    }

    TableFrame* MakeTableFrame()
    {
        TableFrame* made = StartFrame(new TableFrame(), true);
        // The whole window on the screen (the screenshots read it from there).
        frame->SetSize(0, 0, 1200, 900);
        frame->Layout();
        kestro::test::Pump(50);
        return made;
    }

    // Logs in, serves a table and sits south; the stand-ins take the other seats and deal.
    void ServeAndSit()
    {
        ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 10000))
            << "logged in";
        Table served;
        served.scoring = 1;
        served.mode = 1;
        served.ccClass = 1;
        served.levelTo = 12;
        served.boards = 8;
        served.label = "Evening";
        ASSERT_TRUE(g_serverCommand->ServeTable(served));
        ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_TABLE_HOST; }, 5000))
            << "at the table";
        ASSERT_TRUE(PumpUntil([&] { return !frame->IsBusy(); }, 3000));
        ASSERT_TRUE(g_serverCommand->Sit(frame->GetController()->host, CHAIR_SOUTH));
        ASSERT_TRUE(PumpUntil([&] { return game().currentHistory && game().nextToBid == CHAIR_SOUTH; }, 5000));
        // The auction on view, as with F3 (taking the seat before the deal put it away).
        MenuCommand(6057, true);
    }

    void MenuCommand(int id, bool checked)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(checked);
        // A click in the menu has turned the check item already and comes from its menu.
        if (wxMenuItem* item = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(id) : nullptr) {
            if (item->IsCheckable())
                item->Check(checked);
            event.SetEventObject(item->GetMenu());
        }
        frame->GetEventHandler()->ProcessEvent(event);
    }

    Game& game() { return *core->game; }
    // The one floating bidding box, a child of the main window.
    BiddingBoxFrame* BiddingBox() const
    {
        for (wxWindow* child : frame->GetChildren())
            if (auto* box = dynamic_cast<BiddingBoxFrame*>(child))
                return box;
        return nullptr;
    }
    TablePanel* panel() { return frame->GetTablePanel(); }

    // Plays a legal card of the seat to play (south or the dummy north) as the user does: a real
    // mouse click on the card in its hand.
    void PlayOwnCard()
    {
        const Chair seat = game().nextToPlay;
        const int played = game().currentHistory->cardsPlayed;
        const Card* hand = game().currentBoard->hands[seat.value];
        const Card* card = std::find_if(hand, hand + 13, [&](const Card& c) { return game().IsPlayLegal(c, seat); });
        ASSERT_NE(card, hand + 13);
        CardPanel* cell = panel()->hand[seat.value]->GetCardPanel(card->suit, card->rank);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(PumpUntil([&] { return cell->IsShownOnScreen(); }, 2000)) << "the card is on view";
        // The hand takes no card for a while after its last one: the click waits for that to end.
        const HandPanel* handPanel = panel()->hand[seat.value];
        ASSERT_TRUE(PumpUntil([&] { return !handPanel->IsPlayTimerRunning(); }, 3000)) << "the hand's block ended";
        // Near the card's top left corner: the name strip lies across the middle of a card-view hand.
        const wxRect r = cell->GetScreenRect();
        const wxPoint at(r.x + std::min(r.width / 2, 5), r.y + std::min(r.height / 2, 8));
        wxUIActionSimulator mouse;
        // A click within 700 ms of the hand's last one is blocked: it is tried again after that.
        for (int attempt = 0; attempt < 4; ++attempt) {
            mouse.MouseMove(at);
            kestro::test::Pump(30);
            mouse.MouseClick();
            if (PumpUntil(
                    [&] {
                        return !game().currentHistory || game().currentHistory->cardsPlayed > played ||
                               frame->GetController()->IsPlayPending();
                    },
                    1000))
                return;
        }
        FAIL() << "the click played no card";
    }

    // Plays until the given number of cards is down (or the board ends).
    void PlayUntil(int cards)
    {
        while (game().currentHistory && game().currentHistory->cardsPlayed < cards) {
            const int played = game().currentHistory->cardsPlayed;
            const Chair seat = game().nextToPlay;
            if (seat == CHAIR_SOUTH || seat == CHAIR_NORTH)
                PlayOwnCard();
            ASSERT_TRUE(
                PumpUntil([&] { return !game().currentHistory || game().currentHistory->cardsPlayed > played; }, 5000))
                << "card " << played + 1 << "\n"
                << ServerLog();
        }
    }

    std::string ServerLog() const
    {
        std::string text;
        const auto lines = server.LogLines();
        for (size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i)
            text += lines[i] + "\n";
        return text;
    }

    wxString Shot(const char* suffix) const
    {
        return wxString::Format("table_%s_view%s", GetParam() == 1 ? "diagram" : "card", suffix);
    }
};

TEST_P(TableViewWindow, WholeBoardBidAndPlayedInTheTableView)
{
    MakeTableFrame();
    ServeAndSit();
    // The table view replaced the lobby in the upper splitter.
    ASSERT_TRUE(PumpUntil([&] { return panel()->IsShown(); }, 3000));
    EXPECT_EQ(frame->GetUpperSplitter()->GetWindow1(), panel());
    EXPECT_EQ(GetParam() == 1, dynamic_cast<DGTablePanel*>(panel()) != nullptr);

    // Turned so that south sits at the bottom; south's cards face up, the others hidden.
    ASSERT_TRUE(PumpUntil([&] { return panel()->topChair == CHAIR_NORTH; }, 3000));
    EXPECT_GT(panel()->hand[CHAIR_SOUTH]->GetPosition().y, panel()->playArea->GetPosition().y);
    EXPECT_LT(panel()->hand[CHAIR_NORTH]->GetPosition().y, panel()->playArea->GetPosition().y);
    EXPECT_TRUE(panel()->hand[CHAIR_SOUTH]->AreFacesShown());
    EXPECT_FALSE(panel()->hand[CHAIR_NORTH]->AreFacesShown());
    EXPECT_FALSE(panel()->hand[CHAIR_WEST]->AreFacesShown());
    EXPECT_EQ(panel()->GetPlayerName(CHAIR_SOUTH), "demo");

    // The user's turn opens the floating bidding box; the auction is docked by the setting.
    BiddingBoxFrame* box = BiddingBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(PumpUntil([&] { return box->IsShown(); }, 3000)) << "the bidding box at the user's turn";
    EXPECT_TRUE(panel()->IsBiddingShown());
    EXPECT_TRUE(panel()->biddingPanel->GetWindow()->IsShown());

    // One no trump through the box; the stand-ins pass and west leads.
    ASSERT_TRUE(box->grid->Select(box->grid->FindCell(15)));
    ASSERT_TRUE(kestro::test::PressButton(box, BiddingBoxFrame::ID_OK));
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory->cardsPlayed == 1; }, 8000)) << "the opening lead";
    EXPECT_FALSE(box->IsShown());
    const History* live = game().currentHistory;
    EXPECT_EQ(live->declarer, CHAIR_SOUTH);
    EXPECT_EQ(live->contract.GetInternalCode(), 15);
    auto* docked = dynamic_cast<BiddingPanel*>(panel()->biddingPanel->GetWindow());
    ASSERT_TRUE(docked);
    EXPECT_EQ(docked->GetNextIndex(), 4 + 3) << "north dealt: one dash, then the six calls";
    // The dummy goes face up after the lead, the defenders stay hidden.
    ASSERT_TRUE(PumpUntil([&] { return panel()->hand[CHAIR_NORTH]->AreFacesShown(); }, 3000));
    EXPECT_FALSE(panel()->hand[CHAIR_EAST]->AreFacesShown());

    // Half the board, then the screenshots at two sizes, then the rest.
    PlayUntil(22);
    ASSERT_TRUE(PumpUntil(
        [&] { return panel()->playArea->IsSlotShown(game().currentHistory->GetFirstChairInCurrentTrick()); }, 2000));
    // The auction on view again (it went away after the opening lead), docked.
    MenuCommand(6057, true);
    kestro::test::Pump(300);
    kestro::test::SaveScreenshot(frame, Shot(""));
    config->SizeIndex = 2;
    frame->UpdateSize(true);
    kestro::test::Pump(300);
    kestro::test::SaveScreenshot(frame, Shot("_large"));

    // F4 on the keyboard shows the last trick and hides it again, the menu item following.
    config->SizeIndex = 1;
    frame->UpdateSize(true);
    wxUIActionSimulator sim;
    sim.MouseMove(frame->GetScreenRect().GetPosition() + wxPoint(40, 80));
    kestro::test::Pump(100);
    for (bool shown : {true, false}) {
        sim.Char(WXK_F4);
        kestro::test::Pump(300);
        EXPECT_TRUE(
            PumpUntil([&] { return frame->GetMenuBar()->IsChecked(ID_PLAYING_VIEW_PREVIOUS_TRICK) == shown; }, 2000));
        EXPECT_EQ(frame->GetController()->IsShowingPreviousTrick(), shown);
    }

    PlayUntil(52);
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory == nullptr; }, 8000)) << "the board ended";
    auto boards = server.FinishedBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].play.size(), 52u);
    EXPECT_EQ(panel()->trickCounter->history, nullptr);
    EXPECT_EQ(docked->GetHistory(), nullptr);
}

TEST_P(TableViewWindow, AuctionDockedOrFloatingFollowsTheMenu)
{
    MakeTableFrame();
    ServeAndSit();
    wxMenuBar* bar = frame->GetMenuBar();
    wxWindow* docked = panel()->biddingPanel->GetWindow();
    auto* floating = dynamic_cast<BiddingFrame*>(panel()->biddingFrame->GetWindow());
    ASSERT_TRUE(floating);
    EXPECT_TRUE(docked->IsShown());
    EXPECT_TRUE(bar->IsChecked(6058));

    // Undock through the menu: the frame comes with the auction in it.
    MenuCommand(6058, false);
    EXPECT_FALSE(config->DockBidding);
    EXPECT_FALSE(bar->IsChecked(6058));
    EXPECT_FALSE(docked->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return floating->IsShown(); }, 2000));
    EXPECT_EQ(floating->GetPanel()->GetNextIndex(), 3) << "north dealt: one dash and two passes before south";

    // Closing it while the auction runs is refused: the frame and the check stay.
    EXPECT_TRUE(bar->IsChecked(6057));
    floating->Close();
    EXPECT_TRUE(floating->IsShown());
    EXPECT_TRUE(bar->IsChecked(6057));

    // After the auction closing the frame hides it and unchecks the menu item.
    BiddingBoxFrame* box = BiddingBox();
    ASSERT_TRUE(box->grid->Select(box->grid->FindCell(15)));
    ASSERT_TRUE(kestro::test::PressButton(box, BiddingBoxFrame::ID_OK));
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory->auctionClosed; }, 8000));
    EXPECT_EQ(floating->GetPanel()->GetNextIndex(), 7);
    floating->Close();
    EXPECT_FALSE(floating->IsShown());
    EXPECT_FALSE(bar->IsChecked(6057));

    // Docking again while the frame is hidden changes nothing now; the auction shows docked next.
    MenuCommand(6058, true);
    EXPECT_TRUE(config->DockBidding);
    EXPECT_FALSE(docked->IsShown());
    MenuCommand(6057, true);
    EXPECT_TRUE(docked->IsShown());
    EXPECT_FALSE(floating->IsShown());
    EXPECT_TRUE(bar->IsChecked(6057));
}

TEST_P(TableViewWindow, InformationPanelsAndTrickListFollowTheBoard)
{
    config->DockTricks = false;
    config->ShowTricksAfterLead = true;
    MakeTableFrame();
    ServeAndSit();
    ASSERT_TRUE(PumpUntil([&] { return panel()->IsShown() && panel()->topChair == CHAIR_NORTH; }, 3000));
    GameInfoPanel* info = panel()->gameInfo;
    ScoreInfoPanel* score = panel()->scoreInfo;
    ASSERT_TRUE(info && score);
    EXPECT_TRUE(info->IsShownOnScreen());
    EXPECT_TRUE(score->IsShownOnScreen());
    // Upper left and upper right of the table, clear of the hands.
    const wxRect left = info->GetRect(), right = score->GetRect();
    EXPECT_EQ(left.y, 8);
    EXPECT_EQ(right.y, 8);
    for (HandPanel* h : panel()->hand) {
        EXPECT_FALSE(left.Intersects(h->GetRect()));
        EXPECT_FALSE(right.Intersects(h->GetRect()));
    }
    EXPECT_GE(right.GetRight(), panel()->hand[CHAIR_EAST]->GetRect().GetRight());

    // The first board: north deals, nobody vulnerable; no contract during the auction.
    const StringTable& text = *texts;
    const CBoard& board = *game().currentBoard;
    ASSERT_EQ(board.number, 1);
    ASSERT_EQ(board.dealer, CHAIR_NORTH);
    EXPECT_TRUE(info->GetHeaderText().StartsWith(text.ScoringTypeText(1) + " 1")) << info->GetHeaderText();
    EXPECT_EQ(info->GetValueText(0), text.ChairText(CHAIR_NORTH) + " / " + text.VulnerabilityText(board.vulnerability));
    EXPECT_EQ(info->GetValueText(1), "-");
    EXPECT_EQ(info->GetValueText(2), "");
    // New table parameters reach the header: the board's place in the table's range.
    server.Send(localserver::OutMessage(SRV_TABLE_PARAMETERS).Add(13).Add(1).Add(14).Add(8).Bytes());
    EXPECT_TRUE(PumpUntil([&] { return info->GetHeaderText() == text.ScoringTypeText(1) + " 1 (1/8)"; }, 3000))
        << info->GetHeaderText();
    // The score panel names the table (after its host, the user) with its parameters.
    EXPECT_TRUE(score->GetHeaderText().StartsWith("demo (")) << score->GetHeaderText();
    EXPECT_EQ(score->GetValueText(0), "0");

    // One no trump by south; the contract and the tricks follow the auction and every card.
    BiddingBoxFrame* box = BiddingBox();
    ASSERT_TRUE(box && PumpUntil([&] { return box->IsShown(); }, 3000));
    ASSERT_TRUE(box->grid->Select(box->grid->FindCell(15)));
    ASSERT_TRUE(kestro::test::PressButton(box, BiddingBoxFrame::ID_OK));
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory->auctionClosed; }, 8000));
    EXPECT_EQ(info->GetValueText(1), "1NT by S");
    EXPECT_EQ(info->GetValueText(2), "0 (NS: 0 EW: 0)");
    PlayUntil(9);
    const History& live = *game().currentHistory;
    ASSERT_EQ(live.tricksNS + live.tricksEW, 2);
    EXPECT_EQ(info->GetValueText(2), wxString::Format("2 (NS: %d EW: %d)", live.tricksNS, live.tricksEW));

    // A seated player does not review the tricks; a spectator does, in the floating frame beside
    // the table, once the play has begun.
    TrickLists* lists = static_cast<TrickLists*>(panel()->trickLists);
    ASSERT_TRUE(lists && lists->docked && lists->frame);
    EXPECT_FALSE(panel()->AreTricksShown());
    ASSERT_TRUE(g_serverCommand->Sit(frame->GetController()->host, CHAIR_SPECTATOR));
    ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().seat == CHAIR_SPECTATOR && lists->frame->IsShown(); }, 5000))
        << "the floating trick list";
    EXPECT_FALSE(lists->docked->IsShown());
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_VIEW_DOCK_TRICKS));
    EXPECT_EQ(panel()->GetUser(CHAIR_SOUTH), nullptr) << "the seat left is free";
    const wxPoint beside = TricksFrame::PlaceBeside(panel()->GetScreenRect(), lists->frame->GetSize());
    EXPECT_NEAR(lists->frame->GetScreenPosition().x, beside.x, 40);
    EXPECT_NEAR(lists->frame->GetScreenPosition().y, beside.y, 40);
    EXPECT_EQ(lists->frame->panel->GetCurrentRow(), 2) << "two tricks done";
    // The info panel still tells the board as the spectator sees it.
    ASSERT_TRUE(game().currentHistory);
    EXPECT_EQ(info->GetValueText(1), "1NT by S");

    // Docked through the menu: under the score panel, level with the bottom hand; and back.
    MenuCommand(ID_VIEW_DOCK_TRICKS, true);
    EXPECT_TRUE(config->DockTricks);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_VIEW_DOCK_TRICKS));
    EXPECT_TRUE(lists->docked->IsShown());
    EXPECT_FALSE(lists->frame->IsShown());
    EXPECT_EQ(lists->docked->GetParent(), panel());
    EXPECT_EQ(lists->docked->GetPosition().x, score->GetPosition().x);
    EXPECT_EQ(lists->docked->GetPosition().y, panel()->hand[CHAIR_SOUTH]->GetPosition().y);
    EXPECT_EQ(lists->docked->GetCurrentRow(), 2);
    kestro::test::Pump(200);
    kestro::test::SaveScreenshot(frame, Shot("_watching"));
    MenuCommand(ID_VIEW_DOCK_TRICKS, false);
    EXPECT_FALSE(config->DockTricks);
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_VIEW_DOCK_TRICKS));
    EXPECT_FALSE(lists->docked->IsShown());
    EXPECT_TRUE(lists->frame->IsShown());

    // The frame's close box turns the review option off.
    lists->frame->Close();
    EXPECT_FALSE(lists->frame->IsShown());
    EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_VIEW_REVIEW_TRICKS));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableViewWindow, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 1 ? "Diagram" : "Card"; });

} // namespace

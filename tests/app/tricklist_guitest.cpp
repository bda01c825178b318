// The main window's trick-list actions: the review shown to a spectator once the play has begun,
// docking by the menu item, and the floating frame's close box turning the review option off.
#include "appfixture.h"

#include <wx/menu.h>

#include "app/menu.h"
#include "app/menuids.h"
#include "bidding/trickspanel.h"
#include "model/cboard.h"
#include "model/history.h"
#include "table/tablecontroller.h"
#include "table/tablefakes.h"
#include "table/tricklistslot.h"

using apptest::AppTest;

namespace {

// The table panel as it drives its trick lists: made by the installed maker, shown and docked.
class TrickListView : public kestro::test::FakeTableView
{
public:
    explicit TrickListView(wxWindow* tablePanel) : lists(static_cast<TrickLists*>(MakeTrickLists(tablePanel))) {}
    ~TrickListView() override { delete lists; }
    void ShowTricks(bool show) override
    {
        if (lists)
            lists->ShowTricks(show, GetConfig()->DockTricks);
    }
    void DockTricks(bool dock) override
    {
        if (lists)
            lists->DockTricks(dock);
    }
    TrickLists* lists;
};

// The real trick-list actions; nothing opens a dialog or the network.
class TricksClientFrame : public ClientFrame
{
public:
    void ShowLoginDialog() override {}
    bool SendToServer(const wxString&, bool) override { return true; }
};

class TrickListWindow : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        config->DockTricks = false;
        config->ShowTricksAfterLead = true;
        main = new TricksClientFrame();
        g_clientFrame = main;
        main->CreateLayout();
        main->Show();
        kestro::test::Pump(50);
        view = std::make_unique<TrickListView>(main->GetController()->GetTablePanel());
        main->GetController()->SetView(view.get());
        lists = view->lists;
        ASSERT_NE(lists, nullptr);
    }
    void TearDown() override
    {
        main->GetController()->SetView(nullptr);
        view.reset();
        wxWeakRef<wxWindow> alive(main);
        main->Shutdown();
        kestro::test::PumpUntil([&] { return !alive; }, 3000);
        AppTest::TearDown();
    }

    void Command(int id, bool checked)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(checked ? 1 : 0);
        // A click in the menu has turned the check item already and comes from its menu.
        if (wxMenuItem* item = main->GetMenuBar() ? main->GetMenuBar()->FindItem(id) : nullptr) {
            if (item->IsCheckable())
                item->Check(checked);
            event.SetEventObject(item->GetMenu());
        }
        main->GetEventHandler()->ProcessEvent(event);
    }
    // A board whose play has reached `cards` cards, watched from `seat`.
    void Board(int cards, const Chair& seat)
    {
        Game& game = core->GetGame();
        ASSERT_TRUE(game.StartBoard(1, 1, 1, Chair(0), 1, std::string(52, 'B')) || game.currentBoard);
        game.currentHistory->auctionClosed = true;
        game.currentHistory->cardsPlayed = cards;
        core->ownUser->seat = seat;
    }
    bool FrameShown() const { return lists->frame->IsShown(); }
    bool DockedShown() const { return lists->docked->IsShown(); }

    TricksClientFrame* main = nullptr;
    std::unique_ptr<TrickListView> view;
    TrickLists* lists = nullptr;
};

} // namespace

TEST_F(TrickListWindow, ReviewIsASpectatorsOnceThePlayHasBegun)
{
    EXPECT_FALSE(DockedShown()) << "created docked only when the setting says so";
    EXPECT_EQ(lists->frame->GetParent(), main->GetController()->GetTablePanel());

    struct Case {
        Chair seat;
        int cards;
        bool option;
        bool wanted;
        bool shown;
    } cases[] = {
        {CHAIR_SPECTATOR, 1, true, true, true},   {CHAIR_SPECTATOR, 0, true, true, false},
        {CHAIR_SOUTH, 5, true, true, false},      {CHAIR_SPECTATOR, 5, false, true, false},
        {CHAIR_SPECTATOR, 5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.seat) * 100 + c.cards);
        Board(c.cards, c.seat);
        config->ShowTricksAfterLead = c.option;
        main->SetReviewTricks(c.wanted);
        EXPECT_EQ(FrameShown(), c.shown);
        EXPECT_FALSE(DockedShown());
    }

    // Without a board the review goes.
    Board(3, CHAIR_SPECTATOR);
    config->ShowTricksAfterLead = true;
    main->SetReviewTricks(true);
    ASSERT_TRUE(FrameShown());
    core->GetGame().Clear();
    main->SetReviewTricks(true);
    EXPECT_FALSE(FrameShown());
}

TEST_F(TrickListWindow, DockMenuItemMovesTheListAndIsKept)
{
    Board(4, CHAIR_SPECTATOR);
    main->SetReviewTricks(true);
    ASSERT_TRUE(FrameShown());

    Command(ID_VIEW_DOCK_TRICKS, true);
    EXPECT_TRUE(config->DockTricks);
    EXPECT_TRUE(main->GetMenu()->IsChecked(ID_VIEW_DOCK_TRICKS));
    EXPECT_TRUE(DockedShown());
    EXPECT_FALSE(FrameShown());

    // The list asks for the other place itself (the docked one floats).
    lists->docked->ToggleDock();
    EXPECT_FALSE(config->DockTricks);
    EXPECT_FALSE(main->GetMenu()->IsChecked(ID_VIEW_DOCK_TRICKS));
    EXPECT_TRUE(FrameShown());
    EXPECT_FALSE(DockedShown());

    // Docking while nothing is on the screen changes only the choice.
    main->SetReviewTricks(false);
    Command(ID_VIEW_DOCK_TRICKS, true);
    EXPECT_TRUE(config->DockTricks);
    EXPECT_FALSE(DockedShown());
    EXPECT_FALSE(FrameShown());
    main->SetReviewTricks(true);
    EXPECT_TRUE(DockedShown());
    EXPECT_FALSE(FrameShown());
}

TEST_F(TrickListWindow, CloseBoxTurnsTheReviewOptionOff)
{
    Board(4, CHAIR_SPECTATOR);
    ASSERT_TRUE(main->GetMenu()->IsChecked(ID_VIEW_REVIEW_TRICKS));
    main->SetReviewTricks(true);
    ASSERT_TRUE(FrameShown());

    lists->frame->Close();
    EXPECT_FALSE(FrameShown());
    EXPECT_FALSE(lists->frame->IsBeingDeleted());
    EXPECT_FALSE(main->GetMenu()->IsChecked(ID_VIEW_REVIEW_TRICKS));
    EXPECT_FALSE(config->ShowTricksAfterLead);

    // The same state again does nothing; the menu item brings the review back.
    config->ShowTricksAfterLead = true;
    main->SetReviewTricksChecked(false);
    EXPECT_TRUE(config->ShowTricksAfterLead);
    config->ShowTricksAfterLead = false;
    main->GetMenu()->Check(ID_VIEW_REVIEW_TRICKS, true);
    Command(ID_VIEW_REVIEW_TRICKS, true);
    EXPECT_TRUE(config->ShowTricksAfterLead);
    EXPECT_TRUE(FrameShown());
}

// The trick list and its floating window: rows and columns by seat, the lead and winner marks, the
// rebuild after an undo, docking, placement and the close box.
#include "bidding/trickspanel.h"
#include "bidding/tricksmainwindow.h"
#include "biddingfixture.h"

#include <wx/dcmemory.h>
#include <wx/fileconf.h>

#include "model/cboard.h"
#include "model/history.h"
#include "table/dghandpanel.h"
#include "widgets/labelctrl.h"
#include "support/deals.h"

using namespace kestro::test;

namespace {

using kestro::test::RoundRobinDeal;

class FakeTricksMainWindow : public TricksMainWindow
{
public:
    FakeTricksMainWindow() : previous(SetTricksMainWindow(this)) {}
    ~FakeTricksMainWindow() override { SetTricksMainWindow(previous); }
    void DockTricks(bool dock) override { docked.push_back(dock); }
    void SetReviewTricksChecked(bool on) override
    {
        reviewChecked.push_back(on);
        if (onReviewChecked)
            onReviewChecked(on);
    }
    void FocusOnChat() override { ++chatFocus; }

    std::vector<bool> docked;
    std::vector<bool> reviewChecked;
    int chatFocus = 0;
    std::function<void(bool)> onReviewChecked;

private:
    TricksMainWindow* previous;
};

class TricksTest : public BiddingTest
{
protected:
    TricksTest()
    {
        tricksFrame = new TricksFrame(main.frame);
        panel = tricksFrame->panel;
    }
    ~TricksTest() override { DestroyNow(tricksFrame); }

    // North deals and opens 1NT; three passes make north the declarer and east the leader.
    void StartAndBid()
    {
        ASSERT_TRUE(core.game.StartBoard(11, 1, 3, CHAIR_NORTH, 1, RoundRobinDeal()));
        for (int code : {15, 81, 81, 81})
            ASSERT_TRUE(core.game.AcceptBid(Bid(code), core.game.nextToBid));
        ASSERT_TRUE(core.game.currentHistory->auctionClosed);
    }
    // A legal card for the seat to play: the first of the led suit, else the first unplayed.
    bool PlayNext()
    {
        const Card* hand = core.game.currentBoard->hands[core.game.nextToPlay.value];
        for (int pass = 0; pass < 2; ++pass)
            for (int slot = 0; slot < 13; ++slot)
                if (!hand[slot].played && (pass == 1 || core.game.suitLed == 0 || hand[slot].suit == core.game.suitLed))
                    return core.game.PlayCard(hand[slot], core.game.nextToPlay);
        return false;
    }
    // Plays n cards, each followed by the list as the table panel feeds it.
    void Play(int n, TricksPanel* list)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(PlayNext());
            ASSERT_TRUE(list->Play(true));
        }
    }

    // The shown rows as text: per row its label and four cells, "." for a card not played, a card's
    // index, "<" after the led card and "*" after the winner.
    std::string Rows(TricksPanel* list)
    {
        std::string out;
        for (int row = 0; row < TricksPanel::ROWS; ++row) {
            if (!list->GetRowLabel(row)) {
                for (int column = 0; column < 4; ++column)
                    EXPECT_EQ(list->GetCell(row, column), nullptr) << "row " << row;
                continue;
            }
            EXPECT_TRUE(list->GetRowLabel(row)->IsShown()) << "row " << row;
            out += "[" + std::string(list->GetRowLabel(row)->GetLabel().utf8_str()) + "]";
            for (int column = 0; column < 4; ++column) {
                DGCardPanel* cell = list->GetCell(row, column);
                out += " ";
                if (!cell) {
                    out += ".";
                    continue;
                }
                EXPECT_TRUE(cell->IsShown()) << "row " << row;
                out += std::to_string(cell->GetCard().GetIndex());
                if (cell->GetMarker())
                    out += "<";
                if (cell->GetFrame())
                    out += "*";
            }
            out += "\n";
        }
        return out;
    }

    FakeTricksMainWindow tricksMain;
    TricksFrame* tricksFrame = nullptr;
    TricksPanel* panel = nullptr;
};

} // namespace

TEST_F(TricksTest, ColumnsFollowTheTopChair)
{
    struct Case {
        Chair top;
        const char* headers;
    } cases[] = {
        {CHAIR_NORTH, "W,N,E,S"}, // seated south, or a spectator who follows nobody
        {CHAIR_SOUTH, "E,S,W,N"}, // seated north
        {CHAIR_EAST, "N,E,S,W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers);
        panel->SetBottomChair(c.top);
        std::string headers;
        for (int column = 0; column < 4; ++column) {
            const Chair seat = panel->ColumnChair(column + 1);
            EXPECT_EQ(panel->ColumnOf(seat), column);
            headers += seat.ShortName().ToStdString() + (column < 3 ? "," : "");
        }
        EXPECT_EQ(headers, c.headers);
    }
}

TEST_F(TricksTest, RowsFillCardByCardWithLeadAndWinnerMarks)
{
    ASSERT_TRUE(core.game.StartBoard(11, 1, 3, CHAIR_NORTH, 1, RoundRobinDeal()));
    panel->SetHistory(nullptr);
    EXPECT_FALSE(panel->Play(true)) << "nothing to show while the auction runs";
    EXPECT_EQ(Rows(panel), "");

    StartAndBid();
    panel->SetHistory(nullptr);
    EXPECT_FALSE(panel->Play(true)) << "no card yet";

    // East leads (columns W N E S): the row label and one marked cell, the rest still hidden.
    Play(1, panel);
    EXPECT_EQ(Rows(panel), "[ 1 ] . . 2< .\n");

    // The fourth card marks the winner; the next card starts row 2 in its leader's column.
    Play(3, panel);
    const Chair winner = core.game.currentHistory->tricks[0].winner;
    ASSERT_TRUE(winner.isPlayer());
    EXPECT_EQ(panel->GetCurrentRow(), 1);
    EXPECT_TRUE(panel->GetCell(0, panel->ColumnOf(winner))->GetFrame());
    Play(1, panel);
    EXPECT_TRUE(panel->GetCell(1, panel->ColumnOf(winner))->IsShown());
    EXPECT_TRUE(panel->GetCell(1, panel->ColumnOf(winner))->GetMarker());
    EXPECT_EQ(panel->GetRowLeader(), winner);
    EXPECT_FALSE(panel->Play(true)) << "the list holds every card the board has";
}

TEST_F(TricksTest, WholeBoardAndRebuildAfterUndo)
{
    StartAndBid();
    panel->SetHistory(nullptr);
    Play(52, panel);
    EXPECT_EQ(panel->GetCurrentRow(), 13);
    int rows = 0;
    for (int row = 0; row < TricksPanel::ROWS; ++row)
        rows += panel->GetRowLabel(row) && panel->GetRowLabel(row)->IsShown();
    EXPECT_EQ(rows, 13);
    EXPECT_EQ(std::string(panel->GetRowLabel(12)->GetLabel().utf8_str()), "13 ");
    EXPECT_FALSE(panel->Play(true));

    // The same play in a list built at once from the history looks the same.
    auto* other = new TricksPanel(main.frame);
    other->SetHistory(nullptr);
    EXPECT_EQ(Rows(other), Rows(panel));

    // Back to six cards: the rebuilt list shows exactly those, with the first trick's marks.
    core.game.Undo(46);
    ASSERT_EQ(core.game.currentHistory->cardsPlayed, 6);
    panel->Refill();
    const std::string rebuilt = Rows(panel);
    other->SetHistory(nullptr);
    EXPECT_EQ(Rows(other), rebuilt);
    EXPECT_EQ(std::count(rebuilt.begin(), rebuilt.end(), '\n'), 2) << rebuilt;
    EXPECT_EQ(std::count(rebuilt.begin(), rebuilt.end(), '*'), 1) << rebuilt;
    EXPECT_EQ(std::count(rebuilt.begin(), rebuilt.end(), '<'), 2) << rebuilt;
    EXPECT_EQ(panel->GetCurrentRow(), 1);

    // A new seat rebuilds the list in the new column order; no board leaves it empty.
    panel->SetBottomChair(CHAIR_SOUTH);
    EXPECT_EQ(panel->GetCell(0, panel->ColumnOf(CHAIR_EAST))->GetCard().GetIndex(), 2);
    EXPECT_EQ(panel->ColumnOf(CHAIR_EAST), 0);
    panel->ClearHistory();
    EXPECT_EQ(Rows(panel), "");
}

TEST_F(TricksTest, ToggleDockAsksForTheOtherPlace)
{
    panel->ToggleDock();
    auto* tablePanel = new wxPanel(main.frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "TablePanel");
    auto* docked = new TricksPanel(tablePanel);
    docked->ToggleDock();
    EXPECT_EQ(tricksMain.docked, std::vector<bool>({true, false}));
}

TEST_F(TricksTest, DockingSwapsTheFrameAndTheDockedList)
{
    auto* tablePanel = new wxPanel(main.frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "TablePanel");
    auto* docked = new TricksPanel(tablePanel);
    docked->Hide();
    TrickLists lists(docked, tricksFrame);

    // Docking while the floating frame is hidden changes nothing.
    lists.DockTricks(true);
    EXPECT_FALSE(docked->IsShown());
    EXPECT_FALSE(tricksFrame->IsShown());

    // Undocked and shown: the floating frame; docking swaps it for the docked list, and back.
    EXPECT_TRUE(lists.ShowTricks(true, false));
    EXPECT_TRUE(tricksFrame->IsShown());
    lists.DockTricks(true);
    EXPECT_FALSE(tricksFrame->IsShown());
    EXPECT_TRUE(docked->IsShown());
    lists.DockTricks(true);
    EXPECT_TRUE(docked->IsShown());
    lists.DockTricks(false);
    EXPECT_TRUE(tricksFrame->IsShown());
    EXPECT_FALSE(docked->IsShown());

    // Both lists get every card, so the hidden one is up to date.
    StartAndBid();
    lists.SetHistory(nullptr);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(PlayNext());
        lists.Play();
    }
    EXPECT_EQ(Rows(docked), Rows(panel));
    EXPECT_EQ(docked->GetCurrentRow(), 1);

    // Docked and shown: hiding hides the docked list; leaving the table hides the frame.
    lists.ShowTricks(false, false);
    EXPECT_FALSE(tricksFrame->IsShown());
    lists.ShowTricks(true, true);
    EXPECT_TRUE(docked->IsShown());
    lists.ShowTricks(false, true);
    EXPECT_FALSE(docked->IsShown());
    lists.ShowTricks(true, false);
    lists.Reset();
    EXPECT_FALSE(tricksFrame->IsShown());
}

TEST_F(TricksTest, FirstShowingStandsBesideTheTablePanelAndMovesAreStored)
{
    EXPECT_EQ(TricksFrame::PlaceBeside(wxRect(100, 50, 800, 600), wxSize(400, 300)), wxPoint(560, 470));
    EXPECT_EQ(TricksFrame::PlaceBeside(wxRect(0, 50, 300, 600), wxSize(400, 300)), wxPoint(0, 470));

    main.frame->Show();
    Pump(50);
    auto* tablePanel = new wxPanel(main.frame, wxID_ANY, wxPoint(20, 30), wxSize(500, 400), 0, "TablePanel");
    auto* frame = new TricksFrame(tablePanel);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_TRUE(frame->IsFirstShowPending());
    frame->ShowAtStoredPosition(true);
    Pump(50);
    EXPECT_FALSE(frame->IsFirstShowPending());
    EXPECT_EQ(frame->GetPosition(), TricksFrame::PlaceBeside(tablePanel->GetScreenRect(), frame->GetSize()));

    frame->Move(300, 200);
    Pump(50);
    const wxString stored = config->GetFileConfig()->Read("/FormSettings/TricksFrame", "");
    EXPECT_TRUE(stored.StartsWith("300;200;")) << stored;
    // Parked: counts as not shown and stores nothing. A window manager keeps a window moved there
    // on the screen (openbox does), so the parking point is reached only without one.
    if (!kestro::test::WindowManagerRuns()) {
        frame->Move(-8000, -8000);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetPosition() == wxPoint(-8000, -8000); }));
        RunQueued();
        EXPECT_FALSE(frame->IsAwayFromStoredPosition());
        EXPECT_EQ(config->GetFileConfig()->Read("/FormSettings/TricksFrame", ""), stored);
    }
    DestroyNow(frame);

    // The next run shows it where it was stored.
    auto* again = new TricksFrame(tablePanel);
    again->ShowAtStoredPosition(true);
    Pump(50);
    EXPECT_EQ(again->GetPosition(), wxPoint(300, 200));
    DestroyNow(again);
}

TEST_F(TricksTest, CloseBoxTurnsTheReviewOffAndFocusesTheChat)
{
    tricksMain.onReviewChecked = [&](bool on) { tricksFrame->ShowAtStoredPosition(on); };
    tricksFrame->ShowAtStoredPosition(true);
    ASSERT_TRUE(tricksFrame->IsShown());
    tricksFrame->Close();
    EXPECT_FALSE(tricksFrame->IsShown());
    EXPECT_FALSE(tricksFrame->IsBeingDeleted());
    EXPECT_EQ(tricksMain.reviewChecked, std::vector<bool>({false}));
    EXPECT_EQ(tricksMain.chatFocus, 1);
}

TEST_F(TricksTest, Screenshot)
{
    panel->SetPlayerName("anna", CHAIR_SOUTH);
    panel->SetPlayerName("nick", CHAIR_NORTH);
    panel->SetPlayerName("erik", CHAIR_EAST);
    panel->SetPlayerName("wendy", CHAIR_WEST);
    StartAndBid();
    panel->SetBottomChair(CHAIR_NORTH);
    panel->SetHistory(nullptr);
    main.frame->Show();
    tricksFrame->ShowAtStoredPosition(true);
    Play(22, panel);
    tricksFrame->Raise();
    Pump(300);
    EXPECT_FALSE(SaveScreenshot(tricksFrame, "trick_list").empty() && getenv("KESTRO_SCREENSHOT_DIR"));
}

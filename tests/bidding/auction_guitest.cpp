// The auction grid and its floating window, and the grid base: columns by the top chair, the
// dealer's column, alert marks, the cell limit, headers, automatic scrolling and the frame.
#include "bidding/biddingframe.h"
#include "bidding/bidpanel.h"
#include "biddingfixture.h"

#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/scrolwin.h>

#include "model/cboard.h"
#include "model/history.h"
#include "widgets/labelctrl.h"

using namespace kestro::test;

namespace {

class AuctionTest : public BiddingTest
{
protected:
    AuctionTest()
    {
        auctionFrame = new BiddingFrame(main.frame);
        panel = auctionFrame->panel;
    }
    ~AuctionTest() override { DestroyNow(auctionFrame); }

    // The cells in use as text: "-" for the empty cells before the dealer, a trailing "*" for an
    // alert that shows.
    std::string Cells()
    {
        std::string out;
        for (int i = 0; i < panel->GetNextIndex(); ++i) {
            BidPanel* cell = panel->GetCell(i);
            if (!out.empty())
                out += " ";
            out += std::string(cell->GetText().utf8_str());
            if (cell->call.alert && !cell->hideAlertMark)
                out += "*";
        }
        return out;
    }
    std::string Headers()
    {
        std::string out;
        for (int i = 0; i < 4; ++i)
            out += std::string(panel->GetHeader(i)->GetLabel().utf8_str()) + (i < 3 ? "," : "");
        return out;
    }
    static Bid Alerted(int code)
    {
        Bid call(code);
        call.alert = true;
        return call;
    }

    BiddingFrame* auctionFrame = nullptr;
    BiddingPanel* panel = nullptr;
};

const std::string kClub = "\xE2\x99\xA3";
const std::string kHeart = "\xE2\x99\xA5";

} // namespace

TEST_F(AuctionTest, FirstCallLandsInTheDealersColumn)
{
    struct Case {
        Chair top;
        Chair dealer;
        std::string cells;
    } cases[] = {
        {CHAIR_NORTH, CHAIR_EAST, "- - 1" + kClub},    // columns W N E S
        {CHAIR_NORTH, CHAIR_WEST, "1" + kClub},        // dealer in the first column
        {CHAIR_SOUTH, CHAIR_NORTH, "- - - 1" + kClub}, // columns E S W N
        {CHAIR_NORTH, CHAIR_NONE, "- 1" + kClub},      // no dealer seat: as if north dealt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dealer));
        // A new board replaces the game's history: the grid must let go of the old one first,
        // as the table view does when the board changes.
        panel->ClearHistory();
        StartBoard(c.dealer.isPlayer() ? c.dealer : CHAIR_NORTH);
        core.game.currentHistory->board->dealer = c.dealer;
        core.game.currentHistory->auction.push_back(Bid(11));
        panel->SetBottomChair(c.top);
        panel->SetHistory(nullptr);
        EXPECT_EQ(Cells(), c.cells);
    }
    panel->ClearHistory();
    EXPECT_EQ(Cells(), "") << "no board: no dealer, no cell marked before it";
}

TEST_F(AuctionTest, RefillStopsAtAnInvalidCallAndAPassedOutBoardShowsFourPasses)
{
    StartBoard(CHAIR_WEST);
    History* h = core.game.currentHistory;
    h->auction = {Bid(81), Bid(81), Bid(81), Bid(81)};
    panel->SetHistory(h);
    EXPECT_EQ(Cells(), "pass pass pass pass");
    h->auction = {Bid(14), Bid(82), Bid(3, 9), Bid(83)};
    panel->SetHistory(h);
    EXPECT_EQ(Cells(), "1\xE2\x99\xA0 dbl");
    EXPECT_FALSE(panel->AddBid(Bid(9, 1), true));
    EXPECT_EQ(panel->GetNextIndex(), 2);
}

// Cell 53 is the last: a further call is refused and nothing is written past the grid.
TEST_F(AuctionTest, RefusesCallsPastTheLastCell)
{
    panel->SetBottomChair(CHAIR_SOUTH); // columns E S W N, north dealt: three "-"
    StartBoard(CHAIR_NORTH);
    panel->SetHistory(core.game.currentHistory);
    ASSERT_EQ(panel->GetNextIndex(), 3);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(panel->AddBid(BID_PASS, false)) << i;
    EXPECT_EQ(panel->GetNextIndex(), BiddingPanel::CELLS);
    EXPECT_FALSE(panel->AddBid(BID_PASS, true));
    EXPECT_FALSE(panel->AddBid(Bid(11), false));
    EXPECT_EQ(panel->GetNextIndex(), BiddingPanel::CELLS);
}

// At the live table the partner's alerts are not marked; the opponents' are, and in a stored
// auction every alert is.
TEST_F(AuctionTest, MarksTheOpponentsAlertsAtTheTable)
{
    own.user.seat = CHAIR_SOUTH;
    StartBoard(CHAIR_NORTH);
    History* live = core.game.currentHistory;
    ASSERT_TRUE(live->inUse);
    live->auction = {Alerted(12), Alerted(82), Bid(81), Alerted(83)}; // N E S W
    panel->SetBottomChair(CHAIR_NORTH);
    panel->SetHistory(nullptr);
    EXPECT_EQ(Cells(), "- 1\xE2\x99\xA6 dbl* pass rdbl*");

    History old(live->board);
    old.auction = live->auction;
    panel->SetHistory(&old);
    EXPECT_EQ(Cells(), "- 1\xE2\x99\xA6* dbl* pass rdbl*");
}

TEST_F(AuctionTest, HeadersShowNamesOrSeatInitials)
{
    panel->SetBottomChair(CHAIR_NORTH);
    panel->SetPlayerName("wendy", CHAIR_WEST);
    panel->SetPlayerName("nick", CHAIR_NORTH);
    auctionFrame->SetClientSize(600, 200);
    panel->SetSize(600, 200);
    Pump(50);
    panel->UpdateLayout();
    EXPECT_EQ(Headers(), "wendy,nick,East,South");
    panel->SetPlayerName("", CHAIR_NORTH);
    EXPECT_EQ(Headers(), "wendy,North,East,South");
    panel->SetSize(60, 200);
    wxSizeEvent size(wxSize(60, 200));
    panel->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(Headers(), "W,N,E,S");
    panel->SetBottomChair(CHAIR_SOUTH);
    EXPECT_EQ(Headers(), "E,S,W,N");
}

TEST_F(AuctionTest, FloatingFrameGrowsWithTheAuction)
{
    panel->SetBottomChair(CHAIR_NORTH);
    panel->ClearHistory();
    auctionFrame->Show();
    panel->AddBid(Bid(11), true);
    const int before = auctionFrame->GetClientSize().y;
    for (int i = 0; i < 8; ++i)
        panel->AddBid(BID_PASS, true);
    const int after = auctionFrame->GetClientSize().y;
    EXPECT_GT(after, before);
    EXPECT_FALSE(panel->IsInTablePanel());
}

// Docked in the table view the grid scrolls: to the newest row by itself, and not while the user
// has scrolled up, until the resume timer or a scroll to the bottom.
TEST_F(AuctionTest, DockedGridScrollsByItself)
{
    // The grid holds no hidden cells: the toolkit warns about each one whenever the grid scrolls.
    kestro::test::ToolkitCriticals criticals;
    auto* host = new wxFrame(main.frame, wxID_ANY, "table", wxPoint(0, 0), wxSize(400, 160));
    host->Show();
    auto* tablePanel =
        new wxPanel(host, wxID_ANY, wxDefaultPosition, wxSize(400, 160), 0, BTBasePanel::TABLE_PANEL_NAME);
    auto* docked = new BiddingPanel(tablePanel, wxID_ANY, wxDefaultPosition, wxSize(300, 120), 0, "BiddingPanel");
    docked->EnableScrolling(true);
    docked->SetSize(0, 0, 300, 120);
    ASSERT_TRUE(docked->IsInTablePanel());
    docked->ClearHistory();
    for (int i = 0; i < 40; ++i)
        docked->AddBid(BID_PASS, true);
    Pump(50);
    wxScrolledWindow* gw = docked->GetGridWindow();
    auto atEnd = [&] {
        return gw->GetScrollPos(wxVERTICAL) > 0 &&
               gw->GetScrollPos(wxVERTICAL) + gw->GetScrollThumb(wxVERTICAL) >= gw->GetScrollRange(wxVERTICAL);
    };
    EXPECT_TRUE(atEnd()) << gw->GetScrollPos(wxVERTICAL) << " " << gw->GetScrollThumb(wxVERTICAL) << " "
                         << gw->GetScrollRange(wxVERTICAL);

    wxScrollWinEvent up(wxEVT_SCROLLWIN_TOP, 0, wxVERTICAL);
    up.SetEventObject(gw);
    gw->GetEventHandler()->ProcessEvent(up);
    Pump(50);
    EXPECT_FALSE(docked->IsAutoScroll());
    docked->AddBid(BID_PASS, true);
    EXPECT_FALSE(atEnd()) << "scrolled up by the user, a new call does not pull the view down";

    ASSERT_TRUE(docked->GetResumeTimer()->IsRunning());
    wxTimerEvent resume(*docked->GetResumeTimer());
    docked->GetEventHandler()->ProcessEvent(resume);
    EXPECT_FALSE(docked->GetResumeTimer()->IsRunning());
    EXPECT_TRUE(docked->IsAutoScroll());
    docked->AddBid(BID_PASS, true);
    EXPECT_TRUE(atEnd());

    gw->GetEventHandler()->ProcessEvent(up);
    Pump(50);
    EXPECT_FALSE(docked->IsAutoScroll());
    wxScrollWinEvent bottom(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    bottom.SetEventObject(gw);
    gw->GetEventHandler()->ProcessEvent(bottom);
    Pump(50);
    EXPECT_TRUE(docked->IsAutoScroll());
    EXPECT_TRUE(atEnd());

    // A new board: the cells of the last one go, the next auction scrolls again.
    docked->ClearHistory();
    EXPECT_EQ(docked->GetCell(0), nullptr);
    for (int i = 0; i < 30; ++i)
        docked->AddBid(BID_PASS, true);
    Pump(50);
    EXPECT_TRUE(atEnd());
    EXPECT_EQ(criticals.Count(), 0) << criticals.First();
    DestroyNow(host);
}

TEST_F(AuctionTest, ClosingTheFloatingFrameHidesTheAuctionAndUnchecksItsItem)
{
    main.onShowReviewBidding = [&](bool show) { auctionFrame->ShowAtStoredPosition(show); };
    auctionFrame->ShowAtStoredPosition(true);
    ASSERT_TRUE(auctionFrame->IsShown());
    EXPECT_TRUE(auctionFrame->IsAwayFromStoredPosition());
    auctionFrame->Close();
    EXPECT_FALSE(auctionFrame->IsShown());
    EXPECT_EQ(main.reviewShown, std::vector<bool>({false}));
    EXPECT_FALSE(main.auctionItemChecked);
    EXPECT_EQ(main.chatFocus, 1);

    panel->ToggleDock();
    auto* other = new BiddingPanel(main.frame);
    other->ToggleDock();
    EXPECT_EQ(main.docked, std::vector<bool>({true, false}));
}

TEST_F(AuctionTest, FirstShowingSitsLeftOfTheMainWindow)
{
    main.frame->SetSize(200, 100, 900, 700);
    auctionFrame->ShowAtStoredPosition(true);
    Pump(50);
    const wxRect m = main.frame->GetRect();
    EXPECT_EQ(auctionFrame->GetPosition(), wxPoint(std::max(m.x - 60, 0), m.y + int(0.7 * m.height)));

    // Parked away: counts as not shown, and stores nothing. A window manager keeps a window moved
    // there on the screen (openbox does), so the parking point is reached only without one.
    auctionFrame->Move(300, 200);
    Pump(50);
    const wxString stored = config->GetFileConfig()->Read("/FormSettings/BiddingFrame", "");
    EXPECT_TRUE(stored.StartsWith("300;200;")) << stored;
    if (!kestro::test::WindowManagerRuns()) {
        auctionFrame->Move(-8000, -8000);
        ASSERT_TRUE(PumpUntil([&] { return auctionFrame->GetPosition() == wxPoint(-8000, -8000); }));
        RunQueued();
        EXPECT_FALSE(auctionFrame->IsAwayFromStoredPosition());
        EXPECT_EQ(config->GetFileConfig()->Read("/FormSettings/BiddingFrame", ""), stored);
    }
}

TEST_F(AuctionTest, CellDrawing)
{
    auto paint = [](BidPanel* cell) {
        wxBitmap bitmap(cell->GetClientSize().x, cell->GetClientSize().y);
        {
            wxMemoryDC dc(bitmap);
            cell->Draw(dc);
        }
        return bitmap.ConvertToImage();
    };
    auto count = [](const wxImage& image, const wxColour& colour) {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
        return n;
    };
    auto* holder = new wxFrame(main.frame, wxID_ANY, "cells");
    Bid alerted(11);
    alerted.alert = true;
    alerted.explanation = "natural";
    auto* cell = new BidPanel(holder, alerted, wxPoint(0, 0), wxSize(60, 30));
    cell->SetBackgroundColour(*wxWHITE);
    EXPECT_EQ(cell->GetToolTipText(), "natural");
    cell->call = Bid(33);
    EXPECT_EQ(cell->GetToolTipText(), "natural") << "a new call keeps the tooltip";
    cell->call = alerted;
    EXPECT_FALSE(cell->AcceptsFocus());

    const wxImage marked = paint(cell);
    cell->hideAlertMark = true;
    const wxImage unmarked = paint(cell);
    EXPECT_GT(count(unmarked, *wxWHITE), count(marked, *wxWHITE)) << "the * takes pixels";

    config->FourColourDeck = true;
    EXPECT_GT(count(paint(cell), wxColour(0, 150, 0)), 0) << "the club in the four-colour green";
    config->FourColourDeck = false;
    EXPECT_EQ(count(paint(cell), wxColour(0, 150, 0)), 0);

    cell->enabled = false;
    cell->SetBackgroundColour(wxColour(170, 255, 255));
    const wxImage grey = paint(cell);
    EXPECT_GT(count(grey, BidPanel::DISABLED_COLOUR), 60 * 30 / 2);

    cell->call = Bid();
    EXPECT_EQ(cell->GetText(), "-");
    cell->call = Bid(0);
    EXPECT_EQ(cell->GetText(), "pass");
    cell->SetSize(0, 10);
    wxBitmap untouched(10, 10);
    {
        wxMemoryDC dc(untouched);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
        cell->Draw(dc);
    }
    EXPECT_EQ(count(untouched.ConvertToImage(), *wxBLUE), 100) << "a cell without width paints nothing";
    DestroyNow(holder);
}

TEST_F(AuctionTest, Screenshot)
{
    panel->SetPlayerName("anna", CHAIR_SOUTH);
    panel->SetPlayerName("nick", CHAIR_NORTH);
    panel->SetPlayerName("erik", CHAIR_EAST);
    panel->SetPlayerName("wendy", CHAIR_WEST);
    StartBoard(CHAIR_EAST);
    core.game.currentHistory->auction = {Bid(11), Alerted(12), Bid(82), Bid(81), Bid(23),
                                         Bid(81), Bid(44),     Bid(81), Bid(81), Bid(81)};
    panel->SetBottomChair(CHAIR_NORTH);
    panel->SetHistory(nullptr);
    auctionFrame->ShowAtStoredPosition(true);
    auctionFrame->Raise();
    Pump(300);
    EXPECT_FALSE(SaveScreenshot(auctionFrame, "auction").empty() && getenv("KESTRO_SCREENSHOT_DIR"));
}

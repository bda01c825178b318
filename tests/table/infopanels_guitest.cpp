// The game and score information panels: what each row shows for the board, the table's score from
// every seat, the competition, and the round clock on a test clock.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <string>

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/tournament.h"
#include "model/user.h"
#include "protocol/clock.h"
#include "settings/config.h"
#include "settingsui/fonts.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"
#include "table/infopanel.h"
#include "table/tablecontroller.h"
#include "widgets/labelctrl.h"

using namespace kestro::test;

namespace {

// Each character is 'A' plus a card index, so 'B' is card 1 and 'u' is card 52. The 52 characters
// run in index order and use each card once. No card is played in these tests, so who holds what
// does not matter here.
const char* const kDeal = "BCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

// Converts through UTF-8, so an expected text can spell a suit symbol as raw bytes, such as
// \xE2\x99\xA5 for the heart.
std::string S(const wxString& text)
{
    return std::string(text.utf8_str());
}

class InfoPanelsTest : public ::testing::Test
{
protected:
    // The fonts are installed before the panels are created, and the old pointer is kept for the
    // destructor. The panels are children of the frame, which owns them, so the fixture never
    // deletes them itself. The controller is deliberately not handed over here: a test does that
    // with Attach, or runs the panels without one.
    InfoPanelsTest()
    {
        previousFonts = SetFonts(&fonts);
        own.user.loginName = "anna";
        own.user.seat = CHAIR_SOUTH;
        frame = new wxFrame(nullptr, wxID_ANY, "table", wxPoint(50, 50), wxSize(700, 300));
        // The frame takes the configured table colour. PanelsLookAndScreenshot later expects that
        // same colour in the corner pixel of the game panel.
        const RgbColour green = config->GetBackgroundColour();
        frame->SetBackgroundColour(wxColour(green.red, green.green, green.blue));
        controller.host = "Tafel7";
        gamePanel = new GameInfoPanel;
        gamePanel->Create(frame);
        scorePanel = new ScoreInfoPanel;
        scorePanel->Create(frame);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(gamePanel, 0, wxALL, 10);
        sizer->Add(scorePanel, 0, wxALL, 10);
        frame->SetSizer(sizer);
    }
    // The destructor body runs before the members are destroyed, so the frame and its panels go
    // while the controller, the game and the fonts they may point to still exist. Only then is the
    // previous font set put back.
    ~InfoPanelsTest() override
    {
        DestroyNow(frame);
        SetFonts(previousFonts);
    }

    // The panels receive a pointer to the fixture's controller. Later changes to its fields need
    // no new Attach, but they show only after a panel is told to update.
    void Attach()
    {
        gamePanel->SetTableController(&controller);
        scorePanel->SetTableController(&controller);
    }
    // The defaults give the row "West / NS": dealer west, and vulnerability 2 reads as NS. A
    // failed assertion here leaves only this helper, so the calling test still runs on.
    void StartBoard(int number = 17, const Chair& dealer = CHAIR_WEST, int vulnerability = 2)
    {
        ASSERT_TRUE(game.StartBoard(11, 1, number, dealer, vulnerability, kDeal));
    }
    // Writes the result of an auction straight into the history without making any calls. Use it
    // after StartBoard, so that the values land in the history of the board being shown.
    void CloseAuction(const Bid& contract, int penalty, const Chair& declarer)
    {
        History* h = game.currentHistory;
        h->contract = contract;
        h->penalty = penalty;
        h->declarer = declarer;
        h->auctionClosed = true;
    }
    // Joins the header and the three value rows with bars, so one comparison covers a whole panel.
    // An empty text leaves nothing between its bars: " |  | - | " is an empty header, an empty
    // first row, a dash and an empty last row.
    std::string Rows(InfoPanel* panel)
    {
        return S(panel->GetHeaderText()) + " | " + S(panel->GetValueText(0)) + " | " + S(panel->GetValueText(1)) +
               " | " + S(panel->GetValueText(2));
    }
    // Passes one result to the score panel and returns its second and third rows. The first row,
    // the number of boards played, is left out. The average is given in hundredths: 5525 reads as
    // 55.25% at matchpoints and 125 as 1.25 at Butler.
    std::string Score(int played, int ns, int ew, int average, int last)
    {
        scorePanel->UpdateScore(played, ns, ew, average, last);
        return S(scorePanel->GetValueText(1)) + " | " + S(scorePanel->GetValueText(2));
    }

    ScopedConfig config;
    ScopedLanguage language{1};
    Fonts fonts;
    Fonts* previousFonts = nullptr;
    OwnUser own;
    Game game;
    // Built on the game, so it must stay declared after it: members are constructed in declaration
    // order.
    TableController controller{game};
    wxFrame* frame = nullptr;
    GameInfoPanel* gamePanel = nullptr;
    ScoreInfoPanel* scorePanel = nullptr;
};

} // namespace

TEST_F(InfoPanelsTest, GamePanelFollowsTheBoard)
{
    // Created before the table panel hands over the controller: nothing to tell yet.
    EXPECT_EQ(Rows(gamePanel), " |  | - | ");
    EXPECT_EQ(S(gamePanel->GetCaptionText(0)), "Dlr/Vul");
    EXPECT_EQ(S(gamePanel->GetCaptionText(1)), "Contract");
    EXPECT_EQ(S(gamePanel->GetCaptionText(2)), "Tricks");

    Attach();
    controller.scoring = 2;
    gamePanel->Clear();
    // Without a board the header comes from the controller's scoring, where 2 reads as Butler.
    EXPECT_EQ(Rows(gamePanel), "Butler |  | - | ");

    StartBoard();
    gamePanel->SetBoard();
    // With a board the header says Pairs although the controller's scoring is still 2, so the
    // board's own data takes precedence. The contract stays a dash until the auction is closed.
    EXPECT_EQ(Rows(gamePanel), "Pairs 17 | West / NS | - | ");

    // A bid code is ten times the level plus the strain, with clubs 1, diamonds 2, hearts 3,
    // spades 4 and no trump 5. So 43 is four hearts, and the double adds the X.
    CloseAuction(Bid(43), PENALTY_DOUBLE, CHAIR_SOUTH);
    gamePanel->UpdateContract();
    gamePanel->UpdateTricks();
    EXPECT_EQ(Rows(gamePanel), "Pairs 17 | West / NS | 4\xE2\x99\xA5X by S | 0 (NS: 0 EW: 0)");

    game.currentHistory->tricksNS = 3;
    game.currentHistory->tricksEW = 1;
    gamePanel->UpdateTricks();
    // The leading number is the sum of both sides, 3 + 1 = 4, which is the number of tricks played
    // so far.
    EXPECT_EQ(S(gamePanel->GetValueText(2)), "4 (NS: 3 EW: 1)");

    // Clearing the game is followed by clearing the panel. The header then falls back from the
    // board to the controller's scoring.
    game.Clear();
    gamePanel->Clear();
    EXPECT_EQ(Rows(gamePanel), "Butler |  | - | ");
}

TEST_F(InfoPanelsTest, GamePanelHeaderShowsThePositionInTheTablesBoards)
{
    Attach();
    struct Case {
        int first, last, number;
        // The position is number - first + 1 out of last - first + 1: board 20 in 17 to 24 gives
        // 4/8. If either bound is 0 the range is unknown and the bracketed part is left out.
        const char* header;
    } cases[] = {
        {17, 24, 17, "Pairs 17 (1/8)"},
        {17, 24, 20, "Pairs 20 (4/8)"},
        {0, 24, 17, "Pairs 17"},
        {17, 0, 17, "Pairs 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        controller.countA = c.first;
        controller.countB = c.last;
        StartBoard(c.number);
        gamePanel->UpdateAll();
        EXPECT_EQ(S(gamePanel->GetHeaderText()), c.header);
    }
}

TEST_F(InfoPanelsTest, TableHeaderTellsTheTablesParameters)
{
    Attach();
    controller.mode = 2;
    controller.ccClass = 2;
    controller.levelFrom = 1;
    controller.levelTo = 5;
    struct Case {
        int activity;
        bool carousel, undo;
        // Activities 0 and 1 show the table's parameters, with F5+ or F5- for undo allowed or not.
        // A carousel replaces them with its own text. Activities 3 and 4 leave only the table's
        // name, and the last case shows that this wins over the carousel flag.
        const char* header;
    } cases[] = {
        {0, false, true, "Tafel7 (C/Green 1-5 F5+)"},
        {1, false, false, "Tafel7 (C/Green 1-5 F5-)"},
        {0, true, true, "Tafel7 (Pellquist)"},
        {3, false, true, "Tafel7"},
        {4, true, true, "Tafel7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        config->CurrentActivity.type = c.activity;
        controller.isCarousel = c.carousel;
        controller.undoAllowed = c.undo;
        // The header is rebuilt as part of a score update, so the changed configuration and
        // controller fields show up without a separate call.
        scorePanel->UpdateScore(2, 10, 8, 0, 0);
        EXPECT_EQ(S(scorePanel->GetHeaderText()), c.header);
        EXPECT_EQ(S(scorePanel->GetValueText(0)), "2");
    }
}

TEST_F(InfoPanelsTest, MatchpointScoreIsSeenFromTheOwnSide)
{
    Attach();
    controller.scoring = 1;
    struct Case {
        Chair seat;
        Chair followed;
        int ns;
        // The figures passed in belong to north-south, and the other side sees the complement to
        // 100%: 5525 becomes 100 - 55.25 = 44.75 and 6000 becomes 40.00. A north-south value of -1
        // means nothing is scored yet and gives dashes.
        const char* rows;
    } cases[] = {
        {CHAIR_EAST, CHAIR_NONE, 0, "44.75% | 40.00%"},
        {CHAIR_WEST, CHAIR_NONE, 0, "44.75% | 40.00%"},
        {CHAIR_NORTH, CHAIR_NONE, 0, "55.25% | 60.00%"},
        {CHAIR_SPECTATOR, CHAIR_EAST, 0, "44.75% | 40.00%"}, // a spectator sees the followed side
        {CHAIR_SPECTATOR, CHAIR_NONE, 0, "55.25% | 60.00%"},
        {CHAIR_NORTH, CHAIR_NONE, -1, "- | -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.seat));
        own.user.seat = c.seat;
        // The followed chair is set in every round, because the controller is shared by all cases
        // and would otherwise keep the chair of the previous one.
        controller.SetViewChair(c.followed);
        EXPECT_EQ(Score(3, c.ns, 0, 5525, 6000), c.rows);
    }
}

TEST_F(InfoPanelsTest, ButlerScoreIsSeenFromTheOwnSide)
{
    Attach();
    controller.scoring = 2;
    config->CurrentActivity.type = ACTIVITY_COMPETITION;
    struct Case {
        Chair seat;
        int ns;
        // The total is own side minus other side: 30 - 18 = +12 for north and -12 for west, and
        // the average and last board change sign with it. A spectator has no own side, so the
        // labels become NS and EW. With -1 both sides read 0, even though 18 is passed for
        // east-west.
        const char* rows;
    } cases[] = {
        {CHAIR_NORTH, 30, "+12 (We: 30 They: 18) | +5 (Avg: +1.25)"},
        {CHAIR_WEST, 30, "-12 (We: 18 They: 30) | -5 (Avg: -1.25)"},
        {CHAIR_SPECTATOR, 30, "+12 (NS: 30 EW: 18) | +5 (Avg: +1.25)"},
        {CHAIR_NORTH, -1, "0 (We: 0 They: 0) | -"},
        {CHAIR_SPECTATOR, -1, "0 (NS: 0 EW: 0) | -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.seat));
        own.user.seat = c.seat;
        EXPECT_EQ(Score(4, c.ns, 18, 125, 5), c.rows);
    }

    // Outside a competition the average part is left out; after a reset nothing is scored yet.
    own.user.seat = CHAIR_NORTH;
    config->CurrentActivity.type = ACTIVITY_NONE;
    // The blank after +5 belongs to the text: it is the separator that stays when the average is
    // dropped.
    EXPECT_EQ(Score(4, 30, 18, 125, 5), "+12 (We: 30 They: 18) | +5 ");
    scorePanel->ResetScore();
    EXPECT_EQ(S(scorePanel->GetValueText(0)), "0");
    EXPECT_EQ(S(scorePanel->GetValueText(1)), "0 (We: 0 They: 0)");
    EXPECT_EQ(S(scorePanel->GetValueText(2)), "-");
}

TEST_F(InfoPanelsTest, TeamsPlayerSeesNoScore)
{
    Attach();
    controller.scoring = 2;
    config->CurrentActivity.type = ACTIVITY_TEAMS;
    own.user.seat = CHAIR_EAST;
    EXPECT_EQ(Score(4, 30, 18, 125, 5), "n/a | n/a");
    // The scores passed in are not merely hidden: the panel's stored totals read 0 too, so 30 and
    // 18 cannot be fetched from it.
    EXPECT_EQ(scorePanel->GetNorthSouth(), 0);
    EXPECT_EQ(scorePanel->GetEastWest(), 0);
}

TEST_F(InfoPanelsTest, TournamentModeIgnoresTableScoresAndKeepsTheStoredOnes)
{
    Attach();
    controller.scoring = 1;
    own.user.seat = CHAIR_NORTH;
    // Kept as built: the caption stays "Score" at a matchpoint table until the mode changes.
    EXPECT_EQ(S(scorePanel->GetCaptionText(0)), "Played");
    EXPECT_EQ(S(scorePanel->GetCaptionText(1)), "Score");
    EXPECT_EQ(S(scorePanel->GetCaptionText(2)), "Last");
    EXPECT_EQ(Score(3, 0, 0, 5525, 6000), "55.25% | 60.00%");

    scorePanel->SetTournamentMode(true);
    EXPECT_EQ(S(scorePanel->GetCaptionText(0)), "Score");
    EXPECT_EQ(S(scorePanel->GetCaptionText(1)), "Round");
    EXPECT_EQ(S(scorePanel->GetCaptionText(2)), "Duration");
    // This update differs from the stored one in played, average and last. If it got through,
    // played would become 9 and the average 10.00%.
    scorePanel->UpdateScore(9, 0, 0, 1000, 1000);
    EXPECT_EQ(scorePanel->GetPlayed(), 3);
    EXPECT_EQ(S(scorePanel->GetValueText(1)), "55.25%");

    scorePanel->SetTournamentMode(false);
    EXPECT_EQ(S(scorePanel->GetCaptionText(1)), "Average");
    // RefreshScore takes no values. It draws from what the panel stored before tournament mode, so
    // it proves that the 3 boards and the 55.25% survived.
    scorePanel->RefreshScore();
    EXPECT_EQ(S(scorePanel->GetValueText(0)), "3");
    EXPECT_EQ(S(scorePanel->GetValueText(1)), "55.25%");
}

TEST_F(InfoPanelsTest, CompetitionRowsAndTheClockRow)
{
    ManualClock clock;
    // Declared after the clock it points to, so it is destroyed first and the manual clock is
    // never in use once it is gone.
    ScopedClock useClock(clock);
    Attach();
    scorePanel->SetTournamentMode(true);
    Tournament tournament;
    tournament.kind = 2;
    tournament.scoring = 2;
    tournament.valueA = 2; // the current round
    tournament.rounds = 5;
    tournament.boardsPerRound = 4;
    scorePanel->UpdateCompetition(tournament);
    // The round row reads current/total with the boards per round in brackets. The clock row is
    // empty because no countdown has been started.
    EXPECT_EQ(Rows(scorePanel), "Table Tafel7 | Pairs - Butler Scoring | 2/5 (x4 boards) | ");

    scorePanel->StartCountdown(600);
    EXPECT_EQ(S(scorePanel->GetValueText(2)), "10:00");
    scorePanel->UpdateCompetition(tournament);
    EXPECT_EQ(S(scorePanel->GetValueText(2)), "10:00"); // a running clock keeps its row
    // Starting with 0 ends the countdown. The next competition update then finds no running clock
    // and blanks the row.
    scorePanel->StartCountdown(0);
    scorePanel->UpdateCompetition(tournament);
    EXPECT_EQ(S(scorePanel->GetValueText(2)), "");
}

TEST_F(InfoPanelsTest, ClockCountsDownAndStopsAtZero)
{
    ManualClock clock;
    ScopedClock useClock(clock);
    // Moves the manual clock and then delivers one timer event by hand, so no real time passes.
    // The event is built from the panel's own timer and therefore carries that timer's id, which
    // the panel's handler may be bound to.
    auto tick = [&](int ms) {
        clock.Advance(ms);
        wxTimerEvent event(*scorePanel->GetTimer());
        scorePanel->GetEventHandler()->ProcessEvent(event);
        return S(scorePanel->GetValueText(2));
    };

    scorePanel->StartCountdown(90);
    EXPECT_EQ(S(scorePanel->GetValueText(2)), "1:30");
    EXPECT_TRUE(scorePanel->IsCountdownRunning());
    EXPECT_EQ(tick(1000), "1:29");
    // One event covers 88 seconds: 90 - 1 - 88 = 1. The time left is worked out from the clock and
    // not by counting events, so missed ticks do no harm.
    EXPECT_EQ(tick(88000), "0:01");
    EXPECT_EQ(tick(1000), "0:00");
    EXPECT_FALSE(scorePanel->IsCountdownRunning());

    // A tick that comes late, past the end: the clock still stops at zero (never "-0:05").
    scorePanel->StartCountdown(10);
    EXPECT_EQ(tick(9000), "0:01");
    // In all 9 + 6 = 15 seconds have passed on a countdown of 10, which would leave -5 without the
    // limit.
    EXPECT_EQ(tick(6000), "0:00");
    EXPECT_FALSE(scorePanel->IsCountdownRunning());

    scorePanel->StartCountdown(3600);
    // From one hour up the format gains an hours part, and below it the minutes lead: 3600 - 2 =
    // 3598 seconds is 59:58.
    EXPECT_EQ(S(scorePanel->GetValueText(2)), "1:00:00");
    EXPECT_EQ(tick(2000), "59:58");
    // A stop keeps the last text; a new start restarts the time.
    scorePanel->StartCountdown(-1);
    EXPECT_FALSE(scorePanel->IsCountdownRunning());
    EXPECT_EQ(scorePanel->GetCountdownTotal(), -1);
    clock.Advance(5000);
    EXPECT_EQ(S(scorePanel->GetValueText(2)), "59:58");
    scorePanel->StartCountdown(90);
    EXPECT_EQ(S(scorePanel->GetValueText(2)), "1:30");
}

TEST_F(InfoPanelsTest, PanelsLookAndScreenshot)
{
    // As the table panel places them: the width of the settings, the score panel's own height.
    frame->SetSizer(nullptr);
    const int width = config->GetInfoPanelSize().width;
    const int height = scorePanel->GetSize().y;
    gamePanel->SetSize(8, 8, width, height);
    // With a margin of 8 around and between, the second panel starts at 8 + width + 8 and the
    // client area is 24 + 2 * width wide.
    scorePanel->SetSize(16 + width, 8, width, height);
    frame->SetClientSize(24 + 2 * width, 16 + height);
    Attach();
    controller.scoring = 2;
    controller.mode = 2;
    controller.ccClass = 2;
    controller.levelFrom = 1;
    controller.levelTo = 5;
    controller.undoAllowed = true;
    controller.countA = 1;
    controller.countB = 8;
    config->CurrentActivity.type = ACTIVITY_COMPETITION;
    own.user.seat = CHAIR_SOUTH;
    StartBoard(3, CHAIR_SOUTH, 3);
    CloseAuction(Bid(34), PENALTY_NONE, CHAIR_EAST);
    game.currentHistory->tricksNS = 2;
    game.currentHistory->tricksEW = 5;
    gamePanel->UpdateAll();
    scorePanel->UpdateScore(2, 30, 18, 125, 5);
    // The table gives the panels at least the height their rows need once the texts are in.
    int placed = height;
    // The casts give the list one element type, since two different pointer types cannot be
    // deduced into one. The larger minimum height is used for both panels, so they stay equally
    // high.
    for (InfoPanel* panel : {static_cast<InfoPanel*>(gamePanel), static_cast<InfoPanel*>(scorePanel)})
        placed = std::max(placed, panel->GetSizer()->GetMinSize().y);
    gamePanel->SetSize(8, 8, width, placed);
    scorePanel->SetSize(16 + width, 8, width, placed);
    frame->SetClientSize(24 + 2 * width, 16 + placed);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return gamePanel->IsShownOnScreen() && scorePanel->IsShownOnScreen(); }));
    Pump(200);

    // The box: the table's colour in its corners, the panel colour inside, the border colour on its edge.
    const wxSize size = gamePanel->GetClientSize();
    // The points probed below are a corner, the middle and the top edge. On a tiny panel they
    // would fall together and prove nothing.
    ASSERT_GT(size.x, 40);
    ASSERT_GT(size.y, 40);
    wxBitmap bitmap(size.x, size.y);
    {
        // The inner scope destroys the memory DC, which releases the bitmap before it is
        // converted. A bitmap must not be read while it is still selected into a DC.
        wxMemoryDC dc(bitmap);
        gamePanel->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto colourAt = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const RgbColour panel = config->GetPanelColour();
    const RgbColour border = config->GetBorderColour();
    EXPECT_EQ(colourAt(0, 0), frame->GetBackgroundColour());
    EXPECT_EQ(colourAt(size.x / 2, size.y / 2), wxColour(panel.red, panel.green, panel.blue));
    EXPECT_EQ(colourAt(size.x / 2, 0), wxColour(border.red, border.green, border.blue));
    // Every text fits its row.
    for (InfoPanel* panel : {static_cast<InfoPanel*>(gamePanel), static_cast<InfoPanel*>(scorePanel)})
        for (int row = 0; row < InfoPanel::ROWS; ++row) {
            LabelCtrl* value = panel->GetValueLabel(row);
            // A label lower than its best height would cut off its text, so this fails when a font
            // grows beyond the row.
            EXPECT_GE(value->GetSize().y, value->GetBestSize().y) << S(value->GetLabel());
        }
    SaveScreenshot(frame, "info_panels");
}

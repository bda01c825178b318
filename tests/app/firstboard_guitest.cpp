// A new member's first board in the program's own main window against the stand-in server,
// started as the run command starts it (an account on the command line, the test club on
// 127.0.0.1): the log-in; the tables window that opens by itself, closed and opened again from the
// View menu; then with real mouse clicks only: Serve in the tables window and OK in the serve
// dialog, a double click on the free seat's name strip, the call picked and sent in the bidding
// box, and every card of the declarer and the dummy; the board's result in the message area and
// the results window.
#include "clubfixture.h"

#include <wx/button.h>
#include <wx/splitter.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>

#include "app/menuids.h"
#include "bidding/biddingboxframe.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "competitions/resultframes.h"
#include "lobby/lobbypanel.h"
#include "lobby/servetabledialog.h"
#include "lobby/tablesframe.h"
#include "localserver/localserver.h"
#include "model/cboard.h"
#include "model/history.h"
#include "table/cardpanel.h"
#include "table/handpanel.h"
#include "table/infopanel.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "table/titlepanel.h"
#include "widgets/buttonpanel.h"

namespace {

using kestro::test::ClickWithMouse;
using kestro::test::Pump;
using kestro::test::PumpUntil;

class FirstBoard : public clubtest::LocalServerTest<>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The stand-in as the run command starts it, with a fixed deal.
        localserver::ServerOptions options;
        options.seed = 11;
        server.SetOptions(options);
        // The run command's preferences and command line: the test club on the loopback address,
        // the port, and the account.
        ASSERT_TRUE(StartServer());
        config->SetCommandLineAccount(Account("newcomer", "pass word", 0));
    }

    // The program's own main window, made and started as the program does.
    void StartProgram()
    {
        OpenMainWindow(new ClientFrame(), 1200, 900);
        Pump(50);
    }
};

TEST_F(FirstBoard, ANewMemberServesSitsBidsAndPlaysABoardWithTheMouse)
{
    StartProgram();
    User& me = core->GetOwnUser();

    // Logged in, in the lobby; the tables window opens by itself.
    ASSERT_TRUE(PumpUntil([&] { return me.locationState == LOCATION_LOBBY; }, 10000)) << "logged in\n" << ServerLog();
    EXPECT_EQ(me.loginName, "newcomer");
    EXPECT_EQ(main->GetUpperSplitter()->GetWindow1(), main->GetLobbyPanel());
    TablesFrame* tables = main->GetTablesFrame();
    ASSERT_TRUE(tables);
    ASSERT_TRUE(PumpUntil([&] { return tables->IsShown(); }, 5000)) << "the tables window after the log-in";

    // Its close box hides it (the close event: the test display has no window manager to draw
    // the box). The lobby of free play has its Tables button; the menu's View > Tables brings the
    // window back too, with the club's activities and the tables of the current one.
    tables->Close();
    ASSERT_TRUE(PumpUntil([&] { return !tables->IsShown(); }, 3000)) << "closed";
    EXPECT_TRUE(main->GetLobbyPanel()->GetActivityPanel()->m_tablesButton->IsShown());
    Pump(300);
    kestro::test::SaveScreenshot(main, "main_window_road_lobby");
    wxCommandEvent viewTables(wxEVT_MENU, ID_VIEW_TABLES);
    main->GetEventHandler()->ProcessEvent(viewTables);
    ASSERT_TRUE(PumpUntil([&] { return tables->IsShown() && tables->m_tables->GetItemCount() >= 2; }, 5000))
        << "the tables window from the menu";
    EXPECT_GE(tables->m_activities->GetItemCount(), 1);
    Pump(300);
    kestro::test::SaveScreenshot(tables, "tables_window_road");

    // Serve: the dialog proposes a table the new member may sit at; OK serves it and the window
    // closes. The table replaces the lobby, the user there as its host.
    {
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* serve = static_cast<ServeTableDialog*>(d);
            PumpUntil([&] { return serve->m_ok->IsShownOnScreen(); }, 3000);
            Pump(200);
            kestro::test::SaveScreenshot(serve, "serve_table_dialog_road");
            ClickWithMouse(serve->m_ok);
        });
        Click(tables->m_serve, "the Serve button");
        ASSERT_TRUE(answers.WaitDone(10000)) << "the serve dialog";
        ASSERT_EQ(answers.Seen().size(), 1u);
    }
    ASSERT_TRUE(PumpUntil([&] { return me.locationState == LOCATION_TABLE_HOST && table()->IsShownOnScreen(); }, 5000))
        << "at the served table\n"
        << ServerLog();
    EXPECT_FALSE(tables->IsShown());
    EXPECT_EQ(main->GetController()->host, "newcomer");
    EXPECT_EQ(main->GetUpperSplitter()->GetWindow1(), table());
    ASSERT_TRUE(PumpUntil([&] { return !main->IsBusy(); }, 3000));

    // Sit south with a double click on the seat's name strip; the stand-ins fill the other seats,
    // deal, and pass until it is south's turn.
    ASSERT_NO_FATAL_FAILURE(DoubleClickSouth());
    ASSERT_TRUE(PumpUntil(
        [&] { return me.seat == CHAIR_SOUTH && game().currentHistory && game().nextToBid == CHAIR_SOUTH; }, 8000))
        << "seated south, the auction at south\n"
        << ServerLog();
    EXPECT_EQ(table()->GetPlayerName(CHAIR_SOUTH), "newcomer");
    EXPECT_TRUE(table()->hand[CHAIR_SOUTH]->AreFacesShown());
    EXPECT_FALSE(table()->hand[CHAIR_NORTH]->AreFacesShown());

    // One no trump in the bidding box: the cell, then OK. The stand-ins pass and west leads.
    BiddingBoxFrame* box = BiddingBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(PumpUntil([&] { return box->IsShownOnScreen(); }, 5000)) << "the bidding box at south's turn";
    // It sits in the main window's bottom-right corner with the frames of both, as the screen shows
    // them: under a window manager the box's title bar comes after it was placed.
    ASSERT_TRUE(kestro::test::WaitUntilOnScreen(box));
    const auto onScreen = [](wxWindow* window) {
        wxRect rect;
        return kestro::test::GetFrameRect(window, rect) ? rect : window->GetScreenRect();
    };
    PumpUntil([&] { return onScreen(main).Contains(onScreen(box)); }, 3000);
    EXPECT_TRUE(onScreen(main).Contains(onScreen(box))) << "the box inside the main window";
    // A window manager keeps the box above the main window that owns it; the test display has
    // none, and the main window rises at the user's turn.
    box->Raise();
    Click(box->grid->FindCell(15), "the one no trump cell");
    ASSERT_TRUE(PumpUntil([&] { return box->grid->GetSelected() == box->grid->FindCell(15); }, 3000))
        << "the cell selected";
    Click(box->okButton, "the bidding box's OK");
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory && game().currentHistory->auctionClosed; }, 8000))
        << "the auction closed\n"
        << ServerLog();
    EXPECT_EQ(game().currentHistory->declarer, CHAIR_SOUTH);
    EXPECT_EQ(game().currentHistory->contract.GetInternalCode(), 15);
    EXPECT_FALSE(box->IsShown());

    // Every card of south and of the dummy clicked; the stand-ins play east and west.
    const int boardNumber = game().currentBoard->number;
    int clicked = 0;
    while (game().currentHistory && game().currentBoard->number == boardNumber &&
           game().currentHistory->cardsPlayed < 52) {
        const int played = game().currentHistory->cardsPlayed;
        const Chair seat = game().nextToPlay;
        if (seat == CHAIR_SOUTH || seat == CHAIR_NORTH) {
            ClickCard();
            if (HasFatalFailure())
                return;
            ++clicked;
        }
        ASSERT_TRUE(
            PumpUntil([&] { return !game().currentHistory || game().currentHistory->cardsPlayed > played; }, 8000))
            << "card " << played + 1 << "\n"
            << ServerLog();
    }
    EXPECT_EQ(clicked, 26);

    // The result: the notice in the message area, the table's score panel, and the results window
    // opened.
    const wxString notice = wxString::Format("Board %d, ", boardNumber);
    ASSERT_TRUE(PumpUntil([&] { return Messages().Find(notice) != wxNOT_FOUND; }, 10000)) << Messages() << "\n"
                                                                                          << ServerLog();
    EXPECT_NE(Messages().Find("1NT"), wxNOT_FOUND) << Messages();
    ScoreInfoPanel* score = table()->scoreInfo;
    ASSERT_TRUE(score);
    EXPECT_TRUE(PumpUntil([&] { return score->GetValueText(0) == "1"; }, 3000)) << "one board played";
    EXPECT_EQ(score->GetValueText(2), "50.00%") << "the last board's matchpoints";
    BoardResultFrame* results = main->GetBoardResultFrame();
    ASSERT_TRUE(results);
    EXPECT_TRUE(PumpUntil([&] { return results->IsShownOnScreen(); }, 3000)) << "the results window";
    const auto boards = server.FinishedBoards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].play.size(), 52u);
    EXPECT_EQ(boards[0].declarer, 2);
    for (const std::string& line : server.LogLines())
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;
    main->Raise();
    Pump(300);
    kestro::test::SaveScreenshot(main, "main_window_road_result");
}

} // namespace

// The fixtures of the tests of the program's own main window against the stand-in server: in the
// test's process, or its executable started as the run command starts it; the main window logged
// in to it, stopped and started again, and clicked as a person clicks.
#pragma once

#include "appfixture.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/menuids.h"
#include "bidding/biddingboxframe.h"
#include "chat/communicationpanel.h"
#include "competitions/resultframes.h"
#include "widgets/richtextctrl.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"
#include "lobby/servetabledialog.h"
#include "lobby/tablesframe.h"
#include "localserver/localserver.h"
#include "localserver/serverprocess.h"
#include "model/cboard.h"
#include "model/history.h"
#include "table/cardpanel.h"
#include "table/handpanel.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "table/titlepanel.h"

namespace clubtest {

using apptest::AppTest;
using kestro::test::ClickWithMouse;
using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

// The program's own main window (a ClientFrame or a test's own kind of it) against a stand-in
// server, made and started as the program does, and what a person does in it.
template <class Frame = ClientFrame> class ProgramTest : public AppTest
{
protected:
    void TearDown() override
    {
        StopProgram();
        AppTest::TearDown();
    }

    // The server's last words, for the message of a failure.
    virtual std::string ServerLog() const = 0;

    // `made` as the program's main window: laid out, shown, started and given its size.
    void OpenMainWindow(Frame* made, int width, int height)
    {
        main = made;
        g_clientFrame = main;
        main->CreateLayout();
        main->Show();
        main->Start();
        Pump(50);
        main->SetSize(0, 0, width, height);
        main->Layout();
    }
    void WaitForLogIn()
    {
        ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 10000))
            << "logged in\n"
            << ServerLog();
    }
    // Closes the program's main window as quitting does; the server goes on.
    void StopProgram()
    {
        if (!main)
            return;
        wxWeakRef<wxWindow> alive(main);
        if (!main->IsShutDown())
            main->Shutdown();
        PumpUntil([&] { return !alive; }, 3000);
        main = nullptr;
        g_clientFrame = nullptr;
    }

    // A real click in the middle of a window once it is on view and enabled (and, with
    // clickWhenIdle, once the program awaits no reply from the server).
    void Click(wxWindow* window, const char* what)
    {
        ASSERT_TRUE(window) << what;
        ASSERT_TRUE(PumpUntil([&] { return window->IsShownOnScreen() && window->IsEnabled(); }, 5000)) << what;
        if (clickWhenIdle) {
            ASSERT_TRUE(PumpUntil([&] { return !main->IsBusy(); }, 3000)) << what;
        }
        Pump(100);
        ClickWithMouse(window);
    }
    void Menu(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        main->GetEventHandler()->ProcessEvent(command);
    }
    wxString Messages() const { return main->GetCommunicationPanel()->GetHistory()->GetValue(); }

    Game& game() { return *core->game; }
    TablePanel* table() { return main->GetTablePanel(); }
    BiddingBoxFrame* BiddingBox() const
    {
        for (wxWindow* child : main->GetChildren())
            if (auto* box = dynamic_cast<BiddingBoxFrame*>(child))
                return box;
        return nullptr;
    }
    static wxPoint Centre(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }

    // Serve in the tables window, then OK in the serve dialog once `fill` has filled it in.
    void ServeTable(const std::function<void(ServeTableDialog*)>& fill = {})
    {
        TablesFrame* tables = main->GetTablesFrame();
        ASSERT_TRUE(PumpUntil([&] { return tables->IsShown(); }, 5000));
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* serve = static_cast<ServeTableDialog*>(d);
            PumpUntil([&] { return serve->m_ok->IsShownOnScreen(); }, 3000);
            if (fill)
                fill(serve);
            Pump(100);
            ClickWithMouse(serve->m_ok);
        });
        Click(tables->m_serve, "the Serve button");
        ASSERT_TRUE(answers.WaitDone(10000)) << "the serve dialog";
    }
    // A double click on the name strip of the table's south hand.
    void DoubleClickSouth()
    {
        HandPanel* south = table()->hand[CHAIR_SOUTH];
        ASSERT_TRUE(PumpUntil([&] { return south->GetTitlePanel()->IsShownOnScreen(); }, 3000));
        Pump(200);
        wxUIActionSimulator mouse;
        mouse.MouseMove(Centre(south->GetTitlePanel()->GetScreenRect()));
        Pump(100);
        mouse.MouseDblClick();
    }

    // Clicks a legal card of the seat to play (the user's or, as declarer, the dummy's) in its
    // hand. A click within the hand's blocking time after the last one is not taken: it is made
    // again.
    void ClickCard()
    {
        const Chair seat = game().nextToPlay;
        const int played = game().currentHistory->cardsPlayed;
        const Card* hand = game().currentBoard->hands[seat.value];
        const Card* card = std::find_if(hand, hand + 13, [&](const Card& c) { return game().IsPlayLegal(c, seat); });
        ASSERT_NE(card, hand + 13);
        CardPanel* cell = table()->hand[seat.value]->GetCardPanel(card->suit, card->rank);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(PumpUntil([&] { return cell->IsShownOnScreen(); }, 3000)) << "card " << played + 1 << " on view";
        // The hand takes no card for a while after its last one: the click waits for that to end.
        const HandPanel* handPanel = table()->hand[seat.value];
        ASSERT_TRUE(PumpUntil([&] { return !handPanel->IsPlayTimerRunning(); }, 3000)) << "the hand's block ended";
        main->Raise();
        // Near the card's top left corner: the name strip lies across the middle of the hand.
        const wxRect r = cell->GetScreenRect();
        const wxPoint at(r.x + std::min(r.width / 2, 5), r.y + std::min(r.height / 2, 8));
        wxUIActionSimulator mouse;
        for (int attempt = 0; attempt < 5; ++attempt) {
            mouse.MouseMove(at);
            Pump(30);
            mouse.MouseClick();
            if (PumpUntil(
                    [&] {
                        return !game().currentHistory || game().currentHistory->cardsPlayed > played ||
                               main->GetController()->IsPlayPending();
                    },
                    1000))
                return;
        }
        // Under a window manager a window that belongs to the main window stays above it whatever
        // Raise asks: name the one the clicks went to.
        wxString over;
        for (wxWindow* top : wxTopLevelWindows)
            if (top != main && top->IsShown() && top->GetScreenRect().Contains(at))
                over << " " << top->GetClassInfo()->GetClassName() << " \"" << top->GetLabel() << "\" lies over it.";
        FAIL() << "the click on card " << played + 1 << " played nothing." << over;
    }

    bool clickWhenIdle = false;
    Frame* main = nullptr;
};

// The same with the stand-in server in the test's own process.
template <class Frame = ClientFrame> class LocalServerTest : public ProgramTest<Frame>
{
protected:
    void TearDown() override
    {
        ProgramTest<Frame>::TearDown();
        server.Stop();
    }

    // Starts the server on a free port (with the options set before) and points the settings at it.
    bool StartServer()
    {
        if (!server.Start(0))
            return false;
        this->config->ServerHost0 = "127.0.0.1";
        this->config->ServerPort = server.Port();
        return true;
    }
    std::string ServerLog() const override
    {
        std::string text;
        const auto lines = server.LogLines();
        for (size_t i = lines.size() > logLines ? lines.size() - logLines : 0; i < lines.size(); ++i)
            text += lines[i] + "\n";
        return text;
    }

    // How many of the server's last log lines ServerLog gives.
    size_t logLines = 30;
    localserver::LocalServer server;
};

// The stand-in server's executable started as the run command starts it.
class Club : public ProgramTest<>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        logPath = dir.path + "/server.log";
        // The stand-in as the run command starts it: the executable on a free port, its stand-ins
        // acting at once (a test may set a pace in serverArgs).
        std::vector<std::string> args = {"--log", logPath, "--pace", "0"};
        args.insert(args.end(), serverArgs.begin(), serverArgs.end());
        ASSERT_TRUE(server.Start(KESTRO_LOCALSERVER_EXE, 0, args));
        config->ServerHost0 = "127.0.0.1";
        config->ServerPort = server.Port();
        config->SetCommandLineAccount(Account("newcomer", "pass word", 0));
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        server.Kill();
    }

    // The program's own main window, made and started as the program does; logged in.
    void StartProgram()
    {
        OpenMainWindow(new ClientFrame(), 1100, 800);
        WaitForLogIn();
    }
    // The program as a person starts it a second time: the objects of the last run are gone.
    void RestartProgram()
    {
        StopProgram();
        core->DeleteObjects();
        // The objects' shut-down took the font service with it, as at the program's end.
        SetFonts(new Fonts());
        core->CreateObjects();
        StartProgram();
    }

    std::string ServerLog() const override
    {
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        return all.size() > 3000 ? all.substr(all.size() - 3000) : all;
    }
    bool ServerLogHas(const std::string& what) const
    {
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str().find(what) != std::string::npos;
    }

    IdentityFrame* Identity(const wxString& name)
    {
        IdentityFrame* frame = nullptr;
        PumpUntil([&] { return (frame = main->GetIdentityController()->FindFrame(name)) && frame->IsShown(); }, 5000);
        return frame;
    }
    template <class T> T* Child(wxWindow* window, int id) { return dynamic_cast<T*>(window->FindWindow(id)); }
    // The own card page's card once the server's answer is in.
    ConventionCard ShownCard(IdentityFrame* frame, int id)
    {
        PumpUntil([&] { return frame->GetShownCard().id == id; }, 5000);
        return frame->GetShownCard();
    }

    // Played boards: the times the server scored a board against its field.
    int ScoredBoards() const
    {
        std::ifstream in(logPath);
        std::string line;
        int n = 0;
        while (std::getline(in, line))
            if (line.find(" scored against a field of ") != std::string::npos)
                ++n;
        return n;
    }

    // Serves a table from the tables window (the serve dialog filled in by `fill`) and sits south
    // with a double click on its name strip.
    void ServeAndSitSouth(const std::function<void(ServeTableDialog*)>& fill = {})
    {
        ASSERT_NO_FATAL_FAILURE(ServeTable(fill));
        User& me = core->GetOwnUser();
        ASSERT_TRUE(
            PumpUntil([&] { return me.locationState == LOCATION_TABLE_HOST && table()->IsShownOnScreen(); }, 5000))
            << ServerLog();
        ASSERT_TRUE(PumpUntil([&] { return !main->IsBusy(); }, 3000));
        ASSERT_NO_FATAL_FAILURE(DoubleClickSouth());
        ASSERT_TRUE(PumpUntil([&] { return me.seat == CHAIR_SOUTH && game().currentHistory; }, 8000))
            << "seated south\n"
            << ServerLog();
    }

    // Plays on until the server has scored `boards` boards in all: the member passes with the
    // bidding box (pass is preselected) and plays the member's cards with the mouse. A results
    // window that opens after a board is closed again, as a person would.
    void PlayBoards(int boards)
    {
        const User& me = core->GetOwnUser();
        const wxLongLong until = wxGetLocalTimeMillis() + 240000;
        while (ScoredBoards() < boards) {
            ASSERT_LT(wxGetLocalTimeMillis(), until) << "boards played\n" << ServerLog();
            Pump(50);
            if (main->GetBoardResultFrame() && main->GetBoardResultFrame()->IsShown())
                main->GetBoardResultFrame()->Hide();
            Game& g = game();
            if (!g.currentHistory || !g.currentBoard)
                continue;
            if (!g.currentHistory->auctionClosed) {
                BiddingBoxFrame* box = BiddingBox();
                if (g.nextToBid == me.seat && box && box->IsShownOnScreen() && box->okButton->IsEnabled()) {
                    box->Raise();
                    Pump(100);
                    ClickWithMouse(box->okButton);
                    PumpUntil([&] { return !box->IsShown(); }, 3000);
                }
                continue;
            }
            if (g.currentHistory->cardsPlayed >= 52 || main->GetController()->IsPlayPending())
                continue;
            const Chair next = g.nextToPlay;
            const bool mine = next == me.seat || (next.value == (g.currentHistory->declarer.value + 2) % 4 &&
                                                  g.currentHistory->declarer == me.seat);
            if (mine && next.isPlayer()) {
                ClickCard();
                if (HasFatalFailure())
                    return;
            }
        }
    }

    std::vector<std::string> serverArgs;
    localserver::ServerProcess server;
    std::string logPath;
};

} // namespace clubtest

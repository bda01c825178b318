// Tournaments in the program's own main window against the stand-in server: a member opens a
// tournament's information from the tables window, registers alone and with a partner,
// unregisters, joins the tournament's lobby and plays the first board of a round; a director adds,
// replaces and removes participants, sets the round clock, broadcasts and marks the round ready; a
// plain member's director command is refused by the program and by the server.
#include "clubfixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>

#include "app/menu.h"
#include "app/menuids.h"
#include "bidding/biddingboxframe.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/tablelists.h"
#include "lobby/tablesframe.h"
#include "localserver/localserver.h"
#include "model/cboard.h"
#include "model/history.h"
#include "protocol/connection.h"
#include "table/cardpanel.h"
#include "table/handpanel.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "widgets/inputdialog.h"
#include "widgets/labelctrl.h"
#include "widgets/labellistbox.h"
#include "widgets/messagedialog.h"

namespace {

using kestro::test::ClickWithMouse;
using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

constexpr int kTournament = 7;

class TournamentFlows : public clubtest::LocalServerTest<>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        localserver::ServerOptions options;
        options.seed = 5;
        server.SetOptions(options);
        localserver::TournamentSetup setup;
        setup.activityId = kTournament;
        setup.name = "Spring Cup";
        setup.rounds = 2;
        setup.boardsPerRound = 2;
        setup.roundSeconds = 1200;
        setup.secondsToStart = 900;
        setup.notice = "Bring your own convention card.";
        setup.participants = {"Nora", "Elias", "Sanne", "Wout"};
        server.SetTournament(setup);
        server.SetUserRights("dora", 0, true);
        server.SetDirectorAssigner("dora", true);
        clickWhenIdle = true;
    }
    // The program's own main window, logged in as `name` in the given activity.
    void StartProgram(const std::string& name, int activityId, int activityType, const std::string& activityName)
    {
        localserver::ServerOptions options = server.Options();
        options.activityId = activityId;
        options.activityType = activityType;
        options.activityName = activityName;
        server.SetOptions(options);
        ASSERT_TRUE(StartServer());
        config->SetCommandLineAccount(Account(wxString::FromUTF8(name), "pw", 0));
        OpenMainWindow(new ClientFrame(), 1200, 900);
        WaitForLogIn();
        ASSERT_TRUE(PumpUntil([&] { return !main->IsBusy(); }, 3000));
    }

    // The body of the last message of this code the server received.
    std::string LastBody(int code) const
    {
        const auto frames = server.FramesWithCode(code);
        return frames.empty() ? std::string() : frames.back().body;
    }
    static std::vector<wxString> Rows(LabelListBox* list)
    {
        std::vector<wxString> rows;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetString(i));
        return rows;
    }

    apptest::ScopedSound sound;
};

TEST_F(TournamentFlows, AMemberRegistersJoinsTheLobbyAndPlaysTheFirstBoardOfARound)
{
    StartProgram("member", 1, 0, "Free play");
    // The tables window: the tournament selected in the activities, then Info.
    TablesFrame* tables = main->GetTablesFrame();
    Menu(ID_VIEW_TABLES);
    ASSERT_TRUE(PumpUntil([&] { return tables->IsShown() && tables->m_activities->GetItemCount() > 6; }, 5000))
        << tables->IsShown() << " " << tables->m_activities->GetItemCount() << "\n"
        << ServerLog();
    ASSERT_TRUE(tables->m_activities->SelectId(kTournament));
    Click(tables->m_info, "the tables window's Info");
    TournamentInfoFrame* info = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            info = main->FindTournamentInfoFrame(kTournament);
            return info && info->IsShown() && info->participants->GetCount() == 2;
        },
        5000))
        << ServerLog();
    EXPECT_EQ(info->tournamentBox->GetLabel(), "Tourney Spring Cup (id: 7-7)");
    EXPECT_EQ(info->values[0]->GetLabel(), "Pairs - Pairs Scoring");
    EXPECT_EQ(info->values[3]->GetLabel(), "4 (2 rounds x 2 boards)");
    EXPECT_EQ(info->values[4]->GetLabel(), "40:00");
    EXPECT_EQ(info->values[7]->GetLabel(), "2 pairs");
    EXPECT_EQ(Rows(info->participants), (std::vector<wxString>{"Nora\tElias", "Sanne\tWout"}));
    EXPECT_TRUE(info->registerButton->IsShown());
    info->Raise();

    // Alone: a partner will be assigned.
    Click(info->registerButton, "Register");
    ASSERT_TRUE(PumpUntil([&] { return info->unregister->IsShown(); }, 5000)) << ServerLog();
    EXPECT_EQ(LastBody(2001), "7\x02"
                              "4\x02\x02"
                              "1");
    EXPECT_EQ(info->headline->GetLabel(), texts->Translate("MSG_TOURNAMENT_PARTNERSHIP_AUTOMATCHING"));
    EXPECT_FALSE(info->registerButton->IsShown());

    // Unregistered after Yes.
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_YES);
        Click(info->unregister, "Unregister");
        ASSERT_TRUE(answers.WaitDone());
    }
    ASSERT_TRUE(PumpUntil([&] { return info->registerButton->IsShown(); }, 5000)) << ServerLog();
    EXPECT_EQ(LastBody(2001), "7\x02"
                              "1\x02\x02"
                              "0");

    // With a partner, paying for the partnership: matched, and the pair in the list.
    info->partner->ChangeValue("Zed");
    info->payForPartner->SetValue(true);
    Click(info->registerButton, "Register with a partner");
    ASSERT_TRUE(PumpUntil([&] { return info->unregister->IsShown() && info->participants->GetCount() == 3; }, 5000))
        << ServerLog();
    EXPECT_EQ(LastBody(2001), "7\x02"
                              "2\x02"
                              "Zed\x02"
                              "2");
    EXPECT_EQ(info->headline->GetLabel(),
              "Your partner Zed has accepted your invitation (you'll pay for partnership).");
    EXPECT_EQ(info->partner->GetValue(), "Zed");
    EXPECT_FALSE(info->partner->IsEditable());
    EXPECT_EQ(Rows(info->participants), (std::vector<wxString>{"Nora\tElias", "Sanne\tWout", "member\tZed"}));
    EXPECT_EQ(server.TournamentParticipants(kTournament).size(), 6u);
    Pump(300);
    kestro::test::SaveScreenshot(info, "tournament_info_window_road");

    // Join: into the tournament's lobby; the window closes with its close box and stays known.
    Click(info->join, "Join tournament lobby");
    ASSERT_TRUE(PumpUntil([&] { return config->CurrentActivity.id == kTournament && !main->IsBusy(); }, 5000))
        << ServerLog();
    EXPECT_EQ(config->CurrentActivity.type, ACTIVITY_TOURNAMENT);
    info->Close();
    EXPECT_FALSE(info->IsShown());
    EXPECT_EQ(main->FindTournamentInfoFrame(kTournament), info);
    // The member closes the tables window too: under a window manager it stays above the main
    // window it belongs to, over the hand.
    tables->Close();
    ASSERT_TRUE(PumpUntil([&] { return !tables->IsShown(); }, 3000));

    // The round: seated south with stand-ins; everybody passes to west, who opens one no trump.
    server.ScriptRobotCalls({811, 811, 151, 811, 811});
    ASSERT_TRUE(server.StartTournamentRound(kTournament));
    User& me = core->GetOwnUser();
    ASSERT_TRUE(PumpUntil(
        [&] { return me.seat == CHAIR_SOUTH && game().currentHistory && game().nextToBid == CHAIR_SOUTH; }, 8000))
        << ServerLog();
    EXPECT_EQ(game().currentBoard->number, 1);
    for (int round = 0; round < 2; ++round) {
        BiddingBoxFrame* box = BiddingBox();
        ASSERT_TRUE(box);
        ASSERT_TRUE(PumpUntil([&] { return box->IsShownOnScreen() && game().nextToBid == CHAIR_SOUTH; }, 5000));
        box->Raise();
        Click(box->grid->FindCell(81), "the pass cell");
        ASSERT_TRUE(PumpUntil([&] { return box->grid->GetSelected() == box->grid->FindCell(81); }, 3000));
        const size_t calls = game().currentHistory->auction.size();
        Click(box->okButton, "the bidding box's OK");
        ASSERT_TRUE(PumpUntil([&] { return game().currentHistory->auction.size() > calls; }, 5000)) << ServerLog();
    }
    ASSERT_TRUE(PumpUntil([&] { return game().currentHistory && game().currentHistory->auctionClosed; }, 5000));
    EXPECT_EQ(game().currentHistory->declarer, CHAIR_WEST);
    // South's thirteen cards; the stand-ins play the others.
    int clicked = 0;
    while (game().currentHistory && game().currentBoard->number == 1 && game().currentHistory->cardsPlayed < 52) {
        const int played = game().currentHistory->cardsPlayed;
        if (game().nextToPlay == CHAIR_SOUTH) {
            ClickCard();
            if (HasFatalFailure())
                return;
            ++clicked;
        }
        ASSERT_TRUE(
            PumpUntil([&] { return !game().currentHistory || game().currentHistory->cardsPlayed > played; }, 8000))
            << ServerLog();
    }
    EXPECT_EQ(clicked, 13);
    ASSERT_TRUE(PumpUntil([&] { return Messages().Find("Board 1, ") != wxNOT_FOUND; }, 10000)) << Messages();
    const auto boards = server.FinishedBoards();
    ASSERT_GE(boards.size(), 1u);
    EXPECT_EQ(boards[0].number, 1);
    EXPECT_EQ(boards[0].play.size(), 52u);
    // The round goes on with its second board, on the round clock.
    ASSERT_TRUE(PumpUntil([&] { return game().currentBoard && game().currentBoard->number == 2; }, 5000));
    main->Raise();
    Pump(300);
    kestro::test::SaveScreenshot(main, "main_window_tournament_round");
}

TEST_F(TournamentFlows, ADirectorRunsTheTournamentFromTheDirectorWindow)
{
    StartProgram("dora", kTournament, 3, "Daily tournament");
    main->GetMenu()->UpdateControls();
    ASSERT_TRUE(main->GetMenu()->IsEnabled(ID_HOSTING_TOURNAMENT_PANEL));
    Menu(ID_HOSTING_TOURNAMENT_PANEL);
    TournamentDirectorFrame* director = main->GetTournamentDirectorFrame();
    ASSERT_TRUE(PumpUntil([&] { return director->IsShownOnScreen(); }, 3000));
    director->Raise();
    Pump(300);
    kestro::test::SaveScreenshot(director, "tournament_director_window_road");

    // Each button's questions answered as a person would type.
    auto run = [&](int button, const std::vector<wxString>& typed, int code, size_t count) {
        {
            ModalAnswerer answers;
            for (const wxString& text : typed)
                answers.Then([text](wxDialog* d) {
                    auto* input = static_cast<InputDialog*>(d);
                    input->m_text->ChangeValue(text);
                    input->EndModal(wxOK);
                });
            Click(director->FindWindow(button), "a director button");
            EXPECT_TRUE(answers.WaitDone());
        }
        EXPECT_TRUE(server.WaitForCode(code, count)) << code << "\n" << ServerLog();
        Pump(100);
    };
    // The current tournament's kind, for Add Participant, comes with its information.
    Menu(ID_CLUB_TOURNAMENT_INFO);
    ASSERT_TRUE(PumpUntil([&] { return main->FindTournamentInfoFrame(kTournament) != nullptr; }, 5000)) << ServerLog();
    main->FindTournamentInfoFrame(kTournament)->Close();
    director->Raise();

    using Names = std::vector<std::string>;
    run(TournamentDirectorFrame::ID_ADD_PARTICIPANT, {"Ann", "Bob"}, 53, 1);
    EXPECT_EQ(server.TournamentParticipants(kTournament), (Names{"Nora", "Elias", "Sanne", "Wout", "Ann", "Bob"}));
    run(TournamentDirectorFrame::ID_REPLACE_PLAYER, {"Bob", "Cy"}, 54, 1);
    EXPECT_EQ(server.TournamentParticipants(kTournament), (Names{"Nora", "Elias", "Sanne", "Wout", "Ann", "Cy"}));
    run(TournamentDirectorFrame::ID_REMOVE_PARTICIPANT, {"Nora"}, 2022, 1);
    EXPECT_EQ(server.TournamentParticipants(kTournament), (Names{"Sanne", "Wout", "Ann", "Cy"}));
    run(TournamentDirectorFrame::ID_SET_TIMER, {"300"}, 45, 1);
    EXPECT_EQ(server.TournamentTimer(kTournament), 300);
    run(TournamentDirectorFrame::ID_BROADCAST, {"Round 2 starts soon"}, 2, 1);
    EXPECT_TRUE(PumpUntil([&] { return Messages().Find("Round 2 starts soon") != wxNOT_FOUND; }, 5000)) << Messages();
    run(TournamentDirectorFrame::ID_READY, {}, 2007, 1);
    EXPECT_TRUE(server.TournamentRoundReady(kTournament));
    run(TournamentDirectorFrame::ID_NOT_READY, {}, 2007, 2);
    EXPECT_FALSE(server.TournamentRoundReady(kTournament));
    // At no table the table commands send nothing.
    Click(director->FindWindow(TournamentDirectorFrame::ID_SKIP_BOARD), "Skip Board");
    ASSERT_TRUE(apptest::RoundTrip(*main));
    EXPECT_TRUE(server.FramesWithCode(10).empty());
    for (const std::string& line : server.LogLines())
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;

    // Adding a director through the information window, for one who may assign them.
    Menu(ID_CLUB_TOURNAMENT_INFO);
    TournamentInfoFrame* info = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            info = main->FindTournamentInfoFrame(kTournament);
            return info && info->IsShown() && info->addDirector->IsShown();
        },
        5000));
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            auto* input = static_cast<InputDialog*>(d);
            EXPECT_EQ(input->m_text->GetValue(), "dora");
            input->m_text->ChangeValue("Ivo");
            input->EndModal(wxOK);
        });
        Click(info->addDirector, "+");
        ASSERT_TRUE(answers.WaitDone());
    }
    EXPECT_TRUE(PumpUntil([&] { return info->values[2]->GetLabel() == "Dora, Ivo"; }, 5000)) << ServerLog();

    // The connection drops while the question is open: the question ends, nothing is sent, and
    // the information window goes.
    wxWeakRef<wxWindow> infoAlive(info);
    const size_t assignments = server.FramesWithCode(2016).size();
    {
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            static_cast<InputDialog*>(d)->m_text->ChangeValue("Max");
            server.DropConnections();
            // The close of the window ends the question.
            PumpUntil([&] { return !d->IsModal(); }, 5000);
        });
        Click(info->addDirector, "+ once more");
        EXPECT_TRUE(answers.WaitDone(8000));
    }
    EXPECT_TRUE(PumpUntil([&] { return !infoAlive; }, 5000));
    EXPECT_EQ(main->FindTournamentInfoFrame(kTournament), nullptr);
    // The program connects again at once; once it is back, a round trip: an assignment sent after
    // the question ended would have reached the server before the answer to it.
    ASSERT_TRUE(PumpUntil(
        [&] {
            return main->GetConnection()->GetReconnectAttempts() < 0 &&
                   core->GetOwnUser().locationState == LOCATION_LOBBY;
        },
        10000))
        << ServerLog();
    ASSERT_TRUE(apptest::RoundTrip(*main));
    EXPECT_EQ(server.FramesWithCode(2016).size(), assignments);
}

TEST_F(TournamentFlows, APlainMembersDirectorCommandIsRefusedByTheProgramAndByTheServer)
{
    StartProgram("member", kTournament, 3, "Daily tournament");
    main->GetMenu()->UpdateControls();
    EXPECT_FALSE(main->GetMenu()->IsEnabled(ID_HOSTING_TOURNAMENT_PANEL));
    // The window's own check: nothing goes out.
    TournamentDirectorFrame* director = main->GetTournamentDirectorFrame();
    // The tables window's own questions after the log-in come first: the tables, then the users of
    // the selected one.
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const auto& f : server.Frames())
                if (f.code == 17)
                    return !main->IsBusy();
            return false;
        },
        5000))
        << ServerLog();
    const size_t before = server.Frames().size();
    for (int id : {TournamentDirectorFrame::ID_READY, TournamentDirectorFrame::ID_ADD_PARTICIPANT,
                   TournamentDirectorFrame::ID_SET_TIMER, TournamentDirectorFrame::ID_BROADCAST})
        kestro::test::PressButton(director, id);
    // The round trip's connection test is the one message after them.
    ASSERT_TRUE(apptest::RoundTrip(*main));
    EXPECT_EQ(server.Frames().size(), before + 1) << ServerLog();
    EXPECT_EQ(server.Frames().back().code, localserver::CMD_CONNECTION_TEST);

    // Sent all the same (as a changed program would): the server says no.
    ASSERT_TRUE(g_serverCommand->TournamentAdminReady(true));
    ASSERT_TRUE(g_serverCommand->TournamentAddParticipant("Ann", "Bob"));
    ASSERT_TRUE(server.WaitForCode(53, 1));
    EXPECT_TRUE(PumpUntil([&] { return Messages().Find(texts->Translate("MSG_ABORT")) != wxNOT_FOUND; }, 3000))
        << Messages();
    EXPECT_FALSE(server.TournamentRoundReady(kTournament));
    EXPECT_EQ(server.TournamentParticipants(kTournament).size(), 4u);
    bool refused = false;
    for (const std::string& line : server.LogLines())
        refused = refused || line.find("director command 2007 from 'member': no right") != std::string::npos;
    EXPECT_TRUE(refused) << ServerLog();
}

} // namespace

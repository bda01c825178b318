// The vugraph operator's console in the program's own main window against the stand-in server: an
// operator logs in to a vugraph activity, the console shows, and from it the operator starts and
// cancels boards at the relay table, enters, calculates, sends and erases room results, names the
// players and the teams, sets the carry-over and the countdown and finishes the match. A member
// without the operator's right never sees the console, and the server refuses the commands.
#include "clubfixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>

#include "app/menuids.h"
#include "competitions/vugraphoperatorframe.h"
#include "localserver/localserver.h"
#include "model/cboard.h"
#include "model/history.h"
#include "support/stderrlines.h"
#include "table/tablecontroller.h"

namespace {

using kestro::test::Pump;
using kestro::test::PumpUntil;

const int kVugraphActivity = 9;

// The program's main window with its questions recorded and answered from a list (No when empty).
class AnsweringFrame : public ClientFrame
{
public:
    std::vector<wxString> questions;
    std::vector<int> answers;
    int ShowMessage(const wxString& text, const wxString&, int, int) override
    {
        questions.push_back(text);
        if (answers.empty())
            return 8;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

class Vugraph : public clubtest::LocalServerTest<AnsweringFrame>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        localserver::ServerOptions options;
        options.activityId = kVugraphActivity;
        options.activityType = ACTIVITY_VUGRAPH;
        options.activityName = "Vugraph final";
        options.seed = 5;
        server.SetOptions(options);
        server.SetVugraphOperator("operator1", true);
        logLines = 40;
        ASSERT_TRUE(StartServer());
    }
    void StartProgram(const std::string& name)
    {
        config->SetCommandLineAccount(Account(wxString::FromUTF8(name), "secret", 0));
        OpenMainWindow(new AnsweringFrame(), 1100, 800);
        WaitForLogIn();
    }

    bool LogHas(const std::string& part) const
    {
        for (const std::string& line : server.LogLines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    VugraphOperatorFrame* Console() const { return main->GetVugraphOperatorFrame(); }
    void Press(wxWindow* button) { ASSERT_TRUE(kestro::test::PressButton(Console(), button->GetId())); }
    // The fields of the last message with this code the server received (empty: none).
    std::vector<std::string> LastFields(int code) const
    {
        const auto frames = server.FramesWithCode(code);
        return frames.empty() ? std::vector<std::string>() : frames.back().fields;
    }

    // Board number, room and choices of the result group, then the room board number's change.
    void ChooseResult(int board, bool closed, int contract, int declarer, int doubling, int result)
    {
        VugraphOperatorFrame* c = Console();
        c->m_roomBoard->SetValue(board);
        c->m_closedTable->SetValue(closed);
        c->LoadRoomResult();
        c->m_contract->SetSelection(contract);
        wxCommandEvent chosen(wxEVT_CHOICE, VugraphOperatorFrame::ID_CONTRACT);
        chosen.SetEventObject(c->m_contract);
        chosen.SetInt(contract);
        c->m_contract->GetEventHandler()->ProcessEvent(chosen);
        c->m_declarer->SetSelection(declarer);
        c->m_doubling->SetSelection(doubling);
        c->m_result->SetSelection(result);
    }
};

// Entries of the result group's choices.
int ContractEntry(int level, int strain)
{
    return level * 5 + strain - 5;
}
int ResultEntry(int overOrDown)
{
    return 6 - overOrDown;
} // +6 .. +1, C, -1 .. -13
const int kSpades = 4, kNoTrump = 5;
const int kNorth = 0, kEast = 1, kSouth = 2, kWest = 3;

TEST_F(Vugraph, TheOperatorRelaysAMatchFromTheConsole)
{
    StartProgram("operator1");
    VugraphOperatorFrame* console = Console();
    ASSERT_TRUE(console);
    ASSERT_TRUE(PumpUntil([&] { return console->IsShown(); }, 5000)) << "the console shows for the operator";
    EXPECT_EQ(console->GetTitle(), "Vugraph");
    EXPECT_FALSE(console->m_restart->IsShown()) << "restart only in debug mode";
    EXPECT_FALSE(console->m_erase->IsEnabled());

    // Start, Cancel and the players' names pressed: nothing sent, so the server has nothing to refuse.
    const auto boardCommandsSendNothing = [&](const char* where) {
        SCOPED_TRACE(where);
        server.ClearFrames();
        Press(console->m_start);
        Press(console->m_cancel);
        Press(console->m_updatePlayers);
        ASSERT_TRUE(apptest::RoundTrip(*main));
        EXPECT_TRUE(server.FramesWithCode(10).empty());
        EXPECT_TRUE(server.FramesWithCode(2010).empty());
        EXPECT_FALSE(main->IsBusy());
    };
    ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY && !main->IsBusy(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(boardCommandsSendNothing("in the vugraph lobby, where there is no table to deal at"));

    // To the relay table, watching; Start deals board 1 there.
    const int relay = server.RelayTable(kVugraphActivity);
    ASSERT_GT(relay, 0);
    main->JoinTable(relay);
    TableController* table = main->GetController();
    ASSERT_TRUE(PumpUntil([&] { return table->id == relay && !main->IsBusy(); }, 5000)) << ServerLog();

    table->id = 0;
    ASSERT_NO_FATAL_FAILURE(boardCommandsSendNothing("without a table id"));
    table->id = relay;

    Game& game = *core->game;
    console->m_board->SetValue(1);
    Press(console->m_start);
    ASSERT_TRUE(PumpUntil([&] { return game.currentBoard && game.currentBoard->number == 1 && !main->IsBusy(); }, 5000))
        << ServerLog();
    EXPECT_EQ(LastFields(10), (std::vector<std::string>{std::to_string(relay), "1"}));
    Press(console->m_cancel);
    ASSERT_TRUE(server.WaitForCode(10, 2));
    EXPECT_EQ(LastFields(10), (std::vector<std::string>{std::to_string(relay), "0"}));
    ASSERT_TRUE(PumpUntil([&] { return !main->IsBusy(); }, 3000));

    // Scores by the 16-board vulnerability cycle.
    struct Case {
        int board, level, strain, declarer, doubling, result;
        const char* score;
    };
    const Case cases[] = {
        {1, 4, kSpades, kNorth, 0, 0, "420"},  {2, 4, kSpades, kNorth, 0, 0, "620"},
        {2, 4, kSpades, kEast, 0, 0, "-420"},  {4, 3, kNoTrump, kSouth, 0, -2, "-200"},
        {16, 4, kSpades, kWest, 0, 0, "-620"}, {32, 4, kSpades, kWest, 0, 0, "-620"},
        {5, 1, kNoTrump, kWest, 1, 1, "-280"}, {9, 7, kNoTrump, kNorth, 2, 0, "2280"},
    };
    for (const Case& c : cases) {
        ChooseResult(c.board, true, ContractEntry(c.level, c.strain), c.declarer, c.doubling, ResultEntry(c.result));
        console->m_score->ChangeValue(wxString());
        Press(console->m_calculate);
        EXPECT_EQ(console->m_score->GetValue(), c.score) << "board " << c.board << " " << c.level << "/" << c.strain;
    }
    EXPECT_TRUE(main->questions.empty());

    // No declarer, or a result beyond thirteen tricks: refused with a message.
    ChooseResult(3, true, ContractEntry(1, kSpades), -1, 0, ResultEntry(0));
    console->m_score->ChangeValue("x");
    Press(console->m_calculate);
    Press(console->m_updateResult);
    EXPECT_EQ(console->m_score->GetValue(), "x");
    ChooseResult(3, true, ContractEntry(7, kNoTrump), kNorth, 0, ResultEntry(1));
    Press(console->m_updateResult);
    ASSERT_EQ(main->questions.size(), 3u);
    EXPECT_EQ(main->questions[0], "Please choose the declarer and the result.");
    EXPECT_EQ(main->questions[2], "This result is not possible for the contract.");
    EXPECT_TRUE(server.FramesWithCode(2009).empty());

    // A score that is not a number is refused; a right one is sent and comes back as the room's
    // result, loaded into the group.
    main->questions.clear();
    ChooseResult(1, true, ContractEntry(4, kSpades), kNorth, 0, ResultEntry(0));
    console->m_lead->SetSelection(52); // SA
    console->m_score->ChangeValue("12a");
    Press(console->m_updateResult);
    ASSERT_EQ(main->questions.size(), 1u);
    EXPECT_EQ(main->questions[0], "The score can only be a numeric value.");
    console->m_score->ChangeValue(wxString());
    Press(console->m_updateResult);
    ASSERT_TRUE(server.WaitForCode(2009, 1)) << ServerLog();
    EXPECT_EQ(LastFields(2009), (std::vector<std::string>{"1", "1", "44", "1", "0", "10", "B", "420"}));
    ASSERT_TRUE(PumpUntil([&] { return console->m_erase->IsEnabled(); }, 5000)) << ServerLog();
    EXPECT_GT(console->GetShownBoardId(), 0);
    EXPECT_GT(console->GetShownHistoryId(), 0);
    EXPECT_EQ(console->m_contract->GetSelection(), ContractEntry(4, kSpades));
    EXPECT_EQ(console->m_declarer->GetSelection(), kNorth);
    EXPECT_EQ(console->m_result->GetSelection(), ResultEntry(0));
    EXPECT_EQ(console->m_lead->GetSelection(), 52);
    EXPECT_EQ(console->m_score->GetValue(), "420");
    EXPECT_EQ(server.VugraphMatchOf(kVugraphActivity).results, 1);

    // The open room of that board holds nothing yet.
    console->m_closedTable->SetValue(false);
    wxCommandEvent toggled(wxEVT_CHECKBOX, VugraphOperatorFrame::ID_CLOSED_TABLE);
    toggled.SetEventObject(console->m_closedTable);
    console->m_closedTable->GetEventHandler()->ProcessEvent(toggled);
    EXPECT_FALSE(console->m_erase->IsEnabled());
    EXPECT_EQ(console->m_contract->GetSelection(), wxNOT_FOUND);

    // A passed-out board in the open room of board 3 loads as PASS.
    ChooseResult(3, false, 0, -1, -1, -1);
    console->m_lead->SetSelection(1);
    Press(console->m_updateResult);
    ASSERT_TRUE(server.WaitForCode(2009, 2));
    EXPECT_EQ(LastFields(2009), (std::vector<std::string>{"3", "0", "0", "1", "0", "0", "", "0"}));
    ASSERT_TRUE(PumpUntil([&] { return console->m_erase->IsEnabled(); }, 5000)) << ServerLog();
    EXPECT_EQ(console->m_contract->GetSelection(), 0);
    EXPECT_FALSE(console->m_declarer->IsEnabled());
    EXPECT_EQ(console->m_score->GetValue(), "0");

    // Back on board 1's closed room for the picture, with the panes open.
    console->m_roomBoard->SetValue(1);
    console->m_closedTable->SetValue(true);
    console->LoadRoomResult();
    console->m_playersPane->Expand();
    console->FitToContents();
    // Over the main window (the test display has no window manager to keep it there).
    console->Raise();
    Pump(400);
    kestro::test::SaveScreenshot(console, "vugraph_console");
    console->m_playersPane->Collapse();
    console->m_matchPane->Expand();
    console->FitToContents();
    Pump(400);
    kestro::test::SaveScreenshot(console, "vugraph_console_match");
    console->m_matchPane->Collapse();
    console->FitToContents();

    // Erase asks first: No sends nothing, Yes erases, and the group empties.
    main->questions.clear();
    Press(console->m_erase);
    ASSERT_EQ(main->questions.size(), 1u);
    EXPECT_EQ(main->questions[0], "This will erase the result permentally.\nContinue?");
    ASSERT_TRUE(apptest::RoundTrip(*main));
    EXPECT_TRUE(server.FramesWithCode(2013).empty());
    const int boardId = console->GetShownBoardId(), historyId = console->GetShownHistoryId();
    main->answers = {2};
    Press(console->m_erase);
    ASSERT_TRUE(server.WaitForCode(2013, 1));
    EXPECT_EQ(LastFields(2013), (std::vector<std::string>{std::to_string(boardId), std::to_string(historyId)}));
    ASSERT_TRUE(PumpUntil([&] { return !console->m_erase->IsEnabled(); }, 5000)) << ServerLog();
    EXPECT_EQ(console->GetShownHistoryId(), -1);
    EXPECT_EQ(console->m_contract->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(server.VugraphMatchOf(kVugraphActivity).results, 1);

    // Typing in a player field: letters and digits, at most eight.
    auto typed = [&](wxComboBox* field, int key) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.m_uniChar = key;
        event.SetEventObject(field);
        event.Skip(false);
        field->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    };
    // Typed with the keyboard (the players' pane is open for it).
    console->m_playersPane->Expand();
    console->FitToContents();
    console->Raise();
    Pump(200);
    console->m_north->ChangeValue(wxString());
    console->m_north->SetFocus();
    Pump(200);
    {
        wxUIActionSimulator keyboard;
        keyboard.Text("ab c_d123456789");
    }
    Pump(300);
    EXPECT_EQ(console->m_north->GetValue(), "abcd1234");
    console->m_playersPane->Collapse();
    console->FitToContents();
    console->m_north->ChangeValue("abc");
    EXPECT_TRUE(typed(console->m_north, 'Z'));
    EXPECT_TRUE(typed(console->m_north, '7'));
    EXPECT_FALSE(typed(console->m_north, ' '));
    EXPECT_FALSE(typed(console->m_north, '_'));
    EXPECT_FALSE(typed(console->m_north, 0xE9));
    console->m_north->ChangeValue("abcdefgh");
    EXPECT_FALSE(typed(console->m_north, 'x'));
    EXPECT_TRUE(typed(console->m_north, WXK_BACK));
    EXPECT_TRUE(typed(console->m_north, WXK_LEFT));

    // The players' names go to the relay table, the empty one as two separators in a row; the
    // seats come back under the new names.
    console->m_north->ChangeValue("A1");
    console->m_east->ChangeValue(wxString());
    console->m_south->ChangeValue("bob");
    console->m_west->ChangeValue("Zed");
    Press(console->m_updatePlayers);
    ASSERT_TRUE(server.WaitForCode(2010, 1));
    EXPECT_EQ(LastFields(2010),
              (std::vector<std::string>{std::to_string(relay), "0", "A1", "1", "", "2", "bob", "3", "Zed"}));
    ASSERT_TRUE(PumpUntil([&] { return table->GetPlayerName(Chair(2)) == "bob"; }, 5000)) << ServerLog();
    EXPECT_EQ(table->GetPlayerName(Chair(0)), "A1");
    EXPECT_EQ(table->GetPlayerName(Chair(1)), "Bram");

    // Team names: on the wire home short, away short, home name, away name; the server's answer
    // fills each field with its own name.
    console->m_homeShort->ChangeValue("NED");
    console->m_homeName->ChangeValue("Netherlands");
    console->m_awayShort->ChangeValue("ITA");
    console->m_awayName->ChangeValue("Italy");
    Press(console->m_updateTeams);
    ASSERT_TRUE(server.WaitForCode(2020, 1));
    EXPECT_EQ(LastFields(2020), (std::vector<std::string>{"NED", "ITA", "Netherlands", "Italy"}));
    for (wxTextCtrl* field : {console->m_homeShort, console->m_homeName, console->m_awayShort, console->m_awayName})
        field->ChangeValue(wxString());
    ASSERT_TRUE(PumpUntil([&] { return !console->m_awayName->GetValue().empty(); }, 5000)) << ServerLog();
    EXPECT_EQ(console->m_homeShort->GetValue(), "NED");
    EXPECT_EQ(console->m_homeName->GetValue(), "Netherlands");
    EXPECT_EQ(console->m_awayShort->GetValue(), "ITA");
    EXPECT_EQ(console->m_awayName->GetValue(), "Italy");

    // Carry-over: numbers only.
    main->questions.clear();
    console->m_homeCarryOver->ChangeValue("1a");
    Press(console->m_updateCarryOver);
    console->m_homeCarryOver->ChangeValue(wxString());
    Press(console->m_updateCarryOver);
    ASSERT_EQ(main->questions.size(), 2u);
    EXPECT_EQ(main->questions[0], "Carry-over can only be a numeric value.");
    console->m_homeCarryOver->ChangeValue("12");
    console->m_visitorCarryOver->ChangeValue("-3");
    Press(console->m_updateCarryOver);
    ASSERT_TRUE(server.WaitForCode(2014, 1));
    EXPECT_EQ(server.FramesWithCode(2014).size(), 1u);
    EXPECT_EQ(LastFields(2014), (std::vector<std::string>{"12", "-3"}));
    console->m_homeCarryOver->ChangeValue(wxString());
    ASSERT_TRUE(PumpUntil([&] { return console->m_homeCarryOver->GetValue() == "12"; }, 5000));
    EXPECT_EQ(console->m_visitorCarryOver->GetValue(), "-3");

    // The start time: a wrong text is refused; a time of day counts down to it; clear sends -1.
    main->questions.clear();
    console->m_startTime->ChangeValue("9x");
    Press(console->m_setTime);
    ASSERT_EQ(main->questions.size(), 1u);
    EXPECT_EQ(main->questions[0], "Please enter time in correct format");
    const wxDateTime soon = wxDateTime::Now() + wxTimeSpan::Minutes(10);
    console->m_startTime->ChangeValue(soon.Format("%H:%M"));
    Press(console->m_setTime);
    ASSERT_TRUE(server.WaitForCode(45, 1));
    const int seconds = std::stoi(LastFields(45).at(0));
    EXPECT_GE(seconds, 9 * 60 - 1);
    EXPECT_LE(seconds, 10 * 60);
    EXPECT_EQ(server.VugraphMatchOf(kVugraphActivity).timerSeconds, seconds);
    Press(console->m_clearTimer);
    ASSERT_TRUE(server.WaitForCode(45, 2));
    EXPECT_EQ(LastFields(45), std::vector<std::string>{"-1"});
    EXPECT_TRUE(console->m_startTime->GetValue().empty());

    // Finish asks first.
    main->questions.clear();
    Press(console->m_finish);
    main->answers = {2};
    Press(console->m_finish);
    ASSERT_TRUE(server.WaitForCode(2012, 1));
    ASSERT_TRUE(apptest::RoundTrip(*main));
    EXPECT_EQ(server.FramesWithCode(2012).size(), 1u);
    EXPECT_EQ(main->questions.at(0), "Are you sure you want to FINISH the match?");
    EXPECT_EQ(server.VugraphMatchOf(kVugraphActivity).finishes, 1);
    const auto match = server.VugraphMatchOf(kVugraphActivity);
    EXPECT_EQ(match.homeCarryOver, 12);
    EXPECT_EQ(match.visitorCarryOver, -3);
    EXPECT_EQ(match.homeName, "Netherlands");
    EXPECT_EQ(match.awayShortName, "ITA");

    // Restart is there in debug mode only, and asks first too.
    console->SetDebugMode(true);
    EXPECT_TRUE(console->m_restart->IsShown());
    main->answers = {2};
    Press(console->m_restart);
    ASSERT_TRUE(server.WaitForCode(2011, 1));
    EXPECT_EQ(main->questions.back(), "Are you sure you want to RESTART the match?");
    console->SetDebugMode(false);

    // The close box hides the console; the Hosting menu shows it again.
    console->Close();
    ASSERT_TRUE(PumpUntil([&] { return !console->IsShown(); }, 3000));
    EXPECT_EQ(main->GetVugraphOperatorFrame(), console);
    wxCommandEvent showConsole(wxEVT_MENU, ID_HOSTING_VUGRAPH_PANEL);
    main->GetEventHandler()->ProcessEvent(showConsole);
    ASSERT_TRUE(PumpUntil([&] { return console->IsShown(); }, 3000));

    // A change of activity resets the console.
    console->m_roomBoard->SetValue(7);
    console->m_closedTable->SetValue(false);
    ASSERT_TRUE(main->ChangeActivity(10, 0));
    ASSERT_TRUE(PumpUntil([&] { return config->CurrentActivity.id == 10 && !main->IsBusy(); }, 5000)) << ServerLog();
    EXPECT_EQ(console->m_roomBoard->GetValue(), 1);
    EXPECT_TRUE(console->m_closedTable->GetValue());
    EXPECT_EQ(console->GetShownBoardNumber(), 1);
    EXPECT_EQ(console->m_north->GetCount(), 0u);
    EXPECT_EQ(console->m_north->GetValue(), "A1");
}

// The console's board-number fields get the width their buttons need once the main window's font has
// reached them: a field made narrower than that drew neither button.
// From the moment the console shows: given less room as it first shows, the toolkit draws no
// button and writes a warning.
TEST_F(Vugraph, TheBoardNumbersHaveRoomForTheirButtons)
{
    kestro::test::StderrLines errors;
    StartProgram("operator1");
    VugraphOperatorFrame* console = Console();
    ASSERT_TRUE(console);
    ASSERT_TRUE(PumpUntil([&] { return console->IsShownOnScreen(); }, 5000));
    ASSERT_TRUE(kestro::test::WaitUntilDrawn(console));
    for (wxSpinCtrl* number : {console->m_board, console->m_roomBoard})
        EXPECT_GE(number->GetSize().x, number->GetBestSize().x);
    for (const std::string& line : kestro::test::ToolkitWarnings(errors.Take()))
        ADD_FAILURE() << line;
}

TEST_F(Vugraph, AMemberWithoutTheRightNeverSeesTheConsoleAndTheServerRefuses)
{
    StartProgram("member1");
    ASSERT_TRUE(apptest::RoundTrip(*main));
    ASSERT_TRUE(Console());
    EXPECT_FALSE(Console()->IsShown());
    const int relay = server.RelayTable(kVugraphActivity);
    main->JoinTable(relay);
    ASSERT_TRUE(PumpUntil([&] { return main->GetController()->id == relay && !main->IsBusy(); }, 5000));
    EXPECT_FALSE(Console()->IsShown());
    wxCommandEvent showConsole(wxEVT_MENU, ID_HOSTING_VUGRAPH_PANEL);
    main->GetEventHandler()->ProcessEvent(showConsole);
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_FALSE(Console()->IsShown()) << "not from the Hosting menu either";

    // The console's own buttons do nothing for a member without the right.
    Console()->m_board->SetValue(1);
    Press(Console()->m_start);
    Press(Console()->m_updateTeams);
    ASSERT_TRUE(apptest::RoundTrip(*main));
    EXPECT_TRUE(server.FramesWithCode(10).empty());
    EXPECT_TRUE(server.FramesWithCode(2020).empty());

    // Sent anyway, every command is refused and nothing changes.
    TeamNames names;
    names.homeShortName = "AAA";
    g_serverCommand->TeamNamesSet(names);
    g_serverCommand->MatchCarryoverSet("5", "5");
    g_serverCommand->Timer("60");
    g_serverCommand->VugraphHistoryResultSet(1, true, Bid(4, 4), 1, 0, 10, Card(), 420);
    g_serverCommand->NewBoard(relay, 1);
    const wxString players[4] = {"X1", "X2", "X3", "X4"};
    g_serverCommand->PlayerNameChange(relay, players);
    g_serverCommand->HistoryErase(1, 1);
    g_serverCommand->MatchFinish();
    ASSERT_TRUE(server.WaitForCode(2012, 1));
    ASSERT_TRUE(apptest::RoundTrip(*main));
    for (int code : {10, 45, 2009, 2010, 2012, 2013, 2014, 2020})
        EXPECT_TRUE(LogHas("vugraph command " + std::to_string(code) + " from 'member1' refused: no right")) << code;
    EXPECT_FALSE(core->game->currentBoard) << "no board dealt";
    EXPECT_EQ(main->GetController()->GetPlayerName(Chair(0)), "Anna");
    const auto match = server.VugraphMatchOf(kVugraphActivity);
    EXPECT_EQ(match.homeShortName, "");
    EXPECT_EQ(match.homeCarryOver, 0);
    EXPECT_EQ(match.timerSeconds, -1);
    EXPECT_EQ(match.results, 0);
    EXPECT_EQ(match.finishes, 0);
    EXPECT_EQ(Console()->m_homeShort->GetValue(), "Tm1");
}

TEST(VugraphCountdown, SecondsUntilTheStartTime)
{
    const wxDateTime now(16, wxDateTime::Dec, 2026, 19, 59, 30);
    const wxDateTime at2000(16, wxDateTime::Dec, 2026, 20, 0, 0);
    const wxDateTime at1959(16, wxDateTime::Dec, 2026, 19, 59, 0);
    EXPECT_EQ(VugraphOperatorFrame::SecondsUntil(at2000, now), 30);
    EXPECT_EQ(VugraphOperatorFrame::SecondsUntil(at1959, now), 86370);
    const wxDateTime justAfter(16, wxDateTime::Dec, 2026, 20, 0, 0, 400);
    EXPECT_EQ(VugraphOperatorFrame::SecondsUntil(at2000, justAfter), 0);
}

} // namespace

// A member of level 40 opens the console from the Hosting menu without the operator flag: it stays
// open through every table join, each of which brings the member's table parameters.
TEST_F(Vugraph, ALevelFortyMemberKeepsTheConsoleOpenThroughTableJoins)
{
    server.SetUserRights("boss", PRIVILEGE_SUPERVISOR, false);
    StartProgram("boss");
    ASSERT_TRUE(PumpUntil([&] { return !main->IsBusy(); }, 3000));
    EXPECT_FALSE(Console() && Console()->IsShown()) << "no flag: not shown by itself";
    Menu(ID_HOSTING_VUGRAPH_PANEL);
    ASSERT_TRUE(Console());
    ASSERT_TRUE(PumpUntil([&] { return Console()->IsShown(); }, 3000)) << "opened from the Hosting menu";

    const int relay = server.RelayTable(kVugraphActivity);
    User& me = core->GetOwnUser();
    for (int join = 1; join <= 2; ++join) {
        SCOPED_TRACE("join " + std::to_string(join));
        main->JoinTable(relay);
        // The table's parameters set the location and then show or hide the console.
        ASSERT_TRUE(PumpUntil(
            [&] {
                return main->GetController()->id == relay && me.locationState == LOCATION_TABLE_GUEST &&
                       !main->IsBusy();
            },
            5000))
            << ServerLog();
        EXPECT_TRUE(Console()->IsShown()) << "the table's parameters keep it open";
        main->JoinTable(1);
        ASSERT_TRUE(PumpUntil([&] { return me.locationState == LOCATION_LOBBY && !main->IsBusy(); }, 5000))
            << ServerLog();
    }
}

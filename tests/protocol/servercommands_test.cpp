// The body of every outgoing command, byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include <wx/filename.h>

#include "fakes.h"
#include "model/bid.h"
#include "model/card.h"
#include "model/contact.h"
#include "protocol/messages.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/stringtable.h"

namespace {

// Sets up a player "anna" on seat 2 at table 345 of host "bob", with known settings and English
// texts, so that the expected messages can be written out in full. The settings and the string
// table are global, so the fixture puts the previous ones back when it ends.
class CommandsTest : public ::testing::Test
{
protected:
    CommandsTest()
    {
        // CConfig gets a fresh temporary file, so no test reads or changes real settings.
        configPath = wxFileName::CreateTempFileName("kestro-protocol");
        config.reset(new CConfig(configPath));
        // One below 60330, the version from which Undo sends code 2041 instead of 15. The rows for
        // both servers depend on this starting value.
        config->ServerVersionNumber = 60329;
        config->CurrentActivity.id = 12;
        config->CurrentActivity.type = ACTIVITY_TEAMS;
        // Both setters return what was set before, which the destructor needs.
        previousConfig = SetConfig(config.get());
        previousTable = SetStringTable(&texts);

        core.user.loginName = "anna";
        core.user.seat = 2;
        // The index is the scoring method minus one: table.scoring 1 uses levels[0]. Its level 3
        // lies just within the table's range of 3 to 5.
        core.user.levels[0] = 3;
        core.user.levels[1] = 6;
        // Differs from the user's seat 2 on purpose of clarity in the expected bytes: the seat in
        // a bid message is this 1, the one whose turn it is.
        core.game.nextToBid = 1;
        table.id = 345;
        table.host = "bob";
        table.scoring = 1;
        table.levelFrom = 3;
        table.levelTo = 5;
        // The frame only points at the table member, so a test can change the table directly or
        // take it away by setting the pointer to null.
        frame.table = &table;
    }
    ~CommandsTest() override
    {
        // The globals are put back before the config is destroyed; otherwise the global pointer
        // would refer to a deleted object for a moment.
        SetStringTable(previousTable);
        SetConfig(previousConfig);
        config.reset();
        // Comes last, when the object that was given this path no longer exists.
        wxRemoveFile(configPath);
    }

    // The messages written since the last call, as bytes.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        for (const wxString& m : frame.sent)
            out.push_back(Bytes(m));
        // Emptying the list lets a test count the messages of one step without those before it.
        frame.sent.clear();
        return out;
    }

    wxString configPath;
    std::unique_ptr<CConfig> config;
    CConfig* previousConfig = nullptr;
    // SitRefusesLocally compares a whole English sentence, so the language must not depend on the
    // machine.
    StringTable texts{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};
    StringTable* previousTable = nullptr;
    FakeLog log;
    FakeCore core;
    FakeFrame frame;
    Table table;
    // Declared last because it is built from core and frame, which must exist before it and
    // outlive it.
    ServerCommand command{core, frame};
};

// Sets the alert and its explanation together. The explanation may be empty, which gives an
// alerted call without a text.
Bid Alerted(int level, int strain, const wxString& explanation)
{
    Bid call(level, strain);
    call.alert = true;
    call.explanation = explanation;
    return call;
}

} // namespace

TEST_F(CommandsTest, EveryCommandBodyIsByteExact)
{
    // This contact sets all four options, which go out as one number: 15 when all are on and 0 for
    // the contact without any. The tab in the note is dropped on the way, giving "clubmate".
    Contact full("carl");
    full.code = 7;
    full.note = "club\tmate";
    full.soundOnEnter = full.soundOnLeave = full.messageOnEnter = full.messageOnLeave = true;
    Contact none("dirk");
    Vote vote;
    // The answer to a vote carries the type first and then this id: 3 for VOTE_UNDO, 44, and the
    // answer.
    vote.id = 44;
    vote.type = VOTE_UNDO;
    // The members come per team, but the message holds both short names first and then both long
    // ones: Tm1, Tm2, Team 1, Team 2.
    TeamNames teams{"Tm1", "Team 1", "Tm2", "Team 2"};
    // The separator inside the first name must vanish, or it would split the name into two fields.
    const wxString players[4] = {"n\x02orth", "east", "south", "west"};

    // clang-format off
    struct Row {
        // The label only serves to tell which row failed. In a bid message the call is level,
        // strain and a last digit, so Bid(3, 5) becomes 351. In a history result the same contract
        // is 35, and a passed-out board sends 0.
        const char* what;
        // The calls run in the loop below, in the order of the rows, and not while the table is
        // being built. That order matters: the row for the new server raises the version number,
        // and it stays raised for the rows after it. The row for the old server therefore has to
        // come first.
        std::function<bool()> send;
        // Written out as bytes, because the order can differ from the arguments:
        // ViewTableUsers(12, 345, 7) sends 12, 7, 345. Values can change as well: card id -1 goes
        // out as 0. The card led in a history result is a letter counted from A, so Card(1) is B
        // and Card(15) is P, and no card is an empty field; PlayCard sends the plain number.
        std::string message; // sequence 1 after a reset
    } rows[] = {
        {"SystemMessage", [&] {return command.SystemMessage("line 1\nline\x06 2");}, "1\x02" "19\x02line 1\nline 2\x06"},
        {"ActivityList", [&] {return command.ActivityList();}, "1\x02" "63\x02\x06"},
        {"ConnectionTest", [&] {return command.ConnectionTest(false, 0);}, "1\x02" "4\x02" "0\x02" "0\x06"},
        {"Logout", [&] {return command.Logout();}, "1\x02" "25\x02\x06"},
        {"Bid", [&] {return command.Bid(Bid(3, 5));}, "1\x02" "1\x02" "bob\x02" "1\x02" "351\x06"},
        {"PlayCard", [&] {return command.PlayCard("bob", 2, Card(1));}, "1\x02" "11\x02" "bob\x02" "2\x02" "1\x06"},
        {"PlayCard two of clubs", [&] {return command.PlayCard("bob", 3, Card(52));}, "1\x02" "11\x02" "bob\x02" "3\x02" "52\x06"},
        {"Claim", [&] {return command.Claim("bob", 9, 1234);}, "1\x02" "20\x02" "bob\x02" "9\x02" "1234\x06"},
        {"ClaimResponse", [&] {return command.ClaimResponse(1234, 2);}, "1\x02" "21\x02" "1234\x02" "2\x06"},
        {"Undo old server", [&] {return command.Undo(345);}, "1\x02" "15\x02" "345\x06"},
        {"Undo new server", [&] {config->ServerVersionNumber = 60330; return command.Undo(345);}, "1\x02" "2041\x02" "345\x06"},
        {"VoteResponse", [&] {return command.VoteResponse(vote, 1);}, "1\x02" "2040\x02" "3\x02" "44\x02" "1\x06"},
        {"UserLeaveOpinion", [&] {return command.UserLeaveOpinion(8, 0);}, "1\x02" "2027\x02" "8\x02" "0\x06"},
        {"NewBoard", [&] {return command.NewBoard(345, 0);}, "1\x02" "10\x02" "345\x02" "0\x06"},
        {"ResetScore", [&] {return command.ResetScore();}, "1\x02" "31\x02\x06"},
        {"Sit", [&] {return command.Sit("bob", 0);}, "1\x02" "14\x02" "bob\x02" "0\x06"},
        {"Sit spectator", [&] {return command.Sit("bob", 4);}, "1\x02" "14\x02" "bob\x02" "4\x06"},
        {"JoinTable", [&] {return command.JoinTable(345, false);}, "1\x02" "66\x02" "345\x02" "0\x06"},
        {"JoinLobby", [&] {return command.JoinLobby(true);}, "1\x02" "66\x02" "1\x02" "1\x06"},
        {"JoinTableByName", [&] {return command.JoinTableByName("bob\x06");}, "1\x02" "6\x02" "bob\x06"},
        {"ServeTable", [&] {Table t; t.scoring = 2; t.mode = 1; t.ccClass = 3; t.levelFrom = 2; t.levelTo = 8; t.boards = 12; t.undoAllowed = true; t.twoHalves = false; t.label = "gezellig \xe2\x99\xa0"; t.label = wxString::FromUTF8("gezellig \xe2\x99\xa0"); t.reservedSeating = true; return command.ServeTable(t);}, "1\x02" "12\x02" "2\x02" "2\x02" "1\x02" "3\x02" "2\x02" "8\x02" "12\x02" "1\x02" "0\x02" "gezellig \xe2\x99\xa0\x02" "1\x06"},
        {"TableParameters", [&] {return command.TableParameters(true);}, "1\x02" "2018\x02" "345\x02" "4\x02" "1\x06"},
        {"NewHost", [&] {return command.NewHost("bob", "carl");}, "1\x02" "26\x02" "bob\x02" "carl\x06"},
        {"NewHost text", [&] {return command.NewHost("x");}, "1\x02" "26\x02x\x06"},
        {"RemoveUser", [&] {return command.RemoveUser("carl");}, "1\x02" "29\x02" "carl\x06"},
        {"ChangeLabel", [&] {return command.ChangeLabel("new\x02label");}, "1\x02" "28\x02newlabel\x06"},
        {"AssignSeats", [&] {return command.AssignSeats(3, "carl");}, "1\x02" "2017\x02" "345\x02" "3\x02" "carl\x06"},
        {"CreateLinkedTable", [&] {return command.CreateLinkedTable("carl");}, "1\x02" "38\x02" "carl\x02\x06"},
        {"CourseSelect", [&] {return command.CourseSelect("C12");}, "1\x02" "51\x02" "C12\x06"},
        {"ViewTables", [&] {return command.ViewTables(12);}, "1\x02" "2025\x02" "12\x06"},
        {"ViewTableUsers", [&] {return command.ViewTableUsers(12, 345, 7);}, "1\x02" "17\x02" "12\x02" "7\x02" "345\x06"},
        {"ActivityChange", [&] {return command.ActivityChange(13);}, "1\x02" "2004\x02" "13\x06"},
        {"Chat to the table", [&] {return command.Chat(1, "hallo", "");}, "1\x02" "2\x02" "1\x02hallo\x02\x06"},
        {"Chat private", [&] {return command.Chat(0, "hoi\n\x03", "carl");}, "1\x02" "2\x02" "0\x02hoi\x02" "carl\x06"},
        {"Contact all", [&] {return command.Contact(full, 0);}, "1\x02" "2019\x02" "1\x02" "carl\x02" "7\x02" "15\x02" "clubmate\x06"},
        {"Contact none", [&] {return command.Contact(none, 0);}, "1\x02" "2019\x02" "1\x02" "dirk\x02" "1\x02" "0\x02\x06"},
        {"ContactRemove", [&] {return command.ContactRemove("carl");}, "1\x02" "2019\x02" "3\x02" "carl\x06"},
        {"ContactAdd", [&] {return command.ContactAdd("carl");}, "1\x02" "2019\x02" "1\x02" "carl\x06"},
        {"IdentityGet own", [&] {return command.IdentityGet("anna");}, "1\x02" "24\x02" "2\x02" "anna\x06"},
        {"IdentityGet other case", [&] {return command.IdentityGet("Anna");}, "1\x02" "24\x02" "1\x02" "Anna\x06"},
        {"IdentityUpdate", [&] {return command.IdentityUpdate("Anna A", "a@b.nl", "line 1\nline 2", "SAYC\tweak", true, false);}, "1\x02" "67\x02" "anna\x02" "Anna A\x02" "a@b.nl\x02" "line 1\nline 2\x02" "SAYC\tweak\x02" "1\x02" "0\x06"},
        {"SearchUser", [&] {return command.SearchUser("carl", 2);}, "1\x02" "34\x02" "carl\x02" "2\x06"},
        {"UserNameGet", [&] {return command.UserNameGet(1, "carl");}, "1\x02" "2015\x02" "1\x02" "carl\x06"},
        {"FollowPlayer", [&] {return command.FollowPlayer("carl", true);}, "1\x02" "2028\x02" "1\x02" "carl\x06"},
        {"Error", [&] {return command.Error("oops");}, "1\x02" "5\x02oops\x06"},
        {"HistoryResult", [&] {return command.HistoryResult(70, 71);}, "1\x02" "41\x02" "70\x02" "71\x06"},
        {"HistoryGetByPlayername", [&] {return command.HistoryGetByPlayername(70, "carl");}, "1\x02" "2030\x02" "70\x02" "carl\x06"},
        {"BoardResultGetByNr", [&] {return command.BoardResultGetByNr(2, 7, false);}, "1\x02" "7\x02" "0\x02" "2\x02" "7\x06"},
        {"BoardResultGetById", [&] {return command.BoardResultGetById(70, false);}, "1\x02" "68\x02" "0\x02" "70\x06"},
        {"HistoryResultSet",
         [&] {
             // 3NT doubled by south, nine tricks, the king of hearts led.
             return command.HistoryResultSet(70, 71, Bid(3, 5), 2, 2, 9, Card(15), 750, 4, 6000, 4000,
                                             "wrong\x06 board");
         },
         "1\x02"
         "2029\x02"
         "70\x02"
         "71\x02"
         "35\x02"
         "2\x02"
         "2\x02"
         "9\x02"
         "P\x02"
         "750\x02"
         "4\x02"
         "6000\x02"
         "4000\x02wrong board\x06"},
        {"PreviousCompetitionEvaluation", [&] {return command.PreviousCompetitionEvaluation(2, 9);}, "1\x02" "2026\x02" "2\x02" "9\x06"},
        {"PreviousCompetitionEvaluation id only", [&] {return command.PreviousCompetitionEvaluation(9);}, "1\x02" "2026\x02" "9\x02" "0\x06"},
        {"CarouselParticipate", [&] {return command.CarouselParticipate(1, "", true);}, "1\x02" "2023\x02" "1\x02\x02" "1\x06"},
        {"CarouselKeepPartner", [&] {return command.CarouselKeepPartner(true);}, "1\x02" "2024\x02" "1\x02" "1\x06"},
        {"CarouselKeepTable", [&] {return command.CarouselKeepTable(false);}, "1\x02" "2024\x02" "2\x02" "0\x06"},
        {"CarouselQuit", [&] {return command.CarouselQuit(true);}, "1\x02" "2024\x02" "3\x02" "1\x06"},
        {"CarouselNewRound", [&] {return command.CarouselNewRound(true);}, "1\x02" "2024\x02" "4\x02" "1\x06"},
        {"TournamentParticipate", [&] {return command.TournamentParticipate(501, 3);}, "1\x02" "47\x02" "501\x02" "3\x06"},
        {"TournamentRegistrate", [&] {return command.TournamentRegistrate(501, 2, "carl", 2);}, "1\x02" "2001\x02" "501\x02" "2\x02" "carl\x02" "2\x06"},
        {"TournamentInfoGet", [&] {return command.TournamentInfoGet(501);}, "1\x02" "2006\x02" "501\x06"},
        {"TournamentParticipantsGet", [&] {return command.TournamentParticipantsGet(501);}, "1\x02" "2005\x02" "501\x02" "1\x06"},
        {"TournamentAdminReady", [&] {return command.TournamentAdminReady(true);}, "1\x02" "2007\x02" "1\x06"},
        {"TournamentAddParticipant pair", [&] {return command.TournamentAddParticipant("carl", "dirk");}, "1\x02" "53\x02" "carl\x02" "dirk\x06"},
        {"TournamentAddParticipant one", [&] {return command.TournamentAddParticipant("carl", "");}, "1\x02" "53\x02" "carl\x06"},
        {"TournamentReplacePlayer", [&] {return command.TournamentReplacePlayer("carl", "dirk");}, "1\x02" "54\x02" "carl\x02" "dirk\x06"},
        {"TournamentMarkReplace", [&] {return command.TournamentMarkReplace("carl");}, "1\x02" "55\x02" "carl\x06"},
        {"TournamentRemoveParticipant", [&] {return command.TournamentRemoveParticipant("carl");}, "1\x02" "2022\x02" "carl\x06"},
        {"Timer clear", [&] {return command.Timer("-1");}, "1\x02" "45\x02-1\x06"},
        {"TeamsStartMatch", [&] {return command.TeamsStartMatch();}, "1\x02" "39\x02\x06"},
        {"TeamsEndMatch", [&] {return command.TeamsEndMatch();}, "1\x02" "40\x02\x06"},
        {"TeamNamesSet", [&] {return command.TeamNamesSet(teams);}, "1\x02" "2020\x02" "Tm1\x02" "Tm2\x02" "Team 1\x02" "Team 2\x06"},
        {"MatchCarryoverSet", [&] {return command.MatchCarryoverSet("3", "0");}, "1\x02" "2014\x02" "3\x02" "0\x06"},
        {"MatchRestart", [&] {return command.MatchRestart();}, "1\x02" "2011\x02\x06"},
        {"MatchFinish", [&] {return command.MatchFinish();}, "1\x02" "2012\x02\x06"},
        {"VugraphHistoryResultSet passed out", [&] {return command.VugraphHistoryResultSet(4, true, Bid(8, 1), 1, 0, 0, Card(), 0);}, "1\x02" "2009\x02" "4\x02" "1\x02" "0\x02" "1\x02" "0\x02" "0\x02\x02" "0\x06"},
        {"VugraphHistoryResultSet", [&] {return command.VugraphHistoryResultSet(4, false, Bid(4, 4), 1, 1, 10, Card(1), -620);}, "1\x02" "2009\x02" "4\x02" "0\x02" "44\x02" "1\x02" "1\x02" "10\x02" "B\x02-620\x06"},
        {"HistoryErase", [&] {return command.HistoryErase(70, 71);}, "1\x02" "2013\x02" "70\x02" "71\x06"},
        {"PlayerNameChange", [&] {return command.PlayerNameChange(345, players);}, "1\x02" "2010\x02" "345\x02" "0\x02north\x02" "1\x02" "east\x02" "2\x02" "south\x02" "3\x02" "west\x06"},
        {"SetCommentator", [&] {return command.SetCommentator("carl", true);}, "1\x02" "60\x02" "1\x02" "carl\x06"},
        {"SetVugraph", [&] {return command.SetVugraph(false);}, "1\x02" "61\x02" "0\x06"},
        {"ConventionCardSet", [&] {return command.ConventionCardSet(0, "Mijn\x03 kaart", "{\n\t\"a\": 1\n}", true);}, "1\x02" "2031\x02" "0\x02" "Mijn kaart\x02{\n\t\"a\": 1\n}\x02" "1\x06"},
        {"ConventionCardGet", [&] {return command.ConventionCardGet("carl", -1, 5);}, "1\x02" "2033\x02" "carl\x02" "0\x02" "5\x06"},
        {"ConventionCardDelete", [&] {return command.ConventionCardDelete(17);}, "1\x02" "2032\x02" "17\x06"},
        {"ConventionCardList templates", [&] {return command.ConventionCardList("");}, "1\x02" "2034\x02\x06"},
        {"ConventionCardList own", [&] {return command.ConventionCardList("anna");}, "1\x02" "2034\x02" "anna\x06"},
        {"ConventionCardSelect", [&] {return command.ConventionCardSelect(12);}, "1\x02" "2035\x02" "12\x06"},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Starts the numbering again, so that a row does not depend on how many messages went
        // before it.
        command.Reset();
        EXPECT_TRUE(row.send()) << row.what;
        auto sent = Take();
        // Stops here when nothing was sent, since the next line reads the first element.
        ASSERT_EQ(sent.size(), 1u) << row.what;
        EXPECT_EQ(sent[0], row.message) << row.what;
    }
}

TEST_F(CommandsTest, LogInCarriesVersionSystemAndAddress)
{
    command.Login("anna", "geheim");
    auto sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // beginning of the message. The rest of the system text differs from machine to machine and is
    // not compared.
    EXPECT_EQ(sent[0].rfind("1\x02"
                            "9\x02"
                            "anna\x02"
                            "geheim\x02"
                            "600020062\x02"
                            "1\x02"
                            "OS version (",
                            0),
              0u);
    // No hardware address in the fake machine: the last field is empty.
    EXPECT_EQ(sent[0].substr(sent[0].size() - 2), std::string("\x02\x06"));
}

TEST_F(CommandsTest, AnAlertExplanationGoesFirstAsAChatLine)
{
    // One call gives two messages. The explanation must be on its way before the call it belongs
    // to, so it takes the lower sequence number.
    command.Bid(Alerted(1, 5, "15-17"));
    auto sent = Take();
    ASSERT_EQ(sent.size(), 2u);
    // The explanation travels as a chat message with 5 in its first field, the text, and an empty
    // last field.
    EXPECT_EQ(sent[0], std::string("1\x02"
                                   "2\x02"
                                   "5\x02"
                                   "15-17\x02\x06"));
    // The last digit of the call is 2 for an alerted bid and 1 for any other: level 1, strain 5,
    // alerted gives 152.
    EXPECT_EQ(sent[1], std::string("2\x02"
                                   "1\x02"
                                   "bob\x02"
                                   "1\x02"
                                   "152\x06"));

    // Alerted without an explanation, or an explanation without the alert: the call alone.
    command.Bid(Alerted(1, 5, ""));
    // The other half of the condition: a text is present, but alert keeps its default.
    Bid plain(2, 1);
    plain.explanation = "not alerted";
    command.Bid(plain);
    sent = Take();
    ASSERT_EQ(sent.size(), 2u);
    // The alert itself is still sent as the final 2; only the chat line is left out. The number is
    // 3, as the counter was not reset after the first two messages.
    EXPECT_EQ(sent[0], std::string("3\x02"
                                   "1\x02"
                                   "bob\x02"
                                   "1\x02"
                                   "152\x06"));
    // The explanation is left out completely, and the final 1 marks the call as not alerted.
    EXPECT_EQ(sent[1], std::string("4\x02"
                                   "1\x02"
                                   "bob\x02"
                                   "1\x02"
                                   "211\x06"));
}

TEST_F(CommandsTest, OnlyPlayersAndOperatorsBid)
{
    // Error reports now go through the tested command itself, so the refusal shows up among the
    // sent messages. The previous sink is put back right after the call, because command does not
    // outlive this test.
    SystemMessageSink* previousSink = SetSystemMessageSink(&command);
    // Seat 4 belongs to a spectator, who may not bid.
    core.user.seat = 4;
    EXPECT_FALSE(command.Bid(Bid(1, 1)));
    SetSystemMessageSink(previousSink);
    // Only the error report goes out.
    auto report = Take();
    ASSERT_EQ(report.size(), 1u);
    // The report is number 1, so the refused bid used up no sequence number of its own.
    EXPECT_EQ(report[0], std::string("1\x02"
                                     "19\x02"
                                     "ERROR: Kestrovane error in ServerCommand::Bid (Non player bid.)\x06"));
    command.Reset();

    // The seat is still 4: it is the operator's right alone that lets the same bid through now.
    core.user.isOperator = true;
    EXPECT_TRUE(command.Bid(Bid(1, 1)));
    auto sent = Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::string("1\x02"
                                   "1\x02"
                                   "bob\x02"
                                   "1\x02"
                                   "111\x06"));
}

TEST_F(CommandsTest, SitRefusesLocally)
{
    // The seat already held, also the spectator's seat.
    for (int seat : {2, 4}) {
        // Asks for the very seat that the user holds, first a player's seat and then the
        // spectator's.
        core.user.seat = seat;
        frame.messages.clear();
        EXPECT_FALSE(command.Sit("bob", seat));
        ASSERT_EQ(frame.messages.size(), 1u);
        EXPECT_EQ(frame.messages[0].mode, MESSAGE_MODE_NOTICE);
        // Built with the same string table, so this checks which message and which seat name were
        // chosen and not the wording.
        EXPECT_EQ(frame.messages[0].text, texts.TranslateArgs("MSG_ALREADY_SITTING", texts.ChairText(seat)));
    }
    // Moves the user away from seat 1, which the cases below ask for. A successful Sit leaves this
    // value alone, so the next case can ask for seat 1 again without being told that it is taken
    // by the user already.
    core.user.seat = 4;

    // Levels 3 to 5 admitted, bounds included; the level of the table's scoring method counts.
    struct Case {
        // Both entries of levels keep their values between the cases. In the last one levels[0] is
        // still 6, too high for the table, while levels[1] is 4; with scoring method 2 only the
        // second counts, so the player may sit.
        int scoring;
        int level;
        bool sits;
    } cases[] = {{1, 3, true}, {1, 5, true}, {1, 2, false}, {1, 6, false}, {2, 6, false}, {2, 4, true}};
    for (const Case& c : cases) {
        table.scoring = c.scoring;
        // Scoring methods count from 1 and the array from 0.
        core.user.levels[c.scoring - 1] = c.level;
        frame.messages.clear();
        EXPECT_EQ(command.Sit("bob", 1), c.sits) << c.level;
        // A refusal must not reach the server. Take also empties the list, so each case counts its
        // own messages only.
        EXPECT_EQ(Take().size(), c.sits ? 1u : 0u);
        if (!c.sits) {
            ASSERT_EQ(frame.messages.size(), 1u);
            // The sentence names the bounds of the table and the level that was compared, which
            // shows that the right entry of levels was used.
            EXPECT_EQ(frame.messages[0].text, "This table accepts players of level 3 to 5, while you are of level " +
                                                  wxString::Format("%d", c.level) + ".");
        }
    }
    core.user.levels[0] = 9;
    EXPECT_TRUE(command.Sit("bob", 5)); // no level check for the visitor's seat

    // No table view, or seated in a running tournament: quietly nothing.
    frame.messages.clear();
    // Level 4 with scoring method 1 fits the table, so the refusal below can only come from
    // canLeaveGame.
    core.user.levels[0] = 4;
    table.scoring = 1;
    core.user.canLeaveGame = false;
    EXPECT_FALSE(command.Sit("bob", 1));
    // Allowed again before the table is taken away, so that the second refusal has the missing
    // table as its only reason.
    core.user.canLeaveGame = true;
    frame.table = nullptr;
    EXPECT_FALSE(command.Sit("bob", 1));
    // Unlike a wrong level or a seat already held, these two refusals give the user no message.
    EXPECT_TRUE(frame.messages.empty());
}

TEST_F(CommandsTest, DecisionsBeforeSending)
{
    // The current activity sends nothing.
    EXPECT_FALSE(command.ActivityChange(12));
    // Card 0 sends nothing and leaves the store alone; another card is the default at once,
    // even when the write fails.
    EXPECT_FALSE(command.ConventionCardSelect(0));
    // The store still has -1, its value without a default card.
    EXPECT_EQ(core.cards.GetDefaultId(), -1);
    frame.writeSucceeds = false;
    EXPECT_FALSE(command.ConventionCardSelect(12));
    // The result is false because of the failed write, yet the new default stays and is not taken
    // back.
    EXPECT_EQ(core.cards.GetDefaultId(), 12);
    // The frame records a message even when its write fails. The single one here is the choice of
    // card 12, so neither the current activity nor card 0 wrote anything.
    EXPECT_EQ(Take().size(), 1u);

    // A director whose first message fails gets no information request.
    EXPECT_FALSE(command.TournamentDirectorAssign(501, true, "carl"));
    // One attempt and not two: the failed assignment ends the call before the request for
    // information.
    EXPECT_EQ(Take().size(), 1u);
    frame.writeSucceeds = true;
    command.Reset();
    // Withdrawing a director is followed by the same request as appointing one.
    EXPECT_TRUE(command.TournamentDirectorAssign(501, false, "carl"));
    auto sent = Take();
    ASSERT_EQ(sent.size(), 2u);
    // The fields are the tournament, 0 for the withdrawal, and the name.
    EXPECT_EQ(sent[0], std::string("1\x02"
                                   "2016\x02"
                                   "501\x02"
                                   "0\x02"
                                   "carl\x06"));
    // The request repeats the tournament's id and takes the next number, so it arrives behind the
    // change it asks about.
    EXPECT_EQ(sent[1], std::string("2\x02"
                                   "2006\x02"
                                   "501\x06"));
}

// The stand-in's tournaments: information, participants and registration for a member; the
// directors' commands only with the right in a tournament activity; a round that seats a
// registered member with stand-ins and deals on the round clock.
#include "serverfixture.h"

using servertest::LogInMessage;
using servertest::Msg;
using servertest::Show;

namespace {

class Tournaments : public servertest::ServerTest
{
protected:
    void SetUp() override
    {
        localserver::TournamentSetup open;
        open.activityId = 7;
        open.name = "Spring Cup";
        open.participants = {"Nora", "Elias"};
        open.secondsToStart = 600;
        server.SetTournament(open);
        localserver::TournamentSetup closed = open;
        closed.activityId = 8;
        closed.secondsToStart = -60;
        closed.registrationOpen = false;
        server.SetTournament(closed);
        ASSERT_TRUE(server.Start());
    }
    std::string LogIn(RawClient& client, const std::string& name)
    {
        EXPECT_TRUE(client.Connect(server.Port()));
        EXPECT_TRUE(client.Write(LogInMessage(name)));
        // The log-in's answers end with the club's activity list.
        std::string answers;
        for (int i = 0; i < 20; ++i) {
            const std::string message = client.ReadMessages(1);
            answers += message;
            if (message.empty() || message.rfind(Msg("63|"), 0) == 0)
                break;
        }
        EXPECT_NE(answers.find(Msg("63|")), std::string::npos) << Show(answers);
        return Show(answers);
    }
    // Moves the client to an activity: start, configuration and end, and the start countdown of a
    // tournament that has not started.
    std::string Enter(RawClient& client, int activity, int messages)
    {
        EXPECT_TRUE(client.Write(Msg("2|2004|" + std::to_string(activity) + "~")));
        return Show(client.ReadMessages(1 + messages));
    }
    // Sends one message, checks its ACK and returns the `replies` messages after it.
    std::string Ask(RawClient& client, const std::string& readable, int replies)
    {
        const std::string seq = std::to_string(++sequence);
        EXPECT_TRUE(client.Write(Msg(seq + "|" + readable + "~")));
        EXPECT_EQ(Show(client.ReadMessages(1)), Show(Msg("0|" + seq + "~"))) << readable;
        return replies ? Show(client.ReadMessages(replies)) : std::string();
    }
    RawClient ann;
    int sequence = 10;
};

} // namespace

TEST_F(Tournaments, InformationParticipantsAndTheStartCountdown)
{
    LogIn(ann, "ann");
    const std::string entered = Enter(ann, 7, 4);
    EXPECT_NE(entered.find(Show(Msg("45|1|"))), std::string::npos) << entered;

    const std::string info = Ask(ann, "2006|7", 1);
    // Id, second id, name, fee, kind, scoring, round, rounds, boards, seconds ... start, countdown.
    EXPECT_EQ(info.find(Show(Msg("1008|7|7|Spring Cup|3|2|1|0|3|2|900|"))), 0u) << info;
    EXPECT_NE(info.find(Show(Msg("|1|0|12|Dora||1||1|0~"))), std::string::npos) << info;
    const std::string started = Ask(ann, "2006|8", 1);
    EXPECT_NE(started.find(Show(Msg("|0|0|12|Dora||1||1|0~"))), std::string::npos) << "registration closed";

    EXPECT_EQ(Ask(ann, "2005|7|1", 1), Show(Msg("1009|7|Nora|Elias~")));
    EXPECT_EQ(Ask(ann, "2006|99", 1), Show(Msg("27~"))) << "no such tournament";
}

TEST_F(Tournaments, RegistrationChangesTheSendersOwnEntryOnly)
{
    LogIn(ann, "ann");
    struct Step {
        const char* sent;
        const char* reply;
    };
    const std::vector<Step> steps = {
        {"2001|7|4||1", "1003|7|4||1~"},       // alone: a partner will be assigned
        {"2001|7|2|Zed|1", "27~"},             // registered already
        {"2001|7|1||0", "1003|7|1||0~"},       // unregistered
        {"2001|7|1||0", "27~"},                // not registered
        {"2001|7|2|Zed|2", "1003|7|3|Zed|2~"}, // a stand-in partner accepts at once
        {"2001|8|4||1", "27~"},                // registration closed
        {"2001|7|9||1", "27~"},                // no such action
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sent);
        EXPECT_EQ(Ask(ann, step.sent, 1), Show(Msg(step.reply)));
    }
    EXPECT_EQ(server.TournamentParticipants(7), (std::vector<std::string>{"Nora", "Elias", "ann", "Zed"}));

    // A partner at the club has to answer the invitation: requested.
    RawClient bob;
    LogIn(bob, "bob");
    EXPECT_EQ(Ask(bob, "2001|7|2|ann|1", 1), Show(Msg("27~"))) << "ann takes part already";
    RawClient cy;
    LogIn(cy, "cy");
    EXPECT_EQ(Ask(cy, "2001|7|2|bob|1", 1), Show(Msg("1003|7|2|bob|1~")));
    EXPECT_EQ(server.TournamentParticipants(7).size(), 4u);
}

TEST_F(Tournaments, DirectorCommandsNeedTheRightInATournamentActivity)
{
    server.SetUserRights("td", 0, true);
    server.SetUserRights("boss", PRIVILEGE_SUPERVISOR, false);
    RawClient td, boss;
    LogIn(ann, "ann");
    LogIn(td, "td");
    LogIn(boss, "boss");
    const std::vector<std::string> before = {"Nora", "Elias"};

    // Outside a tournament activity even a director is refused.
    EXPECT_EQ(Ask(td, "53|Ann|Bob", 1), Show(Msg("27~")));
    Enter(ann, 7, 4);
    Enter(td, 7, 4);
    Enter(boss, 7, 4);
    for (const char* command : {"53|Ann|Bob", "54|Nora|Zed", "2022|Nora", "2007|1", "45|300", "55|Nora"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Ask(ann, command, 1), Show(Msg("27~")));
    }
    EXPECT_EQ(server.TournamentParticipants(7), before);
    EXPECT_FALSE(server.TournamentRoundReady(7));
    EXPECT_EQ(server.TournamentTimer(7), 0);
    EXPECT_TRUE(Logged("director command 53 from 'ann': no right"));

    // The director flag or level 40.
    EXPECT_EQ(Ask(td, "53|Ann|Bob", 1), Show(Msg("1009|7|Nora|Elias|Ann|Bob~")));
    EXPECT_EQ(Ask(boss, "54|Bob|Cy", 1), Show(Msg("1009|7|Nora|Elias|Ann|Cy~")));
    EXPECT_EQ(Ask(td, "2022|Elias", 1), Show(Msg("1009|7|Ann|Cy~"))) << "the partner goes too";
    EXPECT_EQ(Ask(td, "53|Dan", 1), Show(Msg("27~"))) << "a pair needs two names";
    Ask(td, "2007|1", 0);
    EXPECT_TRUE(server.TournamentRoundReady(7));
    EXPECT_EQ(Ask(td, "45|300", 1), Show(Msg("45|2|300~")));
    EXPECT_EQ(Show(ann.ReadMessages(1)), Show(Msg("45|2|300~"))) << "the clock for everyone in the tournament";
    EXPECT_EQ(server.TournamentTimer(7), 300);
}

TEST_F(Tournaments, OnlyThoseWhoMayAssignDirectorsDoSo)
{
    server.SetDirectorAssigner("chief", true);
    RawClient chief;
    EXPECT_NE(LogIn(chief, "chief").find(Show(Msg("|8|1~"))), std::string::npos) << "user parameter 8";
    LogIn(ann, "ann");
    EXPECT_EQ(Ask(ann, "2016|7|1|ann", 1), Show(Msg("27~")));
    EXPECT_TRUE(Logged("director assignment from 'ann': no right"));
    Ask(chief, "2016|7|1|Ivo", 0);
    const std::string info = Ask(chief, "2006|7", 1);
    EXPECT_NE(info.find(Show(Msg("|Dora, Ivo|"))), std::string::npos) << info;
    Ask(chief, "2016|7|0|Dora", 0);
    EXPECT_NE(Ask(chief, "2006|7", 1).find(Show(Msg("|12|Ivo|"))), std::string::npos);
}

TEST_F(Tournaments, ARoundSeatsARegisteredMemberWithStandInsOnTheRoundClock)
{
    LogIn(ann, "ann");
    Enter(ann, 7, 4);
    Ask(ann, "2001|7|2|Zed|1", 1);
    ASSERT_TRUE(server.StartTournamentRound(7));
    const std::string round = Show(ann.ReadMessages(17));
    // The start, the round, the table in the lobby's list before the movement, ann's partner north
    // and the stand-in pair of the field east-west.
    for (const char* part :
         {"19|27~48|7|2|1|1|3|2|900|", "46|1~19|26|1|3~45|2|900~1015|103|Round1-1|", "22|ann||Round1-1|5|4|0|0~",
          "22|ann|Round1-1|Round1-1|2|6|7|0~", "22|Zed|Round1-1|Round1-1|0|6|7|1~",
          "22|Nora|Round1-1|Round1-1|1|6|7|1~", "22|Elias|Round1-1|Round1-1|3|6|7|1~", "10|2|"})
        EXPECT_NE(round.find(Show(Msg(part))), std::string::npos) << part << "\n" << round;
}

TEST_F(Tournaments, ADirectorSkipsTheBoardAtTheRoundTable)
{
    LogIn(ann, "ann");
    Enter(ann, 7, 4);
    Ask(ann, "2001|7|4||1", 1);
    ASSERT_TRUE(server.StartTournamentRound(7));
    // A player without the right is under the table's own rule: only its seated host deals.
    ASSERT_TRUE(ann.Write(Msg("20|10|103|0~")));
    ASSERT_TRUE(server.WaitForCode(10, 1));
    EXPECT_TRUE(Logged("new board: not the seated host"));
    EXPECT_FALSE(Logged("table 103: board 2 dealt"));
    server.SetUserRights("ann", 0, true);
    ASSERT_TRUE(ann.Write(Msg("21|10|103|0~")));
    ASSERT_TRUE(server.WaitForCode(10, 2));
    EXPECT_TRUE(Logged("board skipped by director 'ann' at table 103"));
    EXPECT_TRUE(Logged("table 103: board 2 dealt"));
}

namespace {

// A pairs tournament of two rounds of one board against three stand-in pairs, with a field of
// stand-in tables for every board, and a member who registers with a stand-in partner.
class TournamentRounds : public servertest::ServerTest
{
protected:
    void SetUp() override
    {
        localserver::ServerOptions options;
        options.seed = 3;
        options.naturalStandIns = true;
        server.SetOptions(options);
        localserver::TournamentSetup setup;
        setup.activityId = 7;
        setup.name = "Spring Cup";
        setup.rounds = 2;
        setup.boardsPerRound = 1;
        setup.breakSeconds = 0;
        setup.participants = standIns;
        server.SetTournament(setup);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(ann.LogIn(server.Port(), "ann"));
        ann.Send(2004, "7");
        ann.Send(2001, "7|2|Zed|1");
        ASSERT_EQ(ann.Until(1003).text, "1003|7|3|Zed|1");
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& l : server.LogLines())
                std::printf("%s\n", l.c_str());
    }
    // What ann sees of the whole tournament, up to its end.
    struct Seen {
        std::vector<std::string> notices, tables, opponents;
        std::vector<int> boards;
        // Per board: north-south's score at ann's table and at the first stand-in table of the field.
        std::vector<int> ownScores, firstFieldScores;
        int finished = 0;
    };
    // North opens one no trump at every board and the others pass: ann, south, is the dummy.
    Seen PlayTournament()
    {
        Seen seen;
        server.ScriptRobotCalls({151, 811, 811, 811, 811, 151, 811, 811});
        EXPECT_TRUE(server.StartTournamentRound(7));
        localserver::Auction auction;
        for (ServerMessage m = ann.Next(); m.code != -1; m = ann.Next()) {
            if (m.code == 10) {
                seen.boards.push_back(std::stoi(m.fields[3]));
                auction = localserver::Auction(std::stoi(m.fields[5]));
            } else if (m.code == 1) {
                EXPECT_TRUE(auction.Add(std::stoi(m.fields[3]))) << m.text;
                if (!auction.Closed() && auction.NextSeat() == 2)
                    ann.Send(1, m.fields[0] + "|2|811");
            } else if (m.code == 22 && m.fields[4] == "6") {
                if (m.fields[0] == "ann")
                    seen.tables.push_back(m.fields[2]);
                if (m.fields[3] == "1")
                    seen.opponents.push_back(m.fields[0]);
            } else if (m.code == 1001) {
                // The member's table first, then the stand-in tables of the field.
                if (m.fields.size() < 9u + 2 * 11 || m.fields[9] != m.fields[1]) {
                    ADD_FAILURE() << "the member's own result first, then the field: " << m.text;
                    break;
                }
                seen.ownScores.push_back(std::stoi(m.fields[9 + 6]));
                seen.firstFieldScores.push_back(std::stoi(m.fields[20 + 6]));
            } else if (m.code == 46 && m.fields[0] == "4") {
                ++seen.finished;
            } else if (m.code == 19) {
                seen.notices.push_back(m.text);
                if (m.fields[0] == "28")
                    break;
            }
        }
        return seen;
    }
    std::vector<std::string> standIns = {"Nora", "Elias", "Sanne", "Wout", "Iris", "Jan"};
    RawPlayer ann;
};

// The same with two stand-in pairs: three pairs in all.
class TournamentOfThreePairs : public TournamentRounds
{
protected:
    TournamentOfThreePairs() { standIns = {"Nora", "Elias", "Sanne", "Wout"}; }
};

} // namespace

// Both rounds are played, at a new table against another pair each, and the tournament ends with
// the ranking of the entries and the member's own result: the average of the member's boards.
TEST_F(TournamentRounds, EveryRoundIsPlayedToAFinalRanking)
{
    const Seen seen = PlayTournament();
    const auto& [notices, tables, opponents, boards, ownScores, firstFieldScores, finished] = seen;
    EXPECT_EQ(boards, (std::vector<int>{1, 2}));
    EXPECT_EQ(tables, (std::vector<std::string>{"Round1-1", "Round2-1"}));
    ASSERT_EQ(opponents.size(), 2u);
    EXPECT_NE(opponents[0], opponents[1]) << "another pair in the second round";
    EXPECT_EQ(finished, 1) << "the status: finished";
    ASSERT_EQ(ownScores.size(), 2u);

    // Start, round 1, its boards played, round 2, its boards played, finished, the ranking of the
    // four entries, ann's own, the end.
    ASSERT_EQ(notices.size(), 12u) << testing::PrintToString(notices);
    EXPECT_EQ(std::vector<std::string>(notices.begin(), notices.begin() + 6),
              (std::vector<std::string>{"19|27", "19|26|1|2", "19|74", "19|26|2|2", "19|74", "19|32"}));
    int previous = 1 << 30, lastRank = 0, annRank = 0, annScore = -1, total = 0;
    for (size_t i = 6; i < 10; ++i) {
        const auto fields = localserver::SplitFields(RawPlayer::Bytes(notices[i]));
        ASSERT_EQ(fields.size(), 7u) << notices[i];
        EXPECT_EQ(fields[1], "29") << "a result";
        const int rank = std::stoi(fields[3]), score = std::stoi(fields[6]);
        EXPECT_EQ(fields[4], "4") << "four entries";
        EXPECT_EQ(fields[5], "1") << "a percentage";
        EXPECT_LE(score, previous) << "best first";
        EXPECT_GE(rank, lastRank);
        EXPECT_EQ(rank, score == previous ? lastRank : static_cast<int>(i) - 5)
            << "equal scores share a rank, the next rank counts every entry above it";
        if (fields[2] == "ann & Zed") {
            annRank = rank;
            annScore = score;
        }
        total += score;
        previous = score;
        lastRank = rank;
    }
    ASSERT_GT(annRank, 0) << "ann's pair in the ranking";
    // The four pairs are compared with each other, not with the club's field: every board is played
    // at two tables of the tournament, ann's and the first stand-in table of the field, where the two
    // pairs not at ann's table sit, the one registered first north-south. So on each board ann's
    // pair and the east-west pair there score a top, an average or a bottom against north-south's
    // score at that table alone, the two other pairs the rest, and the four pairs average 50%.
    const std::vector<std::string> pairs = {"Nora & Elias", "Sanne & Wout", "Iris & Jan", "ann & Zed"};
    std::vector<int> sums(pairs.size());
    for (size_t board = 0; board < 2; ++board) {
        const int own = ownScores[board], other = firstFieldScores[board];
        const int top = own > other ? 10000 : own == other ? 5000 : 0;
        std::vector<size_t> field;
        for (size_t p = 0; p + 1 < pairs.size(); ++p)
            if (pairs[p].rfind(opponents[board] + " & ", 0) == 0)
                sums[p] += 10000 - top; // ann's opponents, east-west
            else
                field.push_back(p);
        ASSERT_EQ(field.size(), 2u) << opponents[board];
        sums[3] += top;
        sums[field[0]] += 10000 - top;
        sums[field[1]] += top;
    }
    std::vector<size_t> order = {0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sums[a] > sums[b]; });
    std::vector<std::string> ranking;
    for (size_t i = 0, rank = 1; i < order.size(); ++i) {
        rank = i > 0 && sums[order[i]] == sums[order[i - 1]] ? rank : i + 1;
        ranking.push_back("19|29|" + pairs[order[i]] + "|" + std::to_string(rank) + "|4|1|" +
                          std::to_string(sums[order[i]] / 2));
    }
    EXPECT_EQ(std::vector<std::string>(notices.begin() + 6, notices.begin() + 10), ranking)
        << "own " << testing::PrintToString(ownScores) << ", field " << testing::PrintToString(firstFieldScores);
    EXPECT_EQ(total, 4 * 5000) << "the four pairs' percentages average 50%";
    EXPECT_EQ(notices[10], "19|29||" + std::to_string(annRank) + "|4|1|" + std::to_string(annScore))
        << "ann's own result: her pair's line";
    EXPECT_EQ(notices[11], "19|28");
    EXPECT_TRUE(Logged("tournament 7: finished after round 2"));
}

// With three pairs one sits out every board, which the tournament's other two pairs play at one
// table: nothing to compare it with, so each side scores 50% and the three pairs end level. Equal
// scores share the first rank, in the order the pairs registered.
TEST_F(TournamentOfThreePairs, PairsLevelOnScoreShareTheirRank)
{
    const Seen seen = PlayTournament();
    ASSERT_EQ(seen.notices.size(), 11u) << testing::PrintToString(seen.notices);
    EXPECT_EQ(std::vector<std::string>(seen.notices.begin() + 5, seen.notices.end()),
              (std::vector<std::string>{"19|32", "19|29|Nora & Elias|1|3|1|5000", "19|29|Sanne & Wout|1|3|1|5000",
                                        "19|29|ann & Zed|1|3|1|5000", "19|29||1|3|1|5000", "19|28"}));
    EXPECT_TRUE(Logged("tournament 7: finished after round 2, ranking: 1. Nora & Elias 5000 1. Sanne & Wout 5000 1. "
                       "ann & Zed 5000"));
}

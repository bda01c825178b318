// Activities, tables and their users, the parameters of the user's table, rights, activity
// changes and following a player.
#include <gtest/gtest.h>

#include <map>

#include "incoming_fixture.h"
#include "model/activity.h"
#include "model/carousel.h"
#include "model/tournament.h"

namespace {

class TableMessagesTest : public IncomingTest
{
protected:
    using Log = std::vector<std::string>;
    void ClearTable()
    {
        table.Reset();
        frame.log.clear();
    }
};

TEST_F(TableMessagesTest, ActivityListReplacesTheList)
{
    core.activities.Add(99);
    EXPECT_EQ(Reactions("63|1|1|Club|0|0|3|3|Cup|77|5|1|2|Dup|0|0"), (Log{"UpdateActivities"}));
    ASSERT_EQ(core.activities.records.size(), 2u);
    EXPECT_EQ(core.activities.records[1]->name, "Club");
    // The same id twice: the first record stays, the following ones are read in their place.
    EXPECT_EQ(core.activities.records[3]->secondId, 77);
    // A tournament activity names its tournament, which is created when missing.
    ASSERT_EQ(core.tournaments.records.count(3), 1u);
    EXPECT_EQ(core.tournaments.records[3]->name, "Cup");
    EXPECT_EQ(core.tournaments.records[3]->secondId, 77);

    // A field separator right before the end makes no nameless activity 0.
    Receive("63|1|1|Club|0|0|");
    EXPECT_EQ(core.activities.records.size(), 1u);

    EXPECT_EQ(Reactions("63"), (Log{"UpdateActivities"}));
    EXPECT_TRUE(core.activities.records.empty());
}

TEST_F(TableMessagesTest, TableListsGoToTheTablesWindow)
{
    Receive("18|7|1|bob");
    Receive("1025|8|1|2#1|bob");
    EXPECT_EQ(frame.tableUpdates, std::vector<int>{7});
    EXPECT_EQ(frame.tableUpdatesSrv, std::vector<int>{8});
}

TEST_F(TableMessagesTest, TableUsers)
{
    EXPECT_TRUE(Reactions("17|8|345|0|0|bert|1").empty()) << "a third value of 0 changes nothing";
    EXPECT_EQ(Reactions("17|7|345|1|0|bert|1"), (Log{"UpdateTableUsers|345|0\x02"
                                                     "bert\x02"
                                                     "1\x06"}));
    EXPECT_EQ(Reactions("17|8|345|1|0|bert|1|3|carl|0"),
              (Log{"ClearUsers", "AddOwnUser", "AddUser|bert|0|1", "AddUser|carl|3|0", "RefreshUserList",
                   "InvalidateControls|0"}));
    EXPECT_TRUE(Reactions("17|9|345|1|0|bert|1").empty());
    // A nameless record (a separator right before the end) seats nobody.
    EXPECT_EQ(Reactions("17|8|345|1|0|bert|1|"),
              (Log{"ClearUsers", "AddOwnUser", "AddUser|bert|0|1", "RefreshUserList", "InvalidateControls|0"}));
}

TEST_F(TableMessagesTest, PositionalParametersOfTheOwnTable)
{
    ClearTable();
    // The first parameters after arriving: chat targets, the reservation notice.
    EXPECT_EQ(Reactions("44|345|bob|Fun|1|2|3|1|8|1|4|5|0|1|1|1"),
              (Log{"InvalidateChatTargets", N("MSG_TABLE_IS_RESERVED"), "OnTableParameters"}));
    EXPECT_EQ(table.id, 345);
    EXPECT_EQ(table.label, "Fun");
    EXPECT_EQ(table.ccClass, 3);
    EXPECT_EQ(table.levelTo, 8);
    EXPECT_TRUE(table.undoAllowed);
    EXPECT_EQ(table.countB, 5);
    EXPECT_TRUE(table.flagD && table.flagC && table.reservedSeating);
    EXPECT_FALSE(table.isCarousel);
    // A new host and label while the user is there.
    EXPECT_EQ(Reactions("44|345|carl|Serious|1|2|3|1|8|1|4|5|0|0|0|0"),
              (Log{N("MSG_NEW_HOST", {"carl"}), N("MSG_NEW_TABLE_LABEL", {"Serious"}), "OnTableParameters"}));
    // Fifteen fields leave the quick-match flag as it was.
    table.isCarousel = true;
    table.boards = 0;
    Receive("44|345|carl|Serious|1|2|3|1|8|1|4|5|0|0|0|0");
    EXPECT_TRUE(table.isCarousel);
    EXPECT_EQ(table.boards, 0);
    // A quick-match table announces no new host and plays three boards.
    EXPECT_EQ(Reactions("44|345|dora|Serious|1|2|3|1|8|1|4|5|0|0|0|0|1"), (Log{"OnTableParameters"}));
    EXPECT_EQ(table.boards, 3);
}

TEST_F(TableMessagesTest, ReservedQuickMatchTable)
{
    ClearTable();
    EXPECT_EQ(Reactions("44|345|bob|Fun|1|2|3|1|8|1|4|5|0|0|0|1|1"),
              (Log{"InvalidateChatTargets", N("MSG_TABLE_IS_RESERVED_CAROUSEL"), "OnTableParameters"}));
    ClearTable();
    request.GetCarousel().SetRegistrationState(2, 0, "");
    EXPECT_EQ(Reactions("44|345|bob|Fun|1|2|3|1|8|1|4|5|0|0|0|1|1"),
              (Log{"InvalidateChatTargets", "OnTableParameters"}));
}

TEST_F(TableMessagesTest, KeyValueParameters)
{
    ClearTable();
    // Keys 1 and 6 both name the host: the later one counts; key 99 takes no value.
    EXPECT_EQ(Reactions("1024|1|bob|99|6|carl|2|Fun|7|2|11|9|17|1"),
              (Log{"InvalidateChatTargets", "OnTableParameters"}));
    EXPECT_EQ(table.host, "carl");
    EXPECT_EQ(table.label, "Fun");
    EXPECT_EQ(table.scoring, 2);
    EXPECT_EQ(table.levelTo, 9);
    EXPECT_TRUE(table.isCarousel);
    EXPECT_EQ(table.boards, 3);
    // Only the keys that arrive change; a stray record separator ends the pairs.
    EXPECT_EQ(Reactions("1024|2|Other#|7|1"), (Log{N("MSG_NEW_TABLE_LABEL", {"Other"}), "OnTableParameters"}));
    EXPECT_EQ(table.scoring, 2);
}

// Every field of a table by name, so that a key read into the wrong field shows which.
std::map<std::string, std::string> TableFields(const Table& t)
{
    const auto text = [](const wxString& s) { return s.utf8_string(); };
    return {{"id", std::to_string(t.id)},
            {"host", text(t.host)},
            {"scoring", std::to_string(t.scoring)},
            {"mode", std::to_string(t.mode)},
            {"ccClass", std::to_string(t.ccClass)},
            {"levelFrom", std::to_string(t.levelFrom)},
            {"levelTo", std::to_string(t.levelTo)},
            {"undoAllowed", std::to_string(t.undoAllowed)},
            {"playerCount", std::to_string(t.playerCount)},
            {"members", std::to_string(t.members)},
            {"label", text(t.label)},
            {"isVugraph", std::to_string(t.isVugraph)},
            {"tableName", text(t.tableName)},
            {"boards", std::to_string(t.boards)},
            {"flagC", std::to_string(t.flagC)},
            {"twoHalves", std::to_string(t.twoHalves)},
            {"flagD", std::to_string(t.flagD)},
            {"moderated", std::to_string(t.moderated)},
            {"countA", std::to_string(t.countA)},
            {"countB", std::to_string(t.countB)},
            {"reservedSeating", std::to_string(t.reservedSeating)},
            {"isCarousel", std::to_string(t.isCarousel)}};
}

// Each key the reader knows sets its own field and no other; unknown keys below and above them
// take no value, so the pair after them is read as a pair.
TEST_F(TableMessagesTest, KeyValueParametersEveryKey)
{
    using Fields = std::map<std::string, std::string>;
    // clang-format off
    const struct {
        const char* message;
        Fields changed;
    } rows[] = {
        {"1024|1|anna",  {{"host", "anna"}}},
        {"1024|2|Fun",   {{"label", "Fun"}}},
        {"1024|3|1",     {{"moderated", "1"}}},
        {"1024|4|1",     {{"reservedSeating", "1"}}},
        {"1024|5|25",    {{"id", "25"}}},
        {"1024|6|carl",  {{"host", "carl"}}},
        {"1024|7|27",    {{"scoring", "27"}}},
        {"1024|8|28",    {{"mode", "28"}}},
        {"1024|9|29",    {{"ccClass", "29"}}},
        {"1024|10|30",   {{"levelFrom", "30"}}},
        {"1024|11|31",   {{"levelTo", "31"}}},
        {"1024|12|1",    {{"undoAllowed", "1"}}},
        {"1024|13|33",   {{"countA", "33"}}},
        {"1024|14|34",   {{"countB", "34"}}},
        {"1024|15|1",    {{"flagD", "1"}}},
        {"1024|16|1",    {{"flagC", "1"}}},
        {"1024|17|1",    {{"isCarousel", "1"}, {"boards", "3"}}},
        {"1024|0|7|40",  {{"scoring", "40"}}},
        {"1024|18|8|41", {{"mode", "41"}}},
        {"1024|-1|9|42", {{"ccClass", "42"}}},
        {"1024|2147483647|13|43", {{"countA", "43"}}},
    };
    // clang-format on
    for (const auto& row : rows) {
        ClearTable();
        Receive(row.message);
        Fields expected = TableFields(Table());
        for (const auto& [name, value] : row.changed)
            expected[name] = value;
        EXPECT_EQ(TableFields(table), expected) << row.message;
    }
}

TEST_F(TableMessagesTest, TableListRecords)
{
    EXPECT_TRUE(Reactions("1015|12|dora|Late|2|1|1|1|9|0|0|0|0|0|0|0|1").empty());
    ASSERT_EQ(core.tables.records.count(12), 1u);
    Table* t = core.tables.records[12];
    EXPECT_EQ(t->id, 12);
    EXPECT_EQ(t->host, "dora");
    EXPECT_TRUE(t->isCarousel);
    EXPECT_EQ(t->boards, 0);
    Receive("1016|12");
    Receive("1016|13");
    EXPECT_TRUE(core.tables.records.empty());
}

TEST_F(TableMessagesTest, UserRightsAtTheTable)
{
    EXPECT_EQ(Reactions("1002|1|0|2|1|3|1"), (Log{"SetConnectionState|4", "OnUserParameters"}));
    EXPECT_TRUE(core.user.isOperator && core.user.tableFlag);
    EXPECT_EQ(Reactions("1002|1|1"), (Log{"SetConnectionState|3", "OnUserParameters"}));
    EXPECT_EQ(Reactions("1002"), (Log{"OnUserParameters"}));
    EXPECT_EQ(Reactions("1002|2|0"), (Log{"OnUserParameters"}));
    EXPECT_FALSE(core.user.isOperator);
}

TEST_F(TableMessagesTest, ActivityChange)
{
    core.game.NewHistoryBoard(4);
    core.tables.GetOrCreate(3);
    EXPECT_EQ(Reactions("1006|7|1|Club"), (Log{"OnActivityChangeStart"}));
    EXPECT_TRUE(core.game.boards.empty());
    EXPECT_EQ(Reactions("1007|8|2|Teams"), (Log{"OnActivityChangeEnd"}));
    EXPECT_TRUE(core.tables.records.empty());
    Receive("1005");
    EXPECT_EQ(frame.recoveryEnds, 1);
}

TEST_F(TableMessagesTest, FollowingAPlayer)
{
    config->FollowedPlayer = "bert";
    const struct {
        std::string message;
        Log expected;
    } rows[] = {
        {"1030|1|0|bert", {N("MSG_FOLLOW_PLAYER_STARTED", {"bert"}), "FollowPlayer|bert", "InvalidateControls|0"}},
        {"1030|0|0|bert", {N("MSG_FOLLOW_PLAYER_STOPPED", {"bert"}), "FollowPlayer", "InvalidateControls|0"}},
        {"1030|0|1|bert", {N("MSG_FOLLOW_PLAYER_STOPPED_NO_PLAYER", {"bert"}), "FollowPlayer", "InvalidateControls|0"}},
        {"1030|0|1|carl", {N("MSG_FOLLOW_PLAYER_NOT_POSSIBLE", {"carl"}), "FollowPlayer", "InvalidateControls|0"}},
        {"1030|0|2|carl", {"FollowPlayer", "InvalidateControls|0"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
}

} // namespace

namespace {

// A stray record separator in a message that is read "while fields remain" ends the reading
// instead of looping for ever on a field that never advances.
TEST_F(TableMessagesTest, StrayRecordSeparatorEndsEveryFlatList)
{
    // clang-format off
    const struct {
        const char* message;
        Log expected;
    } rows[] = {
        {"63|1|1|Club|0|0#|3|3|Cup|0|0", {"UpdateActivities"}},
        {"17|8|345|1|0|bert|1#|1|carl|1", {"ClearUsers", "AddOwnUser", "AddUser|bert|0|1", "RefreshUserList", "InvalidateControls|0"}},
        {"1024|2|x#|7|2", {N("MSG_NEW_TABLE_LABEL", {"x"}), "OnTableParameters"}},
        {"1002|1|1#|2|1", {"SetConnectionState|3", "OnUserParameters"}},
        {"52|2|1#|4|1", {"OnUserParameters"}},
        {"1009|5|anna#|bert", {"UpdateTournamentInfoFrame|5|anna|1"}},
        {"1001|40|0|1|7|0|1||1|0|2|nn#|441|1|0|10|420|60|40||1", {"OnBoardResult|40"}},
        {"1023|1|1#|2|1", {}},
    };
    // clang-format on
    Sent();
    for (const auto& row : rows)
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
    EXPECT_EQ(core.activities.records.size(), 1u);
    EXPECT_FALSE(core.user.isTournamentDirector) << "the pair after the separator is not read";
}

} // namespace

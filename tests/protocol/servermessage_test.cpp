// The server's system messages: every id is handled, ignored or shown as the catalogue says.
#include <gtest/gtest.h>

#include <set>

#include "incoming_fixture.h"
#include "model/cboard.h"
#include "model/history.h"
#include "protocol/servermessagehandler.h"

namespace {

// Sends system messages written as "19|id|fields" through the incoming path and compares the
// recorded reactions, as strings and in order, with the expected ones. One test sets which ids are
// ignored, and a table of rows then covers the handled ids and checks itself for gaps. The other
// tests first change the user's seat, the answer to questions, the table, the language or a stored
// board to reach branches the rows leave out. Such a change lasts until the end of its test, so
// the order of steps within a test matters. Expected texts come from the same catalogue as the
// shown ones, so rewording a text breaks nothing here.
class SystemMessageTest : public IncomingTest
{
protected:
    wxString T(const char* key) const { return texts.Translate(key); }
    wxString Span(long s) const { return texts.TimeSpanText(s); }
    wxString Minutes(long s) const { return texts.MinutesText(s); }
    // Translates first and fills in the arguments afterwards with ReplaceArgs, where the notices
    // with TranslateArgs do both in one call. A text with one placeholder leaves a2 at its empty
    // default.
    wxString ReplacedText(const char* key, const wxString& a1, const wxString& a2 = wxString()) const
    {
        wxString text = texts.Translate(key);
        ReplaceArgs(text, a1, a2);
        return text;
    }
    // Builds the announcement from the inside out: the time span goes into the "in time" prefix,
    // that prefix into the short text, and the final words follow after a space. It fits a message
    // whose duration is 0, such as "19|82|600|21:00|0||" with 600 seconds to go.
    wxString MaintenanceShort(long seconds) const
    {
        return texts.TranslateArgs("MSG_MAINTENANCE_SHORT",
                                   texts.TranslateArgs("MSG_MAINTENANCE_IN_TIME_PREFIX", Span(seconds))) +
               " " + texts.Translate("MSG_MAINTENANCE_FINAL_WORDS");
    }
};

// Holds only the ignored ids between 3 and 93; ids outside that range are covered by the bounds in
// the test below. An id that gets a handler must leave this list and get a row in the table.
const int kIgnored[] = {10, 14, 36, 37, 38, 39, 40, 41, 44, 45, 46, 47, 48, 49, 69, 70, 71};

TEST_F(SystemMessageTest, IgnoredIdsReadNothingAndShowNothing)
{
    std::set<int> ignored(std::begin(kIgnored), std::end(kIgnored));
    // Runs past both ends of the handled range, so the steps from 2 to 3 and from 93 to 94 are
    // checked too.
    for (int id = -1; id <= 100; ++id) {
        const bool listed = ignored.count(id) || id < 3 || id > 93;
        // Compares two truth values, so it fails both ways: for a listed id that is handled and
        // for an unlisted id that is ignored.
        EXPECT_EQ(SystemMessageGroupOf(id) == SystemMessageGroup::Ignored, listed) << "id " << id;
        if (listed) {
            // The message carries a name and three numbers, so an id that wrongly reached a
            // handler would have fields to work with.
            EXPECT_TRUE(Reactions(wxString::Format("19|%d|bert|2|3|4", id).ToStdString()).empty()) << "id " << id;
        }
    }
}

// A message and the complete list of reactions it must cause, in order. An empty list means that
// the message must cause no reaction, as for "19|33|7|hi", whose reason 7 has no text.
struct Row {
    std::string message;
    std::vector<std::string> expected;
};

// One row per form of every id that is handled; the last test checks that every id has a row.
TEST_F(SystemMessageTest, EachSystemMessageShowsItsTextAndCausesItsReactions)
{
    frame.answer = 8; // questions are answered No unless a row says otherwise
    // The average of a result with scoring type 1 arrives as a whole number of hundredths: 5432 is
    // shown as 54.32%.
    const std::string imp5432 = "54.32%";
    // clang-format off
    const std::vector<Row> rows = {
        {"19|3", {N("MSG_NEW_BOARD_BY_HOST")}},
        {"19|4", {N("MSG_CONNECTION_NEW_REQUEST"), "SetReconnectAllowed|0"}},
        {"19|5", {N("MSG_NEW_HOST_UNKNOWN")}},
        {"19|6|bert", {N("MSG_USER_LOCATION_UNKNOWN", {"bert"})}},
        {"19|7|anna", {N("MSG_BOARD_ALREADY_SEEN_2ND")}},
        {"19|7|Anna", {N("MSG_BOARD_ALREADY_SEEN_3RD", {"Anna"})}},
        {"19|8|bert|3|6", {N("MSG_LEVEL_CHANGE_UP", {"bert", "5*"}), "RefreshTable"}},
        {"19|8|bert|4|4", {N("MSG_LEVEL_CHANGE_DOWN", {"bert", "4"}), "RefreshTable"}},
        {"19|8|ANNA|3|9", {"RefreshTable"}},
        {"19|9|bert|1", {"AddUser|bert|1|1", "RefreshMainWindow", N("MSG_CONNECTION_RECOVERED", {"bert"})}},
        {"19|11", {N("MSG_TEAMS_INSUFFICIENT_USERS")}},
        {"19|12", {N("MSG_TEAMS_SUFFICIENT_USERS"), N("MSG_TEAMS_READY_TO_START"), "PlayAttentionSound"}},
        {"19|13|1|40|25|18|12|7", {N("MSG_TEAMS_RESULT", {"40", "25", "15", "18", "12"})}},
        {"19|13|0|10|25|0|0|8", {N("MSG_TEAMS_RESULT_HALFWAY", {"10", "25", "-15", "8"})}},
        {"19|15|150|1200", {N("MSG_PLAYTIME_WARNING_1", {Minutes(150), Minutes(1200)})}},
        {"19|15|0|1200", {N("MSG_PLAYTIME_WARNING_2", {Minutes(1200)})}},
        {"19|16", {N("MSG_USER_TIMEOUT")}},
        {"19|17|bert|4|30", {"AddUser|bert|4|0", "RefreshMainWindow"}},
        {"19|17|bert|2|30", {"AddUser|bert|2|0", "RefreshMainWindow", N("MSG_CONNECTION_FAILED", {"bert", Span(30)})}},
        {"19|18|16|12", {N("MSG_TEAMS_MATCH_SHORTENED", {"16", "12"})}},
        {"19|19|carl", {N("MSG_TABLE_DOES_NOT_EXIST", {"carl"})}},
        {"19|19|", {N("MSG_TABLE_DOES_NOT_EXIST_ANYMORE")}},
        {"19|20|1", {N("MSG_SIT_OCCUPIED", {texts.ChairText(1)})}},
        {"19|21|2|12", {N("MSG_BOARD_NOT_AVAILABLE", {texts.ScoringTypeText(2), "12"})}},
        {"19|22|anna", {N("MSG_BOARD_ALREADY_PLAYED_2ND")}},
        {"19|22|bert", {N("MSG_BOARD_ALREADY_PLAYED_3RD", {"bert"})}},
        {"19|23|1", {N("MSG_TOURNAMENT_READY_TO_START"), N("MSG_TOURNAMENT_HOW_TO_REGISTER")}},
        {"19|23|2", {N("MSG_TOURNAMENT_READY_TO_START"), N("MSG_TOURNAMENT_ALREADY_REGISTERED")}},
        {"19|24|2|5", {N("MSG_TOURNAMENT_ROUND_INFO", {"2", "5"})}},
        {"19|25|300", {N("MSG_TOURNAMENT_ROUND_TIME_LEFT", {Minutes(300)})}},
        {"19|26|2|5", {N("MSG_TOURNAMENT_ROUND_START", {"2", "5"}), "PlayAttentionSound"}},
        {"19|27", {N("MSG_TOURNAMENT_START"), "RaiseMainWindow"}},
        {"19|28", {N("MSG_TOURNAMENT_END")}},
        {"19|29|bert|3|20|2|-2", {N("MSG_TOURNAMENT_RESULT_3RD", {"bert", "3", texts.ImpText(2, -2, false)})}},
        {"19|29||3|20|1|5432", {N("MSG_TOURNAMENT_RESULT_2ND", {"3", "20", imp5432})}},
        {"19|30", {N("MSG_TOURNAMENT_BYE")}},
        {"19|31", {N("MSG_TOURNAMENT_RUNNING")}},
        {"19|32", {N("MSG_TOURNAMENT_FINISHED")}},
        {"19|33|1|hi", {N("MSG_CHAT_NOT_DELIVERED_PARTNER")}},
        {"19|33|2|hi", {N("MSG_CHAT_NOT_DELIVERED_TEAMS")}},
        {"19|33|3|hi", {N("MSG_CHAT_NOT_DELIVERED_TOURNAMENT")}},
        {"19|33|4|hi", {N("MSG_CHAT_NOT_DELIVERED_FROZEN")}},
        {"19|33|5|hi", {N("MSG_CHAT_NOT_DELIVERED_NOT_ONLINE")}},
        {"19|33|6|hi", {N("MSG_CHAT_NOT_DELIVERED_VUGRAPH")}},
        {"19|33|7|hi", {}},
        {"19|34", {N("MSG_TOURNAMENT_PARTICIPANT")}},
        {"19|35|60", {N("MSG_TOURNAMENT_ROUND_PROLONGED", {"60"})}},
        {"19|35|0", {N("MSG_TOURNAMENT_ROUND_SHORTENED", {"0"})}},
        {"19|35|-120", {N("MSG_TOURNAMENT_ROUND_SHORTENED", {"120"})}},
        {"19|42", {N("MSG_JOIN_TABLE_NOT_ALLOWED")}},
        {"19|43|Oz", {N("MSG_NEW_CLUB", {"Oz"})}},
        {"19|50|anna|1", {N("MSG_VUGRAPH_COMMENTATOR_YES_2ND")}},
        {"19|50|bert|1", {N("MSG_VUGRAPH_COMMENTATOR_YES_3RD", {"bert"})}},
        {"19|50|anna|2", {N("MSG_VUGRAPH_COMMENTATOR_NO_2ND")}},
        {"19|50|bert|0", {N("MSG_VUGRAPH_COMMENTATOR_NO_3RD", {"bert"})}},
        {"19|51|1", {N("MSG_TEAMS_WAIT_FOR_OTHER_TABLE_ENDOFMATCH")}},
        {"19|51|0", {N("MSG_TEAMS_WAIT_FOR_OTHER_TABLE_HALFWAY")}},
        {"19|52|anna", {N("MSG_TEAMS_TEAMS_READY_FOR_SECOND_HALF", {"anna"}), N("MSG_TEAMS_READY_TO_START")}},
        {"19|52|bert", {N("MSG_TEAMS_TEAMS_READY_FOR_SECOND_HALF", {"bert"})}},
        {"19|53|P-12|late", {N("MSG_SCORE_CHANGE", {"P-12", "late"})}},
        {"19|54", {N("MSG_TOURNAMENT_PARTICIPATE_AS_PAIR")}},
        {"19|55", {N("MSG_TABLE_ALREADY_THERE")}},
        {"19|56|3|Cup", {N("MSG_ACTIVITY_JOIN", {texts.ActivityTitle(3, "Cup", false)})}},
        {"19|57|9|3|Cup", {N("MSG_ACTIVITY_CONNECTION_LOST", {texts.ActivityTitle(3, "Cup", false)})}},
        {"19|58|9|3|", {N("MSG_ACTIVITY_CONNECTION_UNAVAILABLE", {texts.ActivityTitle(3, "", false)})}},
        {"19|59|9|2|Duo", {N("MSG_ACTIVITY_CONNECTION_RECOVERED", {texts.ActivityTitle(2, "Duo", false)})}},
        {"19|60|0|t1|anna", {Call("Message5", {ReplacedText("MSG_TOURNAMENT_UNDO_REQUEST", "anna")})}},
        {"19|60|0|t1|bert", {Call("ServerBox", {ReplacedText("MSG_TOURNAMENT_UNDO_REQUEST", "bert"), "Kestrovane", "2052", "6", "0"})}},
        {"19|61|bert", {N("MSG_USER_INVALID_ACCOUNT", {"bert"})}},
        {"19|62|9|Cup|100", {N("MSG_TOURNAMENT_START_WARNING", {"Cup", Minutes(100)})}},
        {"19|62|9|Cup|601", {N("MSG_TOURNAMENT_START_ALERT", {"Cup", Minutes(601)})}},
        {"19|63|1|Cup", {N("MSG_TOURNAMENT_AUTOMATCHING_FAILED_ABSENT", {"Cup"})}},
        {"19|63|2|Cup", {N("MSG_TOURNAMENT_AUTOMATCHING_FAILED_NO_MATCH", {"Cup"})}},
        {"19|63|3|Cup", {N("MSG_TOURNAMENT_AUTOMATCHING_FAILED_EXPIRED")}},
        {"19|63|4|Cup", {}},
        {"19|64|4|Cup", {N("MSG_TOURNAMENT_PARTICIPATION_FAILED_ABSENT", {"Cup"})}},
        {"19|64|5|Cup", {N("MSG_TOURNAMENT_PARTICIPATION_FAILED_PARTNER_ABSENT", {"Cup"})}},
        {"19|64|1|Cup", {}},
        {"19|65|carl", {N("MSG_TOURNAMENT_AUTOMATCHING_SUCCESS", {"carl"})}},
        {"19|66|2|P-3|-2", {N("MSG_SCORE_ARTIFICIAL", {"P-3", texts.ImpText(2, -2, false)})}},
        {"19|67", {N("MSG_TOURNAMENT_UNDO_NOT_ALLOWED_DURING_PLAY")}},
        {"19|68|5", {Call("ServerBox", {T("MSG_TOURNAMENT_PARTICIPATIONPOINTS_INSUFFICIENT"), "Kestrovane", "1034", "6", "5"})}},
        {"19|72|99|5", {}},
        {"19|73|1", {N("MSG_TABLE_MOVEMENT_SILENT_ON")}},
        {"19|73|0", {}},
        {"19|74", {N("MSG_TOURNAMENT_ROUND_BOARDS_FINISHED")}},
        {"19|75|5", {Call("ServerBox", {T("MSG_TOURNAMENT_AUTOMATCH_USER_DISABLED"), "Kestrovane", "4", "6", "5"})}},
        {"19|76|5", {Call("ServerBox", {T("MSG_TOURNAMENT_NOT_QUALIFIED_TO_PARTICIPATE"), "Kestrovane", "4", "6", "5"})}},
        {"19|77|20|anna", {Call("Message1", {T("MSG_CAROUSEL_TIMEOUT_WARNING"), Span(20)}), "RequestAttention|1"}},
        {"19|77|20|bert", {N("MSG_CAROUSEL_TIMEOUT_WARNING_OTHER_PLAYERS", {"bert", Span(20)})}},
        {"19|78|600", {Call("ServerBox", {ReplacedText("MSG_CAROUSEL_TIMEOUT_BAN", Span(600)), "Kestrovane", "4", "6", "0"})}},
        {"19|79|600", {Call("ServerBox", {ReplacedText("MSG_CAROUSEL_REGISTRATION_BAN", Span(600)), "Kestrovane", "4", "6", "0"})}},
        {"19|80", {Call("ServerBox", {T("MSG_GAME_IN_PROGRESS"), "Kestrovane", "1034", "6", "0"})}},
        {"19|81|anna|4", {N("MSG_ME_TIMEOUT_CAUSED_ARTIFICIAL_SCORE")}},
        {"19|81|bert|4", {N("MSG_USER_TIMEOUT_CAUSED_ARTIFICIAL_SCORE", {"bert"})}},
        {"19|81|anna|1", {N("MSG_ME_LEAVING_TABLE_CAUSED_ARTIFICIAL_SCORE")}},
        {"19|81|bert|1", {N("MSG_USER_LEAVING_TABLE_CAUSED_ARTIFICIAL_SCORE", {"bert"})}},
        {"19|82|600|21:00|0||", {Call("Message5", {MaintenanceShort(600)})}},
        {"19|83", {N("MSG_CAROUSEL_PARTNER_CAUSED_ARTIFICIAL_SCORE")}},
        {"19|84|bert", {N("MSG_USER_LEAVE_OPINION_CONFIRM", {"bert"})}},
        {"19|85|1|12", {N("MSG_PLAY_CANCELLED", {"P-12"})}},
        {"19|85|9|12", {N("MSG_PLAY_CANCELLED", {"-12"})}},
        {"19|86", {N("MSG_CAROUSEL_MATCHPOINTS_INSTEAD_OF_BUTLER")}},
        {"19|87", {N("MSG_CAROUSEL_BUTLER_SCHEDULING_STARTED")}},
        {"19|88", {N("MSG_CAROUSEL_BUTLER_SCHEDULING_ENDED")}},
        {"19|89|bert|bob", {N("MSG_FOLLOWED_PLAYER", {"bert", "bob"})}},
        {"19|90", {N("MSG_CONTACT_PROHIBITED_ACTION_NOT_ALLOWED")}},
        {"19|91", {N("MSG_LEAVE_TABLE_CONTACT_PROHIBITED")}},
        {"19|92|1|2", {Call("Message3", {texts.TranslateArgs("MSG_CAROUSEL_SCORINGMETHOD_CHANGED", "butler")})}},
        {"19|92|0|9", {Call("Message5", {texts.TranslateArgs("MSG_CAROUSEL_SCORINGMETHOD_STARTED", "")})}},
        {"19|93", {N("MSG_UNDO_NOT_ALLOWED_PARTNER_ACTED")}},
    };
    // clang-format on
    std::set<int> covered;
    // The rows share one fixture, so what one row changes is still there for the next. Whether a
    // name is the user's own depends on the id: id 7 treats "Anna" as somebody else, while id 8
    // takes "ANNA" for the own user and shows no notice.
    for (const Row& row : rows) {
        // Compares whole lists, so an extra, missing or swapped reaction fails the row.
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
        // Skips the three characters of "19|"; stoi then stops at the next bar, so "19|13|1|40"
        // gives 13.
        covered.insert(std::stoi(row.message.substr(3)));
    }
    // Asks the program's own grouping instead of kIgnored, so an id that becomes handled without a
    // row fails here. Ids above 93 are not visited; the test of the ignored ids fails first when
    // one of those, up to 100, gets a group.
    for (int id = 3; id <= 93; ++id)
        if (SystemMessageGroupOf(id) != SystemMessageGroup::Ignored) {
            EXPECT_TRUE(covered.count(id)) << "no row for id " << id;
        }
    // Nothing was sent to the server: no row asked for it and no row raised an error.
    EXPECT_TRUE(Sent().empty());
}

// The range stretches just far enough to take in the new level, the last field, after it is cut to
// the cap of the scoring type. It does not shrink in any of these steps.
TEST_F(SystemMessageTest, LevelChangeWidensTheTableRangeOnly)
{
    // Starts with the range 3 to 4, so that one message can push the top up and another the bottom
    // down.
    table.levelFrom = 3;
    table.levelTo = 4;
    Receive("19|8|bert|3|6"); // shown level 5 (cap 5 for matchpoints)
    EXPECT_EQ(table.levelFrom, 3);
    EXPECT_EQ(table.levelTo, 5);
    Receive("19|8|ANNA|3|1"); // the own user, any letter case: no notice, the range still widens
    // The new level 1 lies below 3 and moves only the bottom; the top keeps the 5 from the message
    // before.
    EXPECT_EQ(table.levelFrom, 1);
    EXPECT_EQ(table.levelTo, 5);
    table.scoring = 2; // Butler: cap 12
    // The notice compares the old level with the new one, the range only looks at the new one.
    // Going from 9 to 8 is a step down for bert, yet 8 is above the top of 5 and under the cap of
    // 12, so the top rises to 8.
    EXPECT_EQ(Reactions("19|8|bert|9|8"),
              (std::vector<std::string>{N("MSG_LEVEL_CHANGE_DOWN", {"bert", "8"}), "RefreshTable"}));
    EXPECT_EQ(table.levelTo, 8);
}

TEST_F(SystemMessageTest, QuestionsActOnYes)
{
    frame.answer = 2;
    // The returned reactions are not needed here; what counts is the command sent after the answer
    // Yes.
    Reactions("19|80");
    // The literal is split because a hex escape takes in all hex digits that follow, so "\x0266"
    // would not be the separator and then 66. The separators on both sides make 66 match as a
    // whole field.
    EXPECT_TRUE(SentContains("\x02"
                             "66\x02")); // CMD_TABLE_JOIN_BY_ID to the lobby
    frame.answer = 8;
    Reactions("19|80");
    // Holds only if the join command of the round before is no longer among the sent bytes.
    EXPECT_TRUE(Sent().empty());

    frame.answer = 2;
    // The box comes first and the link follows the answer, so the link is the last reaction.
    EXPECT_EQ(Reactions("19|68|5").back(), "FollowHyperlink|https://club.example/show.php?page=participationpoints");
    config->WebBase = "javascript:alert(1)//";
    // The answer is still Yes, so a single reaction means that the question was shown and no link
    // was followed.
    EXPECT_EQ(Reactions("19|68|5").size(), 1u) << "a page that is not a web address is not opened";
}

TEST_F(SystemMessageTest, TournamentStartsSoon)
{
    // In a playing seat the same message is only a notice, as the rows with id 62 show; the
    // question needs a user who is not playing.
    core.user.seat = 4; // not playing
    frame.answer = 2;
    // The box joins two texts with an empty line between them: the warning with the tournament's
    // name and the time left, then the question whether to go there.
    const wxString question = ReplacedText("MSG_TOURNAMENT_START_WARNING", "Cup", Minutes(150)) + "\n\n" +
                              T("MSG_TOURNAMENT_MOVE_TO_TOURNAMENT");
    // The sound comes before the box, and the change of activity only after the answer. The 9 in
    // it is the tournament id from the message.
    EXPECT_EQ(
        Reactions("19|62|9|Cup|150"),
        (std::vector<std::string>{"PlayAttentionSound", Call("ServerBox", {question, "Kestrovane", "1034", "6", "0"}),
                                  "ChangeActivity|9|1"}));
    frame.answer = 8;
    // After No the warning still arrives as an ordinary notice, so the start is not lost with the
    // box.
    EXPECT_EQ(Reactions("19|62|9|Cup|150").back(), N("MSG_TOURNAMENT_START_WARNING", {"Cup", Minutes(150)}));
    // The limit is 150 seconds, inclusive: at 151 there is no sound and no box, just the notice.
    EXPECT_EQ(Reactions("19|62|9|Cup|151"),
              (std::vector<std::string>{N("MSG_TOURNAMENT_START_WARNING", {"Cup", Minutes(151)})}));
}

// A box that only counts down again is the same message; one about something else is not.
TEST_F(SystemMessageTest, BoxesOfOneRowShareAKeyWhateverTheirCountDown)
{
    core.user.seat = 4; // not playing: the start of a tournament is a question
    frame.answer = 4;
    // The checks below refer to these messages by position, 0 to 9, so a new one belongs at the
    // end.
    for (const char* message : {"19|78|600", "19|78|590", "19|79|600", "19|80", "19|80", "19|62|9|Cup|150",
                                "19|62|9|Cup|120", "19|62|10|Cup|120", "19|75|5", "19|75|6"})
        Receive(message);
    // Stops the test when a box is missing, because the checks below index the keys up to 9. The
    // repeated "19|80" counts as two boxes here.
    ASSERT_EQ(frame.boxes.size(), 10u);
    std::vector<std::string> keys;
    // utf8_str returns a temporary buffer, so the key is copied into a string that outlives it.
    for (const ServerBox& box : frame.boxes)
        keys.push_back(std::string(box.Key().utf8_str()));
    auto same = [&](size_t a, size_t b) { return keys[a] == keys[b]; };
    // 600 and 590 seconds left in the same ban: the text differs, the key does not.
    EXPECT_TRUE(same(0, 1));
    // The same 600 seconds but another id, so an equal count alone does not make two boxes the
    // same.
    EXPECT_FALSE(same(0, 2));
    EXPECT_TRUE(same(3, 4));
    // 150 and 120 seconds both lie within the limit for a question, so both messages give a box,
    // and for the same tournament.
    EXPECT_TRUE(same(5, 6));
    EXPECT_FALSE(same(6, 7)) << "another tournament's start";
    // The last field of id 75 is no countdown: 5 and 6 give different keys.
    EXPECT_FALSE(same(8, 9));

    // The director's undo requests from two tables are two boxes.
    core.user.seat = 2;
    // Starts the positions at 0 again. The seat set just before matters, since a user in seat 4
    // would get a notice and no box.
    frame.boxes.clear();
    Receive("19|60|0|t1|bert");
    Receive("19|60|0|t2|carl");
    ASSERT_EQ(frame.boxes.size(), 2u);
    EXPECT_NE(frame.boxes[0].Key(), frame.boxes[1].Key());
}

// The rows cover the user's own request, which is a message, and another player's, which is a box
// to answer. Here the user is not in a playing seat and is not asked, so both cases give a plain
// message.
TEST_F(SystemMessageTest, UndoRequestInATournament)
{
    core.user.seat = 4; // a spectator gets a notice
    EXPECT_EQ(Reactions("19|60|0|t1|bert"),
              (std::vector<std::string>{Call("Message5", {ReplacedText("MSG_TOURNAMENT_UNDO_REQUEST", "bert")})}));
    core.user.isTournamentDirector = true; // the director hears it and sees the table
    // For the director the name is extended with the table from the message: bert, the lower-cased
    // word for "at", and t1.
    const wxString subject = "bert " + texts.Translate("STR_AT").Lower() + " t1";
    EXPECT_EQ(Reactions("19|60|0|t1|bert"),
              (std::vector<std::string>{"PlayAttentionSound",
                                        Call("Message5", {ReplacedText("MSG_TOURNAMENT_UNDO_REQUEST", subject)})}));
}

// The fields are the seconds until the start, the clock time, the duration in minutes and a free
// text in two languages. With 5400 seconds to go the text names the clock time, with 3600 the time
// left. A duration of 30 is shown as a span of 1800 seconds, and a duration of 0 selects the short
// text.
TEST_F(SystemMessageTest, MaintenanceAnnouncement)
{
    // The leading space lets the final words be added straight after either form of the
    // announcement.
    const wxString words = " " + texts.Translate("MSG_MAINTENANCE_FINAL_WORDS");
    const wxString at = texts.TranslateArgs("MSG_MAINTENANCE_AT_TIME_PREFIX", "21:00");
    const wxString in = texts.TranslateArgs("MSG_MAINTENANCE_IN_TIME_PREFIX", Span(3600));
    struct Case {
        std::string message;
        int language;
        wxString expected;
    };
    const Case cases[] = {
        {"19|82|5400|21:00|30|Nl|En", 1, texts.TranslateArgs("MSG_MAINTENANCE", at, Span(1800)) + words + " En"},
        {"19|82|5400|21:00|30|Nl|En", 2, texts.TranslateArgs("MSG_MAINTENANCE", at, Span(1800)) + words + " Nl"},
        {"19|82|5400|21:00|30|Nl|En", 3, texts.TranslateArgs("MSG_MAINTENANCE", at, Span(1800)) + words},
        {"19|82|5400|21:00|0||", 1, texts.TranslateArgs("MSG_MAINTENANCE_SHORT", at) + words},
        {"19|82|3600|21:00|30||", 1, texts.TranslateArgs("MSG_MAINTENANCE", in, Span(1800)) + words},
    };
    for (const Case& c : cases) {
        // Selects the free text to add: 1 takes the last field, 2 the one before it, and 3
        // neither. The expected texts were built before this loop, so nothing but that addition
        // may change with the setting.
        config->Language = c.language;
        EXPECT_EQ(Reactions(c.message), (std::vector<std::string>{Call("Message5", {c.expected})})) << c.message;
    }
}

TEST_F(SystemMessageTest, RelayedBoardResultInBothRooms)
{
    // The message finds the board by its id 40, while the notice shows its number 12; different
    // values prove that the two are not mixed up.
    CBoard* board = core.game.NewHistoryBoard(40);
    ASSERT_TRUE(board);
    board->number = 12;
    History* closed = board->GetHistory(2);
    // Marks this record as the closed room's. The other record is left unmarked and is shown as
    // the open room.
    closed->closedRoom = 1;
    closed->declarer = 0;
    closed->contract = Bid(4, 4);
    closed->SetDeclarerTricks(10);
    const wxString closedText =
        texts.Translate("STR_CLOSED") + ": " + texts.ChairText(0) + " " + texts.BoardResultText(*closed, 0, false);
    // Only the closed room has a result so far, so the notice holds that result alone and leaves
    // out the 6 IMPs of the message.
    EXPECT_EQ(Reactions("19|72|40|6"), (std::vector<std::string>{N("MSG_VUGRAPH_BOARD_RESULT", {"12", closedText})}));

    History* open = board->GetHistory(1);
    open->declarer = 1;
    open->contract = Bid(3, 5);
    open->SetDeclarerTricks(9);
    const wxString openText =
        texts.Translate("STR_OPEN") + ": " + texts.ChairText(1) + " " + texts.BoardResultText(*open, 0, false);
    // With both results present the open room comes first, although it was filled in last, and the
    // IMPs follow after the equals sign.
    EXPECT_EQ(Reactions("19|72|40|6"),
              (std::vector<std::string>{N("MSG_VUGRAPH_BOARD_RESULT", {"12", openText + ", " + closedText + " = 6 " +
                                                                                 texts.Translate("STR_IMPS")})}));
    // A board the game does not hold ends the row before the IMPs.
    EXPECT_TRUE(Reactions("19|72|41|6").empty());
}

// The missing state reads as 0, which gives the connection notice just as state 2 does in the
// rows; state 4 is the one shown there without it. The user is still added and the window
// refreshed, with an empty name.
TEST_F(SystemMessageTest, NoticesAreNotShownWithoutFieldsButTheRowGoesOn)
{
    // Missing fields read as 0 and the empty text.
    EXPECT_EQ(Reactions("19|17"), (std::vector<std::string>{"AddUser||0|0", "RefreshMainWindow",
                                                            N("MSG_CONNECTION_FAILED", {"", Span(0)})}));
}

} // namespace

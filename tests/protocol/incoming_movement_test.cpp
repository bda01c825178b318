// CMD_USER_MOVEMENT: who serves, joins, leaves and sits, with the lines the user sees.
#include <gtest/gtest.h>

#include "incoming_fixture.h"
#include "model/gameobserver.h"

namespace {

// Feeds movement messages to the client as raw text and compares the calls they cause, in order,
// with an expected log. A message carries the moving user, the table left, the table joined, the
// seat, the kind of movement, its cause and a silent flag. The own user is anna at bob's table, so
// one kind is worded differently for her, for others at this table and for others elsewhere. Some
// tests also check the seat and the current board that remain in core.
class MovementTest : public IncomingTest
{
protected:
    using Log = std::vector<std::string>;
    // Built from the loaded texts and not from a literal, so the rows hold whatever the wording;
    // the lines expect it in lower case.
    wxString Seat(int chair) const { return texts.ChairText(chair).Lower(); }
};

TEST_F(MovementTest, OneRowPerForm)
{
    // The rows about bert leaving need this: from the lobby the same message gives
    // MSG_USER_LEFT_TABLE instead.
    core.user.locationState = LOCATION_TABLE_HOST;
    const wxString you = texts.Translate("STR_YOU").Lower();
    // clang-format off
    const struct {
        // Kind 3 serves, 4 joins, 5 leaves and 6 sits. So 22|bert|bob||1|5|3|0 is bert leaving
        // bob's table from seat 1 at the host's request, not silent.
        std::string message;
        // The order counts: a line about joining or sitting comes before RefreshUserList, a line
        // about another user leaving comes after it.
        Log expected;
    } rows[] = {
        // Own: served, delegated, joined.
        {"22|anna||anna|5|3|0|0", {"OnJoinedTable", N("MSG_SERVED_OK"), "RefreshUserList", "OnSeatTaken"}},
        {"22|anna||anna|5|3|6|0", {"OnJoinedTable", N("MSG_TEAMS_TABLE_DELEGATED", {you}), "RefreshUserList", "OnSeatTaken"}},
        {"22|anna||bob|5|4|0|0", {"OnJoinedTable", N("MSG_JOIN_OK", {"bob"}), "RefreshUserList", "OnSeatTaken"}},
        {"22|anna||bob|5|4|0|1", {"OnJoinedTable", "RefreshUserList", "OnSeatTaken"}},
        // Others joining this table, another table, a table named in other letters.
        {"22|bert||bob|5|4|0|0", {"AddUser|bert|5|1", N("MSG_JOIN_IN_FORM", {"bert"}), "RefreshUserList", "OnSeatTaken"}},
        {"22|bert||carl|5|4|0|0", {N("MSG_USER_JOINED_TABLE", {"bert", "carl"}), "RefreshUserList", "OnSeatTaken"}},
        {"22|bert||Bob|5|4|0|0", {N("MSG_USER_JOINED_TABLE", {"bert", "Bob"}), "RefreshUserList", "OnSeatTaken"}},
        // Another user sits: at this table (or an empty table field) seated; elsewhere only the line.
        {"22|bert||bob|1|6|0|0", {"AddUser|bert|1|1", N("MSG_USER_IS_NOW", {"bert", Seat(1)}), "RefreshUserList", "OnSeatTaken"}},
        {"22|bert|||3|6|0|0", {"AddUser|bert|3|1", N("MSG_USER_IS_NOW", {"bert", Seat(3)}), "RefreshUserList", "OnSeatTaken"}},
        {"22|bert||carl|1|6|0|1", {"RefreshUserList", "OnSeatTaken"}},
        // Own seat: by choice or by the host's assignment.
        {"22|anna||bob|0|6|0|0", {"AddUser|anna|0|1", "InvalidateChatTargets", N("MSG_SIT_OK", {Seat(0)}), "RefreshUserList", "OnSeatTaken"}},
        {"22|anna||bob|2|6|7|0", {"AddUser|anna|2|1", "InvalidateChatTargets", N("MSG_MOVEMENT_CAUSE_SEAT_ASSIGNMENT", {Seat(2)}), "RefreshUserList", "OnSeatTaken"}},
        // Other users leaving, by cause (the user is at a table).
        {"22|bert|bob||1|5|0|0", {"RemoveUser|bert", "RefreshUserList", N("MSG_LEAVE_TABLE_INFORM_USER_CMD", {"bert"}), "OnSeatTaken"}},
        {"22|bert|bob||1|5|1|0", {"RemoveUser|bert", "RefreshUserList", N("MSG_TABLE_CLOSE_NO_PLAYERS"), "OnSeatTaken"}},
        {"22|bert|bob||1|5|2|0", {"RemoveUser|bert", "RefreshUserList", N("MSG_TABLE_CLOSE_BY_SERVER"), "OnSeatTaken"}},
        {"22|bert|bob||1|5|3|0", {"RemoveUser|bert", "RefreshUserList", N("MSG_LEAVE_TABLE_INFORM_HOST_REQUEST", {"bert"}), "OnSeatTaken"}},
        {"22|bert|bob||1|5|5|0", {"RemoveUser|bert", "RefreshUserList", N("MSG_LEAVE_TABLE_INFORM_LOST_CONNECTION", {"bert"}), "OnSeatTaken"}},
        {"22|bert|bob||1|5|6|0", {"RemoveUser|bert", "RefreshUserList", N("MSG_TEAMS_TABLE_DELEGATED", {"bert"}), "OnSeatTaken"}},
        {"22|bert|bob||1|5|7|0", {"RemoveUser|bert", "RefreshUserList", "OnSeatTaken"}},
        {"22|bert|bob||1|5|9|1", {"RemoveUser|bert", "RefreshUserList", "OnSeatTaken"}},
        // Kinds without a meaning change nothing but the closing call.
        {"22|bert|bob|carl|1|2|0|0", {"OnSeatTaken"}},
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
    // The rows share one fixture without a reset. Anna's last row seats her at 2, and the later
    // rows, which move only bert, must not touch that.
    EXPECT_EQ(core.user.seat.value, 2);
    // Cause 9 is unknown, but its row is silent, so not even that one reports an error to the
    // server.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MovementTest, OwnLeavingBringsTheUserToTheLobby)
{
    const struct {
        int cause;
        std::string line;
    } rows[] = {
        {0, N("MSG_LEAVE_TABLE_USER_CMD")},
        {4, N("MSG_LEAVE_TABLE_USER_CMD")},
        {3, N("MSG_LEAVE_TABLE_HOST_REQUEST")},
        {5, N("MSG_LEAVE_TABLE_INFORM_LOST_CONNECTION", {"anna"})},
    };
    // Nothing puts anna back at the table between rows, so the full set of reactions is expected
    // each time, even when she has already left.
    for (const auto& row : rows)
        EXPECT_EQ(Reactions("22|anna|bob||1|5|" + std::to_string(row.cause) + "|0"),
                  (std::vector<std::string>{"SetConnectionState|2", "InvalidateChatTargets", "RefreshUserList",
                                            row.line, "OnSeatTaken"}))
            << row.cause;
}

TEST_F(MovementTest, OtherUserLeavingSeenFromTheLobby)
{
    core.user.locationState = LOCATION_LOBBY;
    // Seen from the lobby the line names the table as well as the user.
    EXPECT_EQ(Reactions("22|bert|carl||1|5|0|0"),
              (std::vector<std::string>{"RemoveUser|bert", "RefreshUserList",
                                        N("MSG_USER_LEFT_TABLE", {"bert", "carl"}), "OnSeatTaken"}));
}

TEST_F(MovementTest, UnknownCauseIsReportedOnlyWhenNotSilent)
{
    // Drains what was sent before, so that the next check sees only the silent message.
    Sent();
    Receive("22|bert|bob||1|5|9|1");
    EXPECT_TRUE(Sent().empty());
    Receive("22|bert|bob||1|5|9|0");
    EXPECT_TRUE(SentContains("Unknown case in construction."));
}

TEST_F(MovementTest, StartedTableLineWithAndWithoutSummary)
{
    const wxString without = CollapseBlanks(texts.TranslateArgs("MSG_USER_STARTED_TABLE", "carl", ""));
    // No listed table has carl as host yet, so the summary is empty and would leave two blanks in
    // a row.
    EXPECT_EQ(Reactions("22|carl||carl|5|3|0|0"),
              (std::vector<std::string>{Call("Message5", {without}), "RefreshUserList", "OnSeatTaken"}));
    EXPECT_EQ(without.Find("  "), wxNOT_FOUND);

    // The message names only the host, so the record is found by "carl"; its id 9 appears nowhere
    // in the message.
    Table* listed = core.tables.GetOrCreate(9);
    listed->host = "carl";
    listed->scoring = 1;
    listed->levelFrom = 1;
    listed->levelTo = 5;
    listed->mode = 1;
    const wxString with = CollapseBlanks(texts.TranslateArgs("MSG_USER_STARTED_TABLE", "carl", "[P 1-5 R]"));
    // Scoring 1, levels 1 to 5 and mode 1 give "[P 1-5 R]". Only the first reaction differs from
    // the case above.
    EXPECT_EQ(Reactions("22|carl||carl|5|3|0|0").front(), Call("Message5", {with}));
}

TEST_F(MovementTest, OwnMovementEndsTheBoardAndSetsTheSeat)
{
    std::string deal;
    // Card i is written as the letter 'A' + i, so card 1 is 'B' and card 52 is 'u'.
    for (int i = 1; i <= 52; ++i)
        deal += static_cast<char>('A' + i);
    Receive("10|2|5|1|7|" + deal + "|0|1");
    // Without a board under way the check after the movement would pass for nothing.
    ASSERT_TRUE(core.game.currentBoard);
    // Silent leaves out the line for the user, but the board still ends and the seat is still set.
    Receive("22|anna||bob|0|6|0|1");
    EXPECT_FALSE(core.game.currentBoard);
    EXPECT_EQ(core.user.seat.value, 0);
}

} // namespace

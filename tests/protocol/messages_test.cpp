/*
 * Checks how CommandName turns a message code into a name: the range of the code picks a group,
 * and a code past the group's last name gets that group's unknown name. Slots without a name give
 * an empty text, and some enumerators are held against the same names.
 */
#include <gtest/gtest.h>

#include "protocol/messages.h"

TEST(CommandName, NamesByRangeWithTheLastEntryForCodesBeyond)
{
    // Codes 69, 1046 and 2042 each come right after a named code, so they catch an end that is off
    // by one. Code 2021 gives the unknown name although 2041 is still named.
    struct Case {
        int code;
        const char* name;
    } cases[] = {
        {0, "CMD_ACK"},
        {9, "CMD_LOGIN"},
        {8, "CMD_OBSOLETE"},
        {33, "CMD_OBSOLETE"},
        {55, "CMD_TOURNAMENT_MARK_REPLACE ="},
        {68, "CMD_BOARD_RESULT_GET_BY_ID"},
        {69, "CMD_UNKNOWN"},
        {70, "CMD_UNKNOWN"},
        {999, "CMD_UNKNOWN"},
        {1000, "SRV_DEBUG"},
        {1045, "SRV_UNDO"},
        {1046, "SRV_UNKNOWN"},
        {1500, "SRV_UNKNOWN"},
        {1999, "SRV_UNKNOWN"},
        {2001, "CLI_TOURNAMENT_REGISTRATE"},
        {2008, "CLI_SERVER_RESPONSE_TIME"},
        {2021, "CLI_UNKNOWN"},
        {2041, "CLI_UNDO"},
        {2042, "CLI_UNKNOWN"},
        {5000, "CLI_UNKNOWN"},
        {2147483647, "CLI_UNKNOWN"},
        {-1, "UNKNOWN"},
        {-2147483647 - 1, "UNKNOWN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandName(c.code), c.name) << c.code;
}

TEST(CommandName, EmptySlotsHaveEmptyNames)
{
    for (int code : {56, 57, 58, 59, 64, 65, 1004, 1037, 1038, 1039, 2000, 2002, 2036, 2037, 2038, 2039})
        EXPECT_EQ(CommandName(code), "") << code;
}

TEST(CommandName, EnumeratorsMatchTheirNames)
{
    // An enumerator whose value had shifted would give the name of another slot here.
    EXPECT_EQ(CommandName(CMD_CONNECTION_TEST), "CMD_CONNECTION_TEST");
    EXPECT_EQ(CommandName(CMD_TABLE_JOIN_BY_ID), "CMD_TABLE_JOIN_BY_ID");
    EXPECT_EQ(CommandName(SRV_CONVENTIONCARD_LIST), "SRV_CONVENTIONCARD_LIST");
    EXPECT_EQ(CommandName(SRV_PLAY_PAUSE), "SRV_PLAY_PAUSE");
    EXPECT_EQ(CommandName(CLI_CONVENTIONCARD_SELECT), "CLI_CONVENTIONCARD_SELECT");
    EXPECT_EQ(CommandName(CLI_VOTE_RESPONSE), "CLI_VOTE_RESPONSE");
}

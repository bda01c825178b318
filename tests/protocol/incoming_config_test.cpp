// The connection's settings, the server version, the user's rights and levels, and the answers
// about other users.
#include <gtest/gtest.h>

#include "incoming_fixture.h"
#include "model/carousel.h"

namespace {

// Each test gets a freshly built fixture, so settings and user state carry over from one message
// to the next only within a test. Reactions returns just the window calls of its own message;
// config and core.user have to be checked separately.
class ConfigMessagesTest : public IncomingTest
{
protected:
    using Log = std::vector<std::string>;
};

TEST_F(ConfigMessagesTest, ConfigurationSetsTheLimits)
{
    // After the name come the two level caps, 6 and 10, which replace the fixture's 5 and 12, then
    // the evaluation size 24. The second-last field switches the carousel on, and the last is the
    // contact limit.
    EXPECT_EQ(Reactions("43|9|3|Cup|6|10|24|0|0|1|8"), (Log{"OnConfig|9|3|Cup"}));
    EXPECT_EQ(config->MaxLevel[1], 6);
    EXPECT_EQ(config->MaxLevel[2], 10);
    EXPECT_EQ(config->EvaluationSize, 24);
    EXPECT_EQ(config->MaxCode101Contacts, 8);
    EXPECT_TRUE(request.GetCarousel().IsAvailable());
    // Handled while offline too.
    core.user.locationState = LOCATION_OFFLINE;
    EXPECT_EQ(Reactions("43|9|3|Cup|6|10|24|0|0|0|8"), (Log{"OnConfig|9|3|Cup"}));
    EXPECT_FALSE(request.GetCarousel().IsAvailable());
}

TEST_F(ConfigMessagesTest, UserParametersAndLevels)
{
    // The fields after the message number are key and value pairs. Key 5 carries 7 for scoring 1;
    // with the fixture's cap of 5 that reads as level 5 plus 2 stars.
    EXPECT_EQ(Reactions("52|9|1|3|5|4|1|5|7|8|1"), (Log{"OnUserParameters"}));
    EXPECT_TRUE(core.user.isOperator);
    EXPECT_TRUE(core.user.isTournamentDirector);
    EXPECT_EQ(core.user.GetLevel(1), 5);
    EXPECT_EQ(core.user.GetStars(1), 2);
    EXPECT_TRUE(core.user.canAdjustTournament);
    // A stray record separator ends the pairs.
    EXPECT_EQ(Reactions("52|2|0#|4|0"), (Log{"OnUserParameters"}));
    // The operator flag is cleared, but the 4|0 behind the separator is not applied, so the
    // director flag set by the earlier 4|1 stays.
    EXPECT_FALSE(core.user.isOperator);
    EXPECT_TRUE(core.user.isTournamentDirector);

    EXPECT_EQ(Reactions("32|6|1|40|5432|1"), (Log{"OnLevelUpdate|6|1|40|5432|1"}));
}

TEST_F(ConfigMessagesTest, ServerVersion)
{
    EXPECT_EQ(Reactions("1017|1|60330|-beta"), (Log{"OnServerVersion"}));
    EXPECT_EQ(config->ServerVersionNumber, 60330);
    EXPECT_EQ(config->ServerVersionText, "-beta");
    // Without a text field the number is updated and the stored text is kept.
    Receive("1017|1|60400");
    EXPECT_EQ(config->ServerVersionNumber, 60400);
    EXPECT_EQ(config->ServerVersionText, "-beta");
}

TEST_F(ConfigMessagesTest, AnswersAboutOtherUsers)
{
    // In the 34 rows the last field picks the answer's form: 1 gives a notice, 2 a search result,
    // 3 nothing.
    const struct {
        std::string message;
        Log expected;
    } rows[] = {
        {"1013|1|1|bert", {"AddContact|bert|1"}},
        {"1013|1|0|nobody", {"AddContact|nobody|0"}},
        {"1013|2|1|bert", {}},
        {"34|bert|0|0||1|x|1", {N("MSG_USER_LOCATION_UNKNOWN", {"bert"})}},
        {"34|bert|7|1|Club|1||1", {N("MSG_USER_LOCATION_LOBBY", {"bert"})}},
        {"34|bert|7|1|Club|345|bob|1", {N("MSG_USER_LOCATION_TABLE", {"bert", "bob"})}},
        {"34|bert|7|3|Cup|0||1", {N("MSG_USER_LOCATION_ACTIVITY", {"bert", texts.ActivityTitle(3, "Cup", false)})}},
        {"34|bert|7|1|Club|345|bob|2", {"OnSearchUserResult|bert|1|7|1|Club|345|bob"}},
        {"34|bert|7|1|Club|345|bob|3", {}},
        {"2|bert|bob|anna|hello|0|1", {"ReceiveChat|hello|bert|anna|bob|0|1"}},
        {"5|Server says no", {Call("Message5", {"Server says no"})}},
        {"1000|5", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
}

TEST_F(ConfigMessagesTest, IdentityCards)
{
    // With the cap at 12, the 15 in bert's card shows as level 12 and 3 stars, while 7 stays below
    // its cap. The own card, kind 2, carries no levels and takes the 4 and 7 set here.
    config->MaxLevel[1] = 12;
    core.user.SetServerLevel(1, 4);
    core.user.SetServerLevel(2, 7);
    const struct {
        std::string message;
        Log expected;
    } rows[] = {
        {"24|1|bert|Bert B|b@x|About|Acol|15|7", {"SetIdentityData|bert|Bert B|b@x|About|Acol|0|0|12|7|3|0"}},
        {"24|2|Anna A|a@x|Me|SAYC|1|0", {"SetIdentityData|anna|Anna A|a@x|Me|SAYC|1|0|4|7|0|0"}},
        {"24|3|x", {}}, // an answer of another kind names nobody: no window
    };
    for (const auto& row : rows)
        EXPECT_EQ(Reactions(row.message), row.expected) << row.message;
}

TEST_F(ConfigMessagesTest, Contacts)
{
    EXPECT_EQ(Reactions("1018|1"), (Log{"RefreshContacts"}));
    // The record with an empty name is skipped, and bert's fifth field, 2, is reported as 1.
    EXPECT_EQ(Reactions("1018|0#bert|1|101|5|2|friend#carl|0|3|8|0|#|1|1|1|1|x"),
              (Log{"OnContactMovement|bert|1|101|5|1|friend", "OnContactMovement|carl|0|3|8|0"}));
}

TEST_F(ConfigMessagesTest, PagesToOpenMustBeWebAddresses)
{
    EXPECT_EQ(Reactions("42|https://club.example/show.php?page=faq"),
              (Log{"ShowWebPage|https://club.example/show.php?page=faq"}));
    for (const char* bad : {"42|file:///etc/passwd", "42|javascript:alert(1)", "42|", "42|kestro://x"})
        EXPECT_TRUE(Reactions(bad).empty()) << bad;
    EXPECT_FALSE(log.LinesStartingWith("Refused to open the address").empty());
}

} // namespace

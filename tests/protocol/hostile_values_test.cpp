// Numbers at the limits of the integer range, sent in well-formed messages through the receive
// loop: each is checked against what it means, logged and dropped or clamped, never used as it is.
#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "incoming_fixture.h"
#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"

namespace {

class StreamSource : public ByteSource
{
public:
    size_t ReadBytes(char* into, size_t max) override
    {
        const size_t n = std::min(max, bytes.size());
        std::memcpy(into, bytes.data(), n);
        bytes.erase(0, n);
        return n;
    }
    std::string bytes;
};

class HostileValuesTest : public IncomingTest
{
protected:
    using Log = std::vector<std::string>;

    // Hands the message to the receive loop as the socket would, and returns what the windows were told.
    Log Feed(const std::string& readable)
    {
        frame.log.clear();
        source.bytes += Wire(readable);
        request.HandleData(&source);
        Log out;
        out.swap(frame.log);
        return out;
    }
    size_t Logged(const char* part) const
    {
        size_t n = 0;
        for (const wxString& line : log.lines)
            n += line.Contains(part) ? 1 : 0;
        return n;
    }

    // North holds the spades, east the hearts, south the diamonds, west the clubs.
    static std::string Deal()
    {
        std::string deal;
        for (int i = 1; i <= 52; ++i)
            deal += static_cast<char>('A' + i);
        return deal;
    }

    StreamSource source;
};

const std::string kMax = std::to_string(INT_MAX);
const std::string kMin = std::to_string(INT_MIN);

TEST_F(HostileValuesTest, LevelsAndLevelCapsStayInRange)
{
    // Caps out of range keep the caps in force.
    EXPECT_EQ(Feed("43|9|3|Cup|" + kMin + "|" + kMax + "|24|0|0|1|8"), (Log{"OnConfig|9|3|Cup"}));
    EXPECT_EQ(config->MaxLevel[1], 5);
    EXPECT_EQ(config->MaxLevel[2], 12);
    EXPECT_EQ(Logged("level cap"), 2u);

    const struct {
        std::string message;
        Log expected;
    } rows[] = {
        // A level update out of range, or for a scoring method that does not exist, is dropped.
        {"32|" + kMax + "|1|40|5432|0", {}},
        {"32|50000012|2|40|5432|0", {}},
        {"32|-1|1|40|5432|0", {}},
        {"32|6|" + kMin + "|40|5432|0", {}},
        {"32|100|2|40|5432|1", {"OnLevelUpdate|100|2|40|5432|1"}},
        // The own levels: a pair out of range is skipped, the others are taken.
        {"52|5|" + kMax + "|6|" + kMin + "|4|1", {"OnUserParameters"}},
        // Another member's identity card shows the nearest level there is.
        {"24|1|bert|Bert|b@x|hi|card|" + kMax + "|" + kMin, {"SetIdentityData|bert|Bert|b@x|hi|card|0|0|5|0|95|0"}},
        // A level change at the table out of range is dropped.
        {"19|8|bert|3|" + kMax, {}},
        {"19|8|bert|" + kMin + "|3", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Feed(row.message), row.expected) << row.message;
    EXPECT_EQ(core.user.GetServerLevel(1), 0);
    EXPECT_EQ(core.user.GetServerLevel(2), 0);
    EXPECT_TRUE(core.user.isTournamentDirector);
    EXPECT_EQ(table.levelTo, 4);
    EXPECT_GE(Logged("outside"), 10u);
}

TEST_F(HostileValuesTest, UndoStopsWhenNothingIsLeft)
{
    config->ServerVersionNumber = 60330;
    Feed("10|2|5|1|7|" + Deal() + "|0|1");
    for (const char* call : {"1|bob|0|0|111", "1|bob|0|1|811", "1|bob|0|2|811", "1|bob|0|3|811", "11|bob|1|14"})
        Feed(call);
    ASSERT_EQ(core.game.currentHistory->cardsPlayed, 1);
    // A count at the limit takes back the one card and the four calls, and returns at once.
    Feed("1045|" + kMax + "|2");
    EXPECT_EQ(core.game.currentHistory->cardsPlayed, 0);
    EXPECT_TRUE(core.game.currentHistory->auction.empty());
    EXPECT_EQ(core.game.nextToBid, CHAIR_NORTH);
    Feed("1045|" + kMin + "|1");
    EXPECT_TRUE(core.game.currentHistory->auction.empty());
}

TEST_F(HostileValuesTest, DealersTricksAndMinutesOutOfRange)
{
    // A new board whose dealer is not a seat is refused.
    Feed("10|2|5|1|7|" + Deal() + "|" + kMin + "|1");
    EXPECT_EQ(core.game.currentBoard, nullptr);
    Feed("10|2|5|1|7|" + Deal() + "|4|1");
    EXPECT_EQ(core.game.currentBoard, nullptr);
    EXPECT_EQ(Logged("dealer"), 2u);

    // Results with tricks and declarers out of range: tricks are 0 to 13, the declarer a seat or none.
    Feed("41|0|40|3|nn|ee|ss|ww|" + kMin + "|441|1|" + kMin + "|420|60|40|441811811811||1");
    History* h = core.game.FindBoard(40)->FindHistory(3);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->declarer, CHAIR_NONE);
    EXPECT_EQ(h->tricksNS + h->tricksEW, 0);
    Feed("41|0|40|4|nn|ee|ss|ww|0|441|1|" + kMax + "|420|60|40|441811811811||1");
    h = core.game.FindBoard(40)->FindHistory(4);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->tricksNS, 13);
    EXPECT_EQ(h->tricksEW, 0);
    h->CalculateScore();

    Feed("1001|41|0|1|3|" + kMin + "|1|" + Deal() + "|1|0|7|nn|441|1|0|" + kMin + "|420|60|40||1");
    CBoard* board = core.game.FindBoard(41);
    ASSERT_TRUE(board);
    EXPECT_NE(board->dealer.value, INT_MIN); // the dealer it had
    EXPECT_EQ(Logged("SRV_BOARD_RESULT: dealer"), 1u);
    ASSERT_TRUE(board->FindHistory(7));
    EXPECT_EQ(board->FindHistory(7)->tricksNS, 0);
    EXPECT_EQ(board->FindHistory(7)->tricksEW, 13);
    board->FindHistory(7)->CalculateScore();

    // A claim of tricks that do not exist is dropped.
    EXPECT_TRUE(Feed("20|bob|" + kMin + "|77").empty());
    EXPECT_TRUE(Feed("20|bob|14|77").empty());

    // A seat that does not exist moves nobody.
    EXPECT_TRUE(Feed("22|anna|bob|bob|" + kMin + "|6|0|0").empty());
    EXPECT_EQ(core.user.seat, 2);
    EXPECT_EQ(Feed("22|anna|bob|bob|3|6|0|1"),
              (Log{"AddUser|anna|3|1", "InvalidateChatTargets", "RefreshUserList", "OnSeatTaken"}));
    EXPECT_EQ(core.user.seat, 3);

    // A maintenance notice with minutes at the limit still reads as a notice.
    const Log notice = Feed("19|82|600|21:00|" + kMax + "||");
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_EQ(Logged("minutes"), 1u);
}

} // namespace

// The stand-in's vugraph relay: the operator flag at log-in, the relay table the operator joins
// and sits at, and the checks on what the operator sends.
#include "serverfixture.h"

using servertest::LogInMessage;
using servertest::Msg;
using servertest::Show;

namespace {

class VugraphRelay : public servertest::ServerTest
{
protected:
    void SetUp() override
    {
        localserver::ServerOptions options;
        options.activityId = 9;
        options.activityType = ACTIVITY_VUGRAPH;
        server.SetOptions(options);
        server.SetVugraphOperator("op", true);
        ASSERT_TRUE(server.Start());
    }
    // Reads messages until one starts with prefix (readable form); the message, or empty.
    static std::string ReadUntil(RawClient& client, const std::string& prefix)
    {
        for (int i = 0; i < 60; ++i) {
            const std::string message = client.ReadMessages(1);
            if (message.empty())
                return std::string();
            if (message.rfind(Msg(prefix), 0) == 0)
                return message;
        }
        return std::string();
    }
    RawClient op;
};

} // namespace

TEST_F(VugraphRelay, TheOperatorSitsAtTheRelayTableAndOddResultsAreRefused)
{
    ASSERT_TRUE(op.Connect(server.Port()));
    ASSERT_TRUE(op.Write(LogInMessage("op")));
    EXPECT_EQ(localserver::LogText(ReadUntil(op, "52|")), localserver::LogText(Msg("52|5|1|6|1|2|1~")))
        << "the operator flag";

    const int relay = server.RelayTable(9);
    ASSERT_GT(relay, 0);
    EXPECT_EQ(server.RelayTable(1), 0) << "only vugraph activities relay";
    ASSERT_TRUE(op.Write(Msg("2|66|" + std::to_string(relay) + "~")));
    ASSERT_FALSE(ReadUntil(op, "17|").empty()) << "the table's users";
    ASSERT_TRUE(op.Write(Msg("3|14|Relay|2~")));
    ASSERT_FALSE(ReadUntil(op, "22|op|Relay|Relay|2|6").empty()) << "seated south";
    ASSERT_FALSE(ReadUntil(op, "10|2|").empty()) << "a board dealt to the seat";

    // Thirteen tricks at most, a known room and a lead that is a card.
    ASSERT_TRUE(op.Write(Msg("4|2009|1|1|44|1|0|14||420~")));
    ASSERT_TRUE(op.Write(Msg("5|2009|1|2|44|1|0|10||420~")));
    ASSERT_TRUE(op.Write(Msg("6|2009|1|1|44|1|0|10|!|420~")));
    ASSERT_TRUE(op.Write(Msg("7|2009|1|1|44|1|0|10|B|420~")));
    ASSERT_FALSE(ReadUntil(op, "41|0|").empty()) << "the good one is stored";
    EXPECT_EQ(server.VugraphMatchOf(9).results, 1);
    EXPECT_TRUE(Logged("vugraph command 2009 from 'op' refused: values"));
}

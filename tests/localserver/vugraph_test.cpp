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
    // Reads messages until one starts with prefix (readable form); the message, or empty. The
    // messages passed over go to `passed` when given.
    static std::string ReadUntil(RawClient& client, const std::string& prefix,
                                 std::vector<std::string>* passed = nullptr)
    {
        for (int i = 0; i < 60; ++i) {
            const std::string message = client.ReadMessages(1);
            if (message.empty())
                return std::string();
            if (message.rfind(Msg(prefix), 0) == 0)
                return message;
            if (passed)
                passed->push_back(Show(message));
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
    // Only Start deals at the relay table, and the stand-ins in its seats make no call (east deals
    // board 2).
    ASSERT_TRUE(op.Write(Msg("4|10|" + std::to_string(relay) + "|2~")));
    const std::string dealt = ReadUntil(op, "10|2|");
    ASSERT_FALSE(dealt.empty()) << "Start deals a board to the seat";
    EXPECT_EQ(localserver::SplitFields(dealt.substr(0, dealt.size() - 1)).at(4), "2") << "the board Start dealt";

    // Thirteen tricks at most, a known room and a lead that is a card.
    ASSERT_TRUE(op.Write(Msg("5|2009|1|1|44|1|0|14||420~")));
    ASSERT_TRUE(op.Write(Msg("6|2009|1|2|44|1|0|10||420~")));
    ASSERT_TRUE(op.Write(Msg("7|2009|1|1|44|1|0|10|!|420~")));
    ASSERT_TRUE(op.Write(Msg("8|2009|1|1|44|1|0|10|B|420~")));
    std::vector<std::string> passed;
    ASSERT_FALSE(ReadUntil(op, "41|0|", &passed).empty()) << "the good one is stored";
    for (const std::string& message : passed)
        EXPECT_NE(message.rfind("1|Relay|", 0), 0u) << "a call at the relay table: " << message;
    EXPECT_EQ(server.VugraphMatchOf(9).results, 1);
    EXPECT_TRUE(Logged("vugraph command 2009 from 'op' refused: values"));
}

namespace {

// The relay table of a club whose stand-ins bid and play (as they do in the executable), and its
// operator, who has joined it to watch.
class RelayOperator : public servertest::ServerTest
{
protected:
    void SetUp() override
    {
        localserver::ServerOptions options;
        options.activityId = 9;
        options.activityType = ACTIVITY_VUGRAPH;
        options.naturalStandIns = true;
        options.seed = 5;
        server.SetOptions(options);
        server.SetVugraphOperator("op", true);
        ASSERT_TRUE(server.Start());
        relay = server.RelayTable(9);
        ASSERT_GT(relay, 0);
        ASSERT_TRUE(op.LogIn(server.Port(), "op"));
        op.Send(66, std::to_string(relay));
        ASSERT_EQ(op.Until(17).code, 17) << "the relay table's users";
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& l : server.LogLines())
                std::printf("%s\n", l.c_str());
    }
    // Sends a call or card and gives the server's answer to it (its echo or its refusal).
    ServerMessage Answer(int code, const std::string& body)
    {
        op.Send(code, body);
        for (;;) {
            ServerMessage m = op.Next();
            if (m.code == code || m.code == 27 || m.code == -1)
                return m;
        }
    }
    int relay = 0;
    RawPlayer op;
};

} // namespace

// Nothing happens at the relay table by itself: the operator's Start deals the board once, the
// operator makes every seat's calls and cards, leads a trick from whichever seat led it at the real
// table, and starts the next board. A call or card of a seat not to act stays refused.
TEST_F(RelayOperator, StartDealsOnceAndTheOperatorMakesEveryMove)
{
    op.Send(10, std::to_string(relay) + "|5");
    const ServerMessage board = op.Until(10);
    ASSERT_EQ(board.code, 10);
    ASSERT_EQ(board.fields.size(), 7u) << board.text;
    EXPECT_EQ(board.fields[3], "5") << "the first board is the one Start dealt";
    localserver::Deal deal{};
    ASSERT_TRUE(localserver::ParseDeal(board.fields[4], deal)) << "the operator sees every hand";
    const int dealer = std::stoi(board.fields[5]);

    // The dealer opens one no trump and the others pass. A call for a seat not to call is refused.
    const int nextAfterDealer = (dealer + 1) % 4;
    EXPECT_EQ(Answer(1, "Relay|" + std::to_string(nextAfterDealer) + "|151").text,
              "1|Relay|2|" + std::to_string(nextAfterDealer) + "|151");
    const std::vector<int> calls = {151, 811, 811, 811};
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string seat = std::to_string((dealer + static_cast<int>(i)) % 4);
        EXPECT_EQ(Answer(1, "Relay|" + seat + "|" + std::to_string(calls[i])).text,
                  "1|Relay|0|" + seat + "|" + std::to_string(calls[i]));
    }

    localserver::Play play(deal, dealer, 5);
    for (int card = 0; card < 52; ++card) {
        SCOPED_TRACE("card " + std::to_string(card + 1));
        int seat = play.NextSeat();
        if (card == 1) {
            // In the middle of a trick only the seat to play plays.
            const int other = (seat + 1) % 4;
            EXPECT_EQ(
                Answer(11, "Relay|" + std::to_string(other) + "|" + std::to_string(play.AnyLegalCard(other))).code, 27);
        }
        if (card == 4) {
            // The second trick led by another seat than the one that won the first.
            seat = (seat + 1) % 4;
            ASSERT_TRUE(play.LeadFrom(seat));
        }
        const int index = play.AnyLegalCard(seat);
        ASSERT_TRUE(play.Add(seat, index));
        ASSERT_EQ(Answer(11, "Relay|" + std::to_string(seat) + "|" + std::to_string(index)).text,
                  "11|Relay|" + std::to_string(seat) + "|" + std::to_string(index));
    }

    // The board is scored; no board follows until the operator starts one.
    ASSERT_EQ(op.Until(1001).code, 1001);
    const int ping = op.Send(2006, "9");
    for (ServerMessage m = op.Next(); !(m.code == 0 && m.fields == std::vector<std::string>{std::to_string(ping)});
         m = op.Next()) {
        ASSERT_NE(m.code, -1);
        EXPECT_NE(m.code, 10) << "a board dealt by itself: " << m.text;
    }
    op.Send(10, std::to_string(relay) + "|6");
    EXPECT_EQ(op.Until(10).fields.at(3), "6");
    const std::string tag = "table " + std::to_string(relay) + ": board ";
    const auto lines = server.LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) {
                                return l.find(tag) != std::string::npos && l.find(" dealt") != std::string::npos;
                            }),
              2)
        << "boards 5 and 6, each dealt once";
}

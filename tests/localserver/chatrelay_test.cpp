// The stand-in's chat relay: lines go to the users their kind names, with the sender's echo, and
// lines and commands that need a right are refused from users without it.
#include "serverfixture.h"

using servertest::LogInMessage;
using servertest::Msg;
using servertest::Show;

namespace {

class ChatRelay : public servertest::ServerTest
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    void LogIn(RawClient& client, const std::string& name)
    {
        ASSERT_TRUE(client.Connect(server.Port()));
        ASSERT_TRUE(client.Write(LogInMessage(name)));
        client.ReadMessages(7);
    }
    // Reads the client's messages until a chat line arrives; true when it is this one.
    static bool Hears(RawClient& client, const std::string& line)
    {
        for (int i = 0; i < 40; ++i) {
            const std::string message = client.ReadMessages(1);
            if (message.empty())
                return false;
            if (message.rfind(Msg("2|"), 0) == 0)
                return message == line;
        }
        return false;
    }
    RawClient ann, bob;
};

} // namespace

TEST_F(ChatRelay, APrivateLineGoesToItsAddresseeAndBackToTheSender)
{
    LogIn(ann, "ann");
    LogIn(bob, "bob");
    ASSERT_TRUE(ann.Write(Msg("2|2|0|hi bob|bob~")));
    const std::string line = Msg("2|ann|#LOBBY#|bob|hi bob|0|0~");
    EXPECT_EQ(Show(ann.ReadMessages(2)), Show(Msg("0|2~") + line));
    EXPECT_EQ(Show(bob.ReadMessages(1)), Show(line));

    ASSERT_TRUE(ann.Write(Msg("3|2|0|anyone?|cat~")));
    EXPECT_EQ(Show(ann.ReadMessages(2)), Show(Msg("0|3~19|33|5|anyone?~"))) << "cat is not online";
}

TEST_F(ChatRelay, LobbyChatReachesEverybody)
{
    LogIn(ann, "ann");
    LogIn(bob, "bob");
    ASSERT_TRUE(bob.Write(Msg("2|2|6|hello lobby|~")));
    const std::string line = Msg("2|bob|#LOBBY#||hello lobby|6|0~");
    EXPECT_EQ(Show(bob.ReadMessages(2)), Show(Msg("0|2~") + line));
    EXPECT_EQ(Show(ann.ReadMessages(1)), Show(line));
}

TEST_F(ChatRelay, EverybodyAndLabelsNeedTheirRights)
{
    server.SetUserRights("boss", PRIVILEGE_SUPERVISOR, false);
    server.SetUserRights("td", 0, true);
    RawClient boss, td;
    LogIn(ann, "ann");
    LogIn(boss, "boss");
    LogIn(td, "td");

    ASSERT_TRUE(ann.Write(Msg("2|2|8|to all|~")));
    EXPECT_EQ(Show(ann.ReadMessages(1)), Show(Msg("0|2~")));
    ASSERT_TRUE(server.WaitForCode(2, 1));
    EXPECT_TRUE(Logged("chat kind 8 from 'ann' refused: no right"));

    // What ann gets next is boss's line: nothing of her own was relayed.
    ASSERT_TRUE(boss.Write(Msg("2|2|8|to all|~")));
    EXPECT_EQ(Show(ann.ReadMessages(1)), Show(Msg("2|boss|#LOBBY#||to all|8|0~")));
    ASSERT_TRUE(td.Write(Msg("2|2|8|round 2|~")));
    EXPECT_EQ(Show(ann.ReadMessages(1)), Show(Msg("2|td|#LOBBY#||round 2|8|2~"))) << "a director's line";

    ASSERT_TRUE(ann.Write(Msg("3|28|New label~")));
    ASSERT_TRUE(server.WaitForCode(28, 1));
    ann.ReadMessages(1);
    EXPECT_TRUE(Logged("label change from 'ann' refused: no right"));
    server.SetUserRights("ann", PRIVILEGE_STAFF, false);
    ASSERT_TRUE(ann.Write(Msg("4|28|New label~")));
    ASSERT_TRUE(server.WaitForCode(28, 2));
    ann.ReadMessages(1);
    EXPECT_TRUE(Logged("label from 'ann': New label"));
}

TEST_F(ChatRelay, TableChatStaysAtTheTable)
{
    LogIn(ann, "ann");
    LogIn(bob, "bob");
    ASSERT_TRUE(ann.Write(Msg("2|2|3|psst|eastern~")));
    EXPECT_EQ(Show(ann.ReadMessages(1)), Show(Msg("0|2~")));
    ASSERT_TRUE(server.WaitForCode(2, 1));
    EXPECT_TRUE(Logged("chat kind 3 from 'ann' refused: not at a table"));

    // ann serves a table (named after her) and talks there; bob in the lobby hears nothing of it.
    ASSERT_TRUE(ann.Write(Msg("3|12|0|1|1|1|0|12|8|0|0|Evening|0~")));
    ASSERT_TRUE(server.WaitForCode(12, 1));
    ASSERT_TRUE(ann.Write(Msg("4|2|1|good luck|~")));
    EXPECT_TRUE(Hears(ann, Msg("2|ann|ann||good luck|1|0~")));
    ASSERT_TRUE(ann.Write(Msg("5|2|6|lobby, anyone?|~")));
    EXPECT_TRUE(Hears(bob, Msg("2|ann|ann||lobby, anyone?|6|0~"))) << "the first chat bob hears";
}

TEST_F(ChatRelay, APrivateLineToAStandInAtTheOwnTableIsDelivered)
{
    LogIn(ann, "ann");
    // ann serves a table and sits south; the stand-ins take the other seats, north is Nora.
    ASSERT_TRUE(ann.Write(Msg("2|12|0|1|1|1|0|12|8|0|0|Evening|0~")));
    ASSERT_TRUE(ann.Write(Msg("3|14|ann|2~")));
    ASSERT_TRUE(server.WaitForCode(14, 1));
    ASSERT_TRUE(ann.Write(Msg("4|2|0|well played|Nora~")));
    EXPECT_TRUE(Hears(ann, Msg("2|ann|ann|Nora|well played|0|0~")))
        << "the sender's echo, as for any delivered line, and no notice that it was not";
}

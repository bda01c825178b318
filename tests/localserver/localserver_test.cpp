#include "localserver/localserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "localserver/rawclient.h"
#include "localserver/rawplayer.h"
#include "localserver/serverprocess.h"
#include "localserver/wire.h"

using localserver::LocalServer;
using localserver::OutMessage;
using localserver::ReceivedFrame;

namespace {

// Shows separators readably in failure messages.
std::string Readable(const std::string& raw)
{
    return localserver::LogText(raw);
}

// Replaces every '|' between fields, '#' between records and '~' at the end of a message, so a
// test text cannot carry these three characters literally. "23~" becomes the two digits followed
// by byte 0x06.
std::string Wire(const std::string& readable)
{
    std::string out = readable;
    std::replace(out.begin(), out.end(), '|', '\x02');
    std::replace(out.begin(), out.end(), '#', '\x03');
    std::replace(out.begin(), out.end(), '~', '\x06');
    return out;
}

// A client message starts with its sequence and code, here 1 and 9; the six fields follow.
const std::string kLogin = Wire("1|9|ann|s3cret|600020062|1|OS version (6.1) Linux CPU / 64-bit|0a1b2c3d4e5f~");
// Seven messages, the count LogIn reads. Server messages start with their code and have no
// sequence of their own; the leading "0|1" acknowledges sequence 1.
const std::string kLoginReply =
    Wire("0|1~9|0|ann|0|0|Welcome~43|1|1|Free play|12|12|10|0|0|0|50~1017|0|60330~52|5|1|6|1~1018|1~"
         "63|1|1|Free play|0|0|2|1|Practice room|0|0|3|1|Club competition|0|0|4|1|Evening competition|0|0|"
         "5|2|Teams league|0|0|6|2|Teams cup|0|0|7|3|Daily tournament|7|0|8|3|Weekend tournament|8|0|"
         "9|4|Vugraph final|0|0|10|4|Vugraph semi-final|0|0|11|5|Beginners course|0|0|12|5|Defence course|0|0~");
// The server program offers the quick match, with Butler, in its competition activities: free play
// is one of them.
const std::string kProgramLoginReply = [] {
    // Relies on kLoginReply being defined above: within one source file, globals are initialised
    // in order of definition.
    std::string reply = kLoginReply;
    const std::string config = Wire("|0|0|0|50~");
    // The pattern must occur in kLoginReply, otherwise find gives npos and replace throws before
    // any test runs. The replacement also inserts a 1020 message, so this reply has eight
    // messages, not seven.
    reply.replace(reply.find(config), config.size(), Wire("|0|0|2|50~1020|2|0~"));
    return reply;
}();

class LocalServerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    void LogIn(RawClient& client)
    {
        ASSERT_TRUE(client.Connect(server.Port()));
        ASSERT_TRUE(client.Write(kLogin));
        ASSERT_EQ(Readable(client.ReadMessages(7)), Readable(kLoginReply));
    }
    LocalServer server;
};

} // namespace

TEST(LocalServerWire, CutsClientMessagesAndKeepsTheRest)
{
    // Three complete messages and the start of a fourth. The first ends in a separator, so its
    // body is empty yet still counts as one empty field.
    std::string buffer = Wire("7|2034|~0|2008|2034|15~12|4|0|0~3|1");
    ReceivedFrame f;
    ASSERT_TRUE(localserver::CutClientFrame(buffer, f));
    EXPECT_TRUE(f.valid);
    EXPECT_EQ(f.sequence, 7);
    EXPECT_EQ(f.code, 2034);
    EXPECT_EQ(f.body, "");
    EXPECT_EQ(f.fields, std::vector<std::string>{""});
    ASSERT_TRUE(localserver::CutClientFrame(buffer, f));
    EXPECT_EQ(f.sequence, 0);
    EXPECT_EQ(f.code, 2008);
    EXPECT_EQ(f.fields, (std::vector<std::string>{"2034", "15"}));
    ASSERT_TRUE(localserver::CutClientFrame(buffer, f));
    EXPECT_EQ(f.bytes, Wire("12|4|0|0~"));
    // Without an end byte nothing is cut, and the partial message stays in the buffer for later
    // bytes to complete.
    EXPECT_FALSE(localserver::CutClientFrame(buffer, f));
    EXPECT_EQ(buffer, Wire("3|1"));

    // The lowest 32-bit sequence is accepted; "abc" and 2147483648, one above the highest, are
    // not. Cutting still returns true for those two and only clears valid, so an unreadable
    // message is consumed and does not block what follows.
    buffer = Wire("-2147483648|19|x~abc|9|x~2147483648|19|~");
    ASSERT_TRUE(localserver::CutClientFrame(buffer, f));
    EXPECT_TRUE(f.valid);
    EXPECT_EQ(f.sequence, INT32_MIN);
    ASSERT_TRUE(localserver::CutClientFrame(buffer, f));
    EXPECT_FALSE(f.valid);
    ASSERT_TRUE(localserver::CutClientFrame(buffer, f));
    EXPECT_FALSE(f.valid) << "a sequence beyond 32 bits is not a number";
}

TEST(LocalServerWire, BuildsServerMessagesWithRecordsAndCleanTexts)
{
    EXPECT_EQ(OutMessage(23).Bytes(), Wire("23~"));
    // Record puts '#' where the next field would otherwise get '|', hence "-1#5" and not "-1#|5".
    EXPECT_EQ(OutMessage(1036).Add("ann").Add(-1).Record().Add(5).Add("Card").Record().Add(6).Add("B").Bytes(),
              Wire("1036|ann|-1#5|Card#6|B~"));
    // The literal is split because a \x escape takes all hex digits after it: "\x02b" would be a
    // single character. Separators and the other control byte are dropped from the text, while tab
    // and newline stay.
    EXPECT_EQ(OutMessage(2)
                  .Add(std::string("a\x02"
                                   "b\x03"
                                   "c\x06"
                                   "d\te\nf\x01"))
                  .Bytes(),
              Wire("2|abcd\te\nf~"));
    EXPECT_EQ(localserver::AckFrame(-5), Wire("0|-5~"));
}

TEST_F(LocalServerTest, LogsInAnyNameAndMasksThePassword)
{
    RawClient client;
    LogIn(client);
    auto frames = server.FramesWithCode(9);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, kLogin) << "the exact bytes are kept";
    EXPECT_EQ(frames[0].fields.size(), 6u);
    bool maskedLine = false;
    for (const auto& line : server.LogLines()) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        // Comparing with 0 demands the match at the start of the line.
        if (line.find("R 1: 1|9|ann|********|600020062") == 0)
            maskedLine = true;
    }
    EXPECT_TRUE(maskedLine);
}

TEST_F(LocalServerTest, RefusesConfiguredNamesAndPasswords)
{
    struct Case {
        std::string login;
        std::string reply;
    } cases[] = {
        {Wire("1|9|bob|pw|600020062|1|x|~"), Wire("0|1~9|3|Unknown user~")},
        {Wire("1|9|ann|wrong|600020062|1|x|~"), Wire("0|1~9|6|Wrong password~")},
    };
    server.RefuseUser("bob", 3, "Unknown user");
    server.RefusePassword("wrong", 6, "Wrong password");
    // Each case gets its own connection. A refused login yields two messages, the acknowledgement
    // and the refusal, instead of seven.
    for (const auto& c : cases) {
        RawClient client;
        ASSERT_TRUE(client.Connect(server.Port()));
        ASSERT_TRUE(client.Write(c.login));
        EXPECT_EQ(Readable(client.ReadMessages(2)), Readable(c.reply));
    }
}

TEST_F(LocalServerTest, AcknowledgesEveryNumberedMessageOnceInOrder)
{
    RawClient client;
    LogIn(client);
    // Two messages and a response-time record in one write, then a message split over two writes.
    ASSERT_TRUE(client.Write(Wire("2|19|client=x~0|2008|9|12~3|2034|~4|20")));
    ASSERT_TRUE(client.Write(Wire("34|ann~5|4|0|0~")));
    EXPECT_EQ(Readable(client.ReadMessages(6)),
              Readable(Wire("0|2~0|3~1036||0#1|Natural, five-card majors#2|Strong club~0|4~1036|ann|1~0|5~")));
    EXPECT_TRUE(server.WaitForCode(4));
    EXPECT_EQ(server.FramesWithCode(2008).size(), 1u);
}

TEST_F(LocalServerTest, IgnoresUnreadableMessages)
{
    RawClient client;
    LogIn(client);
    ASSERT_TRUE(client.Write(Wire("x|4|0|0~~5|4|0|0~")));
    // Waiting for the acknowledgement of 5 ensures the two unreadable messages before it have been
    // handled. Frame 0 is the login, so they are frames 1 and 2.
    EXPECT_EQ(Readable(client.ReadMessages(1)), Readable(Wire("0|5~")));
    auto frames = server.Frames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_FALSE(frames[1].valid);
    EXPECT_FALSE(frames[2].valid) << "a lone end byte";
}

TEST_F(LocalServerTest, SendsScriptedMessages)
{
    RawClient client;
    LogIn(client);
    server.AddReply(4, Wire("5|hello~"));
    server.Send(Wire("23~"));
    EXPECT_EQ(Readable(client.ReadMessages(1)), Readable(Wire("23~")));
    ASSERT_TRUE(client.Write(Wire("2|4|0|0~")));
    EXPECT_EQ(Readable(client.ReadMessages(2)), Readable(Wire("0|2~5|hello~")));
}

TEST_F(LocalServerTest, SilentServerSendsNothingOfItsOwn)
{
    RawClient client;
    LogIn(client);
    server.SetSilent(true);
    ASSERT_TRUE(client.Write(Wire("2|4|0|0~")));
    // The server must have received message 2 before silence ends; otherwise it might answer it
    // after all and the last check would fail by chance.
    ASSERT_TRUE(server.WaitForCode(4, 1));
    server.SetSilent(false);
    ASSERT_TRUE(client.Write(Wire("3|4|0|0~")));
    EXPECT_EQ(Readable(client.ReadMessages(1)), Readable(Wire("0|3~"))) << "message 2 was never acknowledged";
}

TEST_F(LocalServerTest, DropsConnectionsAndLogsOut)
{
    RawClient first, second;
    LogIn(first);
    server.DropConnections();
    EXPECT_TRUE(first.WaitClosed());
    LogIn(second);
    ASSERT_TRUE(second.Write(Wire("2|25|~")));
    EXPECT_TRUE(second.WaitClosed());
    // The acknowledgement of the logout arrives before the connection closes.
    EXPECT_EQ(Readable(second.Pending()), Readable(Wire("0|2~")));
    EXPECT_TRUE(server.WaitForConnections(0));
}

TEST_F(LocalServerTest, SecondLogInEndsTheOlderConnection)
{
    RawClient older, newer;
    LogIn(older);
    // Both clients log in with the same name, which is what ends the older connection.
    LogIn(newer);
    EXPECT_TRUE(older.WaitClosed());
    EXPECT_EQ(Readable(older.Pending()), Readable(Wire("19|4~")));
}

TEST_F(LocalServerTest, StopsAndStartsAgainOnTheSamePort)
{
    RawClient client;
    LogIn(client);
    uint16_t port = server.Port();
    server.Stop();
    EXPECT_FALSE(server.Running());
    EXPECT_TRUE(client.WaitClosed());
    RawClient refused;
    // A failed connection shows that the port is no longer listening, not merely that old clients
    // were dropped.
    EXPECT_FALSE(refused.Connect(port));
    ASSERT_TRUE(server.Start(port));
    EXPECT_EQ(server.Port(), port);
    RawClient again;
    LogIn(again);
}

TEST(LocalServerIdle, StopsByItselfWhenIdle)
{
    LocalServer server;
    localserver::ServerOptions options;
    options.idleLimit = std::chrono::milliseconds(100);
    server.SetOptions(options);
    ASSERT_TRUE(server.Start());
    // The deadline is a hundred times the idle limit, so a slow machine does not fail the test,
    // yet a server that never stops cannot hang it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(server.Running());
    ASSERT_TRUE(server.Start()) << "a server that stopped by itself can start again";
}

TEST(LocalServerProcess, ServesKilledAndRestartedOnTheSamePort)
{
    localserver::ServerProcess process;
    // A writable array, since mkstemp puts the generated name over the X characters.
    char logPath[] = "/tmp/kestro-localserver-log.XXXXXX";
    int logFd = mkstemp(logPath);
    ASSERT_GE(logFd, 0);
    close(logFd);
    ASSERT_TRUE(process.Start(KESTRO_LOCALSERVER_EXE, 0, {"--refuse-user", "bob=3", "--log", logPath}));
    uint16_t port = process.Port();
    ASSERT_NE(port, 0);
    RawClient client;
    ASSERT_TRUE(client.Connect(port));
    ASSERT_TRUE(client.Write(kLogin));
    EXPECT_EQ(Readable(client.ReadMessages(8)), Readable(kProgramLoginReply));
    process.Kill();
    EXPECT_TRUE(client.WaitClosed());
    // Read after the kill, so the log line must have reached the file without an orderly shutdown.
    std::ifstream logFile(logPath);
    std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    // Removed before the remaining assertions, so a failure there leaves no temporary file.
    unlink(logPath);
    EXPECT_NE(log.find("R 1: 1|9|ann|********|600020062"), std::string::npos) << log;
    EXPECT_EQ(log.find("s3cret"), std::string::npos) << log;
    ASSERT_TRUE(process.Start(KESTRO_LOCALSERVER_EXE, port, {"--refuse-user", "bob=3"}));
    RawClient refused;
    ASSERT_TRUE(refused.Connect(port));
    ASSERT_TRUE(refused.Write(Wire("1|9|bob|pw|600020062|1|x|~")));
    EXPECT_EQ(Readable(refused.ReadMessages(2)), Readable(Wire("0|1~9|3|Refused~")));
}

// The program's options: --operator gives a member the operator flag in the vugraph activities,
// where the relay table takes the operator's commands; --tournament-start sets how long after the
// first look at it the club's tournament starts.
TEST(LocalServerProcess, OperatorAndTournamentStartOptions)
{
    localserver::ServerProcess process;
    ASSERT_TRUE(process.Start(KESTRO_LOCALSERVER_EXE, 0, {"--operator", "op", "--tournament-start", "120"}));
    RawPlayer op, ann;
    ASSERT_TRUE(op.Client().Connect(process.Port()));
    op.Send(9, "op|pw|600020062|1|x|");
    EXPECT_EQ(op.Until(52).text, "52|5|1|6|1") << "no flag in free play";
    op.Send(2004, "9");
    ASSERT_EQ(op.Until(1007).code, 1007);
    // The added pair "2|1" sets the flag; leaving for activity 1 sends "2|0" to clear it.
    EXPECT_EQ(op.Next().text, "52|5|1|6|1|2|1") << "the operator of the vugraph final";
    op.Send(2025, "9");
    EXPECT_NE(op.Until(18).text.find("|Relay|2|"), std::string::npos) << "its relay table";
    op.Send(2020, "NL|IT|Netherlands|Italy");
    EXPECT_EQ(op.Until(1019).text, "1019|NL|IT|Netherlands|Italy") << "the team names set";
    op.Send(2004, "1");
    ASSERT_EQ(op.Until(1007).code, 1007);
    EXPECT_EQ(op.Next().text, "52|5|1|6|1|2|0") << "the flag goes with the vugraph activity";

    // Anybody else is refused.
    ASSERT_TRUE(ann.LogIn(process.Port(), "ann"));
    ann.Send(2004, "9");
    ASSERT_EQ(ann.Until(1007).code, 1007);
    const int refused = ann.Send(2020, "AA|BB|Aa|Bb");
    // A keep-alive sent straight after the refused command: if the command had produced any
    // message, it would show up between the two acknowledgements.
    const int alive = ann.Send(4, "0|0");
    EXPECT_EQ(ann.Next().text, "0|" + std::to_string(refused));
    EXPECT_EQ(ann.Next().text, "0|" + std::to_string(alive)) << "no team names";

    // The tournament's countdown from the first look at it.
    ann.Send(2006, "7");
    const ServerMessage info = ann.Until(1008);
    ASSERT_GT(info.fields.size(), 11u) << info.text;
    const int seconds = std::stoi(info.fields[11]);
    // Ten seconds of slack for a slow run, counted from the first request for the tournament and
    // not from the program's start.
    EXPECT_GE(seconds, 110);
    EXPECT_LE(seconds, 120);
}

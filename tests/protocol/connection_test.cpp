/*
 * Drives the connection through its whole life on fake sockets, timers and windows. A test acts as
 * the network by setting the fake socket's state and passing the matching event to the connection,
 * then reads the bytes written, the notices shown and the number of sockets created. Time moves
 * only when a test advances it, so limits are checked to the millisecond. Most tests begin with
 * the fixture's LogIn, which uses up message number 1.
 */
#include "protocol/connection.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <wx/filename.h>

#include "protocol/connectionfakes.h"
#include "platform/machineinfo.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/version.h"

namespace {

// Wire text from a readable form: "|" byte 2, "#" byte 3, "~" byte 6.
std::string W(std::string text)
{
    std::replace(text.begin(), text.end(), '|', '\x02');
    std::replace(text.begin(), text.end(), '#', '\x03');
    std::replace(text.begin(), text.end(), '~', '\x06');
    return text;
}

// The reverse of W, for comparing written bytes with readable text.
std::string Readable(std::string text)
{
    std::replace(text.begin(), text.end(), '\x02', '|');
    std::replace(text.begin(), text.end(), '\x03', '#');
    std::replace(text.begin(), text.end(), '\x06', '~');
    return text;
}

std::vector<std::string> Split(const std::string& text, char sep)
{
    // Keeps empty parts, so n separators give n + 1 parts: "a||b" gives three, and an empty text
    // gives one empty part.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The rest after the last separator. It is empty when the text ends with one, which Written
    // relies on.
    parts.push_back(text.substr(start));
    return parts;
}

// Holds one connection with its surroundings, offline until a test starts it. Accept, Receive and
// Lose stand for the three things a network can do; each handles its event before it returns, so a
// test can check the effect on the next line.
class ConnectionTest : public ::testing::Test
{
protected:
    ConnectionTest()
        : scopedClock(clock), timers(clock), config(configFile.path), previousConfig(SetConfig(&config)),
          connection(core, frame, frame, timers, sockets), command(core, frame), request(core, frame, nullptr)
    {
        // The old global command is kept for the destructor, then replaced, so that code using the
        // global reaches this fixture's connection.
        previousCommand = g_serverCommand;
        g_serverCommand = &command;
        frame.connection = &connection;
        connection.Attach(&command, &request);
        // The fake timers report every expiry here. Without this callback the clock would advance
        // but the connection would not notice.
        timers.onTimer = [this](int id) { connection.OnTimer(id); };
        config.ServerHost0 = "127.0.0.1";
        config.ServerPort = 0;
        config.CurrentAccount = Account("ann", "s3cret!", 0);
        config.CommandLineLogin = true;
        core.user.locationState = LOCATION_OFFLINE;
    }
    ~ConnectionTest() override
    {
        g_serverCommand = previousCommand;
        SetConfig(previousConfig);
    }

    // The socket of the latest attempt. After a reconnect it is another object, so a test that
    // needs the old one must keep a reference.
    FakeSocket& Sock() { return sockets.Current(); }
    void Accept()
    {
        // The state is set before the event, because the connection may look at the socket while
        // it handles the event.
        Sock().connected = true;
        connection.OnSocket(&Sock(), SocketEvent::Connection);
    }
    void Receive(const std::string& readable)
    {
        // Appends, so a message may arrive in several pieces or several messages in one.
        Sock().incoming += W(readable);
        connection.OnSocket(&Sock(), SocketEvent::Input);
    }
    void Lose(wxSocketError error = wxSOCKET_IOERR)
    {
        Sock().connected = false;
        Sock().error = error;
        connection.OnSocket(&Sock(), SocketEvent::Lost);
    }
    // Takes the steps of a real log-in in order: start, socket connected, positive answer. The
    // written bytes are cleared afterwards, so Written begins with the test's own messages, the
    // first of them numbered 2.
    void LogIn()
    {
        connection.Start();
        Accept();
        Receive("9|0|ann|0|0|Welcome~");
        ASSERT_EQ(core.user.locationState, LOCATION_LOBBY);
        Sock().written.clear();
    }
    // Messages written on the current socket, readable, end bytes dropped.
    std::vector<std::string> Written()
    {
        std::vector<std::string> out = Split(Readable(Sock().written), '~');
        // Drops the part after the last end byte. That part is empty after whole messages, and
        // otherwise a message cut short. Split returns at least one part, so the call is valid
        // even when nothing was written.
        out.pop_back();
        return out;
    }

    // The members are built in this order: the clock before what reads it, the file before the
    // settings, and the connection after everything it is given.
    ManualClock clock;
    ScopedClock scopedClock;
    ManualTimers timers;
    FakeSocketFactory sockets;
    FakeCore core;
    ConnectionFrame frame;
    TempFile configFile;
    CConfig config;
    // Declared after `config`, so the settings object is complete when the initializer list
    // installs it and stores the earlier one here.
    CConfig* previousConfig;
    Connection connection;
    ServerCommand command;
    ServerRequest request;
    ServerCommand* previousCommand = nullptr;
};

} // namespace

TEST(ConnectionAddress, HostIsTheClubsSettingAndPortCanBeReplaced)
{
    TempFile file;
    CConfig config(file.path);
    config.ServerHost0 = "zero.test";
    config.ServerHost1 = "one.test";
    config.ServerHost2 = "two.test";
    config.ServerHostBeta = "beta.test";
    config.ServerHostOther = "other.test";
    struct Case {
        int club;
        int serverPort;
        const char* host;
        unsigned short port;
    } cases[] = {
        {0, 0, "zero.test", 1999},     {1, 0, "one.test", 2000},   {2, 0, "two.test", 2001},
        {3, 0, "beta.test", 2001},     {7, 0, "other.test", 1999}, {1, 4567, "one.test", 4567},
        {7, 4567, "other.test", 4567},
    };
    for (const auto& c : cases) {
        // Zero keeps the club's own port and any other value replaces it: club 1 uses 2000, or
        // 4567 when that is set. The host is the club's in both cases.
        config.ServerPort = c.serverPort;
        wxString host;
        unsigned short port = 0;
        ServerAddressForClub(config, c.club, host, port);
        EXPECT_EQ(host, c.host) << c.club;
        EXPECT_EQ(port, c.port) << c.club;
    }
}

TEST_F(ConnectionTest, ConnectsToTheSettingsHostAndLogsInWithSixFields)
{
    config.ServerPort = 4321;
    const MachineInfo& machine = core.GetMachineInfo();
    connection.Start();
    EXPECT_EQ(Sock().host, "127.0.0.1");
    EXPECT_EQ(Sock().port, 4321);
    EXPECT_EQ(core.user.locationState, LOCATION_CONNECTING);
    EXPECT_TRUE(connection.IsBusy());

    Accept();
    EXPECT_FALSE(connection.IsBusy());
    auto sent = Written();
    ASSERT_EQ(sent.size(), 1u);
    auto fields = Split(sent[0], '|');
    // Eight parts: the message number, the type 9, and the six log-in fields.
    ASSERT_EQ(fields.size(), 8u) << sent[0];
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(fields[1], "9");
    EXPECT_EQ(fields[2], "ann");
    EXPECT_EQ(fields[3], "s3cret!");
    EXPECT_EQ(fields[4], "600020062");
    EXPECT_EQ(fields[5], "1");
    EXPECT_EQ(fields[6].rfind("OS version (", 0), 0u) << fields[6];
    EXPECT_TRUE(wxString::FromUTF8(fields[6]).EndsWith(" " + machine.GetProcessor())) << fields[6];
    EXPECT_EQ(wxString::FromUTF8(fields[7]), machine.GetHardwareAddress());

    // Two messages in one delivery: the acknowledgement of message 1, then the answer to the
    // log-in, where 0 as first field means accepted.
    Receive("0|1~9|0|ann|10|0|Welcome~");
    EXPECT_EQ(core.user.locationState, LOCATION_LOBBY);
    EXPECT_TRUE(connection.IsReconnectAllowed());
    EXPECT_EQ(connection.GetReconnectAttempts(), -1);
    // Well past the two seconds after which an unfinished connection would show its notice.
    timers.Advance(5000);
    EXPECT_TRUE(frame.Notices().empty()) << "no connecting notice once logged in";
}

TEST_F(ConnectionTest, PasswordNeverReachesTheLog)
{
    FakeLog log;
    // Logging is switched on before the log-in, so that the message carrying the password passes
    // through it.
    core.debug = true;
    LogIn();
    // Proves that the log-in was logged at all. An empty log would pass the loop without checking
    // anything.
    bool loginLine = false;
    for (const wxString& line : log.lines) {
        EXPECT_EQ(line.Find("s3cret!"), wxNOT_FOUND) << line;
        if (line.StartsWith("S CMD_LOGIN"))
            loginLine = true;
    }
    EXPECT_TRUE(loginLine);
}

TEST_F(ConnectionTest, RefusedLogInEndsOfflineWithTheCode)
{
    connection.Start();
    Accept();
    Receive("0|1~9|6|Wrong password~");
    EXPECT_EQ(core.user.locationState, LOCATION_OFFLINE);
    ASSERT_EQ(frame.refusals.size(), 1u);
    EXPECT_EQ(frame.refusals[0].first, 6);
    EXPECT_EQ(connection.GetLastRefusal(), 6);
    EXPECT_FALSE(connection.IsReconnectAllowed());
    EXPECT_FALSE(Sock().connected) << "the socket is closed";
    // The event for a socket that is already closed may still come in. Neither it nor 60 seconds,
    // three reconnect intervals, may open a second socket.
    Lose();
    timers.Advance(60000);
    EXPECT_EQ(sockets.Pairs(), 1u) << "no reconnect after a refusal";
    EXPECT_FALSE(connection.IsBusy());
}

TEST_F(ConnectionTest, AskForMissingPasswordOrShowsTheLoginDialog)
{
    // With a password missing the dialog is asked first, and no socket is created until it has
    // given one.
    config.CurrentAccount.password.clear();
    connection.Start();
    EXPECT_EQ(frame.passwordDialogs, 1);
    EXPECT_EQ(sockets.Pairs(), 0u) << "cancelled: offline and quiet";
    frame.typedPassword = "typed";
    EXPECT_TRUE(connection.AutoConnect());
    Accept();
    EXPECT_NE(Sock().written.find(W("|ann|typed|")), std::string::npos);

    config.CommandLineLogin = false;
    config.AutoLogin = false;
    // A second connection on the same frame, to look at its start alone. With both automatic
    // log-ins off it shows the dialog.
    Connection other(core, frame, frame, timers, sockets);
    other.Start();
    EXPECT_EQ(frame.loginDialogs, 1);
}

TEST_F(ConnectionTest, KeepAliveAfter15SecondsWithoutAWrite)
{
    LogIn();
    timers.Advance(14999);
    EXPECT_TRUE(Written().empty());
    timers.Advance(1);
    // Message number 2, type 4. The two zeros say that the connection is not busy.
    EXPECT_EQ(Written(), std::vector<std::string>{"2|4|0|0"});
    // The line goes out 10 seconds after the keep-alive and starts the 15 seconds again. The next
    // keep-alive is due at 40 seconds, not at 30, and carries number 4 because the line took 3.
    timers.Advance(10000);
    command.SystemMessage("line");
    timers.Advance(14999);
    EXPECT_EQ(Written().size(), 2u) << "a write restarts the keep-alive";
    timers.Advance(1);
    EXPECT_EQ(Written().back(), "4|4|0|0");

    connection.SetBusy(true);
    timers.Advance(30000);
    auto sent = Written();
    // Two keep-alives, one line and another keep-alive came before, so entries 3 and 4 cover the
    // 30 busy seconds; hence the size is checked first.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[3], "5|4|1|1");
    EXPECT_EQ(sent[4], "6|4|1|2") << "busy ticks grow while busy";
}

// The keep-alive written, an answer that only acknowledges and the socket ready for more bytes
// change nothing the windows show, and the connection says so (the wake-up then needs no idle
// round); a message, an acknowledgement that ends a wait and a keep-alive that cannot be written
// change them.
TEST_F(ConnectionTest, SaysWhichEventsChangedNothingTheWindowsShow)
{
    LogIn();
    // Reads the number from the last message written, "2" from "2|4|0|0". The lambdas of the table
    // call it when their case runs, so it also finds the number of a command sent just before.
    const auto lastSequence = [&] { return Written().back().substr(0, Written().back().find('|')); };
    // 'awaited': a command that awaits its answer goes out first.
    // clang-format off
    struct Case {
        // The cases share one connection and run in order. The failed write stands last because it
        // drops the connection the others need.
        const char* event;
        bool awaited;
        std::function<void()> happen;
        bool quiet;
    } cases[] = {
        {"the keep-alive", false, [&] { timers.Advance(15000); }, true},
        {"its answer", false, [&] { Receive("0|" + lastSequence() + "~"); }, true},
        {"the socket ready for more", false, [&] { connection.OnSocket(&Sock(), SocketEvent::Output); }, true},
        {"a message", false, [&] { Receive("18|5~"); }, false},
        {"an answer and a message", false, [&] { Receive("0|" + lastSequence() + "~18|6~"); }, false},
        {"an answer that ends a wait", true, [&] { Receive("0|" + lastSequence() + "~"); }, false},
        {"a keep-alive not written", false, [&] { Sock().failWith = wxSOCKET_IOERR; timers.Advance(15000); }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        if (c.awaited) {
            ASSERT_TRUE(command.ExpectReply());
            ASSERT_TRUE(command.SystemMessage("awaited"));
            ASSERT_TRUE(connection.IsBusy());
        }
        // Read after the awaited command has gone out, so that sending it is not counted as part
        // of the event.
        const int before = frame.quietEvents;
        c.happen();
        EXPECT_EQ(frame.quietEvents, before + (c.quiet ? 1 : 0)) << c.event;
    }
    EXPECT_FALSE(connection.IsBusy());
}

TEST_F(ConnectionTest, TwoMinutesOfSilenceDropTheConnection)
{
    LogIn();
    // A server that answers keeps the connection.
    for (int i = 0; i < 20; ++i) {
        timers.Advance(15000);
        // Each round sends one keep-alive, numbered from 2 after the log-in. Twenty rounds make
        // 300 seconds, more than twice the limit, so it is the answers that keep the connection
        // open.
        Receive("0|" + std::to_string(i + 2) + "~");
    }
    EXPECT_EQ(core.user.locationState, LOCATION_LOBBY);

    timers.Advance(119999);
    EXPECT_EQ(core.user.locationState, LOCATION_LOBBY);
    // The limit is checked on a main timer tick, so up to 250 ms may pass after the two minutes
    // are full.
    timers.Advance(250);
    EXPECT_EQ(core.user.locationState, LOCATION_OFFLINE);
    ASSERT_FALSE(frame.Notices().empty());
    EXPECT_EQ(frame.Notices().back(), "MSG_RESPONSE_TIMEOUT");
    EXPECT_TRUE(connection.IsReconnectAllowed());
    timers.Advance(100000);
    EXPECT_EQ(sockets.Pairs(), 1u) << "a time-out starts no reconnect by itself";
}

TEST_F(ConnectionTest, MainTimerTicksOnlyWhileSomethingNeedsWatching)
{
    LogIn();
    // Lets the ticks that belong to the log-in run out before counting starts.
    timers.Advance(2500);
    ASSERT_FALSE(connection.IsBusy());
    // Logged in and idle: no ticks until the server's silence could count as a time-out.
    int ticks = frame.mainTicks;
    timers.Advance(60000);
    EXPECT_EQ(frame.mainTicks, ticks);

    // Busy: every 250 ms again, until the busy state is released after two seconds.
    connection.SetBusy(true);
    ticks = frame.mainTicks;
    timers.Advance(1000);
    // 1000 ms at 250 ms a tick.
    EXPECT_EQ(frame.mainTicks - ticks, 4);
    connection.SetBusy(false);
    // One more tick may be needed for the timer to find that nothing is left to watch. The counter
    // is read after it.
    timers.Advance(250);
    ticks = frame.mainTicks;
    timers.Advance(10000);
    EXPECT_EQ(frame.mainTicks, ticks);

    // A window task (an identity window to clear, a sash to restore) wakes the timer until done.
    frame.windowTasks = true;
    // The timer is stopped at this point, so setting the flag alone would not be noticed.
    connection.WakeMainTimer();
    timers.Advance(1000);
    EXPECT_EQ(frame.mainTicks - ticks, 4);
    frame.windowTasks = false;
    timers.Advance(250);
    ticks = frame.mainTicks;
    timers.Advance(10000);
    EXPECT_EQ(frame.mainTicks, ticks);

    // Offline with nothing to do: the timer stops.
    connection.SetConnected(false);
    timers.Advance(130000);
    // A single last tick is allowed, in which the timer sees the offline state and stops.
    EXPECT_LE(frame.mainTicks - ticks, 1);
    EXPECT_FALSE(timers.IsRunning(TIMER_MAIN));
}

TEST_F(ConnectionTest, LostConnectionAfterLogInStartsTheReconnectSeries)
{
    LogIn();
    Lose();
    EXPECT_EQ(sockets.Pairs(), 2u) << "the first attempt at once";
    EXPECT_EQ(core.user.locationState, LOCATION_CONNECTING);
    // Each round fails the running attempt, then checks both sides of the interval: nothing at
    // 19999 ms and a new socket at 20000 ms.
    for (int left = 4; left >= 0; --left) {
        Lose(); // this attempt fails
        EXPECT_FALSE(connection.IsBusy());
        timers.Advance(19999);
        size_t before = sockets.Pairs();
        timers.Advance(1);
        EXPECT_EQ(sockets.Pairs(), before + 1) << "attempts are 20000 ms apart";
    }
    Lose();
    EXPECT_EQ(core.user.locationState, LOCATION_OFFLINE);
    const std::vector<wxString> expected = {"MSG_CONNECTION_LOST",           "STR_RECONNECT_ATTEMPTS_LEFT 5",
                                            "STR_RECONNECT_ATTEMPTS_LEFT 4", "STR_RECONNECT_ATTEMPTS_LEFT 3",
                                            "STR_RECONNECT_ATTEMPTS_LEFT 2", "STR_RECONNECT_ATTEMPTS_LEFT 1",
                                            "STR_RECONNECT_ATTEMPTS_LEFT 0", "MSG_NO_CONNECTION"};
    EXPECT_EQ(frame.Notices(), expected);
    timers.Advance(100000);
    // One socket for the log-in, one for the immediate attempt and five from the loop.
    EXPECT_EQ(sockets.Pairs(), 7u);
    EXPECT_FALSE(timers.IsRunning(TIMER_RECONNECT));
}

TEST_F(ConnectionTest, ReconnectLogsInAgainOnTheNewSocket)
{
    LogIn();
    command.SystemMessage("before");
    Lose();
    // The first loss starts the series with an attempt at once; this one makes that attempt fail,
    // so the next is due after the full interval. The socket accepted below is the third.
    Lose();
    timers.Advance(20000);
    Accept();
    // Every fake socket has its own written bytes, so "before" cannot appear here unless it was
    // sent again.
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(Split(Written()[0], '|').at(1), "9") << "the log-in is the first message on the new socket";
    Receive("0|1~9|0|ann|0|0|Welcome~");
    EXPECT_EQ(core.user.locationState, LOCATION_LOBBY);
    EXPECT_EQ(connection.GetReconnectAttempts(), -1);
    EXPECT_TRUE(connection.IsReconnectAllowed());
    timers.Advance(20000);
    // One more interval has passed, and the finished series must not fire again.
    EXPECT_FALSE(timers.IsRunning(TIMER_RECONNECT));
    EXPECT_EQ(sockets.Pairs(), 3u);
}

// Every connection numbers its messages from 1: what the last one sent, and what was tried while
// the server was away (keep-alives, a line for its log), leave no trace in the new one's numbers.
TEST_F(ConnectionTest, ANewConnectionNumbersItsMessagesFromOne)
{
    const auto sequence = [](const std::string& message) { return Split(message, '|').at(0); };
    LogIn();
    command.SystemMessage("two");
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(sequence(Written()[0]), "2");
    // The server goes away for 30 s: the first attempt fails at once, the next one waits 20 s.
    Lose();
    Lose();
    // Twenty seconds bring the next attempt and ten more pass before it is accepted, so
    // keep-alives come due in between with no connection to carry them.
    timers.Advance(30000);
    command.SystemMessage("while away");
    Accept();
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(Written()[0].substr(0, 4), "1|9|") << "the log-in opens the new connection as number 1";
    Receive("0|1~9|0|ann|0|0|Welcome~");
    EXPECT_EQ(core.user.locationState, LOCATION_LOBBY);
    command.SystemMessage("after");
    ASSERT_EQ(Written().size(), 2u);
    EXPECT_EQ(sequence(Written()[1]), "2");
    // A reply awaited now is matched with the new numbers.
    ASSERT_TRUE(command.ExpectReply());
    command.SystemMessage("awaited");
    EXPECT_EQ(sequence(Written()[2]), "3");
    // Acknowledges number 3 of the new connection. If the awaited number had been counted on from
    // the old one, the connection would stay busy.
    Receive("0|3~");
    EXPECT_FALSE(connection.IsBusy());
}

TEST_F(ConnectionTest, NoReconnectWhenNotAllowed)
{
    // Lost while connecting the first time.
    connection.Start();
    // The user was not logged in yet, so a failed first attempt brings the notices and no series.
    Lose(wxSOCKET_NOHOST);
    EXPECT_EQ(frame.Notices(), (std::vector<wxString>{"MSG_SOCKET_NO_ROUTE", "MSG_NO_CONNECTION"}));
    EXPECT_EQ(core.user.locationState, LOCATION_OFFLINE);
    EXPECT_FALSE(connection.IsBusy());

    // The server logged the user out.
    frame.messages.clear();
    EXPECT_TRUE(connection.AutoConnect());
    Accept();
    // Message 25 follows the log-in answer in the same delivery and takes back the permission to
    // reconnect that the log-in had given.
    Receive("9|0|ann|0|0|Welcome~25~");
    Lose();
    EXPECT_EQ(frame.Notices(), (std::vector<wxString>{"MSG_CONNECTION_LOST", "MSG_NO_CONNECTION"}));

    // An acknowledgement more than ten minutes overdue.
    frame.messages.clear();
    EXPECT_TRUE(connection.AutoConnect());
    Accept();
    Receive("9|0|ann|0|0|Welcome~");
    ASSERT_TRUE(command.ExpectReply());
    command.SystemMessage("gated");
    // 41 rounds of 15 seconds make 615 seconds, just over ten minutes. The answer to 9999 keeps
    // the silence limit away but matches no message sent, so the awaited one stays open.
    for (int t = 0; t <= 600000; t += 15000) {
        Receive("0|9999~");
        timers.Advance(15000);
    }
    size_t pairs = sockets.Pairs();
    Lose();
    EXPECT_EQ(sockets.Pairs(), pairs);
    EXPECT_EQ(core.user.locationState, LOCATION_OFFLINE);
}

TEST_F(ConnectionTest, PartialAndBlockedWritesKeepTheRestInOrder)
{
    LogIn();
    // The fake socket takes this many more bytes and then blocks. "2|19|hello" starts with "2|1",
    // so the first message is cut within its type and the second waits behind it.
    Sock().room = 3;
    EXPECT_TRUE(command.SystemMessage("hello"));
    EXPECT_TRUE(command.SystemMessage("world"));
    EXPECT_EQ(Readable(Sock().written), "2|1");
    EXPECT_GT(connection.GetPendingOutput(), 0u);
    EXPECT_EQ(core.user.locationState, LOCATION_LOBBY) << "a blocked write is no error";
    // Four more bytes, "9|he", go out on this event; the following event sends the rest. The two
    // messages must come out whole and in order.
    Sock().room = 4;
    connection.OnSocket(&Sock(), SocketEvent::Output);
    Sock().room = SIZE_MAX;
    connection.OnSocket(&Sock(), SocketEvent::Output);
    EXPECT_EQ(Written(), (std::vector<std::string>{"2|19|hello", "3|19|world"}));
    EXPECT_EQ(connection.GetPendingOutput(), 0u);
    EXPECT_TRUE(frame.Notices().empty());
}

TEST_F(ConnectionTest, RealWriteErrorsDropTheConnection)
{
    struct Case {
        wxSocketError error;
        const char* notice;
    } cases[] = {
        {wxSOCKET_IOERR, "MSG_CONNECTION_LOST"},         {wxSOCKET_TIMEDOUT, "MSG_CONNECTION_LOST"},
        {wxSOCKET_INVSOCK, "MSG_SOCKET_NO_ROUTE"},       {wxSOCKET_NOHOST, "MSG_SOCKET_NO_ROUTE"},
        {wxSOCKET_MEMERR, "MSG_UNKNOWN_SOCKET_ERROR 9"}, {wxSOCKET_INVOP, "MSG_UNKNOWN_SOCKET_ERROR 1"},
    };
    for (const auto& c : cases) {
        frame.messages.clear();
        // Reconnecting is forbidden before going offline, so a round does not inherit a running
        // series from the one before.
        connection.SetReconnectAllowed(false);
        connection.SetConnected(false);
        ASSERT_TRUE(connection.AutoConnect());
        Accept();
        Receive("9|0|ann|0|0|Welcome~");
        // The log-in has allowed reconnecting again. Left allowed, the write error would start a
        // series, and the last notice would not be the final one.
        connection.SetReconnectAllowed(false);
        Sock().failWith = c.error;
        EXPECT_FALSE(command.SystemMessage("x"));
        ASSERT_FALSE(frame.Notices().empty());
        EXPECT_EQ(frame.Notices().front(), c.notice);
        EXPECT_EQ(frame.Notices().back(), "MSG_NO_CONNECTION");
        EXPECT_EQ(core.user.locationState, LOCATION_OFFLINE);
    }
}

TEST_F(ConnectionTest, NoByteOfTheOldConnectionIsReadAfterAReconnect)
{
    LogIn();
    // Kept across the loss, because Sock() returns the new socket from then on.
    FakeSocket& old = Sock();
    // If these bytes survived, the next log-in answer would be glued to them and read as
    // "1018|19|0|ann", so no log-in would be seen.
    Receive("1018|1"); // half a message
    Lose();
    ASSERT_NE(&Sock(), &old);
    old.incoming = W("9|6|stale~");
    // Comparing the number of reads shows that the old socket was not even asked for data, which
    // is stronger than finding no refusal.
    const int reads = old.reads;
    connection.OnSocket(&old, SocketEvent::Input);
    EXPECT_EQ(old.reads, reads) << "events of the old socket are ignored";
    Accept();
    Receive("9|0|ann|0|0|Welcome~");
    EXPECT_EQ(core.user.locationState, LOCATION_LOBBY);
    EXPECT_EQ(frame.logins.size(), 2u);
    EXPECT_TRUE(frame.refusals.empty());
}

TEST_F(ConnectionTest, HeldInputWaitsAndPausesTheTimeOuts)
{
    LogIn();
    // Messages are received but not handled until the time is up. The two advances below check
    // both sides of the limit.
    connection.HoldInput(2000);
    Receive("18|5~");
    EXPECT_TRUE(frame.tableUpdates.empty());
    timers.Advance(1999);
    EXPECT_TRUE(frame.tableUpdates.empty());
    timers.Advance(1);
    EXPECT_EQ(frame.tableUpdates, std::vector<int>{5});

    // A message sent during the hold ends it; what is held goes out on another pass.
    connection.HoldInput(2000);
    Receive("18|6~");
    command.SystemMessage("x");
    EXPECT_FALSE(connection.IsInputHeld());
    EXPECT_EQ(frame.tableUpdates.size(), 1u);
    // Sending lifts the hold but does not handle the waiting message inside the caller. It asks
    // the frame for a later pass, which the test then runs by hand.
    EXPECT_EQ(frame.scheduled, 1);
    request.HandleData(nullptr);
    EXPECT_EQ(frame.tableUpdates, (std::vector<int>{5, 6}));

    // While held, no time-out is checked.
    connection.HoldInput(2000);
    // Advances the clock without firing timers, unlike `timers.Advance`. The main timer handler is
    // then called directly, so its decision is tested on its own, with more than two minutes of
    // silence.
    clock.Advance(130000);
    connection.OnMainTimer();
    EXPECT_EQ(core.user.locationState, LOCATION_LOBBY);
    // `false` ends the hold without handling messages. The same silence now counts, and the next
    // tick drops the connection.
    connection.ReleaseInputHold(false);
    connection.OnMainTimer();
    EXPECT_EQ(core.user.locationState, LOCATION_OFFLINE);
}

// The messages held at the end of a board are followed by the same controls update as messages
// that arrive from the socket, so that buttons and menus follow the new phase at once.
TEST_F(ConnectionTest, HeldMessagesAreFollowedByTheControlsUpdate)
{
    LogIn();
    connection.HoldInput(2000);
    Receive("18|5~");
    const int passes = frame.updatePasses;
    // Here the hold runs out by its timer. The second half releases it by a call, and both ways
    // must give exactly one update pass.
    timers.Advance(2000);
    ASSERT_EQ(frame.tableUpdates, std::vector<int>{5});
    EXPECT_EQ(frame.updatePasses, passes + 1);

    // Released by the member's own action.
    connection.HoldInput(2000);
    Receive("18|6~");
    const int before = frame.updatePasses;
    connection.ReleaseInputHold(true);
    EXPECT_EQ(frame.tableUpdates, (std::vector<int>{5, 6}));
    EXPECT_EQ(frame.updatePasses, before + 1);
}

TEST_F(ConnectionTest, AnExceptionFromAHandlerNeitherEscapesNorHoldsUpTheMessagesBehindIt)
{
    LogIn();
    // Fails on the first and the third of four messages, so an exception is met both directly on
    // the event and in a later pass.
    frame.onTableUpdate = [](int id) {
        if (id == 5 || id == 7)
            throw std::runtime_error("broken table list");
    };
    // Raised on the socket event, and again on the pass that takes the rest.
    EXPECT_NO_THROW(Receive("18|5~18|6~18|7~18|8~"));
    // The limit of five passes ends the test if a message were never consumed. All four ids must
    // have reached the handler, including the two that threw.
    for (int pass = 0; pass < 5 && request.HasCompleteMessage(); ++pass)
        EXPECT_NO_THROW(connection.HandleHeldInput());
    EXPECT_EQ(frame.tableUpdates, (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(ConnectionTest, BusyGateOpensAfterTwoSecondsAndCommandTimesOut)
{
    LogIn();
    ASSERT_TRUE(command.ExpectReply());
    command.SystemMessage("gated");
    timers.Advance(1999);
    EXPECT_TRUE(connection.IsBusy());
    // The release is checked on a 250 ms tick, so one tick beyond the two seconds is allowed.
    timers.Advance(250);
    EXPECT_FALSE(connection.IsBusy());
    // Eight rounds add 120 seconds. The acknowledgement of 9999 shows that the server is alive
    // without answering the gated command, so the command limit is tested and not the silence
    // limit.
    for (int t = 0; t < 120000; t += 15000) {
        Receive("0|9999~");
        timers.Advance(15000);
    }
    Receive("0|9999~");
    connection.SetBusy(true); // busy again for another reason, the old reply still missing
    // One tick is enough: the reply is already overdue, and being busy makes the timer look at it.
    timers.Advance(250);
    EXPECT_EQ(frame.Notices().back(), "MSG_COMMAND_TIMEOUT");
    EXPECT_EQ(core.user.locationState, LOCATION_OFFLINE);
    EXPECT_TRUE(connection.IsReconnectAllowed());
}

TEST_F(ConnectionTest, ConnectingNoticeAfterTwoSeconds)
{
    connection.Start();
    timers.Advance(1999);
    EXPECT_TRUE(frame.Notices().empty());
    timers.Advance(1);
    EXPECT_EQ(frame.Notices(), std::vector<wxString>{"STR_CONNECTING"});
    // 5 is the connecting state the connection is already in, so setting it again must not start
    // the two seconds anew.
    connection.SetConnectionState(5);
    timers.Advance(5000);
    EXPECT_EQ(frame.Notices().size(), 1u) << "a second state 5 starts no second notice";
}

TEST_F(ConnectionTest, GoingOfflineTwiceRunsTheWindowPartOnce)
{
    LogIn();
    connection.SetConnected(false);
    connection.SetConnected(false);
    EXPECT_EQ(frame.CountCalls("HideFrames"), 1u);
    EXPECT_EQ(frame.CountCalls("ClearCards"), 1u);
    // Clearing the users is done on each call, while hiding the frames and clearing the cards
    // happen only on the change from online to offline.
    EXPECT_EQ(frame.CountCalls("ClearUsers"), 2u);
    EXPECT_FALSE(connection.IsBusy());
}

TEST_F(ConnectionTest, RecoveryLogInSilencesNoticesUntilTheServerIsDone)
{
    connection.Start();
    Accept();
    // Code 4 also logs the user in but starts a recovery; message 1005 ends it.
    Receive("9|4|ann|0|0|Back~");
    EXPECT_TRUE(connection.IsRecovering());
    // Called directly, because the test is about notices being silenced and not about when the
    // timer fires. The frame's own notice on the next line must be dropped too.
    connection.OnConnectingTimer(); // would be a notice
    frame.DisplayMessage(MESSAGE_MODE_NOTICE, "hidden", "", "", "", "", "");
    Receive("1005~");
    EXPECT_FALSE(connection.IsRecovering());
    frame.DisplayMessage(MESSAGE_MODE_NOTICE, "shown", "", "", "", "", "");
    EXPECT_EQ(frame.Notices(), std::vector<wxString>{"shown"});
}

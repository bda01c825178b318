// The connection against the real stand-in server process: sockets, the server and its restart are
// real; the timers run on a test clock so that the reconnect interval passes at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "protocol/connectionfakes.h"
#include "localserver/serverprocess.h"
#include "protocol/connection.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "protocol/wxserversocket.h"
#include "settings/config.h"

namespace {

// Pumps the loop for up to ten seconds of real time, which the test clock does not affect. Each
// round waits at most 20 ms, then delivers queued events and idle work by hand.
bool RunLoopUntil(wxEventLoop& loop, const std::function<bool()>& done)
{
    const wxLongLong deadline = wxGetLocalTimeMillis() + 10000;
    while (!done()) {
        if (wxGetLocalTimeMillis() > deadline)
            return false;
        loop.DispatchTimeout(20);
        if (wxTheApp) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }
    return true;
}

// Searches on from one character after each hit, so overlapping hits count as well: "aa" occurs
// twice in "aaa".
size_t CountOf(const std::string& text, const std::string& needle)
{
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

} // namespace

// Kills the server process under a logged-in client and starts it again on the same port. The
// client's side is checked through its state and notices, the server's side through a log that
// both lives write to.
TEST(ConnectionWithLocalServer, LogsInAgainWhenTheKilledServerComesBack)
{
    wxInitializer init;
    ASSERT_TRUE(init.IsOk());
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);

    // A writable array, because mkstemp replaces the six X characters in place with the name it
    // chose.
    char logPath[] = "/tmp/kestro-connection-server.XXXXXX";
    int fd = mkstemp(logPath);
    ASSERT_GE(fd, 0);
    // Just the name is needed: the server opens the file itself.
    close(fd);
    localserver::ServerProcess server;
    // Port 0 leaves the choice open. The number is read back and used again for the restart, so
    // the client's settings still lead to the new process.
    ASSERT_TRUE(server.Start(KESTRO_LOCALSERVER_EXE, 0, {"--log", logPath}));
    const uint16_t port = server.Port();

    ManualClock clock;
    ScopedClock scopedClock(clock);
    ManualTimers timers(clock);
    TempFile file;
    CConfig config(file.path);
    CConfig* previousConfig = SetConfig(&config);
    config.ServerHost0 = "127.0.0.1";
    config.ServerPort = port;
    config.CurrentAccount = Account("ann", "pw", 0);
    config.CommandLineLogin = true;

    FakeCore core;
    core.debug = false;
    ConnectionFrame frame;
    WxSocketFactory sockets;
    {
        // Connection, command and request live in an inner block, so they are gone before the
        // previous settings return and the server is killed for the last time.
        Connection connection(core, frame, frame, timers, sockets);
        ServerCommand command(core, frame);
        ServerRequest request(core, frame, nullptr);
        ServerCommand* previousCommand = g_serverCommand;
        g_serverCommand = &command;
        frame.connection = &connection;
        connection.Attach(&command, &request);
        timers.onTimer = [&](int id) { connection.OnTimer(id); };

        connection.Start();
        ASSERT_TRUE(RunLoopUntil(loop, [&] { return core.user.locationState == LOCATION_LOBBY; }));
        ASSERT_TRUE(command.ExpectReply());
        command.SystemMessage("before");
        // The test clock stands still here, so the two-second release of the busy state cannot
        // fire. The wait therefore ends with the server's acknowledgement.
        EXPECT_TRUE(RunLoopUntil(loop, [&] { return !connection.IsBusy(); })) << "acknowledged";

        server.Kill();
        // The first attempt announces 5 and leaves the counter at 4. Both conditions are needed,
        // as the counter alone does not say that the attempt has already failed.
        ASSERT_TRUE(RunLoopUntil(loop, [&] { return connection.GetReconnectAttempts() == 4 && !connection.IsBusy(); }))
            << "the first attempt of the series fails at once";
        // The server has to listen again before the clock is advanced, because the advance itself
        // fires the next attempt.
        ASSERT_TRUE(server.Start(KESTRO_LOCALSERVER_EXE, port, {"--log", logPath}));
        timers.Advance(Connection::RECONNECT_MS);
        ASSERT_TRUE(RunLoopUntil(loop, [&] { return core.user.locationState == LOCATION_LOBBY; }));
        // -1 means that no series is running.
        EXPECT_EQ(connection.GetReconnectAttempts(), -1);
        EXPECT_EQ(frame.Notices(), (std::vector<wxString>{"MSG_CONNECTION_LOST", "STR_RECONNECT_ATTEMPTS_LEFT 5",
                                                          "STR_RECONNECT_ATTEMPTS_LEFT 4"}));

        ASSERT_TRUE(command.ExpectReply());
        command.SystemMessage("after");
        EXPECT_TRUE(RunLoopUntil(loop, [&] { return !connection.IsBusy(); }));
        // Disconnect first, then give back the global pointer, while the command it refers to
        // still exists.
        connection.SetConnected(false);
        g_serverCommand = previousCommand;
    }
    SetConfig(previousConfig);
    // Killed before the log is read, so that no more lines are added to it.
    server.Kill();

    std::ifstream in(logPath);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(logPath);
    // Each life of the server saw one connection with one log-in and one of the two lines.
    EXPECT_EQ(CountOf(log, "connection 1 opened"), 2u) << log;
    // Two log-ins in total, one from each life of the server: the client logged in again by itself
    // after the restart.
    EXPECT_EQ(CountOf(log, "|9|ann|********|600020062|1|OS version ("), 2u) << log;
    EXPECT_EQ(CountOf(log, "|19|before**"), 1u) << log;
    EXPECT_EQ(CountOf(log, "|19|after**"), 1u) << log;
    // The last "listening on" marks the second start. The line "before" must precede it and
    // "after" must follow it, so neither was sent to the wrong life.
    EXPECT_LT(log.find("|19|before**"), log.rfind("listening on")) << log;
    EXPECT_GT(log.find("|19|after**"), log.rfind("listening on")) << log;
}

// A connection that never reached its log-in must end offline with its notices and must not begin
// to retry.
TEST(ConnectionWithLocalServer, UnreachableServerEndsOfflineWithoutASeries)
{
    wxInitializer init;
    ASSERT_TRUE(init.IsOk());
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    ManualClock clock;
    ScopedClock scopedClock(clock);
    ManualTimers timers(clock);
    TempFile file;
    CConfig config(file.path);
    CConfig* previousConfig = SetConfig(&config);
    config.CurrentAccount = Account("ann", "pw", 0);
    config.CommandLineLogin = true;

    // A port nobody listens on, then a host name that cannot be resolved.
    localserver::ServerProcess server;
    // Starting the server and killing it at once yields a port number that was just given up, so
    // connecting to it is refused.
    ASSERT_TRUE(server.Start(KESTRO_LOCALSERVER_EXE, 0));
    const uint16_t closedPort = server.Port();
    server.Kill();
    struct Case {
        const char* host;
        std::vector<wxString> notices;
    } cases[] = {
        {"127.0.0.1", {"MSG_NO_CONNECTION"}},
        {"", {"MSG_SOCKET_NO_ROUTE", "MSG_NO_CONNECTION"}},
    };
    // Each row builds its own core, frame and connection, so notices and counters of one row do
    // not show up in the next.
    for (const auto& c : cases) {
        config.ServerHost0 = c.host;
        config.ServerPort = closedPort;
        FakeCore core;
        ConnectionFrame frame;
        WxSocketFactory sockets;
        Connection connection(core, frame, frame, timers, sockets);
        ServerCommand command(core, frame);
        ServerRequest request(core, frame, nullptr);
        frame.connection = &connection;
        connection.Attach(&command, &request);
        connection.Start();
        EXPECT_TRUE(RunLoopUntil(loop, [&] { return core.user.locationState == LOCATION_OFFLINE; })) << c.host;
        EXPECT_EQ(frame.Notices(), c.notices) << c.host;
        EXPECT_FALSE(connection.IsBusy());
        // Still -1: without an earlier log-in no series was begun.
        EXPECT_EQ(connection.GetReconnectAttempts(), -1);
    }
    SetConfig(previousConfig);
}

// The toolkit socket's connect: the host name is looked up off the window thread, the connection
// starts once the address is known, and a socket that goes first hears nothing.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include "protocol/wxserversocket.h"

namespace {

// The resolver raises this count off the window thread while a test polls it, hence the atomic. It
// goes up after the sleep, just before the answer is returned, so a count says nothing yet about
// delivery.
std::atomic<int> g_lookups{0};
std::string g_lastName;

// A name service that takes its time and knows one name.
std::string SlowResolver(const std::string& host)
{
    g_lastName = host;
    // 600 ms is twice the 300 ms that the first test allows Connect, so a look-up made inside
    // Connect would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ++g_lookups;
    return host == "club.example" ? "127.0.0.1" : std::string();
}

struct RecordingSink : SocketEventSink {
    void OnSocket(ServerSocket*, SocketEvent event) override { events.push_back(event); }
    std::vector<SocketEvent> events;
};

class SocketLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(init.IsOk());
        previous = WxServerSocket::SetResolver(&SlowResolver);
        g_lookups = 0;
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays zero from the braces above, so the system picks a free one and
        // getsockname reads it back.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // No test accepts: the system completes the connection from the listen queue, which is
        // enough for the client side.
        ASSERT_EQ(listen(listener, 4), 0);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    void TearDown() override
    {
        WxServerSocket::SetResolver(previous);
        close(listener);
    }
    // The condition is tested before each turn of the loop. With one that is never true, the call
    // just runs the loop for the given time and its result is ignored.
    bool PumpUntil(const std::function<bool()>& done, int ms = 5000)
    {
        wxStopWatch watch;
        while (!done()) {
            if (watch.Time() > ms)
                return false;
            loop.DispatchTimeout(10);
            if (wxTheApp) {
                wxTheApp->ProcessPendingEvents();
                wxTheApp->ProcessIdle();
            }
        }
        return true;
    }

    // The order of these three matters: the library must be up before the loop is built, and the
    // activator points at the loop. They are destroyed in reverse.
    wxInitializer init;
    wxEventLoop loop;
    wxEventLoopActivator activate{&loop};
    WxServerSocket::Resolver previous = nullptr;
    int listener = -1;
    unsigned short port = 0;
    RecordingSink sink;
};

TEST_F(SocketLookup, ConnectReturnsAtOnceAndConnectsWhenTheNameIsKnown)
{
    auto* socket = new WxServerSocket(sink);
    wxStopWatch watch;
    socket->Connect("club.example", port);
    EXPECT_LT(watch.Time(), 300) << "the window thread waited for the name service";
    EXPECT_TRUE(sink.events.empty());
    ASSERT_TRUE(PumpUntil([&] { return !sink.events.empty(); }));
    EXPECT_EQ(sink.events.front(), SocketEvent::Connection);
    EXPECT_EQ(g_lastName, "club.example");
    EXPECT_TRUE(socket->IsConnected());
    socket->Destroy();
    PumpUntil([] { return false; }, 50);
}

TEST_F(SocketLookup, AnUnknownNameIsReportedAsALossAfterTheLookUp)
{
    auto* socket = new WxServerSocket(sink);
    socket->Connect("nowhere.example", port);
    EXPECT_TRUE(sink.events.empty()) << "nothing is reported from inside Connect";
    ASSERT_TRUE(PumpUntil([&] { return !sink.events.empty(); }));
    // Comparing the whole list also rules out a second report.
    EXPECT_EQ(sink.events, std::vector<SocketEvent>{SocketEvent::Lost});
    EXPECT_EQ(socket->LastError(), wxSOCKET_NOHOST);
    socket->Destroy();
    PumpUntil([] { return false; }, 50);
}

TEST_F(SocketLookup, ASocketThatGoesBeforeTheAnswerHearsNothing)
{
    auto* socket = new WxServerSocket(sink);
    socket->Connect("club.example", port);
    // Both ways of going, Destroy here and Close below, happen while the resolver still sleeps.
    socket->Destroy();
    auto* closed = new WxServerSocket(sink);
    closed->Connect("club.example", port);
    closed->Close();
    EXPECT_TRUE(PumpUntil([] { return g_lookups == 2; }));
    // The count rises before the answers travel back, so a wrongly delivered event gets another
    // 200 ms to appear.
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(sink.events.empty());
    closed->Destroy();
    PumpUntil([] { return false; }, 50);
}

} // namespace

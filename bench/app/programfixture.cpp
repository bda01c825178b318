/*
 * Builds the program's objects around a real main window inside the benchmark's process and drives
 * the toolkit by hand, so that a change and its repaints fall within the caller's timing. Both
 * constructors start with MakeObjects, which installs the settings, texts and fonts as the current
 * ones and keeps the former ones for the destructor to put back. One constructor then logs in
 * through a socket, the other sets the logged-in state directly. The pumping functions work on
 * wxTheApp, so they belong on the toolkit's main thread.
 */
#include "programfixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/clientframe.h"
#include "app/core.h"
#include "support/toolkitmain.h"
#include "widgets/idleround.h"
#include "model/user.h"
#include "protocol/serverrequest.h"
#include "protocol/connection.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"

namespace benchapp {

namespace {

// Keeps a reference to the bytes, so the string must outlive the source.
class StringSource : public ByteSource
{
public:
    StringSource(const std::string& bytes, size_t readSize) : m_bytes(bytes), m_readSize(readSize) {}
    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    size_t ReadBytes(char* into, size_t max) override
    {
        // With 600,000 bytes, a readSize of 245,760 and a max no smaller, the reads give 245,760,
        // 245,760 and 108,480 bytes, then 0.
        const size_t n = std::min({max, m_readSize, m_bytes.size() - m_pos});
        std::memcpy(into, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }

private:
    const std::string& m_bytes;
    size_t m_readSize;
    size_t m_pos = 0;
};

} // namespace

void SettleToolkit()
{
    // The bound ends the call even when an idle handler asks for more idle time in every round.
    for (int round = 0; round < 100; ++round) {
        wxTheApp->ProcessPendingEvents();
        bool more = false;
        // Dispatch waits for an event when none is queued, hence the question to Pending before
        // each one.
        while (wxTheApp->Pending()) {
            wxTheApp->Dispatch();
            more = true;
        }
        wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst();
        for (; node; node = node->GetNext())
            if (node->GetData()->IsShown())
                node->GetData()->Update();
        if (wxTheApp->ProcessIdle())
            more = true;
        // Idle handlers may queue events of their own, so a round that dispatched nothing still
        // looks for them before ending.
        if (!more && !wxTheApp->HasPendingEvents())
            break;
    }
}

bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxGUIEventLoop loop;
    bool met = false;
    const auto check = [&] {
        if (!met && done()) {
            met = true;
            loop.ScheduleExit();
        }
    };
    const auto onIdle = [&](wxIdleEvent& event) {
        // Without Skip this handler would end the event's processing and keep the application's
        // other idle handlers from running.
        event.Skip();
        check();
    };
    // The idle time after the last event is where the check belongs; a slow tick catches a
    // condition that no event of the toolkit's follows.
    wxTimer tick;
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { check(); });
    wxTimer deadline;
    deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
    wxTheApp->Bind(wxEVT_IDLE, onIdle);
    // A condition that already holds returns true without the loop being run.
    check();
    if (!met) {
        tick.Start(50);
        deadline.StartOnce(timeoutMs);
        loop.Run();
    }
    // The handler refers to locals of this call, so it must go before they do. Unbind finds it by
    // the functor's address, which is why the lambda has a name.
    wxTheApp->Unbind(wxEVT_IDLE, onIdle);
    return met;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Program::MakeObjects()
{
    char pattern[] = "/tmp/kestro-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_dir = made ? made : "/tmp";
    wxLog::EnableLogging(false);
    m_config = new CConfig(wxString::FromUTF8(m_dir + "/Kestrovane.conf"), 1600, nullptr);
    m_config->ClubTS = 1;
    m_config->ClubNL = 0;
    m_config->Language = 1;
    m_oldConfig = SetConfig(m_config);
    m_texts = new StringTable(1, 1);
    m_oldTexts = SetStringTable(m_texts);
    m_fonts = new Fonts();
    m_oldFonts = SetFonts(m_fonts);
    // The application object must not become the toolkit's running one.
    wxAppConsole* running = wxAppConsole::GetInstance();
    core = new Core();
    wxAppConsole::SetInstance(running);
    // The event modes and the idle round the program sets when it starts.
    Core::SendIdleAndUpdateEventsOnlyWhereAsked();
    benchsupport::BenchApp::windowsIdleRound = &kestro::widgets::SendIdleToShownWindows;
    core->CreateObjects();

    frame = new ClientFrame();
    g_clientFrame = frame;
    frame->CreateLayout();
    frame->Show();
    SettleToolkit();
}

Program::Program(ThroughServer server, const wxString& ownName)
{
    MakeObjects();
    m_config->ServerHost0 = "127.0.0.1";
    m_config->ServerPort = server.port;
    m_config->SetCommandLineAccount(Account(ownName, "pw", 0));
    frame->Start();
    // The log-in counts as done when the own user's location becomes the lobby, within 20 seconds.
    // On a time-out the object is still built, so callers must look at loggedIn.
    loggedIn = RunLoopUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 20000);
    // What the program asks and is told after the log-in is done.
    RunFor(1500);
}

// Opens no connection, and loggedIn stays false here although the frame is put in its logged-in
// state.
Program::Program(const wxString& ownName, int currentActivity, bool justLoggedIn)
{
    MakeObjects();
    // Logged in, in the lobby of the activity.
    frame->SetConnectionState(2);
    core->ownUser->loginName = ownName;
    m_config->CurrentActivity.id = currentActivity;
    SettleToolkit();
    if (!justLoggedIn)
        RunFor(1500);
}

Program::~Program()
{
    // The weak reference turns null when the window is destroyed, which ends the settling below
    // early. The model objects are deleted only after that, or after 200 passes.
    wxWeakRef<wxWindow> alive(frame);
    if (!frame->IsShutDown())
        frame->Shutdown();
    for (int i = 0; i < 200 && alive; ++i)
        SettleToolkit();
    core->DeleteObjects();
    wxAppConsole* running = wxAppConsole::GetInstance();
    delete core;
    wxAppConsole::SetInstance(running);
    SetFonts(m_oldFonts);
    SetStringTable(m_oldTexts);
    delete m_texts;
    SetConfig(m_oldConfig);
    delete m_config;
    wxFileName::Rmdir(wxString::FromUTF8(m_dir), wxPATH_RMDIR_RECURSIVE);
}

void Program::Receive(const std::string& bytes, size_t readSize)
{
    ServerRequest* request = frame->GetServerRequest();
    StringSource source(bytes, readSize);
    while (!source.AtEnd())
        request->HandleData(&source);
    // The source is used up, but complete messages may still be buffered; each call without a
    // source works on those. An incomplete last message does not keep the loop going.
    while (request->HasCompleteMessage())
        request->HandleData(nullptr);
}

void Program::Settle()
{
    SettleToolkit();
}

void Program::RunFor(int ms)
{
    wxStopWatch watch;
    // The time is checked between passes, so a long pass can overrun it. The short sleep keeps the
    // wait from spinning.
    while (watch.Time() < ms) {
        wxTheApp->Yield(true); // timers too
        SettleToolkit();
        wxMilliSleep(5);
    }
    SettleToolkit();
}

} // namespace benchapp

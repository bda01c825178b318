// Test doubles for the connection: scripted sockets, timers stepped on a test clock, and a main
// window that forwards its connection operations to the Connection under test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/clock.h"
#include "protocol/connection.h"
#include "protocol/connectionwindow.h"
#include "protocol/serversocket.h"
#include "protocol/fakes.h"

#include <wx/filename.h>

// A preferences file of its own for each test (tests run side by side), removed at the end.
class TempFile
{
public:
    // CreateTempFileName also creates the file while picking the name, so tests running side by
    // side can't get the same path. The destructor removes it.
    TempFile() : path(wxFileName::CreateTempFileName("kestro-connection")) {}
    ~TempFile() { wxRemoveFile(path); }
    const wxString path;
};

// Nothing here raises a socket event: a test sets connected, room, failWith and incoming, drives
// the connection, then reads written and the counters.
class FakeSocket : public ServerSocket
{
public:
    // Records the target only. connected stays as it was until the test sets it, which lets a test
    // stop between the attempt and its outcome.
    void Connect(const wxString& h, unsigned short p) override
    {
        host = h;
        port = p;
        ++connects;
    }
    bool IsConnected() const override { return connected; }
    void Close() override
    {
        connected = false;
        ++closes;
    }
    size_t Write(const char* data, size_t size) override
    {
        ++writes;
        // A scripted failure goes before the room check and leaves room and written untouched, so
        // the same data can be offered again once failWith is reset.
        if (failWith != wxSOCKET_NOERROR) {
            error = failWith;
            return 0;
        }
        // Reports a block only when bytes are left over. With room 10, a write of 16 takes 10 and
        // sets wxSOCKET_WOULDBLOCK; a write of 10 takes all without an error, and only the next
        // one blocks.
        size_t n = std::min(size, room);
        room -= n;
        written.append(data, n);
        error = n < size ? wxSOCKET_WOULDBLOCK : wxSOCKET_NOERROR;
        return n;
    }
    size_t ReadBytes(char* into, size_t max) override
    {
        ++reads;
        // With 5 bytes waiting and a max of 3, successive calls return 3, 2 and 0. error isn't
        // touched, so LastError still tells the result of the latest write.
        size_t n = std::min(max, incoming.size());
        std::copy(incoming.begin(), incoming.begin() + static_cast<std::ptrdiff_t>(n), into);
        incoming.erase(0, n);
        return n;
    }
    wxSocketError LastError() const override { return error; }
    void Destroy() override
    {
        // Only marks the socket: the factory still owns the object, so a test can inspect it
        // afterwards.
        destroyed = true;
        connected = false;
    }

    wxString host;
    unsigned short port = 0;
    int connects = 0;
    int closes = 0;
    int writes = 0;
    int reads = 0;
    bool connected = false;
    bool destroyed = false;
    size_t room = SIZE_MAX; // bytes the socket still takes before it would block
    wxSocketError failWith = wxSOCKET_NOERROR;
    wxSocketError error = wxSOCKET_NOERROR;
    std::string written;
    std::string incoming;
};

class FakeSocketFactory : public SocketFactory
{
public:
    ServerSocket* CreateSocket(SocketEventSink&) override
    {
        // The factory keeps ownership and hands out a raw pointer, which stays valid when the
        // vector grows because each socket has its own allocation.
        sockets.push_back(std::make_unique<FakeSocket>());
        return sockets.back().get();
    }
    // Socket 1 of the latest pair.
    FakeSocket& Current() { return *sockets[sockets.size() - 2]; }
    // An odd socket isn't counted: 3 sockets give 1. Current needs at least two, since it indexes
    // at size minus 2, which is index 2 for 4 sockets.
    size_t Pairs() const { return sockets.size() / 2; }
    std::vector<std::unique_ptr<FakeSocket>> sockets;
};

// The connection timers on a ManualClock: Advance fires every timer that falls due, in time order.
class ManualTimers : public ConnectionTimers
{
public:
    explicit ManualTimers(ManualClock& clock) : m_clock(clock) {}
    // Starting a running timer replaces its entry, so its time counts from now again. The id must
    // not be 0, which Advance uses for "none found".
    void Start(int id, int ms, bool oneShot) override { m_timers[id] = {true, m_clock.NowMs() + ms, ms, oneShot}; }
    void Stop(int id) override { m_timers[id].running = false; }
    bool IsRunning(int id) const override
    {
        auto it = m_timers.find(id);
        return it != m_timers.end() && it->second.running;
    }
    void Advance(int64_t ms)
    {
        const int64_t target = m_clock.NowMs() + ms;
        for (;;) {
            int next = 0;
            int64_t due = 0;
            // The earliest due timer wins, and on a tie the lowest id, as the map is ordered and
            // the comparison strict. The search starts afresh after each callback, so timers
            // started or stopped there count within the same Advance.
            for (auto& t : m_timers)
                if (t.second.running && t.second.due <= target && (next == 0 || t.second.due < due)) {
                    next = t.first;
                    due = t.second.due;
                }
            if (next == 0)
                break;
            // The callback must see its own due time, not the target. From 0, with a repeating
            // timer of 100 ms and a one-shot of 250 ms, Advance(300) fires at 100, 200, 250 and
            // 300.
            m_clock.Set(due);
            Timer& t = m_timers[next];
            // Settled before the callback, so that a Start or Stop made there isn't overwritten. A
            // repeating timer needs a positive period, or the loop would find it due forever.
            if (t.oneShot)
                t.running = false;
            else
                t.due += t.period;
            if (onTimer)
                onTimer(next);
        }
        m_clock.Set(target);
    }
    std::function<void(int)> onTimer;

private:
    struct Timer {
        bool running = false;
        int64_t due = 0;
        int period = 0;
        bool oneShot = false;
    };
    ManualClock& m_clock;
    std::map<int, Timer> m_timers;
};

// The main window as the connection sees it: the connection operations go to the Connection,
// everything else is recorded.
class ConnectionFrame : public FakeFrame, public ConnectionWindow
{
public:
    // Has to be set before the first forwarded call, as the operations below use it without a
    // check.
    Connection* connection = nullptr;

    // The forwarding overrides replace those of FakeFrame, so sent, busyCalls and releases stay
    // empty in this class; what was sent shows up in the socket's written bytes.
    bool SendToServer(const wxString& text, bool first) override { return connection->SendToServer(text, first); }
    void SetBusy(bool b) override { connection->SetBusy(b); }
    bool IsBusy() const override { return connection->IsBusy(); }
    void ReleaseInputHold(bool process) override { connection->ReleaseInputHold(process); }
    bool IsInputHeld() const override { return connection->IsInputHeld(); }
    void EndRecovery() override { connection->EndRecovery(); }
    void OnLogin(int result, const wxString& text) override
    {
        // Recorded first, and the onLogin hook runs with it, so a test sees the state before the
        // connection reacts to the login.
        FakeFrame::OnLogin(result, text);
        connection->OnLogin(result);
    }
    void OnLoginRefused(int result, const wxString& text) override
    {
        FakeFrame::OnLoginRefused(result, text);
        connection->OnLoginRefused(result);
    }
    void SetReconnectAllowed(bool allowed) override { connection->SetReconnectAllowed(allowed); }
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1, const wxString& a2,
                        const wxString& a3, const wxString& a4, const wxString& a5) override
    {
        // Only notices are dropped during recovery; messages of other modes are still recorded.
        if (mode == MESSAGE_MODE_NOTICE && connection->IsRecovering())
            return;
        FakeFrame::DisplayMessage(mode, text, a1, a2, a3, a4, a5);
    }

    bool IsShuttingDown() const override { return shuttingDown; }
    void SetBusyCursor(bool busy) override { cursor.push_back(busy); }
    void ShowLoginDialog() override { ++loginDialogs; }
    bool ShowPasswordDialog(wxString& password) override
    {
        ++passwordDialogs;
        // An empty typedPassword plays a cancelled dialog: the result is false.
        password = typedPassword;
        return !typedPassword.empty();
    }
    void CheckAndUpdateControls() override { ++updatePasses; }
    void EventChangedNothing() override { ++quietEvents; }
    void OnMainTimerTick() override { ++mainTicks; }
    bool NeedsMainTimerTicks() const override { return windowTasks; }
    // From here on the window reactions go to calls as plain text, apart from log. CountCalls
    // compares whole strings, so a test must spell the arguments too, as in "TablesState 2".
    void SetTablesConnectionState(int state) override { calls.push_back("TablesState " + std::to_string(state)); }
    void UpdateTimerLabels(int kind, int seconds) override
    {
        calls.push_back("TimerLabels " + std::to_string(kind) + " " + std::to_string(seconds));
    }
    void StartRoundTimer(int seconds) override { calls.push_back("RoundTimer " + std::to_string(seconds)); }
    void ShowActivity() override { calls.push_back("ShowActivity"); }
    void CloseTournamentInfoFrames() override { calls.push_back("CloseTournamentInfo"); }
    void ResetTable() override { calls.push_back("ResetTable"); }
    void CloseIdentities() override { calls.push_back("CloseIdentities"); }
    void ClearConventionCards() override { calls.push_back("ClearCards"); }
    void ShowTableView(bool show) override { calls.push_back(show ? "TableView" : "Lobby"); }
    void ShowVugraphOperatorFrame(bool show) override { calls.push_back(show ? "Vugraph" : "NoVugraph"); }
    void EnableForLocation(int state) override { calls.push_back("MenuLocation " + std::to_string(state)); }
    void EnableForConnection(bool c) override { calls.push_back(c ? "MenuOnline" : "MenuOffline"); }
    void HideConnectionFrames() override { calls.push_back("HideFrames"); }
    void ClearContacts() override { calls.push_back("ClearContacts"); }
    void ClearTableLists(bool hide) override { calls.push_back(hide ? "ClearTables hide" : "ClearTables"); }
    void ClearUsers() override { calls.push_back("ClearUsers"); }
    void EnableChat(bool enable) override { calls.push_back(enable ? "Chat" : "NoChat"); }

    // The notices shown, as their texts with the first argument behind a blank.
    std::vector<wxString> Notices() const
    {
        std::vector<wxString> out;
        // DisplayMessage stores five arguments even when they are blank, hence the test of the
        // first one for being empty. "Lost" with "5" gives "Lost 5".
        for (const auto& m : messages)
            if (m.mode == MESSAGE_MODE_NOTICE)
                out.push_back(m.args.empty() || m.args[0].empty() ? m.text : m.text + " " + m.args[0]);
        return out;
    }
    size_t CountCalls(const std::string& call) const
    {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }

    bool shuttingDown = false;
    wxString typedPassword;
    int loginDialogs = 0;
    int passwordDialogs = 0;
    int updatePasses = 0;
    int quietEvents = 0;
    int mainTicks = 0;
    bool windowTasks = false;
    std::vector<bool> cursor;
    std::vector<std::string> calls;
};

/*
 * Runs the session with the game server: it opens the sockets, queues output, answers timers and
 * moves the user between offline, connecting, lobby and table. Socket events enter through
 * OnSocket, which lets the attached ServerRequest handle input and drains m_output when the socket
 * can take more. An accepted log-in reaches the lobby through SetConnected(true);
 * SetConnected(false) tears a session down and closes the sockets. The reconnect counter ties the
 * parts together: -1 means that no series is running, and a value from 0 up lets the reconnect
 * timer try again.
 */
#include "protocol/connection.h"

#include <algorithm>
#include <exception>

#include "model/game.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/connectionwindow.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"

void ServerAddressForClub(const CConfig& config, int club, wxString& host, unsigned short& port)
{
    switch (club) {
    case 0:
        host = config.ServerHost0;
        port = 1999;
        break;
    case 1:
        host = config.ServerHost1;
        port = 2000;
        break;
    case 2:
        host = config.ServerHost2;
        port = 2001;
        break;
    case 3:
        host = config.ServerHostBeta;
        port = 2001;
        break;
    default:
        host = config.ServerHostOther;
        port = 1999;
        break;
    }
    // A value outside the port range leaves the club's own port: club 1 with ServerPort 70000
    // keeps 2000, with 4000 it uses 4000.
    if (config.ServerPort > 0 && config.ServerPort <= 65535)
        port = static_cast<unsigned short>(config.ServerPort);
}

Connection::Connection(CoreObjects& core, MainWindowReactions& frame, ConnectionWindow& window,
                       ConnectionTimers& timers, SocketFactory& sockets)
    : m_core(core), m_frame(frame), m_window(window), m_timers(timers), m_sockets(sockets)
{
}

Connection::~Connection()
{
    // The sockets were created with this object as their event sink, so they are given up before
    // it goes.
    DestroySockets();
}

void Connection::Attach(ServerCommand* command, ServerRequest* request)
{
    // Plain pointers, not owned: nothing here deletes them, and either may be null.
    m_command = command;
    m_request = request;
}

int Connection::LocationState() const
{
    return m_core.GetOwnUser().locationState;
}

void Connection::Notice(const char* key, const wxString& arg)
{
    m_frame.DisplayMessage(MESSAGE_MODE_NOTICE, TextOrKey(key), arg);
}

// ---- connection life ----

void Connection::Start()
{
    try {
        if (m_started)
            return;
        // Set before connecting, because WakeMainTimer and ScheduleMainTimer do nothing until it
        // is true.
        m_started = true;
        StartMainTimer(MAIN_TIMER_MS);
        CConfig* config = GetConfig();
        if (config && (config->AutoLogin || config->CommandLineLogin))
            AutoConnect();
        else
            m_window.ShowLoginDialog();
    } catch (const std::exception& e) {
        Raise("Connection::Start()", e);
    }
}

bool Connection::AutoConnect()
{
    if (m_busy)
        return false;
    CConfig* config = GetConfig();
    if (!config || config->CurrentAccount.username.empty())
        return false;
    if (config->CurrentAccount.password.empty()) {
        wxString password;
        if (!m_window.ShowPasswordDialog(password))
            return false;
        config->CurrentAccount.password = password;
    }
    // Marks a log-in outside a reconnect series: Connect() then announces no remaining attempts,
    // and a failure is final instead of waiting for the reconnect timer.
    m_reconnectAttempts = -1;
    Connect();
    return true;
}

// Only begins an attempt, so true does not mean connected; the outcome arrives later in OnSocket
// as a Connection or Lost event.
bool Connection::Connect()
{
    CloseSockets();
    if (m_request)
        m_request->Reset();
    // A series that starts at 5 announces 5, 4, 3, 2, 1 and 0, and leaves the counter at -1, so
    // that a failure of the last attempt ends it.
    if (m_reconnectAttempts >= 0) {
        Notice("STR_RECONNECT_ATTEMPTS_LEFT", wxString::Format("%d", m_reconnectAttempts));
        --m_reconnectAttempts;
    }
    SetBusy(true);
    CreateSockets();
    wxString host;
    unsigned short port = 0;
    if (CConfig* config = GetConfig())
        ServerAddressForClub(*config, config->CurrentAccount.club, host, port);
    m_socket1->Connect(host, port);
    SetConnectionState(LOCATION_CONNECTING);
    return true;
}

void Connection::CreateSockets()
{
    DestroySockets();
    m_socket1 = m_sockets.CreateSocket(*this);
    m_socket2 = m_sockets.CreateSocket(*this);
}

void Connection::CloseSockets()
{
    if (m_socket2 && m_socket2->IsConnected())
        m_socket2->Close();
    if (m_socket1 && m_socket1->IsConnected())
        m_socket1->Close();
    // Nothing unsent may reach a later connection.
    m_output.clear();
}

void Connection::DestroySockets()
{
    m_output.clear();
    if (m_socket1)
        m_socket1->Destroy();
    if (m_socket2)
        m_socket2->Destroy();
    // With the pointers null, OnSocket ignores late events of the old sockets, and a second call
    // has nothing left to destroy.
    m_socket1 = m_socket2 = nullptr;
}

void Connection::OnSocket(ServerSocket* socket, SocketEvent event)
{
    try {
        // An event may still come from a socket that a newer attempt has replaced; it must not
        // touch the present connection.
        if (!socket || (socket != m_socket1 && socket != m_socket2))
            return;
        if (m_window.IsShuttingDown()) {
            socket->Close();
            return;
        }
        // The windows are brought up to date after what may have changed them: not after bytes
        // written, nor after messages that were all acknowledgements (the keep-alive's answer).
        bool changed = true;
        // Kept for the comparison at the end: handling the event may end the busy state, which
        // does show on the screen.
        const bool busy = m_busy;
        switch (event) {
        case SocketEvent::Input:
            if (m_request) {
                // A rise of this counter is what tells messages that matter to the windows from
                // mere acknowledgements. The pointer is tested again afterwards, since Attach can
                // change it while messages are being handled.
                const uint64_t before = m_request->GetMessagesDispatched();
                m_request->HandleData(static_cast<ByteSource*>(socket));
                changed = !m_request || m_request->GetMessagesDispatched() != before;
            }
            break;
        case SocketEvent::Lost:
            OnConnectionError(socket, TextOrKey("MSG_CONNECTION_LOST"));
            break;
        case SocketEvent::Connection:
            if (socket == m_socket1)
                OnConnected();
            break;
        case SocketEvent::Output:
            if (socket == m_socket1)
                FlushOutput();
            changed = false;
            break;
        }
        if (changed)
            m_controlsDirty = true;
        m_window.CheckAndUpdateControls();
        // Nothing to show, unless an acknowledgement ended a wait (the cursor) or a line went to the log.
        if (!changed && busy == m_busy && !CorePrinting())
            m_window.EventChangedNothing();
    } catch (const std::exception& e) {
        Raise("Connection::OnSocket(ServerSocket *, SocketEvent)", e);
    }
}

// Without a connected socket the request gets no source to read from and can work only on what it
// already holds.
void Connection::ProcessInput()
{
    if (!m_request)
        return;
    if (m_socket1 && m_socket1->IsConnected())
        m_request->HandleData(static_cast<ByteSource*>(m_socket1));
    else
        m_request->HandleData(nullptr);
}

void Connection::OnConnected()
{
    SetBusy(false);
    // A new connection numbers its messages from 1 and awaits no reply from the last one; what was
    // tried while no connection stood (keep-alives, lines for the log) counts for nothing.
    if (m_command)
        m_command->Reset();
    // The state stays at connecting here; the lobby is entered only when OnLogin is called for the
    // server's reply.
    CConfig* config = GetConfig();
    if (m_command && config)
        m_command->Login(config->CurrentAccount.username, config->CurrentAccount.password);
}

// True means that the text was accepted into m_output, not that it has left: a part may still wait
// for an output event. After a write error OnWriteError has already dealt with the failure when
// false is returned.
bool Connection::SendToServer(const wxString& text, bool first)
{
    ServerSocket* socket = first ? m_socket1 : m_socket2;
    if (!socket || !socket->IsConnected())
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Behind bytes still waiting, the text waits too, so that messages stay whole and in order.
    m_output.append(utf8.data(), utf8.length());
    if (!FlushOutput())
        return false;
    // Started anew with each accepted text, so the keep-alive period counts from the last one
    // sent.
    m_timers.Start(TIMER_KEEP_ALIVE, KEEP_ALIVE_MS, false);
    return true;
}

// Writes until the queue is empty or the socket takes no more. Of 1000 bytes, a first write may
// take 600; the loop then offers the other 400, and if the socket would block they stay queued.
// False is returned only after OnWriteError has run.
bool Connection::FlushOutput()
{
    while (!m_output.empty() && m_socket1) {
        size_t written = m_socket1->Write(m_output.data(), m_output.size());
        m_output.erase(0, written);
        if (m_output.empty())
            break;
        wxSocketError error = m_socket1->LastError();
        if (error == wxSOCKET_NOERROR && written > 0)
            continue;
        // No error but nothing written is treated like a blocked socket; trying again at once
        // could loop without end.
        if (error == wxSOCKET_NOERROR || error == wxSOCKET_WOULDBLOCK)
            return true; // the rest goes out on the socket's output event
        OnWriteError(error);
        // The error handling may have started a reconnect and replaced m_socket1, so the loop must
        // not continue.
        return false;
    }
    return true;
}

void Connection::OnWriteError(wxSocketError error)
{
    ServerSocket* socket = m_socket1;
    // Cleared here as well because OnConnectionError returns early when offline, before its own
    // clearing.
    m_output.clear();
    switch (error) {
    case wxSOCKET_IOERR:
    case wxSOCKET_TIMEDOUT:
        OnConnectionError(socket, TextOrKey("MSG_CONNECTION_LOST"));
        break;
    case wxSOCKET_INVADDR:
    case wxSOCKET_INVSOCK:
    case wxSOCKET_NOHOST:
    case wxSOCKET_INVPORT:
        OnConnectionError(socket, TextOrKey("MSG_SOCKET_NO_ROUTE"));
        break;
    default:
        OnConnectionError(socket, TextOrKey("MSG_UNKNOWN_SOCKET_ERROR"),
                          wxString::Format("%d", static_cast<int>(error)));
        break;
    }
}

// Has three outcomes. If a reconnect is allowed, the loss starts a series; if no attempts remain,
// the user goes offline with a notice; in the middle of a series only the busy state ends and the
// next timer tick tries again.
void Connection::OnConnectionError(ServerSocket* socket, const wxString& text, const wxString& arg)
{
    if (LocationState() == LOCATION_OFFLINE) {
        SetBusy(false);
        return;
    }
    m_recovery = false;
    // Read before Close(), so that it is the error of the failure itself; it selects the notice
    // further down.
    const wxSocketError error = socket ? socket->LastError() : wxSOCKET_NOERROR;
    if (socket)
        socket->Close();
    m_output.clear();
    // A failed attempt to connect does not show the loss text, as no session stood; if it was the
    // last, the notices below report it.
    if (LocationState() != LOCATION_CONNECTING && !text.empty())
        m_frame.DisplayMessage(MESSAGE_MODE_NOTICE, text, arg);
    // Past this limit no series is begun, and the test of the counter below decides whether the
    // user goes offline.
    if (m_command && m_command->GetWaitTime() > RECONNECT_CUTOFF_MS) {
        m_reconnectAllowed = false;
    } else if (m_reconnectAllowed) {
        // Set before SetConnected(false), which reads the counter to tell the table lists whether
        // a series is running. Taking the permission back keeps failed attempts from starting the
        // count again; OnLogin grants it anew.
        m_reconnectAttempts = RECONNECT_ATTEMPTS;
        m_reconnectAllowed = false;
        // Must come before Connect(), since it closes the sockets and sets the state to offline;
        // afterwards it would undo the new attempt.
        SetConnected(false);
        Connect();
        m_timers.Start(TIMER_RECONNECT, RECONNECT_MS, false);
        // Connect() has set the busy state; it is lifted again because the series goes on by
        // timer.
        SetBusy(false);
        return;
    }
    if (m_reconnectAttempts < 0) {
        if (error == wxSOCKET_INVADDR)
            Notice("MSG_SERVER_ADDRESS_NOT_AVAILABLE");
        else if (error == wxSOCKET_NOHOST)
            Notice("MSG_SOCKET_NO_ROUTE");
        Notice("MSG_NO_CONNECTION");
        SetConnected(false);
        SetBusy(false);
        return;
    }
    // An attempt of the series failed; the next follows on the reconnect timer.
    SetBusy(false);
}

void Connection::OnTimer(int id)
{
    switch (id) {
    case TIMER_KEEP_ALIVE:
        OnConnectionTimer();
        break;
    case TIMER_MAIN:
        OnMainTimer();
        break;
    case TIMER_RESERVE:
        OnReserveTimer();
        break;
    case TIMER_RECONNECT:
        OnReconnectTimer();
        break;
    case TIMER_CONNECTING:
        OnConnectingTimer();
        break;
    case TIMER_INPUT_HOLD:
        OnInputTimer();
        break;
    default:
        break;
    }
}

void Connection::OnConnectionTimer()
{
    try {
        if (LocationState() == LOCATION_OFFLINE)
            return;
        // Counts keep-alive ticks in a row that found the connection busy: busy, busy, idle gives
        // 1, 2, 0.
        m_busyTicks = m_busy ? m_busyTicks + 1 : 0;
        const bool busy = m_busy;
        // The keep-alive written changes nothing on the screen.
        if (m_command && m_command->ConnectionTest(m_busy, m_busyTicks) && busy == m_busy && !CorePrinting())
            m_window.EventChangedNothing();
    } catch (const std::exception& e) {
        Raise("Connection::OnConnectionTimer()", e);
    }
}

// Each tick of a running series calls Connect(), which replaces the sockets even if the last
// attempt is still pending. Once a log-in or the cutoff has set the counter to -1, the next tick
// stops the timer, unless the cutoff still applies.
void Connection::OnReconnectTimer()
{
    if (m_command && m_command->GetWaitTime() > RECONNECT_CUTOFF_MS)
        m_reconnectAttempts = -1;
    else if (m_reconnectAttempts >= 0)
        Connect();
    else
        m_timers.Stop(TIMER_RECONNECT);
}

void Connection::OnConnectingTimer()
{
    // Inside a series Connect() has already announced the attempt.
    if (m_reconnectAttempts < 0)
        Notice("STR_CONNECTING");
}

// ---- connection state ----

void Connection::SetConnectionState(int state)
{
    User& own = m_core.GetOwnUser();
    const int previous = own.locationState;
    own.locationState = state;
    m_window.SetTablesConnectionState(state);
    // Offline the main timer may have been stopped altogether; leaving that state sets it going
    // again. The new state is stored first because ScheduleMainTimer reads it.
    if (state != LOCATION_OFFLINE && m_mainTimerMs == 0)
        ScheduleMainTimer();
    switch (state) {
    case LOCATION_OFFLINE:
        m_window.UpdateTimerLabels(0, -1);
        m_window.StartRoundTimer(-1);
        if (m_command)
            m_command->Reset();
        if (m_request)
            m_request->Reset();
        if (CConfig* config = GetConfig())
            config->ResetConnectionValues();
        m_window.ShowActivity();
        // A hold must not outlast the session: while it stands, OnMainTimer skips its time-out
        // checks.
        if (m_inputHold) {
            m_inputHold = false;
            if (m_request)
                m_request->HandleData(nullptr);
        }
        m_window.CloseTournamentInfoFrames();
        m_window.ResetTable();
        m_window.CloseIdentities();
        m_window.ClearConventionCards();
        m_window.ShowTableView(false);
        m_window.ShowVugraphOperatorFrame(false);
        own.Clear();
        // Assigned again so that the state is right whatever Clear() leaves in the user.
        own.locationState = LOCATION_OFFLINE;
        break;
    case LOCATION_LOBBY:
        own.seat = Chair(-1);
        m_window.ResetTable();
        m_window.ShowTableView(false);
        break;
    case LOCATION_TABLE_HOST:
    case LOCATION_TABLE_GUEST:
        m_window.ShowTableView(true);
        break;
    case LOCATION_CONNECTING:
        // Later attempts of a series arrive here while already connecting, and must not put off
        // the notice by starting its timer again.
        if (previous != LOCATION_CONNECTING)
            m_timers.Start(TIMER_CONNECTING, CONNECTING_NOTICE_MS, true);
        m_window.EnableForLocation(LOCATION_CONNECTING);
        own.canLeaveGame = true;
        m_controlsDirty = true;
        // Returns before the common ending, which would stop the timer just started.
        return;
    default:
        break;
    }
    m_timers.Stop(TIMER_CONNECTING);
    m_window.EnableForLocation(state);
    own.canLeaveGame = true;
    m_controlsDirty = true;
}

void Connection::SetConnected(bool connected)
{
    User& own = m_core.GetOwnUser();
    own.seat = Chair(-1);
    m_window.EnableForConnection(connected);
    if (connected) {
        SetConnectionState(LOCATION_LOBBY);
    } else {
        // Only a session or an attempt that still stands is taken down; the users, sockets and
        // busy state below are cleared even when already offline.
        if (own.locationState != LOCATION_OFFLINE) {
            m_window.HideConnectionFrames();
            m_window.ClearContacts();
            m_core.GetGame().EndBoard();
            // False while a series is running, true when the user stays offline.
            m_window.ClearTableLists(m_reconnectAttempts < 0);
            SetConnectionState(LOCATION_OFFLINE);
        }
        m_window.ClearUsers();
        CloseSockets();
        SetBusy(false);
    }
    m_window.EnableChat(connected);
    m_window.ShowActivity();
}

void Connection::StartMainTimer(int ms)
{
    m_mainTimerMs = ms;
    m_timers.Start(TIMER_MAIN, ms, false);
}

void Connection::WakeMainTimer()
{
    // Left alone when already at the short period, since starting it again on every call would
    // keep pushing the next tick away.
    if (m_started && m_mainTimerMs != MAIN_TIMER_MS)
        StartMainTimer(MAIN_TIMER_MS);
}

void Connection::ScheduleMainTimer()
{
    if (!m_started)
        return;
    if (m_busy || m_inputHold || m_window.NeedsMainTimerTicks()) {
        if (m_mainTimerMs != MAIN_TIMER_MS)
            StartMainTimer(MAIN_TIMER_MS);
        return;
    }
    if (LocationState() == LOCATION_OFFLINE || !m_request) {
        // The period 0 records that the timer stands still, so that SetConnectionState or
        // WakeMainTimer knows to start it again.
        m_timers.Stop(TIMER_MAIN);
        m_mainTimerMs = 0;
        return;
    }
    // Sleeps until the server's silence could reach the limit: idle for 30000 ms, the next tick
    // comes after 90000; idle for 119900 ms, the remaining 100 is raised to 250.
    const int32_t due = RESPONSE_TIMEOUT_MS - m_request->GetIdleTime();
    StartMainTimer(std::max<int32_t>(MAIN_TIMER_MS, due));
}

void Connection::OnMainTimer()
{
    // The destructor plans the next tick on every way out, early returns and caught exceptions
    // included, after the states it depends on have changed.
    struct Reschedule {
        Connection& connection;
        ~Reschedule() { connection.ScheduleMainTimer(); }
    } reschedule{*this};
    try {
        m_window.OnMainTimerTick();
        // Neither a deliberate hold nor being offline may count as silence of the server.
        if (m_inputHold || LocationState() == LOCATION_OFFLINE)
            return;
        bool timedOut = false;
        if (m_busy && m_command) {
            if (m_command->GetWaitTime() >= BUSY_RELEASE_MS)
                SetBusy(false);
            if (m_command->GetWaitTime() >= COMMAND_TIMEOUT_MS) {
                Notice("MSG_COMMAND_TIMEOUT");
                m_command->ClearExpectedReply();
                timedOut = true;
            }
        }
        if (m_request && m_request->GetIdleTime() >= RESPONSE_TIMEOUT_MS) {
            Notice("MSG_RESPONSE_TIMEOUT");
            timedOut = true;
        }
        if (timedOut) {
            SetConnected(false);
            m_reconnectAllowed = true;
        }
    } catch (const std::exception& e) {
        Raise("Connection::OnMainTimer()", e);
    }
}

void Connection::HoldInput(int ms)
{
    m_inputHold = true;
    // The timer ends the hold through OnInputTimer unless ReleaseInputHold or going offline has
    // ended it first.
    m_timers.Start(TIMER_INPUT_HOLD, ms, true);
}

// With process true the waiting messages are handled within this call; otherwise a pass is
// scheduled, and only if a complete message is there.
void Connection::ReleaseInputHold(bool process)
{
    if (!m_inputHold)
        return;
    m_inputHold = false;
    if (!m_request)
        return;
    if (process)
        HandleHeldInput();
    else if (m_request->HasCompleteMessage())
        m_frame.ScheduleHandleData(); // held messages must not wait for the next bytes
}

void Connection::OnInputTimer()
{
    // The hold may have been released early while its timer was still running; such a tick does
    // nothing.
    if (!m_inputHold)
        return;
    // Cleared before the call, because HandleHeldInput returns at once while the flag is set.
    m_inputHold = false;
    HandleHeldInput();
}

void Connection::HandleHeldInput()
{
    if (m_inputHold || !m_request)
        return;
    const uint64_t before = m_request->GetMessagesDispatched();
    try {
        ProcessInput();
    } catch (const std::exception& e) {
        // A pass run from the event loop: what escapes a handler ends here, as on a socket event.
        Raise("Connection::HandleHeldInput()", e);
    }
    // The same pass over the controls as after a socket event: the held messages change the phase.
    if (!m_request || m_request->GetMessagesDispatched() != before)
        m_controlsDirty = true;
    m_window.CheckAndUpdateControls();
}

// ---- busy state ----

void Connection::SetBusy(bool busy)
{
    // During shutdown neither the cursor nor m_busy changes any more.
    if (m_window.IsShuttingDown())
        return;
    // A failure to change the cursor must not keep the busy state itself from being recorded.
    try {
        m_window.SetBusyCursor(busy);
    } catch (...) {
    }
    m_busy = busy;
    // A busy state needs the short ticks, since OnMainTimer is what watches how long the wait
    // lasts.
    if (busy)
        WakeMainTimer();
}

// ---- log-in ----

void Connection::OnLogin(int result)
{
    m_reconnectAllowed = true;
    // Ends a running series: the reconnect timer finds -1 at its next tick and stops instead of
    // replacing the new connection.
    m_reconnectAttempts = -1;
    m_lastRefusal = 0;
    SetConnected(true);
    m_recovery = result == 4;
}

void Connection::OnLoginRefused(int result)
{
    // Nothing in SetConnected changes this code, so it can still be read after the user has gone
    // offline; the next accepted log-in sets it back to 0.
    m_lastRefusal = result;
    m_reconnectAllowed = false;
    SetConnected(false);
}

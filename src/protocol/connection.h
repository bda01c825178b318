// The connection half of the main window: the one TCP connection to the game server, its timers,
// the location and busy states, the keep-alive, time-outs, the input hold and the automatic
// reconnect series. ClientFrame owns one and forwards its socket events, timers and the
// connection operations of MainWindowReactions to it.
//
// Wiring in the main window: implement ConnectionWindow; create the Connection with a
// WxConnectionTimers whose handler calls Connection::OnTimer and a WxSocketFactory; after the
// layout step has created ServerCommand and ServerRequest, Attach them; forward SendToServer,
// SetBusy, IsBusy, ReleaseInputHold, IsInputHeld, SetReconnectAllowed and EndRecovery, and call
// OnLogin / OnLoginRefused from the window's own reactions. DisplayMessage in notice mode stays
// silent while IsRecovering().
#pragma once

#include <cstdint>
#include <string>

#include <wx/string.h>

#include "protocol/connectiontimers.h"
#include "protocol/serversocket.h"

class CConfig;
class ConnectionWindow;
class CoreObjects;
class MainWindowReactions;
class ServerCommand;
class ServerRequest;

// Host and port of the game server of a club: the host names are settings; ServerPort, when not
// 0, replaces the port for every club.
void ServerAddressForClub(const CConfig& config, int club, wxString& host, unsigned short& port);

class Connection : public SocketEventSink
{
public:
    static constexpr int KEEP_ALIVE_MS = 15000;
    static constexpr int MAIN_TIMER_MS = 250;
    static constexpr int RECONNECT_MS = 20000;
    static constexpr int CONNECTING_NOTICE_MS = 2000;
    static constexpr int32_t BUSY_RELEASE_MS = 2000;
    static constexpr int32_t COMMAND_TIMEOUT_MS = 120000;
    static constexpr int32_t RESPONSE_TIMEOUT_MS = 120000;
    static constexpr int32_t RECONNECT_CUTOFF_MS = 600000;
    static constexpr int RECONNECT_ATTEMPTS = 5;

    Connection(CoreObjects& core, MainWindowReactions& frame, ConnectionWindow& window, ConnectionTimers& timers,
               SocketFactory& sockets);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The protocol objects of the main window (created by its layout step).
    void Attach(ServerCommand* command, ServerRequest* request);

    // ---- connection life ----
    void Start();
    bool AutoConnect();
    bool Connect();
    void CreateSockets();
    void CloseSockets();
    void DestroySockets();
    void OnSocket(ServerSocket* socket, SocketEvent event) override;
    void OnConnected();
    bool SendToServer(const wxString& text, bool first);
    void OnConnectionError(ServerSocket* socket, const wxString& text, const wxString& arg = wxString());
    // Timer events by id (101 to 106).
    void OnTimer(int id);
    void OnConnectionTimer();
    void OnMainTimer();
    // The main timer at its short period again, for work that has just come up (a busy state, a
    // window task).
    void WakeMainTimer();
    void OnReserveTimer() {}
    void OnReconnectTimer();
    void OnConnectingTimer();
    void OnInputTimer();

    // ---- connection state ----
    void SetConnectionState(int state);
    void SetConnected(bool connected);
    void HoldInput(int ms);
    void ReleaseInputHold(bool process);
    bool IsInputHeld() const { return m_inputHold; }
    // Handles the messages that waited for the hold, then updates the controls as after a socket
    // event; nothing while the input is held.
    void HandleHeldInput();

    // ---- busy state ----
    void SetBusy(bool busy);
    bool IsBusy() const { return m_busy; }

    // ---- what the connection does on the log-in reply ----
    // Accepted (0 or 4): reconnect allowed, series ended, online; result 4 starts the recovery.
    void OnLogin(int result);
    // Refused: no reconnect, offline; the code is kept for the window's reaction.
    void OnLoginRefused(int result);
    int GetLastRefusal() const { return m_lastRefusal; }
    // SRV_ACTIVITY_RECONNECT_FINISHED
    void EndRecovery() { m_recovery = false; }
    // A pass of the receive loop of its own: reads what the socket holds, then handles the messages.
    void ProcessInput();
    bool IsRecovering() const { return m_recovery; }
    // Set by the main window's log-in reaction once its own notice is out.
    void SetRecovering(bool recovering) { m_recovery = recovering; }
    // Ends a running reconnect series (attempts -1), as a log-in, leaving the club and the start
    // of an activity change do.
    void EndReconnectSeries() { m_reconnectAttempts = -1; }

    bool IsReconnectAllowed() const { return m_reconnectAllowed; }
    void SetReconnectAllowed(bool allowed) { m_reconnectAllowed = allowed; }
    int GetReconnectAttempts() const { return m_reconnectAttempts; }
    int GetBusyTicks() const { return m_busyTicks; }
    bool AreControlsDirty() const { return m_controlsDirty; }
    void SetControlsDirty(bool dirty) { m_controlsDirty = dirty; }
    ServerSocket* GetSocket() const { return m_socket1; }
    // Bytes accepted by SendToServer that the socket has not taken yet.
    size_t GetPendingOutput() const { return m_output.size(); }

private:
    int LocationState() const;
    void Notice(const char* key, const wxString& arg = wxString());
    bool FlushOutput();
    void OnWriteError(wxSocketError error);
    // The main timer ticks at its short period only while something needs watching closely;
    // otherwise once, when the server's silence could first count as a time-out; offline with
    // nothing to do, not at all.
    void ScheduleMainTimer();
    void StartMainTimer(int ms);

    CoreObjects& m_core;
    MainWindowReactions& m_frame;
    ConnectionWindow& m_window;
    ConnectionTimers& m_timers;
    SocketFactory& m_sockets;
    ServerCommand* m_command = nullptr;
    ServerRequest* m_request = nullptr;

    bool m_started = false;
    bool m_busy = false;
    bool m_reconnectAllowed = false;
    int m_reconnectAttempts = -1;
    bool m_recovery = false;
    bool m_inputHold = false;
    bool m_controlsDirty = true;
    int m_busyTicks = 0;
    int m_lastRefusal = 0;
    // The period the main timer runs at; 0 while it is stopped.
    int m_mainTimerMs = 0;
    ServerSocket* m_socket1 = nullptr;
    ServerSocket* m_socket2 = nullptr;
    // Written to the socket in order as it takes them (output events).
    std::string m_output;
};

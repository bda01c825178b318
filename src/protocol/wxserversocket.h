// ServerSocket over the toolkit's socket client: non-blocking reads and writes, input, output,
// connection and loss events (socket id 107).
#pragma once

#include <wx/event.h>
#include <wx/socket.h>

#include "protocol/serversocket.h"

class WxServerSocket : public wxEvtHandler, public ServerSocket {
public:
    static constexpr int SOCKET_ID = 107;

    explicit WxServerSocket(SocketEventSink &sink);
    ~WxServerSocket() override;

    void Connect(const wxString &host, unsigned short port) override;
    bool IsConnected() const override;
    void Close() override;
    size_t Write(const char *data, size_t size) override;
    size_t ReadBytes(char *into, size_t max) override;
    wxSocketError LastError() const override;
    void Destroy() override;
    bool WaitForRead(int ms) override;

private:
    void OnSocketEvent(wxSocketEvent &event);

    SocketEventSink *m_sink;
    wxSocketClient *m_socket;
    wxSocketError m_lastError = wxSOCKET_NOERROR;
};

class WxSocketFactory : public SocketFactory {
public:
    ServerSocket *CreateSocket(SocketEventSink &sink) override { return new WxServerSocket(sink); }
};

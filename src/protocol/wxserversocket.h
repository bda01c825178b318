// ServerSocket over the toolkit's socket client: non-blocking reads and writes, input, output,
// connection and loss events (socket id 107).
#pragma once

#include <wx/event.h>
#include <wx/socket.h>

#include <memory>
#include <string>

#include "protocol/serversocket.h"

class WxServerSocket : public wxEvtHandler, public ServerSocket
{
public:
    static constexpr int SOCKET_ID = 107;

    explicit WxServerSocket(SocketEventSink& sink);
    ~WxServerSocket() override;

    // Starts connecting: the host name is looked up on a worker thread, so that a slow name service
    // never holds the window; the connection starts from the event loop once the address is known.
    void Connect(const wxString& host, unsigned short port) override;
    // The look-up used by Connect (the system's by default): an IPv4 address in dotted form, or empty.
    using Resolver = std::string (*)(const std::string& host);
    static Resolver SetResolver(Resolver resolver);
    static std::string SystemResolve(const std::string& host);
    bool IsConnected() const override;
    void Close() override;
    size_t Write(const char* data, size_t size) override;
    size_t ReadBytes(char* into, size_t max) override;
    wxSocketError LastError() const override;
    void Destroy() override;
    bool WaitForRead(int ms) override;

private:
    struct Lookup;
    void OnSocketEvent(wxSocketEvent& event);
    void ConnectToAddress(const std::string& address, unsigned short port);
    void CancelLookup();
    void ReportLost();

    std::shared_ptr<Lookup> m_lookup;

    SocketEventSink* m_sink;
    wxSocketClient* m_socket;
    wxSocketError m_lastError = wxSOCKET_NOERROR;
};

class WxSocketFactory : public SocketFactory
{
public:
    ServerSocket* CreateSocket(SocketEventSink& sink) override { return new WxServerSocket(sink); }
};

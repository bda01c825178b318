#include "protocol/wxserversocket.h"

#include <wx/app.h>

WxServerSocket::WxServerSocket(SocketEventSink &sink)
    : m_sink(&sink), m_socket(new wxSocketClient(wxSOCKET_NOWAIT))
{
    Bind(wxEVT_SOCKET, &WxServerSocket::OnSocketEvent, this, SOCKET_ID);
    m_socket->SetEventHandler(*this, SOCKET_ID);
    m_socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_OUTPUT_FLAG | wxSOCKET_CONNECTION_FLAG | wxSOCKET_LOST_FLAG);
    m_socket->Notify(true);
}

WxServerSocket::~WxServerSocket()
{
    if (m_socket)
        m_socket->Destroy();
}

void WxServerSocket::Connect(const wxString &host, unsigned short port)
{
    wxIPV4address address;
    if (!address.Hostname(host)) {
        m_lastError = wxSOCKET_NOHOST;
    } else if (!address.Service(port)) {
        m_lastError = wxSOCKET_INVPORT;
    } else {
        m_socket->Connect(address, false);
        m_lastError = m_socket->LastError();
        if (m_lastError == wxSOCKET_WOULDBLOCK)
            m_lastError = wxSOCKET_NOERROR;
        return;
    }
    // The address cannot be built: report the loss as the socket would, after this event.
    CallAfter([this] {
        if (m_sink)
            m_sink->OnSocket(this, SocketEvent::Lost);
    });
}

bool WxServerSocket::IsConnected() const { return m_socket && m_socket->IsConnected(); }

void WxServerSocket::Close()
{
    if (m_socket)
        m_socket->Close();
}

size_t WxServerSocket::Write(const char *data, size_t size)
{
    if (!m_socket)
        return 0;
    m_socket->Write(data, static_cast<wxUint32>(size));
    m_lastError = m_socket->LastError();
    size_t written = m_socket->LastCount();
    if (m_lastError == wxSOCKET_NOERROR && written < size)
        m_lastError = wxSOCKET_WOULDBLOCK;
    return written;
}

size_t WxServerSocket::ReadBytes(char *into, size_t max)
{
    if (max == 0 || !m_socket)
        return 0;
    m_socket->Read(into, static_cast<wxUint32>(max));
    m_lastError = m_socket->LastError();
    return m_socket->LastCount();
}

wxSocketError WxServerSocket::LastError() const
{
    if (m_lastError != wxSOCKET_NOERROR)
        return m_lastError;
    return m_socket ? m_socket->LastError() : wxSOCKET_INVSOCK;
}

void WxServerSocket::Destroy()
{
    m_sink = nullptr;
    if (m_socket) {
        m_socket->Notify(false);
        m_socket->Destroy();
        m_socket = nullptr;
    }
    // The layer links wxBase only: the console application base class is the one to ask.
    if (wxAppConsole *app = wxAppConsole::GetInstance())
        app->ScheduleForDestruction(this);
    else
        delete this;
}

void WxServerSocket::OnSocketEvent(wxSocketEvent &event)
{
    if (!m_sink)
        return;
    switch (event.GetSocketEvent()) {
    case wxSOCKET_INPUT:
        m_sink->OnSocket(this, SocketEvent::Input);
        break;
    case wxSOCKET_OUTPUT:
        m_sink->OnSocket(this, SocketEvent::Output);
        break;
    case wxSOCKET_CONNECTION:
        m_sink->OnSocket(this, SocketEvent::Connection);
        break;
    case wxSOCKET_LOST:
        m_sink->OnSocket(this, SocketEvent::Lost);
        break;
    }
}

bool WxServerSocket::WaitForRead(int ms) { return m_socket && m_socket->WaitForRead(0, ms); }

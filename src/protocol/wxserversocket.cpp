/*
 * Connects to a host without blocking the window thread and passes the toolkit's socket events on
 * to one sink. Connect resolves the name on a detached worker, which queues the address back to
 * this object; only then does the toolkit socket start connecting. The worker and the object share
 * a locked lookup record, and clearing its owner is how Close, Destroy or a new Connect abandons a
 * pending answer. A failed look-up is reported as Lost, like a failed connection.
 */
#include "protocol/wxserversocket.h"

#include <wx/app.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <thread>

WxServerSocket::WxServerSocket(SocketEventSink& sink) : m_sink(&sink), m_socket(new wxSocketClient(wxSOCKET_NOWAIT))
{
    Bind(wxEVT_SOCKET, &WxServerSocket::OnSocketEvent, this, SOCKET_ID);
    m_socket->SetEventHandler(*this, SOCKET_ID);
    // SetNotify only selects the events; none is delivered until Notify(true), which comes last,
    // when the handler is already bound.
    m_socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_OUTPUT_FLAG | wxSOCKET_CONNECTION_FLAG | wxSOCKET_LOST_FLAG);
    m_socket->Notify(true);
}

// A look-up in flight. The worker thread reaches the socket only through this record, under its
// lock; the socket clears `owner` before it goes, so a late answer finds nobody.
struct WxServerSocket::Lookup {
    std::mutex mutex;
    WxServerSocket* owner = nullptr;
};

namespace {

std::atomic<WxServerSocket::Resolver> g_resolver{&WxServerSocket::SystemResolve};

} // namespace

WxServerSocket::Resolver WxServerSocket::SetResolver(Resolver resolver)
{
    // A null resolver restores the system one. The previous resolver is returned so that a caller
    // can put it back.
    return g_resolver.exchange(resolver ? resolver : &WxServerSocket::SystemResolve);
}

std::string WxServerSocket::SystemResolve(const std::string& host)
{
    addrinfo hints{};
    // Restricting the search to IPv4 is what makes the cast to sockaddr_in below valid, and it
    // matches the wxIPV4address used for connecting.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::string();
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    // The address points into this list, so it has to be turned into text before the list is
    // freed.
    freeaddrinfo(found);
    return ok ? std::string(text) : std::string();
}

WxServerSocket::~WxServerSocket()
{
    CancelLookup();
    if (m_socket)
        m_socket->Destroy();
}

void WxServerSocket::CancelLookup()
{
    if (!m_lookup)
        return;
    // The lock waits out a worker that is just queuing its answer. While m_lookup is set, the
    // worker or its queued call also holds the record, so the reset does not destroy the locked
    // mutex.
    std::lock_guard<std::mutex> lock(m_lookup->mutex);
    m_lookup->owner = nullptr;
    m_lookup.reset();
}

void WxServerSocket::Connect(const wxString& host, unsigned short port)
{
    CancelLookup();
    // LastError prefers this stored value, so an earlier failure would otherwise hide the state of
    // the new attempt.
    m_lastError = wxSOCKET_NOERROR;
    auto lookup = std::make_shared<Lookup>();
    lookup->owner = this;
    m_lookup = lookup;
    const std::string name(host.utf8_str());
    const Resolver resolve = g_resolver.load();
    std::thread([lookup, name, port, resolve] {
        const std::string address = resolve(name);
        // Held across the owner test and CallAfter, so the socket cannot be destroyed between the
        // two. The slow resolving happens before the lock is taken.
        std::lock_guard<std::mutex> lock(lookup->mutex);
        if (!lookup->owner)
            return;
        // Queued to the socket's own handler: it runs on the window thread, and is dropped with the
        // socket should the socket go first.
        lookup->owner->CallAfter([lookup, address, port] {
            // Read again because Close or another Connect may have come after queuing: if host B
            // was asked for meanwhile, A's record has no owner and its address is ignored.
            WxServerSocket* socket = lookup->owner;
            if (socket && socket->m_lookup == lookup) {
                socket->m_lookup.reset();
                socket->ConnectToAddress(address, port);
            }
        });
    }).detach();
}

void WxServerSocket::ConnectToAddress(const std::string& host, unsigned short port)
{
    wxIPV4address address;
    if (host.empty() || !address.Hostname(wxString::FromUTF8(host))) {
        m_lastError = wxSOCKET_NOHOST;
    } else if (!address.Service(port)) {
        m_lastError = wxSOCKET_INVPORT;
    } else if (m_socket) {
        m_socket->Connect(address, false);
        m_lastError = m_socket->LastError();
        // A connection still in progress reports WOULDBLOCK; that is the normal start, so it is
        // not kept as an error.
        if (m_lastError == wxSOCKET_WOULDBLOCK)
            m_lastError = wxSOCKET_NOERROR;
        return;
    }
    // No address: report the loss as the socket would.
    ReportLost();
}

void WxServerSocket::ReportLost()
{
    if (m_sink)
        m_sink->OnSocket(this, SocketEvent::Lost);
}

bool WxServerSocket::IsConnected() const
{
    return m_socket && m_socket->IsConnected();
}

void WxServerSocket::Close()
{
    CancelLookup();
    if (m_socket)
        m_socket->Close();
}

size_t WxServerSocket::Write(const char* data, size_t size)
{
    if (!m_socket)
        return 0;
    m_socket->Write(data, static_cast<wxUint32>(size));
    m_lastError = m_socket->LastError();
    size_t written = m_socket->LastCount();
    // A short write without an error is turned into WOULDBLOCK: if 500 of 2000 bytes are taken,
    // the caller learns to send the other 1500 on the Output event.
    if (m_lastError == wxSOCKET_NOERROR && written < size)
        m_lastError = wxSOCKET_WOULDBLOCK;
    return written;
}

size_t WxServerSocket::ReadBytes(char* into, size_t max)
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
    // Cleared first, so that an event already on its way finds no sink in OnSocketEvent. Deletion
    // is left to the application where there is one, as this may be called from inside a sink's
    // handler.
    m_sink = nullptr;
    CancelLookup();
    if (m_socket) {
        m_socket->Notify(false);
        m_socket->Destroy();
        m_socket = nullptr;
    }
    // The layer links wxBase only: the console application base class is the one to ask.
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ScheduleForDestruction(this);
    else
        delete this;
}

void WxServerSocket::OnSocketEvent(wxSocketEvent& event)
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

bool WxServerSocket::WaitForRead(int ms)
{
    // The toolkit takes seconds and milliseconds separately; with 0 seconds, ms is the whole wait.
    return m_socket && m_socket->WaitForRead(0, ms);
}

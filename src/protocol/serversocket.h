// The socket the connection talks through, as the connection sees it. The program uses
// WxServerSocket (the toolkit's socket client); tests use a scripted socket.
#pragma once

#include <cstddef>

#include <wx/socket.h>
#include <wx/string.h>

#include "protocol/serverrequest.h"

class ServerSocket;

// What a socket reports, in the toolkit's terms.
enum class SocketEvent { Input, Output, Connection, Lost };

// Receives the events of the sockets it created (the connection).
class SocketEventSink
{
public:
    virtual ~SocketEventSink() = default;
    virtual void OnSocket(ServerSocket* socket, SocketEvent event) = 0;
};

// A non-blocking client socket. Reading goes through ByteSource, so ServerRequest::HandleData reads
// from it directly.
class ServerSocket : public ByteSource
{
public:
    // Starts connecting without waiting; the outcome arrives as a Connection or Lost event.
    virtual void Connect(const wxString& host, unsigned short port) = 0;
    virtual bool IsConnected() const = 0;
    // Closes the connection; no Lost event follows.
    virtual void Close() = 0;
    // Writes what the socket takes now; returns the number of bytes written. LastError tells why
    // fewer were written (wxSOCKET_WOULDBLOCK: try again on the Output event).
    virtual size_t Write(const char* data, size_t size) = 0;
    virtual wxSocketError LastError() const = 0;
    // Deletes the socket once the current event is over; it reports nothing from now on.
    virtual void Destroy() = 0;
    // Waits up to ms for incoming data; true when some is there.
    virtual bool WaitForRead(int ms)
    {
        (void)ms;
        return false;
    }
};

class SocketFactory
{
public:
    virtual ~SocketFactory() = default;
    virtual ServerSocket* CreateSocket(SocketEventSink& sink) = 0;
};

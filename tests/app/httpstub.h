// A tiny HTTP server on 127.0.0.1 for window tests that load pages or files: a target given to Serve
// ("/path?query") is answered with its own status and bytes, one given to Redirect with a 302 to
// its location; any other GET gets a small HTML page (or 404 for paths under /missing). It keeps
// the request lines it received.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

// Answers HTTP requests from a background thread, so a test can drive the window while pages load.
// The constructor opens the socket and starts the thread; Run then takes one connection at a time,
// reads the request head, records its first line, picks a reply and closes the connection. The
// test thread fills the reply tables and reads the log while Run uses them, so one mutex guards
// all three containers. A target should be registered before the window asks for it.
class HttpStub
{
public:
    HttpStub()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one, for
        // Port and Base.
        address.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 16);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~HttpStub()
    {
        // An idle Run sees the flag within its 50 ms poll. The join comes before the close so that
        // the thread never polls a closed descriptor.
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    int Port() const { return m_port; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void Serve(const std::string& target, const std::string& body, int status = 200)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[target] = {status, body};
        // Without this, a target redirected earlier would still be sent with its old Location
        // header.
        m_locations.erase(target);
    }
    void Redirect(const std::string& target, const std::string& location)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[target] = {302, "Moved"};
        m_locations[target] = location;
    }
    // The request lines ("GET /path?query HTTP/1.1") received so far.
    std::vector<std::string> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Run()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            const int client = accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buffer[2048];
            // The head may arrive in pieces. A second of silence, a closed connection or an error
            // ends the wait, and whatever has arrived is answered.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd c{client, POLLIN, 0};
                if (poll(&c, 1, 1000) <= 0)
                    break;
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            const std::string line = request.substr(0, request.find("\r\n"));
            // In "GET /a?b=1 HTTP/1.1" start is 4 and the next space is at 10, so the target is
            // the 6 characters "/a?b=1". With no space, npos + 1 wraps to 0 and the whole line is
            // the target.
            const size_t start = line.find(' ') + 1;
            const std::string target = line.substr(start, line.find(' ', start) - start);
            int status = 200;
            std::string type = "text/html";
            std::string location;
            std::string body = "<html><head><title>Club page</title></head><body><h1>Club page</h1></body></html>";
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Logged before the reply goes out, so a client that has its answer is already in
                // Requests.
                m_requests.push_back(line);
                const auto file = m_files.find(target);
                if (file != m_files.end()) {
                    status = file->second.first;
                    body = file->second.second;
                    type = "application/octet-stream";
                    const auto moved = m_locations.find(target);
                    if (moved != m_locations.end())
                        location = "\r\nLocation: " + moved->second;
                } else if (line.find(" /missing") != std::string::npos) {
                    status = 404;
                }
            }
            const std::string reason = status == 200   ? " OK"
                                       : status == 302 ? " Found"
                                       : status == 404 ? " Not Found"
                                                       : " Error";
            const std::string reply =
                "HTTP/1.1 " + std::to_string(status) + reason + location + "\r\nContent-Type: " + type +
                "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
            size_t sent = 0;
            while (sent < reply.size()) {
                // send may take only part of the reply, hence the loop; MSG_NOSIGNAL makes a
                // vanished client an error return instead of a SIGPIPE that could end the test
                // program.
                const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            close(client);
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<int, std::string>> m_files;
    std::map<std::string, std::string> m_locations;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace apptest

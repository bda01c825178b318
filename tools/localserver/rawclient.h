// A plain TCP client for talking to the stand-in server byte by byte.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

class RawClient
{
public:
    ~RawClient() { Close(); }
    bool Connect(uint16_t port)
    {
        Close();
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        return connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    void Close()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }
    bool Write(const std::string& bytes)
    {
        return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Reads until `count` messages (end bytes) have arrived in all, the peer closes or 10 s pass.
    // Returns the complete messages and keeps any rest.
    std::string ReadMessages(int count)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            size_t cut = 0;
            int found = 0;
            for (size_t i = 0; i < buffer_.size() && found < count; ++i)
                if (buffer_[i] == '\x06') {
                    ++found;
                    cut = i + 1;
                }
            if (found == count) {
                std::string out = buffer_.substr(0, cut);
                buffer_.erase(0, cut);
                return out;
            }
            if (!ReadSome(deadline)) {
                std::string out = buffer_;
                buffer_.clear();
                return out;
            }
        }
    }
    // True when the peer closed the connection within 10 s (bytes before the close are kept).
    bool WaitClosed()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ReadSome(deadline)) {
        }
        return closed_;
    }
    const std::string& Pending() const { return buffer_; }

private:
    bool ReadSome(std::chrono::steady_clock::time_point deadline)
    {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || fd_ < 0)
            return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            return false;
        char buf[4096];
        ssize_t n = recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(buf, static_cast<size_t>(n));
        return true;
    }
    int fd_ = -1;
    bool closed_ = false;
    std::string buffer_;
};

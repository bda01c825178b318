// Runs the kestro-localserver executable as a child process, for tests that need a server they can
// kill and start again.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace localserver {

class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts `executable --port PORT args...` and waits (up to 10 s) until it listens. Port 0 lets the
    // server choose; `Port` tells which.
    bool Start(const std::string& executable, uint16_t port, const std::vector<std::string>& args = {});
    uint16_t Port() const { return port_; }
    bool Running() const { return pid_ > 0; }
    // Ends the process at once (SIGKILL), as a crash would, and reaps it.
    void Kill();

private:
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

} // namespace localserver

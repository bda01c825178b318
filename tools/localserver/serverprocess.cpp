/*
 * Forks and executes the server with its standard output on a pipe, then reads that pipe until the
 * announced port arrives. The methods share pid_: Start sets it after the fork and Kill clears it
 * after reaping, so one object holds at most one child. A start that sees no announcement kills
 * its child before returning false.
 */
#include "localserver/serverprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace localserver {

ServerProcess::~ServerProcess()
{
    Kill();
}

bool ServerProcess::Start(const std::string& executable, uint16_t port, const std::vector<std::string>& args)
{
    Kill();
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> argv = {executable, "--port", std::to_string(port)};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid == 0) {
        // The copy on standard output lacks close-on-exec, so it stays open across execv.
        dup2(out[1], STDOUT_FILENO);
        std::vector<char*> cargv;
        for (auto& a : argv)
            cargv.push_back(const_cast<char*>(a.c_str()));
        cargv.push_back(nullptr);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    // With this end closed here, a child that exits early, as with 127 when execv fails, ends the
    // read with 0 instead of using up the ten seconds.
    close(out[1]);
    pid_ = pid;
    // The server announces "listening on 127.0.0.1:PORT" on its standard output.
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool found = false;
    while (!found) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char buf[256];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<size_t>(n));
        const std::string key = "listening on 127.0.0.1:";
        size_t at = text.find(key);
        // A read may stop inside the number, at 80 of 8080, so the port counts only once its line
        // has ended.
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            port_ = static_cast<uint16_t>(std::atoi(text.c_str() + at + key.size()));
            found = true;
        }
    }
    close(out[0]);
    if (!found)
        Kill();
    return found;
}

void ServerProcess::Kill()
{
    // Passing -1 to kill would signal every process this user may signal.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

} // namespace localserver

/*
 * Descriptor 2 is redirected into a pipe, and a reader thread splits what arrives into lines,
 * keeps them and passes them on to the saved original descriptor. Numbered mark lines travel
 * through the same pipe, so a caller can wait until the reader has met its mark before it takes
 * the kept lines. The mutex guards those lines and the last mark read, which both threads use.
 */
#include "support/stderrlines.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace kestro::test {

namespace {
constexpr const char* kMark = "\x01read up to ";
} // namespace

StderrLines::StderrLines()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    readEnd = fds[0];
    original = dup(2);
    dup2(fds[1], 2);
    // Descriptor 2 now holds the write end. A second copy left open here would keep the pipe from
    // reporting its end once descriptor 2 is restored.
    close(fds[1]);
    reader = std::thread([this] { Read(); });
}

StderrLines::~StderrLines()
{
    if (original < 0)
        return;
    // The order matters: Sync lets the reader catch up before stop is set, and the original is
    // closed after the join because the reader still writes to it.
    Sync();
    stop = true;
    dup2(original, 2);
    reader.join();
    close(readEnd);
    close(original);
}

std::vector<std::string> StderrLines::Take()
{
    Sync();
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}

void StderrLines::Sync()
{
    if (original < 0)
        return;
    const int mark = ++written;
    const std::string line = kMark + std::to_string(mark) + "\n";
    if (write(2, line.data(), line.size()) < 0)
        return;
    std::unique_lock<std::mutex> lock(mutex);
    seen.wait_for(lock, std::chrono::seconds(3), [&] { return read >= mark; });
}

void StderrLines::Read()
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd p{readEnd, POLLIN, 0};
        const int ready = poll(&p, 1, 100);
        // The 100 ms timeout is what lets an idle reader notice stop.
        if (ready <= 0) {
            if (stop)
                return;
            continue;
        }
        const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        pending.append(buffer, static_cast<size_t>(n));
        // An unfinished last line stays in pending until its newline arrives.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            std::lock_guard<std::mutex> lock(mutex);
            // Marks are neither kept nor passed on.
            if (line.rfind(kMark, 0) == 0) {
                read = std::atoi(line.c_str() + std::strlen(kMark));
                seen.notify_all();
                continue;
            }
            lines.push_back(line);
            const std::string out = line + "\n";
            if (::write(original, out.data(), out.size()) < 0) {
                // Nowhere to write: the line is still kept.
            }
        }
    }
}

std::vector<std::string> ToolkitWarnings(const std::vector<std::string>& lines)
{
    std::vector<std::string> warnings;
    for (const std::string& line : lines)
        if (line.find("Gtk-CRITICAL") != std::string::npos || line.find("Gtk-WARNING") != std::string::npos)
            warnings.push_back(line);
    return warnings;
}

} // namespace kestro::test

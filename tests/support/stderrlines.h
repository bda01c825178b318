// Standard error read while a test runs, for the lines the toolkit writes there (its warnings).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestro::test {

// Standard error goes through a pipe: every line goes on to the real standard error and is kept
// for the checks. A line the test writes itself marks how far the reading has come.
class StderrLines
{
public:
    StderrLines();
    ~StderrLines();
    StderrLines(const StderrLines&) = delete;
    StderrLines& operator=(const StderrLines&) = delete;

    // The lines written since the last call.
    std::vector<std::string> Take();

private:
    // Writes a mark and waits until the reader has met it: what was written before it is read.
    void Sync();
    void Read();

    int readEnd = -1;
    int original = -1;
    std::thread reader;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable seen;
    std::vector<std::string> lines;
    int written = 0;
    int read = 0;
};

// The toolkit's warnings among the lines: those with "Gtk-CRITICAL" or "Gtk-WARNING".
std::vector<std::string> ToolkitWarnings(const std::vector<std::string>& lines);

} // namespace kestro::test

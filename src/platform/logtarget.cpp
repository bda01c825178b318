/*
 * Creates the log target, falling back to standard error when no file can be used.
 */
#include "platform/logtarget.h"

#include <wx/log.h>

#include <cstdio>

namespace {

// wxLogStderr over a file that the target closes.
class FileLog : public wxLogStderr
{
public:
    explicit FileLog(FILE* file) : wxLogStderr(file), m_file(file) {}
    // The base class writes to the stream but does not close it.
    ~FileLog() override
    {
        if (m_file)
            std::fclose(m_file);
    }

private:
    FILE* m_file;
};

} // namespace

wxLog* CreateLogTarget(const wxString& path)
{
    if (!path.empty()) {
        if (FILE* file = std::fopen(path.fn_str(), "a")) {
            // Line buffering hands each finished line to the system at once, so the last records
            // survive a crash.
            setvbuf(file, nullptr, _IOLBF, 0);
            return new FileLog(file);
        }
    }
    return new wxLogStderr(stderr);
}

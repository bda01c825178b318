// The program's own objects for a benchmark on the real main window: a settings object on a
// private preferences file, the English texts, the font service, the application object's model
// objects and a real ClientFrame laid out and shown on the display, with the own user logged in:
// either without a connection (what the server would send is fed to the frame's receive path as
// bytes) or through a real loopback socket to a stand-in server (what it sends arrives as the
// socket delivers it, with the program's own event loop running).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

class ClientFrame;
class CConfig;
class Core;
class Fonts;
class StringTable;

namespace benchapp {

class Program
{
public:
    // ownName: the logged-in user; currentActivity: the activity the user is in. Unless
    // justLoggedIn, the program has been in the lobby for a moment (what it does after the log-in
    // on its own is done).
    explicit Program(const wxString& ownName = "ann", int currentActivity = 1, bool justLoggedIn = false);
    // Logged in through the real socket to the server listening on 127.0.0.1 at the port; `loggedIn`
    // tells whether the log-in went through.
    struct ThroughServer {
        uint16_t port = 0;
    };
    Program(ThroughServer server, const wxString& ownName = "ann");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Feeds the bytes through the frame's receive path in reads of readSize bytes (the program reads up
    // to 240 KB at a time), until every complete message is handled.
    void Receive(const std::string& bytes, size_t readSize = 240 * 1024);
    // Runs what the toolkit has queued (pending events, idle handlers, repaints) until nothing is left.
    void Settle();
    // Runs the toolkit for the time given, timers included.
    void RunFor(int ms);

    ClientFrame* frame = nullptr;
    Core* core = nullptr;
    bool loggedIn = false;

private:
    void MakeObjects();
    std::string m_dir;
    CConfig* m_config = nullptr;
    CConfig* m_oldConfig = nullptr;
    StringTable* m_texts = nullptr;
    StringTable* m_oldTexts = nullptr;
    Fonts* m_fonts = nullptr;
    Fonts* m_oldFonts = nullptr;
};

// Processes of the toolkit's queue: pending events, idle handlers and a repaint of every window.
void SettleToolkit();

// Runs a main loop of the toolkit, as the program's own, until `done` holds when the loop has run
// out of work (checked at every idle time), or for at most timeoutMs; false on the time-out.
bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs);

// The processor time the calling thread has used, in seconds.
double ThreadCpuSeconds();

} // namespace benchapp

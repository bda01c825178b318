// The program's own objects for a benchmark on the real main window: a settings object on a
// private preferences file, the English texts, the font service, the application object's model
// objects and a real ClientFrame laid out and shown on the display, with the own user logged in
// (no connection: what the server would send is fed to the frame's receive path as bytes).
#pragma once

#include <string>

#include <wx/string.h>

class ClientFrame;
class CConfig;
class Core;
class Fonts;
class StringTable;

namespace benchapp {

class Program {
public:
    // ownName: the logged-in user; currentActivity: the activity the user is in. Unless
    // justLoggedIn, the program has been in the lobby for a moment (what it does after the log-in
    // on its own is done).
    explicit Program(const wxString &ownName = "ann", int currentActivity = 1, bool justLoggedIn = false);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Feeds the bytes through the frame's receive path in reads of readSize bytes (the program reads up
    // to 240 KB at a time), until every complete message is handled.
    void Receive(const std::string &bytes, size_t readSize = 240 * 1024);
    // Runs what the toolkit has queued (pending events, idle handlers, repaints) until nothing is left.
    void Settle();
    // Runs the toolkit for the time given, timers included.
    void RunFor(int ms);

    ClientFrame *frame = nullptr;
    Core *core = nullptr;

private:
    std::string m_dir;
    CConfig *m_config = nullptr;
    CConfig *m_oldConfig = nullptr;
    StringTable *m_texts = nullptr;
    StringTable *m_oldTexts = nullptr;
    Fonts *m_fonts = nullptr;
    Fonts *m_oldFonts = nullptr;
};

// Processes of the toolkit's queue: pending events, idle handlers and a repaint of every window.
void SettleToolkit();

} // namespace benchapp

// Times a program's start from the display's side: starts the command and prints the milliseconds
// from just before it starts to the X server's notice that a top-level window with the title was
// mapped (a MapNotify on the root window, read as it arrives; no polling). The command is ended
// afterwards. Exit code 1 when no such window shows within the time-out (60 s). With --libraries
// FILE, the number of shared libraries the command has mapped when its window shows goes to FILE.
//
//   mapwatch [--libraries FILE] TITLE COMMAND [ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The window's title: _NET_WM_NAME (UTF-8) when set, else WM_NAME.
std::string Title(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The shared libraries (paths ending in .so or .so.N...) in the process's memory map.
size_t SharedLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string field;
        std::string path;
        for (int i = 0; i < 6 && fields >> field; ++i)
            path = i == 5 ? field : path;
        const size_t so = path.rfind(".so");
        if (so != std::string::npos && path.find_first_not_of("0123456789.", so + 3) == std::string::npos)
            libraries.insert(path);
    }
    return libraries.size();
}

} // namespace

int main(int argc, char** argv)
{
    const char* librariesFile = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--libraries") == 0) {
        librariesFile = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapwatch [--libraries FILE] TITLE COMMAND [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: no display\n", argv[0]);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 2;
    }

    const Clock::time_point deadline = start + std::chrono::seconds(60);
    long shown = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (shown < 0 && Clock::now() < deadline) {
        if (!XPending(display)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            poll(&connection, 1, static_cast<int>(left > 0 ? left : 0));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const Clock::time_point now = Clock::now();
        if (event.type != MapNotify || event.xmap.override_redirect)
            continue;
        if (Title(display, event.xmap.window) == argv[1])
            shown = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
    }
    if (shown >= 0 && librariesFile)
        std::ofstream(librariesFile) << SharedLibraries(child) << "\n";
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (shown < 0) {
        std::fprintf(stderr, "the window '%s' did not show\n", argv[1]);
        return 1;
    }
    std::printf("%ld\n", shown);
    return 0;
}

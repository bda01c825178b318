// What the window manager says about the program's windows (see guitest.h), read with xprop and
// xwininfo.
#include "support/guitest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <wx/gdicmn.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// After the toolkit's own headers: the X headers define short names as macros.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kestro::test {

// Returns what the command printed. The exit status is dropped and a failed start gives an empty
// string, so callers detect failure by not finding the text they look for.
std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// The root window keeps the manager's check window named after the manager has gone: the check
// window itself must still exist.
bool WindowManagerRuns()
{
    const std::string root = RunCommand("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
    const auto hash = root.find("# ");
    if (root.find("window id") == std::string::npos || hash == std::string::npos)
        return false;
    // From "window id # 0x1a00003" this cuts "0x1a00003": it starts two characters after the hash
    // and stops at a space, line end or comma, or at the end of the text.
    const std::string id = root.substr(hash + 2, root.find_first_of(" \n,", hash + 2) - hash - 2);
    return RunCommand("xprop -id " + id + " _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
           std::string::npos;
}

unsigned long XWindowOf(wxWindow* window)
{
    if (!window || !window->GetHandle())
        return 0;
    GdkWindow* shown = gtk_widget_get_window(window->GetHandle());
    // A window without a GdkWindow yet, or one on a display system other than X11, gives 0, which
    // the callers here take as "no X window".
    return shown && GDK_IS_X11_WINDOW(shown) ? gdk_x11_window_get_xid(shown) : 0;
}

bool XShowsWindow(wxWindow* window)
{
    const unsigned long id = XWindowOf(window);
    return id && RunCommand("xwininfo -id " + std::to_string(id) + " 2>/dev/null").find("Map State: IsViewable") !=
                     std::string::npos;
}

bool WaitUntilOnScreen(wxWindow* window, int timeoutMs)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top)
        return false;
    // Asked once, before the wait. Without a manager nobody sets the frame extents, so requiring
    // them would make the wait run out of time.
    const bool managed = WindowManagerRuns();
    FrameEdges edges;
    const bool shown = PumpUntil(
        [&] { return top->IsShownOnScreen() && XShowsWindow(top) && (!managed || GetFrameEdges(top, edges)); },
        timeoutMs);
    // What the toolkit has queued for the mapped window (its size, its first painting) runs first.
    if (shown) {
        top->Update();
        RunQueued();
    }
    return shown;
}

bool WaitUntilPlaced(wxWindow* window, int timeoutMs)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || !WaitUntilOnScreen(top, timeoutMs))
        return false;
    // Without a manager there is no frame to compare, so being on screen is enough.
    if (!WindowManagerRuns())
        return true;
    wxRect shown;
    // The X server's view and the toolkit's own can differ for a while after mapping; placed means
    // that both give the same outer rectangle. This wait gets the full timeoutMs again, after the
    // one in WaitUntilOnScreen.
    const bool placed = PumpUntil([&] { return GetFrameRect(top, shown) && shown == top->GetScreenRect(); }, timeoutMs);
    RunQueued();
    return placed;
}

bool GetFrameEdges(wxWindow* window, FrameEdges& edges)
{
    const unsigned long id = XWindowOf(window);
    if (!id)
        return false;
    const std::string out = RunCommand("xprop -id " + std::to_string(id) + " _NET_FRAME_EXTENTS 2>/dev/null");
    const auto eq = out.find('=');
    // The property lists left, right, top, bottom in that order. Use edges only when this returns
    // true: a text with fewer than four numbers may have filled some of them.
    return eq != std::string::npos &&
           sscanf(out.c_str() + eq + 1, " %d, %d, %d, %d", &edges.left, &edges.right, &edges.top, &edges.bottom) == 4;
}

bool GetFrameRect(wxWindow* window, wxRect& rect)
{
    FrameEdges edges;
    const unsigned long id = XWindowOf(window);
    if (!id || !GetFrameEdges(window, edges))
        return false;
    const std::string out = RunCommand("xwininfo -id " + std::to_string(id) + " 2>/dev/null");
    // Gives the number after the first occurrence of key, or -1 if it is missing. The search is
    // case-sensitive, so "Width:" does not match the "Border width:" line.
    const auto value = [&out](const char* key) {
        const auto at = out.find(key);
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + std::strlen(key));
    };
    const int x = value("Absolute upper-left X:"), y = value("Absolute upper-left Y:");
    const int width = value("Width:"), height = value("Height:");
    if (width <= 0 || height <= 0)
        return false;
    // xwininfo describes the client area, so the frame is added around it. A client at 101,137 of
    // 400x300 with edges 1, 1, 37, 1 gives a rectangle at 100,100 of 402x338.
    rect = wxRect(x - edges.left, y - edges.top, width + edges.left + edges.right, height + edges.top + edges.bottom);
    return true;
}

// -1 means the edges are unknown, while 0 is a real answer for a window without a title bar.
int FrameTop(wxWindow* window)
{
    FrameEdges edges;
    return GetFrameEdges(window, edges) ? edges.top : -1;
}

// Client windows from bottom to top, as the manager lists them; empty if the property cannot be
// read.
std::vector<unsigned long> StackingOrder()
{
    std::vector<unsigned long> order;
    const std::string out = RunCommand("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null");
    const auto hash = out.find('#');
    if (hash == std::string::npos)
        return order;
    std::string list = out.substr(hash + 1);
    for (char& c : list)
        if (c == ',')
            c = ' ';
    std::istringstream in(list);
    std::string word;
    // Base 16 also accepts the 0x prefix that xprop prints.
    while (in >> word)
        order.push_back(std::stoul(word, nullptr, 16));
    return order;
}

} // namespace kestro::test

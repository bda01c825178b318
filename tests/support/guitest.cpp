#include "support/guitest.h"

#include <algorithm>
#include <cstring>

#include <cairo.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace kestro::test {

static void RunOnce()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->DispatchTimeout(10);
    } else if (wxTheApp) {
        // Outside any running loop (a test body): let the toolkit deliver its pending input too.
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}

bool RunQueued(int timeoutMs)
{
    wxStopWatch sw;
    for (;;) {
        // The toolkit's input and timers due, then posted events and one round of idle handling.
        wxTheApp->Yield(true);
        const bool more = wxTheApp->HasPendingEvents() || g_main_context_pending(nullptr) || wxTheApp->ProcessIdle();
        if (!more)
            return true;
        if (sw.Time() > timeoutMs)
            return false;
    }
}

void PumpPastTimers(int ms)
{
    // The toolkit runs timers in the order they fall due; one due later than every timer in
    // question (a millisecond more, against rounding) fires last.
    bool fired = false;
    wxTimer marker;
    marker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    marker.StartOnce(ms + 1);
    PumpUntil([&] { return fired; }, ms + 60000);
    RunQueued();
}

bool PumpUntil(const std::function<bool()>& cond, int timeoutMs)
{
    wxStopWatch sw;
    while (!cond()) {
        if (sw.Time() > timeoutMs)
            return cond();
        RunOnce();
    }
    return true;
}

void Pump(int ms)
{
    wxStopWatch sw;
    while (sw.Time() < ms)
        RunOnce();
}

wxString SaveScreenshot(wxWindow* window, const wxString& name)
{
    // Every window a test shows for its picture is also checked for clipped text, once it is on the
    // screen with its real size (under a window manager a moment after the toolkit counts it shown).
    if (window && window->IsShown()) {
        WaitUntilOnScreen(window);
        window->Update();
        Pump(50);
        ExpectNothingClipped(window, "the screenshot " + name);
    }
    wxString dir;
    if (!wxGetEnv("KESTRO_SCREENSHOT_DIR", &dir) || dir.empty() || !window)
        return wxString();
    // The picture is read from the screen: every window shown (the captured one, and any that
    // overlaps it) must be on the screen and painted first, or it shows as a black rectangle.
    PumpUntil([window] { return window->IsShownOnScreen(); }, 2000);
    for (wxWindow* top : wxTopLevelWindows) {
        if (top->IsShown()) {
            top->Refresh();
            top->Update();
        }
    }
    Pump(150);
    window->Update();
    Pump(100);
    // Each window whose pixels the picture reads has drawn itself whole at the size the display
    // gives it: on a busy machine the toolkit may not have painted a new window (or the part a
    // late resize added) yet, and the display shows what lay there before (black outside every
    // window).
    const wxRect captured(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    for (wxWindow* top : wxTopLevelWindows)
        if (top->IsShown() && (top == wxGetTopLevelParent(window) || top->GetScreenRect().Intersects(captured)))
            WaitUntilDrawn(top);
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxString();
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC target(bitmap);
    // The window's own pixels, then: where another shown window overlaps it, that part is taken from
    // the screen, as a person sees it. For a covered part the toolkit may hold nothing (it reads
    // black) or what was there before the other window came (a stale picture).
    {
        wxClientDC source(window);
        target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    const wxRect onScreen(origin, size);
    const wxWindow* own = wxGetTopLevelParent(window);
    // A window's own parents lie beneath it (a dialog stays above the window it belongs to).
    const auto isParentOfOwn = [own](const wxWindow* top) {
        for (const wxWindow* p = own ? own->GetParent() : nullptr; p; p = p->GetParent())
            if (p == top)
                return true;
        return false;
    };
    const wxRect display(wxPoint(0, 0), wxGetDisplaySize());
    for (wxWindow* top : wxTopLevelWindows) {
        if (top == own || !top->IsShown() || isParentOfOwn(top))
            continue;
        const wxRect covered = top->GetScreenRect().Intersect(onScreen).Intersect(display);
        if (covered.IsEmpty())
            continue;
        target.DrawBitmap(wxBitmap(ScreenPixels(covered)), covered.GetPosition() - origin);
    }
    target.SelectObject(wxNullBitmap);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = dir + "/" + name + ".png";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG) ? path : wxString();
}

namespace {
gboolean NoteDrawn(GtkWidget*, cairo_t*, gpointer drawn)
{
    *static_cast<bool*>(drawn) = true;
    return FALSE;
}
} // namespace

bool WaitUntilDrawn(wxWindow* window, int timeoutMs)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    if (!widget || !top->IsShownOnScreen())
        return false;
    GdkWindow* shown = gtk_widget_get_window(widget);
    if (!shown)
        return false;
    wxStopWatch sw;
    // The toolkit has heard the size the display gives the window (a resize may still be on its way).
    PumpUntil(
        [&] {
            int x = 0, y = 0, width = 0, height = 0;
            gdk_window_get_geometry(shown, &x, &y, &width, &height);
            return width == gtk_widget_get_allocated_width(widget) && height == gtk_widget_get_allocated_height(widget);
        },
        timeoutMs);
    // Then the whole window is drawn once more, and what it drew has reached the display.
    bool drawn = false;
    const gulong handler = g_signal_connect_after(widget, "draw", G_CALLBACK(NoteDrawn), &drawn);
    gtk_widget_queue_draw(widget);
    PumpUntil([&] { return drawn; }, std::max(100, timeoutMs - int(sw.Time())));
    g_signal_handler_disconnect(widget, handler);
    gdk_display_sync(gtk_widget_get_display(widget));
    return drawn;
}

void MovePointerAside()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return;
    const wxSize screen = wxGetDisplaySize();
    gdk_device_warp(pointer, gdk_display_get_default_screen(display), screen.x - 1, screen.y - 1);
    gdk_display_sync(display);
}

wxImage ScreenPixels(const wxRect& rect)
{
    wxBitmap shot(rect.GetSize());
    {
        wxMemoryDC target(shot);
        wxScreenDC screen;
        // The screen's surface keeps a copy of what an earlier read saw and hands it out again until the
        // surface is told that its pixels changed; only the display knows what it shows now.
        if (auto* context = static_cast<cairo_t*>(screen.GetHandle()))
            cairo_surface_mark_dirty(cairo_get_target(context));
        target.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return shot.ConvertToImage();
}

// ---- the toolkit's critical warnings ----

namespace {
constexpr const char* kDomain = "Gtk";

// The counter living now (the latest made), null when none.
ToolkitCriticals* g_activeCounter = nullptr;

void OnToolkitLog(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer self)
{
    static_cast<ToolkitCriticals*>(self)->Record(message);
    g_log_default_handler(domain, level, message, nullptr);
}

// The toolkit writes its warnings as structured log entries, which pass by the handlers of a log
// domain: the program's one log writer counts them, then writes them as the default writer does.
GLogWriterOutput WriteLogEntry(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer)
{
    if ((level & G_LOG_LEVEL_CRITICAL) && g_activeCounter) {
        const char* domain = nullptr;
        const char* message = nullptr;
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = static_cast<const char*>(fields[i].value);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = static_cast<const char*>(fields[i].value);
        }
        if (domain && std::strcmp(domain, kDomain) == 0)
            g_activeCounter->Record(message);
    }
    return g_log_writer_default(level, fields, count, nullptr);
}
} // namespace

ToolkitCriticals::ToolkitCriticals()
{
    handler = g_log_set_handler(kDomain, G_LOG_LEVEL_CRITICAL, &OnToolkitLog, this);
    static const bool writerSet = [] {
        g_log_set_writer_func(&WriteLogEntry, nullptr, nullptr);
        return true;
    }();
    (void)writerSet;
    previous = g_activeCounter;
    g_activeCounter = this;
}

ToolkitCriticals::~ToolkitCriticals()
{
    if (handler)
        g_log_remove_handler(kDomain, handler);
    g_activeCounter = previous;
}

void ToolkitCriticals::Record(const char* message)
{
    if (count++ == 0)
        first = wxString::FromUTF8(message ? message : "");
}

} // namespace kestro::test

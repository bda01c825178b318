#include "support/guitest.h"

#include <dlfcn.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace kestro::test {

static void RunOnce()
{
    if (wxEventLoopBase *loop = wxEventLoopBase::GetActive()) {
        loop->DispatchTimeout(10);
    } else if (wxTheApp) {
        // Outside any running loop (a test body): let the toolkit deliver its pending input too.
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
}

bool PumpUntil(const std::function<bool()> &cond, int timeoutMs)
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

wxString SaveScreenshot(wxWindow *window, const wxString &name)
{
    // Every window a test shows for its picture is also checked for clipped text.
    if (window && window->IsShown()) {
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
    for (wxWindow *top : wxTopLevelWindows) {
        if (top->IsShown()) {
            top->Refresh();
            top->Update();
        }
    }
    Pump(150);
    window->Update();
    Pump(100);
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxString();
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC target(bitmap);
    // The window's own pixels, then: where another window covers it, the toolkit may hold nothing for
    // the covered part (it reads black); that part is taken from the screen, as a person sees it.
    {
        wxClientDC source(window);
        target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    const wxRect onScreen(origin, size);
    const wxWindow *own = wxGetTopLevelParent(window);
    // A window's own parents lie beneath it (a dialog stays above the window it belongs to).
    const auto isParentOfOwn = [own](const wxWindow *top) {
        for (const wxWindow *p = own ? own->GetParent() : nullptr; p; p = p->GetParent())
            if (p == top)
                return true;
        return false;
    };
    for (wxWindow *top : wxTopLevelWindows) {
        if (top == own || !top->IsShown() || isParentOfOwn(top))
            continue;
        wxRect covered = top->GetScreenRect().Intersect(onScreen);
        if (covered.IsEmpty())
            continue;
        covered.Offset(-origin.x, -origin.y);
        target.SelectObject(wxNullBitmap);
        const wxImage picture = bitmap.ConvertToImage().GetSubImage(covered);
        target.SelectObject(bitmap);
        const unsigned char *rgb = picture.GetData();
        bool black = true;
        for (long i = 0, n = 3L * picture.GetWidth() * picture.GetHeight(); black && i < n; ++i)
            black = rgb[i] == 0;
        if (black) {
            wxScreenDC screen;
            target.Blit(covered.x, covered.y, covered.width, covered.height, &screen, origin.x + covered.x,
                        origin.y + covered.y);
        }
    }
    target.SelectObject(wxNullBitmap);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = dir + "/" + name + ".png";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG) ? path : wxString();
}

// ---- the toolkit's critical warnings ----

namespace {
// The log functions of the toolkit's base library, found at run time (its headers are not ours to
// include here).
using LogFunction = void (*)(const char *, int, const char *, void *);
using SetHandler = unsigned (*)(const char *, int, LogFunction, void *);
using RemoveHandler = void (*)(const char *, unsigned);
using DefaultHandler = void (*)(const char *, int, const char *, void *);
constexpr int kLevelCritical = 1 << 3;
constexpr const char *kDomain = "Gtk";
} // namespace

ToolkitCriticals::ToolkitCriticals()
{
    static auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "g_log_set_handler"));
    if (set)
        handler = set(kDomain, kLevelCritical, &ToolkitCriticals::OnLog, this);
}

ToolkitCriticals::~ToolkitCriticals()
{
    static auto remove = reinterpret_cast<RemoveHandler>(dlsym(RTLD_DEFAULT, "g_log_remove_handler"));
    if (remove && handler)
        remove(kDomain, handler);
}

void ToolkitCriticals::OnLog(const char *domain, int level, const char *message, void *self)
{
    auto *counter = static_cast<ToolkitCriticals *>(self);
    if (counter->count++ == 0)
        counter->first = wxString::FromUTF8(message ? message : "");
    static auto fallback = reinterpret_cast<DefaultHandler>(dlsym(RTLD_DEFAULT, "g_log_default_handler"));
    if (fallback)
        fallback(domain, level, message, nullptr);
}

} // namespace kestro::test

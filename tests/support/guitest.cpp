#include "support/guitest.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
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
    if (window && window->IsShown()) {
        window->Update();
        Pump(50);
        if (wxGetEnv("KESTRO_CLIP_REPORT", nullptr)) {
            for (const wxString &line : FindClippedText(window))
                fprintf(stderr, "CLIP %s: %s\n", (const char *)name.utf8_str(), (const char *)line.utf8_str());
        }
    }
    wxString dir;
    if (!wxGetEnv("KESTRO_SCREENSHOT_DIR", &dir) || dir.empty() || !window)
        return wxString();
    window->Update();
    Pump(100);
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxString();
    wxClientDC source(window);
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    target.SelectObject(wxNullBitmap);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = dir + "/" + name + ".png";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG) ? path : wxString();
}

} // namespace kestro::test

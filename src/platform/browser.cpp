#include "platform/browser.h"

#include <wx/log.h>
#include <wx/utils.h>

BrowserLauncher::~BrowserLauncher() = default;

bool BrowserLauncher::Open(const wxString& address)
{
    if (!IsOpenableWebAddress(address)) {
        wxLogMessage("Refused to open the address \"%s\": only http and https addresses are opened.", address);
        return false;
    }
    return Launch(address);
}

bool DefaultBrowserLauncher::Launch(const wxString& address)
{
    return wxLaunchDefaultBrowser(address);
}

namespace {

BrowserLauncher* g_launcher = nullptr;

} // namespace

BrowserLauncher& GetBrowserLauncher()
{
    static DefaultBrowserLauncher browser;
    return g_launcher ? *g_launcher : browser;
}

BrowserLauncher* SetBrowserLauncher(BrowserLauncher* launcher)
{
    BrowserLauncher* old = g_launcher;
    g_launcher = launcher;
    return old;
}

#include "platform/browser.h"

#include <wx/log.h>
#include <wx/uri.h>
#include <wx/utils.h>

bool IsOpenableWebAddress(const wxString& address)
{
    // Blanks and control characters have no place in an address to open.
    for (wxUniChar c : address)
        if (c.GetValue() <= 32 || c.GetValue() == 127)
            return false;
    wxURI uri;
    if (!uri.Create(address) || !uri.HasScheme() || !uri.HasServer() || uri.GetServer().empty())
        return false;
    const wxString scheme = uri.GetScheme().Lower();
    if (scheme != "http" && scheme != "https")
        return false;
    // "http:host" without the slashes has no authority part.
    return address.Lower().StartsWith(scheme + "://");
}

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

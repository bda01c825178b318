/*
 * Checks an address before a launcher gets it. Open and OpenMail do the checking in the base class
 * and pass only accepted text to the virtual Launch, so a derived launcher need not repeat it.
 * GetBrowserLauncher then picks the installed launcher, or a built-in default when none is
 * installed.
 */
#include "platform/browser.h"

#include <wx/log.h>
#include <wx/utils.h>

bool IsPlainMailAddress(const wxString& address)
{
    const size_t at = address.find('@');
    if (at == wxString::npos || at == 0 || at + 1 >= address.length() || address.find('@', at + 1) != wxString::npos)
        return false;
    for (size_t i = 0; i < address.length(); ++i) {
        const wxUniChar c = address[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_' || (i < at && c == '+');
        if (!plain && i != at)
            return false;
    }
    return true;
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

bool BrowserLauncher::OpenMail(const wxString& address)
{
    if (!IsPlainMailAddress(address)) {
        wxLogMessage("Refused to open the mail address \"%s\": not a plain e-mail address.", address);
        return false;
    }
    return Launch("mailto:" + address);
}

bool DefaultBrowserLauncher::Launch(const wxString& address)
{
    return wxLaunchDefaultBrowser(address, wxBROWSER_NEW_WINDOW);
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
    // The pointer is not owned: the caller keeps the launcher alive while it is installed. Handing
    // the returned pointer back restores the earlier state, null included.
    BrowserLauncher* old = g_launcher;
    g_launcher = launcher;
    return old;
}

#pragma once
// Opening web pages in the user's default browser. Only addresses that pass IsOpenableWebAddress
// (http and https with a host) are opened; anything else is refused with a log line.
#include <wx/string.h>

#include <vector>

#include "platform/webaddress.h"

// True for a plain e-mail address (name @ domain: letters, digits and ".-_", "+" before the @), so that
// a "mailto:" link built from it carries no header fields or other parameters.
bool IsPlainMailAddress(const wxString& address);

class BrowserLauncher
{
public:
    virtual ~BrowserLauncher();
    // Opens the address when it is openable; false (nothing opened) otherwise.
    bool Open(const wxString& address);
    // Opens "mailto:" + the address when it is a plain e-mail address; false (nothing opened) otherwise.
    bool OpenMail(const wxString& address);

protected:
    // Hands an address that passed the check to the browser.
    virtual bool Launch(const wxString& address) = 0;
};

// The toolkit's default-browser call.
class DefaultBrowserLauncher : public BrowserLauncher
{
protected:
    bool Launch(const wxString& address) override;
};

// Keeps every address it was asked to launch (after the check).
class RecordingBrowserLauncher : public BrowserLauncher
{
public:
    std::vector<wxString> launched;

protected:
    bool Launch(const wxString& address) override
    {
        launched.push_back(address);
        return true;
    }
};

// The program's launcher (the default browser until another is installed).
BrowserLauncher& GetBrowserLauncher();
// Installs a launcher (null: the default one) and returns the one installed before.
BrowserLauncher* SetBrowserLauncher(BrowserLauncher* launcher);

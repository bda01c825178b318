// The main window's general windows: the About box, the web page window and the explorer.
#include "app/aboutdialog.h"
#include "widgets/attention.h"
#include "widgets/modalguard.h"
#include "widgets/showwindow.h"
#include "app/clientframe.h"
#include "app/core.h"
#include "app/explorerdialog.h"
#include "app/webframe.h"
#include "bidding/claimdialog.h"
#include "platform/browser.h"
#include "platform/resources.h"
#include "protocol/connection.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/errors.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <stdexcept>
#include <utility>

void ClientFrame::ShowAboutDialog()
{
    auto* dialog = new AboutDialog(this, AboutDialog::ID_DIALOG, "About", wxDefaultPosition, wxSize(320, 250),
                                   wxDEFAULT_DIALOG_STYLE);
    kestro::widgets::RunModal(dialog);
    // RunModal has returned by now; a wxWidgets window is given up with Destroy and not with
    // delete.
    dialog->Destroy();
}

void ClientFrame::ShowWebPage(const wxString& address)
{
    // A reconnect count of 0 or more holds the page back; a negative one, or no connection, lets
    // it through.
    if (connection && connection->GetReconnectAttempts() >= 0)
        return;
    if (!IsOpenableWebAddress(address)) {
        CorePrint(wxString::Format("Refused to show the address '%s': not an http or https address", address));
        return;
    }
    // Without a web view on this system the page goes to the browser, as the web window would send it.
    // In the browser, a page opens once a minute at most, and no more than a few a minute.
    if (!WebFrame::IsAvailable()) {
        const wxLongLong now = wxGetUTCTimeMillis();
        // Pages are added at the back, so the oldest is in front and the loop can stop at the
        // first one that is still recent.
        while (!browserPages.empty() && now - browserPages.front().second > BROWSER_PAGE_MS)
            browserPages.pop_front();
        for (const auto& page : browserPages)
            if (page.first == address) {
                CorePrint("Web page opened in the last minute not opened again: " + address.Left(200));
                return;
            }
        if (browserPages.size() >= MAX_UNASKED_WINDOWS) {
            CorePrint("Too many web pages in a minute; not opened: " + address.Left(200));
            return;
        }
        // The address is stored as it was given, before the version parameter is added, so that
        // the comparison above matches next time. The page counts even if the browser fails to
        // open it.
        browserPages.emplace_back(address, now);
        GetBrowserLauncher().Open(AppendVersionParameter(address));
        return;
    }
    if (!webWindow) {
        webWindow = new WebFrame(this, WebFrame::ID_FRAME, "Kestrovane", wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER);
        // Needed so that webWindow becomes null when the window is destroyed; the next page then
        // makes a new one, while an open window is reused.
        WatchChildDestruction();
    }
    static_cast<WebFrame*>(webWindow)->LoadURL(address);
}

void ClientFrame::WatchChildDestruction()
{
    // A second Bind would run the handler twice for each event, hence the flag. Destroy events are
    // command events and travel up to the parent, so the frame hears of its children here.
    if (!childDestructionWatched) {
        Bind(wxEVT_DESTROY, &ClientFrame::OnChildDestroyed, this);
        childDestructionWatched = true;
    }
}

void ClientFrame::OnChildDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // The object is being destroyed, so its address is compared and nothing in it is used.
    wxObject* gone = event.GetEventObject();
    if (webWindow && gone == webWindow)
        webWindow = nullptr;
    // The casts bring claimResponse to the wxObject pointer that the event gives, so that the two
    // addresses can be compared.
    if (claimResponse && gone == static_cast<wxObject*>(static_cast<wxWindow*>(claimResponse)))
        claimResponse = nullptr;
}

JorvExplorerDialog* ClientFrame::ShowExplorer()
{
    // Outside debug mode there is no explorer, and callers get null.
    if (!g_core || !g_core->IsDebug())
        return nullptr;
    auto* explorer = new JorvExplorerDialog(this, wxID_ANY, "Explorer");
    const CConfig* config = GetConfig();
    explorer->LoadPage(config ? config->WebBase : wxString());
    return explorer;
}

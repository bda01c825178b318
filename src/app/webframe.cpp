#include "app/webframe.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/webview.h>

#include "platform/browser.h"
#include "settings/appservices.h"
#include "settings/version.h"

wxIMPLEMENT_CLASS(WebFrame, wxFrame);

wxBEGIN_EVENT_TABLE(WebFrame, wxFrame)
    EVT_CLOSE(WebFrame::OnClose)
wxEND_EVENT_TABLE()

wxString AppendVersionParameter(const wxString& url)
{
    return url + (url.Contains("?") ? "&" : "?") + "version=" + GetVersionNumber();
}

WebFrame::WebFrame() = default;

WebFrame::WebFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style)
{
    Create(parent, id, title, pos, size, style);
}

bool WebFrame::IsAvailable()
{
    return wxWebView::IsBackendAvailable(wxWebViewBackendWebKit) ||
           wxWebView::IsBackendAvailable(wxWebViewBackendDefault);
}

bool WebFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                      const wxSize& size, long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, style, "frame"))
        return false;
    CreateControls();
    LoadCaptions();
    if (auto* top = wxDynamicCast(parent, wxTopLevelWindow))
        SetIcons(top->GetIcons());
    SetName("WebFrame");
    SetSize(700, 550);
    CentreOnParent();
    return true;
}

void WebFrame::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    const char* backend =
        wxWebView::IsBackendAvailable(wxWebViewBackendWebKit) ? wxWebViewBackendWebKit : wxWebViewBackendDefault;
    webView = wxWebView::New(this, ID_WEBVIEW, "about:blank", wxDefaultPosition, wxDefaultSize, backend, 0,
                             "wxWebView");
    if (!webView)
        return;
    sizer->Add(webView, 1, wxEXPAND, 0);
    webView->Bind(wxEVT_WEBVIEW_LOADED, &WebFrame::OnLoaded, this);
    webView->Bind(wxEVT_WEBVIEW_NEWWINDOW, &WebFrame::OnNewWindow, this);
    webView->Bind(wxEVT_WEBVIEW_NAVIGATING, &WebFrame::OnNavigating, this);
    webView->Bind(wxEVT_WEBVIEW_ERROR, &WebFrame::OnError, this);
}

void WebFrame::LoadCaptions()
{
    SetTitle("Kestrovane");
}

bool WebFrame::LoadURL(const wxString& url)
{
    if (!IsOpenableWebAddress(url)) {
        CorePrint(wxString::Format("Refused to show the address '%s': not an http or https address", url));
        return false;
    }
    currentUrl = AppendVersionParameter(url);
    if (webView)
        webView->LoadURL(currentUrl);
    return webView != nullptr;
}

void WebFrame::OnClose(wxCloseEvent&)
{
    Destroy();
}

void WebFrame::OnLoaded(wxWebViewEvent& event)
{
    // The web view reports its blank start page too; only a real page shows the window.
    if (event.GetURL() == "about:blank")
        return;
    // After a failed load the web view reports its own error page as loaded: it shows nothing.
    if (!failedUrl.empty() && event.GetURL() == failedUrl)
        return;
    if (!IsShown())
        Show();
}

void WebFrame::OnNewWindow(wxWebViewEvent& event)
{
    // The page stays; the link goes to the browser when it is an http or https address.
    const wxString url = event.GetURL();
    if (!IsOpenableWebAddress(url)) {
        CorePrint(wxString::Format("Refused to open the address '%s': not an http or https address", url));
        return;
    }
    GetBrowserLauncher().Open(AppendVersionParameter(url));
}

void WebFrame::OnNavigating(wxWebViewEvent& event)
{
    const wxString url = event.GetURL();
    if (url == "about:blank" || IsOpenableWebAddress(url)) {
        failedUrl.clear();
        return;
    }
    CorePrint(wxString::Format("Refused to follow the address '%s': not an http or https address", url));
    event.Veto();
}

void WebFrame::OnError(wxWebViewEvent& event)
{
    // A page that cannot be loaded shows nothing; the event goes no further.
    failedUrl = event.GetURL();
}

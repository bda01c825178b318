#pragma once
// The web page window: a frame holding only the web view, shown once a page has loaded. Every
// address it loads or hands to the browser carries the client's version number; only http and
// https addresses are loaded, followed or handed on.
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/icon.h>

class wxWebView;
class wxWebViewEvent;

// url + ("?" or "&") + "version=" + the client's version number.
wxString AppendVersionParameter(const wxString& url);

class WebFrame : public wxFrame
{
public:
    enum
    {
        ID_FRAME = 10207,
        ID_WEBVIEW = 10000,
    };

    WebFrame();
    WebFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
             long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void LoadCaptions();
    // Loads the address (with the version parameter) in the background; false when it is refused.
    bool LoadURL(const wxString& url);
    const wxString& GetCurrentURL() const { return currentUrl; }
    wxWebView* GetWebView() const { return webView; }
    // True when the toolkit has a web view back end on this system.
    static bool IsAvailable();

    static bool ShowToolTips() { return true; }
    static wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    static wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

private:
    void OnClose(wxCloseEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnNavigating(wxWebViewEvent& event);
    void OnError(wxWebViewEvent& event);

    wxString currentUrl;
    // The address whose load failed last (until the next navigation).
    wxString failedUrl;
    wxWebView* webView = nullptr;

    wxDECLARE_CLASS(WebFrame);
    wxDECLARE_EVENT_TABLE();
};

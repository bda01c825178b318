#pragma once
// The web page window: a frame holding only the web view, shown once a page has loaded. Every
// address it loads or hands to the browser carries the client's version number; only http and
// https addresses are loaded, followed or handed on. The web view comes from the web view module
// (app/webviewmodule.h), loaded on first use.
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/icon.h>

#include "app/webviewmodule.h"

#include <vector>

// Where the program in exeDir looks for a file of its own that sits beside it (the web view module,
// the download program), in order: <exeDir>/../<libdir>/kestrovane (an installed program), then
// exeDir itself (the build tree).
std::vector<wxString> CompanionFilePaths(const wxString& exeDir, const wxString& fileName);
// The same for the web view module.
std::vector<wxString> WebViewModulePaths(const wxString& exeDir);
// The folder the web view module is loaded from instead of the program's own (the tests use the
// build's module); before the first web page.
void SetWebViewModuleFolder(const wxString& folder);

// url + ("?" or "&") + "version=" + the client's version number.
wxString AppendVersionParameter(const wxString& url);

class WebFrame : public wxFrame, private WebViewListener
{
public:
    enum {
        ID_FRAME = 10207,
        ID_WEBVIEW = 10000,
    };

    WebFrame();
    WebFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
             long style);
    ~WebFrame() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void LoadCaptions();
    // Loads the address (with the version parameter) in the background; false when it is refused.
    bool LoadURL(const wxString& url);
    const wxString& GetCurrentURL() const { return currentUrl; }
    // The web view (a wxWebView made by the module); null without one.
    wxWindow* GetWebView() const { return webView; }
    // True when the web view module loads and the toolkit has a web view back end on this system.
    static bool IsAvailable();

    static bool ShowToolTips() { return true; }
    static wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    static wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

private:
    void OnClose(wxCloseEvent& event);
    void OnLoaded(const wxString& url) override;
    void OnNewWindow(const wxString& url) override;
    bool OnNavigating(const wxString& url) override;
    void OnError(const wxString& url) override;

    wxString currentUrl;
    // The address whose load failed last (until the next navigation).
    wxString failedUrl;
    wxWindow* webView = nullptr;

    wxDECLARE_CLASS(WebFrame);
    wxDECLARE_EVENT_TABLE();
};

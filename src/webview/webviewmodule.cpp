// The web view module (kestro_webview.so): the entry points of app/webviewmodule.h on wxWebView.
#include "app/webviewmodule.h"

#include <wx/webview.h>

namespace {

// Falls back to the default backend without checking it; kestro_webview_available tells beforehand
// whether either one exists.
const char* Backend()
{
    return wxWebView::IsBackendAvailable(wxWebViewBackendWebKit) ? wxWebViewBackendWebKit : wxWebViewBackendDefault;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int kestro_webview_interface()
{
    return KESTRO_WEBVIEW_INTERFACE;
}

__attribute__((visibility("default"))) bool kestro_webview_available()
{
    return wxWebView::IsBackendAvailable(wxWebViewBackendWebKit) ||
           wxWebView::IsBackendAvailable(wxWebViewBackendDefault);
}

// The view is a child of the parent window, which destroys it. It starts on a blank page, and null
// comes back when no view could be made.
__attribute__((visibility("default"))) wxWindow* kestro_webview_create(wxWindow* parent, int id,
                                                                       WebViewListener* listener)
{
    wxWebView* view =
        wxWebView::New(parent, id, "about:blank", wxDefaultPosition, wxDefaultSize, Backend(), 0, "wxWebView");
    if (!view)
        return nullptr;
    // The handlers capture the bare listener pointer, so the listener must be non-null and stay
    // alive as long as the view can send events.
    view->Bind(wxEVT_WEBVIEW_LOADED, [listener](wxWebViewEvent& event) { listener->OnLoaded(event.GetURL()); });
    view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [listener](wxWebViewEvent& event) { listener->OnNewWindow(event.GetURL()); });
    view->Bind(wxEVT_WEBVIEW_NAVIGATING, [listener](wxWebViewEvent& event) {
        // A false answer from the listener stops the navigation before the page loads.
        if (!listener->OnNavigating(event.GetURL()))
            event.Veto();
    });
    view->Bind(wxEVT_WEBVIEW_ERROR, [listener](wxWebViewEvent& event) { listener->OnError(event.GetURL()); });
    return view;
}

__attribute__((visibility("default"))) void kestro_webview_load(wxWindow* view, const wxString& url)
{
    // A null window or one that is not a web view is ignored.
    if (auto* web = dynamic_cast<wxWebView*>(view))
        web->LoadURL(url);
}

} // extern "C"

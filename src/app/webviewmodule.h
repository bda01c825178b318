#pragma once
// The web view lives in a module of its own, kestro_webview.so, loaded with the first web page: the
// web engine and the hundred-odd libraries it pulls in stay out of the program's start-up. The
// program and the module share only this: a listener for the view's events and a few C entry
// points, looked up by name. Both sides use the same wxWidgets libraries, so wx types pass through.
#include <wx/string.h>

class wxWindow;

// What the web window hears from its view. Called on the GUI thread while the view lives.
class WebViewListener
{
public:
    // A page (the blank start page too) has finished loading.
    virtual void OnLoaded(const wxString& url) = 0;
    // The page asks for a new window showing the address.
    virtual void OnNewWindow(const wxString& url) = 0;
    // The view is about to go to the address; false stops it.
    virtual bool OnNavigating(const wxString& url) = 0;
    // The address could not be loaded.
    virtual void OnError(const wxString& url) = 0;

protected:
    ~WebViewListener() = default;
};

// The version of this interface; a module of another version is not used.
#define KESTRO_WEBVIEW_INTERFACE 1
// The module's file name, next to the program in the build tree and in <libdir>/kestrovane once
// installed.
#define KESTRO_WEBVIEW_MODULE_FILE "kestro_webview.so"

extern "C" {
// KESTRO_WEBVIEW_INTERFACE of the module.
int kestro_webview_interface();
// True when the toolkit has a web view back end on this system.
bool kestro_webview_available();
// A web view with that id in parent, showing a blank page, telling listener (which outlives it)
// of its events; null when none can be made.
wxWindow* kestro_webview_create(wxWindow* parent, int id, WebViewListener* listener);
// Loads the address in a view made by kestro_webview_create.
void kestro_webview_load(wxWindow* view, const wxString& url);
}

using KestroWebViewInterfaceFn = int (*)();
using KestroWebViewAvailableFn = bool (*)();
using KestroWebViewCreateFn = wxWindow* (*)(wxWindow*, int, WebViewListener*);
using KestroWebViewLoadFn = void (*)(wxWindow*, const wxString&);

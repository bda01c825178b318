#include "app/webframe.h"

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/toplevel.h>

#include <sys/stat.h>

#include "platform/browser.h"
#include "settings/appservices.h"
#include "settings/version.h"
#include "widgets/showwindow.h"
#include "widgets/toplevelstyle.h"

#include <vector>

wxIMPLEMENT_CLASS(WebFrame, wxFrame);

wxBEGIN_EVENT_TABLE(WebFrame, wxFrame)
    EVT_CLOSE(WebFrame::OnClose)
wxEND_EVENT_TABLE()

namespace {

// The module's entry points once it is loaded.
struct WebViewModule {
    bool tried = false;
    bool loaded = false;
    KestroWebViewAvailableFn available = nullptr;
    KestroWebViewCreateFn create = nullptr;
    KestroWebViewLoadFn load = nullptr;
};

// Function-local statics: nothing here depends on the order of static initialisation.
WebViewModule& Module()
{
    static WebViewModule module;
    return module;
}

wxString& ModuleFolder()
{
    static wxString folder;
    return folder;
}

bool IsRegularFile(const wxString& path)
{
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Loads the module once; it stays loaded for the rest of the run. Null when there is none.
const WebViewModule* LoadModule()
{
    WebViewModule& module = Module();
    if (module.tried)
        return module.loaded ? &module : nullptr;
    module.tried = true;
    std::vector<wxString> paths;
    if (ModuleFolder().empty())
        paths = WebViewModulePaths(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    else
        paths.push_back(wxFileName(ModuleFolder(), KESTRO_WEBVIEW_MODULE_FILE).GetFullPath());
    for (const wxString& path : paths) {
        if (!IsRegularFile(path))
            continue;
        wxDynamicLibrary library;
        {
            wxLogNull quiet;
            library.Load(path, wxDL_NOW | wxDL_VERBATIM);
        }
        if (!library.IsLoaded()) {
            CorePrint(wxString::Format("The web view module '%s' could not be loaded", path));
            continue;
        }
        const auto version =
            reinterpret_cast<KestroWebViewInterfaceFn>(library.RawGetSymbol("kestro_webview_interface"));
        module.available = reinterpret_cast<KestroWebViewAvailableFn>(library.RawGetSymbol("kestro_webview_available"));
        module.create = reinterpret_cast<KestroWebViewCreateFn>(library.RawGetSymbol("kestro_webview_create"));
        module.load = reinterpret_cast<KestroWebViewLoadFn>(library.RawGetSymbol("kestro_webview_load"));
        // Never unloaded: the toolkit keeps classes and callbacks of the web engine.
        library.Detach();
        if (version && version() == KESTRO_WEBVIEW_INTERFACE && module.available && module.create && module.load) {
            module.loaded = true;
            return &module;
        }
        CorePrint(wxString::Format("The web view module '%s' does not fit this program", path));
        module.available = nullptr;
        module.create = nullptr;
        module.load = nullptr;
    }
    return nullptr;
}

} // namespace

std::vector<wxString> CompanionFilePaths(const wxString& exeDir, const wxString& fileName)
{
    wxFileName installed = wxFileName::DirName(KESTRO_INSTALL_LIBDIR);
    if (!installed.IsAbsolute()) {
        const wxFileName libDir = installed;
        installed = wxFileName::DirName(exeDir);
        installed.AppendDir("..");
        for (const wxString& dir : libDir.GetDirs())
            installed.AppendDir(dir);
    }
    installed.AppendDir("kestrovane");
    std::vector<wxString> paths;
    for (wxFileName file : {installed, wxFileName::DirName(exeDir)}) {
        file.SetFullName(fileName);
        file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        paths.push_back(file.GetFullPath());
    }
    return paths;
}

std::vector<wxString> WebViewModulePaths(const wxString& exeDir)
{
    return CompanionFilePaths(exeDir, KESTRO_WEBVIEW_MODULE_FILE);
}

void SetWebViewModuleFolder(const wxString& folder)
{
    ModuleFolder() = folder;
    // A module already loaded stays; otherwise the next web page looks in the new folder.
    if (!Module().loaded)
        Module().tried = false;
}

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

WebFrame::~WebFrame()
{
    // The view reports to this frame: it goes while the frame is still whole.
    DestroyChildren();
}

bool WebFrame::IsAvailable()
{
    const WebViewModule* module = LoadModule();
    return module && module->available();
}

bool WebFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                      long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    CreateControls();
    LoadCaptions();
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(parent))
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
    const WebViewModule* module = LoadModule();
    if (!module || !module->available())
        return;
    webView = module->create(this, ID_WEBVIEW, this);
    if (webView)
        sizer->Add(webView, 1, wxEXPAND, 0);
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
        Module().load(webView, currentUrl);
    return webView != nullptr;
}

void WebFrame::OnClose(wxCloseEvent&)
{
    Destroy();
}

void WebFrame::OnLoaded(const wxString& url)
{
    // The web view reports its blank start page too; only a real page shows the window.
    if (url == "about:blank")
        return;
    // After a failed load the web view reports its own error page as loaded: it shows nothing.
    if (!failedUrl.empty() && url == failedUrl)
        return;
    if (!IsShown())
        kestro::widgets::BringToFront(this);
}

void WebFrame::OnNewWindow(const wxString& url)
{
    // The page stays; the link goes to the browser when it is an http or https address.
    if (!IsOpenableWebAddress(url)) {
        CorePrint(wxString::Format("Refused to open the address '%s': not an http or https address", url));
        return;
    }
    GetBrowserLauncher().Open(AppendVersionParameter(url));
}

bool WebFrame::OnNavigating(const wxString& url)
{
    if (url == "about:blank" || IsOpenableWebAddress(url)) {
        failedUrl.clear();
        return true;
    }
    CorePrint(wxString::Format("Refused to follow the address '%s': not an http or https address", url));
    return false;
}

void WebFrame::OnError(const wxString& url)
{
    // A page that cannot be loaded shows nothing.
    failedUrl = url;
}

// The web view module in a program that, like kestrovane, does not link the web engine: nothing of
// it is loaded before the first web page; a missing or broken module leaves the web window without
// a view; the build's module loads late and shows the page.
#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <fstream>
#include <string>

#include "app/webframe.h"
#include "httpstub.h"
#include "support/guitest.h"
#include "support/settingsenv.h"

using kestro::test::PumpUntil;
using kestro::test::ScopedConfig;
using kestro::test::TempFolder;

namespace {

// True when a library of the web view or its engine is mapped into this process.
bool WebEngineLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        for (const char* name : {"kestro_webview.so", "wx_gtk3u_webview", "libwebkit2gtk"})
            if (line.find(name) != std::string::npos)
                return true;
    return false;
}

WebFrame* NewWebFrame()
{
    return new WebFrame(nullptr, WebFrame::ID_FRAME, "Kestrovane", wxDefaultPosition, wxSize(400, 300),
                        wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER);
}

TEST(WebViewModule, LoadedWithTheFirstPageAndWithoutItTheWindowHasNoView)
{
    ScopedConfig config;
    apptest::HttpStub http;
    EXPECT_FALSE(WebEngineLoaded());

    // No module in the folder, then a file of that name that is no library: no view, nothing shown.
    TempFolder folder;
    SetWebViewModuleFolder(folder.File(""));
    for (bool broken : {false, true}) {
        if (broken) {
            wxFFile file(folder.File(KESTRO_WEBVIEW_MODULE_FILE), "w");
            file.Write("not a library");
        }
        SetWebViewModuleFolder(folder.File(""));
        EXPECT_FALSE(WebFrame::IsAvailable()) << broken;
        WebFrame* frame = NewWebFrame();
        EXPECT_EQ(frame->GetWebView(), nullptr) << broken;
        EXPECT_FALSE(frame->LoadURL(wxString(http.Base()) + "/page")) << broken;
        ASSERT_TRUE(kestro::test::RunQueued());
        EXPECT_FALSE(frame->IsShown()) << broken;
        kestro::test::DestroyNow(frame);
    }
    EXPECT_FALSE(WebEngineLoaded());

    // The build's module: loaded now, its page shows the window.
    SetWebViewModuleFolder(KESTRO_WEBVIEW_MODULE_DIR);
    if (!WebFrame::IsAvailable())
        GTEST_SKIP() << "no web view back end";
    EXPECT_TRUE(WebEngineLoaded());
    WebFrame* frame = NewWebFrame();
    ASSERT_NE(frame->GetWebView(), nullptr);
    ASSERT_TRUE(frame->LoadURL(wxString(http.Base()) + "/page"));
    EXPECT_TRUE(PumpUntil([&] { return frame->IsShown(); }, 15000));
    EXPECT_FALSE(http.Requests().empty());
    kestro::test::DestroyNow(frame);
}

TEST(WebViewModule, LookedForWhereItIsInstalledThenNextToTheProgram)
{
    // KESTRO_INSTALL_LIBDIR is the folder the module is installed under (<libdir>/kestrovane).
    const std::vector<wxString> expected = {"/opt/kv/" KESTRO_INSTALL_LIBDIR "/kestrovane/kestro_webview.so",
                                            "/opt/kv/bin/kestro_webview.so"};
    EXPECT_EQ(WebViewModulePaths("/opt/kv/bin"), expected);
    EXPECT_EQ(WebViewModulePaths("/opt/kv/bin/"), expected);
}

} // namespace

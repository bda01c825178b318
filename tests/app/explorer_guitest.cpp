// The page explorer of the debug mode: it fetches the club's page from a loopback web server,
// follows links inside itself, sends links for a new window to the default browser, fetches web
// addresses only, and reloads with its Load button.
#include "appfixture.h"

#include <wx/button.h>
#include <wx/filesys.h>
#include <wx/fs_inet.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>

#include <algorithm>

#include "app/explorerdialog.h"
#include "app/menuids.h"
#include "app/webframe.h"
#include "httpstub.h"
#include "platform/browser.h"
#include "settings/version.h"

namespace {

using kestro::test::Pump;
using kestro::test::PumpUntil;

class Explorer : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The internet handler the program registers at start.
        static bool internet = false;
        if (!internet) {
            wxFileSystem::AddHandler(new wxInternetFSHandler);
            internet = true;
        }
        SetBrowserLauncher(&browser);
        config->ServerHost0 = "127.0.0.1";
        config->ServerPort = 1;
    }
    void TearDown() override
    {
        AppTest::TearDown();
        SetBrowserLauncher(nullptr);
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    JorvExplorerDialog* FindExplorer() const
    {
        for (wxWindow* child : frame->GetChildren())
            if (auto* explorer = dynamic_cast<JorvExplorerDialog*>(child))
                return explorer;
        return nullptr;
    }
    size_t RequestsFor(const std::string& path) const
    {
        const auto lines = web.Requests();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find("GET " + path) == 0; });
    }
    void Click(JorvExplorerDialog* explorer, const wxString& href, const wxString& target = wxString())
    {
        wxHtmlLinkInfo link(href, target);
        wxHtmlLinkEvent event(JorvExplorerDialog::ID_HTML, link);
        event.SetEventObject(explorer->m_html);
        explorer->m_html->GetEventHandler()->ProcessEvent(event);
    }

    apptest::HttpStub web;
    RecordingBrowserLauncher browser;
};

TEST_F(Explorer, InDebugModeTheMenuOpensTheClubPageAndLinksAreFollowed)
{
    core->SetDebug(true);
    MakeFrame();
    config->WebBase = wxString::FromUTF8(web.Base()) + "/club/";
    ASSERT_NE(frame->GetMenuBar()->FindItem(ID_DEBUG_EXPLORER), nullptr);
    const std::string base = "/club/?version=" + std::string(GetVersionNumber().utf8_str());
    web.Serve(base, "<html><body><h1>Welcome to the club</h1>"
                    "<p><a href=\"" +
                        web.Base() +
                        "/club/news.html\">News</a> "
                        "<a href=\"https://example.org/rules\" target=\"_blank\">Rules</a></p></body></html>");
    web.Serve("/club/news.html?version=" + std::string(GetVersionNumber().utf8_str()),
              "<html><body><h2>Club news</h2></body></html>");

    Command(ID_DEBUG_EXPLORER);
    JorvExplorerDialog* explorer = FindExplorer();
    ASSERT_TRUE(explorer);
    ASSERT_TRUE(PumpUntil([&] { return explorer->IsShown(); }, 5000)) << "shown by the first load";
    EXPECT_EQ(explorer->GetName(), "JorvExplorer");
    EXPECT_EQ(explorer->m_html->GetName(), "htmlWindow");
    EXPECT_TRUE(explorer->m_load->IsShown()) << "Load in debug mode";
    EXPECT_EQ(RequestsFor(base), 1u);
    EXPECT_TRUE(explorer->m_html->ToText().Contains("Welcome to the club"));
    Pump(300);
    kestro::test::SaveScreenshot(explorer, "explorer_dialog");

    // A link for a new window goes to the browser as it is; the page stays.
    Click(explorer, "https://example.org/rules", "_blank");
    Pump(200);
    ASSERT_EQ(browser.launched.size(), 1u);
    EXPECT_EQ(browser.launched[0], "https://example.org/rules");
    EXPECT_TRUE(explorer->m_html->ToText().Contains("Welcome to the club"));

    // Any other link loads in the dialog, with the version parameter.
    Click(explorer, wxString::FromUTF8(web.Base()) + "/club/news.html");
    ASSERT_TRUE(PumpUntil([&] { return explorer->m_html->ToText().Contains("Club news"); }, 5000));
    EXPECT_TRUE(explorer->GetAddress().EndsWith("/club/news.html?version=" + GetVersionNumber()));

    // Links relative to the page shown: beside it, and from the top of its site.
    const std::string version = "?version=" + std::string(GetVersionNumber().utf8_str());
    web.Serve("/club/events.html" + version, "<html><body><h2>Club events</h2></body></html>");
    web.Serve("/about.html" + version, "<html><body><h2>About the club</h2></body></html>");
    Click(explorer, "events.html");
    ASSERT_TRUE(PumpUntil([&] { return explorer->m_html->ToText().Contains("Club events"); }, 5000));
    EXPECT_EQ(RequestsFor("/club/events.html" + version), 1u);
    Click(explorer, "/about.html");
    ASSERT_TRUE(PumpUntil([&] { return explorer->m_html->ToText().Contains("About the club"); }, 5000));
    EXPECT_EQ(explorer->GetAddress(), wxString::FromUTF8(web.Base()) + "/about.html" + version);

    // Local files and other schemes are never fetched; the page stays.
    Click(explorer, "file:///etc/passwd");
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_TRUE(explorer->m_html->ToText().Contains("About the club"));
    EXPECT_TRUE(browser.launched.size() == 1u);

    // Load fetches the current address again.
    Click(explorer, wxString::FromUTF8(web.Base()) + "/club/");
    ASSERT_TRUE(PumpUntil([&] { return RequestsFor(base) == 2u; }, 5000));
    ASSERT_TRUE(kestro::test::PressButton(explorer, JorvExplorerDialog::ID_LOAD));
    ASSERT_TRUE(PumpUntil([&] { return RequestsFor(base) == 3u; }, 5000));

    // Closing saves the place and ends the dialog.
    wxWeakRef<wxWindow> alive(explorer);
    explorer->Close();
    ASSERT_TRUE(PumpUntil([&] { return !alive; }, 3000));
    WindowPlacement placement;
    EXPECT_TRUE(config->RestoreWindowGeometry("JorvExplorer", 0, 0, PixelSize{1600, 1000}, placement));

    // A club address that is no web address opens nothing and leaves no hidden dialog behind.
    config->WebBase = "file:///etc/";
    Command(ID_DEBUG_EXPLORER);
    wxWeakRef<wxWindow> refused(FindExplorer());
    ASSERT_TRUE(refused);
    EXPECT_TRUE(PumpUntil([&] { return !refused; }, 3000));
}

TEST_F(Explorer, OutsideDebugModeThereIsNoWayInAndNoLoadButton)
{
    MakeFrame();
    EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_DEBUG_EXPLORER), nullptr);
    Command(ID_DEBUG_EXPLORER);
    EXPECT_EQ(frame->ShowExplorer(), nullptr);
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_EQ(FindExplorer(), nullptr);
    auto* explorer = new JorvExplorerDialog(frame, wxID_ANY, "Explorer");
    EXPECT_FALSE(explorer->m_load->IsShown());
    EXPECT_EQ(explorer->GetSize(), wxSize(700, 550));
    explorer->Destroy();
}

} // namespace

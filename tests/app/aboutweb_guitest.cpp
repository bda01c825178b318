// The About box and the web page window, alone and as the main window opens them.
#include <gtest/gtest.h>

#include <memory>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/statbmp.h>
#include <wx/webview.h>

#include "app/aboutdialog.h"
#include "app/appicons.h"
#include "app/webframe.h"
#include "appfixture.h"
#include "bidding/claimdialog.h"
#include "httpstub.h"
#include "platform/browser.h"
#include "protocol/connection.h"
#include "settings/version.h"
#include "support/settingsenv.h"

using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;
using kestro::test::ScopedConfig;
using kestro::test::ScopedLanguage;

namespace {

// The whole test program uses the build's web view module.
[[maybe_unused]] const bool webViewModuleFolderSet = (SetWebViewModuleFolder(KESTRO_WEBVIEW_MODULE_DIR), true);

// Installs a recording browser launcher while it lives.
struct ScopedLauncher {
    ScopedLauncher() { old = SetBrowserLauncher(&launcher); }
    ~ScopedLauncher() { SetBrowserLauncher(old); }
    RecordingBrowserLauncher launcher;
    BrowserLauncher* old = nullptr;
};

struct AboutSeen {
    wxString title, text, mailLabel, mailUrl, webLabel, webUrl;
    bool hasIcon = false;
    std::vector<wxString> launched;
};

void ClickLink(wxHyperlinkCtrl* link)
{
    wxHyperlinkEvent event(link, link->GetId(), link->GetURL());
    link->GetEventHandler()->ProcessEvent(event);
}

// Shows the box modally (through show), reads it, clicks both links and presses OK.
AboutSeen ShowAbout(const std::function<void()>& show, const char* screenshot = nullptr)
{
    AboutSeen seen;
    ScopedLauncher browser;
    ModalAnswerer answers;
    answers.Then([&](wxDialog* d) {
        auto* about = static_cast<AboutDialog*>(d);
        seen.title = about->GetTitle();
        seen.text = kestro::test::TextOf(about);
        seen.mailLabel = about->m_mail->GetLabel();
        seen.mailUrl = about->m_mail->GetURL();
        seen.webLabel = about->m_web->GetLabel();
        seen.webUrl = about->m_web->GetURL();
        seen.hasIcon = about->m_icon->GetBitmap().IsOk();
        if (screenshot) {
            Pump(100);
            kestro::test::SaveScreenshot(about, screenshot);
        }
        ClickLink(about->m_mail);
        ClickLink(about->m_web);
        kestro::test::PressButton(about, AboutDialog::ID_OK);
    });
    show();
    EXPECT_TRUE(answers.WaitDone());
    seen.launched = browser.launcher.launched;
    return seen;
}

AboutSeen ShowAbout(wxWindow* parent, const char* screenshot = nullptr)
{
    return ShowAbout(
        [&] {
            AboutDialog dialog(parent);
            EXPECT_EQ(dialog.ShowModal(), wxOK);
        },
        screenshot);
}

TEST(AboutDialog, ShowsTheProductVersionAndTheLinksOfTheAccountsClub)
{
    ScopedConfig config;
    ScopedLanguage english(1);
    config->ClubNL = config->ClubAU = 1;
    config->SetCurrentAccount(Account("alice", "", 2));
    wxFrame parent(nullptr, wxID_ANY, "parent");
    parent.SetIcons(MakeWindowIcons());

    const AboutSeen dutchClub = ShowAbout(&parent);
    EXPECT_EQ(dutchClub.title, "About Kestrovane");
    EXPECT_TRUE(dutchClub.text.Contains("Kestrovane " + GetVersionString()));
    EXPECT_TRUE(dutchClub.text.Contains("Information:"));
    EXPECT_TRUE(dutchClub.hasIcon);
    EXPECT_FALSE(config->ClubDomain.empty());
    EXPECT_EQ(dutchClub.mailLabel, config->SupportAddress);
    EXPECT_EQ(dutchClub.mailUrl, "mailto:" + config->SupportAddress);
    EXPECT_EQ(dutchClub.webLabel, "www." + config->ClubDomain);
    EXPECT_EQ(dutchClub.webUrl, "http://www." + config->ClubDomain);
    // Both links open through the program's launcher.
    EXPECT_EQ(dutchClub.launched,
              (std::vector<wxString>{"mailto:" + config->SupportAddress, "http://www." + config->ClubDomain}));

    // Another club: the next box shows its address and domain.
    config->SetCurrentAccount(Account("alice", "", 1));
    ASSERT_NE(config->ClubDomain, wxString(dutchClub.webLabel).Mid(4));
    const AboutSeen other = ShowAbout(&parent);
    EXPECT_EQ(other.webLabel, "www." + config->ClubDomain);
    EXPECT_EQ(other.mailLabel, config->SupportAddress);

    ScopedLanguage dutch(2);
    EXPECT_EQ(ShowAbout(&parent).title, dutch.Table().TranslateArgs("FDIALOGABOUT", "Kestrovane"));
}

TEST(AboutDialog, LinksFromOddSettingsOpenNothing)
{
    ScopedConfig config;
    ScopedLanguage english(1);
    wxFrame parent(nullptr, wxID_ANY, "parent");
    // Settings can come from a restored file: a mail address with parameters and a domain that
    // makes no http address open nothing.
    config->SupportAddress = "help@club.example?attach=/etc/passwd";
    config->ClubDomain = "club.example/x y";
    const AboutSeen seen = ShowAbout(&parent);
    EXPECT_TRUE(seen.launched.empty());
}

TEST(WebFrame, VersionParameterJoinsWithAQuestionMarkOrAnAmpersand)
{
    EXPECT_EQ(AppendVersionParameter("http://a.example/p"), "http://a.example/p?version=" + GetVersionNumber());
    EXPECT_EQ(AppendVersionParameter("http://a.example/p?x=1"), "http://a.example/p?x=1&version=" + GetVersionNumber());
    // Nothing is replaced: a second version parameter is added.
    EXPECT_EQ(AppendVersionParameter("http://a.example/p?version=1"),
              "http://a.example/p?version=1&version=" + GetVersionNumber());
}

class WebFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!WebFrame::IsAvailable())
            GTEST_SKIP() << "no web view back end";
        frame = new WebFrame(nullptr, WebFrame::ID_FRAME, "Kestrovane", wxDefaultPosition, wxSize(400, 300),
                             wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER);
    }
    void TearDown() override
    {
        if (frame)
            kestro::test::DestroyNow(frame);
    }
    void Send(wxEventType type, const wxString& url)
    {
        auto* view = dynamic_cast<wxWebView*>(frame->GetWebView());
        ASSERT_NE(view, nullptr);
        wxWebViewEvent event(type, view->GetId(), url, "_blank");
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
        lastAllowed = event.IsAllowed();
    }
    ScopedConfig config;
    apptest::HttpStub http;
    ScopedLauncher browser;
    WebFrame* frame = nullptr;
    bool lastAllowed = false;
};

TEST_F(WebFrameTest, ShownWhenThePageHasLoadedWithTheVersionParameter)
{
    EXPECT_EQ(frame->GetSize(), wxSize(700, 550));
    EXPECT_EQ(frame->GetTitle(), "Kestrovane");
    EXPECT_EQ(frame->GetName(), "WebFrame");
    EXPECT_FALSE(frame->IsShown());
    ASSERT_TRUE(frame->LoadURL(wxString(http.Base()) + "/show.php?loginproblem=11"));
    EXPECT_EQ(frame->GetCurrentURL(),
              wxString(http.Base()) + "/show.php?loginproblem=11&version=" + GetVersionNumber());
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShown(); }, 15000));
    const auto requests = http.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0],
              "GET /show.php?loginproblem=11&version=" + std::string(GetVersionNumber().utf8_str()) + " HTTP/1.1");
    // The web view draws the page on its own time, and again at the size the window manager gives
    // the window a moment after it is shown: the picture waits until the window's own pixels show
    // the page's heading (dark text at its top left).
    ASSERT_TRUE(kestro::test::WaitUntilOnScreen(frame));
    const auto headingDrawn = [&] {
        const wxSize area(200, 60);
        wxBitmap shot(area.x, area.y);
        {
            wxMemoryDC target(shot);
            wxClientDC source(frame);
            target.Blit(0, 0, area.x, area.y, &source, 0, 0);
        }
        const wxImage pixels = shot.ConvertToImage();
        const unsigned char* rgb = pixels.GetData();
        for (long i = 0, n = 3L * pixels.GetWidth() * pixels.GetHeight(); i < n; i += 3)
            if (rgb[i] < 80 && rgb[i + 1] < 80 && rgb[i + 2] < 80)
                return true;
        return false;
    };
    ASSERT_TRUE(PumpUntil(headingDrawn, 15000)) << "the page's heading is not drawn in the window";
    kestro::test::SaveScreenshot(frame, "web_window");
}

TEST_F(WebFrameTest, OnlyHttpAndHttpsAddressesAreLoadedFollowedOrHandedOn)
{
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,hi", "ftp://host/x",
                                "http://", "custom:thing", "FILE:///etc/passwd"}) {
        EXPECT_FALSE(frame->LoadURL(address)) << address;
        EXPECT_TRUE(frame->GetCurrentURL().empty()) << address;
    }
    EXPECT_TRUE(frame->LoadURL("HTTPS://club.example/page"));

    // A link that asks for a new window goes to the browser with the version parameter; the page stays.
    for (const char* address : {"https://club.example/page", "file:///etc/passwd", "javascript:alert(1)"})
        Send(wxEVT_WEBVIEW_NEWWINDOW, address);
    EXPECT_EQ(browser.launcher.launched,
              std::vector<wxString>{"https://club.example/page?version=" + GetVersionNumber()});

    // Navigation inside the page: http and https go on, anything else is stopped.
    struct Case {
        const char* address;
        bool allowed;
    };
    for (const Case& c :
         {Case{"https://club.example/x", true}, Case{"http://club.example/y", true}, Case{"about:blank", true},
          Case{"file:///etc/passwd", false}, Case{"javascript:void(0)", false}, Case{"data:text/html,x", false}}) {
        Send(wxEVT_WEBVIEW_NAVIGATING, c.address);
        EXPECT_EQ(lastAllowed, c.allowed) << c.address;
    }
}

TEST_F(WebFrameTest, APageThatCannotBeLoadedNeverShowsTheFrame)
{
    // A port nobody listens on.
    int closedPort = 0;
    {
        apptest::HttpStub gone;
        closedPort = gone.Port();
    }
    // The web view reports the failure, then its own error page as loaded: the frame stays hidden
    // after both.
    auto* view = dynamic_cast<wxWebView*>(frame->GetWebView());
    ASSERT_NE(view, nullptr);
    auto failed = std::make_shared<bool>(false), loadedAfter = std::make_shared<bool>(false);
    view->Bind(wxEVT_WEBVIEW_ERROR, [failed](wxWebViewEvent& event) {
        *failed = true;
        event.Skip();
    });
    view->Bind(wxEVT_WEBVIEW_LOADED, [failed, loadedAfter](wxWebViewEvent& event) {
        *loadedAfter = *loadedAfter || *failed;
        event.Skip();
    });
    ASSERT_TRUE(frame->LoadURL(wxString::Format("http://127.0.0.1:%d/page", closedPort)));
    ASSERT_TRUE(PumpUntil([&] { return *loadedAfter; }, 15000))
        << (*failed ? "no page loaded after the failure" : "no failure");
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_FALSE(frame->IsShown());
}

// The main window's web window: created on first use, reused, forgotten when closed.
class MainWebWindow : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        if (!WebFrame::IsAvailable())
            GTEST_SKIP() << "no web view back end";
        AppTest::SetUp();
        config->ServerHost0 = "127.0.0.1";
        config->ServerPort = 1;
        MakeFrame();
    }
    WebFrame* Web() const { return static_cast<WebFrame*>(frame->GetWebWindow()); }
    apptest::HttpStub http;
    ScopedLauncher browser;
};

TEST_F(MainWebWindow, FirstPageCreatesTheWindowLaterPagesReuseItClosingForgetsIt)
{
    EXPECT_EQ(Web(), nullptr);
    const wxString first = wxString(http.Base()) + "/first";
    frame->ShowWebPage(first);
    WebFrame* web = Web();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->GetParent(), frame);
    EXPECT_EQ(web->GetSize(), wxSize(700, 550));
    EXPECT_EQ(web->GetCurrentURL(), first + "?version=" + GetVersionNumber());
    ASSERT_TRUE(PumpUntil([&] { return web->IsShown(); }, 15000));

    // The next page goes into the same window; the destruction of another child leaves it known.
    frame->ShowClaimResponse(7, "claim");
    ASSERT_NE(frame->GetClaimResponse(), nullptr);
    kestro::test::DestroyNow(frame->GetClaimResponse());
    frame->ShowWebPage(wxString(http.Base()) + "/second?a=1");
    EXPECT_EQ(Web(), web);
    EXPECT_EQ(web->GetCurrentURL(), wxString(http.Base()) + "/second?a=1&version=" + GetVersionNumber());
    EXPECT_TRUE(PumpUntil([&] { return http.Requests().size() >= 2; }, 15000));

    // Closing destroys it; the next page makes a new one, centred over the main window.
    wxWeakRef<wxWindow> alive(web);
    web->Close();
    ASSERT_TRUE(PumpUntil([&] { return !alive; }));
    EXPECT_EQ(Web(), nullptr);
    frame->ShowWebPage(first);
    ASSERT_NE(Web(), nullptr);
    EXPECT_EQ(Web()->GetSize(), wxSize(700, 550));
}

TEST_F(MainWebWindow, OtherSchemesAndReconnectAttemptsOpenNothing)
{
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "mailto:a@b.c"}) {
        frame->ShowWebPage(address);
        EXPECT_EQ(Web(), nullptr) << address;
    }
    EXPECT_TRUE(browser.launcher.launched.empty());

    // A lost connection that had been logged in starts the reconnect attempts: pages wait.
    core->GetOwnUser().locationState = LOCATION_LOBBY;
    Connection* connection = frame->GetConnection();
    connection->SetReconnectAllowed(true);
    connection->OnConnectionError(nullptr, wxString());
    ASSERT_GE(connection->GetReconnectAttempts(), 0);
    frame->ShowWebPage(wxString(http.Base()) + "/page");
    EXPECT_EQ(Web(), nullptr);
    connection->EndReconnectSeries();
    frame->ShowWebPage(wxString(http.Base()) + "/page");
    EXPECT_NE(Web(), nullptr);
}

class MainAbout : public apptest::AppTest
{
};

TEST_F(MainAbout, AboutCommandShowsTheBoxOverTheMainWindow)
{
    MakeFrame();
    const AboutSeen seen = ShowAbout([&] { frame->ClientFrame::ShowAboutDialog(); }, "about_dialog");
    EXPECT_EQ(seen.title, "About Kestrovane");
    EXPECT_TRUE(seen.text.Contains("Kestrovane " + GetVersionString()));
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.webUrl, "http://www." + config->ClubDomain);
}

} // namespace

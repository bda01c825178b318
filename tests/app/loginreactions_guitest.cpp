// The main window's message area and attention, and its reactions to the log-in reply: accepted,
// resumed and refused log-ins against the local server, the password question, the update offer.
#include "appfixture.h"
#include "httpstub.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/filefn.h>
#include <wx/regex.h>

#include <chrono>
#include <string>

#include "app/appmessage.h"
#include "app/updateframe.h"
#include "app/webframe.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "competitions/resultframes.h"
#include "lobby/passworddialog.h"
#include "lobby/tablesframe.h"
#include "localserver/localserver.h"
#include "model/competition.h"
#include "platform/browser.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "protocol/connection.h"
#include "protocol/messages.h"
#include "protocol/serverrequest.h"
#include "settings/version.h"

using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

using apptest::AppTest;
using apptest::ScopedSound;
using apptest::ServerAppTest;

struct ScopedLauncher {
    ScopedLauncher() { old = SetBrowserLauncher(&launcher); }
    ~ScopedLauncher() { SetBrowserLauncher(old); }
    RecordingBrowserLauncher launcher;
    BrowserLauncher* old = nullptr;
};

wxString ChatHistoryText(ClientFrame* frame)
{
    return frame->GetCommunicationPanel()->GetHistory()->GetValue();
}

// ---- message area and attention, without a server ----

class MessageArea : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // No account: the frame stays offline and asks nothing.
        config->ServerHost0 = "127.0.0.1";
        config->ServerPort = 1;
        MakeFrame();
    }
};

TEST_F(MessageArea, PlaceholdersAreReplacedOnceAndNoticesWaitForTheRecovery)
{
    frame->DisplayMessage(MESSAGE_MODE_PLAIN, "Board \\1, \\2 [\\3]", "7", "3NT=", "+400");
    frame->DisplayMessage(MESSAGE_MODE_PLAIN, "\\1 and \\1 but \\2.", "twice");
    // An argument that holds a placeholder is shown as it is, not replaced again.
    frame->DisplayMessage(MESSAGE_MODE_PLAIN, "from \\1 to \\2", "a\\2b", "c");
    frame->DisplayNotice("plain notice");
    EXPECT_TRUE(ChatHistoryText(frame).Contains("Board 7, 3NT= [+400]"));
    EXPECT_TRUE(ChatHistoryText(frame).Contains("twice and twice but ."));
    EXPECT_TRUE(ChatHistoryText(frame).Contains("from a\\2b to c"));
    EXPECT_TRUE(ChatHistoryText(frame).Contains("plain notice"));

    // While a resumed connection is restored only the notices are silent.
    frame->GetConnection()->SetRecovering(true);
    frame->DisplayNotice("silent notice");
    frame->DisplayMessage(MESSAGE_MODE_NOTICE, "silent too");
    frame->DisplayMessage(MESSAGE_MODE_WARNING, "warning line");
    frame->EndRecovery();
    frame->DisplayNotice("after the recovery");
    const wxString history = ChatHistoryText(frame);
    EXPECT_FALSE(history.Contains("silent"));
    EXPECT_TRUE(history.Contains("warning line"));
    EXPECT_TRUE(history.Contains("after the recovery"));
}

TEST_F(MessageArea, AttentionSoundComesFromTheResourcesAndALaterRequestWithoutItCancelsIt)
{
    ScopedSound sound;
    frame->RequestAttention(true);
    frame->RequestAttention(false);
    frame->CheckAndUpdateControls();
    EXPECT_TRUE(sound.played.empty());

    frame->RequestAttention(true);
    frame->CheckAndUpdateControls();
    ASSERT_EQ(sound.played.size(), 1u);
    // The install's resource folder, never a path under the working directory.
    EXPECT_EQ(sound.played[0], AttentionSoundPath());
    EXPECT_TRUE(wxIsAbsolutePath(sound.played[0]));
    EXPECT_TRUE(sound.played[0].EndsWith("/ding.wav"));
    // Consumed: the next pass plays nothing.
    frame->CheckAndUpdateControls();
    EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(MessageArea, ShowFrameShowsHidesAndIgnoresNull)
{
    frame->ShowFrame(nullptr, true, true);
    TablesFrame* tables = frame->GetTablesFrame();
    ASSERT_FALSE(tables->IsShown());
    frame->ShowFrame(tables, false, false);
    EXPECT_FALSE(tables->IsShown());
    frame->ShowFrame(tables, true, false);
    EXPECT_TRUE(tables->IsShown());
    frame->ShowFrame(tables, true, true);
    EXPECT_TRUE(tables->IsShown());
    frame->ShowFrame(tables, false, true);
    EXPECT_FALSE(tables->IsShown());
}

TEST_F(MessageArea, ServerVersionNoticeFromLevelFifty)
{
    config->ServerVersionNumber = 60330;
    config->ServerVersionText = "b";
    core->GetOwnUser().privilegeLevel = PRIVILEGE_ADMINISTRATOR - 1;
    frame->OnServerVersion();
    EXPECT_FALSE(ChatHistoryText(frame).Contains("Server version"));
    core->GetOwnUser().privilegeLevel = PRIVILEGE_ADMINISTRATOR;
    frame->OnServerVersion();
    EXPECT_TRUE(ChatHistoryText(frame).Contains("Server version: 60330b"));
}

// What a log-in reply keeps of the previous session: a resumed session of the same account keeps
// the boards, the competitions and the board results; any other log-in starts afresh.
TEST_F(MessageArea, OnlyAResumedSessionOfTheSameAccountKeepsItsState)
{
    Game& game = core->GetGame();
    Competition& pairs = frame->GetServerRequest()->GetCompetition(1);
    auto stage = [&] {
        game.NewHistoryBoard(11);
        pairs.SetRound(1, 0, 0, wxDateTime::Now());
    };
    auto logIn = [&](int result, const char* name, int club) {
        config->CurrentAccount = Account(name, "x", club);
        core->GetOwnUser().loginName = name;
        frame->OnLogin(result, "Welcome");
    };
    struct Case {
        int result;
        const char* name;
        int club;
        bool kept;
    };
    const Case cases[] = {
        {0, "anna", 0, false},                        // a normal log-in never keeps anything
        {4, "anna", 0, true},                         // resumed, same account
        {0, "anna", 0, false}, {4, "bert", 0, false}, // resumed, another name
        {4, "bert", 1, false},                        // resumed, another club
        {4, "bert", 1, true},
    };
    for (const Case& c : cases) {
        stage();
        logIn(c.result, c.name, c.club);
        EXPECT_EQ(game.FindBoard(11) != nullptr, c.kept) << c.result << c.name << c.club;
        EXPECT_EQ(!pairs.evaluations.empty(), c.kept) << c.result << c.name << c.club;
        EXPECT_EQ(frame->IsRecovering(), c.result == 4);
        frame->EndRecovery();
    }
    // The recovery notice is shown although a recovery follows.
    EXPECT_TRUE(ChatHistoryText(frame).Contains(texts->Translate("MSG_LOGIN_RECOVERY_SUCCESS")));
}

// ---- against the local server ----

class LoginServer : public ServerAppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(StartServer());
    }
    bool WaitLobby()
    {
        return PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 10000);
    }
};

TEST_F(LoginServer, AnAccountWithoutAPasswordAsksForItAndCancelConnectsNothing)
{
    config->SetCommandLineAccount(Account("demo", "", 0));
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            auto* dialog = dynamic_cast<PasswordDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(d->GetParent(), g_clientFrame);
            // At the front, with the password field taking the keyboard.
            EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dialog->m_password; }, 2000))
                << "focus: " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("none"));
            kestro::test::PressButton(d, PasswordDialog::ID_CANCEL);
        });
        MakeFrame(true);
        EXPECT_TRUE(answers.WaitDone());
    }
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_EQ(server.AcceptedConnections(), 0);
    EXPECT_EQ(core->GetOwnUser().locationState, LOCATION_OFFLINE);

    // Asked again; OK connects with the typed password, for this run only.
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            static_cast<PasswordDialog*>(d)->m_password->SetValue("typed");
            kestro::test::PressButton(d, PasswordDialog::ID_OK);
        });
        EXPECT_TRUE(frame->GetConnection()->AutoConnect());
        EXPECT_TRUE(answers.WaitDone());
    }
    ASSERT_TRUE(WaitLobby());
    const auto logins = server.FramesWithCode(CMD_LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].fields[0], "demo");
    EXPECT_EQ(config->CurrentAccount.password, "typed");
}

TEST_F(LoginServer, AcceptedLogInReportsTheSetUpThenAsksForTheCardListsAndTellsTheUser)
{
    config->AutoShowTables = true;
    config->Bold = false;
    config->SetCommandLineAccount(Account("demo", "demo", 0));
    MakeFrame(true);
    ASSERT_TRUE(WaitLobby());
    ASSERT_TRUE(server.WaitForCode(CLI_CONVENTIONCARD_LIST, 2, std::chrono::seconds(5)));

    // In order: the four report lines, then the two convention-card lists.
    std::vector<std::string> order;
    for (const auto& f : server.Frames()) {
        if (f.code == CMD_SYSTEM_MESSAGE)
            order.push_back(f.fields.empty() ? std::string() : f.fields[0].substr(0, 4));
        else if (f.code == CLI_CONVENTIONCARD_LIST)
            order.push_back("list:" + (f.fields.empty() ? std::string() : f.fields[0]));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"clie", "cfg:", "dsp:", "fnt:", "list:", "list:demo"}));

    const auto lines = server.FramesWithCode(CMD_SYSTEM_MESSAGE);
    ASSERT_GE(lines.size(), 4u);
    const wxString client = wxString::FromUTF8(lines[0].fields[0]);
    EXPECT_TRUE(
        client.StartsWith("client='" + wxString(wxTheApp->argv[0]) + "' version=" + GetVersionString() + " os='"))
        << client;
    EXPECT_EQ(wxString::FromUTF8(lines[1].fields[0]),
              wxString::Format("cfg: language=1 cardlanguage=%d viewmode=%d cardsize=%d fontsize=x fontname='%s' "
                               "fontbold=false",
                               config->CardLanguage, config->ViewMode, config->SizeIndex, config->Font));
    const wxSize display = wxGetDisplaySize();
    wxRegEx dsp(wxString::Format("^dsp: displaysize=%dx%d@[0-9]+ clientsize=[0-9]+x[0-9]+$", display.GetWidth(),
                                 display.GetHeight()));
    EXPECT_TRUE(dsp.Matches(wxString::FromUTF8(lines[2].fields[0]))) << lines[2].fields[0];
    EXPECT_EQ(wxString::FromUTF8(lines[3].fields[0]),
              wxString::Format("fnt: name='%s' installed=%s dpi=96", fonts->GetFont(Fonts::WEIGHT_NORMAL).GetFaceName(),
                               fonts->IsFaceInstalled() ? "yes" : "no"));

    // The notice, the own user, the menus of the connected state, the tables window.
    ASSERT_TRUE(PumpUntil([&] { return ChatHistoryText(frame).Contains(texts->Translate("MSG_NORMAL_LOGIN")); }));
    EXPECT_FALSE(frame->IsRecovering());
    EXPECT_TRUE(frame->GetConnection()->IsReconnectAllowed());
    EXPECT_EQ(frame->GetConnection()->GetReconnectAttempts(), -1);
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_FALSE(bar->IsEnabled(6006));
    EXPECT_TRUE(bar->IsEnabled(6007));
    EXPECT_TRUE(frame->GetTablesFrame()->IsShown());
    // Users below level 50 see no server version.
    EXPECT_FALSE(ChatHistoryText(frame).Contains("Server version"));

    frame->GetTablesFrame()->Hide();
    frame->Raise();
    Pump(400);
    kestro::test::SaveScreenshot(frame, "main_window_logged_in");
}

// While in the club the title bar names the member and his levels, from the message that brings
// them on (not at some later tick of a timer that sleeps while nothing needs it); offline only the
// program.
TEST_F(LoginServer, TheTitleNamesTheMemberAndHisLevelsWhileInTheClub)
{
    config->AutoShowTables = false;
    config->SetCommandLineAccount(Account("demo", "demo", 0));
    MakeFrame(true);
    ASSERT_TRUE(WaitLobby());
    User& me = core->GetOwnUser();
    const auto expected = [&] { return "Kestrovane - demo - " + texts->UserLevelText(me, -1); };
    // The stand-in gives a new member level 1 in both kinds of scoring.
    ASSERT_TRUE(PumpUntil([&] { return me.GetLevel(1) == 1 && me.GetLevel(2) == 1; }));
    EXPECT_EQ(frame->GetTitle(), expected());
    EXPECT_EQ(frame->GetTitle().Find(" 0"), wxNOT_FOUND) << frame->GetTitle();

    server.Send(localserver::OutMessage(CMD_LEVEL_UPDATE).Add(7).Add(1).Add(12).Add(5500).Add(1).Bytes());
    ASSERT_TRUE(PumpUntil([&] { return me.GetLevel(1) == 7; }));
    EXPECT_EQ(frame->GetTitle(), expected());
    EXPECT_NE(frame->GetTitle().Find("7"), wxNOT_FOUND) << frame->GetTitle();

    frame->SetConnected(false);
    EXPECT_EQ(frame->GetTitle(), "Kestrovane");
}

TEST_F(LoginServer, WithoutAutoShowTablesTheTablesWindowStaysClosed)
{
    config->AutoShowTables = false;
    config->SetCommandLineAccount(Account("demo", "demo", 0));
    MakeFrame(true);
    ASSERT_TRUE(WaitLobby());
    ASSERT_TRUE(apptest::RoundTrip(*frame));
    EXPECT_FALSE(frame->GetTablesFrame()->IsShown());
}

TEST_F(LoginServer, AResumedSessionSilencesNoticesUntilTheServerHasReplayedIt)
{
    localserver::ServerOptions options = server.Options();
    options.loginResult = 4;
    options.serverVersionText = "r";
    server.SetOptions(options);
    // Level 50 sees the server version notice, which arrives during the replay here.
    server.SetUserRights("demo", PRIVILEGE_ADMINISTRATOR, false);
    config->AutoShowTables = true;
    config->SetCommandLineAccount(Account("demo", "demo", 0));
    MakeFrame(true);
    ASSERT_TRUE(WaitLobby());
    ASSERT_TRUE(
        PumpUntil([&] { return ChatHistoryText(frame).Contains(texts->Translate("MSG_LOGIN_RECOVERY_SUCCESS")); }));
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsRecovering(); }, 5000));
    EXPECT_FALSE(ChatHistoryText(frame).Contains("Server version"));
    EXPECT_FALSE(ChatHistoryText(frame).Contains(texts->Translate("MSG_NORMAL_LOGIN")));
    // No tables window after a resumed session.
    EXPECT_FALSE(frame->GetTablesFrame()->IsShown());
    // After the server's end of the replay notices appear again.
    frame->DisplayNotice("back again");
    EXPECT_TRUE(ChatHistoryText(frame).Contains("back again"));
    EXPECT_EQ(server.FramesWithCode(CLI_CONVENTIONCARD_LIST).size(), 2u);
}

TEST_F(LoginServer, ANormalLogInAtLevelFiftyShowsTheServerVersion)
{
    localserver::ServerOptions options = server.Options();
    options.serverVersionText = "r";
    server.SetOptions(options);
    server.SetUserRights("demo", PRIVILEGE_ADMINISTRATOR, false);
    config->SetCommandLineAccount(Account("demo", "demo", 0));
    MakeFrame(true);
    ASSERT_TRUE(WaitLobby());
    EXPECT_TRUE(PumpUntil([&] { return ChatHistoryText(frame).Contains("Server version: 60330r"); }));
}

} // namespace

namespace {

// A recording main window that also counts the refusals it has reacted to (in a counter that
// outlives it: a reaction may close the window).
class RefusalFrame : public apptest::RecordingFrame
{
public:
    explicit RefusalFrame(int& counter) : refusals(counter) {}
    int& refusals;
    // The message boxes asked so far, kept where the window may not outlive its reaction.
    std::vector<wxString>* asked = nullptr;
    void OnLoginRefused(int code, const wxString& text) override
    {
        ClientFrame::OnLoginRefused(code, text);
        if (asked)
            *asked = questions;
        ++refusals;
    }
};

class Refusals : public LoginServer
{
protected:
    void SetUp() override
    {
        LoginServer::SetUp();
        // No account at start: the (recorded) log-in dialog, nothing else.
        refusing = StartFrame(new RefusalFrame(refusals), true);
        frame->actions.clear();
    }
    // Logs in as `name` (whom the server refuses) and waits for the reaction.
    bool LogInRefused(const std::string& name)
    {
        const int before = refusals;
        config->CurrentAccount = Account(wxString::FromUTF8(name), "pw", 0);
        frame->GetConnection()->SetReconnectAllowed(true);
        if (!frame->GetConnection()->AutoConnect())
            return false;
        return PumpUntil([&] { return refusals > before; }, 10000);
    }
    // The address the web window was last given, empty without one.
    wxString WebPage() const
    {
        auto* web = static_cast<WebFrame*>(frame->GetWebWindow());
        return web ? web->GetCurrentURL() : wxString();
    }
    RefusalFrame* refusing = nullptr;
    int refusals = 0;
    apptest::HttpStub http;
    ScopedLauncher browser;
};

TEST_F(Refusals, EveryRefusalCodeClosesTheConnectionAndReactsAsItsRowSays)
{
    const std::string page = http.Base() + "/club.php";
    const wxString web = config->WebBase;
    const wxString reactivate = web + "reactivatieaanvragen.php";
    ASSERT_TRUE(IsOpenableWebAddress(reactivate)) << reactivate;
    ASSERT_FALSE(config->SupportAddress.empty());
    const bool webView = WebFrame::IsAvailable();
    const wxString version = "version=" + GetVersionNumber();

    struct Case {
        int code;
        std::string text;
        std::vector<int> answers;        // message box answers, in order
        wxString notice;                 // the notice shown, empty for none
        std::vector<wxString> questions; // message boxes asked
        bool loginDialog;
        std::vector<wxString> launched; // addresses handed to the browser
        std::string webRequest;         // the page the web window asks the stub for
    };
    const std::vector<Case> cases = {
        {2, "url=" + page + ";", {}, "", {}, false, {wxString(page) + "?loginproblem=2"}, ""},
        {2, page + "?a=1", {}, "", {}, false, {wxString(page) + "?a=1&loginproblem=2"}, ""},
        {2, "url=javascript:alert(1);", {}, "", {}, false, {}, ""},
        {3,
         "Refused",
         {},
         texts->Translate("MSG_LOGIN_NAME_WRONG"),
         {texts->Translate("MSG_WRONG_USERNAME_OR_PASSWORD")},
         true,
         {},
         ""},
        {5, "Refused", {}, texts->Translate("MSG_LOGIN_NEW_VERSION"), {}, false, {}, ""},
        {6,
         "Refused",
         {},
         texts->Translate("MSG_LOGIN_PASSWORD_WRONG"),
         {texts->Translate("MSG_WRONG_USERNAME_OR_PASSWORD")},
         true,
         {},
         ""},
        {7,
         "Refused",
         {MB_YES},
         texts->Translate("MSG_CONNECTION_UNSUCCESFUL"),
         {texts->TranslateArgs("MSG_LOGIN_EMAIL_WRONG", reactivate)},
         false,
         {reactivate},
         ""},
        {7,
         "Refused",
         {MB_NO},
         texts->Translate("MSG_CONNECTION_UNSUCCESFUL"),
         {texts->TranslateArgs("MSG_LOGIN_EMAIL_WRONG", reactivate)},
         false,
         {},
         ""},
        {8, "Refused", {}, texts->TranslateArgs("MSG_LOGIN_NOT_ACTIVE", config->SupportAddress), {}, false, {}, ""},
        {9, "Refused", {}, texts->Translate("MSG_LOGIN_BANNED_IP"), {}, false, {}, ""},
        {10, "url=" + page + ";", {}, "", {}, false, {}, "/club.php?loginproblem=10&"},
        {11, "url=" + page + "?x=y;", {}, "", {}, false, {}, "/club.php?x=y&loginproblem=11&"},
        {12, page, {}, "", {}, false, {}, "/club.php?loginproblem=12&"},
        {11, "url=file:///etc/passwd;", {}, "", {}, false, {}, ""},
        {13, "Refused", {}, texts->Translate("MSG_SERVER_INITIALIZING"), {}, false, {}, ""},
        {14, "url=" + page + ";", {}, "", {}, false, {}, ""},
        {-3, "url=" + page + ";", {}, "", {}, false, {}, ""},
        // The update offer: nothing for an unknown action, a notice when the user cancels.
        {1, "action=none;url=" + page + ";", {}, "", {}, false, {}, ""},
        {1, "action=Major;url=" + page + ";", {}, "", {}, false, {}, ""},
        {1,
         "action=major;url=" + page + ";size=10;",
         {MB_CANCEL},
         texts->Translate("MSG_UPDATE_CANCELLED"),
         {texts->Translate("MSG_UPDATE_MAJOR")},
         false,
         {},
         ""},
    };

    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "user" + std::to_string(n++);
        SCOPED_TRACE(name + " code " + std::to_string(c.code) + " " + c.text);
        server.RefuseUser(name, c.code, c.text);
        frame->answers = c.answers;
        frame->questions.clear();
        frame->actions.clear();
        browser.launcher.launched.clear();
        const wxString pageBefore = WebPage();
        const size_t requestsBefore = http.Requests().size();
        const size_t historyBefore = ChatHistoryText(frame).length();

        ASSERT_TRUE(LogInRefused(name));
        EXPECT_EQ(core->GetOwnUser().locationState, LOCATION_OFFLINE);
        EXPECT_FALSE(frame->GetConnection()->IsReconnectAllowed());
        const wxString shown = ChatHistoryText(frame).Mid(historyBefore);
        if (c.notice.empty())
            EXPECT_TRUE(wxString(shown).Trim().empty()) << shown;
        else
            EXPECT_TRUE(shown.Contains(c.notice)) << shown;
        EXPECT_FALSE(shown.Contains("\\1"));
        EXPECT_EQ(frame->questions, c.questions);
        EXPECT_TRUE(frame->answers.empty());
        EXPECT_EQ(frame->HasAction("ShowLoginDialog"), c.loginDialog);

        if (c.webRequest.empty()) {
            EXPECT_EQ(browser.launcher.launched, c.launched);
            // What reaches the stub comes from the web window or the update window, both asked for
            // by the reaction or by what it queued: once the queue has run, the web window has been
            // given no new address and there is no update window.
            ASSERT_TRUE(kestro::test::RunQueued());
            EXPECT_EQ(WebPage(), pageBefore);
            for (wxWindow* window : wxTopLevelWindows)
                EXPECT_EQ(dynamic_cast<UpdateFrame*>(window), nullptr) << "an update window";
            EXPECT_EQ(http.Requests().size(), requestsBefore);
        } else if (webView) {
            ASSERT_TRUE(PumpUntil([&] { return http.Requests().size() > requestsBefore; }, 15000));
            const std::string request = http.Requests().back();
            EXPECT_EQ(request.rfind("GET " + c.webRequest + std::string(version.utf8_str()) + " HTTP/1.1", 0), 0u)
                << request;
            EXPECT_NE(frame->GetWebWindow(), nullptr);
            EXPECT_TRUE(browser.launcher.launched.empty());
        } else {
            // Without a web view the page goes to the browser.
            ASSERT_EQ(browser.launcher.launched.size(), 1u);
            EXPECT_EQ(browser.launcher.launched[0], wxString(http.Base()) + wxString(c.webRequest) + version);
        }
    }
    EXPECT_EQ(server.AcceptedConnections(), static_cast<int>(cases.size()));
}

TEST_F(Refusals, AMinorUpdateOpensTheUpdateWindowOnceTheReplyIsHandled)
{
    // An offer without a size fails in the window without touching the network.
    server.RefuseUser("behind", 1, "action=minor;url=" + http.Base() + "/update.tar;");
    const size_t requestsBefore = http.Requests().size();
    ASSERT_TRUE(LogInRefused("behind"));
    UpdateFrame* update = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<UpdateFrame*>(window))
                update = found;
        return update && update->GetOKButton()->IsEnabled();
    }));
    EXPECT_EQ(update->GetParent(), frame);
    EXPECT_TRUE(update->IsShown());
    EXPECT_EQ(update->GetStatusText(), "Error!");
    EXPECT_TRUE(update->GetMessageText().StartsWith("Update file has wrong filesize.\n"));
    EXPECT_EQ(http.Requests().size(), requestsBefore);
    EXPECT_FALSE(frame->IsShutDown());
    update->Close();
}

// A major update whose page may not be opened still closes the program, as the box said, after
// naming the address that was refused.
TEST_F(Refusals, AMajorUpdateWithARefusedAddressSaysSoAndStillClosesTheProgram)
{
    server.RefuseUser("old", 1, "action=major;url=file:///tmp/install.sh;");
    frame->answers = {MB_OK, MB_OK};
    std::vector<wxString> asked;
    refusing->asked = &asked;
    wxWeakRef<wxWindow> alive(frame);
    ASSERT_TRUE(LogInRefused("old"));
    EXPECT_TRUE(browser.launcher.launched.empty());
    ASSERT_GE(asked.size(), 2u);
    EXPECT_TRUE(asked.back().Contains("file:///tmp/install.sh")) << asked.back();
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 3000));
    if (!alive)
        frame = nullptr;
}

TEST_F(Refusals, AMajorUpdateOpensItsPageAndThenClosesTheProgram)
{
    const std::string page = http.Base() + "/install.php";
    server.RefuseUser("older", 1, "action=major;url=" + page + ";size=10;");
    frame->answers = {MB_OK};
    wxWeakRef<wxWindow> alive(frame);
    ASSERT_TRUE(LogInRefused("older"));
    EXPECT_EQ(browser.launcher.launched, std::vector<wxString>{wxString(page)});
    // Closed through the ordinary close (offline, so nothing more is asked) once the reaction
    // has returned.
    EXPECT_TRUE(PumpUntil([&] { return !alive; }, 3000));
    if (!alive)
        frame = nullptr;
}

} // namespace

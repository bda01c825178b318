// What a hostile server or a broken file can still do, tried through the real socket and the real
// settings file: storms of every window the server can open without the member asking, names made
// of what does not show, and preferences files that are no file, or a damaged one.
#include "appfixture.h"
#include "clubfixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <wx/stopwatch.h>
#include <wx/toplevel.h>

#include "app/core.h"
#include "app/webframe.h"
#include "chat/chatframe.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/identityframe.h"
#include "bidding/votes.h"
#include "chat/communicationpanel.h"
#include "lobby/identitycontroller.h"
#include "localserver/localserver.h"
#include "localserver/wire.h"
#include "platform/browser.h"
#include "protocol/connection.h"
#include "protocol/connectiontimers.h"
#include "protocol/messages.h"
#include "protocol/serverboxes.h"
#include "settings/config.h"
#include "support/settingsenv.h"
#include "widgets/messagedialog.h"
#include "widgets/richtextctrl.h"

using kestro::test::ModalAnswerer;
using kestro::test::PressButton;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

using apptest::BoxFrame;
using localserver::OutMessage;

class Hostile : public apptest::ServerAppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(StartServer());
        config->AutoShowTables = false;
        config->AutoShowChat = true;
        config->SetCommandLineAccount(Account("demo", "s3cret-pw", 0));
        oldLauncher = SetBrowserLauncher(&browser);
        StartFrame(new BoxFrame(), true);
        ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 10000));
    }
    void TearDown() override
    {
        ServerAppTest::TearDown();
        SetBrowserLauncher(oldLauncher);
    }

    // Sends the bytes, then waits until the server has acknowledged a command sent after them: the
    // bytes have all been handled by then.
    bool SendAndSettle(const std::string& bytes)
    {
        server.Send(bytes);
        return apptest::RoundTrip(*frame);
    }

    wxString History() { return frame->GetCommunicationPanel()->GetHistory()->GetValue(); }

    // The shown windows of the program other than the main window, by class.
    std::map<wxString, int> ShownWindows() const
    {
        std::map<wxString, int> shown;
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame && window->IsShown() && !window->IsBeingDeleted())
                ++shown[KindOf(window)];
        return shown;
    }
    static wxString KindOf(wxWindow* window)
    {
        if (dynamic_cast<IdentityFrame*>(window))
            return "IdentityFrame";
        if (dynamic_cast<ChatFrame*>(window))
            return "ChatFrame";
        if (dynamic_cast<TournamentInfoFrame*>(window))
            return "TournamentInfoFrame";
        if (dynamic_cast<VoteFrame*>(window))
            return "VoteFrame";
        if (dynamic_cast<WebFrame*>(window))
            return "WebFrame";
        return window->GetClassInfo()->GetClassName();
    }
    static int Total(const std::map<wxString, int>& windows)
    {
        int total = 0;
        for (const auto& entry : windows)
            total += entry.second;
        return total;
    }
    static wxString Describe(const std::map<wxString, int>& windows)
    {
        wxString text;
        for (const auto& entry : windows)
            text += wxString::Format("%s %d; ", entry.first, entry.second);
        return text;
    }

    RecordingBrowserLauncher browser;
    BrowserLauncher* oldLauncher = nullptr;
};

OutMessage TournamentInfo(int id)
{
    OutMessage info(SRV_TOURNAMENT_INFO);
    info.Add(id)
        .Add(id + 100)
        .Add("Cup " + std::to_string(id))
        .Add(10)
        .Add(2)
        .Add(1)
        .Add(0)
        .Add(3)
        .Add(8)
        .Add(900)
        .Add("2026-12-16 20:00:00")
        .Add(600)
        .Add(true)
        .Add(1)
        .Add(12)
        .Add("Dora")
        .Add("")
        .Add(0)
        .Add("")
        .Add(1);
    return info;
}

// Fifty unasked messages of every kind that can open a window: identity answers, private chats of
// fifty members, web pages, tournament descriptions, participation questions, partner payment
// questions and votes. What opens is one window per subject and a few of a kind at once; the
// questions come one at a time with a few waiting; the rest goes to the log.
TEST_F(Hostile, FiftyUnaskedMessagesOfEveryKindLeaveAHandfulOfWindows)
{
    std::string storm;
    for (int i = 0; i < 50; ++i) {
        const std::string n = std::to_string(i);
        storm += OutMessage(CMD_IDENTITY_GET)
                     .Add(1)
                     .Add("stranger" + n)
                     .Add("Full Name")
                     .Add("mail@example.invalid")
                     .Add("personal")
                     .Add("card")
                     .Add(5)
                     .Add(5)
                     .Bytes();
        storm += OutMessage(CMD_CHAT).Add("peer" + n).Add("").Add("demo").Add("hello " + n).Add(0).Add(0).Bytes();
        storm += OutMessage(CMD_OPEN_URL).Add("http://127.0.0.1:1/page" + n).Bytes();
        storm += TournamentInfo(1000 + i).Bytes();
        storm += OutMessage(CMD_TOURNAMENT_PARTICIPATE).Add(1000 + i).Add(1).Bytes();
        storm += OutMessage(SRV_TOURNAMENT_PARTNERSHIP_REQUEST)
                     .Add(2000 + i)
                     .Add("Plate " + n)
                     .Add("2026-12-16 20:00:00")
                     .Add("partner" + n)
                     .Add(3)
                     .Bytes();
        storm += OutMessage(SRV_VOTE).Add(0).Add(500 + i).Add(1).Add("voter" + n).Add(true).Add("").Bytes();
    }
    // The questions: one open, at most MAX_WAITING behind it; each is declined, and while each is
    // open the windows are counted.
    std::vector<std::map<wxString, int>> duringQuestions;
    ModalAnswerer answers;
    for (int i = 0; i < 50; ++i)
        answers.Then([&](wxDialog* box) {
            duringQuestions.push_back(ShownWindows());
            PressButton(box, MessageDialog::ID_NO);
        });
    ASSERT_TRUE(SendAndSettle(storm));
    auto* boxes = static_cast<BoxFrame*>(frame);
    ASSERT_TRUE(PumpUntil([&] { return boxes->BoxesDone(); }, 60000));
    ASSERT_TRUE(SendAndSettle(std::string()));
    // A further box would be shown from the queue.
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_GE(answers.Seen().size(), 1u);
    EXPECT_LE(answers.Seen().size(), ServerBoxQueue::MAX_WAITING + 1);
    answers.Clear();

    const std::map<wxString, int> after = ShownWindows();
    const auto count = [&](const char* name) {
        const auto it = after.find(name);
        return it == after.end() ? 0 : it->second;
    };
    EXPECT_EQ(count("IdentityFrame"), 0) << "answers nobody asked for opened identity windows";
    std::printf("Windows after the storm: %s\n", static_cast<const char*>(Describe(after).utf8_str()));
    EXPECT_LE(count("ChatFrame"), static_cast<int>(MAX_UNASKED_WINDOWS));
    EXPECT_LE(count("TournamentInfoFrame"), static_cast<int>(MAX_UNASKED_WINDOWS));
    EXPECT_LE(count("VoteFrame"), 1);
    EXPECT_LE(count("WebFrame"), 1);
    EXPECT_LE(browser.launched.size(), MAX_UNASKED_WINDOWS) << "pages sent to the browser";
    EXPECT_LE(Total(after), 10) << Describe(after);
    for (const auto& during : duringQuestions)
        EXPECT_LE(Total(during), 11) << Describe(during);
    auto* votes = dynamic_cast<TableVoteController*>(frame->GetVoteController());
    ASSERT_TRUE(votes);
    EXPECT_LE(votes->QueuedCount(), ServerBoxQueue::MAX_WAITING);
    EXPECT_LE(votes->OpenCount(), 64u);
    // Every private line reached the main window's chat, also those of members without a window.
    EXPECT_TRUE(History().Contains("hello 49"));

    // The member's own request still opens the window, and the answer fills it; more answers for
    // others still open nothing.
    IdentityFrame* asked = frame->GetIdentityController()->ShowIdentity("stranger7");
    ASSERT_TRUE(asked);
    std::string more;
    for (int i = 0; i < 50; ++i)
        more += OutMessage(CMD_IDENTITY_GET)
                    .Add(1)
                    .Add("stranger" + std::to_string(i))
                    .Add("Full Name")
                    .Add("")
                    .Add("")
                    .Add("")
                    .Add(5)
                    .Add(5)
                    .Bytes();
    ASSERT_TRUE(SendAndSettle(more));
    EXPECT_EQ(frame->GetIdentityController()->GetFrameCount(), 1u);
    EXPECT_EQ(frame->GetIdentityController()->FindFrame("stranger7"), asked);
    PumpUntil([&] { return asked->IsShown(); }, 3000);
    EXPECT_EQ(ShownWindows()["IdentityFrame"], 1) << Describe(ShownWindows());
}

// A repeated vote is one question; a vote question shown is not asked again by its repeat.
TEST_F(Hostile, AVoteRepeatedFiftyTimesIsOneQuestion)
{
    std::string repeats;
    for (int i = 0; i < 50; ++i)
        repeats += OutMessage(SRV_VOTE).Add(0).Add(77).Add(1).Add("voter").Add(true).Add("").Bytes();
    ASSERT_TRUE(SendAndSettle(repeats));
    auto* votes = dynamic_cast<TableVoteController*>(frame->GetVoteController());
    ASSERT_TRUE(votes);
    EXPECT_TRUE(votes->GetShownWindow());
    EXPECT_EQ(votes->QueuedCount(), 0u);
    EXPECT_EQ(votes->OpenCount(), 1u);
}

// Names made of what does not show: the chat shows none of it, a name stays on one line, and two
// members whose names differ only by such characters are shown apart.
TEST_F(Hostile, NamesOfInvisibleCharactersShowOnOneLineAndApart)
{
    const std::string zeroWidth = "an\xe2\x80\x8bna";  // U+200B
    const std::string separated = "an\xe2\x80\xa8na";  // U+2028
    const std::string tagged = "anna\xf3\xa0\x81\x81"; // U+E0041
    const std::string hyphened = "an\xc2\xad"
                                 "na"; // U+00AD
    std::string lines;
    for (const std::string& name : {std::string("anna"), zeroWidth, separated, tagged, hyphened})
        lines += OutMessage(CMD_CHAT).Add(name).Add("#LOBBY#").Add("").Add("line of " + name).Add(1).Add(0).Bytes();
    ASSERT_TRUE(SendAndSettle(lines));
    const wxString history = History();
    for (const wxUniChar hidden : {wxUniChar(0x200B), wxUniChar(0x2028), wxUniChar(0xE0041), wxUniChar(0x00AD)})
        EXPECT_EQ(history.Find(hidden), wxNOT_FOUND) << std::hex << static_cast<unsigned>(hidden.GetValue());
    // Each impostor's name is shown with a mark where the hidden character was.
    const wxString mark(wxUniChar(0xFFFD));
    EXPECT_TRUE(history.Contains("an" + mark + "na"));
    EXPECT_TRUE(history.Contains("anna" + mark));
    EXPECT_GE(history.Freq(mark[0]), 4) << history;
}

// The server killed in the middle of a board (dealt, the auction under way), as a crash would: the
// member is told, the half board gives no result, and once the server is back the program logs in
// again by itself and a new table is served, taken and dealt.
using HostileClub = clubtest::Club;

TEST_F(HostileClub, TheServerKilledInTheMiddleOfABoardAndTheNextLogIn)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ServeAndSitSouth());
    const uint16_t port = server.Port();
    const int scored = ScoredBoards();
    server.Kill();

    // Told at once; the first attempt of the series fails at once.
    Connection* connection = main->GetConnection();
    ASSERT_TRUE(PumpUntil([&] { return connection->GetReconnectAttempts() == 4 && !main->IsBusy(); }, 10000));
    EXPECT_TRUE(Messages().Contains(texts->Translate("MSG_CONNECTION_LOST")));
    EXPECT_NE(core->GetOwnUser().locationState, LOCATION_TABLE_HOST);
    // The half board is no result.
    BoardResultFrame* results = main->GetBoardResultFrame();
    EXPECT_TRUE(!results || !results->IsShown());

    // The server comes back on its port; the next attempt logs in again.
    std::vector<std::string> args = {"--log", logPath, "--pace", "0"};
    ASSERT_TRUE(server.Start(KESTRO_LOCALSERVER_EXE, port, args));
    connection->OnTimer(TIMER_RECONNECT);
    ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 15000)) << ServerLog();
    EXPECT_EQ(connection->GetReconnectAttempts(), -1);
    EXPECT_EQ(core->GetOwnUser().seat, CHAIR_NONE);
    // A new table is served, taken and dealt as at the first log-in.
    ASSERT_NO_FATAL_FAILURE(ServeAndSitSouth());
    EXPECT_EQ(ScoredBoards(), scored) << "the half board was scored";
}

// A preferences file that is a pipe, a folder or a damaged file: the settings object is made at
// once, and the member is told in the chosen language what was wrong and what became of the file.
TEST(HostileFiles, APreferencesFileThatIsNoFileOrDamagedIsToldInTheMembersLanguage)
{
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* key;
        const char* nameInNotice;
    } cases[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "MSG_SETTINGS_NOT_A_FILE_SET_ASIDE", ".not-a-file-"},
        {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); },
         "MSG_SETTINGS_NOT_A_FILE_SET_ASIDE", ".not-a-file-"},
        {"a damaged file",
         [](const std::string& path) { std::ofstream(path) << "[Preferences]\nLanguage=1\n[broken\nnot a setting\n"; },
         "MSG_SETTINGS_DAMAGED_COPIED", ".damaged-"},
    };
    for (int language : {1, 2}) {
        kestro::test::ScopedLanguage texts(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (language == 1 ? " in English" : " in Dutch"));
            apptest::TempDir dir;
            const std::string path = dir.path + "/Kestrovane.conf";
            c.make(path);
            wxStopWatch watch;
            CConfig opened(wxString::FromUTF8(path), 1280, nullptr);
            EXPECT_LT(watch.Time(), 3000) << "the start waited on the file";
            const wxString notice = Core::PreferencesNotice(opened);
            const wxString aside = opened.GetSetAsidePath();
            EXPECT_TRUE(aside.Contains(c.nameInNotice)) << aside;
            EXPECT_EQ(notice, texts.Table().TranslateArgs(c.key, aside));
            EXPECT_FALSE(notice.Contains("cannot save") || notice.Contains("kan zijn instellingen niet opslaan"))
                << "the wrong cause: " << notice;
            EXPECT_FALSE(notice.Contains("=' expected")) << notice;
            EXPECT_TRUE(opened.IsWritable());
        }
    }
}

} // namespace

// Busy and hostile traffic through the real socket: a club-sized burst arrives whole without a
// false alarm; a message that cannot be read is reported once, in the member's language and
// without the password; the server's boxes come one at a time, a repeat folded into the box, while
// its messages keep being read; the keep-alive and its answer touch no window; names and texts from
// the server are shown cleaned, and a log-in reply without a name is a refusal.
#include "appfixture.h"

#include <string>

#include <wx/eventfilter.h>

#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "localserver/localserver.h"
#include "localserver/wire.h"
#include "lobby/tablelists.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "protocol/connection.h"
#include "protocol/connectiontimers.h"
#include "protocol/serverrequest.h"
#include "protocol/messages.h"
#include "protocol/messagetokenizer.h"
#include "table/tablecontroller.h"
#include "support/lobbytraffic.h"
#include "widgets/idleround.h"
#include "widgets/messagedialog.h"

using kestro::test::ModalAnswerer;
using kestro::test::PressButton;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

using apptest::BoxFrame;
using localserver::OutMessage;

class Traffic : public apptest::ServerAppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(StartServer());
        config->AutoShowTables = true;
        config->SetCommandLineAccount(Account("demo", "s3cret-pw", 0));
        StartFrame(new BoxFrame(), true);
        ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 10000));
    }

    wxString History() { return frame->GetCommunicationPanel()->GetHistory()->GetValue(); }

    // Sends the bytes and then a notice of the server's own (system message 43 with a club name
    // never seen before), and waits until that notice is shown: everything before it has been
    // handled by then.
    bool SendAndSettle(const std::string& bytes, int timeoutMs = 30000)
    {
        const std::string marker = "Club" + std::to_string(++markers);
        server.Send(bytes + OutMessage(CMD_SYSTEM_MESSAGE).Add(43).Add(marker).Bytes());
        const wxString last = texts->TranslateArgs("MSG_NEW_CLUB", marker);
        const bool shown = PumpUntil([&] { return History().Contains(last); }, timeoutMs);
        Pump(100);
        return shown;
    }
    int markers = 0;

    // What the program reported to the server's log about the data it received.
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> reports;
        for (const auto& f : server.FramesWithCode(CMD_SYSTEM_MESSAGE))
            if (!f.fields.empty() && f.fields[0].find("bailout") != std::string::npos)
                reports.push_back(f.fields[0]);
        return reports;
    }

    bool ShowsFaultNotice()
    {
        const wxString history = History();
        return history.Contains("Er is een systeemfout") ||
               history.Contains(texts->Translate("MSG_RECEIVE_FAULT").BeforeFirst('\n'));
    }
};

// The lobby of a club of 5,000 members and 1,000 tables, and a run of acknowledgements that cost
// next to nothing, so that passes end on their message count rather than their time.
std::string ClubBurst(int members, int tables, int acks)
{
    std::string stream;
    for (int a = 0; a < acks; ++a)
        stream += OutMessage(CMD_ACK).Add(0).Bytes();
    return stream + lobbytraffic::Lobby(members, tables);
}

TEST_F(Traffic, AClubSizedBurstArrivesWholeWithoutAFalseAlarm)
{
    ASSERT_TRUE(SendAndSettle(ClubBurst(5000, 1000, 3000)));
    // Every pass that stopped at its budget handed over to the next: nothing lost, so nothing to
    // tell the member or the server.
    EXPECT_EQ(frame->GetTablesFrame()->m_tables->GetItemCount(), 1000);
    EXPECT_TRUE(History().Contains("user4999"));
    EXPECT_FALSE(ShowsFaultNotice());
    EXPECT_TRUE(Reports().empty()) << Reports()[0].substr(0, 300);
}

TEST_F(Traffic, AnUnreadableMessageIsReportedOnceInTheMembersLanguageWithoutThePassword)
{
    const std::string secret = "2\x02"
                               "mine is s3cret-pw, yours?\x02"
                               "anna";
    const std::string overlong = secret + std::string(MessageTokenizer::MAX_MESSAGE_BYTES, 'x') + "\x06";
    const std::string notUtf8 = secret + std::string(3000, 'y') + "\xff\xfe\x06";
    ASSERT_TRUE(SendAndSettle(overlong + notUtf8 + overlong));
    ASSERT_TRUE(PumpUntil([&] { return !Reports().empty(); }, 5000));
    ASSERT_TRUE(kestro::test::RunQueued());
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("mine is ********, yours?"), std::string::npos) << reports[0].substr(0, 300);
    EXPECT_EQ(reports[0].find("s3cret-pw"), std::string::npos);
    EXPECT_LT(reports[0].size(), 2500u);
    // In the member's language, once.
    const wxString notice = texts->Translate("MSG_RECEIVE_FAULT").BeforeFirst('\n');
    EXPECT_TRUE(notice.StartsWith("A system error")) << notice;
    const wxString history = History();
    EXPECT_EQ(history.find(notice), history.rfind(notice)) << "the notice came twice";
    EXPECT_TRUE(ShowsFaultNotice());
    EXPECT_FALSE(history.Contains("Er is een systeemfout"));
}

std::string SystemMessage(int id, int field = -1)
{
    OutMessage message(CMD_SYSTEM_MESSAGE);
    message.Add(id);
    if (field >= 0)
        message.Add(field);
    return message.Bytes();
}

TEST_F(Traffic, FiftyBansInARowGiveOneBoxAndReadingGoesOnWhileItIsOpen)
{
    std::string bans;
    for (int i = 0; i < 50; ++i)
        bans += SystemMessage(78, 600);
    ModalAnswerer answers;
    bool readWhileOpen = false;
    answers.Then([&](wxDialog* box) {
        readWhileOpen = SendAndSettle(std::string(), 5000);
        PressButton(box, MessageDialog::ID_OK);
    });
    server.Send(bans);
    ASSERT_TRUE(answers.WaitDone(15000));
    EXPECT_TRUE(readWhileOpen) << "the server's messages waited behind the box";
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].text.Contains(texts->Translate("MSG_CAROUSEL_TIMEOUT_BAN").Left(15)));
    // The other forty-nine were folded into it: the answerer, still listening, fails on any box that
    // opens before the next messages are through.
    ASSERT_TRUE(SendAndSettle(std::string()));
    EXPECT_EQ(answers.Seen().size(), 1u);
}

TEST_F(Traffic, AQuestionThatComesWhileABoxIsOpenWaitsForItsTurn)
{
    ModalAnswerer answers;
    size_t openWhileAsked = 0;
    answers
        .Then([&](wxDialog* box) {
            // Asked while the ban is open: nothing opens on top of it.
            EXPECT_TRUE(SendAndSettle(SystemMessage(80) + SystemMessage(80), 5000));
            openWhileAsked = answers.Seen().size();
            PressButton(box, MessageDialog::ID_OK);
        })
        .Then([&](wxDialog* question) { PressButton(question, MessageDialog::ID_YES); });
    server.ClearFrames();
    server.Send(SystemMessage(79, 600));
    ASSERT_TRUE(answers.WaitDone(15000));
    EXPECT_EQ(openWhileAsked, 1u);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[1].text.Contains(texts->Translate("MSG_GAME_IN_PROGRESS").Left(20)));
    // Yes acts as the question says: to the lobby, once.
    ASSERT_TRUE(server.WaitForCode(CMD_TABLE_JOIN_BY_ID, 1, std::chrono::seconds(5)));
    ASSERT_TRUE(SendAndSettle(std::string()));
    const auto joins = server.FramesWithCode(CMD_TABLE_JOIN_BY_ID);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].fields[0], "1");
}

TEST_F(Traffic, AParticipationQuestionWithoutATournamentIsDroppedAndARepeatAskedOnce)
{
    // A tournament the club told about, then questions: junk ones and the same question thrice.
    OutMessage info(SRV_TOURNAMENT_INFO);
    info.Add(5)
        .Add(55)
        .Add("Cup")
        .Add(10)
        .Add(1)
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
        .Add(0);
    const std::string junk = OutMessage(CMD_TOURNAMENT_PARTICIPATE).Add(999).Add(1).Bytes() +
                             OutMessage(CMD_TOURNAMENT_PARTICIPATE).Bytes() +
                             OutMessage(CMD_TOURNAMENT_PARTICIPATE).Add(5).Add(0).Bytes();
    const std::string ask = OutMessage(CMD_TOURNAMENT_PARTICIPATE).Add(5).Add(1).Bytes();
    ModalAnswerer answers;
    answers.Then([&](wxDialog* question) { PressButton(question, MessageDialog::ID_NO); });
    ASSERT_TRUE(SendAndSettle(info.Bytes() + junk + ask + ask + ask));
    ASSERT_TRUE(answers.WaitDone(10000));
    ASSERT_TRUE(SendAndSettle(std::string()));
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].text.Contains("3 rounds"));
    EXPECT_TRUE(History().Contains(texts->Translate("MSG_TOURNAMENT_PARTICIPATE_NO_NORMAL").Left(30)));
    EXPECT_TRUE(server.FramesWithCode(CMD_TOURNAMENT_PARTICIPATE).empty());
}

// ---- the keep-alive ----

// Counts the paints and size changes of every window while it lives, with the windows they reached.
class RedrawCounter : public wxEventFilter
{
public:
    RedrawCounter() { wxEvtHandler::AddFilter(this); }
    ~RedrawCounter() override { wxEvtHandler::RemoveFilter(this); }
    RedrawCounter(const RedrawCounter&) = delete;
    RedrawCounter& operator=(const RedrawCounter&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT || event.GetEventType() == wxEVT_SIZE) {
            auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            reached += (event.GetEventType() == wxEVT_PAINT ? " paint " : " size ") +
                       (window ? wxString(window->GetClassInfo()->GetClassName()) : wxString("?"));
        }
        return Event_Skip;
    }
    wxString reached;
};

// The keep-alive and the server's answer to it change nothing the member sees: no window is
// painted or laid out again, the title is not redone and the pass over the controls does not run;
// each of their events says it changed nothing, so that their wake-up gives the windows no idle
// round. The next message that is not an answer brings the title up to date again.
TEST_F(Traffic, TheKeepAliveAndItsAnswerTouchNoWindow)
{
    // Settled: the log-in's traffic handled and the table view made ahead in the lobby; then each
    // keep-alive after a while with nothing heard.
    ASSERT_TRUE(SendAndSettle(""));
    ASSERT_TRUE(PumpUntil([&] { return frame->GetController()->FindPanel() != nullptr; }, 5000));
    ServerRequest* request = frame->GetServerRequest();
    const wxString title = frame->GetTitle();
    ASSERT_TRUE(title.Contains("demo")) << title;
    // What a pass that redid the title would put right; the display's note of it comes in first.
    frame->SetTitle("stale");
    Pump(100);
    frame->actions.clear();
    struct QuietWatch {
        QuietWatch() { kestro::widgets::WatchForQuietWakes(); }
        ~QuietWatch() { kestro::widgets::StopWatchingForQuietWakes(); }
    } watch;
    for (int keepAlive = 0; keepAlive < 2; ++keepAlive) {
        ASSERT_TRUE(PumpUntil([&] { return request->GetIdleTime() >= 300; }, 5000));
        RedrawCounter redraws;
        const int32_t idle = request->GetIdleTime();
        const size_t sent = server.FramesWithCode(CMD_CONNECTION_TEST).size();
        kestro::widgets::TakeQuietWake();
        // From an event, as from its timer.
        frame->CallAfter([this] { frame->GetConnection()->OnTimer(TIMER_KEEP_ALIVE); });
        ASSERT_TRUE(PumpUntil([&] { return server.FramesWithCode(CMD_CONNECTION_TEST).size() > sent; }, 5000));
        ASSERT_TRUE(PumpUntil([&] { return request->GetIdleTime() < idle; }, 5000)) << "no answer came";
        EXPECT_TRUE(kestro::widgets::TakeQuietWake());
        EXPECT_FALSE(PumpUntil([&] { return !redraws.reached.empty(); }, 300)) << redraws.reached.Left(500);
    }
    EXPECT_EQ(frame->GetTitle().ToStdString(), "stale");
    EXPECT_FALSE(frame->HasAction("SetReviewTricks(1)"));

    ASSERT_TRUE(SendAndSettle(""));
    EXPECT_FALSE(kestro::widgets::TakeQuietWake());
    EXPECT_EQ(frame->GetTitle().ToStdString(), title.ToStdString());
    EXPECT_TRUE(frame->HasAction("SetReviewTricks(1)"));
}

// ---- names from the server ----

// The stand-in's log-in reply replaced by these bytes; the program started against it.
class LogInReplies : public apptest::ServerAppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        config->AutoShowTables = true;
        config->SetCommandLineAccount(Account("demo", "demo", 0));
    }
    void StartWithReply(const std::string& reply)
    {
        localserver::ServerOptions options = server.Options();
        options.loginReplyRaw = reply;
        server.SetOptions(options);
        ASSERT_TRUE(StartServer());
        StartFrame(new BoxFrame(), true);
    }
    wxString History() { return frame->GetCommunicationPanel()->GetHistory()->GetValue(); }
};

// No character that rings, moves the cursor, breaks a line or turns the direction of the text.
bool Clean(const wxString& text)
{
    for (wxUniChar c : text) {
        const wxUint32 v = c.GetValue();
        if (v < 32 || (v >= 127 && v <= 159) || (v >= 0x202A && v <= 0x202E) || (v >= 0x2066 && v <= 0x2069) ||
            v == 0x200E || v == 0x200F || v == 0x061C)
            return false;
    }
    return true;
}

TEST_F(LogInReplies, TheNameOfTheLogInReplyIsShownCleanedAndBounded)
{
    const std::string hostile = "\x07"
                                "Bo\x1b[31mb\r\n\x7f\xe2\x80\xae"
                                "lived" +
                                std::string(10000, 'x');
    StartWithReply("9\x02"
                   "0\x02" +
                   hostile +
                   "\x02"
                   "30\x02"
                   "0\x02"
                   "Welcome\x06");
    ASSERT_TRUE(PumpUntil([&] { return core->GetOwnUser().locationState == LOCATION_LOBBY; }, 10000));
    const wxString name = core->GetOwnUser().loginName;
    EXPECT_TRUE(name.StartsWith("Bo[31mb")) << name;
    EXPECT_TRUE(Clean(name));
    EXPECT_LE(name.length(), 64u);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetTitle().Contains("Bo[31mb"); }, 3000)) << frame->GetTitle();
    EXPECT_TRUE(Clean(frame->GetTitle()));
    EXPECT_LT(frame->GetTitle().length(), 120u);
    for (const auto& entry : frame->GetUsers()) {
        EXPECT_TRUE(Clean(entry.first));
        EXPECT_LE(entry.first.length(), 64u);
    }

    // Other members' names and texts: in the chat and the message area.
    const std::string evil = "M\x07"
                             "al\xe2\x80\xae"
                             "lory\r\n";
    server.Send("2\x02" + evil +
                "\x02\x02\x02"
                "hi\x1b[2J there\x07\x02"
                "1\x02"
                "0\x06" +
                "22\x02" + evil +
                "\x02"
                "host1\x02\x02"
                "4\x02"
                "5\x02"
                "0\x02"
                "0\x06");
    ASSERT_TRUE(PumpUntil([&] { return History().Contains("hi[2J there"); }, 5000)) << History();
    wxString shown = History();
    shown.Replace("\n", wxString()); // the area's own line breaks
    EXPECT_TRUE(shown.Contains(wxString::FromUTF8("Mal\xef\xbf\xbdlory")));
    EXPECT_TRUE(Clean(shown)) << "the message area shows a control or direction mark";

    const wxString mallory = wxString::FromUTF8("Mal\xef\xbf\xbdlory");

    // A table hosted and labelled by that name, in the tables window's list.
    server.Send("18\x02"
                "1\x02"
                "100\x02" +
                evil +
                "\x02"
                "1\x02"
                "1\x02"
                "1\x02"
                "0\x02"
                "12\x02"
                "0\x02"
                "0\x02"
                "0\x02" +
                evil + std::string(300, 'l') +
                "\x02"
                "0\x02\x06");
    TableListCtrl* tables = frame->GetTablesFrame()->m_tables;
    ASSERT_TRUE(PumpUntil([&] { return tables->GetItemCount() == 1; }, 5000));
    bool named = false;
    for (int column = 0; column < tables->GetColumnCount(); ++column) {
        const wxString cell = tables->GetItemText(0, column);
        EXPECT_TRUE(Clean(cell)) << column;
        EXPECT_LE(cell.length(), 300u) << column;
        named = named || cell.Contains(mallory);
    }
    EXPECT_TRUE(named);

    // The member among the users of that table, in the tables window's user list.
    ASSERT_TRUE(tables->SelectId(100));
    server.Send("17\x02"
                "7\x02"
                "100\x02"
                "1\x02"
                "4\x02" +
                evil +
                "\x02"
                "1\x06");
    UserListCtrl* users = frame->GetTablesFrame()->m_users;
    ASSERT_TRUE(PumpUntil([&] { return users->FindRow(mallory) >= 0; }, 5000));
    for (long row = 0; row < users->GetRowCount(); ++row)
        for (int column = 0; column < users->GetColumnCount(); ++column)
            EXPECT_TRUE(Clean(users->GetItemText(row, column))) << row << " " << column;
}

TEST_F(LogInReplies, ALogInReplyWithoutANameIsARefusalWithAClearMessage)
{
    for (const std::string& reply : {std::string("9\x02"
                                                 "0\x02\x02"
                                                 "30\x02"
                                                 "0\x02"
                                                 "Welcome\x06"),
                                     std::string("9\x06")}) {
        SCOPED_TRACE(reply.size());
        StartWithReply(reply);
        const wxString message = texts->Translate("MSG_CONNECTION_UNSUCCESFUL");
        ASSERT_TRUE(PumpUntil([&] { return History().Contains(message); }, 10000));
        // Offline: the program has closed its socket, so nothing more of the log-in comes in.
        ASSERT_TRUE(PumpUntil([&] { return server.OpenConnections() == 0; }, 5000));
        EXPECT_EQ(core->GetOwnUser().locationState, LOCATION_OFFLINE);
        EXPECT_EQ(frame->GetTitle(), "Kestrovane");
        EXPECT_FALSE(frame->GetConnection()->IsReconnectAllowed());
        EXPECT_FALSE(History().Contains(texts->Translate("MSG_NORMAL_LOGIN")));
        DestroyFrame();
        server.Stop();
    }
}

} // namespace

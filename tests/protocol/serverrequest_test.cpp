#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <stdexcept>

#include <wx/filename.h>

#include "fakes.h"
#include "protocol/clock.h"
#include "protocol/messages.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/stringtable.h"

namespace {

// Hands out the queued chunks one per read.
class ChunkSource : public ByteSource
{
public:
    size_t ReadBytes(char* into, size_t max) override
    {
        if (chunks.empty())
            return 0;
        std::string& front = chunks.front();
        size_t n = std::min(max, front.size());
        std::memcpy(into, front.data(), n);
        front.erase(0, n);
        if (front.empty())
            chunks.pop_front();
        return n;
    }
    std::deque<std::string> chunks;
};

// Records every leave-opinion request and its own deletion.
class RecordingOpinionHandler : public UserLeaveOpinionHandler
{
public:
    explicit RecordingOpinionHandler(bool& deleted) : m_deleted(deleted) {}
    ~RecordingOpinionHandler() override { m_deleted = true; }
    void AskOpinion(int, const wxString&, Chair, int, int) override {}

private:
    bool& m_deleted;
};

class ServerRequestTest : public ::testing::Test
{
protected:
    ServerRequestTest()
    {
        core.user.locationState = LOCATION_LOBBY;
        previousSink = SetSystemMessageSink(&command);
        previousCommand = SetServerCommand(&command);
    }
    ~ServerRequestTest() override
    {
        SetSystemMessageSink(previousSink);
        SetServerCommand(previousCommand);
    }

    void Feed(const std::string& bytes)
    {
        source.chunks.push_back(bytes);
        request.HandleData(&source);
    }

    // The received-message lines in order ("R CMD_CHAT: ..."), which show what was dispatched.
    std::vector<wxString> Received() const { return log.LinesStartingWith("R "); }

    ManualClock clock;
    ScopedClock useClock{clock};
    FakeLog log;
    FakeCore core;
    FakeFrame frame;
    ServerCommand command{core, frame};
    ServerRequest request{core, frame, nullptr};
    ChunkSource source;
    SystemMessageSink* previousSink = nullptr;
    ServerCommand* previousCommand = nullptr;
};

// Three messages: a chat line, a table list with a record and an end of game.
const std::string kStream = std::string("2\x02"
                                        "hallo\x02"
                                        "anna\x06") +
                            "18\x02"
                            "7\x02\x03"
                            "12\x02"
                            "bob\x06" +
                            "23\x06";

} // namespace

TEST_F(ServerRequestTest, CutsTheStreamWhateverTheChunking)
{
    std::vector<std::vector<size_t>> splits = {
        {},                                          // all in one read
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, // one byte at a time at the start
        {13},                                        // right after the first end byte
        {5, 14, 20},                                 // inside fields and records
        {kStream.size() - 1},                        // the last end byte alone
    };
    // One byte at a time throughout.
    std::vector<size_t> everyByte;
    for (size_t i = 1; i < kStream.size(); ++i)
        everyByte.push_back(i);
    splits.push_back(everyByte);

    for (const auto& cuts : splits) {
        FakeLog caseLog;
        FakeFrame caseFrame;
        ServerRequest caseRequest(core, caseFrame, nullptr);
        size_t from = 0;
        for (size_t cut : cuts) {
            source.chunks.push_back(kStream.substr(from, cut - from));
            caseRequest.HandleData(&source);
            from = cut;
        }
        source.chunks.push_back(kStream.substr(from));
        caseRequest.HandleData(&source);

        auto lines = caseLog.LinesStartingWith("R ");
        ASSERT_EQ(lines.size(), 3u) << cuts.size();
        EXPECT_EQ(lines[0], wxString("R CMD_CHAT: 2\x02hallo\x02"
                                     "anna\x06"));
        EXPECT_EQ(lines[1], wxString("R CMD_VIEW_TABLES: 18\x02"
                                     "7\x02\x03"
                                     "12\x02"
                                     "bob\x06"));
        EXPECT_EQ(lines[2], wxString("R CMD_END_OF_GAME: 23\x06"));
        EXPECT_EQ(caseFrame.tableUpdates, std::vector<int>{7});
        EXPECT_EQ(caseRequest.GetByteCount(), 0u);
    }
}

TEST_F(ServerRequestTest, BadMessagesAreDroppedWithALogLineAndTheNextOneDispatched)
{
    struct Case {
        std::string bytes;
        const char* logPrefix;
    } cases[] = {
        {std::string("\x06"), "Empty message dropped"},
        {std::string("\x06\x06\x06"), "Empty message dropped (3 end bytes)"},
        {std::string("2\x02\xff\xfe\x06"), "R Error converting from ISO or UTF8"},
        {std::string(120001, 'x') + "\x06", "Out of buffer"},
    };
    for (const Case& c : cases) {
        FakeLog caseLog;
        Feed(c.bytes + "23\x06");
        EXPECT_EQ(caseLog.LinesStartingWith(c.logPrefix).size(), 1u) << c.logPrefix;
        // The message behind is dispatched in the same call.
        EXPECT_EQ(caseLog.LinesStartingWith("R CMD_END_OF_GAME").size(), 1u) << c.logPrefix;
        EXPECT_EQ(request.GetByteCount(), 0u);
    }
}

TEST_F(ServerRequestTest, AnOverlongMessageIsDroppedUpToItsEndAndTheNextOneKept)
{
    const size_t limit = MessageTokenizer::MAX_MESSAGE_BYTES;
    // Held while it may still be a message.
    Feed(std::string(limit - 10, 'x'));
    EXPECT_EQ(request.GetByteCount(), limit - 10);
    // Longer than any message: dropped at once, and so is the rest of it when it comes.
    Feed(std::string(20, 'x'));
    EXPECT_EQ(request.GetByteCount(), 0u);
    EXPECT_EQ(log.LinesStartingWith("Receive buffer full").size(), 1u);
    Feed(std::string(50000, 'x'));
    EXPECT_EQ(request.GetByteCount(), 0u);
    Feed(std::string(100, 'x') + "\x06" +
         "23\x06"
         "18\x02"
         "4\x06");
    auto lines = Received();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].StartsWith("R CMD_END_OF_GAME"));
    EXPECT_EQ(frame.tableUpdates, std::vector<int>{4});

    // An overlong message held whole with valid ones around it: only it goes.
    Feed("23\x06" + std::string(limit + 5, 'y') + "\x06" +
         "18\x02"
         "5\x06");
    EXPECT_EQ(Received().size(), 4u);
    EXPECT_EQ(frame.tableUpdates, (std::vector<int>{4, 5}));
    EXPECT_EQ(log.LinesStartingWith("Out of buffer").size(), 1u);
    // A log line shows no more than the start of what it drops.
    for (const wxString& line : log.lines)
        EXPECT_LT(line.length(), 2100u);
}

TEST_F(ServerRequestTest, APassHandsBackOnItsTimeBudgetAndTheRestFollowsInOrder)
{
    // Every message takes 20 ms here.
    struct SlowLog : FakeLog {
        explicit SlowLog(ManualClock& clock) : clock(clock) {}
        void Print(const wxString& line) override
        {
            FakeLog::Print(line);
            if (line.StartsWith("R "))
                clock.Advance(20);
        }
        ManualClock& clock;
    } slow(clock);
    std::string stream;
    for (int i = 1; i <= 10; ++i)
        stream += "18\x02" + std::to_string(i) + "\x06";
    Feed(stream);
    const size_t first = frame.tableUpdates.size();
    EXPECT_EQ(first, size_t(ServerRequest::PASS_BUDGET_MS / 20 + 1));
    EXPECT_EQ(frame.scheduled, 1);
    // A socket event in between reads more behind the held messages; the order stays.
    Feed("18\x02"
         "11\x06");
    while (frame.tableUpdates.size() < 11 && frame.scheduled < 20)
        request.HandleData(nullptr), ++frame.scheduled;
    std::vector<int> expected;
    for (int i = 1; i <= 11; ++i)
        expected.push_back(i);
    EXPECT_EQ(frame.tableUpdates, expected);
    EXPECT_TRUE(frame.messages.empty()) << "a hand-back on time is no bail-out";
}

TEST_F(ServerRequestTest, AReadThatFoundTheBufferFullIsTakenUpAgain)
{
    // A nested call (a handler's dialog) stores what comes until the buffer is full.
    const std::string chat = "2\x02" + std::string(90, 'c') +
                             "\x02"
                             "anna\x06";
    core.user.locationState = LOCATION_OFFLINE;
    size_t stored = 0;
    frame.onLogin = [&] {
        std::string lots;
        while (lots.size() < ServerRequest::RECEIVE_BUFFER_BYTES + 1000)
            lots += chat;
        source.chunks.push_back(lots);
        request.HandleData(&source);
        request.HandleData(&source); // no room: nothing read
        stored = request.GetByteCount();
        core.user.locationState = LOCATION_LOBBY;
    };
    clock.Advance(1000);
    Feed("9\x02"
         "0\x02"
         "anna\x02"
         "10\x02"
         "3\x02"
         "welkom\x06");
    clock.Advance(200000);
    EXPECT_EQ(stored, ServerRequest::RECEIVE_BUFFER_BYTES);
    // The server is not the one that is silent: no time-out while its messages wait for us.
    EXPECT_EQ(request.GetByteCount(), ServerRequest::RECEIVE_BUFFER_BYTES);
    EXPECT_EQ(request.GetIdleTime(), 0);
    EXPECT_GE(frame.scheduled, 1);
    // The scheduled passes read the socket again until it is empty.
    for (int i = 0; i < 100 && (!source.chunks.empty() || request.HasCompleteMessage()); ++i)
        request.HandleData(&source);
    EXPECT_TRUE(source.chunks.empty());
    EXPECT_EQ(request.GetByteCount(), 0u);
}

TEST_F(ServerRequestTest, APassThatReachesItsMessageCountYieldsWithoutAReport)
{
    // A burst of two and a half passes: acks give no debug line, so every second message is an end
    // of game to count by.
    const int total = ServerRequest::MAX_MESSAGES_PER_CALL * 5 / 4;
    std::string stream;
    for (int i = 0; i < total; ++i)
        stream += "0\x02" + std::to_string(i + 100) + "\x06" + "23\x06";
    Feed(stream);
    EXPECT_EQ(static_cast<int>(log.LinesStartingWith("R CMD_END_OF_GAME").size()),
              ServerRequest::MAX_MESSAGES_PER_CALL / 2);
    EXPECT_EQ(frame.scheduled, 1);

    // The scheduled passes take the rest, in order; nothing is lost, so nothing is reported.
    for (int pass = 0; pass < 5 && request.HasCompleteMessage(); ++pass)
        request.HandleData(nullptr);
    EXPECT_EQ(static_cast<int>(log.LinesStartingWith("R CMD_END_OF_GAME").size()), total);
    EXPECT_EQ(request.GetByteCount(), 0u);
    EXPECT_EQ(frame.scheduled, 2);
    EXPECT_TRUE(frame.messages.empty()) << frame.messages[0].text;
    EXPECT_TRUE(frame.sent.empty()) << Bytes(frame.sent[0]).substr(0, 200);
}

// A message that cannot be cut out or read is reported to the server's log and told to the member,
// once per connection, in the member's language; the report carries only the start of the message
// and never the password.
TEST_F(ServerRequestTest, AFaultyMessageIsReportedOncePerConnection)
{
    const wxString configPath = wxFileName::CreateTempFileName("kestro-request");
    CConfig config(configPath);
    config.CurrentAccount = Account("anna", "geheim7", 0);
    CConfig* previousConfig = SetConfig(&config);
    StringTable* previousTexts = g_stringTable;

    const std::string secret = "2\x02my password is geheim7\x02"
                               "anna";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"longer than a message", secret + std::string(MessageTokenizer::MAX_MESSAGE_BYTES, 'x') + "\x06"},
        {"not UTF-8", secret + std::string(5000, 'y') + "\xff\xfe" + "\x06"},
        {"no end in a full buffer", secret + std::string(MessageTokenizer::MAX_MESSAGE_BYTES + 10, 'z')},
    };
    for (int language : {StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_DUTCH}) {
        StringTable texts(language, language);
        SetStringTable(&texts);
        for (const Case& c : cases) {
            frame.messages.clear();
            frame.sent.clear();
            request.Reset();
            // Twice on one connection: one report, one notice.
            for (int time = 0; time < 2; ++time) {
                Feed(c.bytes);
                if (c.bytes.back() != '\x06')
                    Feed("\x06");
                Feed("23\x06");
            }
            ASSERT_EQ(frame.sent.size(), 1u) << c.what;
            const std::string report = Bytes(frame.sent[0]);
            EXPECT_NE(report.find("ERROR: Client has performed bailout of data handling loop!\n"), std::string::npos)
                << c.what;
            EXPECT_NE(report.find("my password is ********"), std::string::npos) << c.what;
            EXPECT_EQ(report.find("geheim7"), std::string::npos) << c.what;
            EXPECT_LT(report.size(), 2500u) << c.what;
            ASSERT_EQ(frame.messages.size(), 1u) << c.what;
            EXPECT_EQ(frame.messages[0].mode, MESSAGE_MODE_NOTICE);
            EXPECT_EQ(frame.messages[0].text, texts.Translate("MSG_RECEIVE_FAULT")) << c.what;
            // The message behind every faulty one still arrives.
            EXPECT_EQ(request.GetByteCount(), 0u) << c.what;
        }
    }
    EXPECT_TRUE(frame.messages[0].text.StartsWith("Er is een systeemfout opgetreden."));
    EXPECT_EQ(log.LinesStartingWith("R CMD_END_OF_GAME").size(), 12u);

    SetStringTable(previousTexts);
    SetConfig(previousConfig);
    wxRemoveFile(configPath);
}

// An exception a handler lets through is reported like a faulty message; the socket handler still
// gets it, and the messages behind it follow on a pass of their own.
TEST_F(ServerRequestTest, AnExceptionFromAHandlerIsReportedAndTheRestFollows)
{
    StringTable texts(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    StringTable* previousTexts = SetStringTable(&texts);
    frame.onTableUpdate = [](int id) {
        if (id == 6)
            throw std::runtime_error("broken table list");
    };
    EXPECT_THROW(Feed("18\x02"
                      "6\x06"
                      "18\x02"
                      "7\x06"),
                 std::runtime_error);
    ASSERT_EQ(frame.sent.size(), 1u);
    EXPECT_NE(Bytes(frame.sent[0]).find("Dumping buffer:\n186"), std::string::npos) << Bytes(frame.sent[0]);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.scheduled, 1);
    request.HandleData(nullptr);
    EXPECT_EQ(frame.tableUpdates, (std::vector<int>{6, 7}));
    SetStringTable(previousTexts);
}

TEST_F(ServerRequestTest, ANestedCallOnlyStoresAndTheStoredMessagesFollow)
{
    core.user.locationState = LOCATION_OFFLINE; // the log-in reply passes while offline
    frame.onLogin = [&] {
        source.chunks.push_back("23\x06"
                                "18\x02"
                                "4\x06");
        request.HandleData(&source);
        EXPECT_EQ(log.LinesStartingWith("HandleData is called 'recursively'").size(), 1u);
        EXPECT_EQ(Received().size(), 1u); // nothing dispatched inside
        core.user.locationState = LOCATION_LOBBY;
    };
    Feed("9\x02"
         "0\x02"
         "anna\x02"
         "10\x02"
         "3\x02"
         "welkom\x06");
    ASSERT_EQ(frame.logins.size(), 1u);
    EXPECT_EQ(frame.scheduled, 1);
    EXPECT_EQ(Received().size(), 1u);
    request.HandleData(nullptr);
    auto lines = Received();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].StartsWith("R CMD_END_OF_GAME"));
    EXPECT_EQ(frame.tableUpdates, std::vector<int>{4});
}

TEST_F(ServerRequestTest, AHeldInputIsStoredUntilReleased)
{
    frame.held = true;
    Feed("18\x02"
         "1\x06");
    EXPECT_TRUE(frame.tableUpdates.empty());
    frame.held = false;
    request.HandleData(nullptr);
    EXPECT_EQ(frame.tableUpdates, std::vector<int>{1});
}

TEST_F(ServerRequestTest, ResetEmptiesTheBuffer)
{
    Feed("18\x02"
         "99");
    request.Reset();
    Feed("18\x02"
         "5\x06");
    EXPECT_EQ(frame.tableUpdates, std::vector<int>{5});
}

TEST_F(ServerRequestTest, OfflineOnlyLogInAndConfigurationPass)
{
    core.user.locationState = LOCATION_OFFLINE;
    Feed("18\x02"
         "3\x06"
         "1025\x02"
         "3\x06"
         "9\x02"
         "2\x02"
         "refused\x06");
    EXPECT_TRUE(frame.tableUpdates.empty());
    EXPECT_TRUE(frame.tableUpdatesSrv.empty());
    ASSERT_EQ(frame.refusals.size(), 1u);
    EXPECT_EQ(frame.refusals[0].first, 2);
    EXPECT_EQ(frame.refusals[0].second, "refused");

    core.user.locationState = LOCATION_LOBBY;
    Feed("18\x02"
         "3\x06"
         "1025\x02"
         "4\x06"
         "1005\x06"
         "25\x06");
    EXPECT_EQ(frame.tableUpdates, std::vector<int>{3});
    EXPECT_EQ(frame.tableUpdatesSrv, std::vector<int>{4});
    EXPECT_EQ(frame.recoveryEnds, 1);
    EXPECT_EQ(frame.reconnectAllowed, std::vector<bool>{false});
}

TEST_F(ServerRequestTest, LogInReplyFillsTheOwnRecord)
{
    for (int result : {0, 4}) {
        FakeFrame caseFrame;
        ServerRequest caseRequest(core, caseFrame, nullptr);
        source.chunks.push_back("9\x02" + std::to_string(result) +
                                "\x02"
                                "anna\x02"
                                "30\x02"
                                "77\x02"
                                "hallo\x06");
        caseRequest.HandleData(&source);
        ASSERT_EQ(caseFrame.logins.size(), 1u);
        EXPECT_EQ(caseFrame.logins[0].first, result);
        EXPECT_EQ(caseFrame.logins[0].second, "hallo");
        EXPECT_EQ(core.user.loginName, "anna");
        EXPECT_EQ(core.user.privilegeLevel, PRIVILEGE_STAFF);
        EXPECT_EQ(core.user.loginValue, 77);
    }
}

TEST_F(ServerRequestTest, AckReachesTheGateWithoutADebugLine)
{
    ASSERT_TRUE(command.ExpectReply());
    command.ResetScore();
    Feed(std::string("0\x02"
                     "1\x06"));
    EXPECT_FALSE(frame.busy);
    EXPECT_TRUE(Received().empty());
}

TEST_F(ServerRequestTest, IdleTimeRunsFromTheLastInput)
{
    EXPECT_EQ(request.GetIdleTime(), 0);
    clock.Advance(5000);
    EXPECT_EQ(request.GetIdleTime(), 0);
    Feed("23\x06");
    clock.Advance(1200);
    EXPECT_EQ(request.GetIdleTime(), 1200);
    request.Reset();
    EXPECT_EQ(request.GetIdleTime(), 0);
}

TEST(ServerRequestOwnership, DeletesTheLeaveOpinionHandler)
{
    FakeCore core;
    FakeFrame frame;
    bool deleted = false;
    {
        ServerRequest request(core, frame, new RecordingOpinionHandler(deleted));
        EXPECT_NE(request.GetUserLeaveOpinionHandler(), nullptr);
    }
    EXPECT_TRUE(deleted);
}

TEST(ReplyFields, KeyMatchesOnlyAsAWholeKey)
{
    wxString value;
    EXPECT_TRUE(GetReplyField("size=5;", "size", value));
    EXPECT_EQ(value, "5");
    EXPECT_TRUE(GetReplyField("action=1;size=5;", "size", value));
    EXPECT_EQ(value, "5");
    EXPECT_FALSE(GetReplyField("size=5", "size", value)); // no closing semicolon
    EXPECT_TRUE(GetReplyField("updateurl=a;url=b;", "url", value));
    EXPECT_EQ(value, "b");
    EXPECT_FALSE(GetReplyField("updateurl=a;", "url", value));
    EXPECT_TRUE(GetReplyField("x=;", "x", value));
    EXPECT_EQ(value, "");

    long number = 0;
    EXPECT_TRUE(GetReplyFieldLong("size=1234;", "size", number));
    EXPECT_EQ(number, 1234);
    EXPECT_FALSE(GetReplyFieldLong("size=12k;", "size", number));
    EXPECT_FALSE(GetReplyFieldLong("size=;", "size", number));
    EXPECT_FALSE(GetReplyFieldLong("other=1;", "size", number));
}

// The logged data stands in place of the first "%s"; plain bytes as they are, any other byte
// through the locale's conversion, a dump longer than a conversion chunk whole.
TEST(LoggedData, StandsInPlaceOfTheFirstMarker)
{
    const std::string longDump = std::string(10000, 'a') + "\x02" + std::string(5000, 'b');
    struct Case {
        const char* format;
        std::string bytes;
    } cases[] = {
        {"data='%s'", "18\x02"
                      "1\x06"},
        {"%s", ""},
        {"(%s) and %s", "x"},
        {"no marker", "x"},
        {"utf-8 '%s'", "caf\xc3\xa9"},
        {"nul '%s'", std::string("a\0b", 3)},
        {"long %s end", longDump},
    };
    for (const Case& c : cases) {
        wxString expected = c.format;
        expected.Replace("%s", wxString(c.bytes.data(), wxConvLibc, c.bytes.size()), false);
        EXPECT_EQ(ServerRequest::FormatData(c.format, c.bytes.data(), c.bytes.size()), expected) << c.format;
    }
    EXPECT_EQ(ServerRequest::FormatData("[%s]", "ab\x02", 3), wxString("[ab\x02]"));
    EXPECT_EQ(ServerRequest::FormatData("%s", longDump.data(), longDump.size()).length(), longDump.size());
}

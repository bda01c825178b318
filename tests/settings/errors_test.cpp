/*
 * Checks how the client reports errors: the text sent to the server, the text in the debug log,
 * the fixed wording for each error code, and the version values. Most tests swap two process-wide
 * hooks, the message sink and the wxWidgets log target, for recorders held by the fixture. A test
 * then calls Raise or SendErrorToServer and compares what each recorder collected. The old hooks
 * must be put back afterwards, because other tests in the same program share them.
 */
#include "settings/appservices.h"
#include "settings/errors.h"
#include "settings/version.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <stdexcept>
#include <vector>

namespace {

// Records what reaches the server's log.
class RecordingSink : public SystemMessageSink
{
public:
    bool SystemMessage(const wxString& text) override
    {
        messages.push_back(text);
        return true;
    }
    std::vector<wxString> messages;
};

// Records the toolkit's log lines.
class RecordingLog : public wxLog
{
public:
    std::vector<std::pair<wxLogLevel, wxString>> lines;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        lines.emplace_back(level, msg);
    }
};

// Both recorders are members, so every test starts with empty lists and can count messages from
// zero.
class RaiseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldSink = SetSystemMessageSink(&sink);
        oldLog = wxLog::SetActiveTarget(&log);
        oldLevel = wxLog::GetLogLevel();
        // Debug is one of the most detailed levels; with a lower limit wxLog would drop those
        // lines before DoLogRecord saw them.
        wxLog::SetLogLevel(wxLOG_Max);
    }
    void TearDown() override
    {
        // Both hooks hold bare pointers to members, so they must let go here, before the fixture
        // object is destroyed.
        SetSystemMessageSink(oldSink);
        wxLog::SetActiveTarget(oldLog);
        wxLog::SetLogLevel(oldLevel);
    }
    // Filters by level, so that a line logged at another level can't upset the counts in the
    // tests.
    std::vector<wxString> DebugLines() const
    {
        std::vector<wxString> out;
        for (const auto& [level, text] : log.lines)
            if (level == wxLOG_Debug)
                out.push_back(text);
        return out;
    }

    RecordingSink sink;
    RecordingLog log;
    SystemMessageSink* oldSink = nullptr;
    wxLog* oldLog = nullptr;
    wxLogLevel oldLevel = wxLOG_Max;
};

TEST_F(RaiseTest, ReportsToServerAndDebugLog)
{
    Raise("ServerRequest::Login()", "bad things");
    const wxString expected = "Kestrovane error in ServerRequest::Login() (bad things)";
    ASSERT_EQ(sink.messages.size(), 1u);
    // One call to Raise gives two outputs from the same text; only the one for the server gets
    // "ERROR: " in front.
    EXPECT_EQ(sink.messages[0], "ERROR: " + expected);
    ASSERT_EQ(DebugLines().size(), 1u);
    EXPECT_EQ(DebugLines()[0], expected);
}

TEST_F(RaiseTest, CodeTextIsFollowedDirectlyByExtra)
{
    Raise("CBoard::setDeck(const char *, const Chair &)", 2007, "x=5");
    Raise("Here", 2004, "");
    ASSERT_EQ(sink.messages.size(), 2u);
    // Nothing is put between the two parts: "Unknown case in construction." and "x=5" join without
    // a space. With empty extra text, as for 2004, the code's sentence stands alone.
    EXPECT_EQ(sink.messages[0], "ERROR: Kestrovane error in CBoard::setDeck(const char *, const Chair &) "
                                "(Unknown case in construction.x=5)");
    EXPECT_EQ(sink.messages[1], "ERROR: Kestrovane error in Here (Unknown error.)");
}

TEST_F(RaiseTest, StandardExceptionCarriesItsDescription)
{
    try {
        throw std::runtime_error("vector too long");
    } catch (const std::exception& e) {
        Raise("ServerRequest::Chat()", e);
    }
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "ERROR: Kestrovane error in ServerRequest::Chat() (vector too long)");
}

TEST_F(RaiseTest, WithoutServerCommandOnlyLogs)
{
    // A null sink means there is no server to tell. The debug line must still appear, and the
    // recorder stays empty because it is no longer installed.
    SetSystemMessageSink(nullptr);
    Raise("ClientFrame::OnSocket(wxSocketEvent &)", "gone");
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(DebugLines().size(), 1u);
    EXPECT_EQ(DebugLines()[0], "Kestrovane error in ClientFrame::OnSocket(wxSocketEvent &) (gone)");
}

TEST_F(RaiseTest, SendErrorToServerPrefixesError)
{
    SendErrorToServer("The client received an illegal bid.");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "ERROR: The client received an illegal bid.");
    // The direct call leaves no debug line, so the line seen after Raise comes from Raise itself
    // and not from the sending step.
    EXPECT_TRUE(DebugLines().empty());
}

TEST_F(RaiseTest, ThrowingSinkDoesNotEscape)
{
    struct Throwing : SystemMessageSink {
        bool SystemMessage(const wxString&) override { throw std::runtime_error("socket"); }
    } throwing;
    SetSystemMessageSink(&throwing);
    // Errors are often raised from within handlers, so a failing connection must not start a
    // second exception. The debug line is still written, once, although the sink threw.
    EXPECT_NO_THROW(Raise("Where", "what"));
    EXPECT_EQ(DebugLines().size(), 1u);
}

TEST(ErrorText, FixedCodes)
{
    // 2000 and 2011 lie just outside the known range 2001 to 2010. They, zero and negative numbers
    // get the same text as 2004, so a caller can't tell an unknown code from 2004 by its text.
    const std::pair<int, const char*> cases[] = {
        {2001, "The server received a bid for a player that wasn't supposed to bid."},
        {2002, "The client received a bid for a player that wasn't supposed to bid."},
        {2003, "The client received an illegal bid."},
        {2004, "Unknown error."},
        {2005, "The client received a card for a player that wasn't supposed to play."},
        {2006, "The client received an illegal play."},
        {2007, "Unknown case in construction."},
        {2008, "The client received unexpected data."},
        {2009, "Invalid card."},
        {2010, "The client received a command but is in offline mode."},
        {2000, "Unknown error."},
        {2011, "Unknown error."},
        {0, "Unknown error."},
        {-2001, "Unknown error."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ErrorText(code), text) << code;
}

TEST(CorePrint, GoesToInstalledServicesOnly)
{
    struct Recording : CoreServices {
        void Print(const wxString& text) override { lines.push_back(text); }
        std::vector<wxString> lines;
    } core;
    CorePrint("before"); // nothing installed: no effect
    CoreServices* old = SetCoreServices(&core);
    CorePrint("line");
    // The setter returns what was installed before, so this line restores the old services and
    // also proves that core was the one in use. It has to run before core goes out of scope.
    EXPECT_EQ(SetCoreServices(old), &core);
    ASSERT_EQ(core.lines.size(), 1u);
    EXPECT_EQ(core.lines[0], "line");
}

TEST(Version, TextsAndNumbers)
{
    EXPECT_EQ(GetVersionString(), "6.2.62");
    // The digits fit the parts of 6.2.62: 6 * 100000000 + 2 * 10000 + 62 = 600020062.
    EXPECT_EQ(GetVersionNumber(), "600020062");
    EXPECT_EQ(GetClientType(), 1);
}

} // namespace

// The one cleaning point for what the server's names and texts may show, and the handlers that
// read their names and texts through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "incoming_fixture.h"
#include "protocol/servertext.h"

namespace {

wxString W(const wchar_t* text)
{
    return wxString(text);
}

} // namespace

TEST(ServerText, ControlsGoDirectionMarksShowAndLengthIsBounded)
{
    const wxString fffd(wxUniChar(0xFFFD));
    struct Case {
        wxString in;
        ServerText kind;
        wxString out;
    } cases[] = {
        {"anna", ServerText::Name, "anna"},
        {W(L"Jos\u00e9 \u00c5se"), ServerText::Name, W(L"Jos\u00e9 \u00c5se")},
        // BEL, ESC with its sequence's letters left as plain text, CR, LF, tab, DEL, C1 controls.
        {"b\ao\x1b[31mb\r\n\t\x7f", ServerText::Name, "bo[31mb"},
        {W(L"x\u0085y\u009bz"), ServerText::Line, "xyz"},
        // A text of several lines keeps its line feeds and tabs, not its carriage returns.
        {"one\r\ntwo\tthree\a", ServerText::Lines, "one\ntwo\tthree"},
        {"one\ntwo", ServerText::Line, "onetwo"},
        // Direction marks and overrides show as a replacement character and turn nothing.
        {W(L"\u202Eevil\u202C"), ServerText::Name, fffd + "evil" + fffd},
        {W(L"a\u200Eb\u200Fc\u061Cd\u2066e\u2069f\u202Ag"), ServerText::Lines,
         "a" + fffd + "b" + fffd + "c" + fffd + "d" + fffd + "e" + fffd + "f" + fffd + "g"},
        {"", ServerText::Name, ""},
    };
    for (const Case& c : cases) {
        wxString text = c.in;
        CleanServerText(text, c.kind);
        EXPECT_EQ(text, c.out) << c.in;
    }

    // Bounded for display, with an ellipsis; the bound counts what is left after cleaning.
    const wxString ellipsis(wxUniChar(0x2026));
    const struct {
        ServerText kind;
        size_t limit;
    } bounds[] = {{ServerText::Name, MAX_SERVER_NAME_CHARS},
                  {ServerText::Line, MAX_SERVER_LINE_CHARS},
                  {ServerText::Lines, MAX_SERVER_LINES_CHARS}};
    for (const auto& b : bounds) {
        const wxString exact(wxUniChar('n'), b.limit);
        EXPECT_EQ(CleanedServerText(exact, b.kind), exact);
        EXPECT_EQ(CleanedServerText(exact + "\a\a\a", b.kind), exact);
        const wxString cut = CleanedServerText(wxString(wxUniChar('n'), 10000), b.kind);
        EXPECT_EQ(cut.length(), b.limit);
        EXPECT_TRUE(cut.EndsWith(ellipsis));
    }
}

namespace {

class ServerNamesTest : public IncomingTest
{
};

} // namespace

// Where the server's names and texts enter: all of them arrive cleaned.
TEST_F(ServerNamesTest, NamesAndTextsAreCleanedWhereTheyEnter)
{
    const std::string evil = "ev\x07il\xe2\x80\xae"
                             "x"; // BEL and U+202E
    const wxString clean = wxString::FromUTF8("evil\xef\xbf\xbd"
                                              "x");
    const std::string longName(10000, 'L');

    Receive("2|" + evil + "|" + evil + "|anna|hi\x1b[2J" + evil + "|1|0");
    Receive("22|" + evil + "|" + longName + "||4|5|0|0");
    Receive("19|6|" + evil);
    std::vector<std::string> seen = frame.log;
    ASSERT_GE(seen.size(), 3u);
    const std::string c = std::string(clean.utf8_str());
    EXPECT_EQ(seen[0], Call("ReceiveChat", {"hi[2J" + clean, clean, "anna", clean, "1", "0"}));
    // The user list gets the name; the line names the table the member left, bounded.
    bool listed = false;
    for (const std::string& line : seen) {
        EXPECT_EQ(line.find('\x07'), std::string::npos) << line;
        EXPECT_EQ(line.find("\xe2\x80\xae"), std::string::npos) << line;
        EXPECT_EQ(line.find(longName), std::string::npos) << "a name of 10,000 characters was passed on";
        listed = listed || line.find(c) != std::string::npos;
    }
    EXPECT_TRUE(listed);
}

TEST_F(ServerNamesTest, ALogInReplyWithoutANameIsARefusal)
{
    core.user.locationState = LOCATION_OFFLINE;
    core.user.loginName = "before";
    for (const char* reply : {"9|0||30|0|Welcome", "9|4|\x07\x1b|30|0|Welcome", "9"}) {
        frame.log.clear();
        Receive(reply);
        EXPECT_EQ(frame.logins.size(), 0u) << reply;
        ASSERT_EQ(frame.refusals.size(), 1u) << reply;
        EXPECT_EQ(frame.refusals[0].first, ServerRequest::LOGIN_WITHOUT_NAME);
        EXPECT_EQ(frame.log.front(), N("MSG_CONNECTION_UNSUCCESFUL")) << reply;
        EXPECT_EQ(core.user.loginName, "before");
        frame.refusals.clear();
    }
    // A name that survives its cleaning logs in under the cleaned name.
    Receive("9|0|\xe2\x80\xae"
            "bob\r\n|30|0|Welcome");
    ASSERT_EQ(frame.logins.size(), 1u);
    EXPECT_EQ(core.user.loginName, wxString::FromUTF8("\xef\xbf\xbd"
                                                      "bob"));
}

// What the program shows is cleaned; what it sends back names the member or table as the server
// knows them.
TEST_F(ServerNamesTest, ANameSentBackGoesOutAsTheServerSentIt)
{
    ForgetServerNames();
    const std::string turned = "\xe2\x80\xae"
                               "anna"; // U+202E, then the name
    const wxString shown = wxString::FromUTF8("\xef\xbf\xbd"
                                              "anna");
    Receive("2|" + turned + "||anna|hello|0|0");
    ASSERT_FALSE(frame.log.empty());
    EXPECT_EQ(frame.log[0], Call("ReceiveChat", {"hello", shown, "anna", "", "0", "0"}));
    Sent();

    command.Chat(0, "hi", shown);
    command.JoinTableByName(shown);
    command.FollowPlayer("anna", true);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[0].find("hi\x02" + turned + "\x06"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("\x02" + turned + "\x06"), std::string::npos) << sent[1];
    EXPECT_NE(sent[2].find("\x02"
                           "anna\x06"),
              std::string::npos)
        << sent[2];
    // A text that is not a name is sent as it is typed.
    command.Chat(0, shown, "carl");
    EXPECT_NE(Sent().at(0).find(std::string(shown.utf8_str()) + "\x02"
                                                                "carl"),
              std::string::npos);

    // Control characters never go out, remembered or not.
    wxString belled = "b\aob";
    CleanServerText(belled, ServerText::Name);
    command.RemoveUser(belled);
    EXPECT_NE(Sent().at(0).find("\x02"
                                "bob\x06"),
              std::string::npos);
}

TEST(ServerText, RemembersABoundedNumberOfChangedNames)
{
    ForgetServerNames();
    const wxString turn(wxUniChar(0x202E));
    const wxString shownTurn(wxUniChar(0xFFFD));
    // A name no member has, cut for display, is not remembered.
    const wxString huge(wxUniChar('h'), 10000);
    EXPECT_EQ(ServerNameOf(CleanedServerText(huge, ServerText::Name)), CleanedServerText(huge, ServerText::Name));
    // Texts that are not names are not remembered; names the cleaning leaves alone need nothing.
    EXPECT_EQ(ServerNameOf(CleanedServerText(turn + "label", ServerText::Line)), shownTurn + "label");
    EXPECT_EQ(ServerNameOf("anna"), "anna");

    for (size_t i = 0; i <= MAX_REMEMBERED_SERVER_NAMES; ++i)
        CleanedServerText(turn + wxString::Format("%zu", i), ServerText::Name);
    EXPECT_EQ(ServerNameOf(shownTurn + "0"), shownTurn + "0") << "the oldest is forgotten";
    EXPECT_EQ(ServerNameOf(shownTurn + "1"), turn + "1");
    EXPECT_EQ(ServerNameOf(shownTurn + wxString::Format("%zu", MAX_REMEMBERED_SERVER_NAMES)),
              turn + wxString::Format("%zu", MAX_REMEMBERED_SERVER_NAMES));
    ForgetServerNames();
    EXPECT_EQ(ServerNameOf(shownTurn + "1"), shownTurn + "1");
}

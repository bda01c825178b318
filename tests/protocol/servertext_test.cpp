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

// Every character the cleaning removes or replaces, at both edges of each range, and the characters
// just outside each range, which stay: in a name (where what would not show shows as U+FFFD) and in
// a text of one line (which drops it).
TEST(ServerText, InvisibleFormatAndSeparatorCharactersNeverShow)
{
    enum Becomes { KEPT, GONE, REPLACED };
    const struct Case {
        wxUint32 c;
        Becomes inName;
        Becomes inLine;
    } cases[] = {
        // C0 controls, DEL and the C1 controls.
        {0x0000, GONE, GONE},
        {0x001F, GONE, GONE},
        {0x0020, KEPT, KEPT},
        {0x007E, KEPT, KEPT},
        {0x007F, GONE, GONE},
        {0x0080, GONE, GONE},
        {0x009F, GONE, GONE},
        {0x00A0, REPLACED, KEPT}, // a space other than the plain one
        // Unicode's format characters, range by range.
        {0x00AC, KEPT, KEPT},
        {0x00AD, REPLACED, GONE},
        {0x00AE, KEPT, KEPT},
        {0x05FF, KEPT, KEPT},
        {0x0600, REPLACED, GONE},
        {0x0605, REPLACED, GONE},
        {0x0606, KEPT, KEPT},
        {0x061B, KEPT, KEPT},
        {0x061C, REPLACED, REPLACED}, // turns the direction
        {0x061D, KEPT, KEPT},
        {0x06DC, KEPT, KEPT},
        {0x06DD, REPLACED, GONE},
        {0x06DE, KEPT, KEPT},
        {0x070E, KEPT, KEPT},
        {0x070F, REPLACED, GONE},
        {0x0710, KEPT, KEPT},
        {0x088F, KEPT, KEPT},
        {0x0890, REPLACED, GONE},
        {0x0891, REPLACED, GONE},
        {0x0892, KEPT, KEPT},
        {0x08E1, KEPT, KEPT},
        {0x08E2, REPLACED, GONE},
        {0x08E3, KEPT, KEPT},
        {0x180D, REPLACED, KEPT}, // a variation selector
        {0x180E, REPLACED, GONE},
        {0x180F, REPLACED, KEPT},
        {0x1810, KEPT, KEPT},
        {0x200A, REPLACED, KEPT}, // a thin space
        {0x200B, REPLACED, GONE},
        {0x200C, REPLACED, GONE},
        {0x200D, REPLACED, GONE},
        {0x200E, REPLACED, REPLACED},
        {0x2027, KEPT, KEPT},
        // The line and paragraph separators.
        {0x2028, REPLACED, GONE},
        {0x2029, REPLACED, GONE},
        {0x202A, REPLACED, REPLACED},
        {0x205F, REPLACED, KEPT},
        {0x2060, REPLACED, GONE},
        {0x2061, REPLACED, GONE},
        {0x2064, REPLACED, GONE},
        {0x2065, REPLACED, GONE},
        {0x2066, REPLACED, REPLACED},
        {0x2069, REPLACED, REPLACED},
        {0x206A, REPLACED, GONE},
        {0x206F, REPLACED, GONE},
        {0x2070, KEPT, KEPT},
        {0x3164, REPLACED, KEPT}, // a filler
        {0xFE0F, REPLACED, KEPT},
        {0xFEFE, KEPT, KEPT},
        {0xFEFF, REPLACED, GONE},
        {0xFF00, KEPT, KEPT},
        {0xFFF8, KEPT, KEPT},
        {0xFFF9, REPLACED, GONE},
        {0xFFFB, REPLACED, GONE},
        {0xFFFC, KEPT, KEPT},
        {0x110BC, KEPT, KEPT},
        {0x110BD, REPLACED, GONE},
        {0x110BE, KEPT, KEPT},
        {0x110CC, KEPT, KEPT},
        {0x110CD, REPLACED, GONE},
        {0x110CE, KEPT, KEPT},
        {0x1342F, KEPT, KEPT},
        {0x13430, REPLACED, GONE},
        {0x1343F, REPLACED, GONE},
        {0x13440, KEPT, KEPT},
        {0x1BC9F, KEPT, KEPT},
        {0x1BCA0, REPLACED, GONE},
        {0x1BCA3, REPLACED, GONE},
        {0x1BCA4, KEPT, KEPT},
        {0x1D172, KEPT, KEPT},
        {0x1D173, REPLACED, GONE},
        {0x1D17A, REPLACED, GONE},
        {0x1D17B, KEPT, KEPT},
        {0xE0000, KEPT, KEPT},
        {0xE0001, REPLACED, GONE},
        {0xE0002, KEPT, KEPT},
        {0xE001F, KEPT, KEPT},
        {0xE0020, REPLACED, GONE},
        {0xE007F, REPLACED, GONE},
        {0xE0080, KEPT, KEPT},
        {0xE0100, REPLACED, KEPT},
        {0xE01EF, REPLACED, KEPT},
        {0xE01F0, KEPT, KEPT},
    };
    const auto expected = [](wxUint32 c, Becomes becomes) {
        std::wstring out = L"a";
        if (becomes == KEPT)
            out += wchar_t(c);
        else if (becomes == REPLACED)
            out += wchar_t(0xFFFD);
        return wxString(out + L"b");
    };
    for (const Case& c : cases) {
        const wxString in(std::wstring{L'a', wchar_t(c.c), L'b'});
        EXPECT_EQ(CleanedServerText(in, ServerText::Name), expected(c.c, c.inName)) << std::hex << "U+" << c.c;
        EXPECT_EQ(CleanedServerText(in, ServerText::Line), expected(c.c, c.inLine)) << std::hex << "U+" << c.c;
    }

    // A text of several lines breaks its line at a separator.
    EXPECT_EQ(CleanedServerText(W(L"one\u2028two\u2029three\u200b"), ServerText::Lines), "one\ntwo\nthree");
    // A name's plain space shows where it stands between two characters only.
    const wxString fffd(wxUniChar(0xFFFD));
    const struct {
        const wchar_t* in;
        wxString out;
    } spaces[] = {
        {L"an na", "an na"}, {L" anna", fffd + "anna"}, {L"anna ", "anna" + fffd}, {L"an  na", "an " + fffd + "na"}};
    for (const auto& s : spaces)
        EXPECT_EQ(CleanedServerText(W(s.in), ServerText::Name), s.out) << wxString(s.in);

    // No two names that differ show alike: every hidden variant of a name shows as something else.
    ForgetServerNames();
    const wchar_t* const variants[] = {L"an\u200bna", L"anna\u2060",     L"\ufeffanna", L"an\u00adna",
                                       L"an\u2028na", L"anna\U000e0041", L"an\u3164na", L"an\u00a0na"};
    for (const wchar_t* v : variants) {
        const wxString shown = CleanedServerText(W(v), ServerText::Name);
        EXPECT_NE(shown, "anna") << wxString(v);
        EXPECT_EQ(shown.length(), 5u) << wxString(v);
        EXPECT_EQ(ServerNameOf(shown), W(v)) << "sent back as the server sent it";
    }
    EXPECT_EQ(ServerNameOf("anna"), "anna");
    ForgetServerNames();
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

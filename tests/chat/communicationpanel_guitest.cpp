// The communication panel: chat targets by seat, what each kind sends, keyboard play routing,
// the slash commands by privilege level, its keys and links, and its screenshot.
#include "chat/chatframe.h"
#include "chat/chathandler.h"
#include "chat/chattextctrl.h"
#include "chat/communicationpanel.h"
#include "settingsui/fonts.h"
#include "widgets/richtextctrl.h"
#include "chatfixture.h"

#include <wx/combobox.h>
#include <wx/sizer.h>

using namespace chattest;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

// Used to put a separator into a typed line on purpose.
const wxString kFieldSep(wxChar(2));

// Seats the user south at a table with a real panel and a real chat handler. Tests type through
// the helpers and read back the messages sent, the notices and the lines offered to keyboard play.
class Panel : public ChatFixture
{
protected:
    Panel() : handler(&main)
    {
        main.handler = &handler;
        app.user.seat = CHAIR_SOUTH;
        app.user.locationState = LOCATION_TABLE_GUEST;
        // The index is the chair. Seen from south, west (3) is the left opponent and east (1) the
        // right one; the user's own chair stays empty.
        main.players[0] = "north";
        main.players[1] = "eastern";
        main.players[3] = "western";
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // A second window beside the panel, for keys typed outside the chat.
        other = new wxPanel(main.window, wxID_ANY, wxDefaultPosition, wxSize(-1, 60));
        sizer->Add(other, 0, wxEXPAND);
        panel = new CommunicationPanel(main.window, CommunicationPanel::ID_PANEL);
        sizer->Add(panel, 1, wxEXPAND);
        main.window->SetSizer(sizer);
        main.window->Layout();
        // Enabling fills the targets, sets the length limit for the user's level and makes the
        // history at once.
        panel->EnableChat(true);
        Pump();
    }
    // The panel is a child of the main frame and goes with it. The private windows are frames of
    // their own, so they are closed here.
    ~Panel() override
    {
        handler.CloseAll();
        Pump();
    }

    std::vector<wxString> Targets() const
    {
        std::vector<wxString> texts;
        // "Table=1" is the text shown, followed by the kind that is sent for it, so one comparison
        // covers the order, the wording and the numbers.
        for (unsigned i = 0; i < panel->GetTargets()->GetCount(); ++i)
            texts.push_back(panel->GetTargets()->GetString(i) + wxString::Format("=%d", panel->GetTargetKind(i)));
        return texts;
    }
    void Choose(const wxString& target)
    {
        // Writes into the text part of the box, as a user would, so a name that is not in the list
        // can be chosen too.
        panel->GetTargets()->Remove(0, panel->GetTargets()->GetLastPosition());
        panel->GetTargets()->WriteText(target);
    }
    // The line as typed: the insertion point after its last character.
    void Type(const wxString& line)
    {
        panel->GetInput()->ChangeValue(line);
        panel->GetInput()->SetInsertionPointEnd();
    }
    // Types the line to the target and presses Enter.
    void Say(const wxString& line, const wxString& target = wxString())
    {
        // An empty target leaves the box as it is. A test that wants an empty box calls Choose
        // first.
        if (!target.empty())
            Choose(target);
        Type(line);
        // 13 is the code of Enter. The call goes straight to the sending and past the key
        // handling, which other tests cover.
        panel->SendInput(13);
    }
    // The bodies of the chat messages, each with three fields: the kind, the text and the
    // receiver.
    std::vector<std::vector<wxString>> Chats() const
    {
        std::vector<std::vector<wxString>> out;
        for (const Frame& f : Sent(2))
            out.push_back(f.fields);
        return out;
    }
    // Empty too when no notice came, so comparing with "" checks that nothing was said.
    wxString LastNotice() const { return main.notices.empty() ? wxString() : main.notices.back().text; }

    ChatHandler handler;
    CommunicationPanel* panel = nullptr;
    wxPanel* other = nullptr;
};

} // namespace

// ---- targets ----

struct TargetCase {
    // What decides the offer, then the expected list in its order and the entry chosen at first.
    // The seat is -1 for a user who has none.
    int seat;
    int activityType;
    bool director;
    int level;
    std::vector<const char*> targets;
    const char* selected;
};

inline void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << "seat " << c.seat << " activity " << c.activityType << (c.director ? " director" : "") << " level "
        << c.level;
}

class TargetsBySeat : public Panel, public testing::WithParamInterface<TargetCase>
{
};

TEST_P(TargetsBySeat, AreOffered)
{
    const TargetCase c = GetParam();
    // The panel was filled for the fixture's user, so UpdateTargets must run after these changes
    // to take them in.
    app.user.seat = c.seat;
    app.user.isTournamentDirector = c.director;
    app.user.privilegeLevel = c.level;
    config->CurrentActivity.type = c.activityType;
    panel->UpdateTargets();
    std::vector<wxString> expected;
    for (const char* t : c.targets)
        expected.push_back(t);
    EXPECT_EQ(Targets(), expected);
    // Checked apart from the list because the chosen entry need not be the first: the director in
    // seat 4 sees Spectators on top but starts at Table.
    EXPECT_EQ(panel->GetTargets()->GetValue(), c.selected);
}

// A player has the opponents to choose from; seats 4 and 5 do not. Everybody needs a director or
// at least PRIVILEGE_SUPERVISOR, and the last two cases stand on either side of that level. The
// tournament director is offered during a tournament.
INSTANTIATE_TEST_SUITE_P(
    Seats, TargetsBySeat,
    testing::Values(
        TargetCase{2,
                   ACTIVITY_NONE,
                   false,
                   0,
                   {"Table=1", "Spectators=2", "Left opponent=3", "Right opponent=4", "Opps + Spectators=5", "Lobby=6"},
                   "Table"},
        TargetCase{4, ACTIVITY_NONE, false, 0, {"Spectators=2", "Table=1", "Lobby=6"}, "Spectators"},
        TargetCase{4, ACTIVITY_NONE, true, 0, {"Spectators=2", "Table=1", "Lobby=6", "Everybody=8"}, "Table"},
        TargetCase{5, ACTIVITY_TOURNAMENT, false, 0, {"Table=1", "Lobby=6", "Tourn. Director=7"}, "Table"},
        TargetCase{-1, ACTIVITY_NONE, false, PRIVILEGE_SUPERVISOR, {"Lobby=6", "Everybody=8"}, "Lobby"},
        TargetCase{-1, ACTIVITY_NONE, false, PRIVILEGE_SUPERVISOR - 1, {"Lobby=6"}, "Lobby"}));

// ---- what each kind sends ----

struct SendCase {
    // The target as chosen or typed, where the user is, and the three fields that must be sent.
    const char* target;
    int locationState;
    std::vector<const char*> fields;
};

inline void PrintTo(const SendCase& c, std::ostream* os)
{
    *os << "target \"" << c.target << "\" location " << c.locationState;
}

class SendsKind : public Panel, public testing::WithParamInterface<SendCase>
{
};

TEST_P(SendsKind, WithTheRightBody)
{
    const SendCase c = GetParam();
    app.user.locationState = c.locationState;
    // A supervisor in a tournament is offered the whole range of targets, so one set-up serves the
    // listed names.
    app.user.privilegeLevel = PRIVILEGE_SUPERVISOR;
    config->CurrentActivity.type = ACTIVITY_TOURNAMENT;
    panel->UpdateTargets();
    Say("hello all", c.target);
    std::vector<wxString> expected;
    for (const char* f : c.fields)
        expected.push_back(f);
    ASSERT_EQ(Chats().size(), 1u) << LastNotice();
    EXPECT_EQ(Chats()[0], expected);
    EXPECT_EQ(panel->GetInput()->GetValue(), "");
    EXPECT_EQ(panel->GetInput()->GetHistory()[0], "hello all");
    EXPECT_EQ(panel->GetTargets()->GetValue(), "Table") << "back to the first target";
}

// Lobby is kind 6 from a table, but kind 1 in the lobby itself. The two opponents carry the name
// of the player in that chair. A text that is no listed target is a user name: "abcdefghij " goes
// out as kind 0 to "abcdefgh", cut to eight characters.
INSTANTIATE_TEST_SUITE_P(
    Targets, SendsKind,
    testing::Values(SendCase{"Table", LOCATION_TABLE_GUEST, {"1", "hello all", ""}},
                    SendCase{"Spectators", LOCATION_TABLE_GUEST, {"2", "hello all", ""}},
                    SendCase{"Left opponent", LOCATION_TABLE_GUEST, {"3", "hello all", "western"}},
                    SendCase{"Right opponent", LOCATION_TABLE_GUEST, {"4", "hello all", "eastern"}},
                    SendCase{"Opps + Spectators", LOCATION_TABLE_GUEST, {"5", "hello all", ""}},
                    SendCase{"Lobby", LOCATION_TABLE_GUEST, {"6", "hello all", ""}},
                    SendCase{"Lobby", LOCATION_LOBBY, {"1", "hello all", ""}},
                    SendCase{"Tourn. Director", LOCATION_TABLE_GUEST, {"7", "hello all", ""}},
                    SendCase{"Everybody", LOCATION_TABLE_GUEST, {"8", "hello all", ""}},
                    SendCase{"abcdefghij ", LOCATION_TABLE_GUEST, {"0", "hello all", "abcdefgh"}}));

TEST_F(Panel, LinesThatCannotGoKeepTheInput)
{
    struct {
        const char* target;
        const char* notice;
    } cases[] = {
        {"Right opponent", "You don't have a right opponent."},
        {"me", "You cannot send a private message to yourself."},
        {"", "Choose a chat target or type a user name."},
    };
    // With the chair to the right empty, the target is still in the box but leads to nobody.
    main.players[1].clear();
    for (const auto& c : cases) {
        // Chosen here and not through Say, which would pass over the empty target of the last
        // case.
        Choose(c.target);
        Say("  keep me");
        EXPECT_EQ(LastNotice(), c.notice);
        EXPECT_EQ(main.notices.back().mode, MESSAGE_MODE_NOTICE);
        EXPECT_EQ(panel->GetInput()->GetValue(), "  keep me");
        // The line and the target both stay, so the user can put one right without typing the
        // other again.
        EXPECT_EQ(panel->GetTargets()->GetValue(), c.target);
    }
    EXPECT_TRUE(Chats().empty());

    Choose("Spectators");
    Say("   ");
    EXPECT_TRUE(Chats().empty());
    EXPECT_EQ(panel->GetInput()->GetValue(), "   ");
    EXPECT_EQ(panel->GetTargets()->GetValue(), "Spectators") << "a blank line leaves the target alone";
}

TEST_F(Panel, EverybodyAndLongLinesAreCheckedAgainAsTheLineGoes)
{
    app.user.privilegeLevel = PRIVILEGE_SUPERVISOR;
    // The box is filled while the user still has the right, so it offers Everybody when the level
    // drops.
    panel->UpdateTargets();
    app.user.privilegeLevel = 20; // the right is gone since the box was filled
    Say("to all", "Everybody");
    EXPECT_TRUE(Chats().empty());
    EXPECT_EQ(panel->GetInput()->GetValue(), "to all");
    // The refusal also brings the list up to date, so the entry is not offered again.
    EXPECT_EQ(panel->GetTargets()->FindString("Everybody"), wxNOT_FOUND);

    // A level-50 line of 300 characters, sent after the right is gone, is cut to 255.
    app.user.privilegeLevel = PRIVILEGE_ADMINISTRATOR;
    // Raises the input's limit for this level. The level then falls without another call, so the
    // input still has the longer limit when the line is sent.
    panel->EnableChat(true);
    const wxString longLine(wxChar('x'), 300);
    app.user.privilegeLevel = 20;
    Say(longLine, "Table");
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0][1].length(), 255u);
    app.user.privilegeLevel = PRIVILEGE_ADMINISTRATOR;
    Say(longLine, "Table");
    ASSERT_EQ(Chats().size(), 2u);
    // The same line goes whole when the level is back, which shows that the cut follows the level
    // at the moment of sending.
    EXPECT_EQ(Chats()[1][1].length(), 300u);
}

TEST_F(Panel, TheInputLineTakesMoreFromLevelFifty)
{
    const wxString longLine(wxChar('y'), 300);
    app.user.privilegeLevel = PRIVILEGE_ADMINISTRATOR - 1;
    panel->EnableChat(true);
    panel->GetInput()->SetValue(longLine);
    // The limit is what matters here; the test leaves open whether a longer text is cut or refused
    // by the control.
    EXPECT_LE(panel->GetInput()->GetValue().length(), 255u);
    app.user.privilegeLevel = PRIVILEGE_ADMINISTRATOR;
    panel->EnableChat(true);
    panel->GetInput()->SetValue(longLine);
    EXPECT_EQ(panel->GetInput()->GetValue().length(), 300u);
}

TEST_F(Panel, ControlCharactersNeverReachTheWire)
{
    // Byte 2 would begin a new field and byte 6 would end the message. Both are dropped and the
    // rest closes up, so "a", 2, "1", 6, "b" is sent as "a1b".
    Say("a" + kFieldSep + "1" + wxString(wxChar(6)) + "b", "Table");
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0], (std::vector<wxString>{"1", "a1b", ""}));
}

TEST_F(Panel, ConnectionStateEnablesTheLine)
{
    panel->EnableChat(false);
    EXPECT_FALSE(panel->GetInput()->IsEnabled());
    EXPECT_FALSE(panel->GetTargets()->IsEnabled());
    EXPECT_TRUE(panel->GetHistory()->IsEnabled()) << "links keep working";
    // With no connection no target is chosen. Enabling the panel again goes back to the first one.
    EXPECT_EQ(panel->GetTargets()->GetSelection(), wxNOT_FOUND);
    panel->EnableChat(true);
    EXPECT_TRUE(panel->GetInput()->IsEnabled());
    EXPECT_EQ(panel->GetTargets()->GetSelection(), 0);
}

// ---- keyboard play ----

TEST_F(Panel, TypedCallsAndCardsGoToKeyboardPlayWhenItIsOn)
{
    // The main window would take any line now, so nothing but the setting keeps the first one in
    // the chat.
    main.acceptTyped = true;
    Say("1s", "Table");
    EXPECT_TRUE(main.typed.empty()) << "keyboard play off";
    EXPECT_EQ(Chats().size(), 1u);

    config->PlayByKeyboard = true;
    Say("1s", "Table");
    EXPECT_EQ(main.typed, (std::vector<wxString>{"1s"}));
    EXPECT_EQ(Chats().size(), 1u) << "a call used by the table is not chat";
    EXPECT_EQ(panel->GetInput()->GetValue(), "");

    Say("hello", "Table");
    // Length decides what is offered: "1s" and "xx" are short enough and "hello" is not. The star
    // lets "s*k" through.
    EXPECT_EQ(main.typed.size(), 1u) << "five characters without * are chat";
    Say("s*k", "Table");
    EXPECT_EQ(main.typed.back(), "s*k");

    // The offer is still made and recorded, but a refusal sends the line on to the chat.
    main.acceptTyped = false;
    Say("xx", "Table");
    EXPECT_EQ(main.typed.back(), "xx");
    EXPECT_EQ(Chats().back(), (std::vector<wxString>{"1", "xx", ""})) << "not used: sent as chat";

    // Without Enter when so set: the key completes the text.
    config->AutoEnterPBK = true;
    main.acceptTyped = true;
    Type("1");
    // The key code H with the small character h is an unshifted key. Joined to the "1" in the
    // input it is offered as "1H", the new key in capitals, and the accepted line empties the
    // input.
    EXPECT_TRUE(KeyDown(panel->GetInput(), 'H', 0, 'h'));
    EXPECT_EQ(main.typed.back(), "1H");
    EXPECT_EQ(panel->GetInput()->GetValue(), "");
}

// A key typed without Enter is offered as the line the input holds once the key is in: over a selection it
// replaces the selection, without one it goes in at the insertion point.
struct TypedOverCase {
    // The line in the input, the selected range with its end not included, the key pressed, and
    // the text that must be offered.
    const char* line;
    long from; // the selection, or the insertion point when from == to
    long to;
    int key;
    const char* offered; // nullptr: nothing offered
};

inline void PrintTo(const TypedOverCase& c, std::ostream* os)
{
    *os << '"' << c.line << "\" [" << c.from << ", " << c.to << ") key " << c.key;
}

class TypedOver : public Panel, public testing::WithParamInterface<TypedOverCase>
{
};

TEST_P(TypedOver, OffersTheLineAsTheInputWillHoldIt)
{
    const TypedOverCase c = GetParam();
    config->PlayByKeyboard = true;
    config->AutoEnterPBK = true;
    main.acceptTyped = true;
    ChatTextCtrl* input = panel->GetInput();
    input->ChangeValue(c.line);
    // Equal ends mean that nothing is selected, just a caret at that place.
    if (c.from == c.to)
        input->SetInsertionPoint(c.from);
    else
        input->SetSelection(c.from, c.to);
    // A letter gets its small form, as from a key without Shift. For others 0 lets KeyDown take
    // the character from the code, so '2' stays '2'.
    const wxChar unicode = c.key >= 'A' && c.key <= 'Z' ? static_cast<wxChar>(c.key - 'A' + 'a') : 0;
    KeyDown(input, c.key, 0, unicode);
    if (c.offered) {
        // Compares the whole list, so offering the line twice would fail as well.
        EXPECT_EQ(main.typed, (std::vector<wxString>{c.offered}));
        EXPECT_EQ(input->GetValue(), "") << "an accepted line clears the input";
    } else {
        EXPECT_TRUE(main.typed.empty()) << main.typed.front();
        // The made-up key-down puts no character in by itself, so a line that was not offered
        // stays exactly as it was.
        EXPECT_EQ(input->GetValue(), c.line);
    }
}

// "1xs" with [0, 2) replaced by 2 gives "2s", and "1sx" with [1, 3) replaced by H gives "1H": two
// characters, so both are offered. "1xys" with H over [1, 3) would be "1Hs", and X at 1 in "1s"
// would be "1Xs"; three are too many. A star is not offered even alone, since more is to follow
// it.
INSTANTIATE_TEST_SUITE_P(Selections, TypedOver,
                         testing::Values(
                             // A key left from the last board, selected when the next one starts.
                             TypedOverCase{"x", 0, 1, 'P', "P"}, TypedOverCase{"1s", 0, 2, 'P', "P"},
                             TypedOverCase{"hello", 0, 5, 'X', "X"}, TypedOverCase{"*", 0, 1, 'P', "P"},
                             // Selection at the start, in the middle, at the end.
                             TypedOverCase{"1xs", 0, 2, '2', "2s"}, TypedOverCase{"1xys", 1, 3, 'H', nullptr},
                             TypedOverCase{"1sx", 1, 3, 'H', "1H"}, TypedOverCase{"s1", 1, 2, 'X', "sX"},
                             // No selection: the insertion point at the start, in the middle, at the end.
                             TypedOverCase{"s", 0, 0, '1', "1s"}, TypedOverCase{"1", 1, 1, 'H', "1H"},
                             TypedOverCase{"", 0, 0, 'P', "P"}, TypedOverCase{"1s", 1, 1, 'X', nullptr},
                             TypedOverCase{"1", 0, 0, '*', nullptr}, TypedOverCase{"x", 0, 1, '*', nullptr}));

// Every key that puts a character in the line is offered, each over a whole selection; keys that put none
// in offer nothing.
TEST_F(Panel, EveryTypedKeyIsOfferedOverTheSelection)
{
    config->PlayByKeyboard = true;
    config->AutoEnterPBK = true;
    // acceptTyped stays false, so the offers are recorded but not used, and each round sets its
    // own line again.
    ChatTextCtrl* input = panel->GetInput();
    const wxString keys = "1234567CDHSNPXAKQJT98765432-RVB";
    for (const wxUniChar key : keys) {
        main.typed.clear();
        input->ChangeValue("zz");
        input->SetSelection(0, 2);
        KeyDown(input, static_cast<int>(key.GetValue()), 0, wxString(key).Lower()[0]);
        // The key replaces the whole "zz", so what is offered is the key alone. If the selection
        // were overlooked, the line would be longer and nothing would match.
        EXPECT_EQ(main.typed, (std::vector<wxString>{wxString(key)})) << wxString(key);
    }
    // The casts give the list one type, as the loop needs. The code just below the space and
    // WXK_START are the edges of the range of characters.
    for (const int key : {int(WXK_BACK), int(WXK_TAB), int(WXK_DELETE), int(WXK_SPACE) - 1, int(WXK_START),
                          int(WXK_LEFT), int(WXK_F1)}) {
        main.typed.clear();
        input->ChangeValue("1");
        input->SetSelection(0, 1);
        KeyDown(input, key);
        EXPECT_TRUE(main.typed.empty()) << key;
    }
}

// ---- slash commands ----

struct CommandCase {
    // The typed line and its fate. With command false the line must go out as table chat, and the
    // last three members are not looked at.
    int level;
    const char* line;
    bool command; // carried out, not sent
    int code;     // the command sent instead (0: none)
    const char* body;
    const char* notice;
};

inline void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << "level " << c.level << " \"" << c.line << "\"";
}

class SlashCommands : public Panel, public testing::WithParamInterface<CommandCase>
{
};

TEST_P(SlashCommands, RunOnlyForTheirLevel)
{
    const CommandCase c = GetParam();
    app.user.privilegeLevel = c.level;
    // Otherwise a short line could be offered to keyboard play before it is taken as a command or
    // as chat.
    config->PlayByKeyboard = false;
    // Log messages may have been sent before, so this code is checked by the increase and by the
    // last message. The other codes must occur exactly once.
    const size_t logsBefore = Sent(19).size();
    Say(c.line, "Table");
    if (c.command) {
        EXPECT_TRUE(Chats().empty());
        if (c.code == 19) {
            ASSERT_EQ(Sent(19).size(), logsBefore + 1);
            EXPECT_EQ(Sent(19).back().fields[0], c.body);
        } else if (c.code) {
            ASSERT_EQ(Sent(c.code).size(), 1u);
            EXPECT_EQ(Sent(c.code)[0].fields[0], c.body);
        }
        // Compared for an empty notice too: such commands must do their work without a word.
        EXPECT_EQ(LastNotice(), c.notice);
    } else {
        // The line goes out unchanged with its slash, so a user without the right gets no hint
        // that a command exists.
        ASSERT_EQ(Chats().size(), 1u);
        EXPECT_EQ(Chats()[0], (std::vector<wxString>{"1", c.line, ""}));
    }
    // Either way the line enters the input history and the input is cleared.
    EXPECT_EQ(panel->GetInput()->GetHistory()[0], c.line);
    EXPECT_EQ(panel->GetInput()->GetValue(), "");
}

// The name of a command may be in capitals, but must follow the slash directly: "/ label" is chat,
// and so is an unknown word. For /symbols the supervisor is still below the level needed and the
// administrator has it. "/key now" switches just like "/key"; the extra word does nothing.
INSTANTIATE_TEST_SUITE_P(Levels, SlashCommands,
                         testing::Values(CommandCase{20, "/label Friday club", false, 0, "", ""},
                                         CommandCase{PRIVILEGE_STAFF, "/LABEL Friday club", true, 28, "Friday club",
                                                     ""},
                                         CommandCase{PRIVILEGE_STAFF, "/log server, note this", true, 19,
                                                     "server, note this", "'server, note this' logged to the server."},
                                         CommandCase{PRIVILEGE_STAFF, "/ label", false, 0, "", ""},
                                         CommandCase{PRIVILEGE_STAFF, "/whatever", false, 0, "", ""},
                                         CommandCase{PRIVILEGE_SUPERVISOR, "/error boom", false, 0, "", ""},
                                         CommandCase{PRIVILEGE_SUPERVISOR, "/symbols", false, 0, "", ""},
                                         CommandCase{PRIVILEGE_ADMINISTRATOR, "/symbols", true, 0, "", ""},
                                         CommandCase{PRIVILEGE_ADMINISTRATOR, "/key now", true, 0, "",
                                                     "Keyboard bid / play commands are now [on]."}));

TEST_F(Panel, TheErrorCommandRaisesAnError)
{
    app.user.privilegeLevel = PRIVILEGE_ADMINISTRATOR;
    Say("/error boom", "Table");
    EXPECT_TRUE(Chats().empty());
    // Goes the whole way of an error report, from the command through the debug log to the message
    // for the server, so it is read with Errors() and not from the notices.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "ERROR: Kestrovane error in Chat (boom)");
    EXPECT_EQ(LastNotice(), "Error 'boom' raised.");
}

TEST_F(Panel, IdentAndKeyCommands)
{
    app.user.privilegeLevel = PRIVILEGE_STAFF;
    Say("/ident bob", "Table");
    EXPECT_EQ(main.identities, (std::vector<wxString>{"bob"}));
    // The command turns the setting over, so the first call switches it on and the second off.
    Say("/key", "Table");
    EXPECT_TRUE(config->PlayByKeyboard);
    Say("/key", "Table");
    EXPECT_FALSE(config->PlayByKeyboard);
    EXPECT_EQ(LastNotice(), "Keyboard bid / play commands are now [off].");
    // Takes effect at once, without EnableChat or UpdateTargets: the level is read when the line
    // is sent.
    app.user.privilegeLevel = PRIVILEGE_ADMINISTRATOR;
    Say("/symbols", "Table");
    EXPECT_EQ(main.symbolTests, 1);
    EXPECT_TRUE(Chats().empty());
}

// ---- messages, links and keys ----

TEST_F(Panel, ShowsEveryModeInItsColour)
{
    // The index is the value of the mode, so the order must follow the enumeration. Modes 0 and 4
    // share black, and 6 and 7 share a dark red.
    const std::vector<wxColour> colours = {{0, 0, 0}, {192, 0, 0}, {0, 80, 0},  {128, 0, 128},
                                           {0, 0, 0}, {0, 0, 240}, {128, 0, 0}, {128, 0, 0}};
    RichTextCtrl* history = panel->GetHistory();
    for (int mode = 0; mode < 8; ++mode) {
        panel->DisplayMessage(static_cast<MessageModeEnum>(mode), wxString::Format("mode%d", mode), wxString());
        // The lines pile up in one history, so the style is read where this text begins. The
        // number in the text keeps the places apart.
        const long at = history->GetValue().Find(wxString::Format("mode%d", mode));
        wxRichTextAttr style;
        history->GetStyle(at, style);
        EXPECT_EQ(style.GetTextColour(), colours[mode]) << "mode " << mode;
    }
    // Checked before the unknown mode is tried, so that the single report counted below can come
    // from that one alone.
    EXPECT_TRUE(Errors().empty());
    panel->DisplayMessage(static_cast<MessageModeEnum>(9), "nine", wxString());
    EXPECT_TRUE(history->GetValue().EndsWith("nine"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].Contains("CommunicationPanel::DisplayMessage"));
    EXPECT_TRUE(Errors()[0].Contains("Unknown mode in DisplayMessage (9)"));
}

// The histories made among the panel's children (GetHistory would make one).
std::vector<RichTextCtrl*> MadeHistories(wxWindow* panel)
{
    std::vector<RichTextCtrl*> made;
    // Looks at the direct children and leaves the panel as it is, so it can be asked before a
    // history exists.
    for (wxWindow* child : panel->GetChildren())
        if (auto* history = dynamic_cast<RichTextCtrl*>(child))
            made.push_back(history);
    return made;
}

// A panel that is shown and not used gets its history once it is drawn, in the place and font of
// one made at once (the fixture's panel, enabled at the start); one used before it is drawn gets it
// then, with the line, and never a second one.
TEST_F(Panel, TheHistoryComesWhenThePanelIsDrawnOrFirstUsedInThePlaceKeptForIt)
{
    // Builds the fixture's layout again in a second frame, with the same client size and a
    // neighbour of the same height, so positions can be compared one to one. The frame is not
    // shown yet and goes back through the reference, as the caller must destroy it.
    const auto makePanel = [&](wxFrame*& frame) {
        frame = new wxFrame(nullptr, wxID_ANY, "Later", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(main.window->GetClientSize());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(-1, 60)), 0, wxEXPAND);
        auto* made = new CommunicationPanel(frame, CommunicationPanel::ID_PANEL);
        sizer->Add(made, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        return made;
    };
    RichTextCtrl* atOnce = panel->GetHistory();
    // Measured with the history in place; a panel whose history came later must end up with the
    // same minimum.
    const wxSize least = panel->GetSizer()->GetMinSize();

    wxFrame* drawnFrame = nullptr;
    CommunicationPanel* drawn = makePanel(drawnFrame);
    EXPECT_TRUE(MadeHistories(drawn).empty()) << "made before the panel was drawn";
    drawnFrame->Show();
    // Waits by looking at the children. Calling GetHistory here would make the history and hide
    // that drawing had not done so.
    ASSERT_TRUE(PumpUntil([&] { return !MadeHistories(drawn).empty(); })) << "not made once drawn";
    RichTextCtrl* history = MadeHistories(drawn).front();
    // The getter must return the one that drawing made, not add another.
    EXPECT_EQ(drawn->GetHistory(), history);
    EXPECT_EQ(history->GetRect(), atOnce->GetRect());
    EXPECT_EQ(drawn->GetSizer()->GetMinSize(), least);
    EXPECT_TRUE(IsSameFont(history->GetFont(), atOnce->GetFont()));
    EXPECT_EQ(history->GetBackgroundColour(), atOnce->GetBackgroundColour());
    drawn->DisplayMessage(MESSAGE_MODE_NOTICE, "drawn first", wxString());
    EXPECT_TRUE(history->GetValue().Contains("drawn first"));

    wxFrame* usedFrame = nullptr;
    CommunicationPanel* used = makePanel(usedFrame);
    // The frame is still hidden here, so it is the message that brings the history into being, and
    // the line must not be lost on the way.
    used->DisplayMessage(MESSAGE_MODE_NOTICE, "used first", wxString());
    ASSERT_EQ(MadeHistories(used).size(), 1u);
    EXPECT_TRUE(used->GetHistory()->GetValue().Contains("used first"));
    usedFrame->Show();
    // The first paint must be over before the count below means anything, since painting is the
    // other occasion that makes a history.
    ASSERT_TRUE(kestro::test::WaitUntilDrawn(usedFrame));
    EXPECT_EQ(MadeHistories(used).size(), 1u) << "a second history after the first paint";
    EXPECT_EQ(used->GetHistory()->GetRect(), atOnce->GetRect());
    EXPECT_EQ(MadeHistories(drawn).size(), 1u);

    // These frames do not belong to the fixture, so its destructor would leave them open.
    kestro::test::DestroyNow(drawnFrame);
    kestro::test::DestroyNow(usedFrame);
}

TEST_F(Panel, AUserLinkChoosesTheTargetAndAPlaceLinkOffersToJoin)
{
    wxTextUrlEvent user(panel->GetHistory()->GetId(), wxMouseEvent(wxEVT_LEFT_DOWN), 0, 3);
    // The sign in front gives the kind of link and is cut off before the name is used: "$bob"
    // chooses bob, and "@T12" below asks to join T12.
    user.SetString("$bob");
    user.SetEventObject(panel->GetHistory());
    panel->GetHistory()->GetEventHandler()->ProcessEvent(user);
    EXPECT_EQ(panel->GetTargets()->GetValue(), "bob");
    // Without a target of its own, so the line goes to the one the link chose, as a private
    // message of kind 0.
    Say("psst");
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0], (std::vector<wxString>{"0", "psst", "bob"}));

    wxTextUrlEvent place(panel->GetHistory()->GetId(), wxMouseEvent(wxEVT_LEFT_DOWN), 0, 3);
    place.SetString("@T12");
    place.SetEventObject(panel->GetHistory());
    panel->GetHistory()->GetEventHandler()->ProcessEvent(place);
    EXPECT_EQ(main.joinDialogs, (std::vector<wxString>{"T12"}));
}

TEST_F(Panel, ShortcutKeysChooseTargets)
{
    wxWindow* input = panel->GetInput();
    // Neighbouring entries name different targets, so a key that did nothing would leave the old
    // one in the box and be noticed. Several keys lead to the same target, and Meta serves like
    // Alt.
    struct {
        int code;
        int modifiers;
        const char* target;
    } keys[] = {
        {WXK_LEFT, wxMOD_ALT, "Left opponent"},
        {WXK_ESCAPE, 0, "Table"},
        {WXK_RIGHT, wxMOD_ALT, "Right opponent"},
        {WXK_UP, wxMOD_ALT, "Opps + Spectators"},
        {WXK_DOWN, wxMOD_META, "Lobby"},
        {WXK_HOME, wxMOD_ALT, "Table"},
        {'K', wxMOD_CONTROL, "Spectators"},
        {'1', wxMOD_CONTROL, "Left opponent"},
        {'T', wxMOD_CONTROL, "Table"},
        {WXK_INSERT, wxMOD_ALT, "Spectators"},
        {'L', wxMOD_CONTROL, "Lobby"},
    };
    for (const auto& k : keys) {
        EXPECT_TRUE(KeyDown(input, k.code, k.modifiers));
        EXPECT_EQ(panel->GetTargets()->GetValue(), k.target) << "key " << k.code;
    }
    EXPECT_TRUE(KeyDown(input, 'D', wxMOD_CONTROL));
    // Control+D empties the box, which leaves it ready for a name.
    EXPECT_EQ(panel->GetTargets()->GetValue(), "");

    // The last private sender: Control+R names him, Control+E opens his window.
    handler.ReceiveChat("hi", "bob", "me", "", CHAT_PRIVATE, 0);
    EXPECT_TRUE(KeyDown(input, 'R', wxMOD_CONTROL));
    EXPECT_EQ(panel->GetTargets()->GetValue(), "bob");
    // Opens the window of the last private sender, whatever the box holds.
    EXPECT_TRUE(KeyDown(input, 'E', wxMOD_CONTROL));
    EXPECT_NE(handler.FindChat("bob"), nullptr);

    // Alt+Enter sends to the second target.
    Type("to the spectators");
    // The box names bob at this point. Alt+Enter passes over it and takes the second entry of the
    // list, here Spectators, so the kind is 2 and not 0.
    EXPECT_TRUE(KeyDown(input, WXK_RETURN, wxMOD_ALT));
    ASSERT_EQ(Chats().size(), 1u);
    EXPECT_EQ(Chats()[0][0], "2");
}

TEST_F(Panel, KeysTypedElsewhereArriveInTheInputLine)
{
    other->SetFocus();
    // Built by hand because HandleKey is called directly, as by a window that passes on its keys.
    // The event object tells the panel where the key was typed.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'G';
    key.m_uniChar = 'G';
    key.SetEventObject(other);
    EXPECT_TRUE(panel->HandleKey(key));
    EXPECT_EQ(panel->GetInput()->GetValue(), "g");
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == panel->GetInput(); }));

    key.SetEventObject(panel->GetHistory());
    key.m_keyCode = WXK_PAGEUP;
    key.m_uniChar = 0;
    // The answer false leaves the key to the window it came from.
    EXPECT_FALSE(panel->HandleKey(key)) << "the history keeps its scrolling keys";
    key.m_keyCode = WXK_SHIFT;
    key.SetEventObject(other);
    EXPECT_FALSE(panel->HandleKey(key)) << "a modifier key alone is nothing";
}

TEST_F(Panel, ControlTabRaisesTheNextPartner)
{
    config->AutoShowChat = true;
    handler.ReceiveChat("1", "ann", "me", "", CHAT_PRIVATE, 0);
    handler.ReceiveChat("2", "bob", "me", "", CHAT_PRIVATE, 0);
    // The incoming lines opened windows and were recorded for it; only the two key presses are to
    // be counted.
    main.shown.clear();
    EXPECT_TRUE(KeyDown(panel->GetInput(), WXK_TAB, wxMOD_CONTROL));
    EXPECT_TRUE(KeyDown(panel->GetInput(), WXK_TAB, wxMOD_CONTROL));
    ASSERT_EQ(main.shown.size(), 2u);
    // The partner who wrote last comes first, then the one before.
    EXPECT_EQ(main.shown[0].first, handler.FindChat("bob"));
    EXPECT_EQ(main.shown[1].first, handler.FindChat("ann"));
}

// ---- screenshots ----

TEST_F(Panel, Screenshot)
{
    // The handler's lines are recorded by main and also drawn in the panel. Mind the order:
    // forward gets the prefix before the text, and DisplayMessage takes it last.
    main.forward = [this](MessageModeEnum mode, const wxString& prefix, const wxString& text) {
        panel->DisplayMessage(mode, text, prefix);
    };
    main.window->SetSize(900, 420);
    app.user.privilegeLevel = PRIVILEGE_SUPERVISOR;
    config->CurrentActivity.type = ACTIVITY_TOURNAMENT;
    panel->UpdateTargets();
    Table table;
    table.host = "Orchid";
    table.scoring = 1;
    table.levelFrom = 3;
    table.levelTo = 8;
    table.mode = 2;
    // Lets the lobby line below find the sender's table and show its summary.
    main.tables["Orchid"] = table;
    // The suits are written as UTF-8 bytes, so the source stays plain ASCII.
    const wxString heart = U8("\xE2\x99\xA5");
    const wxString spade = U8("\xE2\x99\xA0");
    const wxString club = U8("\xE2\x99\xA3");
    const wxString diamond = U8("\xE2\x99\xA6");
    DisplayNotice(main, "You are now at table Orchid.");
    handler.ReceiveChat("good luck everyone", "ann", "", "Orchid", CHAT_TABLE, 0);
    handler.ReceiveChat("1" + heart + " was a weak opening, 2" + club + " asks", "bob", "", "Orchid", CHAT_EXPLANATION,
                        0);
    handler.ReceiveChat("lead the " + spade + "K please", "cat", "", "Orchid", CHAT_SPECTATORS, 1);
    // Changed for one line, so that it is framed as seen in the lobby, with the sender's table.
    // The lines after it are framed at the table again.
    app.user.locationState = LOCATION_LOBBY;
    handler.ReceiveChat("anyone for a game? see http://example.org", "dan", "", "Orchid", CHAT_LOBBY, 0);
    app.user.locationState = LOCATION_TABLE_GUEST;
    handler.ReceiveChat("are you free after this round?", "eve", "me", "", CHAT_PRIVATE, 0);
    handler.ReceiveChat("sure", "me", "eve", "", CHAT_PRIVATE, 0);
    handler.ReceiveChat("round 3 starts in two minutes", "director", "", "", CHAT_ALL, 2);
    // Called through the base class because the override in FakeMainWindow has no default
    // arguments and hides the base's declarations, so two arguments would not be enough on the
    // object itself.
    static_cast<ChatMainWindow&>(main).DisplayMessage(MESSAGE_MODE_WARNING, "The round ends in 1 minute.");
    static_cast<ChatMainWindow&>(main).DisplayMessage(MESSAGE_MODE_SUCCESS, "Your partnership was accepted.");
    handler.ReceiveChat("Server restarts at midnight.", "", "", "", CHAT_SERVER, 0);
    panel->GetInput()->SetValue("4" + diamond + " by west, 3" + heart + " by me");
    // Gives the panel time to draw before the picture is taken.
    Pump(200);
    // Fails if a folder for the pictures is set and no file came out. Without that variable an
    // empty result is accepted, so an ordinary run needs no folder.
    EXPECT_FALSE(kestro::test::SaveScreenshot(panel, "communication_panel").empty() &&
                 wxGetenv("KESTRO_SCREENSHOT_DIR"));
}

TEST_F(Panel, PrivateWindowScreenshot)
{
    // The first line from eve opens her window, which the two later lines then fill. Without this
    // setting there would be no window to take a picture of.
    config->AutoShowChat = true;
    const wxString heart = U8("\xE2\x99\xA5");
    handler.ReceiveChat("hi, are you free for a match tonight?", "eve", "me", "", CHAT_PRIVATE, 0);
    // The user's own echo, so the picture shows both sides of the talk.
    handler.ReceiveChat("yes, after 8 " + heart, "me", "eve", "", CHAT_PRIVATE, 0);
    handler.ReceiveChat("great, I will serve a table: 2" + U8("\xE2\x99\xA6") + " weak", "eve", "me", "", CHAT_PRIVATE,
                        0);
    ChatFrame* frame = handler.FindChat("eve");
    ASSERT_NE(frame, nullptr);
    frame->SetSize(420, 300);
    frame->GetPanel()->GetInput()->SetValue("see you " + U8("\xE2\x99\xA0"));
    // The window was shown without being raised, so it is brought to the front before its picture
    // is taken.
    frame->Raise();
    Pump(300);
    EXPECT_FALSE(kestro::test::SaveScreenshot(frame, "private_chat_window").empty() &&
                 wxGetenv("KESTRO_SCREENSHOT_DIR"));
}

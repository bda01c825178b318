// The chat handler: incoming lines framed by kind and role, private windows, the recent partners.
#include "chat/chatframe.h"
#include "chat/chathandler.h"
#include "chat/chattextctrl.h"
#include "widgets/richtextctrl.h"
#include "chatfixture.h"

#include <wx/uiaction.h>
#include "settingsui/windowgeometry.h"

#include <wx/fileconf.h>

using namespace chattest;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

// The byte that brackets a link inside a prefix, the same one that separates the fields of a
// message.
const wxString S(wxChar(2));

// Link("$", "ann") is byte 2, "$ann", byte 2. The sign tells the kind of link: $ for a user, @ for
// a place.
wxString Link(const wxString& sign, const wxString& name)
{
    return S + sign + name + S;
}

// Reads the style at position 0, so it speaks for the first line and needs a history that is not
// empty.
wxColour ColourOfLine(ChatFrame* frame)
{
    wxRichTextAttr style;
    frame->GetPanel()->GetHistory()->GetStyle(0, style);
    return style.GetTextColour();
}

// Joins a real ChatHandler to the recording main window. A test feeds lines in through ReceiveChat
// and reads the results from main, from the handler's own lists and from the messages sent.
class Handler : public ChatFixture
{
protected:
    Handler() : handler(&main) { main.handler = &handler; }
    // wxWidgets deletes a closed top-level window later, from the event loop. Pumping here lets
    // that happen while the handler and the fixture still exist.
    ~Handler() override
    {
        handler.CloseAll();
        Pump();
    }

    // Needs at least one recorded line: back() on an empty vector is undefined.
    const ChatLine& Last() const { return main.lines.back(); }

    ChatHandler handler;
};

} // namespace

// One incoming line and what must come of it. sound tells whether exactly one sound is asked for,
// or none.
struct FramingCase {
    int kind;
    int role;
    int locationState;
    const char* from;
    const char* to;
    const char* location;
    const char* prefix; // "|" is byte 2
    MessageModeEnum mode;
    bool sound;
};

// GoogleTest finds this by the namespace of the type, so it must stay beside FramingCase. Without
// it a failure would show the raw bytes of the case.
inline void PrintTo(const FramingCase& c, std::ostream* os)
{
    *os << "kind " << c.kind << " role " << c.role << " from " << c.from << " to " << c.to;
}

class Framing : public Handler, public testing::WithParamInterface<FramingCase>
{
};

TEST_P(Framing, BuildsThePrefixAndTheMode)
{
    const FramingCase c = GetParam();
    // Set before the line comes in, because the framing of lobby chat depends on where the user
    // is.
    app.user.locationState = c.locationState;
    // With the sound setting on, the sound column shows which lines ask for one by their kind and
    // sender.
    config->Beep2 = true;
    handler.ReceiveChat("hello", c.from, c.to, c.location, c.kind, c.role);
    ASSERT_EQ(main.lines.size(), 1u);
    wxString prefix = wxString::FromUTF8(c.prefix);
    // "|$ann| [TE]" becomes the link to ann followed by " [TE]", which keeps the unprintable byte
    // out of the table.
    prefix.Replace("|", S);
    EXPECT_EQ(Last().prefix, prefix);
    EXPECT_EQ(Last().text, "hello");
    EXPECT_EQ(Last().mode, c.mode);
    EXPECT_EQ(main.sounds.size(), c.sound ? 1u : 0u);
}

// The role is taken as a whole value, not as added bits: 1 gives [TE] and 2 gives [TD], but 3
// gives no tag. Role 8 puts "Tournament" in place of the name. Kind 7 goes before the role in
// choosing the mode: with role 1 the tag is still [TE], yet the mode is the director's. Kind 12
// has an empty prefix and is shown all the same.
INSTANTIATE_TEST_SUITE_P(
    KindsAndRoles, Framing,
    testing::Values(
        FramingCase{1, 0, LOCATION_TABLE_GUEST, "ann", "", "T1", "|$ann|", MESSAGE_MODE_CHAT, false},
        FramingCase{1, 1, LOCATION_TABLE_GUEST, "ann", "", "T1", "|$ann| [TE]", MESSAGE_MODE_TEACHER, false},
        FramingCase{1, 2, LOCATION_TABLE_GUEST, "ann", "", "T1", "|$ann| [TD]", MESSAGE_MODE_DIRECTOR, false},
        FramingCase{1, 4, LOCATION_TABLE_GUEST, "ann", "", "T1", "|$ann| [VG]", MESSAGE_MODE_PLAIN, false},
        FramingCase{1, 8, LOCATION_TABLE_GUEST, "ann", "", "T1", "Tournament", MESSAGE_MODE_CHAT, false},
        FramingCase{1, 3, LOCATION_TABLE_GUEST, "ann", "", "T1", "|$ann|", MESSAGE_MODE_CHAT, false},
        FramingCase{2, 0, LOCATION_TABLE_GUEST, "ann", "", "T1", "|$ann| to Spectators", MESSAGE_MODE_CHAT, false},
        FramingCase{5, 0, LOCATION_TABLE_GUEST, "ann", "", "T1", "|$ann| to opps + spectators", MESSAGE_MODE_CHAT,
                    false},
        FramingCase{6, 0, LOCATION_TABLE_GUEST, "ann", "", "T1", "|$ann| to Lobby", MESSAGE_MODE_CHAT, false},
        FramingCase{6, 0, LOCATION_LOBBY, "ann", "", "#LOBBY#", "|$ann| at |@Lobby|", MESSAGE_MODE_CHAT, false},
        FramingCase{8, 0, LOCATION_LOBBY, "ann", "", "T1", "|$ann| to everybody", MESSAGE_MODE_CHAT, false},
        FramingCase{9, 0, LOCATION_LOBBY, "", "", "", "Server", MESSAGE_MODE_NOTICE, true},
        FramingCase{9, 0, LOCATION_LOBBY, "op", "", "", "|$op|", MESSAGE_MODE_NOTICE, true},
        FramingCase{7, 1, LOCATION_TABLE_GUEST, "td", "me", "T1", "Private from |$td| [TE]", MESSAGE_MODE_DIRECTOR,
                    true},
        FramingCase{3, 0, LOCATION_TABLE_GUEST, "ann", "me", "T1", "Private from |$ann|", MESSAGE_MODE_CHAT, true},
        FramingCase{12, 0, LOCATION_TABLE_GUEST, "ann", "", "T1", "", MESSAGE_MODE_CHAT, false},
        // Private lines: from another user, between two others, and the server's echo of the own.
        FramingCase{0, 0, LOCATION_LOBBY, "bob", "me", "T9", "Private from |$bob|", MESSAGE_MODE_PRIVATE, true},
        FramingCase{0, 1, LOCATION_LOBBY, "bob", "me", "T9", "Private from |$bob| [TE]", MESSAGE_MODE_TEACHER, true},
        FramingCase{0, 0, LOCATION_LOBBY, "bob", "cat", "T9", "Private from |$bob| to cat", MESSAGE_MODE_PRIVATE, true},
        FramingCase{0, 0, LOCATION_LOBBY, "me", "bob", "T9", "Private to bob", MESSAGE_MODE_PRIVATE, false}));

TEST_F(Handler, LobbyChatInTheLobbyNamesTheSendersTable)
{
    app.user.locationState = LOCATION_LOBBY;
    Table table;
    table.host = "T12";
    table.scoring = 1;
    table.levelFrom = 2;
    table.levelTo = 5;
    table.mode = 2;
    main.tables["T12"] = table;
    handler.ReceiveChat("hi", "ann", "", "T12", CHAT_LOBBY, 0);
    // The expected summary comes from the string table itself, so the test checks where it stands
    // and not its wording. The check for an empty text keeps the comparison from passing with no
    // summary at all.
    const wxString summary = g_stringTable->TableSummaryText(&table);
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(Last().prefix, Link("$", "ann") + " at " + Link("@", "T12") + " " + summary);
}

TEST_F(Handler, ADirectorSeesWhereAPrivateLineCameFrom)
{
    // For other users the prefix ends after the name, as the private lines in the Framing cases
    // show, though they carry a location too.
    app.user.isTournamentDirector = true;
    handler.ReceiveChat("help", "bob", "me", "T12", CHAT_PRIVATE, 0);
    EXPECT_EQ(Last().prefix, "Private from " + Link("$", "bob") + " at " + Link("@", "T12"));
}

TEST_F(Handler, APrivateLineWithoutAWindowOnlyShowsInTheMainArea)
{
    config->AutoShowChat = false;
    config->Beep2 = false;
    handler.ReceiveChat("psst", "bob", "me", "", CHAT_PRIVATE, 0);
    EXPECT_EQ(Last().mode, MESSAGE_MODE_PRIVATE);
    EXPECT_TRUE(main.sounds.empty()) << "no sound with Beep2 off";
    // The sender and the text are remembered without a window, so that OpenLastPartner can show
    // the line later. The list of partners stays empty as long as no window was opened.
    EXPECT_EQ(handler.GetLastPrivateSender(), "bob");
    EXPECT_EQ(handler.GetLastPrivateText(), "psst");
    EXPECT_TRUE(handler.GetRecentPartners().empty());
    EXPECT_TRUE(handler.GetChats().empty());
}

TEST_F(Handler, APrivateLineOpensItsWindowWhenSoSet)
{
    config->AutoShowChat = true;
    config->Beep2 = true;
    handler.ReceiveChat("psst", "bob", "me", "", CHAT_PRIVATE, 0);
    ChatFrame* frame = handler.FindChat("bob");
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(main.shown.empty());
    EXPECT_EQ(main.shown.back().first, frame);
    EXPECT_FALSE(main.shown.back().second) << "not raised";
    EXPECT_EQ(frame->GetTitle(), "bob");
    // The window writes the name and "> " before the text, without the link and the "Private from"
    // of the main area.
    EXPECT_EQ(frame->GetPanel()->GetHistory()->GetValue(), "bob> psst");
    EXPECT_EQ(ColourOfLine(frame), wxColour(128, 0, 128));
    EXPECT_EQ(handler.GetRecentPartners(), (std::list<wxString>{"bob"}));
    EXPECT_EQ(main.lines.size(), 1u) << "the main area shows it too";
    ASSERT_EQ(main.sounds.size(), 1u);
    // An empty path is accepted, so the test does not depend on the sound file being found. A path
    // that is given must be absolute.
    EXPECT_TRUE(main.sounds[0].empty() || main.sounds[0].EndsWith("/ding.wav"));
    EXPECT_TRUE(main.sounds[0].empty() || wxIsAbsolutePath(main.sounds[0]))
        << "never a path relative to the working directory";

    // The window wrote its opening to the server's log.
    const auto logs = Sent(19);
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs[0].fields[0], "opens private chat window to [bob]");

    // The echo of the user's own answer: in the window in mode 4, no sound, the sender unchanged.
    handler.ReceiveChat("yes", "me", "bob", "", CHAT_PRIVATE, 0);
    // The echo joins the peer's window because the receiver, not the sender, names the peer when
    // the line is the user's own. Lines are parted by one line break, with none after the last.
    EXPECT_EQ(frame->GetPanel()->GetHistory()->GetValue(), "bob> psst\nme> yes");
    EXPECT_EQ(main.sounds.size(), 1u);
    EXPECT_EQ(handler.GetLastPrivateSender(), "bob");
    EXPECT_EQ(Last().prefix, "Private to bob");
}

TEST_F(Handler, TypingInAPrivateWindowSendsToThePeer)
{
    handler.OpenChat("bob", true);
    ChatFrame* frame = handler.FindChat("bob");
    ASSERT_NE(frame, nullptr);
    ChatTextCtrl* input = frame->GetPanel()->GetInput();
    // ChangeValue puts the text in without a text event, so the Enter event below is the sole
    // trigger.
    input->ChangeValue("  hi there  ");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, input->GetId());
    enter.SetEventObject(input);
    input->GetEventHandler()->ProcessEvent(enter);
    const auto chats = Sent(2);
    ASSERT_EQ(chats.size(), 1u);
    // The body is the kind (0 for private), the text and the receiver. Blanks at the end are cut,
    // while those at the start are kept.
    EXPECT_EQ(chats[0].fields, (std::vector<wxString>{"0", "  hi there", "bob"}));
    EXPECT_EQ(input->GetValue(), "");
    EXPECT_EQ(input->GetHistory()[0], "  hi there");
    EXPECT_EQ(frame->GetPanel()->GetHistory()->GetValue(), "") << "shown only when the echo comes";

    input->ChangeValue("   ");
    // The same event object serves again. It holds just the control, and the text is read from the
    // input when it is handled.
    input->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(Sent(2).size(), 1u) << "a blank line is not sent";
    EXPECT_EQ(input->GetValue(), "   ");
}

TEST_F(Handler, KeysInAPrivateWindow)
{
    handler.OpenChat("bob", true);
    ChatPanel* panel = handler.FindChat("bob")->GetPanel();
    RichTextCtrl* history = panel->GetHistory();
    ChatTextCtrl* input = panel->GetInput();

    // A letter typed in the history goes to the input line; Page Up stays with the history.
    EXPECT_TRUE(KeyDown(history, 'K', 0, 'K'));
    // The key code is the capital letter, but without Shift the line gets the small one.
    EXPECT_EQ(input->GetValue(), "k");
    history->SetFocus();
    // The focus may change some time after SetFocus, so the test waits for it before sending the
    // next key.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == history; }));
    KeyDown(history, WXK_PAGEUP); // the history's own scrolling
    EXPECT_EQ(input->GetValue(), "k");
    EXPECT_EQ(wxWindow::FindFocus(), history);

    // Tab goes from one to the other.
    EXPECT_TRUE(CharEvent(input, WXK_TAB));
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == history; }));
    EXPECT_TRUE(CharEvent(history, WXK_TAB));
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == input; }));

    // Control+Q goes back to the main window's chat line.
    EXPECT_TRUE(KeyDown(input, 'Q', wxMOD_CONTROL));
    // The window has no way of its own to reach the chat line; it asks the main window, which
    // counts the request.
    EXPECT_EQ(main.focusOnChat, 1);
}

// Real keys after a real click in the history: the line sent is what was typed, in its order.
TEST_F(Handler, TypingAfterAClickInTheHistorySendsWhatWasTyped)
{
    handler.OpenChat("bob", true);
    ChatFrame* frame = handler.FindChat("bob");
    ASSERT_NE(frame, nullptr);
    // Simulated clicks and keys go to whatever is on the screen, so the window must really be
    // shown and in front.
    frame->Show();
    frame->Raise();
    ChatPanel* panel = frame->GetPanel();
    ASSERT_TRUE(PumpUntil([&] { return panel->GetHistory()->IsShownOnScreen(); }));
    for (const char* line : {"hi there", "ok"}) {
        SCOPED_TRACE(line);
        // The sent messages add up over both rounds, so each round waits for one more than before.
        const size_t before = Sent(2).size();
        kestro::test::ClickWithMouse(panel->GetHistory());
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == panel->GetHistory(); }))
            << "the click gives the history the focus";
        wxUIActionSimulator sim;
        // The text begins with the history focused, so its first letter is passed on and the rest
        // must land behind it.
        sim.Text(line);
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return Sent(2).size() == before + 1; }, 3000));
        EXPECT_EQ(Sent(2).back().fields[1], line);
    }

    // The first letter typed in the history moves the focus to the input line; once the focus has
    // settled, the caret still stands after that letter, so the next ones follow it.
    panel->GetHistory()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == panel->GetHistory(); }));
    EXPECT_TRUE(KeyDown(panel->GetHistory(), 'H', 0, 'H'));
    // Some toolkits select the text or move the caret when a control gets the focus. The pause
    // lets such late steps happen before the caret is checked.
    Pump(200);
    EXPECT_EQ(panel->GetInput()->GetValue(), "h");
    EXPECT_EQ(panel->GetInput()->GetInsertionPoint(), 1);
    // WriteText inserts at the caret and replaces a selection, so "hi there" comes out only if the
    // caret is after the "h" and nothing is selected.
    panel->GetInput()->WriteText("i there");
    EXPECT_EQ(panel->GetInput()->GetValue(), "hi there");
}

TEST_F(Handler, WindowIdsAreTheLowestFree)
{
    for (const char* peer : {"a", "b", "c"})
        handler.OpenChat(peer, false);
    // Numbers start at 100 and are given in the order of opening.
    EXPECT_EQ(handler.FindChat("a")->GetId(), 100);
    EXPECT_EQ(handler.FindChat("b")->GetId(), 101);
    EXPECT_EQ(handler.FindChat("c")->GetId(), 102);
    handler.FindChat("b")->Close();
    EXPECT_EQ(handler.FindChat("b"), nullptr) << "closing removes the entry";
    Pump();
    handler.OpenChat("d", false);
    // Closing b freed 101 while c keeps 102, so d fills the gap and does not get 103. A new number
    // from a mere count or from the highest in use would fail here.
    EXPECT_EQ(handler.FindChat("d")->GetId(), 101);
    EXPECT_FALSE(handler.OpenChat("d", true)) << "an open window is only shown";
}

TEST_F(Handler, PartnersAreRaisedInTurn)
{
    config->AutoShowChat = true;
    handler.ReceiveChat("1", "alice", "me", "", CHAT_PRIVATE, 0);
    handler.ReceiveChat("2", "bob", "me", "", CHAT_PRIVATE, 0);
    // The newest partner stands first.
    ASSERT_EQ(handler.GetRecentPartners(), (std::list<wxString>{"bob", "alice"}));
    ChatFrame* bob = handler.FindChat("bob");
    ChatFrame* alice = handler.FindChat("alice");

    // Opening the windows was recorded too, so the list is emptied before the turns are counted.
    main.shown.clear();
    handler.ShowNextPartner(wxString());
    handler.ShowNextPartner(wxString());
    // With two partners the third call is back at the first: bob, alice, bob.
    handler.ShowNextPartner(wxString());
    ASSERT_EQ(main.shown.size(), 3u);
    EXPECT_EQ(main.shown[0].first, bob);
    EXPECT_EQ(main.shown[1].first, alice);
    EXPECT_EQ(main.shown[2].first, bob);
    EXPECT_TRUE(main.shown[0].second) << "raised";

    // Control+Tab in bob's window brings the other partner.
    main.shown.clear();
    // The turn goes on from the calls above: bob was raised last, so alice is next.
    EXPECT_TRUE(KeyDown(bob->GetPanel()->GetInput(), WXK_TAB, wxMOD_CONTROL));
    ASSERT_EQ(main.shown.size(), 1u);
    EXPECT_EQ(main.shown[0].first, alice);

    // A partner whose window was closed is dropped on the way.
    alice->Close();
    Pump();
    main.shown.clear();
    // The closed partner leaves the list in the course of these calls, and bob, the last one left,
    // is raised both times.
    handler.ShowNextPartner(wxString());
    handler.ShowNextPartner(wxString());
    ASSERT_EQ(main.shown.size(), 2u);
    EXPECT_EQ(main.shown[0].first, bob);
    EXPECT_EQ(main.shown[1].first, bob);
    EXPECT_EQ(handler.GetRecentPartners(), (std::list<wxString>{"bob"}));
}

TEST_F(Handler, OpenLastPartnerShowsTheLastLine)
{
    // With no private line received yet the call must do nothing, not open a window without a
    // name.
    handler.OpenLastPartner();
    EXPECT_TRUE(handler.GetChats().empty()) << "nobody wrote yet";
    handler.ReceiveChat("are you there", "bob", "me", "", CHAT_PRIVATE, 0);
    handler.OpenLastPartner();
    ChatFrame* frame = handler.FindChat("bob");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetPanel()->GetHistory()->GetValue(), "bob> are you there");
    // The window now holds the remembered line. Calling again must not add it a second time.
    handler.OpenLastPartner();
    EXPECT_EQ(frame->GetPanel()->GetHistory()->GetValue(), "bob> are you there") << "shown once";
}

TEST_F(Handler, EveryPeerKeepsItsOwnGeometry)
{
    handler.OpenChat("ann", false);
    handler.OpenChat("x/y", false);
    ChatFrame* ann = handler.FindChat("ann");
    ChatFrame* odd = handler.FindChat("x/y");
    // The window's name is the key of its stored geometry. In a wxFileConfig path the slash parts
    // groups, so it is written as %2F; otherwise "x/y" would make a group ChatFramex with an entry
    // y.
    EXPECT_EQ(ann->GetName(), "ChatFrameann");
    EXPECT_EQ(odd->GetName(), "ChatFramex%2Fy") << "a peer's name makes no settings group";
    // Position 120, 130 and size 420 by 310. Later only the size is compared, since a window
    // manager may place the window elsewhere.
    ann->SetSize(120, 130, 420, 310);
    Pump();
    ann->Close();
    odd->Close();
    Pump();
    config->GetFileConfig()->SetPath("/");
    wxString stored;
    EXPECT_TRUE(config->GetFileConfig()->Read("/FormSettings/ChatFrameann", &stored));
    EXPECT_FALSE(config->GetFileConfig()->HasGroup("/FormSettings/ChatFramex"));

    handler.OpenChat("ann", false);
    Pump();
    EXPECT_EQ(handler.FindChat("ann")->GetSize(), wxSize(420, 310));
}

TEST_F(Handler, AnUnknownModeIsReportedAndStillShown)
{
    handler.OpenChat("bob", false);
    ChatFrame* frame = handler.FindChat("bob");
    // 9 lies outside the modes 0 to 7 that have a colour. The text must not be lost for that.
    frame->DisplayMessage(static_cast<MessageModeEnum>(9), "odd");
    EXPECT_EQ(frame->GetPanel()->GetHistory()->GetValue(), "odd");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].Contains("Unknown mode in DisplayMessage (9)"));
}

TEST_F(Handler, CloseAllClosesEveryWindow)
{
    handler.OpenChat("a", false);
    handler.OpenChat("b", false);
    handler.CloseAll();
    // Checked without pumping: the entries go as the windows close, not when wxWidgets deletes
    // them.
    EXPECT_TRUE(handler.GetChats().empty());
}

// The suit-symbol text control, the chat input line and the message history in a window.
#include "chat/chattextctrl.h"
#include "widgets/richtextctrl.h"
#include "widgets/textctrl.h"
#include "chatfixture.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <cstring>
#include <functional>
#include <string>

using namespace chattest;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

// A suit symbol is three UTF-8 bytes but a single wxString character, so the positions in these
// tests count it as one: in "a", heart, "b" the heart is at 1 and the "b" at 2.
const wxString kHeart = U8("\xE2\x99\xA5");
const wxString kClub = U8("\xE2\x99\xA3");
const wxString kDiamond = U8("\xE2\x99\xA6");
const wxString kSpade = U8("\xE2\x99\xA0");

// The result of GetStyle is not checked. When it fails, the style keeps its default colour, which
// is not a valid one, so a comparison with a real colour fails instead of passing by accident.
wxColour ColourAt(wxTextCtrl* ctrl, long position)
{
    wxTextAttr style;
    ctrl->GetStyle(position, style);
    return style.GetTextColour();
}

// wxRichTextCtrl does not derive from wxTextCtrl and fills a style type of its own, hence the
// second overload. The style read is the combined one, as the character is seen on the screen.
wxColour ColourAt(wxRichTextCtrl* ctrl, long position)
{
    wxRichTextAttr style;
    ctrl->GetStyle(position, style);
    return style.GetTextColour();
}

// Gives an empty string for text that is no link, so a test can compare every position without
// asking first whether it has a target.
wxString UrlAt(wxRichTextCtrl* ctrl, long position)
{
    wxRichTextAttr style;
    ctrl->GetStyle(position, style);
    return style.HasURL() ? style.GetURL() : wxString();
}

// Builds the controls as children of the fixture's main window. wxWidgets deletes child windows
// with their parent, so the pointers here own nothing. The tests drive the controls in three ways:
// with key-down events handed straight to a handler, which report whether it consumed the key;
// with simulated real keys and mouse clicks, which need the focus or a screen position; and with
// lines added to the history, which may wait in a queue until they are flushed, read, or shown by
// the event loop.
class TextControls : public ChatFixture
{
protected:
    // The controls are stacked without overlap, at 0, 70, 110 and 150 pixels down, so that a real
    // click lands in the one it is meant for. The closing Pump handles the events of their
    // creation before a test begins.
    TextControls()
    {
        text = new TextCtrl(main.window, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 60),
                            wxTE_MULTILINE | wxTE_RICH2);
        line = new ChatTextCtrl(main.window, wxID_ANY, wxString(), wxPoint(0, 70), wxSize(300, -1), wxTE_PROCESS_ENTER);
        // A plain control that serves as a place for the focus to go when it must leave the chat
        // line.
        other = new wxTextCtrl(main.window, wxID_ANY, wxString(), wxPoint(0, 110), wxSize(300, -1));
        history = new RichTextCtrl();
        // Created read-only, as a history is shown. AddLine writes into it all the same; the tests
        // that type into it or look at its caret make it editable first.
        history->Create(main.window, wxID_ANY, wxString(), wxPoint(0, 150), wxSize(400, 200),
                        wxRE_MULTILINE | wxRE_READONLY | wxVSCROLL | wxWANTS_CHARS);
        Pump();
    }

    // Types one key into a control at its insertion point: the key-down event, and when nobody
    // consumed it the character, as the toolkit does.
    static void Type(wxTextCtrl* ctrl, int code, int modifiers = 0, wxChar character = 0)
    {
        // With no character given, the key code itself is written, so a letter key would come out
        // as a capital. Callers therefore pass the small letter too: code 'H' with character 'h'.
        if (!KeyDown(ctrl, code, modifiers, character ? character : static_cast<wxChar>(code)))
            ctrl->WriteText(wxString(character ? character : static_cast<wxChar>(code)));
    }

    TextCtrl* text = nullptr;
    ChatTextCtrl* line = nullptr;
    wxTextCtrl* other = nullptr;
    RichTextCtrl* history = nullptr;
};

} // namespace

// ---- suit-symbol typing ----

struct SymbolCase {
    // 1 is English and 2 is Dutch in the cases below.
    int language;
    bool hash;     // "#" typed first
    int modifiers; // held with the letter
    int letter;
    const char* expected; // UTF-8 value afterwards
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of SymbolCase.
// Without it a failing case would be listed as raw bytes.
inline void PrintTo(const SymbolCase& c, std::ostream* os)
{
    *os << "language " << c.language << (c.hash ? " #" : " ") << char(c.letter) << " modifiers " << c.modifiers;
}

// Joins the ready-made controls with a parameter, so each case starts with fresh controls.
class SymbolTyping : public TextControls, public testing::WithParamInterface<SymbolCase>
{
};

TEST_P(SymbolTyping, GivesTheSuitOfTheLanguage)
{
    const SymbolCase c = GetParam();
    // Declared before the loop and alive to the end of the test, so that all three controls are
    // typed into under the same language.
    kestro::test::ScopedLanguage chosen(c.language);
    // The casts give the list one element type, which its deduction needs. For the case "#", H the
    // value starts as "x#" with the caret at its end; the key-down is consumed and leaves "x" and
    // a heart. For "#", X nobody consumes the key, so Type writes the letter and "x#x" results.
    // The leading "x" shows that text before the "#" is left alone.
    for (wxTextCtrl* ctrl : {static_cast<wxTextCtrl*>(text), static_cast<wxTextCtrl*>(line)}) {
        ctrl->ChangeValue(c.hash ? "x#" : "x");
        ctrl->SetInsertionPointEnd();
        Type(ctrl, c.letter, c.modifiers, static_cast<wxChar>(wxTolower(c.letter)));
        EXPECT_EQ(ctrl->GetValue(), U8(c.expected)) << "language " << c.language << " key " << char(c.letter);
    }
    // The history offers the same typing rules.
    history->SetEditable(true);
    history->SetValue(c.hash ? "x#" : "x");
    history->SetInsertionPointEnd();
    // The history is no wxTextCtrl, so Type cannot take it and its two steps are repeated here:
    // offer the key-down, then write the character if it was not consumed.
    if (!KeyDown(history, c.letter, c.modifiers, static_cast<wxChar>(wxTolower(c.letter))))
        history->WriteText(wxString(static_cast<wxChar>(wxTolower(c.letter))));
    EXPECT_EQ(history->GetValue(), U8(c.expected));
}

// The cases are numbered by their place, 0 to 9, in the test names; one put in the middle shifts
// the names of those after it.
INSTANTIATE_TEST_SUITE_P(
    Letters, SymbolTyping,
    testing::Values(SymbolCase{1, true, 0, 'H', "x\xE2\x99\xA5"},             // #h: hearts, the "#" gone
                    SymbolCase{2, true, 0, 'H', "x\xE2\x99\xA5"},             // in Dutch too
                    SymbolCase{1, true, 0, 'D', "x\xE2\x99\xA6"},             // #d in English: diamonds
                    SymbolCase{1, true, 0, 'X', "x#x"},                       // no suit: both stay
                    SymbolCase{1, false, wxMOD_ALT, 'C', "x\xE2\x99\xA3"},    // Alt+C in English: clubs
                    SymbolCase{2, false, wxMOD_ALT, 'K', "x\xE2\x99\xA3"},    // Alt+K in Dutch: clubs
                    SymbolCase{2, false, wxMOD_ALT, 'R', "x\xE2\x99\xA6"},    // Alt+R in Dutch: diamonds
                    SymbolCase{2, false, wxMOD_META, 'S', "x\xE2\x99\xA0"},   // Meta+S: spades
                    SymbolCase{1, false, wxMOD_ALT | wxMOD_SHIFT, 'H', "xh"}, // Alt+Shift is no request
                    SymbolCase{1, false, 0, 'H', "xh"}));                     // a plain letter

TEST_F(TextControls, DutchAltDNamesNoSuitAndPassesOn)
{
    // The key goes through KeyDown and not Type, because Type would write the unconsumed "d"
    // itself. The unchanged "x" then shows that the handler inserted nothing.
    kestro::test::ScopedLanguage dutch(2);
    text->ChangeValue("x");
    text->SetInsertionPointEnd();
    EXPECT_FALSE(KeyDown(text, 'D', wxMOD_ALT, 'd'));
    EXPECT_EQ(text->GetValue(), "x");
}

TEST_F(TextControls, SymbolsShowInTheirSuitColours)
{
    // The first half colours symbols as they are typed, the second as a whole text is set. The "b"
    // typed after the heart matters because a toolkit can carry the style before the caret on to
    // new text.
    text->ChangeValue("a#");
    text->SetInsertionPointEnd();
    Type(text, 'H', 0, 'h');
    Type(text, 'B', 0, 'b');
    ASSERT_EQ(text->GetValue(), "a" + kHeart + "b");
    EXPECT_EQ(ColourAt(text, 1), wxColour(255, 0, 0));
    EXPECT_EQ(ColourAt(text, 2), wxColour(0, 0, 0)) << "the letter after the symbol is black";

    // With four colours diamonds turn blue and clubs green. In the text set next the diamond is at
    // 1 and the club at 3.
    config->FourColourDeck = true;
    text->SetValue("1" + kDiamond + "2" + kClub);
    EXPECT_EQ(ColourAt(text, 1), wxColour(0, 0, 255));
    EXPECT_EQ(ColourAt(text, 3), wxColour(0, 150, 0));
    // Colouring the symbols after SetValue must not count as an edit by the user.
    EXPECT_FALSE(text->IsModified());
}

TEST_F(TextControls, RawControlTabTypesATab)
{
    text->ChangeValue("a");
    text->SetInsertionPointEnd();
    // The raw modifier means the physical Control key on every platform; on macOS the ordinary
    // wxMOD_CONTROL is the Command key. Nothing here writes a character after the key-down, so the
    // tab in the value comes from the handler itself.
    EXPECT_TRUE(KeyDown(text, WXK_TAB, wxMOD_RAW_CONTROL));
    EXPECT_EQ(text->GetValue(), "a\t");
    EXPECT_FALSE(KeyDown(text, WXK_TAB, 0)) << "plain Tab moves the focus as usual";
}

TEST_F(TextControls, RealKeysTypeASymbol)
{
    // Simulated keys go to whichever window has the focus, so the test waits until the line really
    // has it.
    line->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == line; }));
    wxUIActionSimulator sim;
    sim.Text("ok #h");
    // Both "ok #" and the finished text with its heart are four characters long, so this wait can
    // end before the "h" has arrived. The Pump after it leaves time for that last key.
    ASSERT_TRUE(PumpUntil([&] { return line->GetValue().length() >= 4; }));
    Pump(100);
    EXPECT_EQ(line->GetValue(), "ok " + kHeart);
}

// ---- chat input line ----

TEST_F(TextControls, UpAndDownWalkTheLinesSent)
{
    // The history is walked from the newest line, so "c" is the first that Up brings back.
    for (const char* sent : {"a", "b", "c"})
        line->AddToHistory(sent);
    // The text being typed is not in the history, yet it has to return when Down passes the newest
    // line.
    line->ChangeValue("typing");
    std::vector<wxString> seen;
    // Traced: three times Up gives "c", "b", "a"; the fourth stays at the oldest, "a", and is
    // still consumed. Down then gives "b", "c" and at last the unsent "typing". The caret goes to
    // the end at every step.
    for (int key : {WXK_UP, WXK_UP, WXK_UP, WXK_UP, WXK_DOWN, WXK_DOWN, WXK_DOWN}) {
        EXPECT_TRUE(KeyDown(line, key));
        seen.push_back(line->GetValue());
        EXPECT_EQ(line->GetInsertionPoint(), line->GetLastPosition());
    }
    EXPECT_EQ(seen, (std::vector<wxString>{"c", "b", "a", "a", "b", "c", "typing"}));
    // Position 0 stands for the line being typed, outside the history.
    EXPECT_EQ(line->GetHistoryPosition(), 0);
    EXPECT_FALSE(KeyDown(line, WXK_UP, wxMOD_CONTROL)) << "Control+Up is no history key";
    EXPECT_EQ(line->GetValue(), "typing");
}

TEST_F(TextControls, HistoryKeepsTenLinesWithoutCaseTwins)
{
    // Lines are compared without regard to case and the newest spelling wins: after "Hello", "x",
    // "hello" the history holds "hello", "x", newest first.
    line->AddToHistory("Hello");
    line->AddToHistory("x");
    line->AddToHistory("hello");
    ASSERT_EQ(line->GetHistory().size(), 2u);
    EXPECT_EQ(line->GetHistory()[0], "hello");
    for (int i = 1; i <= 11; ++i)
        line->AddToHistory(wxString::Format("line %d", i));
    ASSERT_EQ(line->GetHistory().size(), 10u);
    EXPECT_EQ(line->GetHistory()[0], "line 11");
    EXPECT_EQ(line->GetHistory()[9], "line 2");

    // With nothing to walk to, Up keeps the text but still moves the caret to its end, from 0 to
    // 3. The window is freed with its parent.
    ChatTextCtrl* empty = new ChatTextCtrl(main.window, wxID_ANY, "now");
    empty->SetInsertionPoint(0);
    KeyDown(empty, WXK_UP);
    EXPECT_EQ(empty->GetValue(), "now");
    EXPECT_EQ(empty->GetInsertionPoint(), 3);
}

TEST_F(TextControls, AHistoryLineShowsItsSymbolsInColour)
{
    // The symbol arrives here by the walk through the history and not by typing, a separate way
    // into the control that has to colour it too. It sits at position 1, after the "4".
    line->AddToHistory("4" + kHeart);
    KeyDown(line, WXK_UP);
    EXPECT_EQ(line->GetValue(), "4" + kHeart);
    EXPECT_EQ(line->GetShownColour(1), wxColour(255, 0, 0));
}

TEST_F(TextControls, SelectionComesBackWithTheFocus)
{
    line->ChangeValue("hello world");
    line->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == line; }));
    // A toolkit may select the whole text of a single-line field when the focus enters it, which
    // would lose what the user had selected.
    line->SetSelection(2, 5);
    other->SetFocus();
    // Each change of focus is awaited. If the focus never left the line, the selection would
    // survive without having been restored and the test would prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == other; }));
    line->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == line; }));
    // Leaves time for work put off until after the focus event, by the toolkit or the control,
    // before the selection is read.
    Pump(100);
    long from = 0, to = 0;
    line->GetSelection(&from, &to);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 5);
}

// ---- message history ----

struct PrefixCase {
    // The separators come in pairs around a linked name, whose first character is its sign.
    const char* prefix; // "|" stands for byte 2
    const char* shown;
    const char* link; // the linked text and its target, "name=target", or empty
};

// Prints the prefix in its readable form, with "|" in place of the control character.
inline void PrintTo(const PrefixCase& c, std::ostream* os)
{
    *os << "prefix \"" << c.prefix << "\"";
}

// One prefix for each test, added to a history that is empty at the start.
class HistoryPrefix : public TextControls, public testing::WithParamInterface<PrefixCase>
{
};

TEST_P(HistoryPrefix, IsDrawnWithItsLinks)
{
    const PrefixCase c = GetParam();
    wxString prefix = wxString::FromUTF8(c.prefix);
    prefix.Replace("|", wxString(wxChar(2)));
    history->AddLine("hi", *wxBLACK, prefix);
    EXPECT_EQ(history->GetValue(), wxString::FromUTF8(c.shown));
    const wxString link = wxString::FromUTF8(c.link);
    const wxString value = history->GetValue();
    // Walks every position, so a link that runs one character too far fails as well as a missing
    // one. In "Private from bob> hi" the name begins at 13, so 13 to 15 must carry "$bob" and the
    // "> " after them nothing.
    for (long i = 0; i < static_cast<long>(value.length()); ++i) {
        const wxString url = UrlAt(history, i);
        if (!link.empty() && i >= value.Find(link.BeforeFirst('=')) &&
            i < value.Find(link.BeforeFirst('=')) + static_cast<long>(link.BeforeFirst('=').length()))
            EXPECT_EQ(url, link.AfterFirst('=')) << "at " << i;
        else
            EXPECT_EQ(url, wxString()) << "no link at " << i;
    }
}

// A prefix that is not empty is followed by "> ". A closed pair of separators makes a link and
// hides the sign. A separator without a partner makes none: at the start it vanishes and the sign
// stays visible, between letters it shows as "#", and at the end it vanishes.
INSTANTIATE_TEST_SUITE_P(Markup, HistoryPrefix,
                         testing::Values(PrefixCase{"", "hi", ""},
                                         PrefixCase{"Private from |$bob|", "Private from bob> hi", "bob=$bob"},
                                         PrefixCase{"abc", "abc> hi", ""}, PrefixCase{"a|b", "a#b> hi", ""},
                                         PrefixCase{"|$bob", "$bob> hi", ""}, PrefixCase{"abc|", "abc> hi", ""}));

TEST_F(TextControls, UserAndPlaceLinksCarryTheirSigns)
{
    const wxString sep(wxChar(2));
    // Two links in one prefix, one for a user and one for a place, with plain text between them.
    // The message holds a web address and a "@T3" to show that link markup counts in the prefix
    // alone.
    history->AddLine("see http://example.org and @T3", *wxBLACK, sep + "$ann" + sep + " at " + sep + "@T12" + sep);
    const wxString value = history->GetValue();
    EXPECT_EQ(value, "ann at T12> see http://example.org and @T3");
    // The sign is dropped from the shown text but kept in the target, which is what tells a user
    // from a place.
    EXPECT_EQ(UrlAt(history, value.Find("ann")), "$ann");
    EXPECT_EQ(UrlAt(history, value.Find("T12")), "@T12");
    // Nothing in the text of the line becomes a link.
    for (long i = value.Find("see"); i < static_cast<long>(value.length()); ++i)
        EXPECT_EQ(UrlAt(history, i), wxString()) << "at " << i;
}

TEST_F(TextControls, LinesHaveTheirColoursAndSymbolsTheirs)
{
    const wxString sep(wxChar(2));
    history->AddLine("first", wxColour(0, 80, 0), wxString());
    history->AddLine("4" + kHeart + " ok", wxColour(128, 0, 128), sep + "$bob" + sep);
    // Read without a flush: lines added just before must already be in the value.
    const wxString value = history->GetValue();
    EXPECT_FALSE(value.StartsWith("\n")) << "the first line starts no paragraph";
    EXPECT_EQ(history->GetLineCount(), 2);
    EXPECT_EQ(ColourAt(history, 0), wxColour(0, 80, 0));
    const long bob = value.Find("bob");
    EXPECT_EQ(ColourAt(history, bob), wxColour(0, 0, 240)) << "the prefix colour";
    // The neighbours of the heart are checked too, the "4" before it and, two further on, the "o"
    // of "ok", since its red must not spread to either side.
    const long heart = value.Find(kHeart);
    EXPECT_EQ(ColourAt(history, heart), wxColour(255, 0, 0));
    EXPECT_EQ(ColourAt(history, heart - 1), wxColour(128, 0, 128));
    EXPECT_EQ(ColourAt(history, heart + 2), wxColour(128, 0, 128)) << "the line colour again after the symbol";
}

// The history lays its lines out with the widths the window draws them with: a line that is
// measured too narrow or too wide is clipped, or its caret and selection stray from the text.
TEST_F(TextControls, LinesAreLaidOutWithTheWindowsOwnTextWidths)
{
    // Short enough for the width of the history, as the test needs it on one laid-out line.
    const wxString text = "Board 12: ann made 4" + kHeart + " doubled, overtrick";
    history->AddLine(text, *wxBLACK, wxString());
    // The buffer is read directly below, so the line has to be written and laid out first.
    history->FlushAddedLines();
    auto* para = dynamic_cast<wxRichTextParagraph*>(history->GetBuffer().GetChild(0));
    ASSERT_TRUE(para);
    // Had the text wrapped, the width of its first line would be that of a part and could not be
    // compared with the whole.
    ASSERT_EQ(para->GetLines().size(), 1u);
    wxRichTextAttr style;
    ASSERT_TRUE(history->GetStyle(0, style));
    wxClientDC dc(history);
    // Measures with the font the history really uses for this line, not the default font of the
    // window.
    dc.SetFont(style.GetFont());
    const int drawn = dc.GetTextExtent(text).x;
    // Two pixels are allowed for rounding.
    EXPECT_NEAR(para->GetLines()[0]->GetSize().x, drawn, 2);
}

// A line written after others is styled as the same line written into an empty history:
// colours, the font, suit symbols (in the prefix too) and links alike, a line at a time or in a
// burst.
TEST_F(TextControls, LaterLinesAreStyledAsTheFirst)
{
    const wxString sep(wxChar(2));
    // Shown as a spade followed by "Private from bob at T12> ", so symbols, links and plain text
    // all occur in the prefix.
    const wxString prefix = kSpade + "Private from " + sep + "$bob" + sep + " at " + sep + "@T12" + sep;
    const wxString text = "4" + kHeart + " and 3" + kClub + " " + kSpade + kDiamond + " done";
    const wxColour colour(128, 0, 128);
    for (const bool burst : {false, true}) {
        SCOPED_TRACE(burst ? "burst" : "one at a time");
        history->Clear();
        history->AddLine(text, colour, prefix);
        // The flush between the two lines makes the second join a history already laid out.
        // Without it both wait in the queue and are written together.
        if (!burst)
            history->FlushAddedLines();
        history->AddLine(text, colour, prefix);
        // An empty line is a line too: it adds a third paragraph, seen in the value as the final
        // line break.
        history->AddLine(wxString(), colour, wxString());
        history->FlushAddedLines();
        const wxString value = history->GetValue();
        const wxString first = value.BeforeFirst('\n');
        ASSERT_EQ(value, first + "\n" + first + "\n");
        EXPECT_EQ(history->GetLineCount(), 3);
        // Position i of the first line matches offset + i of the second; the 1 is the line break
        // between them.
        const long offset = static_cast<long>(first.length()) + 1;
        for (long i = 0; i < static_cast<long>(first.length()); ++i) {
            wxRichTextAttr one;
            wxRichTextAttr two;
            // Compares the two lines character by character, so a style that starts or ends one
            // place off is reported with its position.
            ASSERT_TRUE(history->GetStyle(i, one));
            ASSERT_TRUE(history->GetStyle(offset + i, two));
            EXPECT_EQ(one.GetTextColour(), two.GetTextColour()) << "at " << i;
            EXPECT_EQ(one.HasURL() ? one.GetURL() : wxString(), two.HasURL() ? two.GetURL() : wxString()) << "at " << i;
            EXPECT_EQ(one.GetFont(), two.GetFont()) << "at " << i;
        }
        // Two lines styled wrongly in the same way would still be equal, so a colour and a link
        // are also checked against fixed values.
        EXPECT_EQ(ColourAt(history, offset + first.Find(kHeart)), wxColour(255, 0, 0));
        EXPECT_EQ(UrlAt(history, offset + first.Find("T12")), "@T12");
    }
}

// A user name in a later line is a link the mouse reaches: a click on it reports its target.
TEST_F(TextControls, ClickingALinkReportsItsTarget)
{
    const wxString sep(wxChar(2));
    wxString clicked;
    history->Bind(wxEVT_TEXT_URL, [&](wxTextUrlEvent& event) {
        // Other mouse events over a link may be reported as well; the release of the button is
        // what completes a click.
        if (event.GetMouseEvent().LeftUp())
            clicked = event.GetString();
    });
    history->AddLine("first", *wxBLACK, wxString());
    history->FlushAddedLines();
    history->AddLine("hello", *wxBLACK, "Chat from " + sep + "$carol" + sep);
    history->FlushAddedLines();
    Pump();
    // Two characters into the name, so that the pointer is well inside the link and not on its
    // edge.
    const long at = history->GetValue().Find("carol") + 2;
    wxRect caret;
    ASSERT_TRUE(history->GetCaretPositionForIndex(at, caret));
    // The caret rectangle is in unscrolled coordinates of the content. GetPhysicalPoint takes off
    // the scroll position, half the caret's height aims at the middle of the line, and the
    // simulator wants screen coordinates.
    const wxPoint where =
        history->ClientToScreen(history->GetPhysicalPoint(caret.GetPosition()) + wxPoint(0, caret.height / 2));
    wxUIActionSimulator mouse;
    mouse.MouseMove(where);
    // The move has to be handled before the button goes down, or the click could still find the
    // pointer at its old place.
    Pump(50);
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !clicked.empty(); }));
    EXPECT_EQ(clicked, "$carol");
}

// What the user selected to copy stays selected while lines come in.
TEST_F(TextControls, ASelectionOutlivesNewLines)
{
    history->AddLine("first line", *wxBLACK, wxString());
    history->AddLine("second line", *wxBLACK, "bob");
    history->FlushAddedLines();
    // The text is "first line", a line break, "bob> second line". From 6 up to but not including
    // 16 are "line", the break at 10 and "bob> ", so the selection spans two paragraphs and a
    // prefix.
    history->SetSelection(6, 16);
    const wxString selected = history->GetStringSelection();
    EXPECT_EQ(selected, "line\nbob> ");
    // Flushed after each line, so the selection has to outlive three separate additions to the
    // buffer.
    for (int i = 0; i < 3; ++i) {
        history->AddLine(wxString::Format("more %d", i), *wxBLACK, wxString());
        history->FlushAddedLines();
    }
    long from = 0;
    long to = 0;
    history->GetSelection(&from, &to);
    EXPECT_EQ(from, 6);
    EXPECT_EQ(to, 16);
    EXPECT_EQ(history->GetStringSelection(), selected);
    // Shows that the lines did arrive; otherwise the selection would have had nothing to outlive.
    EXPECT_TRUE(history->GetValue().EndsWith("more 2"));
}

TEST_F(TextControls, FourColourClubsFollowTheSettingsWhenRecoloured)
{
    config->FourColourDeck = true;
    history->AddLine("1" + kClub, *wxBLACK, wxString());
    // AddLine and ColourSuitSymbols give a club different greens, 128 and 150. Both are held here,
    // so a change that merges the two colourings shows up.
    EXPECT_EQ(ColourAt(history, 1), wxColour(0, 128, 0));
    history->ColourSuitSymbols(0, history->GetLastPosition());
    EXPECT_EQ(ColourAt(history, 1), wxColour(0, 150, 0));
}

TEST_F(TextControls, KeepsAtMostThreeHundredTenLines)
{
    for (int i = 1; i <= 310; ++i)
        history->AddLine(wxString::Format("line %d", i), *wxBLACK, wxString());
    EXPECT_EQ(history->GetLineCount(), 310);
    history->AddLine("line 311", *wxBLACK, wxString());
    EXPECT_EQ(history->GetLineCount(), 301);
    EXPECT_TRUE(history->GetValue().StartsWith("line 11\n"));
    EXPECT_TRUE(history->GetValue().EndsWith("line 311"));
}

// Lines written earlier, then a burst read back before the program handles its events: the
// history holds what adding the lines one by one would have kept.
TEST_F(TextControls, BurstsKeepWhatTheBoundKeeps)
{
    struct Case {
        int before;
        int burst;
    };
    // The cases start a burst from an empty history, at the bound, just below it, so that it ends
    // exactly one line past it, and with the bound never reached.
    for (const Case c : {Case{0, 1000}, Case{310, 700}, Case{305, 10}, Case{200, 111}, Case{30, 40}}) {
        SCOPED_TRACE(wxString::Format("%d then %d", c.before, c.burst).ToStdString());
        history->Clear();
        for (int i = 1; i <= c.before; ++i)
            history->AddLine(wxString::Format("line %d", i), *wxBLACK, wxString());
        history->FlushAddedLines();
        // Colours alternate and every third line has a prefix, so lines that were dropped or mixed
        // up in the burst also show in their style.
        for (int i = c.before + 1; i <= c.before + c.burst; ++i)
            history->AddLine(wxString::Format("line %d", i), i % 2 ? *wxBLACK : wxColour(0, 80, 0),
                             i % 3 ? wxString() : wxString("bob"));
        const int total = c.before + c.burst;
        const int held = total <= 310 ? total : 301 + (total - 311) % 10;
        EXPECT_EQ(history->GetLineCount(), held);
        const int first = total - held + 1;
        EXPECT_TRUE(history->GetLineText(0).EndsWith(wxString::Format("line %d", first))) << history->GetLineText(0);
        EXPECT_TRUE(history->GetValue().EndsWith(wxString::Format("line %d", total)));
        // The total is the highest number in the history, so the first match is the last line.
        const long last = history->GetValue().Find(wxString::Format("line %d", total));
        EXPECT_EQ(ColourAt(history, last), total % 2 ? *wxBLACK : wxColour(0, 80, 0));
        // The reads above came before the event loop ran. Showing the lines afterwards must not
        // add or drop any.
        Pump();
        EXPECT_EQ(history->GetLineCount(), held) << "shown as read";
    }
}

TEST_F(TextControls, ScrollsByItselfUntilTheUserReadsBack)
{
    // The second argument is the delay after which scrolling resumes; 0, as used in other tests,
    // means that it does not resume by timer.
    history->SetAutoScroll(true, 5);
    for (int i = 1; i <= 60; ++i)
        history->AddLine(wxString::Format("line %d", i), *wxBLACK, wxString());
    Pump();
    // The thumb is the visible part in scroll units, so the view is at the bottom when its
    // position plus the thumb reaches the range.
    const auto atBottom = [&] {
        return history->GetScrollPos(wxVERTICAL) + history->GetScrollThumb(wxVERTICAL) >=
               history->GetScrollRange(wxVERTICAL);
    };
    // If all lines fitted, every position would count as the bottom and the checks below would be
    // empty.
    ASSERT_GT(history->GetScrollRange(wxVERTICAL), history->GetScrollThumb(wxVERTICAL));
    EXPECT_TRUE(atBottom());

    // Sent through the event handler as a scroll bar would send it; calling Scroll would not stand
    // for an action of the user.
    wxScrollWinEvent up(wxEVT_SCROLLWIN_LINEUP, 0, wxVERTICAL);
    up.SetEventObject(history);
    history->GetEventHandler()->ProcessEvent(up);
    Pump();
    EXPECT_FALSE(history->IsAutoScroll());
    EXPECT_TRUE(history->IsResumeTimerRunning());
    history->AddLine("while reading", *wxBLACK, wxString());
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_FALSE(atBottom()) << "a new line leaves the view where the user put it";

    // The resume timer's tick switches it on again; the next line jumps to the bottom.
    wxTimerEvent tick(*history->GetResumeTimer());
    // The tick is delivered by hand, so the test need not wait for the delay. The handler has to
    // stop the timer too, as the checks after it show.
    history->GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(history->IsAutoScroll());
    EXPECT_FALSE(history->IsResumeTimerRunning());
    // Switching on does not move the view by itself; the test looks for the bottom after one more
    // line has come in.
    history->AddLine("next", *wxBLACK, wxString());
    Pump();
    EXPECT_TRUE(atBottom());
}

TEST_F(TextControls, LineDownSwitchesOnOnlyAtTheBottom)
{
    history->SetAutoScroll(true, 0);
    for (int i = 1; i <= 60; ++i)
        history->AddLine(wxString::Format("line %d", i), *wxBLACK, wxString());
    Pump();
    const int range = history->GetScrollRange(wxVERTICAL);
    const int thumb = history->GetScrollThumb(wxVERTICAL);
    // One unit above the bottom; -1 leaves the horizontal position as it is.
    history->Scroll(-1, range - thumb - 1);
    Pump();
    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    down.SetEventObject(history);
    // Where the view stands when the event arrives decides. The first line-down starts one unit
    // too high and leaves automatic scrolling off, although it moves the view to the bottom; the
    // second starts at the bottom and switches it on.
    history->GetEventHandler()->ProcessEvent(down);
    Pump();
    EXPECT_FALSE(history->IsAutoScroll()) << "one line above the bottom";
    EXPECT_FALSE(history->IsResumeTimerRunning()) << "no resume delay: off";
    history->GetEventHandler()->ProcessEvent(down);
    Pump();
    EXPECT_TRUE(history->IsAutoScroll()) << "at the bottom";
}

namespace {

// The history's pixels as the window shows them.
wxImage Shown(wxWindow* window)
{
    // Paints what is still marked for painting, so that the pixels copied below are current.
    window->Update();
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
        // The inner block ends the life of the memory DC before the bitmap is converted: a bitmap
        // should not be read while it is still selected into a DC.
        wxMemoryDC target(bitmap);
        wxClientDC source(window);
        target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    return bitmap.ConvertToImage();
}

// The rows in which two pictures of a window differ, as "first-last", or empty.
std::string RowsThatDiffer(const wxImage& a, const wxImage& b)
{
    // Pictures of different sizes have no rows to compare. The text returned is not empty, so it
    // counts as a difference.
    if (a.GetSize() != b.GetSize())
        return "the sizes";
    int first = -1;
    int last = -1;
    // wxImage keeps three bytes for a pixel, red, green and blue, with no padding at the end of a
    // row, so row y starts at y times this many bytes.
    const size_t row = 3 * static_cast<size_t>(a.GetWidth());
    for (int y = 0; y < a.GetHeight(); ++y) {
        // Differences in rows 3 and 7 give "3-7", even if the rows between them are equal.
        if (memcmp(a.GetData() + y * row, b.GetData() + y * row, row) != 0) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return first < 0 ? std::string() : std::to_string(first) + "-" + std::to_string(last);
}

} // namespace

// Each line added one at a time is drawn on its own: what the history shows after every line is
// what painting the whole of it shows, while it scrolls, drops its oldest lines, and while the
// user reads back.
TEST_F(TextControls, LinesShownOneByOneLookAsTheWholeHistoryPainted)
{
    struct Case {
        const char* name;
        bool readingBack;
        bool selection;
    };
    for (const Case c : {Case{"at the bottom", false, false}, Case{"reading back", true, false},
                         Case{"with a selection", false, true}}) {
        SCOPED_TRACE(c.name);
        history->Clear();
        history->SetAutoScroll(true, 0);
        for (int i = 1; i <= 295; ++i)
            history->AddLine(wxString::Format("line %d", i), *wxBLACK, wxString());
        history->FlushAddedLines();
        Pump();
        if (c.readingBack) {
            // Three units above the bottom with automatic scrolling off, so new lines arrive below
            // the view and dropped ones go above it.
            history->Scroll(-1, history->GetScrollPos(wxVERTICAL) - 3);
            history->SetAutoScroll(false, 0);
        }
        // Ten characters near the end, reaching over the break between the last two lines.
        if (c.selection)
            history->SetSelection(history->GetLastPosition() - 12, history->GetLastPosition() - 2);
        Pump();
        for (int i = 296; i <= 330; ++i) {
            // Some lines wrap; some carry a linked prefix and suit symbols.
            const wxString text = i % 4 == 0 ? wxString::Format("line %d ", i) + wxString('x', 80)
                                             : wxString::Format("line %d ", i) + kHeart + "K" + kSpade + "2";
            history->AddLine(text, i % 2 ? *wxBLACK : wxColour(0, 80, 0), i % 3 ? wxString() : wxString("bob"));
            Pump();
            // The first picture is what drawing line by line has left in the window. Refresh then
            // marks the whole window for painting, and the second picture shows it painted anew.
            // Any row that differs was drawn wrongly or left stale.
            const wxImage shown = Shown(history);
            history->Refresh(false);
            const wxImage painted = Shown(history);
            ASSERT_EQ(RowsThatDiffer(shown, painted), "") << "after line " << i;
        }
    }
}

// A burst read in several passes, each handing back to the event loop with the next one queued
// (as the receive path does): the history is laid out once, when the passes are done, and then
// shows what it shows when every pass's lines are shown on their own: every line, in order, the
// newest at the bottom.
TEST_F(TextControls, LinesOfSeveralPassesAreShownOnceAsEachPassShownAlone)
{
    struct Case {
        const char* name;
        int before;
        int passes;
        int perPass;
    };
    // The first case ends with 140 lines and drops none; the second ends with 700 and passes the
    // bound of 310 on the way.
    for (const Case c : {Case{"within the bound", 20, 3, 40}, Case{"past the bound", 100, 5, 120}}) {
        SCOPED_TRACE(c.name);
        const auto lineText = [](int i) {
            return i % 4 == 0 ? wxString::Format("line %d ", i) + wxString('x', 80)
                              : wxString::Format("line %d ", i) + kHeart + "K" + kSpade + "2";
        };
        const auto addPass = [&](int pass) {
            for (int i = 1; i <= c.perPass; ++i) {
                const int n = c.before + pass * c.perPass + i;
                history->AddLine(lineText(n), n % 2 ? *wxBLACK : wxColour(0, 80, 0), n % 3 ? wxString() : "bob");
            }
        };
        // Both runs begin from this same state, so a difference between them can only come from
        // how the passes were shown.
        const auto start = [&] {
            history->Clear();
            history->SetAutoScroll(true, 0);
            for (int i = 1; i <= c.before; ++i)
                history->AddLine(lineText(i), *wxBLACK, wxString());
            history->FlushAddedLines();
            Pump();
        };

        // Each pass's lines shown before the next pass.
        start();
        for (int pass = 0; pass < c.passes; ++pass) {
            addPass(pass);
            history->FlushAddedLines();
        }
        Pump();
        // The text and picture of the first run are kept as the measure for the second.
        const wxString expectedText = history->GetValue();
        // The scroll bar is drawn over the text and fades with time: the text's part is compared.
        const wxRect text(0, 0, history->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, history) - 8,
                          history->GetClientSize().y);
        const wxImage expected = Shown(history).GetSubImage(text);

        start();
        int passesRun = 0;
        int waitingPasses = 0;
        // A std::function, because the lambda queues itself again and needs a name to do so. It
        // holds locals by reference, so the queue has to be run to its end inside this block.
        std::function<void()> pass = [&] {
            if (history->HasQueuedLines())
                ++waitingPasses;
            addPass(passesRun++);
            // Queued after the lines of this pass were added, so the next pass is already waiting
            // when the history gets its turn.
            if (passesRun < c.passes)
                main.window->CallAfter(pass);
        };
        main.window->CallAfter(pass);
        ASSERT_TRUE(kestro::test::RunQueued());
        ASSERT_EQ(passesRun, c.passes);
        // The first pass finds nothing queued; each later one must find the lines before it still
        // waiting, which makes 2 in the first case and 4 in the second.
        EXPECT_EQ(waitingPasses, c.passes - 1) << "the earlier passes' lines wait for the last pass";
        // No flush was asked for: the history has laid the lines out by itself once the passes
        // ended.
        EXPECT_FALSE(history->HasQueuedLines());
        EXPECT_EQ(history->GetValue(), expectedText);
        ASSERT_EQ(RowsThatDiffer(Shown(history).GetSubImage(text), expected), "");
        EXPECT_GE(history->GetScrollPos(wxVERTICAL) + history->GetScrollThumb(wxVERTICAL),
                  history->GetScrollRange(wxVERTICAL))
            << "at the bottom";
    }
}

TEST_F(TextControls, AReadOnlyHistoryShowsNoCaret)
{
    history->AddLine("a line", *wxBLACK, wxString());
    history->SetFocus();
    // A control without the focus shows no caret in any case, so the focus must be there before a
    // hidden caret says anything about being read-only.
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == history; }));
    EXPECT_FALSE(history->GetCaret()->IsVisible());
    // Switched both ways while the focus stays, so the caret must follow the setting at once and
    // not wait for the next change of focus.
    history->SetEditable(true);
    EXPECT_TRUE(history->GetCaret()->IsVisible()) << "an editable one shows it";
    history->SetEditable(false);
    EXPECT_FALSE(history->GetCaret()->IsVisible());
}

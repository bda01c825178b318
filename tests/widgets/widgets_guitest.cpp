/*
 * Drives the label, button, list box and choice controls in a real frame and judges them by the
 * pixels they paint, the events they send and the state they report. Each fixture builds on
 * WidgetFrame, which shows a white panel first and takes the frame down afterwards. Input comes
 * either from simulated mouse and keyboard actions, which travel through the display and need
 * pumping before their effect can be checked, or from events handed straight to a control. Colours
 * are checked by counting pixels within a tolerance or by reading one pixel where only the
 * background can be.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "settings/config.h"
#include "support/guitest.h"
#include "widgets/buttonpanel.h"
#include "widgets/capture.h"
#include "widgets/choicewx.h"
#include "widgets/labelctrl.h"
#include "widgets/labellistbox.h"
#include "widgets/textblock.h"

using kestro::test::Capture;
using kestro::test::CountPixels;
using kestro::test::IsDark;
using kestro::test::IsRed;
using kestro::test::PixelAt;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

// Written as UTF-8 bytes and converted explicitly, so the symbols depend neither on the source
// file's encoding nor on the locale the tests run in.
const wxString kSpades = wxString::FromUTF8("\xE2\x99\xA0");
const wxString kHearts = wxString::FromUTF8("\xE2\x99\xA5");
const wxString kDiamonds = wxString::FromUTF8("\xE2\x99\xA6");
const wxString kClubs = wxString::FromUTF8("\xE2\x99\xA3");

// A shown frame with a white panel to put widgets on; destroyed with the fixture.
class WidgetFrame : public testing::Test
{
protected:
    // Captures and simulated pointer moves need the window on the screen, so the set-up waits for
    // it to be shown and then lets the remaining layout and paint events run. The panel is the
    // frame's only child and so fills its client area.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "widgets", wxPoint(50, 50), wxSize(500, 400));
        panel = new wxPanel(frame);
        panel->SetBackgroundColour(*wxWHITE);
        frame->Show();
        PumpUntil([this] { return frame->IsShownOnScreen(); });
        Pump(100);
    }
    void TearDown() override
    {
        // Destroying the frame also deletes the panel and the widgets on it, which is why the
        // tests create widgets with new and do not delete them. wxWidgets puts off the deletion of
        // a top-level window, so the events are pumped for it to happen before the next test.
        frame->Destroy();
        Pump(50);
    }
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

// --- Label control ---

using LabelCtrlTest = WidgetFrame;

// Calls DrawMarkup directly on a bitmap, without a paint event, so the result holds nothing but
// the text in black and its suit symbols. The 24-point font gives each glyph enough solid pixels
// for thresholds such as 20. The size DrawMarkup returns goes to advance unless that is null.
wxImage DrawOnWhite(LabelCtrl* label, const wxString& text, wxSize* advance = nullptr)
{
    wxBitmap bitmap(200, 60);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxFont font = label->GetFont();
    font.SetPointSize(24);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    const wxSize size = label->DrawMarkup(dc, text, 0, 0);
    if (advance)
        *advance = size;
    // The bitmap is taken out of the device context before it is converted, so that the drawing is
    // complete and the bitmap is no longer in use.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST_F(LabelCtrlTest, SuitSymbolsTakeTheSuitColoursAndTheTextAfterThemDoesNot)
{
    auto* label = new LabelCtrl(panel, wxID_STATIC, "x");
    EXPECT_GT(CountPixels(DrawOnWhite(label, kHearts), IsRed), 20);
    EXPECT_GT(CountPixels(DrawOnWhite(label, kDiamonds), IsRed), 20);
    const wxImage spade = DrawOnWhite(label, kSpades);
    EXPECT_EQ(CountPixels(spade, IsRed), 0);
    EXPECT_GT(CountPixels(spade, IsDark), 20);
    EXPECT_EQ(CountPixels(DrawOnWhite(label, kClubs), IsRed), 0);

    wxSize heartOnly;
    // The heart is measured alone to learn where the letters after it begin. The area checked
    // starts one pixel further right, to keep the edge of the heart out, and runs to the end of
    // the 200-pixel bitmap.
    DrawOnWhite(label, kHearts, &heartOnly);
    const wxImage mixed = DrawOnWhite(label, kHearts + "WW");
    const wxRect after(heartOnly.x + 1, 0, 200 - heartOnly.x - 1, 60);
    EXPECT_EQ(CountPixels(mixed, IsRed, after), 0) << "the text after the symbol is in the text colour";
    EXPECT_GT(CountPixels(mixed, IsDark, after), 20);
}

TEST_F(LabelCtrlTest, SuitColoursFollowTheSettings)
{
    const wxString path = wxString::FromUTF8(::testing::TempDir()) + "labelctrl_colours.conf";
    // A file left by an earlier run would be read as settings, so it is removed and the
    // configuration starts from its defaults.
    if (wxFileExists(path))
        wxRemoveFile(path);
    CConfig config(path);
    config.FourColourDeck = true;
    // SetConfig hands back the configuration in use until now. It must be put back before the
    // local config goes out of scope, or later tests would read a destroyed object; the drawing
    // has to happen before that, while the four-colour setting is in force.
    CConfig* old = SetConfig(&config);
    auto* label = new LabelCtrl(panel, wxID_STATIC, "x");
    // Only strongly coloured pixels count. The smoothed edge of a glyph is mixed with the white
    // behind it, which raises the other two channels above 80 and leaves it out.
    auto isGreen = [](int r, int g, int b) { return g > 100 && r < 80 && b < 80; };
    auto isBlue = [](int r, int g, int b) { return b > 150 && r < 80 && g < 80; };
    const int greenClubs = CountPixels(DrawOnWhite(label, kClubs), isGreen);
    const int blueDiamonds = CountPixels(DrawOnWhite(label, kDiamonds), isBlue);
    SetConfig(old);
    EXPECT_GT(greenClubs, 20);
    EXPECT_GT(blueDiamonds, 20);
}

// A label painted again and again shows the same pixels as at its first paint (its glyphs are kept
// from the second paint on, see-through around them), and shows every change of what they are
// drawn from: the text, the colours, the suit colours of the settings, the background behind.
TEST_F(LabelCtrlTest, RepaintsShowTheSameLabelUntilItChanges)
{
    const wxString path = wxString::FromUTF8(::testing::TempDir()) + "labelctrl_repaints.conf";
    if (wxFileExists(path))
        wxRemoveFile(path);
    CConfig config(path);
    CConfig* old = SetConfig(&config);
    panel->SetBackgroundColour(wxColour(255, 255, 200));
    auto* label = new LabelCtrl(panel, wxID_STATIC, "North " + kDiamonds + " 4", wxPoint(10, 10), wxSize(200, 40));
    // Twice the font size, so that the diamond alone has well over 20 solid pixels.
    label->SetFont(label->GetFont().Scaled(2.0f));
    const wxImage first = Capture(panel);
    for (int paint = 2; paint <= 4; ++paint) {
        SCOPED_TRACE(paint);
        const wxImage again = Capture(panel);
        // Compares the whole images, three bytes (red, green, blue) for each pixel.
        EXPECT_EQ(memcmp(again.GetData(), first.GetData(), size_t(first.GetWidth()) * first.GetHeight() * 3), 0);
    }
    const wxRect area(10, 10, 200, 40);
    auto isBlue = [](int r, int g, int b) { return b > 150 && r < 80 && g < 80; };
    EXPECT_GT(CountPixels(first, IsRed, area), 20);
    EXPECT_EQ(CountPixels(first, isBlue, area), 0);

    config.FourColourDeck = true;
    // After each change the panel is captured twice and only the second image is checked. The
    // first paint draws the changed label; the second is the one that could show glyphs kept from
    // before the change.
    Capture(panel);
    const wxImage fourColours = Capture(panel);
    EXPECT_GT(CountPixels(fourColours, isBlue, area), 20) << "the diamond in the settings' colour";

    label->SetForegroundColour(wxColour(0, 0, 230));
    Capture(panel);
    const wxImage blueText = Capture(panel);
    // The diamond was blue already, so the letters must add more than 20 blue pixels to those it
    // had.
    EXPECT_GT(CountPixels(blueText, isBlue, area), CountPixels(fourColours, isBlue, area) + 20);

    label->SetLabel("North");
    Capture(panel);
    const wxImage shorter = Capture(panel);
    EXPECT_LT(CountPixels(shorter, isBlue, area), CountPixels(blueText, isBlue, area));

    panel->SetBackgroundColour(wxColour(200, 255, 255));
    Capture(panel);
    const wxImage otherBackground = Capture(panel);
    // The point is in the panel's coordinates. The label covers x 10 to 209 and y 10 to 49, so
    // (12, 48) lies in its bottom-left corner, below the text.
    EXPECT_EQ(PixelAt(otherBackground, 12, 48), wxColour(200, 255, 255)) << "the label's own area, no glyph there";
    SetConfig(old);
}

// The character \b switches bold on and the next one switches it off again. With all four letters
// bold the text is widest; with two bold and two normal its width falls between the bold and the
// plain one.
TEST_F(LabelCtrlTest, BoldSwitchWidensTheText)
{
    auto* label = new LabelCtrl(panel, wxID_STATIC, "x");
    wxSize plain, bold, back;
    DrawOnWhite(label, "WWWW", &plain);
    DrawOnWhite(label, "\bWWWW", &bold);
    DrawOnWhite(label, "\bWW\bWW", &back);
    EXPECT_GT(bold.x, plain.x);
    EXPECT_GT(back.x, plain.x);
    EXPECT_LT(back.x, bold.x);
}

// The constructor treats its text like a menu label: a single & goes, && becomes one &, and the
// part from the tab on is dropped. SetLabel takes its text literally.
TEST_F(LabelCtrlTest, CreationStripsMnemonicsButSetLabelDoesNot)
{
    auto* label = new LabelCtrl(panel, wxID_STATIC, "&Name && more\tCtrl+N");
    EXPECT_EQ(label->GetLabel(), "Name & more");
    label->SetLabel("&Name");
    EXPECT_EQ(label->GetLabel(), "&Name");
    EXPECT_FALSE(label->AcceptsFocus());
}

TEST_F(LabelCtrlTest, BestSize)
{
    auto* empty = new LabelCtrl(panel, wxID_STATIC, "");
    // An empty label still asks for some room, a square as high as one character.
    const int h = empty->GetCharHeight();
    EXPECT_EQ(empty->GetBestSize(), wxSize(h, h));

    const wxString text = "one two three four five six seven eight nine ten eleven twelve";
    auto* single = new LabelCtrl(panel, wxID_STATIC, text);
    auto* wrapping = new LabelCtrl(panel, wxID_STATIC, text, wxPoint(0, 0), wxSize(120, 40), LABEL_WRAP);
    Pump(50);
    const wxSize one = single->GetBestSize();
    const wxSize wrapped = wrapping->GetBestSize();
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GT(wrapped.y, 2 * one.y);

    // A height change alone keeps the cached best size; a new width wraps the lines again, also
    // when the height stays (a stale height would cut the text or leave it room it does not use).
    wrapping->SetSize(120, 60);
    Pump(50);
    EXPECT_EQ(wrapping->GetBestSize(), wrapped);
    // Only the width changes here, since the height is 60 already, so this fails if the label
    // looks at its height to decide whether to measure again.
    wrapping->SetSize(400, 60);
    Pump(50);
    const wxSize wide = wrapping->GetBestSize();
    EXPECT_LT(wide.y, wrapped.y);
    wrapping->SetSize(120, 60);
    Pump(50);
    EXPECT_EQ(wrapping->GetBestSize(), wrapped);
    // The height is cut to the maximum client height.
    wrapping->SetMaxClientSize(wxSize(-1, 20));
    // The best size measured before is still kept, so it is dropped by hand for the new maximum to
    // take effect. The -1 leaves the width without a limit.
    wrapping->InvalidateBestSize();
    EXPECT_EQ(wrapping->GetBestSize().y, 20);
}

TEST_F(LabelCtrlTest, SetWrapTurnsWrappingOn)
{
    const wxString text = "one two three four five six seven eight nine ten";
    auto* label = new LabelCtrl(panel, wxID_STATIC, text, wxPoint(0, 0), wxSize(100, 40));
    Pump(50);
    const int unwrapped = label->GetBestSize().y;
    // The first GetBestSize has already stored a height for one line. No InvalidateBestSize
    // follows here, so SetWrap itself has to make the label measure again.
    label->SetWrap(true);
    EXPECT_GT(label->GetBestSize().y, unwrapped);
}

TEST_F(LabelCtrlTest, PaintShowsTheParentBackgroundAroundTheGlyphs)
{
    panel->SetBackgroundColour(wxColour(0, 128, 0));
    auto* label = new LabelCtrl(panel, wxID_STATIC, kHearts + " hearts", wxPoint(10, 10), wxSize(200, 40));
    label->SetForegroundColour(*wxWHITE);
    panel->Refresh();
    const wxImage image = Capture(label);
    // Near the label's bottom-right corner, in its own coordinates, no glyph is drawn and the
    // panel's green must show through.
    EXPECT_EQ(PixelAt(image, 190, 35), wxColour(0, 128, 0));
    // The text is white, so red can come only from the heart. The threshold is low because the
    // label keeps its normal font size.
    EXPECT_GT(CountPixels(image, IsRed), 5);
}

// A label keeps the theme's colours the toolkit gives it, and asks again once its own colours
// change: one label's colours never stand for another's, nor its old ones for its new ones.
TEST_F(LabelCtrlTest, KeptThemeColoursFollowTheLabelsOwnColours)
{
    auto* label = new LabelCtrl(panel, wxID_STATIC, "text");
    auto* other = new LabelCtrl(panel, wxID_STATIC, "other");
    // The qualified call goes past LabelCtrl's own version to the toolkit's answer, so the two can
    // differ only if the label kept colours that no longer hold.
    const auto keptIsAsked = [](LabelCtrl* l) {
        const wxVisualAttributes kept = l->GetDefaultAttributes();
        const wxVisualAttributes asked = l->wxControl::GetDefaultAttributes();
        return kept.colFg == asked.colFg && kept.colBg == asked.colBg;
    };
    EXPECT_TRUE(keptIsAsked(label));
    other->SetForegroundColour(*wxRED);
    other->SetBackgroundColour(*wxBLUE);
    EXPECT_TRUE(keptIsAsked(other));
    // The first label is asked again after the other one changed, which would show colours shared
    // between the two.
    EXPECT_TRUE(keptIsAsked(label));
    EXPECT_NE(label->GetForegroundColour(), *wxRED);
    label->SetForegroundColour(wxColour(0, 0, 200));
    EXPECT_TRUE(keptIsAsked(label));
    // wxNullColour takes the label's own colour away again, a change that must make it ask anew
    // just as setting one does.
    label->SetForegroundColour(wxNullColour);
    EXPECT_TRUE(keptIsAsked(label));
}

// A label centred vertically draws its text in the middle of its height, also when it is
// painted again after its text changed.
TEST_F(LabelCtrlTest, CentredVerticallyAfterEachChange)
{
    auto* label =
        new LabelCtrl(panel, wxID_STATIC, "Middle", wxPoint(10, 10), wxSize(200, 80), wxALIGN_CENTER_VERTICAL);
    label->SetForegroundColour(*wxBLACK);
    // Finds the first and last row with a dark pixel. An image without any leaves top at the image
    // height and bottom at -1, so the check that bottom is not less than top also catches a label
    // that drew nothing.
    const auto inkRows = [label](int* top, int* bottom) {
        label->Refresh();
        const wxImage image = Capture(label);
        *top = image.GetHeight();
        *bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (IsDark(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))) {
                    *top = std::min(*top, y);
                    *bottom = std::max(*bottom, y);
                }
    };
    for (const wxString& text : {wxString("Middle"), wxString("Two\nlines")}) {
        label->SetLabel(text);
        int top = 0;
        int bottom = 0;
        inkRows(&top, &bottom);
        ASSERT_GE(bottom, top) << text;
        // The label is 80 high, so its middle is at 40. The 6 pixels allow for ink that does not
        // fill its line evenly: "Middle" has tall letters but none that reach below the baseline.
        EXPECT_NEAR((top + bottom) / 2.0, 40.0, 6.0) << text;
    }
}

// --- Button panel ---

class ButtonPanelTest : public WidgetFrame
{
protected:
    void SetUp() override
    {
        WidgetFrame::SetUp();
        // The pointer stays where an earlier test left it. It is moved to a corner the button does
        // not cover, so that the button does not start out with the hover look.
        wxUIActionSimulator().MouseMove(panel->ClientToScreen(wxPoint(5, 5)));
        Pump(50);
        button = new ButtonPanel(panel, 10212, wxPoint(20, 20), wxSize(140, 50));
        button->SetLabel("&Show Tables");
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            ++clicks;
            source = e.GetEventObject();
            id = e.GetId();
        });
        Pump(50);
    }
    // Presses at one point and releases at another, both in the button's coordinates; by default
    // both are near the middle of its 140 by 50 face. Each step is pumped before the next, because
    // simulated input comes back through the display and the button must have handled the move
    // before the press arrives.
    void Click(wxPoint downAt = wxPoint(30, 25), wxPoint upAt = wxPoint(30, 25))
    {
        wxUIActionSimulator sim;
        sim.MouseMove(button->ClientToScreen(downAt));
        Pump(50);
        sim.MouseDown();
        Pump(50);
        sim.MouseMove(button->ClientToScreen(upAt));
        Pump(50);
        sim.MouseUp();
        Pump(100);
    }
    // Reads one pixel near the corner, which has to stay clear of the border and the label for
    // exact comparisons to hold. Tests that set fields such as m_checked directly, without a
    // Refresh, rely on the capture painting the button anew.
    wxColour Face() { return PixelAt(Capture(button), 8, 8); }

    ButtonPanel* button = nullptr;
    int clicks = 0;
    wxObject* source = nullptr;
    int id = 0;
};

TEST_F(ButtonPanelTest, ClickSendsTheButtonEventAndClearsTheHover)
{
    EXPECT_EQ(button->GetLabel(), "Show Tables");
    EXPECT_EQ(Face(), wxColour(229, 229, 229));
    Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(source, button);
    EXPECT_EQ(id, 10212);
    // The pointer is still over the button at this point, so a state of 0 shows that the click
    // itself cleared the hover flag.
    EXPECT_EQ(button->GetState(), 0) << "the hover look goes until the pointer leaves and enters again";
    EXPECT_EQ(Face(), wxColour(229, 229, 229));
}

TEST_F(ButtonPanelTest, HoverAndPressColours)
{
    wxUIActionSimulator sim;
    sim.MouseMove(button->ClientToScreen(wxPoint(30, 25)));
    // The state is compared whole, so the colour is read only once the hover flag is set and no
    // other is.
    PumpUntil([this] { return button->GetState() == kestro::widgets::kButtonPointerOver; });
    EXPECT_EQ(Face(), wxColour(0, 255, 255));
    sim.MouseDown();
    PumpUntil([this] {
        return button->GetState() == (kestro::widgets::kButtonPressed | kestro::widgets::kButtonPointerOver);
    });
    EXPECT_EQ(Face(), *wxWHITE);
    // The mouse button belongs to the display, not to this window; left down, it would still be
    // held in the next test.
    sim.MouseUp();
    Pump(100);
}

TEST_F(ButtonPanelTest, ToggleButtonFlipsOnEachClick)
{
    button->m_toggle = true;
    Click();
    EXPECT_TRUE(button->m_toggled);
    // The toggled colour can be seen although the pointer is over the button, because the click
    // has cleared the hover look that would otherwise show.
    EXPECT_EQ(Face(), wxColour(0, 204, 204)) << "the toggled colour shows at once";
    Click();
    EXPECT_FALSE(button->m_toggled);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonPanelTest, PressInsideReleaseOutsideIsNoClick)
{
    // The button is 140 wide, so the release at x 200 falls outside it to the right.
    Click(wxPoint(30, 25), wxPoint(200, 25));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPanelTest, PassiveButtonIgnoresTheMouse)
{
    button->m_passive = true;
    // Toggling is on as well, to show that an ignored click neither sends an event nor flips the
    // button.
    button->m_toggle = true;
    Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->m_toggled);
    EXPECT_EQ(button->GetState(), 0);
}

TEST_F(ButtonPanelTest, CheckedWinsAndDisabledIsGrey)
{
    // Both flags are set together to show which colour goes first. They are cleared before the
    // button is disabled, so that the grey comes from the disabled state alone.
    button->m_toggled = true;
    button->m_checked = true;
    EXPECT_EQ(Face(), wxColour(255, 166, 76));
    button->m_checked = false;
    button->m_toggled = false;
    button->Enable(false);
    EXPECT_EQ(Face(), wxColour(153, 153, 153));
    Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPanelTest, HighlightColour)
{
    // A lightness of 150 goes halfway to white: the red and blue channels rise from 0 to 127, and
    // green stays at 255.
    button->SetHighlightColour(wxColour(0, 255, 0).ChangeLightness(150));
    button->SetHighlighted(true);
    EXPECT_TRUE(button->IsHighlighted());
    EXPECT_EQ(Face(), wxColour(127, 255, 127));
}

TEST_F(ButtonPanelTest, TheFitFollowsTheLabelTheFontAndTheCheckMark)
{
    // Each answer is a face the label fits in; a repeated question gets the same answer, and a
    // changed label, font or check mark a new one.
    const wxSize least(140, 50);
    // The label's extent and the room for it are both asked for the same face. The check mark is
    // passed along because the room depends on it.
    const auto fitsWhole = [this](const wxSize& face) {
        const wxSize need = button->LabelExtent(face);
        const wxSize room = ButtonPanel::LabelRoom(face, button->m_checked);
        return need.x <= room.x && need.y <= room.y;
    };
    const wxSize shortFit = button->SizeForLabel(least);
    EXPECT_EQ(shortFit, least) << "Show Tables fits the smallest face";
    EXPECT_EQ(button->SizeForLabel(least), shortFit);

    button->SetLabel("Information and Registration for the Spring Tournament");
    const wxSize longFit = button->SizeForLabel(least);
    // The areas are compared, not the widths, since a face can grow in either direction to take a
    // longer label.
    EXPECT_GT(longFit.x * longFit.y, least.x * least.y);
    EXPECT_TRUE(fitsWhole(longFit));

    // Going back to the first label must give the first fit again, not the one last worked out for
    // the long label.
    button->SetLabel("Show Tables");
    EXPECT_EQ(button->SizeForLabel(least), shortFit);

    button->SetLabel("Information and Registration");
    const wxSize normal = button->SizeForLabel(least);
    wxFont big = button->GetFont();
    big.SetPointSize(big.GetPointSize() * 2);
    button->SetFont(big);
    const wxSize bigFit = button->SizeForLabel(least);
    EXPECT_GT(bigFit.x * bigFit.y, normal.x * normal.y);
    EXPECT_TRUE(fitsWhole(bigFit));

    button->m_checked = true;
    const wxSize checkedFit = button->SizeForLabel(least);
    EXPECT_GE(checkedFit.x, bigFit.x);
    EXPECT_TRUE(fitsWhole(checkedFit));
    EXPECT_EQ(button->SizeForLabel(wxSize(600, 200)), wxSize(600, 200)) << "a larger least size is kept";
}

TEST_F(ButtonPanelTest, CreatedByName)
{
    // wxWidgets looks the class up by its registered name and gives null if it finds none, which
    // fails the check. The object was never created as a window and has no parent to delete it, so
    // the test does.
    wxObject* object = wxCreateDynamicObject("ButtonPanel");
    EXPECT_NE(dynamic_cast<ButtonPanel*>(object), nullptr);
    delete object;
}

// --- Label list box ---

class LabelListBoxTest : public WidgetFrame
{
protected:
    void SetUp() override
    {
        WidgetFrame::SetUp();
        // Built in two steps, an empty object first and its window in Create, which has to come
        // before any row is added.
        list = new LabelListBox;
        list->Create(panel, 10135, wxPoint(10, 10), wxSize(300, 200), wxArrayString(), wxBORDER_NONE | wxLB_SINGLE);
        Pump(50);
    }
    LabelListBox* list = nullptr;
};

TEST_F(LabelListBoxTest, RowsAndClientData)
{
    int a = 1, b = 2;
    EXPECT_EQ(list->Append("one", &a), 0);
    EXPECT_EQ(list->Append("two", &b), 1);
    wxArrayString three;
    three.Add("x");
    three.Add("y");
    three.Add("z");
    // Appending several rows returns the index of the last one: with two rows there already, the
    // three new ones take 2, 3 and 4.
    EXPECT_EQ(list->Append(three), 4);
    EXPECT_EQ(list->GetCount(), 5u);
    EXPECT_EQ(list->GetItemCount(), 5u);
    EXPECT_EQ(list->GetItemData(1), &b);
    EXPECT_EQ(list->GetItemData(2), nullptr);
    // An index past the end gives an empty string.
    EXPECT_EQ(list->GetString(7), "");

    // Client data moves with its row: the pointer given to "one" is found at index 1 once a row
    // stands before it.
    EXPECT_EQ(list->Insert("before", 0), 0);
    EXPECT_EQ(list->GetItemData(1), &a);
    // An index beyond the end is returned as it was given, but no row is added: the count stays at
    // 6. Callers cannot tell from the result whether the row went in.
    EXPECT_EQ(list->Insert("far", 99), 99);
    EXPECT_EQ(list->GetCount(), 6u);
    list->Delete(42);
    EXPECT_EQ(list->GetCount(), 6u);
    list->Delete(0);
    EXPECT_EQ(list->GetString(0), "one");
    EXPECT_EQ(list->GetItemData(0), &a);
    list->SetString(0, "uno");
    EXPECT_EQ(list->GetString(0), "uno");

    // Set replaces the rows together with their client data, so the pointer that was at index 0 is
    // gone.
    list->Set(three);
    EXPECT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetItemData(0), nullptr);
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0u);
    EXPECT_EQ(list->GetItemCount(), 0u);
}

TEST_F(LabelListBoxTest, RowHeightIsMeasuredOnce)
{
    list->Append("row");
    list->Append("row");
    Pump(50);
    const int before = list->GetItemRect(0).height;
    wxFont big = list->GetFont();
    big.SetPointSize(big.GetPointSize() * 2);
    // The font is doubled only after two rows were added. The third row still gets the old height,
    // so a font meant to decide the row height has to be set before the first row.
    list->SetFont(big);
    list->Append("row");
    EXPECT_EQ(list->GetItemRect(2).height, before);
}

TEST_F(LabelListBoxTest, SelectedRowGetsTheSelectionColour)
{
    // One entry for each of the three fields that the tabs separate in the rows below, the second
    // of them aligned right.
    list->m_columns = {{0, 0}, {9, wxALIGN_RIGHT}, {1, 0}};
    list->Append(wxString("1\t+620\t4") + kHearts);
    list->Append(wxString("2\t-100\t3") + kSpades);
    list->SetSelectionBackground(wxColour(0, 255, 255));
    list->SetSelection(0);
    const wxImage image = Capture(list);
    const wxRect row = list->GetItemRect(0);
    // At x 280 of a list 300 wide the rows have no text, so the pixel shows the row's background.
    // The second row is read too, to show that the selection colour stays within the first.
    EXPECT_EQ(PixelAt(image, 280, row.y + row.height / 2), wxColour(0, 255, 255));
    const wxRect second = list->GetItemRect(1);
    EXPECT_EQ(PixelAt(image, 280, second.y + second.height / 2), *wxWHITE);
    EXPECT_GT(CountPixels(image, IsRed, row), 3) << "the heart in the first row is red";
}

// --- Choice control ---

class ChoiceTest : public WidgetFrame
{
protected:
    void SetUp() override
    {
        WidgetFrame::SetUp();
        const wxString choices[] = {"One", "Two", "Three"};
        choice = new wxChoiceWx(panel, 4711, "", wxPoint(10, 10), wxSize(200, -1), 3, choices, wxCB_READONLY);
        // Bound on the panel, not on the choice, so the events counted are those that reach the
        // parent.
        panel->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
            ++events;
            lastObject = e.GetEventObject();
            lastId = e.GetId();
        });
        Pump(50);
    }
    // Hands the key straight to the target's handler, so neither the keyboard focus nor the
    // display matters. Only the key code and the event object are set; the pumping lets events
    // that were queued in response run.
    void Key(wxWindow* target, int code)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(key);
        Pump(20);
    }
    wxChoiceWx* choice = nullptr;
    int events = 0;
    wxObject* lastObject = nullptr;
    int lastId = 0;
};

TEST_F(ChoiceTest, CreatedWithItsChoicesAndNoValue)
{
    EXPECT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetString(0), "One");
    EXPECT_EQ(choice->GetString(2), "Three");
    EXPECT_EQ(choice->GetValue(), "");
    EXPECT_EQ(choice->FindString("Two"), 1);
    // The search takes upper and lower case as different.
    EXPECT_EQ(choice->FindString("two"), -1);
    int data = 7;
    EXPECT_EQ(choice->Append("Four", &data), 3);
    EXPECT_EQ(choice->GetClientData(3), &data);
}

TEST_F(ChoiceTest, SelectionCallsAndTheirEvents)
{
    // SetSelection changes the value silently, while SetStringSelection also sends an event, and
    // only if it finds the string.
    choice->SetSelection(1);
    EXPECT_EQ(choice->GetValue(), "Two");
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(choice->SetStringSelection("Three"));
    EXPECT_EQ(choice->GetValue(), "Three");
    EXPECT_EQ(events, 1);
    // The event names the panel as its object, not the choice, so a handler has to tell choices
    // apart by their id.
    EXPECT_EQ(lastObject, panel);
    EXPECT_EQ(lastId, 4711);
    EXPECT_FALSE(choice->SetStringSelection("Nine"));
    EXPECT_EQ(choice->GetValue(), "Three");
    EXPECT_EQ(events, 1);
}

TEST_F(ChoiceTest, KeysStepThroughTheClosedControl)
{
    choice->SetSelection(0);
    Key(choice, WXK_UP);
    EXPECT_EQ(choice->GetValue(), "One");
    EXPECT_EQ(events, 0) << "Up on the first item changes nothing";
    Key(choice, WXK_DOWN);
    EXPECT_EQ(choice->GetValue(), "Two");
    // Right and the keypad's 2 step down like Down, and Left steps up like Up. From "One" the
    // value goes to "Two", "Three" and back to "Two", which makes three events; the two keys
    // pressed at an end of the list send none.
    Key(choice, WXK_NUMPAD2);
    EXPECT_EQ(choice->GetValue(), "Three");
    EXPECT_EQ(events, 2);
    Key(choice, WXK_RIGHT);
    EXPECT_EQ(choice->GetValue(), "Three");
    EXPECT_EQ(events, 2) << "Down on the last item changes nothing";
    Key(choice, WXK_LEFT);
    EXPECT_EQ(choice->GetValue(), "Two");
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(events, 3);
}

TEST_F(ChoiceTest, PopupSelectsWithTheMouse)
{
    choice->ShowPopup();
    // The popup can count as shown before its list is on the screen, and the pointer needs the
    // list's real position, so both are waited for.
    ASSERT_TRUE(PumpUntil([this] { return choice->IsPopupShown() && choice->m_list->IsShownOnScreen(); }));
    Pump(200);
    wxRect row;
    ASSERT_TRUE(choice->m_list->GetItemRect(1, row));
    wxUIActionSimulator sim;
    // Moving over a row selects it before any click; the click then takes the selected row as the
    // value and closes the list.
    sim.MouseMove(choice->m_list->ClientToScreen(row.GetPosition() + wxPoint(10, row.height / 2)));
    PumpUntil([this] { return choice->m_list->GetFirstSelected() == 1; }, 1000);
    EXPECT_EQ(choice->m_list->GetFirstSelected(), 1) << "the row under the pointer is selected";
    kestro::test::SaveScreenshot(choice->m_list, "choice_popup");
    sim.MouseClick();
    PumpUntil([this] { return !choice->IsPopupShown(); }, 1000);
    EXPECT_FALSE(choice->IsPopupShown());
    EXPECT_EQ(choice->GetValue(), "Two");
    EXPECT_EQ(events, 1);
}

TEST_F(ChoiceTest, PopupKeys)
{
    wxUIActionSimulator sim;
    // Sends real key strokes through the display, so they reach whatever window has the focus
    // while the list is open, unlike Key above.
    auto press = [&](int key) {
        sim.Char(key);
        Pump(100);
    };
    ListViewComboPopup* list = choice->m_list;
    choice->SetSelection(2);
    choice->ShowPopup();
    ASSERT_TRUE(PumpUntil([this] { return choice->IsPopupShown() && choice->m_list->IsShownOnScreen(); }));
    // The row under the pointer becomes the selected one, so the pointer is parked on the closed
    // control, where it cannot disturb the steps made with the keys.
    sim.MouseMove(choice->GetScreenRect().GetPosition() + wxPoint(5, 5));
    Pump(100);
    EXPECT_EQ(list->GetFirstSelected(), 2) << "the drop-down opens on the current value";
    press(WXK_UP);
    EXPECT_EQ(list->GetFirstSelected(), 1);
    press(WXK_ESCAPE);
    PumpUntil([this] { return !choice->IsPopupShown(); }, 1000);
    EXPECT_FALSE(choice->IsPopupShown());
    // The list stood on "Two" when Escape was pressed; moving in the open list does not touch the
    // value until it is confirmed.
    EXPECT_EQ(choice->GetValue(), "Three") << "Escape leaves the value";
    EXPECT_EQ(events, 0);

    choice->ShowPopup();
    ASSERT_TRUE(PumpUntil([this] { return choice->IsPopupShown() && choice->m_list->IsShownOnScreen(); }));
    Pump(100);
    EXPECT_EQ(list->GetFirstSelected(), 2) << "after Escape the drop-down opens on the value again";
    // From row 2 the three presses lead to 1, 0 and 0 again. Down then goes to row 1, which Return
    // takes; all these moves together send a single event.
    press(WXK_UP);
    press(WXK_UP);
    press(WXK_UP);
    EXPECT_EQ(list->GetFirstSelected(), 0) << "Up stops at the first row";
    press(WXK_DOWN);
    EXPECT_EQ(list->GetFirstSelected(), 1);
    press(WXK_RETURN);
    PumpUntil([this] { return !choice->IsPopupShown(); }, 1000);
    EXPECT_FALSE(choice->IsPopupShown());
    EXPECT_EQ(choice->GetValue(), "Two");
    EXPECT_EQ(events, 1);
}

TEST_F(ChoiceTest, PopupHeightFollowsTheVisibleRows)
{
    for (int i = 0; i < 22; ++i)
        choice->Append(wxString::Format("Item %d", i));
    ASSERT_EQ(choice->GetCount(), 25u);
    wxRect row;
    ASSERT_TRUE(choice->m_list->GetItemRect(0, row));
    // A row counts as at least the text height plus 4, even where the list reports a lower one.
    const int rowHeight = std::max(choice->m_list->GetTextExtent("X").y + 4, row.height);
    // Of the 25 items 10 are shown unless set otherwise, with 3 pixels added to their height. The
    // preferred height of 400 plays no part, while the last argument is an upper limit: with 100
    // the height is cut to 100.
    EXPECT_EQ(choice->m_list->GetAdjustedSize(150, 400, 1000), wxSize(150, 10 * rowHeight + 3));
    EXPECT_EQ(choice->m_list->GetAdjustedSize(150, 400, 100).y, 100);
    choice->SetVisibleRows(3);
    EXPECT_EQ(choice->m_list->GetAdjustedSize(150, 400, 1000).y, 3 * rowHeight + 3);
}

TEST_F(ChoiceTest, ClearEmptiesListAndValue)
{
    choice->SetSelection(1);
    // A value is selected first, to show that Clear takes away the shown text and the selection
    // along with the items.
    choice->Clear();
    EXPECT_EQ(choice->GetCount(), 0u);
    EXPECT_EQ(choice->GetValue(), "");
    EXPECT_EQ(choice->GetSelection(), -1);
}

} // namespace

/*
 * Drives the message box and the input dialog with simulated keys and clicks and checks what they
 * show and return. ShowMessage and ShowModal block until the dialog closes, so a test that calls
 * them first hands WhenShown a callback, which runs while the dialog is open, copies what the test
 * needs into locals and then closes it. A callback that closed nothing would leave the test
 * waiting. Tests that switch the string table or the fonts point the program at a local object and
 * put the old one back before that object goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "support/guitest.h"
#include "widgets/inputdialog.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"
#include "widgets/modal.h"
#include "settings/stringtable.h"

using kestro::test::ClickOn;
using kestro::test::PressKey;
using kestro::test::Pump;
using kestro::test::PumpUntil;
using kestro::test::WhenShown;

namespace {

// Compared as a whole, so a button that should be hidden fails a case just as a missing one does.
struct Shown {
    bool ok, yes, no, cancel;
    bool operator==(const Shown& o) const { return ok == o.ok && yes == o.yes && no == o.no && cancel == o.cancel; }
};

// Reads the live controls, so it has to run in the callback, while the box exists.
Shown ShownButtons(MessageDialog* d)
{
    return {d->m_ok->IsShown(), d->m_yes->IsShown(), d->m_no->IsShown(), d->m_cancel->IsShown()};
}

enum class Action { Return, ClickOk, ClickYes, ClickNo, ClickCancel, Close };

// The default buttons most of the program's boxes ask for: Yes, or OK when there is no Yes.
constexpr int kYesOrOk = wxYES | wxOK;

// One call of ShowMessage: the masks passed in, what the box must show, how the callback answers
// it and what must come back. The default button is given as a control id of MessageDialog, the
// result as one of the bits wxOK, wxYES, wxNO or wxCANCEL.
struct BoxCase {
    const char* name;
    int buttons;
    int defaults; // the buttons that may become the default
    Shown shown;
    int defaultId; // the default button's id
    Action action;
    int result;
    bool icon = false; // an icon beside the text (warning, question)
};

class MessageBoxTest : public testing::TestWithParam<BoxCase>
{
};

TEST_P(MessageBoxTest, ShowsTheButtonsOfTheMaskAndReturnsThePressedOne)
{
    const BoxCase& c = GetParam();
    Shown shown{};
    // This and focusId stay at -1 when the box has no default button or no window has the focus.
    int defaultId = -1;
    int focusId = -1;
    wxString title;
    bool icon = false;
    // Stays true for a box without an icon, where there is nothing to measure.
    bool iconFits = true;
    WhenShown<MessageDialog>([&](MessageDialog* d) {
        shown = ShownButtons(d);
        icon = d->m_icon->IsShown();
        if (icon) {
            const wxRect r = d->m_icon->GetRect();
            // The icon has to end left of the text, above the lower edge of the client area, and
            // less than 40 pixels below the top of the OK button, so it may reach down beside the
            // button row.
            iconFits = r.GetRight() < d->m_label->GetPosition().x && r.GetBottom() < d->m_ok->GetPosition().y + 40 &&
                       r.GetBottom() < d->GetClientSize().y;
        }
        title = d->GetTitle();
        if (auto* def = dynamic_cast<wxButton*>(d->GetDefaultItem()))
            defaultId = def->GetId();
        if (wxWindow* focus = wxWindow::FindFocus())
            focusId = focus->GetId();
        // The readings above have to come first, because the action ends the box.
        switch (c.action) {
        case Action::Return:
            PressKey(d, WXK_RETURN);
            break;
        case Action::ClickOk:
            ClickOn(d->m_ok);
            break;
        case Action::ClickYes:
            ClickOn(d->m_yes);
            break;
        case Action::ClickNo:
            ClickOn(d->m_no);
            break;
        case Action::ClickCancel:
            ClickOn(d->m_cancel);
            break;
        case Action::Close:
            d->Close();
            break;
        }
    });
    // Returns only after the callback's action has closed the box, so the locals captured by
    // reference are filled in from here on.
    const int result = ShowMessage("Leave the table?", "Kestrovane", c.buttons, nullptr, c.defaults);
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(shown == c.shown) << "ok " << shown.ok << " yes " << shown.yes << " no " << shown.no << " cancel "
                                  << shown.cancel;
    EXPECT_EQ(defaultId, c.defaultId);
    // A case with -1 expects no default button, and then the focus is left unchecked.
    if (c.defaultId != -1) {
        EXPECT_EQ(focusId, c.defaultId);
    }
    EXPECT_EQ(title, "Kestrovane");
    EXPECT_EQ(icon, c.icon);
    EXPECT_TRUE(iconFits) << "the icon sits beside the text, inside the box";
}

constexpr int OK = MessageDialog::ID_OK, YES = MessageDialog::ID_YES, NO = MessageDialog::ID_NO,
              CANCEL = MessageDialog::ID_CANCEL;

// With wxYES_NO | wxOK only OK is shown, and kYesOrOk then makes OK the default. With plain
// wxYES_NO both Yes and No are shown and the same kYesOrOk picks Yes, while wxNO as the default
// mask moves it to No, so that Return answers wxNO.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxTest,
    testing::Values(
        BoxCase{"ok_return", wxOK, kYesOrOk, {true, false, false, false}, OK, Action::Return, wxOK},
        BoxCase{"yes_no_click_no", wxYES_NO, kYesOrOk, {false, true, true, false}, YES, Action::ClickNo, wxNO},
        BoxCase{"yes_no_return_yes", wxYES_NO, kYesOrOk, {false, true, true, false}, YES, Action::Return, wxYES},
        BoxCase{
            "ok_wins_over_yes_no", wxYES_NO | wxOK, kYesOrOk, {true, false, false, false}, OK, Action::ClickOk, wxOK},
        BoxCase{"ok_cancel_click_cancel",
                wxOK | wxCANCEL,
                kYesOrOk,
                {true, false, false, true},
                OK,
                Action::ClickCancel,
                wxCANCEL},
        BoxCase{"exclamation_bit_warning_icon",
                wxICON_EXCLAMATION | wxYES_NO,
                kYesOrOk,
                {false, true, true, false},
                YES,
                Action::ClickYes,
                wxYES,
                true},
        BoxCase{"no_is_default", wxYES_NO, wxNO, {false, true, true, false}, NO, Action::Return, wxNO},
        BoxCase{"question_yes_no",
                wxICON_QUESTION | wxYES_NO,
                wxYES,
                {false, true, true, false},
                YES,
                Action::ClickYes,
                wxYES,
                true},
        // A close from the window manager answers with the least committal button shown.
        BoxCase{"close_ok_cancel", wxOK | wxCANCEL, kYesOrOk, {true, false, false, true}, OK, Action::Close, wxCANCEL},
        BoxCase{"close_yes_no", wxYES_NO, kYesOrOk, {false, true, true, false}, YES, Action::Close, wxNO},
        BoxCase{"close_ok", wxOK, kYesOrOk, {true, false, false, false}, OK, Action::Close, wxOK},
        // A box without any button bit still gets one: OK.
        BoxCase{"no_button_bit",
                wxICON_EXCLAMATION,
                kYesOrOk,
                {true, false, false, false},
                OK,
                Action::ClickOk,
                wxOK,
                true}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(MessageBox, EscapeDoesNothing)
{
    // If Escape closed the box as a cancel, the return value would be wxCANCEL as well. Only this
    // flag, read after pending events had time to run, tells the two apart.
    bool stillOpen = false;
    WhenShown<MessageDialog>([&](MessageDialog* d) {
        PressKey(d, WXK_ESCAPE);
        Pump(200);
        stillOpen = d->IsModal();
        // Ends the modal loop, which Escape is expected to leave running.
        ClickOn(d->m_cancel);
    });
    EXPECT_EQ(ShowMessage("Quit?", "Kestrovane", wxOK | wxCANCEL, nullptr, kYesOrOk), wxCANCEL);
    EXPECT_TRUE(stillOpen);
}

TEST(MessageBox, GrowsInHeightNeverInWidth)
{
    // 400 wide, give or take a window manager's frame (the toolkit learns its width with the first
    // box).
    wxSize shortSize, longSize;
    // The largest difference seen between outer and client width, used below as the tolerance
    // around 400.
    int frameWidth = 0;
    WhenShown<MessageDialog>([&](MessageDialog* d) {
        shortSize = d->GetClientSize();
        frameWidth = std::max(frameWidth, d->GetSize().x - d->GetClientSize().x);
        ClickOn(d->m_ok);
    });
    ShowMessage("Done.", "Kestrovane", wxOK, nullptr, kYesOrOk);

    wxString text;
    // Twelve copies are far wider than the box on one line, so the text has to wrap.
    for (int i = 0; i < 12; ++i)
        text += "This is a long line of the message that has to wrap inside the box. ";
    text += "\n\nThe end.";
    WhenShown<MessageDialog>([&](MessageDialog* d) {
        longSize = d->GetClientSize();
        frameWidth = std::max(frameWidth, d->GetSize().x - d->GetClientSize().x);
        const wxSize labelSize = d->m_label->GetSize();
        EXPECT_GE(labelSize.y, d->m_label->GetBestSize().y) << "the whole text fits the label";
        kestro::test::SaveScreenshot(d, "message_box_long");
        ClickOn(d->m_ok);
    });
    ShowMessage(text, "Kestrovane", wxOK, nullptr, kYesOrOk);

    EXPECT_NEAR(shortSize.x, 400, frameWidth);
    // The same 150 separates the two boxes: one line of text must stay under it and the wrapped
    // text must pass it.
    EXPECT_LT(shortSize.y, 150);
    EXPECT_NEAR(longSize.x, 400, frameWidth);
    EXPECT_GT(longSize.y, 150);
}

TEST(MessageBox, ParentFloatBitIsClearedWhileShownAndRestored)
{
    // wxFRAME_FLOAT_ON_PARENT needs a frame that has a parent, so the window under test gets an
    // owner of its own.
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    auto* parent = new wxFrame(owner, wxID_ANY, "parent", wxDefaultPosition, wxDefaultSize,
                               wxCAPTION | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT);
    parent->Show();
    // Compared twice below: while the box is open only the float bit may be missing, and once it
    // has closed the flags must be exactly these again.
    const long before = parent->GetWindowStyleFlag();
    long during = 0;
    WhenShown<MessageDialog>([&](MessageDialog* d) {
        during = parent->GetWindowStyleFlag();
        ClickOn(d->m_yes);
    });
    EXPECT_EQ(ShowMessage("Restart the match?", "Kestrovane", wxICON_EXCLAMATION | wxYES_NO, parent, kYesOrOk), wxYES);
    EXPECT_EQ(during, before & ~wxFRAME_FLOAT_ON_PARENT);
    EXPECT_EQ(parent->GetWindowStyleFlag(), before);
    // Destroy only schedules a frame for deletion; the pump below lets that happen before the next
    // test starts.
    parent->Destroy();
    owner->Destroy();
    Pump(50);
}

TEST(MessageBox, ShowsMarkupAndGetsItsScreenshot)
{
    // FromUTF8 turns the three bytes of a suit symbol into one character whatever the locale,
    // which a conversion from a plain literal would depend on.
    const wxString text =
        wxString::FromUTF8("\bContract\b: 4\xE2\x99\xA0 by South, lead \xE2\x99\xA5"
                           "K.\n"
                           "Clubs \xE2\x99\xA3 and diamonds \xE2\x99\xA6 follow.\nDo you want to claim the rest?");
    WhenShown<MessageDialog>([&](MessageDialog* d) {
        // Fails only when the screenshot directory is set and the result is still empty, so a run
        // without that variable passes.
        EXPECT_FALSE(kestro::test::SaveScreenshot(d, "message_box").empty() && wxGetenv("KESTRO_SCREENSHOT_DIR"));
        ClickOn(d->m_no);
    });
    EXPECT_EQ(ShowMessage(text, "Kestrovane", wxYES_NO, nullptr, kYesOrOk), wxNO);
}

TEST(MessageBox, CreatedByName)
{
    // Creation by name needs a class registered with the toolkit's runtime type information and a
    // default constructor; an unknown name gives null.
    wxObject* object = wxCreateDynamicObject("MessageDialog");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<MessageDialog*>(object), nullptr);
    delete object;
}

// --- Input dialog ---

TEST(InputDialog, ReturnEndsWithOkAndTheValueLosesTrailingBlanksOnly)
{
    // The last argument limits the length of the value, and 0 means no limit.
    InputDialog dialog(nullptr, "Join a table", "Table name:", "", 0);
    wxString typed;
    WhenShown<InputDialog>([&](InputDialog* d) {
        d->m_text->SetFocus();
        wxUIActionSimulator sim;
        sim.MouseMove(d->m_text->GetScreenRect().GetPosition() + wxPoint(5, 5));
        Pump(50);
        sim.Text("  table 12  ");
        Pump(100);
        // The raw text still has two blanks at each end. GetValue, asked after the dialog has
        // closed, drops the two behind and keeps the two in front.
        typed = d->m_text->GetValue();
        kestro::test::SaveScreenshot(d, "input_dialog");
        PressKey(d->m_text, WXK_RETURN);
    });
    EXPECT_EQ(dialog.ShowModal(), wxOK);
    EXPECT_EQ(typed, "  table 12  ");
    EXPECT_EQ(dialog.GetValue(), "  table 12");
    EXPECT_EQ(dialog.GetTitle(), "Join a table");
}

TEST(InputDialog, MaximumLengthStopsTyping)
{
    // Twelve letters are typed. With a limit of 8 the value is the first eight, abcdefgh; with 0
    // all twelve come back.
    for (int maxLength : {8, 0}) {
        InputDialog dialog(nullptr, "Remove a user", "Name:", "", maxLength);
        WhenShown<InputDialog>([&](InputDialog* d) {
            wxUIActionSimulator sim;
            sim.MouseMove(d->m_text->GetScreenRect().GetPosition() + wxPoint(5, 5));
            Pump(50);
            d->m_text->SetFocus();
            sim.Text("abcdefghijkl");
            Pump(100);
            ClickOn(d->m_ok);
        });
        EXPECT_EQ(dialog.ShowModal(), wxOK);
        EXPECT_EQ(dialog.GetValue(), maxLength == 8 ? "abcdefgh" : "abcdefghijkl") << maxLength;
    }
}

TEST(InputDialog, CancelAndCloseBox)
{
    // The two ways out end with different values, wxCANCEL for the button and wxID_CANCEL for the
    // close box, so a caller that compares with only one of them misses the other.
    InputDialog cancelled(nullptr, "Broadcast", "Message:", "hello", 254);
    WhenShown<InputDialog>([&](InputDialog* d) { ClickOn(d->m_cancel); });
    EXPECT_EQ(cancelled.ShowModal(), wxCANCEL);

    InputDialog closed(nullptr, "Broadcast", "Message:", "hello", 254);
    WhenShown<InputDialog>([&](InputDialog* d) { d->Close(); });
    EXPECT_EQ(closed.ShowModal(), wxID_CANCEL);
}

// The toolkit gives a new window the frame of the last window of its kind and corrects it once the
// window manager has framed this one: the dialog's client area can then end smaller than its
// controls, in either direction. It grows back to them.
TEST(InputDialog, AClientAreaCutBelowItsControlsGrowsBack)
{
    auto* dialog = new InputDialog(nullptr, "Join a table", "Table name:", "", 0);
    // Shown without a modal loop, so the test itself can resize the dialog and pump its events.
    dialog->Show();
    ASSERT_TRUE(kestro::test::WaitUntilOnScreen(dialog));
    // The client size the controls need. The cuts go below it in both directions, then in height
    // only, then in width only.
    const wxSize need = dialog->GetSizer()->GetMinSize();
    for (const wxSize& cut :
         {wxSize(need.x - 20, need.y - 11), wxSize(need.x, need.y - 9), wxSize(need.x - 20, need.y)}) {
        // The toolkit lowers the least size it asks the window manager for by as much.
        dialog->SetMinClientSize(cut);
        dialog->SetClientSize(cut);
        wxSize client;
        // The dialog grows back while later events are handled, so its size is polled; client
        // keeps the last size read for the failure message.
        EXPECT_TRUE(PumpUntil([&] {
            client = dialog->GetClientSize();
            return client.x >= need.x && client.y >= need.y;
        })) << "cut to "
            << cut.x << "x" << cut.y << ": " << client.x << "x" << client.y << ", needs " << need.x << "x" << need.y;
    }
    dialog->Destroy();
}

TEST(InputDialog, InfoLineShowsAndHides)
{
    // Built with the same texts and limit as the other dialog, so their sizes can differ only
    // through the info line.
    InputDialog plain(nullptr, "Remove a participant", "Name:", "", 8);
    InputDialog informed(nullptr, "Remove a participant", "Name:", "", 8);
    const wxSize plainSize = plain.GetClientSize();
    EXPECT_FALSE(plain.m_info->IsShown());

    informed.SetInfoText("The participant is removed from the tournament.");
    EXPECT_TRUE(informed.m_info->IsShown());
    EXPECT_GT(informed.GetClientSize().y, plainSize.y);
    EXPECT_LT(informed.m_info->GetPosition().y, informed.m_prompt->GetPosition().y);

    // An empty text has to hide the line and give back exactly the room it took.
    informed.SetInfoText("");
    EXPECT_FALSE(informed.m_info->IsShown());
    EXPECT_EQ(informed.GetClientSize(), plainSize);

    informed.SetInfoText("The participant is removed from the tournament.");
    WhenShown<InputDialog>([&](InputDialog* d) {
        kestro::test::SaveScreenshot(d, "input_dialog_info");
        ClickOn(d->m_cancel);
    });
    EXPECT_EQ(informed.ShowModal(), wxCANCEL);
}

TEST(InputDialog, ButtonCaptionsLoseEveryAmpersand)
{
    StringTable dutch(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    // Captions are read while a dialog is being built, so both dialogs are made between this call
    // and the one that puts the old table back.
    StringTable* old = SetStringTable(&dutch);
    InputDialog dialog(nullptr, "Titel", "Naam:", "", 8);
    const char* doubled[] = {"BUTTON_CANCEL=&&Ann&uleren"};
    // Replaces the entry in the table already in use, so only the dialog built after it meets the
    // three ampersands: &&Ann&uleren has to become Annuleren.
    dutch.ParseLines(doubled, 1);
    InputDialog doubledDialog(nullptr, "Titel", "Naam:", "", 8);
    SetStringTable(old);
    EXPECT_EQ(doubledDialog.m_cancel->GetLabel(), "Annuleren");
    EXPECT_EQ(dialog.m_cancel->GetLabel(), "Annuleren");
    EXPECT_EQ(dialog.m_ok->GetLabel(), "OK");
    EXPECT_EQ(dialog.m_text->GetSize().x, 200);
    wxObject* object = wxCreateDynamicObject("InputDialog");
    EXPECT_NE(dynamic_cast<InputDialog*>(object), nullptr);
    delete object;
}

} // namespace

namespace {

TEST(MessageBox, ButtonCaptionsComeFromTheStringTable)
{
    StringTable dutch(StringTable::LANGUAGE_DUTCH, StringTable::LANGUAGE_DUTCH);
    StringTable* old = SetStringTable(&dutch);
    wxString yes, no;
    WhenShown<MessageDialog>([&](MessageDialog* d) {
        yes = d->m_yes->GetLabel();
        no = d->m_no->GetLabel();
        kestro::test::SaveScreenshot(d, "message_box_nl");
        ClickOn(d->m_yes);
    });
    const int result = ShowMessage("Wilt u de tafel verlaten?", "Kestrovane", wxYES_NO, nullptr, kYesOrOk);
    SetStringTable(old);
    EXPECT_EQ(result, wxYES);
    // The message box keeps the ampersand that marks the access key, where the input dialog strips
    // it.
    EXPECT_EQ(yes, "&Ja");
    EXPECT_EQ(no, "&Nee");
}

} // namespace

#include "settingsui/fonts.h"
#include "support/settingsenv.h"

namespace {

TEST(Dialogs, TakeTheBaseFontOfTheFontService)
{
    kestro::test::ScopedConfig config;
    // Set before Fonts is constructed, so that the expected font and the dialogs' fonts come from
    // the same setting.
    GetConfig()->SizeIndex = 2;
    Fonts fonts;
    Fonts* old = SetFonts(&fonts);
    // Asked of the same service the dialogs use, so the test does not depend on the point size
    // that the index selects.
    const wxFont expected = fonts.GetFont(90);
    wxFont label;
    WhenShown<MessageDialog>([&](MessageDialog* d) {
        label = d->m_label->GetFont();
        ClickOn(d->m_ok);
    });
    ShowMessage("Saved.", "Kestrovane", wxOK, nullptr, wxOK);
    // Built while the local service is still in place. It is never shown, because the prompt has
    // its font once the constructor is done.
    InputDialog input(nullptr, "Join a table", "Table name:", "", 0);
    const wxFont prompt = input.m_prompt->GetFont();
    SetFonts(old);

    EXPECT_EQ(label.GetPointSize(), expected.GetPointSize());
    EXPECT_EQ(label.GetFaceName(), expected.GetFaceName());
    EXPECT_EQ(prompt.GetPointSize(), expected.GetPointSize());
}

} // namespace

// The options dialog under the test display: every page and control with its captions in both
// languages, loading and storing every setting, OK and Cancel, the questions and notices, and the
// four actions on the settings as a whole. Writes the screenshots of every page.
#include "settingsui/fileselector.h"
#include "settingsui/fonts.h"
#include "settingsui/mainwindowservices.h"
#include "options/optionsdialog.h"
#include "support/guitest.h"
#include "support/settingsenv.h"

#include "model/modelapplication.h"
#include "model/user.h"
#include "widgets/messagedialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/clrpicker.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

#include <deque>
#include <fstream>

using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

// Button ids of the message boxes. They are kept apart from OptionsDialog::ID_OK and
// OptionsDialog::ID_CANCEL, which end the options dialog itself.
const int kBoxOk = MessageDialog::ID_OK;
const int kBoxCancel = MessageDialog::ID_CANCEL;

// The own user, at the location the test chooses.
class FakeApplication : public ModelApplication
{
public:
    const User* GetOwnUser() const override { return &user; }
    User user;
};

// The main window's LeaveClub, answering as the test chooses.
class FakeMainWindow : public MainWindowServices
{
public:
    bool LeaveClub() override
    {
        // Counted whatever the answer is, so a test can tell a refusal from a call that was not
        // made.
        ++leaveCalls;
        return leaveAnswer;
    }
    int leaveCalls = 0;
    bool leaveAnswer = true;
};

// Surrounds one options dialog with services under the test's control: SetUp swaps in the fonts,
// the own user, the main window and the file selector, and TearDown puts the old ones back. The
// members are constructed before SetUp runs, so settings and language are in place before a dialog
// is made. One dialog is tracked at a time.
class OptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldFonts = SetFonts(&fonts);
        oldApplication = SetModelApplication(&application);
        oldMainWindow = SetMainWindowServices(&mainWindow);
        // Stands in for the file selector by answering from a queue. The request is recorded
        // first, so a test can examine it even when no answer was ready; in that case the test
        // fails and the empty string, which means a cancelled selector, lets it run on.
        oldSelector = SetFileSelector([this](const FileSelectorRequest& request) {
            requests.push_back(request);
            if (chosenFiles.empty()) {
                ADD_FAILURE() << "file selector not expected";
                return wxString();
            }
            const wxString path = chosenFiles.front();
            chosenFiles.pop_front();
            return path;
        });
    }
    void TearDown() override
    {
        // The dialog goes first, while the services it was made with are still installed.
        if (dialog)
            kestro::test::DestroyNow(dialog);
        SetFileSelector(oldSelector);
        SetMainWindowServices(oldMainWindow);
        SetModelApplication(oldApplication);
        SetFonts(oldFonts);
        // A path left in the queue means that the selector opened less often than the test
        // expected.
        EXPECT_TRUE(chosenFiles.empty()) << "file selector answers left";
    }

    // Makes the dialog without showing it. The controls are loaded by then, so settings meant to
    // be seen in them must be set before this call.
    OptionsDialog* Open()
    {
        dialog = new OptionsDialog(nullptr);
        return dialog;
    }
    OptionsDialog* OpenShown()
    {
        Open();
        dialog->Show();
        // Creation and layout on screen finish through events, so the event loop gets some time
        // before a test looks at the window.
        Pump(100);
        return dialog;
    }
    // A failed ASSERT returns from this helper only: the failure is reported with the id, but the
    // calling test goes on.
    void Click(int id) { ASSERT_TRUE(kestro::test::PressButton(dialog, id)) << id; }
    void SetCheck(wxCheckBox* box, bool value)
    {
        // SetValue sends no event, so the one a user's click would cause is made by hand. Without
        // it the dialog's handlers would not run.
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(value ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // Chooses the item with this value in a language choice.
    void ChooseValue(wxChoice* choice, int value)
    {
        // The number is kept in the client data pointer itself, hence the cast back. If no item
        // has the value, the selection stays where it was.
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            if (reinterpret_cast<intptr_t>(choice->GetClientData(i)) == value)
                choice->SetSelection(static_cast<int>(i));
    }
    wxString Text(const char* key) const { return language.Text(key); }
    std::string Prefs(const wxString& key) const
    {
        // Reads the preferences behind the settings object and not its fields, so it tells what
        // has been saved. A missing key leaves the string empty.
        wxString value;
        config->GetFileConfig()->Read(key, &value);
        return value.ToStdString();
    }

    // Used in two ways: the arrow reaches the current settings object, while the dot reaches the
    // helper around it, with the file text, the folder, the credentials and Restart. After Restart
    // the arrow leads to the settings as loaded anew.
    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage language{1};
    Fonts fonts;
    FakeApplication application;
    FakeMainWindow mainWindow;
    std::deque<wxString> chosenFiles;
    std::vector<FileSelectorRequest> requests;
    // Null when no dialog is open. A test that destroys the dialog itself must also clear this, or
    // TearDown would destroy it a second time.
    OptionsDialog* dialog = nullptr;

private:
    Fonts* oldFonts = nullptr;
    ModelApplication* oldApplication = nullptr;
    MainWindowServices* oldMainWindow = nullptr;
    FileSelectorFunction oldSelector;
};

} // namespace

namespace {

// Every shown text control is at least as large as its text needs.
void ExpectTextsFit(wxWindow* window)
{
    // Goes down the whole tree, since captions sit inside panels and book pages. IsShown looks at
    // the control's own flag and not at its parents, so controls on a page that is not selected
    // are measured too.
    for (wxWindow* child : window->GetChildren()) {
        const bool text = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                          dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxButton*>(child) ||
                          dynamic_cast<wxChoice*>(child);
        if (text && child->IsShown()) {
            // The best size is what the control asks for with its present label and font; anything
            // smaller would cut the text off.
            const wxSize size = child->GetSize();
            const wxSize best = child->GetBestSize();
            EXPECT_GE(size.x, best.x) << child->GetLabel().utf8_str();
            EXPECT_GE(size.y, best.y) << child->GetLabel().utf8_str();
        }
        ExpectTextsFit(child);
    }
}

// Adds the language number as a parameter, so the same caption checks run once for 1 and once for
// 2.
class OptionsCaptions : public OptionsDialogTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(OptionsCaptions, EveryPageAndControlInTheChosenLanguage)
{
    const int lang = GetParam();
    kestro::test::ScopedLanguage chosen(lang);
    config->PendingLanguage = lang;
    OpenShown();
    OptionsDialog& d = *dialog;
    // Looks texts up in the language of this run. The fixture's own Text goes through the object
    // made with language 1.
    auto text = [&](const char* key) { return chosen.Text(key); };

    EXPECT_EQ(d.GetTitle(), text("FDIALOGOPTIONS"));
    // In the order of the tabs, since the loop below compares by position.
    const char* const pages[] = {"FDIALOGOPTIONS_APPEARANCE", "FDIALOGOPTIONS_PLAY",    "FDIALOGOPTIONS_CHAT",
                                 "FDIALOGOPTIONS_SOUND",      "FDIALOGOPTIONS_STARTUP", "FDIALOGOPTIONS_ADVANCED"};
    // Stops here on a wrong count, because the loops that follow use fixed page numbers.
    ASSERT_EQ(d.m_notebook->GetPageCount(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(d.m_notebook->GetPageText(i), text(pages[i]));
    ASSERT_EQ(d.m_viewMode->GetPageCount(), 2u);
    EXPECT_EQ(d.m_viewMode->GetPageText(0), text("FDIALOGOPTIONS_VIEW_MODE_CARDS"));
    EXPECT_EQ(d.m_viewMode->GetPageText(1), text("FDIALOGOPTIONS_VIEW_MODE_DIAGRAM"));

    // Pairs each caption with its key in the text table. Two keys serve two labels: the "show"
    // text and the background colour text appear on both pages of the view-mode book.
    const struct {
        wxWindow* control;
        const char* key;
    } captions[] = {
        {d.m_languageLabel, "FDIALOGOPTIONS_LANGUAGE"},
        {d.m_cardLanguageLabel, "FDIALOGOPTIONS_CARD_LANGUAGE"},
        {d.m_viewModeLabel, "FDIALOGOPTIONS_VIEW_MODE"},
        {d.m_deckLabel, "FDIALOGOPTIONS_COLOUR_OF_DECK"},
        {d.m_fourColourDeck, "FDIALOGOPTIONS_FOUR_COLOUR_DECK"},
        {d.m_sizeLabel, "FDIALOGOPTIONS_SIZE"},
        {d.m_sizeSmall, "FDIALOGOPTIONS_SIZE_SMALL"},
        {d.m_sizeRegular, "FDIALOGOPTIONS_SIZE_REGULAR"},
        {d.m_showLabel, "FDIALOGOPTIONS_SHOW"},
        {d.m_trickCounter, "FDIALOGOPTIONS_TRICK_COUNTER"},
        {d.m_weightLabel, "FDIALOGOPTIONS_FONT_WEIGHT"},
        {d.m_bold, "FDIALOGOPTIONS_FONT_BOLD"},
        {d.m_ccBackgroundLabel, "FDIALOGOPTIONS_BACKGROUND_COLOUR"},
        {d.m_orderLabel, "FDIALOGOPTIONS_ORDER_OF_CARDS"},
        {d.m_shcd, "FDIALOGOPTIONS_SHCD"},
        {d.m_shdc, "FDIALOGOPTIONS_SHDC"},
        {d.m_spacingLabel, "FDIALOGOPTIONS_CARD_SPACING"},
        {d.m_pixelsLabel, "FDIALOGOPTIONS_PIXELS"},
        {d.m_cardsShowLabel, "FDIALOGOPTIONS_SHOW"},
        {d.m_backOfCard, "FDIALOGOPTIONS_BACK_OF_CARD"},
        {d.m_trumpsRight, "FDIALOGOPTIONS_TRUMPS_RIGHT"},
        {d.m_dgBackgroundLabel, "FDIALOGOPTIONS_BACKGROUND_COLOUR"},
        {d.m_hideBidding, "FDIALOGOPTIONS_HIDE_BIDDING"},
        {d.m_defaultPass, "FDIALOGOPTIONS_DEFAULT_PASS"},
        {d.m_playByKeyboard, "FDIALOGOPTIONS_PLAY_BY_KEYBOARD"},
        {d.m_autoEnterPBK, "FDIALOGOPTIONS_AUTO_ENTER_PBK"},
        {d.m_autoShowChat, "FDIALOGOPTIONS_AUTO_SHOW_CHAT"},
        {d.m_chatOnTop, "FDIALOGOPTIONS_CHAT_ON_TOP"},
        {d.m_beepBidding, "FDIALOGOPTIONS_SOUND_AT_BIDDING_TURN"},
        {d.m_beepPrivate, "FDIALOGOPTIONS_SOUND_AT_PRIVATE_MESSAGES"},
        {d.m_beepPlaying, "FDIALOGOPTIONS_SOUND_AT_PLAYING_TURN"},
        {d.m_autoLogin, "FDIALOGOPTIONS_AUTO_LOGIN"},
        {d.m_autoShowTables, "FDIALOGOPTIONS_AUTO_SHOW_TABLES"},
        {d.m_backup, "FDIALOGOPTIONS_BACKUP"},
        {d.m_restore, "FDIALOGOPTIONS_RESTORE"},
        {d.m_clearSettings, "FDIALOGOPTIONS_CLEAR_SETTINGS"},
        {d.m_clearFrameSettings, "FDIALOGOPTIONS_CLEAR_FRAME_SETTINGS"},
        {d.m_ok, "BUTTON_OK"},
        {d.m_cancel, "BUTTON_CANCEL"},
    };
    for (const auto& c : captions) {
        // A null control ends the test with its key in the message, before GetLabel would use the
        // pointer.
        ASSERT_NE(c.control, nullptr) << c.key;
        EXPECT_EQ(c.control->GetLabel(), text(c.key)) << c.key;
    }
    // The preset buttons keep their digits in both languages.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.m_ccPreset[i]->GetLabel(), wxString::Format("%d", i + 1));
        EXPECT_EQ(d.m_dgPreset[i]->GetLabel(), wxString::Format("%d", i + 1));
    }
    // Both choices list the two language names, in the dialog's language.
    for (wxChoice* choice : {d.m_language, d.m_cardLanguage}) {
        ASSERT_EQ(choice->GetCount(), 2u);
        EXPECT_EQ(choice->GetString(0), text("STR_LANGUAGE_ENGLISH"));
        EXPECT_EQ(choice->GetString(1), text("STR_LANGUAGE_DUTCH"));
    }
    // Hidden: the first size button, the spacing field and its label.
    EXPECT_FALSE(d.m_sizeHidden->IsShown());
    EXPECT_FALSE(d.m_spacingText->IsShown());
    EXPECT_FALSE(d.m_pixelsLabel->IsShown());
    // A fresh configuration has the spacing 15, which lies inside the slider's range of 10 to 30.
    EXPECT_EQ(d.m_spacingText->GetValue(), "15");
    EXPECT_EQ(d.m_spacing->GetMin(), 10);
    EXPECT_EQ(d.m_spacing->GetMax(), 30);
    // The default item is the button that Enter presses.
    EXPECT_EQ(d.m_ok, d.GetDefaultItem());

    // Every page, and the diagram page of the view-mode book, on screen.
    const wxString prefix = lang == 2 ? "options_nl_" : "options_en_";
    // File names for the screenshots, in the same order as the tabs above.
    const char* const names[] = {"appearance", "play", "chat", "sound", "startup", "advanced"};
    for (size_t i = 0; i < 6; ++i) {
        // ChangeSelection sends no page events, unlike SetSelection. The events are then pumped so
        // that the new page is laid out and painted before it is measured and saved as a picture.
        d.m_notebook->ChangeSelection(i);
        Pump(100);
        SCOPED_TRACE(names[i]);
        ExpectTextsFit(d.m_notebook->GetPage(i));
        kestro::test::SaveScreenshot(dialog, prefix + names[i]);
    }
    d.m_notebook->ChangeSelection(0);
    // SetSelection could bring up the view-mode question here, which nobody would answer.
    d.m_viewMode->ChangeSelection(1);
    Pump(100);
    ExpectTextsFit(d.m_viewMode->GetPage(1));
    kestro::test::SaveScreenshot(dialog, prefix + "appearance_diagram");
    // Starts at the dialog itself, so it also reaches controls that are not on a notebook page.
    ExpectTextsFit(dialog);
}

INSTANTIATE_TEST_SUITE_P(EnglishAndDutch, OptionsCaptions, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Puts the language into the test's name in place of the index 0 or
                             // 1.
                             return std::string(info.param == 2 ? "Dutch" : "English");
                         });

} // namespace

namespace {

// The check boxes and their settings.
struct CheckSetting {
    // Pointers to members let one table serve whichever dialog and settings object is current: the
    // tests combine them as dialog->*box and (*config).*setting.
    wxCheckBox* OptionsDialog::*box;
    bool CConfig::*setting;
};
// The order matters only for the alternating values below. The beep numbers do not follow the
// boxes: Beep2 belongs to private messages and Beep1 to the playing turn.
const CheckSetting kChecks[] = {
    {&OptionsDialog::m_fourColourDeck, &CConfig::FourColourDeck},
    {&OptionsDialog::m_trickCounter, &CConfig::ShowTrickCounter},
    {&OptionsDialog::m_bold, &CConfig::Bold},
    {&OptionsDialog::m_backOfCard, &CConfig::ShowBackOfCard},
    {&OptionsDialog::m_trumpsRight, &CConfig::TrumpsRight},
    {&OptionsDialog::m_hideBidding, &CConfig::HideBidding},
    {&OptionsDialog::m_defaultPass, &CConfig::DefaultPass},
    {&OptionsDialog::m_playByKeyboard, &CConfig::PlayByKeyboard},
    {&OptionsDialog::m_autoEnterPBK, &CConfig::AutoEnterPBK},
    {&OptionsDialog::m_autoShowChat, &CConfig::AutoShowChat},
    {&OptionsDialog::m_chatOnTop, &CConfig::ChatOnTop},
    {&OptionsDialog::m_beepBidding, &CConfig::Beep0},
    {&OptionsDialog::m_beepPrivate, &CConfig::Beep2},
    {&OptionsDialog::m_beepPlaying, &CConfig::Beep1},
    {&OptionsDialog::m_autoLogin, &CConfig::AutoLogin},
    {&OptionsDialog::m_autoShowTables, &CConfig::AutoShowTables},
};

int SelectedValue(wxChoice* choice)
{
    // Returns -1 for an empty selection, since there is no item whose client data could be read.
    const int n = choice->GetSelection();
    return n == wxNOT_FOUND ? -1 : static_cast<int>(reinterpret_cast<intptr_t>(choice->GetClientData(n)));
}

RgbColour PickerColour(wxColourPickerCtrl* picker)
{
    // Drops the alpha part, which RgbColour is not given, so that picker and setting can be
    // compared.
    const wxColour c = picker->GetColour();
    return RgbColour(c.Red(), c.Green(), c.Blue());
}

TEST_F(OptionsDialogTest, EveryControlLoadsFromAndStoresToItsSetting)
{
    // Two rounds with opposite values show the controls in both states, and loading as well as
    // storing in both directions.
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        // Alternate values, so that a box wired to the wrong setting shows.
        int i = 0;
        // In the first round the places 0, 2, 4 and so on are true; in the second the places 1, 3,
        // 5 are.
        for (const auto& c : kChecks)
            (*config).*c.setting = ((i++ % 2) == 0) == first;
        config->PlayByKeyboard = true; // the auto-accept box is enabled then
        config->PendingLanguage = first ? 2 : 1;
        config->PendingCardLanguage = first ? 1 : 2;
        config->PendingViewMode = first ? 1 : 0;
        config->CardOrder = first ? 2 : 1;
        config->SizeIndex = first ? 1 : 2;
        config->CardSpacing = first ? 12 : 27;
        config->CCBackgroundColour = first ? RgbColour(10, 20, 30) : RgbColour(200, 100, 50);
        config->DGBackgroundColour = first ? RgbColour(40, 50, 60) : RgbColour(1, 2, 3);

        // Made only now, because the dialog takes its values from the settings when it is
        // constructed.
        Open();
        i = 0;
        for (const auto& c : kChecks)
            EXPECT_EQ((dialog->*c.box)->GetValue(), (*config).*c.setting) << i++;
        EXPECT_EQ(SelectedValue(dialog->m_language), config->PendingLanguage);
        EXPECT_EQ(SelectedValue(dialog->m_cardLanguage), config->PendingCardLanguage);
        EXPECT_EQ(dialog->m_viewMode->GetSelection(), config->PendingViewMode);
        // Card order 1 goes with m_shcd and 2 with m_shdc. In the same way size 1 is the small
        // button and 2 the regular one.
        EXPECT_EQ(dialog->m_shcd->GetValue(), !first);
        EXPECT_EQ(dialog->m_shdc->GetValue(), first);
        EXPECT_EQ(dialog->m_sizeSmall->GetValue(), first);
        EXPECT_EQ(dialog->m_sizeRegular->GetValue(), !first);
        EXPECT_EQ(dialog->m_spacing->GetValue(), config->CardSpacing);
        EXPECT_EQ(PickerColour(dialog->m_ccBackground), config->CCBackgroundColour);
        EXPECT_EQ(PickerColour(dialog->m_dgBackground), config->DGBackgroundColour);

        // The user turns every control over; OK stores them all.
        for (const auto& c : kChecks)
            (dialog->*c.box)->SetValue(!(dialog->*c.box)->GetValue());
        // These calls send no events, so what is stored later must come from reading the controls
        // and not from handlers that ran on the way.
        ChooseValue(dialog->m_language, first ? 1 : 2);
        ChooseValue(dialog->m_cardLanguage, first ? 2 : 1);
        dialog->m_viewMode->ChangeSelection(first ? 0 : 1);
        (first ? dialog->m_shcd : dialog->m_shdc)->SetValue(true);
        (first ? dialog->m_sizeRegular : dialog->m_sizeSmall)->SetValue(true);
        dialog->m_spacing->SetValue(first ? 22 : 11);
        dialog->m_ccBackground->SetColour(wxColour(5, 6, 7));
        dialog->m_dgBackground->SetColour(wxColour(8, 9, 10));
        // Worked out before storing, while the settings still hold the old values; the turned
        // boxes must give the opposite of each.
        std::vector<bool> expected;
        for (const auto& c : kChecks)
            expected.push_back(!((*config).*c.setting));

        // The second round ends at language 2 and card language 1, the ones in effect, so no
        // answer is queued and a box would be a failure.
        ModalAnswerer answers;
        if (first)
            answers.ThenPress(kBoxOk); // English chosen while Dutch is in effect: the notice
        dialog->StoreSettings();
        // Fails when an expected box did not come up.
        EXPECT_TRUE(answers.WaitDone());
        i = 0;
        for (const auto& c : kChecks) {
            EXPECT_EQ((*config).*c.setting, expected[i]) << i;
            ++i;
        }
        EXPECT_EQ(config->PendingLanguage, first ? 1 : 2);
        EXPECT_EQ(config->PendingCardLanguage, first ? 2 : 1);
        EXPECT_EQ(config->PendingViewMode, first ? 0 : 1);
        EXPECT_EQ(config->CardOrder, first ? 1 : 2);
        EXPECT_EQ(config->SizeIndex, first ? 2 : 1);
        EXPECT_EQ(config->CardSpacing, first ? 22 : 11);
        EXPECT_EQ(config->CCBackgroundColour, RgbColour(5, 6, 7));
        EXPECT_EQ(config->DGBackgroundColour, RgbColour(8, 9, 10));
        // The next round needs a new dialog that loads that round's settings.
        kestro::test::DestroyNow(dialog);
        dialog = nullptr;
    }
}

TEST_F(OptionsDialogTest, OkStoresAndSavesCancelChangesNothing)
{
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(100, 100), wxSize(600, 400), wxDEFAULT_FRAME_STYLE, "MainFrame");
    // The area is the window's own (the size it is made with includes a window manager's frame).
    frame->SetClientSize(600, 400);
    frame->Show();
    // The position and size are compared further on, so the window has to be in its place before
    // the dialog's opener stores them.
    ASSERT_TRUE(kestro::test::WaitUntilOnScreen(frame));

    // Cancel: the edits go nowhere.
    {
        // The answers must be set up before the modal call, which returns only after the dialog
        // has closed. The function given here runs while the dialog is open.
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            auto* options = static_cast<OptionsDialog*>(d);
            options->m_autoLogin->SetValue(true);
            options->m_bold->SetValue(true);
            options->m_sizeSmall->SetValue(true);
            options->m_ccBackground->SetColour(*wxRED);
            ASSERT_TRUE(kestro::test::PressButton(d, OptionsDialog::ID_CANCEL));
        });
        // Starts as true, so that finding false afterwards shows that the call has written it.
        bool changed = true;
        EXPECT_EQ(RunOptionsDialog(frame, changed), OptionsDialog::RESULT_CANCEL);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_FALSE(changed);
        EXPECT_FALSE(config->AutoLogin);
        EXPECT_FALSE(config->Bold);
        // Size 2 and the green (0, 128, 0) are the values of a fresh configuration, so the edits
        // to size and background have left no trace.
        EXPECT_EQ(config->SizeIndex, 2);
        EXPECT_EQ(config->CCBackgroundColour, RgbColour(0, 128, 0));
        // The key may be absent or hold another value after a cancel; only "1" would mean that the
        // edit was saved.
        EXPECT_NE(Prefs("/Preferences/AutoLogin"), "1");
    }
    // The opener stored the main window's geometry first.
    EXPECT_NE(config.FileText().find("MainFrame=100;100;600;400;0"), std::string::npos);

    // Escape ends it the same way.
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            static_cast<OptionsDialog*>(d)->m_autoLogin->SetValue(true);
            // Sends the button event for the dialog's escape id in place of a real key press.
            wxCommandEvent escape(wxEVT_BUTTON, d->GetEscapeId());
            d->ProcessWindowEvent(escape);
        });
        bool changed = true;
        EXPECT_NE(RunOptionsDialog(frame, changed), OptionsDialog::RESULT_OK);
        EXPECT_FALSE(config->AutoLogin);
    }

    // OK: stored in the settings object and saved into the preferences.
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            static_cast<OptionsDialog*>(d)->m_autoLogin->SetValue(true);
            ASSERT_TRUE(kestro::test::PressButton(d, OptionsDialog::ID_OK));
        });
        bool changed = true;
        EXPECT_EQ(RunOptionsDialog(frame, changed), OptionsDialog::RESULT_OK);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_FALSE(changed) << "AutoLogin alone changes no appearance";
        EXPECT_TRUE(config->AutoLogin);
        EXPECT_EQ(Prefs("/Preferences/AutoLogin"), "1");
    }
    // And it is there in the next run.
    EXPECT_TRUE(config.Restart().AutoLogin);
    // The fixture does not know this frame, so the test has to destroy it.
    kestro::test::DestroyNow(frame);
}

TEST_F(OptionsDialogTest, RealClicksOnABoxAndOk)
{
    Open();
    // Edits made before the dialog shows stay: showing it loads nothing again.
    dialog->m_autoLogin->SetValue(true);
    ModalAnswerer answers;
    answers.Then([](wxDialog* d) {
        auto* options = static_cast<OptionsDialog*>(d);
        // Goes through the mouse, where most tests set values directly, so the box and the button
        // must be visible and reachable on the page shown first.
        kestro::test::ClickWithMouse(options->m_bold);
        EXPECT_TRUE(options->m_bold->GetValue());
        kestro::test::ClickWithMouse(options->m_ok);
    });
    // Showing a wxDialog sends an init event whose default handling calls TransferDataToWindow.
    // That would load the controls from the settings again and lose the tick made above before OK
    // could store it.
    EXPECT_EQ(dialog->ShowModal(), OptionsDialog::RESULT_OK);
    EXPECT_TRUE(answers.WaitDone());
    EXPECT_TRUE(config->AutoLogin);
    EXPECT_TRUE(config->Bold);
    EXPECT_TRUE(dialog->IsAppearanceChanged());
}

TEST_F(OptionsDialogTest, ViewModeQuestionAsksOnceUntilLoadedAgain)
{
    config->PendingViewMode = 1;
    Open(); // asks nothing (an unexpected box would fail the test)
    EXPECT_EQ(dialog->m_viewMode->GetSelection(), 1);

    {
        ModalAnswerer answers;
        // Two answers serve four changes of page. Cancel turns the book back and leaves the
        // question armed; OK lets the change through and disarms it, so the last two changes ask
        // nothing.
        answers.ThenPress(kBoxCancel).ThenPress(kBoxOk);
        // SetSelection sends the page events that a user's choice would send, and the question
        // depends on them.
        dialog->m_viewMode->SetSelection(0); // the user picks "Cards": Cancel
        EXPECT_EQ(dialog->m_viewMode->GetSelection(), 1);
        dialog->m_viewMode->SetSelection(0); // again: OK
        EXPECT_EQ(dialog->m_viewMode->GetSelection(), 0);
        dialog->m_viewMode->SetSelection(1); // no further question
        dialog->m_viewMode->SetSelection(0);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 2u);
        for (const auto& seen : answers.Seen()) {
            EXPECT_EQ(seen.title, "Kestrovane");
            EXPECT_EQ(seen.text, Text("MSG_DIALOG_OPTIONS_VIEWMODE_CHANGE"));
        }
    }

    // Loading the controls again arms the question again.
    dialog->TransferDataToWindow();
    // Nothing has been stored, so the pending mode is still 1. Loading turns the book back to it
    // without asking, although that is a change of page as well.
    EXPECT_EQ(dialog->m_viewMode->GetSelection(), 1);
    ModalAnswerer again;
    again.ThenPress(kBoxOk);
    dialog->m_viewMode->SetSelection(0);
    EXPECT_TRUE(again.WaitDone());
    EXPECT_EQ(again.Seen().size(), 1u);
}

TEST_F(OptionsDialogTest, LanguageNoticeComparesWithTheLanguageInEffect)
{
    ASSERT_EQ(config->Language, 2); // a fresh file is the Dutch club's
    const struct {
        int language, cardLanguage;
        // The cases run in this order on one settings object, with language 2 and card language 1
        // in effect. The last case shows what the comparison is made with: by then the pending
        // card language is 2, and going back to 1 differs from that but not from the one in
        // effect, so no notice comes.
        bool notice;
    } cases[] = {{2, 1, false}, {1, 1, true}, {2, 2, true}, {2, 1, false}};
    for (const auto& c : cases) {
        // Shows both numbers in one: language 2 with card language 1 is traced as 21.
        SCOPED_TRACE(c.language * 10 + c.cardLanguage);
        Open();
        ChooseValue(dialog->m_language, c.language);
        ChooseValue(dialog->m_cardLanguage, c.cardLanguage);
        ModalAnswerer answers;
        if (c.notice)
            answers.ThenPress(kBoxOk);
        dialog->StoreSettings();
        EXPECT_TRUE(answers.WaitDone());
        if (c.notice) {
            ASSERT_EQ(answers.Seen().size(), 1u);
            EXPECT_EQ(answers.Seen()[0].text, Text("MSG_DIALOG_OPTIONS_LANGUAGE_CHANGE"));
        }
        // Only the pending values change; the texts of this run stay.
        EXPECT_EQ(config->PendingLanguage, c.language);
        EXPECT_EQ(config->Language, 2);
        EXPECT_EQ(config->CardLanguage, 1);
        kestro::test::DestroyNow(dialog);
        dialog = nullptr;
    }
}

TEST_F(OptionsDialogTest, AppearanceFlagFollowsWhatChanged)
{
    config->ViewMode = 0; // the card view is in effect
    // A change has to differ from the fresh value to count, which is why the back of the card is
    // turned off while the other boxes are turned on. Of the two backgrounds only the one of the
    // view in effect matters: m_ccBackground belongs to the card view, so a new m_dgBackground
    // does not set the flag.
    const struct {
        const char* what;
        std::function<void(OptionsDialog&)> change;
        bool appearance;
    } cases[] = {
        {"auto login", [](OptionsDialog& d) { d.m_autoLogin->SetValue(true); }, false},
        {"default pass", [](OptionsDialog& d) { d.m_defaultPass->SetValue(true); }, false},
        {"display size", [](OptionsDialog& d) { d.m_sizeSmall->SetValue(true); }, true},
        {"bold", [](OptionsDialog& d) { d.m_bold->SetValue(true); }, true},
        {"card order", [](OptionsDialog& d) { d.m_shdc->SetValue(true); }, true},
        {"spacing", [](OptionsDialog& d) { d.m_spacing->SetValue(20); }, true},
        {"back of card", [](OptionsDialog& d) { d.m_backOfCard->SetValue(false); }, true},
        {"trumps right", [](OptionsDialog& d) { d.m_trumpsRight->SetValue(true); }, true},
        {"four colours", [](OptionsDialog& d) { d.m_fourColourDeck->SetValue(true); }, true},
        {"background in effect", [](OptionsDialog& d) { d.m_ccBackground->SetColour(*wxBLUE); }, true},
        {"other background", [](OptionsDialog& d) { d.m_dgBackground->SetColour(*wxBLUE); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives the case a settings object loaded anew, so ViewMode has to be set again after it.
        config.Restart();
        config->ViewMode = 0;
        Open();
        c.change(*dialog);
        dialog->StoreSettings();
        // Asked after StoreSettings, once the controls have been compared with the settings and
        // stored.
        EXPECT_EQ(dialog->IsAppearanceChanged(), c.appearance);
        kestro::test::DestroyNow(dialog);
        dialog = nullptr;
    }
}

// Numbers outside the expected ranges have different outcomes. Size 0 is kept, card order 3
// becomes 2, view mode 5 becomes 0, and language 7 is kept because no item is selected.
TEST_F(OptionsDialogTest, OddStoredValuesAndTheirOutcomeAtOk)
{
    config->SizeIndex = 0;
    config->CardOrder = 3;
    config->PendingViewMode = 5;
    config->PendingLanguage = 7;
    Open();
    // The hidden button of the group takes the selection for size 0. The two visible ones stay
    // off, and 0 can be stored again at OK.
    EXPECT_TRUE(dialog->m_sizeHidden->GetValue());
    EXPECT_FALSE(dialog->m_sizeSmall->GetValue());
    EXPECT_FALSE(dialog->m_sizeRegular->GetValue());
    EXPECT_FALSE(dialog->m_shcd->GetValue());
    EXPECT_FALSE(dialog->m_shdc->GetValue());
    EXPECT_EQ(dialog->m_viewMode->GetSelection(), 0);
    EXPECT_EQ(dialog->m_language->GetSelection(), wxNOT_FOUND);
    ModalAnswerer answers;
    answers.ThenPress(kBoxOk); // 7 differs from the language in effect
    dialog->StoreSettings();
    EXPECT_TRUE(answers.WaitDone());
    EXPECT_EQ(config->SizeIndex, 0);
    // With neither order button on, 2 is stored.
    EXPECT_EQ(config->CardOrder, 2);
    EXPECT_EQ(config->PendingViewMode, 0);
    // Neither language chosen: the setting stays as it was.
    EXPECT_EQ(config->PendingLanguage, 7);
}

TEST_F(OptionsDialogTest, PresetsChangeOnlyTheirOwnPicker)
{
    OpenShown();
    // Kept to show at the end that clicking presets has not touched the settings.
    const RgbColour cc = config->CCBackgroundColour, dg = config->DGBackgroundColour;
    const int ccIds[] = {OptionsDialog::ID_CC_PRESET_1, OptionsDialog::ID_CC_PRESET_2, OptionsDialog::ID_CC_PRESET_3};
    const int dgIds[] = {OptionsDialog::ID_DG_PRESET_1, OptionsDialog::ID_DG_PRESET_2, OptionsDialog::ID_DG_PRESET_3};
    for (int i = 0; i < 3; ++i) {
        // Black marks the picker that must not change: if it is still black after the click, the
        // preset went to its own picker only. The second half of the loop does the same the other
        // way round.
        dialog->m_dgBackground->SetColour(*wxBLACK);
        Click(ccIds[i]);
        EXPECT_EQ(PickerColour(dialog->m_ccBackground), config->BackgroundPresets[i]);
        EXPECT_EQ(PickerColour(dialog->m_dgBackground), RgbColour(0, 0, 0));
        dialog->m_ccBackground->SetColour(*wxBLACK);
        Click(dgIds[i]);
        EXPECT_EQ(PickerColour(dialog->m_dgBackground), config->BackgroundPresets[i]);
        EXPECT_EQ(PickerColour(dialog->m_ccBackground), RgbColour(0, 0, 0));
    }
    EXPECT_EQ(config->BackgroundPresets[1], RgbColour(192, 220, 192));
    // The settings change only at OK.
    EXPECT_EQ(config->CCBackgroundColour, cc);
    EXPECT_EQ(config->DGBackgroundColour, dg);
}

TEST_F(OptionsDialogTest, PlayByKeyboardEnablesAutoAccept)
{
    OpenShown();
    EXPECT_FALSE(dialog->m_autoEnterPBK->IsEnabled());
    // The box is enabled by the handler of the check event, so SetValue alone would not be enough
    // here.
    SetCheck(dialog->m_playByKeyboard, true);
    EXPECT_TRUE(dialog->m_autoEnterPBK->IsEnabled());
    SetCheck(dialog->m_playByKeyboard, false);
    EXPECT_FALSE(dialog->m_autoEnterPBK->IsEnabled());
}

TEST_F(OptionsDialogTest, HiddenSpacingFieldIsNormalised)
{
    Open();
    // A number in range stays, and 5 and 45 move to the limits 10 and 30. Of "2x" the leading 2 is
    // kept and is not raised to 10. Text without a leading number, or no text, becomes 15.
    const struct {
        const char* typed;
        const char* result;
    } cases[] = {{"20", "20"}, {"5", "10"}, {"45", "30"}, {"2x", "2"}, {"x", "15"}, {"", "15"}};
    for (const auto& c : cases) {
        dialog->m_spacingText->ChangeValue(c.typed);
        // The field is hidden and cannot get the focus, so the event for losing it is sent by
        // hand; that event starts the correction.
        wxFocusEvent lost(wxEVT_KILL_FOCUS, OptionsDialog::ID_SPACING_TEXT);
        lost.SetEventObject(dialog->m_spacingText);
        dialog->m_spacingText->GetEventHandler()->ProcessEvent(lost);
        EXPECT_EQ(dialog->m_spacingText->GetValue(), c.result) << c.typed;
    }
}

// The spacing stays in 66ths of a card width from the slider to the table (the hidden label's
// word "pixels" is the only trace of the older unit).
TEST_F(OptionsDialogTest, CardSpacingIsIn66thsOfACard)
{
    // Gives the settings a card of a known width, so that the number of pixels can be worked out
    // without real images.
    struct Cards : CardImageSizes {
        PixelSize GetCardSize(int) const override { return {73, 97}; }
    } cards;
    config->SetCardImageSizes(&cards);
    Open();
    dialog->m_spacing->SetValue(22);
    dialog->StoreSettings();
    EXPECT_EQ(config->CardSpacing, 22);
    // Multiplied before dividing, in whole numbers: 73 * 22 is 1606, and 1606 / 66 gives 24.
    // Dividing first would give 0.
    EXPECT_EQ(config->GetCardSpacingPixels(), 73 * 22 / 66);
    // The card object is local to this test while the settings object lives on in the fixture, so
    // the pointer is taken out before it goes stale.
    config->SetCardImageSizes(nullptr);
}

} // namespace

namespace {

// Adds file helpers for the tests of backup, restore and the two clearing actions.
class OptionsActionsTest : public OptionsDialogTest
{
protected:
    wxString Backup(const char* name) const { return config.Folder().File(name); }
    std::string Read(const wxString& path) const
    {
        // Binary, so the text is compared as it was written. A file that cannot be opened gives an
        // empty string.
        std::ifstream in(path.ToStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(OptionsActionsTest, BackupWritesTheSettingsObjectAndTellsWhere)
{
    OpenShown();
    // Cancelled selector: nothing written, nothing shown.
    chosenFiles.push_back(wxString());
    // No answer is queued, so a message box after the cancelled selector would fail the test.
    Click(OptionsDialog::ID_BACKUP);
    ASSERT_EQ(requests.size(), 1u);
    // The reference holds only until the next click that opens the selector, because adding to the
    // vector may move its elements.
    const FileSelectorRequest& request = requests[0];
    EXPECT_EQ(request.message, Text("FDIALOGOPTIONS_CHOOSE_BACKUP_FILE"));
    EXPECT_EQ(request.defaultDir, wxFileName::GetHomeDir());
    EXPECT_EQ(request.defaultName, "KestrovaneSettings.reg");
    EXPECT_EQ(request.extension, "reg");
    EXPECT_EQ(request.wildcard, "*.reg");
    EXPECT_EQ(request.flags, wxFD_SAVE); // no overwrite question
    EXPECT_EQ(request.parent, dialog);

    // Edits not stored by OK are not part of the backup.
    config->AutoLogin = true;
    // This edit is in the dialog only, while AutoLogin was changed in the settings object. The
    // file must therefore show 0 for the first and 1 for the second.
    dialog->m_defaultPass->SetValue(true);
    const wxString path = Backup("mine.reg");
    chosenFiles.push_back(path);
    {
        ModalAnswerer answers;
        answers.ThenPress(kBoxOk);
        Click(OptionsDialog::ID_BACKUP);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 1u);
        wxString expected = Text("FDIALOGOPTIONS_BACKUP_OK");
        // The text table marks the place of the path with \1.
        expected.Replace("\\1", path);
        EXPECT_EQ(answers.Seen()[0].text, expected);
        // Checks the path's own line and its quotes apart from the text table, which the
        // comparison above takes for granted.
        EXPECT_NE(answers.Seen()[0].text.Find("\n'" + path + "'."), wxNOT_FOUND);
    }
    const std::string text = Read(path);
    EXPECT_NE(text.find("\"AutoLogin\"=\"1\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"DefaultPass\"=\"0\""), std::string::npos) << text;
    struct stat info {
    };
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    // The mask leaves out the file type. The mode 0600 lets only the owner read and write the
    // backup.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A folder that is not there: the failure notice.
    chosenFiles.push_back(Backup("missing/folder/x.reg"));
    {
        ModalAnswerer answers;
        answers.ThenPress(kBoxOk);
        Click(OptionsDialog::ID_BACKUP);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].text, Text("FDIALOGOPTIONS_BACKUP_FAILED"));
    }
}

TEST_F(OptionsActionsTest, RestoreWhileOfflineReloadsTheControls)
{
    // A backup with other values, then the settings change again.
    config->DefaultPass = true;
    config->AutoLogin = true;
    config->PendingViewMode = 1;
    config->CardSpacing = 25;
    const wxString path = Backup("restore.reg");
    // Taken while the settings have their first values; the lines after it change them, so that a
    // restore has something to bring back.
    ASSERT_TRUE(config->BackupToFile(path));
    config->DefaultPass = false;
    config->AutoLogin = false;
    config->Save();
    config->PendingViewMode = 0;
    config->CardSpacing = 15;

    // Offline there is no club to leave, so neither the question nor LeaveClub is expected.
    application.user.locationState = LOCATION_OFFLINE;
    OpenShown();
    EXPECT_FALSE(dialog->m_defaultPass->GetValue());
    chosenFiles.push_back(path);
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* box) {
            // The picture has to be taken before the press, which closes the box.
            kestro::test::SaveScreenshot(box, "options_restore_notice");
            kestro::test::PressButton(box, kBoxOk);
        }); // the restored notice, and no view-mode question
        Click(OptionsDialog::ID_RESTORE);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 1u);
        // The notice says what a restore leaves as it was.
        EXPECT_EQ(answers.Seen()[0].text,
                  Text("FDIALOGOPTIONS_RESTORE_OK") + "\n" + Text("FDIALOGOPTIONS_RESTORE_KEPT"));
    }
    EXPECT_EQ(mainWindow.leaveCalls, 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].flags, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(requests[0].defaultName, "KestrovaneSettings.reg");
    EXPECT_TRUE(config->DefaultPass);
    EXPECT_TRUE(dialog->m_defaultPass->GetValue());
    // Automatic log-in is never taken from a file.
    EXPECT_FALSE(config->AutoLogin);
    // The backup was made with AutoLogin on and false was saved afterwards, so an unticked box
    // shows that the file's value was passed over.
    EXPECT_FALSE(dialog->m_autoLogin->GetValue());
    EXPECT_EQ(dialog->m_spacing->GetValue(), 25);
    // The page comes from the backup's view mode 1, where the dialog had opened with 0.
    EXPECT_EQ(dialog->m_viewMode->GetSelection(), 1);
    // The question is armed again.
    {
        ModalAnswerer answers;
        answers.ThenPress(kBoxCancel);
        dialog->m_viewMode->SetSelection(0);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen().size(), 1u);
    }
}

TEST_F(OptionsActionsTest, RefusedRestoreChangesNothing)
{
    application.user.locationState = LOCATION_OFFLINE;
    config->AutoLogin = true;
    config->Save();
    // The comparison is made on the text of the file, so what was saved must have reached it
    // first.
    config->Flush();
    const std::string before = config.FileText();
    const struct {
        const char* name;
        const char* content; // null: no such file
        // In the first file the line for Bold lacks the quotes that the .reg form wants around a
        // name. The line before it would turn AutoLogin off, so AutoLogin staying on shows that
        // the file is refused as a whole. The third file has another form and gets a notice of its
        // own.
        const char* notice;
    } cases[] = {
        // A refused line after a good one: nothing of the file is written.
        {"refused.reg",
         "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Kestrovane\\Preferences]\n"
         "\"AutoLogin\"=\"0\"\nBold=1\n",
         "FDIALOGOPTIONS_RESTORE_FAILED"},
        {"absent.reg", nullptr, "FDIALOGOPTIONS_RESTORE_FAILED"},
        {"KestrovaneSettings.txt", "[Preferences]\nAutoLogin=0\n", "FDIALOGOPTIONS_OLD_BACKUP_FILE"},
    };
    OpenShown();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = Backup(c.name);
        // With null the file is left unmade. Otherwise the temporary stream closes at the end of
        // its statement, so the content is on disk before the restore reads it.
        if (c.content)
            std::ofstream(path.ToStdString(), std::ios::binary) << c.content;
        chosenFiles.push_back(path);
        ModalAnswerer answers;
        answers.ThenPress(kBoxOk);
        Click(OptionsDialog::ID_RESTORE);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].text, Text(c.notice));
        EXPECT_TRUE(config->AutoLogin);
        // Brings out anything the refused restore might have written to the preferences, so that
        // the comparison would show it.
        config->Flush();
        EXPECT_EQ(config.FileText(), before);
    }
    // A cancelled selector: nothing at all.
    chosenFiles.push_back(wxString());
    Click(OptionsDialog::ID_RESTORE);
    EXPECT_EQ(config.FileText(), before);
}

TEST_F(OptionsActionsTest, RestoreAtATableLeavesTheClubFirst)
{
    config->AutoLogin = true;
    const wxString path = Backup("table.reg");
    ASSERT_TRUE(config->BackupToFile(path));
    config->AutoLogin = false;
    application.user.locationState = LOCATION_TABLE_HOST;
    OpenShown();
    const wxString question = Text("FDIALOGOPTIONS_LEAVE_CLUB");

    // Cancel at the question: nothing, not even the selector.
    {
        // No path is queued at this point, so opening the selector would fail the test as well.
        ModalAnswerer answers;
        answers.ThenPress(kBoxCancel);
        Click(OptionsDialog::ID_RESTORE);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].text, question);
    }
    EXPECT_EQ(mainWindow.leaveCalls, 0);
    // OK, but the user declines to leave the table.
    mainWindow.leaveAnswer = false;
    {
        ModalAnswerer answers;
        answers.ThenPress(kBoxOk);
        Click(OptionsDialog::ID_RESTORE);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_EQ(mainWindow.leaveCalls, 1);
    // The order is question, LeaveClub, selector: a refusal to leave ends the action before a file
    // is asked for.
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(config->AutoLogin);
    // OK and left: the restore goes ahead.
    mainWindow.leaveAnswer = true;
    chosenFiles.push_back(path);
    {
        ModalAnswerer answers;
        // The first press answers the question about leaving, the second closes the notice after
        // the restore.
        answers.ThenPress(kBoxOk).ThenPress(kBoxOk);
        Click(OptionsDialog::ID_RESTORE);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 2u);
        // Only the beginning is compared, because the notice goes on with a part about what a
        // restore keeps.
        EXPECT_TRUE(answers.Seen()[1].text.StartsWith(Text("FDIALOGOPTIONS_RESTORE_OK")));
    }
    // One call from the refused attempt and one from this one.
    EXPECT_EQ(mainWindow.leaveCalls, 2);
    EXPECT_TRUE(config->AutoLogin);
}

TEST_F(OptionsActionsTest, ClearSettingsTakesEffectAtTheNextStart)
{
    const Account account("alice", "secret", 2);
    config->AddAccount(account);
    config->SaveAccounts();
    config->AutoLogin = true;
    config->Save();
    // The password is kept in the credential store under this key and not only in the settings, so
    // clearing has to be checked there too.
    const wxString key = CConfig::AccountKey(account);
    ASSERT_TRUE(config.Credentials().Has(key));

    OpenShown();
    // Cancel: nothing marked.
    {
        ModalAnswerer answers;
        answers.ThenPress(kBoxCancel);
        Click(OptionsDialog::ID_CLEAR_SETTINGS);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].text, Text("FDIALOGOPTIONS_CLEAR_SETTINGS_WARNING"));
    }
    EXPECT_EQ(Prefs("/Erase"), "");
    // OK: marked for the next start, the restart notice; the running program keeps its settings.
    {
        ModalAnswerer answers;
        // The first press accepts the warning, the second closes the notice about restarting.
        answers.ThenPress(kBoxOk).ThenPress(kBoxOk);
        Click(OptionsDialog::ID_CLEAR_SETTINGS);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 2u);
        EXPECT_EQ(answers.Seen()[1].text, Text("FDIALOGOPTIONS_RESTART"));
    }
    // The action sets only this mark. The settings and accounts in memory stay usable until the
    // program ends.
    EXPECT_EQ(Prefs("/Erase"), "1");
    EXPECT_TRUE(config->AutoLogin);
    EXPECT_EQ(config->SavedAccounts.size(), 1u);
    // OK in the dialog saves as usual; the next start erases all, the saved password included.
    dialog->StoreSettings();
    // Saving after the mark was set must neither remove it nor bring the old values back at the
    // next start.
    config->Save();
    // Destroyed before Restart, so that no dialog lives on across the change of the settings
    // object.
    kestro::test::DestroyNow(dialog);
    dialog = nullptr;
    config.Restart();
    EXPECT_FALSE(config->AutoLogin);
    EXPECT_TRUE(config->SavedAccounts.empty());
    EXPECT_FALSE(config.Credentials().Has(key));
}

TEST_F(OptionsActionsTest, ClearScreenSettingsTakesEffectAtTheNextStart)
{
    config->CardSpacing = 25;
    config->Save();
    // Stands for the remembered screen layout; 300 is a number to recognise it by after the
    // clearing.
    config->SetFormSetting("splitTable", 300);
    OpenShown();
    {
        ModalAnswerer answers;
        answers.ThenPress(kBoxCancel);
        Click(OptionsDialog::ID_CLEAR_FRAME_SETTINGS);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].text, Text("FDIALOGOPTIONS_CLEAR_FRAME_SETTINGS_WARNING"));
    }
    EXPECT_EQ(Prefs("/FormSettings/Erase"), "");
    {
        ModalAnswerer answers;
        answers.ThenPress(kBoxOk).ThenPress(kBoxOk);
        Click(OptionsDialog::ID_CLEAR_FRAME_SETTINGS);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 2u);
        EXPECT_EQ(answers.Seen()[1].text, Text("FDIALOGOPTIONS_RESTART"));
    }
    // A mark of its own under FormSettings, apart from the one that clears all settings.
    EXPECT_EQ(Prefs("/FormSettings/Erase"), "1");
    // The stored layout can still be read in this run, since the erasing waits for the next start.
    EXPECT_EQ(config->GetFormSetting("splitTable"), 300);
    kestro::test::DestroyNow(dialog);
    dialog = nullptr;
    config.Restart();
    // GetFormSetting gives -1 for a name that has no stored value.
    EXPECT_EQ(config->GetFormSetting("splitTable"), -1);
    // The spacing saved as 25 is back at 15, so this action reaches further than the form settings
    // alone.
    EXPECT_EQ(config->CardSpacing, 15);
}

} // namespace

// The options dialog under the test display: every page and control with its captions in both
// languages, loading and storing every setting, OK and Cancel, the questions and notices, and the
// four actions on the settings as a whole. Writes the screenshots of every page.
#include "settingsui/fileselector.h"
#include "settingsui/fonts.h"
#include "settingsui/mainwindowservices.h"
#include "settingsui/optionsdialog.h"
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

// Opens the options dialog with its surroundings replaced and compares what it shows with the text
// table. The fixture puts its own fonts, application, main window and file selector in the
// program's global places before a test, and hands the earlier ones back afterwards. A test sets
// up the fakes and settings, opens the dialog, then acts on it or reads its controls through the
// fixture's helpers. The caption test runs once for each language and saves a picture of each page
// along the way.
const int kBoxOk = MessageDialog::ID_OK;
const int kBoxCancel = MessageDialog::ID_CANCEL;

// The own user, at the location the test chooses.
class FakeApplication : public ModelApplication
{
public:
    // The pointer leads to the member below, so a test can edit user directly and the dialog's
    // next call sees the change.
    const User* GetOwnUser() const override { return &user; }
    User user;
};

// The main window's LeaveClub, answering as the test chooses.
class FakeMainWindow : public MainWindowServices
{
public:
    bool LeaveClub() override
    {
        // Counted before answering, so a test can tell a refusal from a question that was not
        // asked.
        ++leaveCalls;
        return leaveAnswer;
    }
    int leaveCalls = 0;
    // Leaving succeeds unless a test sets this to false.
    bool leaveAnswer = true;
};

// Holds everything a dialog test shares: the settings, the fakes, the queue of file names and the
// dialog. A test fills chosenFiles before an action that asks for a file, and reads requests to
// see what was asked.
class OptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each setter returns the object that was in place, which is kept for TearDown.
        oldFonts = SetFonts(&fonts);
        oldApplication = SetModelApplication(&application);
        oldMainWindow = SetMainWindowServices(&mainWindow);
        // The function refers to this fixture, so it must be taken out again before the fixture is
        // destroyed.
        oldSelector = SetFileSelector([this](const FileSelectorRequest& request) {
            requests.push_back(request);
            // A request the test did not prepare for is reported as a failure and answered with an
            // empty path, since front() on an empty queue is undefined.
            if (chosenFiles.empty()) {
                ADD_FAILURE() << "file selector not expected";
                return wxString();
            }
            // Answers are used in the order in which they were queued, one for each request.
            const wxString path = chosenFiles.front();
            chosenFiles.pop_front();
            return path;
        });
    }
    void TearDown() override
    {
        // The dialog goes first, while the fakes it was opened with are still in place. A test
        // that opened none leaves the pointer null.
        if (dialog)
            kestro::test::DestroyNow(dialog);
        SetFileSelector(oldSelector);
        SetMainWindowServices(oldMainWindow);
        SetModelApplication(oldApplication);
        SetFonts(oldFonts);
        // A name left over means that the dialog asked for fewer files than the test prepared.
        EXPECT_TRUE(chosenFiles.empty()) << "file selector answers left";
    }

    // Creates the dialog without showing it. TearDown destroys only the dialog held in this
    // pointer, so open one per test.
    OptionsDialog* Open()
    {
        dialog = new OptionsDialog(nullptr);
        return dialog;
    }
    OptionsDialog* OpenShown()
    {
        Open();
        dialog->Show();
        // Events have to be handled before the dialog is laid out and drawn; without this, sizes
        // and pictures could be taken too early.
        Pump(100);
        return dialog;
    }
    void Click(int id)
    {
        // A failed ASSERT in a helper leaves the helper only; the calling test goes on.
        ASSERT_TRUE(kestro::test::PressButton(dialog, id)) << id;
    }
    void SetCheck(wxCheckBox* box, bool value)
    {
        // SetValue changes the box without sending an event, so the event of a real click is made
        // by hand. ProcessEvent runs the handlers before it returns, and a test can check the
        // result at once.
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        // The event's IsChecked reads this number, so it has to match the new value.
        event.SetInt(value ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // Chooses the item with this value in a language choice.
    void ChooseValue(wxChoice* choice, int value)
    {
        // The value is kept in the item's client data, as a number in place of a pointer, and need
        // not equal the item's position. Without a match the selection stays as it was;
        // SetSelection sends no event.
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            if (reinterpret_cast<intptr_t>(choice->GetClientData(i)) == value)
                choice->SetSelection(static_cast<int>(i));
    }
    wxString Text(const char* key) const { return language.Text(key); }
    // Reads the stored entry from the file configuration itself, past the fields of the settings
    // object. An absent key gives an empty string.
    std::string Prefs(const wxString& key) const
    {
        wxString value;
        config->GetFileConfig()->Read(key, &value);
        return value.ToStdString();
    }

    // Members are built in this order and destroyed in reverse, so the settings exist before the
    // language, the fonts and the fakes and outlive them.
    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage language{1};
    Fonts fonts;
    FakeApplication application;
    FakeMainWindow mainWindow;
    std::deque<wxString> chosenFiles;
    std::vector<FileSelectorRequest> requests;
    OptionsDialog* dialog = nullptr;

private:
    // Kept only to be handed back in TearDown; the fixture does not delete them.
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
    // Walks down the whole tree of child windows, so calling it on the dialog covers the controls
    // inside its books as well.
    for (wxWindow* child : window->GetChildren()) {
        const bool text = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                          dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxButton*>(child) ||
                          dynamic_cast<wxChoice*>(child);
        // IsShown gives the control's own state, not that of its parents, so controls on a page
        // that is not selected are measured too. A hidden control is skipped, but its children are
        // still visited.
        if (text && child->IsShown()) {
            const wxSize size = child->GetSize();
            const wxSize best = child->GetBestSize();
            // A caption that needs 120 pixels in a control of 100 would be cut off, and fails
            // here.
            EXPECT_GE(size.x, best.x) << child->GetLabel().utf8_str();
            EXPECT_GE(size.y, best.y) << child->GetLabel().utf8_str();
        }
        ExpectTextsFit(child);
    }
}

// The fixture already derives from Test, so only the parameter interface is added. The parameter
// is the language number, 1 for English and 2 for Dutch.
class OptionsCaptions : public OptionsDialogTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(OptionsCaptions, EveryPageAndControlInTheChosenLanguage)
{
    const int lang = GetParam();
    // The language and the pending setting are in place before the dialog is built, so it starts
    // out in the language under test and not in the fixture's English.
    kestro::test::ScopedLanguage chosen(lang);
    config->PendingLanguage = lang;
    OpenShown();
    OptionsDialog& d = *dialog;
    auto text = [&](const char* key) { return chosen.Text(key); };

    EXPECT_EQ(d.GetTitle(), text("FDIALOGOPTIONS"));
    const char* const pages[] = {"FDIALOGOPTIONS_APPEARANCE", "FDIALOGOPTIONS_PLAY",    "FDIALOGOPTIONS_CHAT",
                                 "FDIALOGOPTIONS_SOUND",      "FDIALOGOPTIONS_STARTUP", "FDIALOGOPTIONS_ADVANCED"};
    const int pageIds[] = {OptionsDialog::ID_PAGE_APPEARANCE, OptionsDialog::ID_PAGE_PLAY,
                           OptionsDialog::ID_PAGE_CHAT,       OptionsDialog::ID_PAGE_SOUND,
                           OptionsDialog::ID_PAGE_STARTUP,    OptionsDialog::ID_PAGE_ADVANCED};
    // This has to stop the test, as the loop below would otherwise ask for pages that do not
    // exist.
    ASSERT_EQ(d.m_notebook->GetPageCount(), 6u);
    EXPECT_EQ(d.m_notebook->GetId(), OptionsDialog::ID_NOTEBOOK);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(d.m_notebook->GetPageText(i), text(pages[i]));
        EXPECT_EQ(d.m_notebook->GetPage(i)->GetId(), pageIds[i]);
    }
    ASSERT_EQ(d.m_viewMode->GetPageCount(), 2u);
    EXPECT_EQ(d.m_viewMode->GetPageText(0), text("FDIALOGOPTIONS_VIEW_MODE_CARDS"));
    EXPECT_EQ(d.m_viewMode->GetPageText(1), text("FDIALOGOPTIONS_VIEW_MODE_DIAGRAM"));
    EXPECT_EQ(d.m_viewMode->GetPage(0)->GetId(), OptionsDialog::ID_PAGE_CARDS);
    EXPECT_EQ(d.m_viewMode->GetPage(1)->GetId(), OptionsDialog::ID_PAGE_DIAGRAM);

    // Checked by control and not by key, because two keys occur twice: the "show" label and the
    // background colour label each have two controls.
    const struct
    {
        wxWindow* control;
        int id; // wxID_STATIC for row labels
        const char* key;
    } captions[] = {
        {d.m_languageLabel, wxID_STATIC, "FDIALOGOPTIONS_LANGUAGE"},
        {d.m_cardLanguageLabel, wxID_STATIC, "FDIALOGOPTIONS_CARD_LANGUAGE"},
        {d.m_viewModeLabel, wxID_STATIC, "FDIALOGOPTIONS_VIEW_MODE"},
        {d.m_deckLabel, wxID_STATIC, "FDIALOGOPTIONS_COLOUR_OF_DECK"},
        {d.m_fourColourDeck, OptionsDialog::ID_FOUR_COLOUR_DECK, "FDIALOGOPTIONS_FOUR_COLOUR_DECK"},
        {d.m_sizeLabel, wxID_STATIC, "FDIALOGOPTIONS_SIZE"},
        {d.m_sizeSmall, OptionsDialog::ID_SIZE_SMALL, "FDIALOGOPTIONS_SIZE_SMALL"},
        {d.m_sizeRegular, OptionsDialog::ID_SIZE_REGULAR, "FDIALOGOPTIONS_SIZE_REGULAR"},
        {d.m_showLabel, wxID_STATIC, "FDIALOGOPTIONS_SHOW"},
        {d.m_trickCounter, OptionsDialog::ID_TRICK_COUNTER, "FDIALOGOPTIONS_TRICK_COUNTER"},
        {d.m_weightLabel, wxID_STATIC, "FDIALOGOPTIONS_FONT_WEIGHT"},
        {d.m_bold, OptionsDialog::ID_BOLD, "FDIALOGOPTIONS_FONT_BOLD"},
        {d.m_ccBackgroundLabel, wxID_STATIC, "FDIALOGOPTIONS_BACKGROUND_COLOUR"},
        {d.m_orderLabel, wxID_STATIC, "FDIALOGOPTIONS_ORDER_OF_CARDS"},
        {d.m_shcd, OptionsDialog::ID_SHCD, "FDIALOGOPTIONS_SHCD"},
        {d.m_shdc, OptionsDialog::ID_SHDC, "FDIALOGOPTIONS_SHDC"},
        {d.m_spacingLabel, wxID_STATIC, "FDIALOGOPTIONS_CARD_SPACING"},
        {d.m_pixelsLabel, wxID_STATIC, "FDIALOGOPTIONS_PIXELS"},
        {d.m_cardsShowLabel, wxID_STATIC, "FDIALOGOPTIONS_SHOW"},
        {d.m_backOfCard, OptionsDialog::ID_BACK_OF_CARD, "FDIALOGOPTIONS_BACK_OF_CARD"},
        {d.m_trumpsRight, OptionsDialog::ID_TRUMPS_RIGHT, "FDIALOGOPTIONS_TRUMPS_RIGHT"},
        {d.m_dgBackgroundLabel, wxID_STATIC, "FDIALOGOPTIONS_BACKGROUND_COLOUR"},
        {d.m_hideBidding, OptionsDialog::ID_HIDE_BIDDING, "FDIALOGOPTIONS_HIDE_BIDDING"},
        {d.m_defaultPass, OptionsDialog::ID_DEFAULT_PASS, "FDIALOGOPTIONS_DEFAULT_PASS"},
        {d.m_playByKeyboard, OptionsDialog::ID_PLAY_BY_KEYBOARD, "FDIALOGOPTIONS_PLAY_BY_KEYBOARD"},
        {d.m_autoEnterPBK, OptionsDialog::ID_AUTO_ENTER_PBK, "FDIALOGOPTIONS_AUTO_ENTER_PBK"},
        {d.m_autoShowChat, OptionsDialog::ID_AUTO_SHOW_CHAT, "FDIALOGOPTIONS_AUTO_SHOW_CHAT"},
        {d.m_chatOnTop, OptionsDialog::ID_CHAT_ON_TOP, "FDIALOGOPTIONS_CHAT_ON_TOP"},
        {d.m_beepBidding, OptionsDialog::ID_BEEP_BIDDING, "FDIALOGOPTIONS_SOUND_AT_BIDDING_TURN"},
        {d.m_beepPrivate, OptionsDialog::ID_BEEP_PRIVATE, "FDIALOGOPTIONS_SOUND_AT_PRIVATE_MESSAGES"},
        {d.m_beepPlaying, OptionsDialog::ID_BEEP_PLAYING, "FDIALOGOPTIONS_SOUND_AT_PLAYING_TURN"},
        {d.m_autoLogin, OptionsDialog::ID_AUTO_LOGIN, "FDIALOGOPTIONS_AUTO_LOGIN"},
        {d.m_autoShowTables, OptionsDialog::ID_AUTO_SHOW_TABLES, "FDIALOGOPTIONS_AUTO_SHOW_TABLES"},
        {d.m_backup, OptionsDialog::ID_BACKUP, "FDIALOGOPTIONS_BACKUP"},
        {d.m_restore, OptionsDialog::ID_RESTORE, "FDIALOGOPTIONS_RESTORE"},
        {d.m_clearSettings, OptionsDialog::ID_CLEAR_SETTINGS, "FDIALOGOPTIONS_CLEAR_SETTINGS"},
        {d.m_clearFrameSettings, OptionsDialog::ID_CLEAR_FRAME_SETTINGS, "FDIALOGOPTIONS_CLEAR_FRAME_SETTINGS"},
        {d.m_ok, OptionsDialog::ID_OK, "BUTTON_OK"},
        {d.m_cancel, OptionsDialog::ID_CANCEL, "BUTTON_CANCEL"},
    };
    for (const auto& c : captions) {
        // A null control ends the test here, before the next lines use it.
        ASSERT_NE(c.control, nullptr) << c.key;
        EXPECT_EQ(c.control->GetLabel(), text(c.key)) << c.key;
        EXPECT_EQ(c.control->GetId(), c.id) << c.key;
    }
    // Controls without captions of their own.
    const struct
    {
        wxWindow* control;
        int id;
    } ids[] = {{d.m_language, OptionsDialog::ID_LANGUAGE},        {d.m_cardLanguage, OptionsDialog::ID_CARD_LANGUAGE},
               {d.m_viewMode, OptionsDialog::ID_VIEW_MODE},        {d.m_ccBackground, OptionsDialog::ID_CC_BACKGROUND},
               {d.m_dgBackground, OptionsDialog::ID_DG_BACKGROUND}, {d.m_spacing, OptionsDialog::ID_SPACING},
               {d.m_spacingText, OptionsDialog::ID_SPACING_TEXT},   {d.m_sizeHidden, OptionsDialog::ID_SIZE_HIDDEN}};
    for (const auto& c : ids)
        EXPECT_EQ(c.control->GetId(), c.id);
    // The preset buttons keep their digits in both languages.
    for (int i = 0; i < 3; ++i) {
        // The labels are 1, 2 and 3, one more than the index.
        EXPECT_EQ(d.m_ccPreset[i]->GetLabel(), wxString::Format("%d", i + 1));
        EXPECT_EQ(d.m_dgPreset[i]->GetLabel(), wxString::Format("%d", i + 1));
    }
    // Both choices list the two language names, in the dialog's language.
    for (wxChoice* choice : {d.m_language, d.m_cardLanguage}) {
        // English comes first in both languages, so the order does not follow the translated
        // names.
        ASSERT_EQ(choice->GetCount(), 2u);
        EXPECT_EQ(choice->GetString(0), text("STR_LANGUAGE_ENGLISH"));
        EXPECT_EQ(choice->GetString(1), text("STR_LANGUAGE_DUTCH"));
    }
    // Hidden: the first size button, the spacing field and its label.
    EXPECT_FALSE(d.m_sizeHidden->IsShown());
    EXPECT_FALSE(d.m_spacingText->IsShown());
    EXPECT_FALSE(d.m_pixelsLabel->IsShown());
    // The hidden field still carries the spacing as text: 15 under fresh settings, within the
    // slider's range of 10 to 30.
    EXPECT_EQ(d.m_spacingText->GetValue(), "15");
    EXPECT_EQ(d.m_spacing->GetMin(), 10);
    EXPECT_EQ(d.m_spacing->GetMax(), 30);
    // The default item is the button that Enter presses.
    EXPECT_EQ(d.m_ok, d.GetDefaultItem());

    // Every page, and the diagram page of the view-mode book, on screen.
    const wxString prefix = lang == 2 ? "options_nl_" : "options_en_";
    // Joined to the prefix these name the pictures, such as options_en_play and options_nl_play,
    // so the two runs do not overwrite each other's files.
    const char* const names[] = {"appearance", "play", "chat", "sound", "startup", "advanced"};
    for (size_t i = 0; i < 6; ++i) {
        // ChangeSelection turns the page without sending page-change events, so no handler of the
        // dialog runs because of it.
        d.m_notebook->ChangeSelection(i);
        Pump(100);
        // Names the page in a failure message, as the same checks run for all six.
        SCOPED_TRACE(names[i]);
        ExpectTextsFit(d.m_notebook->GetPage(i));
        kestro::test::SaveScreenshot(dialog, prefix + names[i]);
    }
    // The loop ended on the last page, so the appearance page is selected again before its inner
    // book turns to the diagram.
    d.m_notebook->ChangeSelection(0);
    d.m_viewMode->ChangeSelection(1);
    Pump(100);
    ExpectTextsFit(d.m_viewMode->GetPage(1));
    kestro::test::SaveScreenshot(dialog, prefix + "appearance_diagram");
    // Called on the dialog itself, this also reaches controls outside the pages.
    ExpectTextsFit(dialog);
}

INSTANTIATE_TEST_SUITE_P(EnglishAndDutch, OptionsCaptions, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Becomes the last part of the test's name, so a failure shows the
                             // language and not a bare index.
                             return std::string(info.param == 2 ? "Dutch" : "English");
                         });

} // namespace

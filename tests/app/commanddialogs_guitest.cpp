// The main window's command dialogs, each opened through its menu command: the one-line questions
// of the hosting menu, serving a table, the options, a played game, the quick-match setup and the
// previous-trick toggle. What they send is recorded instead of written to a connection.
#include "appfixture.h"

#include <wx/menu.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/file.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/menu.h"
#include "app/menuids.h"
#include "competitions/carouselsetupdialog.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/servetabledialog.h"
#include "model/carousel.h"
#include "protocol/messages.h"
#include "protocol/serverrequest.h"
#include "options/optionsdialog.h"
#include "table/tablecontroller.h"
#include "widgets/inputdialog.h"

namespace {

using apptest::Fields;

// The main window with its real command dialogs.
class DialogFrame : public apptest::RecordingFrame
{
public:
    void ShowOptionsDialog() override { ClientFrame::ShowOptionsDialog(); }
    void ShowServeTableDialog() override { ClientFrame::ShowServeTableDialog(); }
    void ShowTransferTableDialog() override { ClientFrame::ShowTransferTableDialog(); }
    void ShowRemoveUserDialog() override { ClientFrame::ShowRemoveUserDialog(); }
    void ShowCreateLinkedTableDialog() override { ClientFrame::ShowCreateLinkedTableDialog(); }
    void ShowCommentatorDialog(bool set) override { ClientFrame::ShowCommentatorDialog(set); }
    void ShowSelectCourseDialog() override { ClientFrame::ShowSelectCourseDialog(); }
    void ShowPreviousTrick(bool show) override { ClientFrame::ShowPreviousTrick(show); }
    void ShowViewPlayedGameDialog() override { ClientFrame::ShowViewPlayedGameDialog(); }

    // The messages sent, each as its code followed by its body's fields.
    std::vector<std::vector<wxString>> Messages() const
    {
        std::vector<std::vector<wxString>> out;
        for (const wxString& message : sent) {
            auto fields = Fields(message);
            if (fields.size() > 1)
                out.emplace_back(fields.begin() + 1, fields.end());
        }
        return out;
    }
};

class CommandDialogs : public apptest::AppTest
{
protected:
    DialogFrame* MakeDialogFrame()
    {
        dialogs = StartFrame(new DialogFrame(), false);
        return dialogs;
    }
    // A menu command as the toolkit delivers it.
    void Command(int id, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(checked ? 1 : 0);
        // A click in the menu has turned the check item already and comes from its menu.
        if (wxMenuItem* item = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(id) : nullptr) {
            if (item->IsCheckable())
                item->Check(checked);
            event.SetEventObject(item->GetMenu());
        }
        frame->GetEventHandler()->ProcessEvent(event);
    }
    static wxString Code(long code) { return wxString::Format("%ld", code); }

    DialogFrame* dialogs = nullptr;
};

TEST_F(CommandDialogs, OneLineQuestionsSendTheirCommandOnlyForATypedName)
{
    MakeDialogFrame();
    // The member's table as the table messages leave it: its host is known, the name field of a
    // table record stays empty (a table is named after its host).
    frame->GetController()->host = "Quiet";
    ASSERT_TRUE(frame->GetController()->tableName.empty());
    struct Case {
        int menuId;
        const char* title;
        const char* prompt;
        const char* typed;
        int end;
        std::vector<wxString> message; // empty: nothing sent
    };
    const std::vector<Case> cases = {
        {ID_HOSTING_TRANSFER, "Transfer table", "New host:", "Tess", 4, {Code(CMD_NEW_HOST), "Quiet", "Tess"}},
        {ID_HOSTING_COURSE_SELECT, "Select course", "Course ID:", "C12 ", 4, {Code(CMD_COURSE_SELECT), "C12"}},
        {ID_HOSTING_CREATE_LINKED_TABLE,
         "Delegate 2nd table",
         "Host 2nd table:",
         "Ann",
         4,
         {Code(CMD_CREATE_LINKED_TABLE), "Ann", ""}},
        {ID_HOSTING_REMOVE_USER, "Remove user", "Name:", "Bob", 4, {Code(CMD_REMOVE_USER), "Bob"}},
        {ID_HOSTING_SET_COMMENTATOR,
         "Set commentator",
         "Commentator:",
         "Cy",
         4,
         {Code(CMD_SET_COMMENTATOR), "1", "Cy"}},
        {ID_HOSTING_REMOVE_COMMENTATOR,
         "Set commentator",
         "Commentator:",
         "Cy",
         4,
         {Code(CMD_SET_COMMENTATOR), "0", "Cy"}},
        // A user name is cut at 8 characters as it is typed.
        {ID_HOSTING_REMOVE_USER, "Remove user", "Name:", "Wilhelmina", 4, {Code(CMD_REMOVE_USER), "Wilhelmi"}},
        // Blanks only, and Cancel, send nothing.
        {ID_HOSTING_TRANSFER, "Transfer table", "New host:", "   ", 4, {}},
        {ID_HOSTING_COURSE_SELECT, "Select course", "Course ID:", "C12", 16, {}},
        {ID_HOSTING_SET_COMMENTATOR, "Set commentator", "Commentator:", "Cy", 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%d %s %d", c.menuId, c.typed, c.end).ToStdString());
        dialogs->sent.clear();
        wxString prompt;
        {
            kestro::test::ModalAnswerer answers;
            answers.Then([&](wxDialog* dialog) {
                auto* input = dynamic_cast<InputDialog*>(dialog);
                ASSERT_TRUE(input);
                EXPECT_TRUE(input->m_text->GetValue().empty());
                prompt = input->m_prompt->GetLabel();
                input->m_text->SetFocus();
                // Typed letter by letter, as the limit applies to typing.
                for (wxUniChar letter : wxString(c.typed))
                    input->m_text->WriteText(wxString(letter));
                if (c.menuId == ID_HOSTING_TRANSFER && c.end == 4 && !wxString(c.typed).Trim().empty())
                    kestro::test::SaveScreenshot(dialog, "command_transfer_table");
                // The OK button shares its id with the dialog: click the button itself.
                wxButton* button = c.end == 4 ? input->m_ok : input->m_cancel;
                wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                click.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(click);
            });
            Command(c.menuId);
            EXPECT_TRUE(answers.WaitDone());
            ASSERT_EQ(answers.Seen().size(), 1u);
            EXPECT_EQ(answers.Seen()[0].title, c.title);
        }
        EXPECT_EQ(prompt, c.prompt);
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs->Messages().empty());
        } else {
            ASSERT_EQ(dialogs->Messages().size(), 1u);
            EXPECT_EQ(dialogs->Messages()[0], c.message);
        }
    }
}

TEST_F(CommandDialogs, ServingATableSendsTheTableTheDialogFilled)
{
    MakeDialogFrame();
    {
        kestro::test::ModalAnswerer answers;
        answers.Then([](wxDialog* dialog) {
            auto* serve = dynamic_cast<ServeTableDialog*>(dialog);
            ASSERT_TRUE(serve);
            EXPECT_EQ(serve->GetParent(), g_clientFrame);
            serve->m_butler->SetValue(true);
            serve->m_undo->SetValue(true);
            kestro::test::SaveScreenshot(dialog, "command_serve_table");
            kestro::test::PressButton(dialog, ServeTableDialog::ID_OK);
        });
        Command(ID_HOSTING_SERVE);
        EXPECT_TRUE(answers.WaitDone());
    }
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    const auto message = dialogs->Messages()[0];
    ASSERT_GE(message.size(), 3u);
    EXPECT_EQ(message[0], Code(CMD_SERVE_TABLE));
    // The dialog is destroyed afterwards.
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !wxWindow::FindWindowById(10141, frame); }));

    dialogs->sent.clear();
    {
        kestro::test::ModalAnswerer answers;
        answers.ThenPress(ServeTableDialog::ID_CANCEL);
        Command(ID_HOSTING_SERVE);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST_F(CommandDialogs, OptionsAreSavedOnlyAfterOk)
{
    MakeDialogFrame();
    config->PendingLanguage = config->Language;
    config->PendingCardLanguage = config->CardLanguage;
    // A setting the dialog does not show tells whether the settings went to the file.
    auto saved = [this](const wxString& partner) {
        config->Flush();
        wxFile file(dir.File("Kestrovane.conf"));
        wxString text;
        return file.IsOpened() && file.ReadAll(&text) && text.Contains("PellquistPartner=" + partner);
    };
    const bool deck = config->FourColourDeck;
    struct Case {
        int button;
        bool change;
        const char* partner;
    };
    const std::vector<Case> cases = {
        {OptionsDialog::ID_CANCEL, true, "Cancelled"},
        // A drawing setting changed: saved, and the table drawn again in its sizes.
        {OptionsDialog::ID_OK, true, "Changed"},
        {OptionsDialog::ID_OK, false, "Unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partner);
        config->PellquistPartner = c.partner;
        const bool before = config->FourColourDeck;
        {
            kestro::test::ModalAnswerer answers;
            answers.Then([&c](wxDialog* dialog) {
                auto* options = dynamic_cast<OptionsDialog*>(dialog);
                ASSERT_TRUE(options);
                if (c.change)
                    options->m_fourColourDeck->SetValue(!options->m_fourColourDeck->GetValue());
                kestro::test::PressButton(dialog, c.button);
            });
            Command(ID_CLUB_OPTIONS);
            EXPECT_TRUE(answers.WaitDone());
        }
        const bool ok = c.button == OptionsDialog::ID_OK;
        EXPECT_EQ(config->FourColourDeck, ok && c.change ? !before : before);
        EXPECT_EQ(saved(c.partner), ok);
    }
    EXPECT_EQ(config->FourColourDeck, !deck);
}

TEST_F(CommandDialogs, PlayedGameDialogPresetsTheTypeChosenLast)
{
    MakeDialogFrame();
    struct Case {
        int end;
        int type;
        int number;
        int presetSeen;
        bool sends;
    };
    // Pairs first; Butler chosen; then the preset is Butler, also after a Cancel.
    const std::vector<Case> cases = {{4, 2, 7, 1, true}, {16, 1, 3, 2, false}, {4, 1, 12, 2, true}, {4, 1, 1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        dialogs->sent.clear();
        int preset = 0;
        {
            kestro::test::ModalAnswerer answers;
            answers.Then([&](wxDialog* dialog) {
                auto* played = dynamic_cast<ViewPlayedGameDialog*>(dialog);
                ASSERT_TRUE(played);
                preset = played->GetType();
                played->SetType(c.type);
                played->GetNumberField()->SetValue(wxString::Format("%d", c.number));
                dialog->EndModal(c.end);
            });
            Command(ID_VIEW_PLAYED_GAME);
            EXPECT_TRUE(answers.WaitDone());
        }
        EXPECT_EQ(preset, c.presetSeen);
        if (c.sends) {
            ASSERT_EQ(dialogs->Messages().size(), 1u);
            EXPECT_EQ(dialogs->Messages()[0],
                      (std::vector<wxString>{Code(CMD_BOARD_RESULT_GET_BY_NR), "0", Code(c.type), Code(c.number)}));
        } else {
            EXPECT_TRUE(dialogs->Messages().empty());
        }
    }
}

TEST_F(CommandDialogs, QuickMatchRegistrationSavesTheChoicesAndSendsThem)
{
    MakeDialogFrame();
    config->PellquistPartner = "Ann";
    config->PellquistKeepTable = true;
    config->PellquistScoringMethod = 2;
    Carousel& carousel = frame->GetServerRequest()->GetCarousel();
    carousel.SetAvailability(2, false);
    const size_t watchers = carousel.observers.size();
    struct Case {
        bool withPartner;
        int button;         // the button pressed after filling in
        const char* typed;  // typed into the partner field (null: left as it opened)
        int radio;          // the radio button checked (0: left as it opened)
        const char* opened; // what the partner field held when it opened
        int sentScoring;
        const char* sentPartner;
        const char* savedPartner;
    };
    const std::vector<Case> cases = {
        {true, CarouselSetupDialog::ID_OK, "Bob", CarouselSetupPanel::ID_BUTLER, "Ann", 2, "Bob", "Bob"},
        // Alone: no partner row, an empty name sent; the stored partner stays.
        {false, CarouselSetupDialog::ID_OK, nullptr, 0, "", -1, "", "Bob"},
        {true, CarouselSetupDialog::ID_OK, nullptr, CarouselSetupPanel::ID_MATCHPOINTS, "Bob", 1, "Bob", "Bob"},
        {true, CarouselSetupDialog::ID_CANCEL, "Cy", CarouselSetupPanel::ID_MATCHPOINTS, "Bob", 0, nullptr, "Bob"},
    };
    bool keepPartner = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("with partner %d, button %d", c.withPartner, c.button));
        dialogs->sent.clear();
        const int scoringBefore = config->PellquistScoringMethod;
        struct Seen {
            int id = 0;
            int width = 0;
            wxString partner;
            int scoring = 0;
            bool partnerShown = false;
        } seen;
        {
            kestro::test::ModalAnswerer answers;
            answers.Then([&](wxDialog* dialog) {
                auto* setup = dynamic_cast<CarouselSetupDialog*>(dialog);
                ASSERT_TRUE(setup);
                seen = {setup->GetId(), setup->GetSize().GetWidth(), setup->GetPartnerName(), setup->GetScoringMethod(),
                        setup->m_form->m_partner->IsShown()};
                if (c.typed)
                    setup->m_form->m_partner->ChangeValue(c.typed);
                if (c.radio)
                    static_cast<wxRadioButton*>(setup->FindWindow(c.radio))->SetValue(true);
                kestro::test::PressButton(setup, c.button);
            });
            frame->ShowCarouselSetup(c.withPartner);
            EXPECT_TRUE(answers.WaitDone());
        }
        EXPECT_EQ(seen.id, 10242);
        EXPECT_GE(seen.width, 400);
        EXPECT_EQ(seen.scoring, -1) << "always opens on no preference";
        EXPECT_EQ(seen.partner, c.opened);
        EXPECT_EQ(seen.partnerShown, c.withPartner);
        EXPECT_EQ(config->PellquistPartner, c.savedPartner);
        if (c.sentPartner) {
            keepPartner = c.withPartner;
            EXPECT_EQ(config->PellquistScoringMethod, c.sentScoring);
            EXPECT_FALSE(config->PellquistKeepTable);
            ASSERT_EQ(dialogs->Messages().size(), 1u);
            EXPECT_EQ(dialogs->Messages()[0],
                      (std::vector<wxString>{Code(CLI_CAROUSEL_PARTICIPATE), Code(c.sentScoring), c.sentPartner, "0"}));
        } else {
            EXPECT_EQ(config->PellquistScoringMethod, scoringBefore);
            EXPECT_TRUE(dialogs->Messages().empty());
        }
        EXPECT_EQ(carousel.GetUserSetting(1), keepPartner);
    }
    kestro::test::RunQueued();
    EXPECT_EQ(carousel.observers.size(), watchers) << "the dialogs stopped watching when they went";
}

TEST_F(CommandDialogs, QuickMatchRegistrationIsRefusedOrClosedWhenItCannotBeMade)
{
    MakeDialogFrame();
    Carousel& carousel = frame->GetServerRequest()->GetCarousel();
    const size_t watchers = carousel.observers.size();
    config->PellquistPartner = "Ann";

    // Not available, or registered already: no dialog at all (the answerer has no answer, so a
    // dialog that opened would fail the test), nothing sent, nothing saved.
    for (int registration : {0, 2}) {
        carousel.SetAvailability(registration == 0 ? 0 : 1, false);
        carousel.SetRegistrationState(registration, 0, "");
        dialogs->sent.clear();
        {
            kestro::test::ModalAnswerer none;
            frame->ShowCarouselSetup(true);
            frame->ShowCarouselSetup(false);
            EXPECT_TRUE(none.Seen().empty());
        }
        EXPECT_TRUE(dialogs->Messages().empty());
    }
    carousel.SetRegistrationState(0, 0, "");

    // Matchpoints only: Butler cannot be chosen; no preference and matchpoints can.
    carousel.SetAvailability(1, false);
    {
        bool butler = true, matchpoints = false, noPreference = false;
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            auto* setup = static_cast<CarouselSetupDialog*>(dialog);
            butler = setup->m_form->m_butler->IsEnabled();
            matchpoints = setup->m_form->m_matchpoints->IsEnabled();
            noPreference = setup->m_form->m_noPreference->IsEnabled() && setup->m_form->m_noPreference->GetValue();
            kestro::test::PressButton(setup, CarouselSetupDialog::ID_CANCEL);
        });
        frame->ShowCarouselSetup(false);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_FALSE(butler);
        EXPECT_TRUE(matchpoints);
        EXPECT_TRUE(noPreference);
    }

    // With a partner, OK with an empty name keeps the dialog open; a registration reported by
    // the server while it is open closes it, and nothing is sent.
    dialogs->sent.clear();
    bool stillOpen = false;
    {
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            auto* setup = static_cast<CarouselSetupDialog*>(dialog);
            setup->m_form->m_partner->ChangeValue("");
            kestro::test::PressButton(setup, CarouselSetupDialog::ID_OK);
            kestro::test::Pump(50);
            stillOpen = setup->IsModal();
            setup->m_form->m_partner->ChangeValue("Bob");
            carousel.SetRegistrationState(3, 0, "Bob");
        });
        frame->ShowCarouselSetup(true);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(dialogs->Messages().empty());
    EXPECT_EQ(config->PellquistPartner, "Ann");

    // The quick match ending while the dialog is open closes it as well.
    carousel.SetRegistrationState(0, 0, "");
    {
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog*) { carousel.SetAvailability(0, false); });
        frame->ShowCarouselSetup(false);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_TRUE(dialogs->Messages().empty());
    kestro::test::RunQueued();
    EXPECT_EQ(carousel.observers.size(), watchers);
}

TEST_F(CommandDialogs, PreviousTrickMenuItemFollowsWhatTheTableShows)
{
    MakeDialogFrame();
    // No trick played yet: the table cannot show a previous trick, so the item stays unchecked.
    Command(ID_PLAYING_VIEW_PREVIOUS_TRICK, true);
    EXPECT_FALSE(frame->GetMenu()->IsChecked(ID_PLAYING_VIEW_PREVIOUS_TRICK));
    frame->GetMenu()->Check(ID_PLAYING_VIEW_PREVIOUS_TRICK, true);
    Command(ID_PLAYING_VIEW_PREVIOUS_TRICK, false);
    EXPECT_FALSE(frame->GetMenu()->IsChecked(ID_PLAYING_VIEW_PREVIOUS_TRICK));
}

} // namespace

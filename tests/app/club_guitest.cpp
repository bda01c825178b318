// The club as a member meets it against the stand-in server process, started as the run command
// starts it: the program's own main window and the windows a person opens from it, with no
// recording fake in between. The tables window on log-in; the own identity card filled, edited and
// seen again after the program is started anew; another member's card, a search and a contact; a
// convention card made from a template, saved, renamed and listed again after a restart.
#include "clubfixture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/menuids.h"
#include "chat/communicationpanel.h"
#include "widgets/richtextctrl.h"
#include "conventions/conventioncarddefaults.h"
#include "conventionsui/conventioncardeditdialog.h"
#include "conventionsui/conventioncardeditpanel.h"
#include "conventionsui/conventioncardtemplatedialog.h"
#include "lobby/contactlistctrl.h"
#include "lobby/contactdialog.h"
#include "lobby/contactsframe.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "localserver/serverprocess.h"
#include "widgets/buttonpanel.h"
#include "widgets/inputdialog.h"

namespace {

using clubtest::Club;
using kestro::test::ClickWithMouse;
using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

TEST_F(Club, TheTablesWindowListsTheActivitysTablesOnLogIn)
{
    StartProgram();
    TablesFrame* tables = main->GetTablesFrame();
    ASSERT_TRUE(tables);
    ASSERT_TRUE(PumpUntil([&] { return tables->IsShown(); }, 5000)) << "the tables window after the log-in";
    // No Refresh pressed: the lobby row and the stand-ins' two tables of free play.
    ASSERT_TRUE(PumpUntil([&] { return tables->m_tables->GetItemCount() >= 3; }, 5000)) << ServerLog();
    EXPECT_GE(tables->m_activities->GetItemCount(), 12);
    EXPECT_EQ(tables->m_activities->GetSelectedId(), 1);
    // Free play is a real activity, with its Show Tables button in the lobby.
    EXPECT_TRUE(main->GetLobbyPanel()->GetActivityPanel()->m_tablesButton->IsShown());
    Pump(300);
    kestro::test::SaveScreenshot(tables, "tables_window_on_login");
}

TEST_F(Club, TheOwnIdentityIsFilledEditedAndSeenAgainAfterARestart)
{
    StartProgram();
    Menu(ID_CLUB_IDENTITY);
    IdentityFrame* own = Identity("newcomer");
    ASSERT_TRUE(own) << ServerLog();
    // The own card: the natural template until the member makes one; OK and Edit are enabled.
    EXPECT_EQ(ShownCard(own, 1).name, "Natural, five-card majors");
    auto* ok = own->GetOkButton();
    ASSERT_TRUE(PumpUntil([&] { return ok->IsEnabled(); }, 5000)) << ServerLog();
    EXPECT_TRUE(Child<wxButton>(own, IdentityFrame::ID_EDIT)->IsEnabled());

    // The identity page: the personal text typed, the e-mail changed through its dialog.
    auto* notebook = Child<wxNotebook>(own, IdentityFrame::ID_NOTEBOOK);
    ASSERT_TRUE(notebook);
    for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        if (notebook->GetPage(page)->GetId() == IdentityFrame::ID_IDENTITY_PAGE)
            notebook->SetSelection(page);
    Pump(100);
    auto* personal = Child<RichTextCtrl>(own, IdentityFrame::ID_PERSONAL);
    ASSERT_TRUE(personal);
    personal->SetFocus();
    personal->WriteText("New in the club; plays most evenings.");
    {
        ModalAnswerer answers;
        answers.ThenEnd(wxOK).Then([](wxDialog* d) {
            auto* text = dynamic_cast<wxTextCtrl*>(d->FindWindow(InputDialog::ID_TEXT));
            ASSERT_TRUE(text);
            text->SetValue("nina@kestrovane.test");
            d->EndModal(wxOK);
        });
        Click(Child<wxButton>(own, IdentityFrame::ID_CHANGE_EMAIL), "Change e-mail");
        ASSERT_TRUE(answers.WaitDone(5000));
    }
    EXPECT_EQ(Child<wxTextCtrl>(own, IdentityFrame::ID_EMAIL)->GetValue(), "nina@kestrovane.test");
    Pump(200);
    kestro::test::SaveScreenshot(own, "identity_own_edited");
    Click(ok, "OK");
    ASSERT_TRUE(PumpUntil([&] { return !own->IsShown(); }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return ServerLogHas("identity of 'newcomer' saved"); }, 5000)) << ServerLog();

    // The program started anew against the same server: the card comes back as saved.
    RestartProgram();
    Menu(ID_CLUB_IDENTITY);
    own = Identity("newcomer");
    ASSERT_TRUE(own);
    auto* email = Child<wxTextCtrl>(own, IdentityFrame::ID_EMAIL);
    ASSERT_TRUE(PumpUntil([&] { return email->GetValue() == "nina@kestrovane.test"; }, 5000)) << ServerLog();
    EXPECT_EQ(Child<RichTextCtrl>(own, IdentityFrame::ID_PERSONAL)->GetValue(),
              "New in the club; plays most evenings.");
}

TEST_F(Club, AnotherMembersIdentityASearchAndAContact)
{
    StartProgram();
    // Another member's card: a stand-in host's, as a double click in a user list opens it.
    main->GetIdentityController()->ShowIdentity("Robin");
    IdentityFrame* robin = Identity("Robin");
    ASSERT_TRUE(robin);
    auto* name = Child<wxTextCtrl>(robin, IdentityFrame::ID_NAME);
    ASSERT_TRUE(PumpUntil([&] { return name->GetValue() == "Robin Alders"; }, 5000)) << ServerLog();
    EXPECT_TRUE(robin->IsOtherUser());
    EXPECT_EQ(Child<wxTextCtrl>(robin, IdentityFrame::ID_EMAIL)->GetValue(), "robin@kestrovane.test");
    Pump(200);
    kestro::test::SaveScreenshot(robin, "identity_other_member");

    // Add contact from that card: the contact dialog's OK; the contacts window shows Robin.
    {
        ModalAnswerer answers;
        answers.ThenPress(wxID_OK);
        Click(Child<wxButton>(robin, IdentityFrame::ID_ADD_CONTACT), "Add contact");
        ASSERT_TRUE(answers.WaitDone(5000));
    }
    ContactsFrame* contacts = main->GetContactsFrame();
    ASSERT_TRUE(contacts);
    ASSERT_TRUE(PumpUntil([&] { return contacts->IsShown() && contacts->FindContact("Robin"); }, 5000)) << ServerLog();
    EXPECT_TRUE(contacts->FindContact("Robin")->online);
    EXPECT_TRUE(contacts->FindContact("Robin")->listed);
    Pump(300);
    kestro::test::SaveScreenshot(contacts, "contacts_window");

    // The tables window's Search finds the stand-in at its table.
    TablesFrame* tables = main->GetTablesFrame();
    ASSERT_TRUE(PumpUntil([&] { return tables->IsShown(); }, 5000));
    // The member brings it to the front first: the identity and the contacts windows, centred on
    // the main window, may lie over its buttons.
    main->ShowTables(false);
    PumpUntil([&] { return tables->IsActive(); }, 3000);
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            auto* text = dynamic_cast<wxTextCtrl*>(d->FindWindow(InputDialog::ID_TEXT));
            ASSERT_TRUE(text);
            text->SetValue("Rowan");
            d->EndModal(wxOK);
        });
        Click(tables->m_search, "Search");
        ASSERT_TRUE(answers.WaitDone(5000));
    }
    ASSERT_TRUE(PumpUntil([&] { return Messages().Find("Rowan") != wxNOT_FOUND; }, 5000)) << ServerLog();

    // The contact is the member's own for the server's life: there again after a restart.
    RestartProgram();
    Menu(ID_VIEW_CONTACTS);
    contacts = main->GetContactsFrame();
    ASSERT_TRUE(PumpUntil([&] { return contacts->FindContact("Robin"); }, 5000)) << ServerLog();

    // Changed in the contact dialog: another code; then removed.
    ASSERT_TRUE(contacts->GetList()->SelectContact("Robin"));
    const int oldCode = contacts->FindContact("Robin")->code;
    int newCode = oldCode;
    {
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* dialog = dynamic_cast<ContactDialog*>(d);
            ASSERT_TRUE(dialog);
            wxChoice* codes = dialog->GetCodeChoice();
            ASSERT_GE(codes->GetCount(), 2u);
            const int pick = codes->GetSelection() == 1 ? 0 : 1;
            codes->SetSelection(pick);
            newCode = static_cast<int>(reinterpret_cast<wxIntPtr>(codes->GetClientData(pick)));
            ASSERT_TRUE(kestro::test::PressButton(dialog, wxID_OK));
        });
        ASSERT_TRUE(kestro::test::PressButton(contacts, ContactsFrame::ID_EDIT));
        ASSERT_TRUE(answers.WaitDone(5000));
    }
    ASSERT_NE(newCode, oldCode);
    EXPECT_TRUE(PumpUntil(
        [&] { return contacts->FindContact("Robin") && contacts->FindContact("Robin")->code == newCode; }, 5000))
        << ServerLog();
    {
        ModalAnswerer answers;
        answers.ThenEnd(wxYES);
        ASSERT_TRUE(kestro::test::PressButton(contacts, ContactsFrame::ID_REMOVE));
        ASSERT_TRUE(answers.WaitDone(5000));
    }
    ASSERT_TRUE(PumpUntil([&] { return ServerLogHas("contact 'Robin' of 'newcomer' removed"); }, 5000)) << ServerLog();
    EXPECT_TRUE(PumpUntil([&] { return !contacts->FindContact("Robin"); }, 5000)) << "listed no more";
}

TEST_F(Club, ACardMadeFromATemplateIsSavedRenamedAndListedAfterARestart)
{
    StartProgram();
    Menu(ID_CLUB_IDENTITY);
    IdentityFrame* own = Identity("newcomer");
    ASSERT_TRUE(own);
    ASSERT_EQ(ShownCard(own, 1).name, "Natural, five-card majors") << ServerLog();
    ASSERT_TRUE(ShownCard(own, 1).isTemplate);
    auto* edit = Child<wxButton>(own, IdentityFrame::ID_EDIT);

    // Edit makes the member's own copy of the template; it is saved under a name of its own.
    auto editAs = [&](const wxString& newName, const char* shot) {
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* dialog = dynamic_cast<ConventionCardEditDialog*>(d);
            ASSERT_TRUE(dialog);
            auto* field = dynamic_cast<wxTextCtrl*>(dialog->GetEditor()->FindWindow(ConventionCardEditPanel::ID_NAME));
            ASSERT_TRUE(field);
            field->SetValue(newName);
            Pump(100);
            if (shot)
                kestro::test::SaveScreenshot(dialog, shot);
            ASSERT_TRUE(dialog->GetOkButton()->IsEnabled());
            ClickWithMouse(dialog->GetOkButton());
        });
        Click(edit, "Edit");
        ASSERT_TRUE(answers.WaitDone(8000));
    };
    editAs("Our natural", "card_edit_dialog");
    ConventionCardDefaults& store = core->GetConventionCards();
    ASSERT_TRUE(PumpUntil([&] { return store.GetCardByName("Our natural").id > 100; }, 5000)) << ServerLog();
    const int id = store.GetCardByName("Our natural").id;
    ASSERT_TRUE(PumpUntil([&] { return own->GetShownCard().id == id; }, 5000));

    // Renamed: the same card under a new name.
    editAs("Club natural", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return ServerLogHas("card " + std::to_string(id) + " 'Club natural'"); }, 5000))
        << ServerLog();

    // After a restart the card list holds the renamed card, chosen as the member's card, and the
    // templates.
    RestartProgram();
    Menu(ID_CLUB_IDENTITY);
    own = Identity("newcomer");
    ASSERT_TRUE(own);
    EXPECT_EQ(ShownCard(own, id).name, "Club natural") << ServerLog();
    {
        ModalAnswerer answers;
        wxArrayString names;
        answers.Then([&](wxDialog* d) {
            auto* dialog = dynamic_cast<ConventionCardTemplateDialog*>(d);
            ASSERT_TRUE(dialog);
            PumpUntil([&] { return dialog->GetNameList()->GetCount() >= 3; }, 3000);
            names = dialog->GetNameList()->GetStrings();
            dialog->GetNameList()->SetStringSelection("Strong club");
            wxCommandEvent select(wxEVT_LISTBOX, ConventionCardTemplateDialog::ID_LIST);
            select.SetEventObject(dialog->GetNameList());
            dialog->GetNameList()->GetEventHandler()->ProcessEvent(select);
            PumpUntil([&] { return !dialog->GetSelectedCard().json.empty(); }, 3000);
            Pump(200);
            kestro::test::SaveScreenshot(dialog, "card_template_dialog");
            d->EndModal(wxCANCEL);
        });
        Click(Child<wxButton>(own, IdentityFrame::ID_CHOOSE), "Choose");
        ASSERT_TRUE(answers.WaitDone(8000));
        EXPECT_NE(names.Index("Club natural"), wxNOT_FOUND);
        EXPECT_EQ(names.Index("Our natural"), wxNOT_FOUND);
        EXPECT_NE(names.Index("Natural, five-card majors"), wxNOT_FOUND);
        EXPECT_NE(names.Index("Strong club"), wxNOT_FOUND);
    }
    Pump(200);
    kestro::test::SaveScreenshot(own, "identity_own_card_after_restart");
}

} // namespace

// The contacts window with its list and the contact dialog: the order of the rows, the contact
// lists the server sends and the notices they bring, the selected contact's location and what can
// be done from it, adding, editing and removing contacts, and the code and notice choices.
#include "lobbyfixture.h"

#include "lobby/contactdialog.h"
#include "lobby/contactlistctrl.h"
#include "lobby/contactsframe.h"
#include "settings/config.h"
#include "widgets/inputdialog.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

using kestro::test::ModalAnswerer;
using Sends = std::vector<std::string>;

namespace {

// The flags are bits: 1 and 2 for the sound on entering and leaving, 4 and 8 for the message. So 5
// is sound and message on entering, the same number the add command carries in a later test.
Contact Make(const wxString& name, bool online, int code = 1, int flags = 0)
{
    Contact c(name);
    c.online = online;
    c.code = code;
    c.soundOnEnter = flags & 1;
    c.soundOnLeave = flags & 2;
    c.messageOnEnter = flags & 4;
    c.messageOnLeave = flags & 8;
    return c;
}

// A search answer placing the user.
Contact Found(const wxString& name, int activityId, int activityType, const wxString& activityName, int tableId,
              const wxString& tableName)
{
    Contact c(name);
    c.activity.id = activityId;
    c.activity.type = activityType;
    c.activity.name = activityName;
    c.location.id = tableId;
    c.location.host = tableName;
    // An activity id of 0 means the user was not found anywhere, and so is offline.
    c.online = activityId != 0;
    return c;
}

} // namespace

class ContactsTest : public LobbyTest
{
protected:
    ContactsTest()
    {
        main = new wxFrame(nullptr, wxID_ANY, "main");
        main->Show();
        // The main window is made first: it is the parent of the contacts window and what the host
        // hands out as its main frame.
        host.mainFrame = main;
        window = new ContactsFrame(main, ContactsFrame::ID_FRAME, "Contacts");
        window->Show();
        // A window may appear on screen some time after Show, so the events are pumped until it
        // has.
        kestro::test::PumpUntil([this] { return window->IsShownOnScreen(); });
        list = window->GetList();
    }
    ~ContactsTest() override
    {
        // The child goes before its parent. Destroy on a frame is put off until the event loop is
        // idle, so the pump below lets both really go while the rest of the fixture still exists.
        window->Destroy();
        main->Destroy();
        kestro::test::Pump();
    }

    std::vector<wxString> Names() const
    {
        // The first column from top to bottom, so the result checks the order as well as the
        // contents.
        std::vector<wxString> names;
        for (long row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetItemText(row));
        return names;
    }
    void Select(const wxString& name)
    {
        // Selecting an online contact asks the server for the location, and that request is held
        // back while an earlier command awaits its reply. Clearing the flag lets it go out.
        frame.busy = false;
        list->SelectContact(name);
    }
    // As the main window hands on a search answer.
    void Answer(const Contact& found)
    {
        // FindContact returns the window's own record, which is changed in place. Just the state,
        // location and activity are taken over, so the code and notice choices of the contact stay
        // as they were.
        Contact* listed = window->FindContact(found.name);
        ASSERT_NE(listed, nullptr);
        listed->online = found.online;
        listed->location = found.location;
        listed->activity = found.activity;
        window->SetLocation(*listed);
    }
    wxString Location() const { return window->GetLocationText()->GetLabel(); }
    wxColour LocationColour() const { return window->GetLocationText()->GetForegroundColour(); }

    wxFrame* main = nullptr;
    ContactsFrame* window = nullptr;
    ContactListCtrl* list = nullptr;
};

TEST_F(ContactsTest, RowsAreOrderedByTheKeptKeyAndAColumnClickedTwiceReversesIt)
{
    for (const Contact& c : {Make("dirk", false, 2), Make("Bob", true, 101), Make("carl", true, 3),
                             Make("anna", false, 2), Make("eve", true, 3)})
        window->ProcessContact(c);
    // Online first, then by code (101 after 9), then by name.
    EXPECT_EQ(Names(), (std::vector<wxString>{"carl", "eve", "Bob", "anna", "dirk"}));
    // Bob is in row 2 and anna in row 3. Online shows as "+" and a new offline row as two spaces;
    // code 101 shows as the letter X instead of its number.
    EXPECT_EQ(list->GetItemText(2, 1), "+");
    EXPECT_EQ(list->GetItemText(3, 1), "  ");
    EXPECT_EQ(list->GetItemText(2, 2), "X");

    struct Case {
        int key;
        std::vector<wxString> names;
    };
    // The cases build on each other and cannot be reordered: the same key again reverses the
    // order, a new key starts ascending. Reversing turns the tie-breaks too, so dirk comes before
    // anna. By code, anna and dirk have 2, carl and eve 3, and Bob 101.
    for (const Case& c : std::vector<Case>{
             {2, {"carl", "eve", "Bob", "anna", "dirk"}},    // "O": the order it had
             {2, {"dirk", "anna", "Bob", "eve", "carl"}},    // "O" again: offline first, code and name descending
             {1, {"anna", "Bob", "carl", "dirk", "eve"}},    // "Contact"
             {1, {"eve", "dirk", "carl", "Bob", "anna"}},    // "Contact" again
             {3, {"anna", "dirk", "carl", "eve", "Bob"}}}) { // "C"
        list->SortByColumn(c.key, true);
        EXPECT_EQ(Names(), c.names) << c.key;
    }
    EXPECT_EQ(list->GetSortKey(), 3);
    // Names that differ in case alone compare as equal, here with the same code and state.
    EXPECT_EQ(ContactListCtrl::Compare(Make("a", true, 2), Make("A", true, 2), 4), 0);
}

TEST_F(ContactsTest, ListFindsRowsWithoutRegardToCaseAndFreesWhatItDeletes)
{
    // The list is called directly, not through ProcessContact, so its rows are not sorted and show
    // where a new one is put.
    list->UpdateContact(Make("Anna", false, 4));
    list->UpdateContact(Make("bob", false, 200));
    EXPECT_EQ(Names(), (std::vector<wxString>{"bob", "Anna"})) << "a new row goes to the top";
    EXPECT_EQ(list->GetItemText(0, 2), "") << "a code without its own letter";

    // The second spelling updates the first row, record and all; the label stays.
    list->UpdateContact(Make("ANNA", true, 101));
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1), "Anna");
    // The label and the record can differ in spelling after an update, so the name to rely on is
    // the one in the record.
    EXPECT_EQ(list->GetContact(1)->name, "ANNA");
    EXPECT_EQ(list->GetItemText(1, 1), "+");
    EXPECT_EQ(list->GetItemText(1, 2), "X");
    list->UpdateContact(Make("anna", false, 101));
    // A listed row that goes offline gets an empty cell, not the two spaces of a row added
    // offline.
    EXPECT_EQ(list->GetItemText(1, 1), "");
    // The count goes by the records now listed: Anna has moved to 101, and bob has 200.
    EXPECT_EQ(list->CountCode(101), 1);
    EXPECT_EQ(list->CountCode(1), 0);

    // A name that is not listed is ignored; a listed one is found in any spelling.
    list->DeleteContact("nobody");
    EXPECT_EQ(list->GetItemCount(), 2);
    list->DeleteContact("BOB");
    EXPECT_EQ(Names(), (std::vector<wxString>{"Anna"}));
    window->ClearContacts();
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(ContactsTest, OnlyAChangeOfAListedContactIsAnnouncedAsItsChoicesAsk)
{
    // The first list after the login is silent.
    window->ClearContacts();
    // anna has sound and message on entering, bob the message on leaving, carl nothing. All three
    // are new rows, so none of them is announced, not even bob, who is online.
    for (const Contact& c : {Make("anna", false, 1, 1 | 4), Make("bob", true, 1, 8), Make("carl", false)})
        window->ProcessContact(c);
    EXPECT_EQ(host.sounds, 0);
    EXPECT_TRUE(host.notices.empty());

    // The choices of the row already listed decide, not those of the record received.
    window->ProcessContact(Make("anna", true));
    EXPECT_EQ(host.sounds, 1);
    EXPECT_EQ(host.notices, (std::vector<wxString>{"anna has entered the club."}));
    EXPECT_FALSE(window->FindContact("anna")->soundOnEnter) << "the received record is then taken over";

    window->ProcessContact(Make("bob", false, 1, 8));
    EXPECT_EQ(host.sounds, 1) << "a message without a sound";
    EXPECT_EQ(host.notices.back(), "bob has left the club.");

    // The new code is taken over quietly, since notices depend on the online state alone.
    window->ProcessContact(Make("carl", false, 5));
    EXPECT_EQ(host.notices.size(), 2u) << "no change of the online state";
    EXPECT_EQ(window->FindContact("CARL")->code, 5);
}

TEST_F(ContactsTest, TheSelectedContactsLocationIsAskedForAndShown)
{
    window->ProcessContact(Make("anna", false));
    window->ProcessContact(Make("bob", true));
    // Sent also empties the record of commands, so calling it without using the result drops what
    // came before.
    Sent();
    // Before a contact is selected the location names no one (not "[Offline]" beside an online
    // contact at the top of the list).
    EXPECT_EQ(Location(), "");

    Select("anna");
    // An offline contact is known to be nowhere, so the text is set at once and the server is not
    // asked.
    EXPECT_EQ(Location(), "[Offline]");
    EXPECT_EQ(LocationColour(), *wxBLACK);
    EXPECT_FALSE(window->GetJoinButton()->IsEnabled());
    EXPECT_EQ(Sent(), Sends{});

    Select("bob");
    EXPECT_EQ(Sent(), (Sends{"34|bob|2"}));
    // While another command awaits its reply no request goes out.
    window->RefreshSelectedContact();
    EXPECT_EQ(Sent(), Sends{});

    struct Case {
        Contact found;
        wxString text;
        wxColour colour;
    };
    // In these cases table 1 is shown as "Lobby" and table 12 by its own name, while an activity
    // of type 3 shows "Tourney" with the activity's name in another colour.
    for (const Case& c :
         std::vector<Case>{{Found("bob", 7, 1, "Spring", 1, ""), "Lobby", wxColour(0, 0, 240)},
                           {Found("bob", 9, 3, "Cup", 0, ""), "Tourney Cup", wxColour(192, 64, 0)},
                           {Found("bob", 7, 1, "Spring", 12, "Fun table"), "Fun table", wxColour(0, 0, 240)}}) {
        Answer(c.found);
        EXPECT_EQ(Location(), c.text);
        EXPECT_EQ(LocationColour(), c.colour);
        EXPECT_TRUE(window->GetJoinButton()->IsEnabled());
    }
    kestro::test::SaveScreenshot(window, "contacts");

    // Joining the table raises the main window; an activity is joined in its lobby.
    kestro::test::PressButton(window, ContactsFrame::ID_JOIN);
    // The last of the answers above placed bob at table 12, and that is what the button joins.
    EXPECT_EQ(host.joins, (std::vector<int>{12}));
    Answer(Found("bob", 9, 3, "Cup", 0, ""));
    kestro::test::PressButton(window, ContactsFrame::ID_JOIN);
    // With table 0 there is no table to join, so the host is asked to change to activity 9 and its
    // lobby, table 1.
    EXPECT_EQ(host.changes, (std::vector<std::pair<int, int>>{{9, 1}}));

    // An answer that does not place the user: offline, join disabled, the text as it was.
    Answer(Found("bob", 0, 0, "", 0, ""));
    EXPECT_FALSE(window->GetJoinButton()->IsEnabled());
    EXPECT_EQ(Location(), "Tourney Cup");
    EXPECT_EQ(list->GetItemText(list->FindRow("bob"), 1), "");
}

TEST_F(ContactsTest, TheMessageLineSendsAPrivateLineToTheSelectedOnlineContact)
{
    // The own name is "anna" and the contact is "Anna", so the check for oneself must ignore case.
    host.own.loginName = "anna";
    window->ProcessContact(Make("bob", true));
    window->ProcessContact(Make("Anna", true));
    window->ProcessContact(Make("carl", false));
    wxTextCtrl* line = window->GetMessageLine();
    // ChangeValue sends no event, so the Enter key's event is made by hand and sent to the line
    // itself.
    auto enter = [&](const wxString& text) {
        line->ChangeValue(text);
        wxCommandEvent event(wxEVT_TEXT_ENTER, ContactsFrame::ID_MESSAGE);
        event.SetEventObject(line);
        line->GetEventHandler()->ProcessEvent(event);
    };
    enter("hello");
    EXPECT_EQ(line->GetValue(), "hello") << "nothing selected";

    Select("bob");
    // Selecting bob has sent a location request; it is dropped here so that the message stands
    // alone below. The message goes out although that request still awaits its reply.
    Sent();
    enter("hi  ");
    // The trailing spaces are cut before sending, and the line is emptied once the text has gone.
    EXPECT_EQ(Sent(), (Sends{"2|0|hi|bob"}));
    EXPECT_EQ(line->GetValue(), "");

    Select("Anna");
    Sent();
    enter("me");
    EXPECT_EQ(host.notices, (std::vector<wxString>{"You cannot send a private message to yourself."}));
    // A refused text stays in the line, so the user does not lose it.
    EXPECT_EQ(line->GetValue(), "me");

    Select("carl");
    Sent();
    enter("there?");
    EXPECT_EQ(Sent(), Sends{});
}

TEST_F(ContactsTest, AddingChecksTheNameThenSendsTheDialogsChoices)
{
    window->ProcessContact(Make("Bob", true));
    // Hidden first, to show below that adding a contact brings the window up again.
    window->Hide();
    Sent();
    {
        ModalAnswerer answers;
        // The answers are queued before the dialogs open, as each dialog blocks its caller until
        // it is closed. They are used in order, one for each dialog.
        answers.ThenPress(MessageDialog::ID_OK).ThenPress(MessageDialog::ID_OK);
        window->AddContactDialog("zed", false, nullptr);
        // The second argument says whether the name exists on the server. "BOB" does, but matches
        // the listed "Bob" without regard to case.
        window->AddContactDialog("BOB", true, nullptr);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].text, "The user you tried to add does not exists.");
        EXPECT_EQ(answers.Seen()[1].text, "The user you tried to add already exists on your contact list.");
    }
    EXPECT_EQ(Sent(), Sends{});

    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            auto* dialog = dynamic_cast<ContactDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), "Contact - carl");
            // A contact that is not listed yet starts with code 1 and no notices.
            EXPECT_EQ(dialog->GetCodeChoice()->GetStringSelection(), "1");
            EXPECT_FALSE(dialog->GetMessageEntering()->GetValue());
            EXPECT_FALSE(dialog->GetSoundLeaving()->GetValue());
            dialog->GetSoundEntering()->SetValue(true);
            dialog->GetMessageEntering()->SetValue(true);
            kestro::test::SaveScreenshot(dialog, "contact_dialog");
            kestro::test::PressButton(dialog, wxID_OK);
        });
        window->AddContactDialog("carl", true, nullptr);
        EXPECT_TRUE(answers.WaitDone());
    }
    // The 1 after the name is the code and the 5 the notices: sound on entering 1 plus message on
    // entering 4.
    EXPECT_EQ(Sent(), (Sends{"2019|1|carl|1|5|"}));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(list->GetItemCount(), 1) << "the row comes with the server's list";

    // By name: the server is asked whether the name exists.
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            // The name is typed with trailing spaces, which must be gone in the request below. The
            // dialog is ended directly, without its button.
            dynamic_cast<wxTextCtrl*>(d->FindWindow(InputDialog::ID_TEXT))->SetValue("dirk  ");
            d->EndModal(wxOK);
        });
        kestro::test::PressButton(window, ContactsFrame::ID_ADD);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_EQ(Sent(), (Sends{"2015|1|dirk"}));
}

TEST_F(ContactsTest, EditingSendsTheChoicesAndCancelSendsNothing)
{
    window->ProcessContact(Make("bob", false, 3, 8));
    Select("bob");
    Sent();
    {
        ModalAnswerer answers;
        answers.ThenPress(wxID_CANCEL);
        window->EditSelectedContact();
        // Cancel closes the dialog without a command, so the contact keeps its code 3 and its
        // notice.
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_EQ(Sent(), Sends{});
    {
        ModalAnswerer answers;
        answers.Then([](wxDialog* d) {
            auto* dialog = dynamic_cast<ContactDialog*>(d);
            EXPECT_EQ(dialog->GetCodeChoice()->GetStringSelection(), "3");
            EXPECT_TRUE(dialog->GetMessageLeaving()->GetValue());
            // SetSelection sends no event; the code is read from the choice when OK is pressed.
            // Index 7 is code 7 here, just as index 3 showed "3".
            dialog->GetCodeChoice()->SetSelection(7);
            kestro::test::PressButton(dialog, wxID_OK);
        });
        wxCommandEvent menu(wxEVT_MENU, ContactsFrame::ID_MENU_EDIT);
        window->GetEventHandler()->ProcessEvent(menu);
        EXPECT_TRUE(answers.WaitDone());
    }
    // The code is the new one, and the 8 is bob's message on leaving, sent along unchanged.
    EXPECT_EQ(Sent(), (Sends{"2019|1|bob|7|8|"}));
    EXPECT_EQ(window->FindContact("bob")->code, 3) << "the row changes with the server's list";

    wxCommandEvent chat(wxEVT_MENU, ContactsFrame::ID_MENU_CHAT);
    window->GetEventHandler()->ProcessEvent(chat);
    EXPECT_EQ(host.chats, (std::vector<wxString>{"bob"}));
}

TEST_F(ContactsTest, RemovingAsksThenSelectsTheFirstRowOrEmptiesTheLocation)
{
    window->ProcessContact(Make("anna", false));
    window->ProcessContact(Make("bob", true));
    Select("anna");
    Sent();
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_NO);
        kestro::test::PressButton(window, ContactsFrame::ID_REMOVE);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].text, "Do you want to remove anna from your contact list?");
    }
    // After No neither the server nor the list has changed.
    EXPECT_EQ(Sent(), Sends{});
    EXPECT_EQ(list->GetItemCount(), 2);

    // The second round removes bob without a test selecting him: the window did that itself after
    // anna was removed.
    for (const char* expected : {"2019|3|anna", "2019|3|bob"}) {
        // The location request of the round before has had no reply and would hold back later
        // ones, so the flag is cleared each time.
        frame.busy = false;
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_YES);
        kestro::test::PressButton(window, ContactsFrame::ID_REMOVE);
        EXPECT_TRUE(answers.WaitDone());
        const Sends sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], expected);
        // The row goes at once, without waiting for the server's list, unlike a row that is added.
        // The first round leaves bob, the second an empty list.
        if (list->GetItemCount() > 0) {
            // The first row is selected, which asks where that contact is.
            EXPECT_EQ(list->GetSelectedContact()->name, "bob");
            EXPECT_EQ(sent, (Sends{"2019|3|anna", "34|bob|2"}));
        }
    }
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(Location(), "");
    EXPECT_FALSE(window->GetJoinButton()->IsEnabled());
}

TEST_F(ContactsTest, AnUpdateKeepsTheSelectionAndClosingOnlyHides)
{
    window->ProcessContact(Make("anna", false));
    window->ProcessContact(Make("bob", false));
    Select("bob");
    // An online contact sorts before the offline ones, so the rows move. The selection has to
    // follow bob and not his row number.
    window->ProcessContact(Make("aaron", true));
    EXPECT_EQ(list->GetSelectedContact()->name, "bob");
    frame.busy = false;
    Sent();
    // bob goes from offline to online while selected, which sends the request without a click.
    window->ProcessContact(Make("bob", true));
    EXPECT_EQ(list->GetSelectedContact()->name, "bob");
    EXPECT_EQ(Sent(), (Sends{"34|bob|2"})) << "the selected contact came online: where is it";

    // The hidden close button is F9's.
    kestro::test::PressButton(window, wxID_CLOSE);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(list->GetItemCount(), 3);
}

// The window's place and size are stored under its own name only, from its first size on.
TEST_F(ContactsTest, ThePlaceIsStoredUnderTheWindowsNameOnly)
{
    window->Move(200, 150);
    // The window manager may carry out the move later, so the test waits for the new position
    // before closing.
    kestro::test::PumpUntil([this] { return window->GetPosition() == wxPoint(200, 150); });
    kestro::test::PressButton(window, wxID_CLOSE);
    const std::string text = config.FileText();
    // The leading line break ties the match to a whole key, so a longer name that merely ends in
    // the same letters does not count.
    EXPECT_NE(text.find("\nContactsFrame="), std::string::npos) << text;
    EXPECT_EQ(text.find("\nframe="), std::string::npos) << text;
}

// ---- the dialog on its own ----

class ContactDialogTest : public ContactsTest
{
protected:
    ContactDialog* Open(const Contact& c)
    {
        auto* dialog = new ContactDialog(window);
        // The dialog gets the list as well, to count how many contacts have code 101. The caller
        // must destroy the dialog.
        dialog->SetContact(c, list);
        return dialog;
    }
    static void Choose(ContactDialog* d, int index)
    {
        d->GetCodeChoice()->SetSelection(index);
        // A selection set by the program sends no event, so the check in the dialog runs by way of
        // this one.
        wxCommandEvent event(wxEVT_CHOICE, ContactDialog::ID_CODE);
        event.SetEventObject(d->GetCodeChoice());
        event.SetInt(index);
        d->GetEventHandler()->ProcessEvent(event);
    }
    static void Click(ContactDialog* d, wxCheckBox* box, bool ticked)
    {
        // As with the choice, SetValue alone sends nothing; the event tells the dialog which box
        // changed and how.
        box->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(ticked);
        d->GetEventHandler()->ProcessEvent(event);
    }
    static int Ok(ContactDialog* d)
    {
        ModalAnswerer answers;
        // Queued first, because ShowModal returns only after the dialog has been closed.
        answers.Then([](wxDialog* shown) { kestro::test::PressButton(shown, wxID_OK); });
        return d->ShowModal();
    }
};

TEST_F(ContactDialogTest, DontSeatIsRefusedBeyondTheMaximumUnlessTheContactHasItAlready)
{
    // Four contacts with code 101 against a maximum of 5: the next one just fits, the one after it
    // does not.
    for (int i = 0; i < 4; ++i)
        window->ProcessContact(Make(wxString::Format("x%d", i), false, 101));
    const int dontSeat = 10;
    ContactDialog* d = Open(Make("new", false));
    EXPECT_EQ(d->GetCodeChoice()->GetString(dontSeat), "X - Don't seat");
    Choose(d, dontSeat);
    EXPECT_EQ(d->GetCodeChoice()->GetSelection(), dontSeat) << "four listed: accepted";
    EXPECT_EQ(Ok(d), wxOK);
    EXPECT_EQ(d->GetContact().code, 101);
    d->Destroy();

    // The fifth is listed now, so a further contact would be the sixth and is refused with a
    // message.
    window->ProcessContact(Make("x4", false, 101));
    d = Open(Make("new", false, 2));
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_OK);
        Choose(d, dontSeat);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].text, "You can only have a maximum of 5 contacts with code 'X - Don't seat'.");
    }
    // The refusal puts back the code the dialog was opened with.
    EXPECT_EQ(d->GetCodeChoice()->GetStringSelection(), "2");
    d->Destroy();

    // The club's maximum, and a contact that has the code already.
    GetConfig()->MaxCode101Contacts = 6;
    d = Open(Make("new", false, 2));
    Choose(d, dontSeat);
    EXPECT_EQ(d->GetCodeChoice()->GetSelection(), dontSeat);
    d->Destroy();
    GetConfig()->MaxCode101Contacts = 5;
    // x0 is one of the five already counted, so taking the code again after a detour over 3 adds
    // none.
    d = Open(Make("x0", false, 101));
    Choose(d, 3);
    Choose(d, dontSeat);
    EXPECT_EQ(d->GetCodeChoice()->GetSelection(), dontSeat);
    d->Destroy();
}

TEST_F(ContactDialogTest, ASoundGoesOnlyWithTheMessageOfItsRow)
{
    ContactDialog* d = Open(Make("bob", false));
    // Ticking a sound ticks the message of the same row, and clearing a message clears its sound.
    // So a sound is never left without its message, while a message may stand alone.
    Click(d, d->GetSoundLeaving(), true);
    EXPECT_TRUE(d->GetMessageLeaving()->GetValue());
    Click(d, d->GetSoundEntering(), true);
    EXPECT_TRUE(d->GetMessageEntering()->GetValue());
    Click(d, d->GetSoundEntering(), false);
    EXPECT_TRUE(d->GetMessageEntering()->GetValue()) << "clearing a sound leaves the message";
    Click(d, d->GetSoundEntering(), true);
    Click(d, d->GetMessageEntering(), false);
    EXPECT_FALSE(d->GetSoundEntering()->GetValue());
    Click(d, d->GetMessageLeaving(), false);
    EXPECT_FALSE(d->GetSoundLeaving()->GetValue());
    d->Destroy();
}

TEST_F(ContactDialogTest, ACodeTheChoiceDoesNotOfferIsKeptAtOk)
{
    // The 200 matches no entry of the choice, and 2 | 8 is sound and message on leaving.
    Contact odd = Make("bob", false, 200, 2 | 8);
    odd.note = "met at the club";
    ContactDialog* d = Open(odd);
    EXPECT_EQ(d->GetCodeChoice()->GetSelection(), wxNOT_FOUND);
    // OK with nothing selected keeps the contact's own code instead of writing one from the
    // choice. The note and the notices come through unchanged too.
    EXPECT_EQ(Ok(d), wxOK);
    EXPECT_EQ(d->GetContact().code, 200);
    EXPECT_EQ(d->GetContact().note, "met at the club");
    EXPECT_TRUE(d->GetContact().soundOnLeave);
    d->Destroy();
}

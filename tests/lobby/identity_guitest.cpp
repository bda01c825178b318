// The identity windows: opening one per user name, the requests they send, the own window's edits
// with their limits and the e-mail check, closing and the cache, and copying another member's card.
#include "lobbyfixture.h"

#include "widgets/richtextctrl.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"
#include "protocol/mainwindowreactions.h"
#include "widgets/inputdialog.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using kestro::test::ModalAnswerer;
using Sends = std::vector<std::string>;

class IdentityTest : public LobbyTest
{
protected:
    IdentityTest()
    {
        main = new wxFrame(nullptr, wxID_ANY, "main");
        main->Show();
        host.mainFrame = main;
    }
    ~IdentityTest() override
    {
        controller.CloseAll();
        kestro::test::Pump();
        main->Destroy();
        kestro::test::Pump();
    }

    static void StopTimers(IdentityFrame* f)
    {
        f->identityTimer.Stop();
        f->cardTimer.Stop();
    }
    static RichTextCtrl* Personal(IdentityFrame* f) { return f->personalArea; }
    static RichTextCtrl* Convention(IdentityFrame* f) { return f->conventionArea; }
    static wxTextCtrl* Email(IdentityFrame* f) { return f->emailField; }
    static wxStaticText* PersonalCounter(IdentityFrame* f) { return f->personalCounter; }
    static wxButton* Button(IdentityFrame* f, int id) { return dynamic_cast<wxButton*>(f->FindWindow(id)); }
    static wxNotebook* Book(IdentityFrame* f) { return f->notebook; }
    static void Type(RichTextCtrl* area, const wxString& text)
    {
        area->SetFocus();
        area->SetInsertionPointEnd();
        area->WriteText(text);
        kestro::test::Pump(20);
    }

    IdentityData Own(const wxString& personal = "Me", const wxString& convention = "SAYC")
    {
        IdentityData d;
        d.name = "anna";
        d.fullName = "Anna A";
        d.email = "a@x.nl";
        d.personal = personal;
        d.systemCard = convention;
        d.nameHidden = true;
        return d;
    }

    wxFrame* main = nullptr;
    IdentityController controller{&core.cards};
};

TEST_F(IdentityTest, AnotherMembersWindowIsOnePerNameAsksTwiceForTheIdentityAndOnceForTheCard)
{
    IdentityFrame* bob = controller.ShowIdentity("Bob");
    EXPECT_EQ(Sent(), (Sends{"24|1|Bob", "24|1|Bob", "2033|Bob|0|0"}));
    EXPECT_TRUE(bob->IsShown());
    EXPECT_TRUE(bob->IsOtherUser());
    EXPECT_FALSE(bob->HasCardPage());
    EXPECT_EQ(bob->GetName(), "IdentityFrame-Bob");
    EXPECT_TRUE(Button(bob, IdentityFrame::ID_ADD_CONTACT)->IsShown());
    EXPECT_FALSE(Button(bob, IdentityFrame::ID_CHANGE_EMAIL)->IsShown());
    EXPECT_FALSE(Personal(bob)->IsEditable());

    // Another spelling of the name raises the same window, which keeps the first spelling; a shown
    // window asks nothing again.
    EXPECT_EQ(controller.ShowIdentity("BOB"), bob);
    EXPECT_EQ(controller.GetFrameCount(), 1u);
    EXPECT_TRUE(bob->GetTitle().StartsWith("Bob"));
    EXPECT_EQ(Sent(), Sends{});

    // Hidden, it is asked again when opened (the identity request still runs: only the card).
    bob->Close();
    EXPECT_FALSE(bob->IsShown());
    controller.ShowIdentity("bob");
    EXPECT_EQ(Sent(), (Sends{"24|1|Bob", "2033|Bob|0|0"}));

    // The add button hands the name to the contacts window, with this window over it.
    kestro::test::PressButton(bob, IdentityFrame::ID_ADD_CONTACT);
    EXPECT_EQ(host.contacts, (std::vector<wxString>{"Bob"}));
    EXPECT_EQ(host.contactParents, (std::vector<wxWindow*>{bob}));
}

// Opening another member's window and the own one (its first showing with the card page in
// front) and turning to the identity page, the toolkit has nothing to complain about; in both
// windows the text areas have a frame that shows where to type.
TEST_F(IdentityTest, TheWindowsOpenWithoutToolkitWarningsAndFrameTheirTextAreas)
{
    for (const char* name : {"Bob", "anna"}) {
        SCOPED_TRACE(name);
        kestro::test::ToolkitCriticals criticals;
        IdentityFrame* window = controller.ShowIdentity(name);
        ASSERT_TRUE(kestro::test::PumpUntil([&] { return window->IsShownOnScreen(); }));
        Book(window)->SetSelection(Book(window)->GetPageCount() - 1);
        ASSERT_TRUE(kestro::test::PumpUntil([&] { return Personal(window)->IsShownOnScreen(); }));
        ASSERT_TRUE(kestro::test::WaitUntilOnScreen(window));
        for (RichTextCtrl* area : {Personal(window), Convention(window)}) {
            // On the screen, across the area's left edge: between what lies outside it and what
            // lies inside, a line of another colour than either (once the toolkit has drawn it).
            const auto framed = [&] {
                const wxRect r = area->GetScreenRect();
                constexpr int kWidth = 12;
                const wxImage pixels =
                    kestro::test::ScreenPixels(wxRect(r.x - kWidth / 2, r.y + r.height / 2, kWidth, 1));
                const auto at = [&](int x) {
                    return wxColour(pixels.GetRed(x, 0), pixels.GetGreen(x, 0), pixels.GetBlue(x, 0));
                };
                for (int x = 1; x < kWidth - 1; ++x)
                    if (at(x) != at(0) && at(x) != at(kWidth - 1))
                        return true;
                return false;
            };
            EXPECT_TRUE(kestro::test::PumpUntil(framed)) << "no frame around the text area";
        }
        EXPECT_EQ(criticals.Count(), 0) << criticals.First();
        // Out of the way of the next window's pixels.
        window->Hide();
        ASSERT_TRUE(kestro::test::PumpUntil([&] { return !kestro::test::XShowsWindow(window); }));
    }
}

TEST_F(IdentityTest, OwnWindowAsksForTheCardListsAndKeepsOkDisabledUntilANumberedCardIsShown)
{
    IdentityFrame* own = controller.ShowIdentity("anna");
    EXPECT_EQ(Sent(), (Sends{"24|2|anna", "2034|", "2034|anna", "2033|anna|0|0", "2033|anna|0|0"}));
    EXPECT_EQ(controller.GetOwnFrame(), own);
    EXPECT_TRUE(own->HasCardPage());
    EXPECT_EQ(Book(own)->GetSelection(), 0);
    EXPECT_FALSE(own->GetOkButton()->IsEnabled());
    EXPECT_TRUE(Personal(own)->IsEditable());

    core.cards.SetCard(ConventionCard("anna", "Acol", false, 5, 0, "{\"a\":1}"), true);
    EXPECT_EQ(own->GetShownCard().id, 5);
    EXPECT_TRUE(own->GetOkButton()->IsEnabled());
    EXPECT_TRUE(Button(own, IdentityFrame::ID_EDIT)->IsEnabled());
    kestro::test::SaveScreenshot(own, "identity_own_card");
}

TEST_F(IdentityTest, OwnTextsAreSentWithinTheirLimitsAndRefusedBeyondThemWithoutTheCloseQuestion)
{
    IdentityFrame* own = controller.ShowIdentity("anna");
    core.cards.SetCard(ConventionCard("anna", "Acol", false, 5, 0, "{\"a\":1}"), true);
    controller.SetIdentityData(Own());
    EXPECT_FALSE(own->IsModified());
    EXPECT_EQ(Email(own)->GetValue(), "a@x.nl");
    Sent();

    // OK without a change sends nothing and hides the window.
    kestro::test::PressButton(own, wxID_OK);
    EXPECT_FALSE(own->IsShown());
    EXPECT_EQ(Sent(), Sends{});

    controller.ShowIdentity("anna");
    Sent();
    struct Case {
        RichTextCtrl* area;
        int limit;
        const char* refusal;
    };
    for (const Case& c : {Case{Personal(own), 255, "Your personal info contains too many characters."},
                          Case{Convention(own), 500, "Your convention contains too many characters."}}) {
        SCOPED_TRACE(c.limit);
        controller.SetIdentityData(Own());
        c.area->SetValue(wxString('x', c.limit + 1));
        Type(c.area, wxString());
        ASSERT_TRUE(own->IsModified());
        if (c.area == Personal(own)) {
            EXPECT_EQ(PersonalCounter(own)->GetLabel(), "(1 characters too many)");
            EXPECT_EQ(PersonalCounter(own)->GetForegroundColour(), wxColour(255, 0, 0));
        }
        {
            // Refused: the limit message only, and the window stays open with the text.
            ModalAnswerer answers;
            answers.ThenPress(MessageDialog::ID_OK);
            kestro::test::PressButton(own, wxID_OK);
            EXPECT_TRUE(answers.WaitDone());
            ASSERT_EQ(answers.Seen().size(), 1u);
            EXPECT_TRUE(answers.Seen()[0].text.Contains(c.refusal));
        }
        EXPECT_TRUE(own->IsShown());
        EXPECT_EQ(Sent(), Sends{});

        // At the limit it goes.
        c.area->SetValue(wxString('x', c.limit));
        kestro::test::PressButton(own, wxID_OK);
        const Sends sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].substr(0, 20), "67|anna|Anna A|a@x.n");
        EXPECT_NE(sent[0].find(std::string(c.limit, 'x')), std::string::npos);
        EXPECT_EQ(sent[0].substr(sent[0].size() - 4), "|1|0");
        EXPECT_FALSE(own->IsShown());
        controller.ShowIdentity("anna");
        Sent();
    }
    EXPECT_EQ(PersonalCounter(own)->GetForegroundColour(), *wxBLACK);
}

TEST_F(IdentityTest, ClosingWithUnsavedChangesAsksAndNoKeepsTheWindowOpen)
{
    IdentityFrame* own = controller.ShowIdentity("anna");
    controller.SetIdentityData(Own());
    Type(Personal(own), " more");
    ASSERT_TRUE(own->IsModified());
    Sent();
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_NO);
        own->Close();
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].text,
                  "You have unsaved data. Are you sure you want to close and lose any changes?");
    }
    EXPECT_TRUE(own->IsShown());
    EXPECT_EQ(Personal(own)->GetValue(), "Me more");
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_YES);
        own->Close();
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_FALSE(own->IsShown());
    EXPECT_EQ(Sent(), Sends{});
}

TEST_F(IdentityTest, EmailAddressesAreCheckedAfterTheirBlanksAreRemoved)
{
    struct Case {
        const char* address;
        bool valid;
    };
    std::string longDomain;
    for (char c : std::string("abcde"))
        longDomain += std::string(50, c) + ".";
    longDomain += "nl";
    for (const Case& c : std::vector<Case>{{"anna@club.nl", true},
                                           {"a.b+c!@mail.club-x.org", true},
                                           {"@club.nl", false},
                                           {"anna.club.nl", false},
                                           {"anna@clubnl", false},
                                           {"anna@-club.nl", false},
                                           {"anna@club-.nl", false},
                                           {"anna@x@club.nl", false},
                                           {"anna@.club.nl", false}})
        EXPECT_EQ(IdentityFrame::IsValidEmail(c.address), c.valid) << c.address;
    EXPECT_GE(longDomain.size(), 254u);
    EXPECT_FALSE(IdentityFrame::IsValidEmail("anna@" + longDomain));

    // Through the window: a refused address comes back without its blanks; an accepted one is
    // shown and goes with the next update.
    IdentityFrame* own = controller.ShowIdentity("anna");
    core.cards.SetCard(ConventionCard("anna", "Acol", false, 5, 0, "{\"a\":1}"), true);
    controller.SetIdentityData(Own());
    Book(own)->SetSelection(1);
    kestro::test::Pump();
    kestro::test::SaveScreenshot(own, "identity_own");
    wxString seenValue;
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_OK)
            .Then([](wxDialog* d) {
                dynamic_cast<wxTextCtrl*>(d->FindWindow(InputDialog::ID_TEXT))->SetValue("an na@club nl ");
                d->EndModal(wxOK);
            })
            .ThenPress(MessageDialog::ID_OK)
            .Then([&seenValue](wxDialog* d) {
                auto* text = dynamic_cast<wxTextCtrl*>(d->FindWindow(InputDialog::ID_TEXT));
                seenValue = text->GetValue();
                text->SetValue("anna @club.nl");
                d->EndModal(wxOK);
            });
        kestro::test::PressButton(own, IdentityFrame::ID_CHANGE_EMAIL);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[2].text, "The email address can't be right. Please check it and try again.");
    }
    EXPECT_EQ(seenValue, "anna@clubnl");
    EXPECT_EQ(Email(own)->GetValue(), "anna@club.nl");
    EXPECT_TRUE(own->IsModified());
    Sent();
    kestro::test::PressButton(own, wxID_OK);
    const Sends sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 27), "67|anna|Anna A|anna@club.nl");
}

TEST_F(IdentityTest, AnotherMembersCardPageComesWithTheirCardAndFixedCardTablesNameTheirColour)
{
    host.tableCardClass = 3;
    host.tableScoring = 2;
    IdentityData d;
    d.name = "bob";
    d.fullName = "Bob B";
    d.systemCard = "Precision";
    d.level1 = 4;
    d.level2 = 6;
    // An answer the member did not ask for opens nothing; once the member opens the window, the
    // answer fills it.
    controller.SetIdentityData(d);
    EXPECT_EQ(controller.FindFrame("bob"), nullptr);
    EXPECT_EQ(controller.GetFrameCount(), 0u);
    controller.ShowIdentity("bob");
    controller.SetIdentityData(d);
    IdentityFrame* bob = controller.FindFrame("bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_TRUE(Convention(bob)->GetValue().StartsWith("At this table everyone plays according to JorvBlue"));
    EXPECT_EQ(bob->GetTitle(), "bob - Butler 6");

    // A card of his arrives: the card page comes first, selected, with the copy button.
    core.cards.SetCard(ConventionCard("bob", "Bob's", false, 9, 2, "{\"description\":\"Precision\"}"), false);
    ASSERT_TRUE(bob->HasCardPage());
    EXPECT_EQ(Book(bob)->GetSelection(), 0);
    EXPECT_TRUE(Button(bob, IdentityFrame::ID_COPY)->IsShown());
    EXPECT_EQ(Convention(bob)->GetValue(), "Click the Convention card notebook page.");
    kestro::test::SaveScreenshot(bob, "identity_other_card");

    // An empty card takes the page away again; the page's windows going leave the frame's entry.
    core.cards.SetCard(ConventionCard("bob", "Bob's", false, 9, 2, "  "), false);
    ASSERT_TRUE(kestro::test::RunQueued());
    EXPECT_FALSE(bob->HasCardPage());
    EXPECT_EQ(controller.FindFrame("bob"), bob);
    EXPECT_EQ(controller.GetFrameCount(), 1u);
    EXPECT_EQ(Convention(bob)->GetValue(), "Precision");
    kestro::test::SaveScreenshot(bob, "identity_other");
}

TEST_F(IdentityTest, HiddenIdleWindowsGoAtTheNextTickAndGoingOfflineClosesEveryWindow)
{
    IdentityFrame* bob = controller.ShowIdentity("bob");
    IdentityFrame* carl = controller.ShowIdentity("carl");
    bob->Close();
    controller.ClearCache();
    EXPECT_EQ(controller.FindFrame("bob"), bob) << "a request is still pending";
    StopTimers(bob);
    StopTimers(carl);
    controller.ClearCache();
    EXPECT_EQ(controller.FindFrame("bob"), nullptr);
    EXPECT_EQ(controller.FindFrame("carl"), carl) << "shown";
    kestro::test::Pump();
    Sent();
    // Opening bob again makes a new window.
    IdentityFrame* again = controller.ShowIdentity("bob");
    EXPECT_EQ(Sent(), (Sends{"24|1|bob", "24|1|bob", "2033|bob|0|0"}));

    // The own window goes too, so that its data are never sent under another login.
    controller.ShowIdentity("anna");
    wxWeakRef<wxWindow> weakAgain(again);
    controller.CloseAll();
    EXPECT_EQ(controller.GetFrameCount(), 0u);
    EXPECT_EQ(controller.GetOwnFrame(), nullptr);
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !weakAgain; }));
}

TEST_F(IdentityTest, EditingMakesTheEditedCardCurrentAndChoosingSelectsIt)
{
    core.cards.SetLoginNameSource([] { return wxString("anna"); });
    IdentityFrame* own = controller.ShowIdentity("anna");
    // A template: the edit is a new own card the server has not numbered yet.
    core.cards.SetCard(ConventionCard("anna", "Acol", true, 5, 0, "{\"description\":\"Acol\"}"), true);
    Sent();
    {
        ModalAnswerer answers;
        answers.ThenPress(wxID_OK);
        kestro::test::PressButton(own, IdentityFrame::ID_EDIT);
        EXPECT_TRUE(answers.WaitDone());
    }
    const Sends sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(0, 7), "2031|0|");
    EXPECT_EQ(sent[0].substr(sent[0].size() - 2), "|1") << "made current";
    EXPECT_EQ(sent[1], "2034|anna");
    EXPECT_EQ(own->GetShownCard().id, 0);
    EXPECT_FALSE(own->GetOkButton()->IsEnabled());
    EXPECT_TRUE(own->GetWindowStyleFlag() & wxFRAME_FLOAT_ON_PARENT);

    // Cancelled choice: no card is selected (the chooser asks for its own lists).
    {
        ModalAnswerer answers;
        answers.ThenPress(wxID_CANCEL);
        kestro::test::PressButton(own, IdentityFrame::ID_CHOOSE);
        EXPECT_TRUE(answers.WaitDone());
    }
    for (const std::string& s : Sent())
        EXPECT_NE(s.substr(0, 5), "2035|") << s;
    EXPECT_TRUE(own->GetWindowStyleFlag() & wxFRAME_FLOAT_ON_PARENT);
}

TEST_F(IdentityTest, NamesMakeGeometryKeysThatCannotWalkGroups)
{
    IdentityFrame* odd = controller.ShowIdentity("../x/y z");
    EXPECT_EQ(odd->GetName(), "IdentityFrame-%2E%2E%2Fx%2Fy%20z");
}

TEST_F(IdentityTest, CopyingACardOverwritesTheOwnCardOfThatNameOrMakesANewOne)
{
    core.cards.SetLoginNameSource([] { return wxString("anna"); });
    core.cards.SetCard(ConventionCard("anna", "Bob", false, 3, 0, "{\"old\":1}"), false);
    core.cards.SetDefaultId(3);
    IdentityFrame* bob = controller.ShowIdentity("Bob");
    core.cards.SetCard(ConventionCard("Bob", "Strong club", false, 9, 2, "{\"new\":1}"), false);
    Sent();
    {
        // The card is already the current one: no question whether to make it so.
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_YES);
        kestro::test::PressButton(bob, IdentityFrame::ID_COPY);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen().size(), 1u);
    }
    EXPECT_EQ(Sent(), (Sends{"2031|3|Bob|{\"new\":1}|0"}));
    EXPECT_EQ(core.cards.GetCard(3).json, "{\"new\":1}");
    EXPECT_TRUE(bob->GetWindowStyleFlag() & wxFRAME_FLOAT_ON_PARENT);

    // Without a card of that name a copy is made, named after the member, and asked for the list.
    core.cards.RemoveCard(core.cards.GetCard(3));
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_YES).ThenPress(MessageDialog::ID_NO);
        kestro::test::PressButton(bob, IdentityFrame::ID_COPY);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[1].text, "Do you want to select 'Bob' as your convention card?");
    }
    EXPECT_EQ(Sent(), (Sends{"2031|0|Bob|{\"new\":1}|0", "2034|anna"}));

    // Declined: nothing.
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_NO);
        kestro::test::PressButton(bob, IdentityFrame::ID_COPY);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_EQ(Sent(), Sends{});
}

TEST_F(IdentityTest, GoingOfflineWhileADialogOfTheWindowIsOpenEndsTheDialogBeforeTheWindowGoes)
{
    core.cards.SetLoginNameSource([] { return wxString("anna"); });
    core.cards.SetCard(ConventionCard("anna", "Acol", true, 5, 0, "{\"description\":\"Acol\"}"), true);
    struct Case {
        const char* user;
        int button;
        std::vector<int> pressedBefore; // buttons pressed in the dialogs before the one open when offline
    };
    const std::vector<Case> cases{
        {"anna", IdentityFrame::ID_CHOOSE, {}},       {"anna", IdentityFrame::ID_EDIT, {}},
        {"anna", IdentityFrame::ID_CHANGE_EMAIL, {}}, {"anna", IdentityFrame::ID_CHANGE_EMAIL, {MessageDialog::ID_OK}},
        {"bob", IdentityFrame::ID_COPY, {}},          {"bob", IdentityFrame::ID_COPY, {MessageDialog::ID_YES}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " button " + std::to_string(c.button) + " after " +
                     std::to_string(c.pressedBefore.size()));
        IdentityFrame* frame = controller.ShowIdentity(c.user);
        StopTimers(frame);
        if (std::string(c.user) == "bob")
            core.cards.SetCard(ConventionCard("bob", "Strong club", false, 9, 2, "{\"new\":1}"), false);
        Sent();
        wxWeakRef<wxWindow> frameAlive(frame);
        wxWeakRef<wxDialog> dialogAlive;
        bool dialogLivedOn = false;
        bool frameLivedOn = false;
        {
            ModalAnswerer answers;
            for (int id : c.pressedBefore)
                answers.ThenPress(id);
            answers.Then([&](wxDialog* d) {
                dialogAlive = d;
                // Going offline closes every identity window.
                controller.CloseAll();
                kestro::test::Pump(150);
                // Neither the dialog nor its window is freed while the dialog's loop still runs.
                dialogLivedOn = dialogAlive.get() != nullptr;
                frameLivedOn = frameAlive.get() != nullptr;
            });
            kestro::test::PressButton(frame, c.button);
            EXPECT_TRUE(answers.WaitDone());
        }
        EXPECT_TRUE(dialogLivedOn);
        EXPECT_TRUE(frameLivedOn);
        EXPECT_TRUE(kestro::test::PumpUntil([&] { return !frameAlive && !dialogAlive; }));
        EXPECT_EQ(controller.GetFrameCount(), 0u);
        // A dialog ended that way answers nothing: no card is chosen, saved or copied.
        for (const std::string& s : Sent())
            EXPECT_TRUE(s.substr(0, 5) != "2035|" && s.substr(0, 5) != "2031|") << s;
        if (std::string(c.user) == "bob")
            core.cards.RemoveCard(core.cards.GetCard(9));
    }
}

// The tournament information window on its own: what it shows of a tournament record, the
// registration panel by partnership state, the participants list, and what its buttons send.
#include "tournamentfixture.h"

#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "competitions/tournamentinfoframe.h"
#include "widgets/inputdialog.h"
#include "widgets/labelctrl.h"
#include "widgets/labellistbox.h"
#include "widgets/messagedialog.h"

namespace {

using kestro::test::ModalAnswerer;
using kestro::test::PressButton;

// Writes each request to the main window down as text, so that a test can compare the calls and
// their order in one go. Both requests report success.
class RecordingHost : public TournamentHost
{
public:
    bool ChangeActivity(int activityId, int tableId) override
    {
        calls.push_back(wxString::Format("ChangeActivity(%d,%d)", activityId, tableId));
        return true;
    }
    bool FollowHyperlink(const wxString& address) override
    {
        calls.push_back("Follow(" + address + ")");
        return true;
    }
    // This window gets its record through its own tournament pointer, so the host has none to
    // offer.
    Tournament* GetCurrentTournament() override { return nullptr; }
    int GetOwnTableId() const override { return 0; }
    std::vector<wxString> calls;
};

// Fills in a complete pairs tournament but, unlike the director's fixture, opens no window. A test
// first sets the language or the record as it needs them and then calls Open.
class TournamentInfoTest : public TournamentWindowTest<TournamentInfoFrame, RecordingHost>
{
protected:
    TournamentInfoTest()
    {
        config->WebBase = "https://club.example.org/";
        me.user.loginName = "anna";
        // The two ids serve different ends: 40123 goes into the server commands and the join
        // request, 812 into the web link. The box title shows both, as "812-40123".
        t.id = 40123;
        t.secondId = 812;
        t.name = "Spring Cup";
        t.fee = 3;
        t.kind = 2;
        t.scoring = 2;
        // Six rounds of 4 boards give the 24 boards shown, and six rounds of 1800 seconds make
        // 10800 seconds, the "3:00:00" of row 4.
        t.rounds = 6;
        t.boardsPerRound = 4;
        t.roundTime = 1800;
        t.start = wxDateTime(12, wxDateTime::May, 2014, 20, 0, 0);
        t.registrationOpen = true;
        t.levelFrom = 1;
        t.levelTo = 12;
        t.director = "Dora";
        t.notice = "Bring your own convention card.";
        t.valueC = 12;
        // State 1 is the one that offers the registration form: Register visible and the partner
        // field open for typing.
        t.partnershipState = 1;
    }

    // Builds a new window and overwrites the fixture's pointer, so a test that opens a second one
    // must destroy the first itself.
    TournamentInfoFrame* Open()
    {
        frame = new TournamentInfoFrame(nullptr, TournamentInfoFrame::ID_FRAME, "TournamentInfoFrame");
        // The window keeps the address of the fixture's record. It has to be set before
        // UpdateInterface fills the controls from it; a later change to the record shows after
        // another UpdateInterface.
        frame->tournament = &t;
        frame->UpdateInterface();
        frame->Show();
        kestro::test::Pump(50);
        return frame;
    }

    // Returns the rows in the order of the list; the two names of a pair are separated by a tab
    // within one string.
    static std::vector<wxString> Rows(LabelListBox* list)
    {
        std::vector<wxString> rows;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetString(i));
        return rows;
    }
    // Needs an open window, as it reads the label straight from the frame.
    wxString Value(int row) const { return frame->values[row]->GetLabel(); }

    // A second name for the base class's record, not a copy, so changes made through it reach the
    // very object the window points to.
    Tournament& t = tournament;
};

TEST_F(TournamentInfoTest, ShowsTheSetUpOfTheTournament)
{
    Open();
    EXPECT_EQ(frame->GetTitle(), "Tourney Info");
    EXPECT_EQ(frame->tournamentBox->GetLabel(), "Tourney Spring Cup (id: 812-40123)");
    EXPECT_EQ(Value(0), "Pairs - Butler Scoring");
    EXPECT_EQ(Value(1), "1 - 12");
    EXPECT_EQ(Value(2), "Dora");
    EXPECT_EQ(Value(3), "24 (6 rounds x 4 boards)");
    EXPECT_EQ(Value(4), "3:00:00");
    EXPECT_EQ(Value(5), "Mon 12-05-2014 at 20:00");
    EXPECT_EQ(Value(6), "3 participation points");
    EXPECT_EQ(Value(7), "12 pairs");
    EXPECT_EQ(Value(8), "Bring your own convention card.");
    // Lower bounds, not exact sizes: the window may come out larger than 570 by 550.
    EXPECT_GE(frame->GetSize().GetWidth(), 570);
    EXPECT_GE(frame->GetSize().GetHeight(), 550);

    // No name: one blank only; pairs scoring; another kind counts without "pairs"; no start.
    t.name.clear();
    t.scoring = 1;
    t.kind = 1;
    // A default-constructed wxDateTime is invalid; the row then shows a dash instead of a date.
    t.start = wxDateTime();
    frame->UpdateInterface();
    EXPECT_EQ(frame->tournamentBox->GetLabel(), "Tourney (id: 812-40123)");
    EXPECT_EQ(Value(0), "Individual - Pairs Scoring");
    EXPECT_EQ(Value(5), "-");
    EXPECT_EQ(Value(7), "12");
}

TEST_F(TournamentInfoTest, StartTimeInDutch)
{
    // Set before Open, so that the window is built and filled with Dutch texts. Both the weekday
    // and the word before the time change.
    kestro::test::ScopedLanguage dutch(2);
    Open();
    EXPECT_EQ(Value(5), "Ma 12-05-2014 om 20:00");
}

// Runs all the cases through one window, so each also proves that the texts, colours and ticks of
// the case before are replaced. Afterwards it compares the explanations by kind and closes the
// registration.
TEST_F(TournamentInfoTest, RegistrationPanelFollowsThePartnershipState)
{
    Open();
    const wxColour red(255, 0, 0), blue(0, 0, 255);
    struct Case {
        int kind, state, payment;
        wxString partner;
        wxColour colour;
        wxString headline;
        wxString information; // the start of the explanation
        bool registerShown, editable, ticked;
        wxString field;
    };
    // Payment 2 ticks the box, while 0, 1 and 3 leave it clear. The partner's name appears in
    // states 2 and 3 but not in 1 and 4, although the record holds "bob" there too. State 7, which
    // has no text of its own, leaves the headline empty but still shows Unregister.
    const std::vector<Case> cases = {
        {2, 1, 0, "bob", red, "You have not yet registered for this tournament!", "", true, true, false, ""},
        {2, 1, 2, "bob", red, "You have not yet registered for this tournament!", "", true, true, true, ""},
        {2, 2, 2, "bob", red, english.Text("MSG_TOURNAMENT_PARTNERSHIP_REQUESTED"), "", false, false, true, "bob"},
        {2, 3, 3, "bob", blue, "You are registered for this tournament.\nYour partner has paid for your registration.",
         "", false, false, false, "bob"},
        {2, 3, 2, "bob", blue, "Your partner bob has accepted your invitation (you'll pay for partnership).", "", false,
         false, true, "bob"},
        {2, 4, 1, "bob", blue, english.Text("MSG_TOURNAMENT_PARTNERSHIP_AUTOMATCHING"), "", false, false, false, ""},
        {1, 3, 1, "", blue, "You are registered for this tournament.", "", false, false, false, ""},
        {2, 7, 1, "", blue, "", "", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("kind %d state %d payment %d", c.kind, c.state, c.payment).ToStdString());
        t.kind = c.kind;
        t.partnershipState = c.state;
        t.paymentMode = c.payment;
        t.partner = c.partner;
        frame->UpdateInterface();
        EXPECT_TRUE(frame->registrationPanel->IsShown());
        EXPECT_FALSE(frame->statusPanel->IsShown());
        EXPECT_EQ(frame->headline->GetForegroundColour(), c.colour);
        EXPECT_EQ(frame->headline->GetLabel(), c.headline);
        // Headline and explanation come and go together: one is empty exactly when the other is.
        EXPECT_EQ(frame->information->GetLabel().empty(), c.headline.empty());
        EXPECT_EQ(frame->registerButton->IsShown(), c.registerShown);
        // One of the two buttons is always visible while registration is open, and never both.
        EXPECT_EQ(frame->unregister->IsShown(), !c.registerShown);
        EXPECT_EQ(frame->partner->IsEditable(), c.editable);
        EXPECT_EQ(frame->payForPartner->IsEnabled(), c.editable);
        EXPECT_EQ(frame->payForPartner->GetValue(), c.ticked);
        EXPECT_EQ(frame->partner->GetValue(), c.field);
        // An individual event has no partner row; the box stays.
        EXPECT_EQ(frame->partner->IsShown(), c.kind != 1);
        EXPECT_EQ(frame->partnerCaption->IsShown(), c.kind != 1);
        EXPECT_TRUE(frame->payForPartner->IsShown());
    }
    // The explanation by kind.
    t.partnershipState = 1;
    t.kind = 2;
    frame->UpdateInterface();
    const wxString pairs = frame->information->GetLabel();
    t.kind = 1;
    frame->UpdateInterface();
    EXPECT_NE(frame->information->GetLabel(), pairs);
    // Text keys begin with "MSG_", so this fails if a key is shown in place of its text.
    EXPECT_FALSE(pairs.Contains("MSG_"));

    // Registration closed: the status instead, and neither Register nor Unregister.
    t.registrationOpen = false;
    // The limit lies at zero: -1 means started, while 0 and 300 both still read as closed. The
    // partnership state is 1 throughout, which would show Register if registration were open.
    for (int countdown : {-1, 0, 300}) {
        t.timeToStart = countdown;
        frame->UpdateInterface();
        EXPECT_FALSE(frame->registrationPanel->IsShown());
        EXPECT_TRUE(frame->statusPanel->IsShown());
        EXPECT_FALSE(frame->registerButton->IsShown());
        EXPECT_FALSE(frame->unregister->IsShown());
        EXPECT_EQ(frame->statusText->GetLabel(),
                  countdown < 0 ? "The tournament has started." : "Registration for this tournament is closed.");
        EXPECT_TRUE(frame->statusBox->IsShown());
    }
    // One club shows the status without its frame; the text stays.
    config->SetCurrentAccount(Account("anna", "", 1));
    // The change of account reaches the window through this call.
    frame->UpdateInterface();
    EXPECT_FALSE(frame->statusBox->IsShown());
    EXPECT_TRUE(frame->statusText->IsShown());
}

// With kind 2 neighbouring names are joined first and the finished rows are sorted afterwards;
// with kind 1 the single names are sorted.
TEST_F(TournamentInfoTest, ParticipantsArePairedAndSortedByCharacterCode)
{
    Open();
    struct Case {
        int kind;
        std::vector<wxString> names;
        std::vector<wxString> rows;
    };
    // In the first case bob and Ann form one row, Carl and dave the other. "C" has a lower
    // character code than "b", so Carl's row comes first, yet bob stays ahead of Ann within the
    // pair. The last case follows filled lists, so it also proves that the old rows are removed.
    const std::vector<Case> cases = {
        {2, {"bob", "Ann", "Carl", "dave"}, {"Carl\tdave", "bob\tAnn"}},
        // An odd count: the last name alone.
        {2, {"bob", "Ann", "Carl"}, {"Carl", "bob\tAnn"}},
        {1, {"bob", "Ann", "Carl"}, {"Ann", "Carl", "bob"}},
        {2, {}, {}},
    };
    for (const Case& c : cases) {
        t.kind = c.kind;
        wxArrayString names;
        for (const wxString& name : c.names)
            names.Add(name);
        frame->UpdateParticipants(names);
        EXPECT_EQ(Rows(frame->participants), c.rows);
    }
    EXPECT_EQ(frame->participants->m_columns, (ColumnSpecs{{0, 0}, {10, 0}}));
}

// Follows the registration command through its forms. Its fields after the code are the tournament
// id, a state, the partner's name and the payment.
TEST_F(TournamentInfoTest, RegisterUnregisterAndRefreshSendTheirCommands)
{
    Open();
    // Pairs without a partner: automatic matching at normal payment, the box unticked.
    frame->payForPartner->SetValue(true);
    PressButton(frame, TournamentInfoFrame::ID_REGISTER);
    // The tick counts for nothing without a partner: the payment goes out as 1, and the box is
    // cleared. With "bob" in the field the same tick gives state 2 and payment 2.
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{"2001|40123|4||1"}));
    EXPECT_FALSE(frame->payForPartner->GetValue());
    // With a partner and the box ticked; the field empties.
    frame->partner->ChangeValue("bob");
    frame->payForPartner->SetValue(true);
    PressButton(frame, TournamentInfoFrame::ID_REGISTER);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{"2001|40123|2|bob|2"}));
    EXPECT_EQ(frame->partner->GetValue(), "");
    // Register and Refresh wait for the reply of the command before.
    command.ExpectReply();
    PressButton(frame, TournamentInfoFrame::ID_REGISTER);
    PressButton(frame, TournamentInfoFrame::ID_REFRESH);
    // This call does two jobs: it shows that both presses were held back, and it ends the wait, so
    // that the next Refresh goes through.
    EXPECT_TRUE(TakeSent().empty());
    PressButton(frame, TournamentInfoFrame::ID_REFRESH);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{"2006|40123"}));

    // Unregister asks first: No sends nothing, Yes sends the withdrawal.
    for (int button : {MessageDialog::ID_NO, MessageDialog::ID_YES}) {
        // A new answerer for each pass, so that Seen()[0] is the question of this press.
        ModalAnswerer answers;
        answers.ThenPress(button);
        PressButton(frame, TournamentInfoFrame::ID_UNREGISTER);
        ASSERT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].title, "Kestrovane");
        EXPECT_TRUE(answers.Seen()[0].text.Contains("Are you sure you want to unregister?"));
        EXPECT_EQ(TakeSent(), button == MessageDialog::ID_YES ? std::vector<std::string>{"2001|40123|1||0"}
                                                              : std::vector<std::string>{});
    }
}

// The window does not act itself here but hands its requests to the host. The web link uses the
// second id, 812, while joining uses 40123 together with table 1; no server command is sent by the
// window.
TEST_F(TournamentInfoTest, LinksAndJoinGoThroughTheMainWindow)
{
    Open();
    PressButton(frame, TournamentInfoFrame::ID_WEB_INFO);
    PressButton(frame, TournamentInfoFrame::ID_FEE_INFO);
    PressButton(frame, TournamentInfoFrame::ID_JOIN);
    EXPECT_EQ(host.calls,
              (std::vector<wxString>{"Follow(https://club.example.org/show.php?page=tournamentinfo&activityid=812)",
                                     "Follow(https://club.example.org/show.php?page=participationpoints)",
                                     "ChangeActivity(40123,1)"}));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(TournamentInfoTest, DirectorButtonsOnlyForThoseWhoMayAssignDirectors)
{
    Open();
    EXPECT_FALSE(frame->addDirector->IsShown());
    EXPECT_FALSE(frame->dropDirector->IsShown());
    me.user.canAdjustTournament = true;
    // The right is read when the interface is updated, so the buttons appear after this call and
    // not when the flag is set.
    frame->UpdateInterface();
    EXPECT_TRUE(frame->addDirector->IsShown());
    EXPECT_TRUE(frame->dropDirector->IsShown());

    struct Case {
        int button;
        const char* title;
        const char* sent; // empty: nothing
        bool cancel;
        bool rightTaken;
    };
    // Adding and dropping share command 2016 and differ in the field after the id: 1 adds, 0
    // drops. The name at the end is the one the question offers, here the user's own.
    const std::vector<Case> cases = {
        {TournamentInfoFrame::ID_ADD_DIRECTOR, "Add one tournament director", "2016|40123|1|anna", false, false},
        {TournamentInfoFrame::ID_DROP_DIRECTOR, "Drop one tournament director", "2016|40123|0|anna", false, false},
        {TournamentInfoFrame::ID_ADD_DIRECTOR, "Add one tournament director", "", true, false},
        // The right gone while the question was open: nothing is sent.
        {TournamentInfoFrame::ID_ADD_DIRECTOR, "Add one tournament director", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // Restored on each pass, because a case may take the right away while its question is
        // open.
        me.user.canAdjustTournament = true;
        ModalAnswerer answers;
        // The callback refers to the loop's case and not to a copy. That holds because WaitDone is
        // called before the pass ends.
        answers.Then([&](wxDialog* d) {
            auto* dialog = static_cast<InputDialog*>(d);
            // Unlike the director window's questions, this one opens with a name already filled
            // in: the user's login name.
            EXPECT_EQ(dialog->m_text->GetValue(), "anna");
            if (c.rightTaken)
                me.user.canAdjustTournament = false;
            dialog->EndModal(c.cancel ? wxCANCEL : wxOK);
        });
        PressButton(frame, c.button);
        ASSERT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].title, c.title);
        // Assigning asks for the tournament's information again.
        const std::vector<std::string> expected =
            *c.sent ? std::vector<std::string>{c.sent, "2006|40123"} : std::vector<std::string>{};
        EXPECT_EQ(TakeSent(), expected);
    }
    // Without the right the handlers ask nothing and send nothing.
    me.user.canAdjustTournament = false;
    // The interface is not updated after the flag is cleared, so the handlers' own check has to
    // stop the press, not the hiding of the buttons.
    PressButton(frame, TournamentInfoFrame::ID_ADD_DIRECTOR);
    PressButton(frame, TournamentInfoFrame::ID_DROP_DIRECTOR);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(TournamentInfoTest, CloseHidesAndAForcedCloseDestroys)
{
    Open();
    PressButton(frame, TournamentInfoFrame::ID_CLOSE);
    EXPECT_FALSE(frame->IsShown());
    frame->Show();
    // A weak reference turns null when the window is destroyed, so the test can watch for that
    // without touching a dead object.
    wxWeakRef<wxWindow> alive(frame);
    frame->Close(true);
    // A forced close does not destroy a top-level window at once; wxWidgets deletes it later from
    // the event loop, so events have to be pumped.
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !alive; }));
    // Without this the base destructor would destroy the window a second time.
    frame = nullptr;
}

} // namespace

namespace {

TEST_F(TournamentInfoTest, ScreenshotsInEnglishAndDutch)
{
    wxArrayString names;
    for (const char* name : {"bob", "Ann", "Carl", "dave", "Eva", "frank", "Greta", "hugo"})
        names.Add(name);
    for (int language : {1, 2}) {
        kestro::test::ScopedLanguage texts(language);
        // Opened inside the pass, so that the window is built in the pass's language.
        Open();
        frame->UpdateParticipants(names);
        frame->Raise();
        kestro::test::Pump(300);
        kestro::test::SaveScreenshot(frame, language == 1 ? "tournament_info_window" : "tournament_info_window_nl");
        // Registered with a partner who pays.
        t.partnershipState = 3;
        t.paymentMode = 3;
        t.partner = "bob";
        frame->UpdateInterface();
        kestro::test::Pump(300);
        kestro::test::SaveScreenshot(frame, language == 1 ? "tournament_info_window_registered"
                                                          : "tournament_info_window_registered_nl");
        // Back to the unregistered state, so that the second language starts with the same form.
        // The partner's name may stay in the record, as state 1 does not show it.
        t.partnershipState = 1;
        t.paymentMode = 0;
        kestro::test::DestroyNow(frame);
        // Cleared after the last pass as well, because the base destructor would otherwise destroy
        // the same window again.
        frame = nullptr;
    }
}

} // namespace

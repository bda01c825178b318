// The main window's tournament reactions: one information window per tournament, the partner's
// paid invitation, the partnership results, the participation question and the closing of the
// child windows.
#include "appfixture.h"

#include <functional>

#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/tablesframe.h"
#include "model/collection.h"
#include "model/tournament.h"
#include "protocol/messages.h"
#include "widgets/labellistbox.h"
#include "widgets/messagedialog.h"

namespace {

using apptest::Fields;

// The main window with its real tournament reactions; its lines and questions are recorded.
class TournamentFrame : public apptest::RecordingFrame
{
public:
    // Keeps the mode and the text as handed in, without a1 to a5, and then calls ClientFrame by
    // name rather than the direct base RecordingFrame, so the main window's own display code runs
    // for each line.
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1, const wxString& a2,
                        const wxString& a3, const wxString& a4, const wxString& a5) override
    {
        lines.emplace_back(int(mode), text);
        ClientFrame::DisplayMessage(mode, text, a1, a2, a3, a4, a5);
    }
    // The order matters: the buttons are noted first, then the hook runs while this question still
    // counts as open, and only then does the base class record the question and take the next
    // planned answer. A hook that reads the questions list therefore doesn't find the open
    // question in it yet.
    int ShowMessage(const wxString& text, const wxString& caption, int buttons, int defaults) override
    {
        buttonsAsked.push_back(buttons);
        // An empty std::function throws when called, and most tests set no hook.
        if (whileAsking)
            whileAsking();
        return RecordingFrame::ShowMessage(text, caption, buttons, defaults);
    }

    // The messages sent, each as its code followed by its body's fields.
    std::vector<std::vector<wxString>> Messages() const
    {
        std::vector<std::vector<wxString>> out;
        for (const wxString& message : sent) {
            auto fields = Fields(message);
            // The first field, which stands before the code, is dropped. A message with nothing
            // after it is left out, so the result can be shorter than the sent list; checks that
            // nothing at all went out look at sent itself.
            if (fields.size() > 1)
                out.emplace_back(fields.begin() + 1, fields.end());
        }
        return out;
    }

    // Runs what waits for the event loop (the server boxes among it).
    void RunPending() { wxTheApp->ProcessPendingEvents(); }

    std::vector<std::pair<int, wxString>> lines;
    std::vector<int> buttonsAsked;
    // Runs for every question, also for those asked from within it or after it, so a hook that
    // asks something must guard against running its body again.
    std::function<void()> whileAsking;
};

class Tournaments : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        tournaments = StartFrame(new TournamentFrame(), false);
    }
    // The tournament lives in the core's collection and the reference points into it, so the
    // window's code and the test see the same object. A second call with the same id fills these
    // fields again but leaves others, such as declined, as they were.
    Tournament& Make(int id, const wxString& name)
    {
        Tournament& t = *core->GetTournaments().GetOrCreate(id);
        t.id = id;
        t.name = name;
        t.kind = 1;
        t.scoring = 1;
        t.rounds = 3;
        t.boardsPerRound = 8;
        t.start = wxDateTime(16, wxDateTime::Dec, 2026, 19, 30, 0);
        return t;
    }
    // Messages are compared as text, so the numeric codes have to be turned into text as well.
    static wxString Code(long code) { return wxString::Format("%ld", code); }

    apptest::ScopedSound sound;
    TournamentFrame* tournaments = nullptr;
};

TEST_F(Tournaments, OneInformationWindowPerTournamentAsksForItsParticipants)
{
    Tournament& t = Make(41, "Winter");
    // The expected request: the code, the tournament's id and a last field of 1. The same value
    // serves for each showing and for the later registration update.
    const std::vector<wxString> participants = {Code(CLI_TOURNAMENT_PARTICIPANTS_GET), "41", "1"};

    tournaments->ShowTournamentInfo(t);
    TournamentInfoFrame* window = tournaments->FindTournamentInfoFrame(41);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->tournament, &t);
    EXPECT_TRUE(window->IsShown());
    // Closed by the user it only hides; the next information shows the same window again.
    window->Close();
    EXPECT_FALSE(window->IsShown());
    tournaments->ShowTournamentInfo(t);
    EXPECT_EQ(tournaments->FindTournamentInfoFrame(41), window);
    EXPECT_TRUE(window->IsShown());
    // Two requests for two showings: the list is asked for again even when the existing window is
    // reused.
    EXPECT_EQ(tournaments->Messages(), (std::vector<std::vector<wxString>>{participants, participants}));

    // The participants reach the window; those of a tournament without a window change nothing.
    tournaments->sent.clear();
    tournaments->UpdateTournamentInfoFrame(41, {"Ann", "Bob"});
    // Tournament 42 is not in the collection yet at this point, so this covers an id that is
    // wholly unknown. Further down it is made, but still has no window.
    tournaments->UpdateTournamentInfoFrame(42, {"Cy"});
    ASSERT_EQ(window->participants->GetCount(), 2u);
    EXPECT_EQ(window->participants->GetString(0), "Ann");
    EXPECT_EQ(window->participants->GetString(1), "Bob");
    EXPECT_EQ(tournaments->FindTournamentInfoFrame(42), nullptr);
    tournaments->UpdateRegistrationState(t);
    // Now the tournament exists but has no window: the update must neither send a request nor
    // create one. The single message expected next comes from tournament 41.
    tournaments->UpdateRegistrationState(Make(42, "Spring"));
    EXPECT_EQ(tournaments->Messages(), (std::vector<std::vector<wxString>>{participants}));
    EXPECT_EQ(tournaments->FindTournamentInfoFrame(42), nullptr);
}

TEST_F(Tournaments, PartnersPaidInvitationIsAnsweredToTheServer)
{
    Tournament& t = Make(41, "Winter");
    struct Case {
        int button;
        const char* action;
    };
    // No is sent as action 1 and yes as action 2; both answers go to the server, along with the
    // partner's name and the type 3 that was asked with.
    for (const Case& c : {Case{MessageDialog::ID_NO, "1"}, Case{MessageDialog::ID_YES, "2"}}) {
        SCOPED_TRACE(c.action);
        tournaments->sent.clear();
        {
            // The answer is planned before the question is asked, because the modal box holds up
            // the call until it is closed. The inner block ends the answerer before the messages
            // are checked and before the next round makes its own.
            kestro::test::ModalAnswerer answers;
            answers.ThenPress(c.button);
            tournaments->AskPartnerPayment(t, "Ann", 3);
            EXPECT_TRUE(answers.WaitDone());
            ASSERT_EQ(answers.Seen().size(), 1u);
            EXPECT_EQ(answers.Seen()[0].title, "Kestrovane");
            EXPECT_TRUE(
                answers.Seen()[0].text.Contains("Ann invites you to play this tournament and also to pay for you."));
        }
        EXPECT_EQ(tournaments->Messages(),
                  (std::vector<std::vector<wxString>>{{Code(CLI_TOURNAMENT_REGISTRATE), "41", c.action, "Ann", "3"}}));
    }
    // Other invitations ask nothing (a question would be left to the watchdog).
    tournaments->sent.clear();
    // Of the types 0 to 4 tried in this test, 3 is the one that asks.
    for (int type : {0, 1, 2, 4})
        tournaments->AskPartnerPayment(t, "Ann", type);
    EXPECT_TRUE(tournaments->sent.empty());
}

TEST_F(Tournaments, PartnershipResultsShowOneLineInTheirMode)
{
    Tournament& t = Make(41, "Winter");
    struct Case {
        int type;
        int mode;
        const char* line;
    };
    const std::vector<Case> cases = {
        {0, MESSAGE_MODE_SUCCESS,
         "Your partner Ann has accepted your invitation for tournament 'Winter' (you'll pay for partnership)."},
        {1, MESSAGE_MODE_WARNING,
         "Ann didn't accept your invitation into tournament 'Winter'. You have not yet registered for this "
         "tournament!"},
        {2, MESSAGE_MODE_WARNING,
         "Ann is unavailable for tournament 'Winter'. You have not yet registered for this tournament!"},
        {3, MESSAGE_MODE_SUCCESS,
         "You are registered for this tournament. Your partner has paid for your registration."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        tournaments->lines.clear();
        tournaments->ShowPartnershipRequestResult(t, "Ann", c.type);
        ASSERT_EQ(tournaments->lines.size(), 1u);
        EXPECT_EQ(tournaments->lines[0].first, c.mode);
        EXPECT_EQ(tournaments->lines[0].second, c.line);
    }
    tournaments->lines.clear();
    // A type past the table's last entry shows no line at all, not even a general one.
    tournaments->ShowPartnershipRequestResult(t, "Ann", 4);
    EXPECT_TRUE(tournaments->lines.empty());
}

TEST_F(Tournaments, ParticipationQuestionSendsYesAndRemembersADeclinedSubstituteRequest)
{
    Tournament& t = Make(41, "Winter");
    // The %X form depends on the locale, so the expected time is formatted the same way instead of
    // being written out.
    const wxString at = t.start.Format("%X");
    const wxString lines = "Tourney: Individual\nScoring: Pairs\nNumber of boards: 24 (3 rounds x 8 boards)\n";
    const wxString individual = "Do you want to participate in this tournament?";
    const wxString noNormal = "You have chosen not to participate in the tournament. If you change your mind, log in "
                              "again before the tournament starts.";
    // The answers are wxWidgets button flags: 2 is yes, 4 is OK and 8 is no. The buttons field
    // holds their sum, so 10 = 2 + 8 offers yes and no, while 4 leaves only OK.
    struct Case {
        int kind;
        int answer;
        bool asked;
        int buttons;
        wxString question; // empty: not checked
        bool sends;
        wxString notice; // empty: none
        bool declinedAfter;
    };
    // The rows share one tournament and build on each other, so their order counts. Declining kind
    // 1 leaves the flag unset and the next question is asked; declining kind 2 sets it, and the
    // last two rows rely on that. Kind 4 only informs: it sends nothing and shows no notice.
    const std::vector<Case> cases = {
        {1, 2, true, 10, "The tournament will start at " + at + ".\n" + lines + individual, true, "", false},
        {1, 8, true, 10, "", false, noNormal, false},
        // A declined normal request is asked again.
        {1, 8, true, 10, "", false, noNormal, false},
        {4, 4, true, 4,
         "The tournament will start at " + at + ".\n" + lines +
             "If you want to participate in this tournament, join an empty table with your bridge partner, and take "
             "place at the North-South seats. You will then automatically become a pair in the tournament.",
         false, "", false},
        {2, 2, true, 10, "", true, "", false},
        {2, 8, true, 10,
         "The tournament has started, but we started with one incomplete table. Therefore we are in need of one or "
         "more substitutes.\n" +
             lines + individual,
         false,
         "You have choosen not to participate in the tournament. We will not ask you this question again, unless you "
         "log in again.",
         true},
        // Declined once: never asked again for this tournament, whatever the kind.
        {3, 2, false, 0, "", false, "", true},
        {1, 2, false, 0, "", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("kind %d answer %d", c.kind, c.answer).ToStdString());
        tournaments->sent.clear();
        tournaments->lines.clear();
        tournaments->questions.clear();
        tournaments->buttonsAsked.clear();
        tournaments->actions.clear();
        tournaments->answers = {c.answer};
        tournaments->TournamentParticipate(t, c.kind);
        // The question is a server box, shown from the event loop.
        tournaments->RunPending();
        ASSERT_EQ(tournaments->questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(tournaments->buttonsAsked[0], c.buttons);
            EXPECT_TRUE(tournaments->HasAction("PlaySound"));
            if (!c.question.empty()) {
                EXPECT_EQ(tournaments->questions[0], c.question);
            }
        } else {
            // No question used up the planned answer, so it is taken away here.
            tournaments->answers.clear();
        }
        if (c.sends)
            EXPECT_EQ(tournaments->Messages(),
                      (std::vector<std::vector<wxString>>{{Code(CMD_TOURNAMENT_PARTICIPATE), "41", Code(c.kind)}}));
        else
            EXPECT_TRUE(tournaments->sent.empty());
        if (c.notice.empty()) {
            EXPECT_TRUE(tournaments->lines.empty());
        } else {
            ASSERT_EQ(tournaments->lines.size(), 1u);
            EXPECT_EQ(tournaments->lines[0].second, c.notice);
        }
        // Checked in every row, so the flag must also stay set through the rows in which nothing
        // is asked.
        EXPECT_EQ(t.declined, c.declinedAfter);
    }

    // A replacement request declined is remembered too, and has its own notice.
    Tournament& other = Make(43, "Autumn");
    tournaments->lines.clear();
    tournaments->answers = {8};
    tournaments->TournamentParticipate(other, 3);
    tournaments->RunPending();
    EXPECT_TRUE(other.declined);
    ASSERT_EQ(tournaments->lines.size(), 1u);
    // A text key left in the line would mean that the notice has no translation; the exact wording
    // is not compared.
    EXPECT_FALSE(tournaments->lines[0].second.Contains("MSG_"));
}

// One question at a time: another tournament's waits for its turn, a repeat of the open one is
// folded into it.
TEST_F(Tournaments, AParticipationQuestionWhileOneIsOpenWaitsForItsTurn)
{
    Tournament& first = Make(41, "Winter");
    Tournament& second = Make(42, "Spring");
    // One answer for each of the two questions expected; none is planned for the repeat.
    tournaments->answers = {2, 2};
    size_t askedMeanwhile = 0;
    int nested = 0;
    tournaments->whileAsking = [&] {
        // The hook runs again for the second question; the counter keeps it from asking anew then.
        if (nested++ == 0) {
            tournaments->TournamentParticipate(second, 1);
            tournaments->TournamentParticipate(first, 1);
            // Gives a wrongly queued box the chance to open now, on top of the first. The count
            // taken next is 0 and not 1, because the open question is recorded only after the hook
            // returns.
            tournaments->RunPending();
            askedMeanwhile = tournaments->questions.size();
        }
    };
    tournaments->TournamentParticipate(first, 1);
    tournaments->RunPending();
    EXPECT_EQ(askedMeanwhile, 0u) << "no question on top of the open one";
    // Once answered, the waiting question is asked; the repeat is not.
    EXPECT_EQ(tournaments->questions.size(), 2u);
    // The order shows the turn-taking: the answer for 41 goes out before the one for 42, and each
    // is sent once.
    EXPECT_EQ(tournaments->Messages(),
              (std::vector<std::vector<wxString>>{{Code(CMD_TOURNAMENT_PARTICIPATE), "41", "1"},
                                                  {Code(CMD_TOURNAMENT_PARTICIPATE), "42", "1"}}));
}

TEST_F(Tournaments, ClosingTheChildWindowsDestroysTheInformationWindowsAndForgetsTheOthers)
{
    Tournament& t = Make(41, "Winter");
    tournaments->ShowTournamentInfo(t);
    // A weak reference turns null when the window is really destroyed. The frame's own lookups can
    // only show that it has forgotten the window.
    wxWeakRef<wxWindow> info(tournaments->FindTournamentInfoFrame(41));
    ASSERT_TRUE(info);
    ASSERT_TRUE(tournaments->GetTablesFrame());
    wxWeakRef<wxWindow> tables(tournaments->GetTablesFrame());

    tournaments->CloseChildFrames();
    EXPECT_EQ(tournaments->FindTournamentInfoFrame(41), nullptr);
    EXPECT_EQ(tournaments->GetTablesFrame(), nullptr);
    EXPECT_EQ(tournaments->GetBoardResultFrame(), nullptr);
    EXPECT_EQ(tournaments->GetContactsFrame(), nullptr);
    // Destruction may come later than the call that closes the windows, so events are pumped until
    // the references are empty. The tables window has to go as well, not just be forgotten.
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !info; }));
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return !tables; }));
}

} // namespace

// The tournament director's window on its own: its ten buttons with their questions and the
// commands they send; the right checked again by every command, and no table command at no table.
#include "tournamentfixture.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "competitions/tournamentdirectorframe.h"
#include "widgets/inputdialog.h"

namespace {

using kestro::test::ModalAnswerer;
using kestro::test::PressButton;
using Frame = TournamentDirectorFrame;

// Answers the window's queries about the current tournament and the own table from two plain
// fields, which a test changes between presses. It starts with no tournament and with table 0, the
// value that stands for sitting at no table.
class DirectorHost : public TournamentHost
{
public:
    bool ChangeActivity(int, int) override { return true; }
    bool FollowHyperlink(const wxString&) override { return true; }
    Tournament* GetCurrentTournament() override { return current; }
    int GetOwnTableId() const override { return tableId; }
    Tournament* current = nullptr;
    int tableId = 0;
};

// One question of a test: its title and prompt as seen, the text typed, OK or Cancel.
struct Answer {
    wxString text;
    // The text is typed even when this is false: {"Bob", false} is a name entered and then
    // cancelled, while {"Ann"} alone is confirmed.
    bool ok = true;
};

// The base class has installed the host and the command object before this constructor builds the
// window, and its destructor destroys the window before it puts the previous ones back.
class TournamentDirectorTest : public TournamentWindowTest<Frame, DirectorHost>
{
protected:
    TournamentDirectorTest()
    {
        config->CurrentActivity.type = ACTIVITY_TOURNAMENT;
        // From this version Undo goes out as command 2041; one lower, 60329, it is command 15.
        config->ServerVersionNumber = 60330;
        me.user.loginName = "dora";
        me.user.isTournamentDirector = true;
        tournament.id = 7;
        // Add Participant asks for two names with kind 2 and for one with kind 1; kind 4 brings a
        // notice instead.
        tournament.kind = 2;
        host.current = &tournament;
        frame = new Frame(nullptr, Frame::ID_FRAME, "TournamentDirector");
        frame->Show();
        kestro::test::Pump(50);
    }

    // Presses the button, answering its questions in turn; returns what was sent and keeps the
    // prompts seen.
    std::vector<std::string> Press(int id, const std::vector<Answer>& answers = {})
    {
        // Cleared on each press, so that a test sees the prompts of its latest press alone.
        prompts.clear();
        {
            ModalAnswerer modal;
            // The answers are queued before the press because the handler opens its questions
            // modally. Each callback keeps its own copy of the answer and refers to the fixture
            // for the rest.
            for (const Answer& a : answers)
                modal.Then([&, a](wxDialog* d) {
                    // The cast holds for input dialogs alone. A press that brings up a plain
                    // notice has to use its own ModalAnswerer, as the team case of Add Participant
                    // does.
                    auto* input = static_cast<InputDialog*>(d);
                    wxString seen = d->GetTitle() + ": " + input->m_prompt->GetLabel();
                    if (input->m_info->IsShown())
                        seen += " (" + input->m_info->GetLabel() + ")";
                    prompts.push_back(seen);
                    // A question has to open with an empty field, with nothing left over from an
                    // earlier answer.
                    EXPECT_EQ(input->m_text->GetValue(), "");
                    input->m_text->ChangeValue(a.text);
                    // Runs after the typing and before the dialog ends, so the handler meets the
                    // changed state as soon as it resumes.
                    if (whileAsking)
                        whileAsking();
                    // The result codes are wxOK and wxCANCEL, not wxID_OK and wxID_CANCEL.
                    d->EndModal(a.ok ? wxOK : wxCANCEL);
                });
            PressButton(frame, id);
            EXPECT_TRUE(modal.WaitDone());
        }
        // Taking the commands also ends the wait for a reply. Without that, a second press such as
        // Not Ready straight after Ready would be held back.
        return TakeSent();
    }

    std::vector<wxString> prompts;
    // Stays installed for later presses of the same test until it is replaced.
    std::function<void()> whileAsking;
};

using Sent = std::vector<std::string>;

TEST_F(TournamentDirectorTest, CaptionsAndButtons)
{
    EXPECT_EQ(frame->GetTitle(), "Tourney Director");
    EXPECT_EQ(frame->tournamentBox->GetLabel(), "Tourney commands");
    EXPECT_EQ(frame->tableBox->GetLabel(), "Table commands");
    std::vector<wxString> labels;
    for (wxButton* button : frame->buttons)
        labels.push_back(button->GetLabel());
    EXPECT_EQ(labels,
              (std::vector<wxString>{"Add Participant", "Set Timer", "Replace Player", "Broadcast", "Drop Player",
                                     "Remove Participant", "Ready", "Not Ready", "Skip Board", "Undo"}));
    EXPECT_FALSE(frame->FindWindow(Frame::ID_DROP_PLAYER)->IsEnabled());
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
}

TEST_F(TournamentDirectorTest, AddParticipantAsksOneNamePerPlayer)
{
    EXPECT_EQ(Press(Frame::ID_ADD_PARTICIPANT, {{"Ann"}, {"Bob"}}), (Sent{"53|Ann|Bob"}));
    EXPECT_EQ(prompts, (std::vector<wxString>{"Add Participant: Player 1:", "Add Participant: Player 2:"}));
    // An empty second name is left out; a cancelled second question sends nothing.
    EXPECT_EQ(Press(Frame::ID_ADD_PARTICIPANT, {{"Ann"}, {""}}), (Sent{"53|Ann"}));
    EXPECT_EQ(Press(Frame::ID_ADD_PARTICIPANT, {{"Ann"}, {"Bob", false}}), Sent{});
    tournament.kind = 1;
    // Trailing blanks are cut from the name before it is sent.
    EXPECT_EQ(Press(Frame::ID_ADD_PARTICIPANT, {{"Ann  "}}), (Sent{"53|Ann"}));
    // Without a current tournament nothing is asked.
    host.current = nullptr;
    EXPECT_EQ(Press(Frame::ID_ADD_PARTICIPANT), Sent{});
    host.current = &tournament;
    // A team has no form in the command: a notice, nothing sent.
    tournament.kind = 4;
    {
        ModalAnswerer modal;
        modal.ThenEnd(4);
        PressButton(frame, Frame::ID_ADD_PARTICIPANT);
        // Must hold before Seen()[0] is read, which needs at least one dialog to have appeared.
        ASSERT_TRUE(modal.WaitDone());
        EXPECT_TRUE(modal.Seen()[0].text.Contains("only single players and pairs"));
    }
    EXPECT_TRUE(fakeFrame.sent.empty());
}

TEST_F(TournamentDirectorTest, TheOtherQuestionsAndTheirCommands)
{
    EXPECT_EQ(Press(Frame::ID_SET_TIMER, {{"300"}}), (Sent{"45|300"}));
    EXPECT_EQ(prompts, (std::vector<wxString>{"Set Timer: Seconds:"}));
    // The old player's name goes first in the command, in the order of the questions.
    EXPECT_EQ(Press(Frame::ID_REPLACE_PLAYER, {{"Nora"}, {"Zed"}}), (Sent{"54|Nora|Zed"}));
    EXPECT_EQ(prompts, (std::vector<wxString>{"Replace Player: Old player:", "Replace Player: New Player:"}));
    // Cancelled in the first question: no second one.
    EXPECT_EQ(Press(Frame::ID_REPLACE_PLAYER, {{"Nora", false}}), Sent{});
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(Press(Frame::ID_BROADCAST, {{"Round 2 starts"}}), (Sent{"2|8|Round 2 starts|"}));
    EXPECT_EQ(Press(Frame::ID_REMOVE_PARTICIPANT, {{"Nora"}}), (Sent{"2022|Nora"}));
    EXPECT_EQ(prompts, (std::vector<wxString>{
                           "Remove participant: Name: (In a pairs tournament the partner is removed as well.)"}));
    EXPECT_EQ(Press(Frame::ID_SET_TIMER, {{"300", false}}), Sent{});
}

TEST_F(TournamentDirectorTest, ReadyAndTheTableCommandsWaitForTheReplyAndNeedATable)
{
    EXPECT_EQ(Press(Frame::ID_READY), (Sent{"2007|1"}));
    EXPECT_EQ(Press(Frame::ID_NOT_READY), (Sent{"2007|0"}));
    // At no table the table commands do nothing.
    EXPECT_EQ(Press(Frame::ID_SKIP_BOARD), Sent{});
    EXPECT_EQ(Press(Frame::ID_UNDO), Sent{});
    // From here the table commands carry 104 as their first field.
    host.tableId = 104;
    EXPECT_EQ(Press(Frame::ID_SKIP_BOARD), (Sent{"10|104|0"}));
    EXPECT_EQ(Press(Frame::ID_UNDO), (Sent{"2041|104"}));
    config->ServerVersionNumber = 60329;
    EXPECT_EQ(Press(Frame::ID_UNDO), (Sent{"15|104"}));
    // While another command awaits its reply.
    for (int id : {Frame::ID_READY, Frame::ID_NOT_READY, Frame::ID_SKIP_BOARD, Frame::ID_UNDO}) {
        // PressButton is used directly, as Press would call TakeSent and clear the flag. The table
        // is still 104 and the user still a director, so the wait alone can hold the commands
        // back.
        fakeFrame.busy = true;
        PressButton(frame, id);
        EXPECT_TRUE(fakeFrame.sent.empty()) << id;
    }
}

TEST_F(TournamentDirectorTest, EveryCommandChecksTheRightAgain)
{
    // With a table set, a missing table cannot be the reason why the table commands stay silent.
    host.tableId = 104;
    const int ids[] = {Frame::ID_ADD_PARTICIPANT, Frame::ID_SET_TIMER,
                       Frame::ID_REPLACE_PLAYER,  Frame::ID_BROADCAST,
                       Frame::ID_DROP_PLAYER,     Frame::ID_REMOVE_PARTICIPANT,
                       Frame::ID_READY,           Frame::ID_NOT_READY,
                       Frame::ID_SKIP_BOARD,      Frame::ID_UNDO};
    struct Case {
        const char* what;
        int activityType;
        int level;
        bool director;
        bool allowed;
    };
    // A director's flag counts inside a tournament only, and so does the supervisor level: the
    // second and third rows have the right person in the wrong activity.
    const std::vector<Case> cases = {
        {"a plain member", ACTIVITY_TOURNAMENT, 0, false, false},
        {"a director outside a tournament", ACTIVITY_COMPETITION, 0, true, false},
        {"level 40 outside a tournament", ACTIVITY_NONE, PRIVILEGE_SUPERVISOR, false, false},
        {"level 40 in a tournament", ACTIVITY_TOURNAMENT, PRIVILEGE_SUPERVISOR, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config->CurrentActivity.type = c.activityType;
        me.user.privilegeLevel = c.level;
        me.user.isTournamentDirector = c.director;
        for (int id : ids) {
            // Without the right no question opens (the watchdog would end it and fail).
            if (c.allowed)
                continue;
            PressButton(frame, id);
            EXPECT_TRUE(fakeFrame.sent.empty()) << id;
        }
        if (c.allowed) {
            // Ready stands for the allowed commands because it asks no question and sends at once.
            EXPECT_EQ(Press(Frame::ID_READY), (Sent{"2007|1"}));
        }
    }
    // The right taken away while a question is open: nothing is sent.
    me.user.privilegeLevel = 0;
    // With the level at 0, this flag is the sole source of the right that the callback then takes
    // away.
    me.user.isTournamentDirector = true;
    config->CurrentActivity.type = ACTIVITY_TOURNAMENT;
    whileAsking = [&] { me.user.isTournamentDirector = false; };
    EXPECT_EQ(Press(Frame::ID_BROADCAST, {{"hello"}}), Sent{});
    // The callback cleared the flag during the broadcast question and is still installed, so the
    // flag is set again for the next press. Kind 1 then keeps that press to one question.
    me.user.isTournamentDirector = true;
    tournament.kind = 1;
    EXPECT_EQ(Press(Frame::ID_ADD_PARTICIPANT, {{"Ann"}}), Sent{});
}

TEST_F(TournamentDirectorTest, CloseHidesAndKeepsTheGeometry)
{
    frame->Move(40, 60);
    // An unforced close hides the window without destroying it, so the pointer stays valid for the
    // checks and for the base destructor.
    frame->Close();
    EXPECT_FALSE(frame->IsShown());
    int x = 0, y = 0;
    // The position is stored under "TournamentDirectorFrame", not under the window name
    // "TournamentDirector" given at construction.
    EXPECT_TRUE(config->RestoreWindowPosition("TournamentDirectorFrame", 100, 100, PixelSize{1600, 1200}, x, y));
}

TEST_F(TournamentDirectorTest, ScreenshotsInEnglishAndDutch)
{
    for (int language : {1, 2}) {
        kestro::test::ScopedLanguage texts(language);
        // The window built by the constructor has its texts in English, so it is replaced by one
        // created under the pass's language. The old one must go before the pointer is
        // overwritten, since the base destructor destroys just the last.
        kestro::test::DestroyNow(frame);
        frame = new Frame(nullptr, Frame::ID_FRAME, "TournamentDirector");
        frame->Show();
        frame->Raise();
        kestro::test::Pump(300);
        kestro::test::SaveScreenshot(frame,
                                     language == 1 ? "tournament_director_window" : "tournament_director_window_nl");
    }
}

} // namespace

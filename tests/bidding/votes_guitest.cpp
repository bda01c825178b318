// Votes at the table: the question window's answers, and the controller's notices, its one window
// at a time, cancellations, verdicts and leaving the table.
#include "bidding/votes.h"
#include "biddingfixture.h"
#include "widgets/labelctrl.h"

#include <wx/button.h>
#include <wx/radiobut.h>

using namespace kestro::test;

namespace {

// Keeps the answers as pairs of vote id and answer in the order they arrive, so comparing the
// whole vector also catches an answer given twice or under a wrong id.
class RecordingDelegate : public VoteDelegate
{
public:
    void Answer(const Vote& vote, int answer) override { answers.push_back({vote.id, answer}); }
    std::vector<std::pair<int, int>> answers;
};

// In these tests type 0 is the partnership request, 1 playing on in the current setup, 2 keeping
// the table and 3 an undo. The detail words an undo: "b" gives "last bid" and "p" gives "last
// play". With needsAnswer false the controller registers the vote but opens no window.
Vote MakeVote(int id, int type, Chair requester, const wxString& name, const wxString& detail = "",
              bool needsAnswer = true)
{
    Vote vote;
    vote.id = id;
    vote.type = type;
    vote.requesterSeat = requester;
    vote.requesterName = name;
    vote.detail = detail;
    vote.needsAnswer = needsAnswer;
    return vote;
}

// Walks the window tree depth first in child order, so the result keeps the order in which the
// buttons were added. Tests index into it and compare ids by position.
std::vector<wxRadioButton*> Radios(wxWindow* window)
{
    std::vector<wxRadioButton*> out;
    for (wxWindow* child : window->GetChildren()) {
        // IsShown reads the button's own flag, so a button counts even while a parent is hidden;
        // one hidden itself is left out.
        if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio && radio->IsShown())
            out.push_back(radio);
        for (wxRadioButton* inner : Radios(child))
            out.push_back(inner);
    }
    return out;
}

// SetValue changes the button without sending an event, so the event a click would cause is built
// here and processed at once. Being a command event it also travels up to the parent windows, and
// their handlers have run when this returns.
void Select(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

class Votes : public BiddingTest
{
protected:
    // The new window belongs to main.frame and is not shown yet. It goes away by being answered or
    // through DestroyNow, so a test must not delete it itself.
    VoteFrame* NewWindow()
    {
        return new VoteFrame(main.frame, VoteFrame::ID_FRAME, "VoteFrame", wxDefaultPosition, wxSize(400, -1),
                             VoteFrame::STYLE);
    }
    // The notices shown since the last call, with "\1" filled in.
    std::vector<wxString> Notices()
    {
        std::vector<wxString> out;
        for (const auto& m : frame.messages) {
            // Checked for each message collected, so a message of another mode fails whichever
            // test called this.
            EXPECT_EQ(m.mode, MESSAGE_MODE_NOTICE);
            wxString text = m.text;
            // The placeholder is a backslash followed by the digit 1. Without arguments it is
            // replaced by nothing, and a text that has no placeholder stays as it is.
            text.Replace("\\1", m.args.empty() ? wxString() : m.args[0]);
            out.push_back(text);
        }
        // Emptying the list is what makes the next call start afresh; tests also call this just to
        // drop notices they do not compare.
        frame.messages.clear();
        return out;
    }
    // The vote answers written since the last call, as "type id answer".
    std::vector<wxString> Answers()
    {
        std::vector<wxString> out;
        for (const std::string& bytes : Sent()) {
            wxString text = wxString::FromUTF8(bytes);
            text.Replace(wxString(wxUniChar(6)), wxString());
            // The zero escape character turns off wxSplit's backslash escaping, which could
            // otherwise join two fields. Of the five fields the first is not looked at, the second
            // must be 2040, and the rest are type, vote id and answer: "3 1 1" is yes to undo vote
            // 1.
            wxArrayString parts = wxSplit(text, wxUniChar(2), 0);
            EXPECT_EQ(parts.size(), 5u);
            EXPECT_EQ(parts[1], "2040");
            out.push_back(parts[2] + " " + parts[3] + " " + parts[4]);
        }
        return out;
    }
};

// A question without alternatives gets Yes and No instead of OK. Pressing Yes must report {6, 1}
// and No {6, 0}, where 6 is the id of the vote stored in the window.
TEST_F(Votes, AYesOrNoQuestionAnswersOneOrZeroAndCloses)
{
    const struct {
        int button;
        int answer;
    } cases[] = {{VoteFrame::ID_YES, 1}, {VoteFrame::ID_NO, 0}};
    for (const auto& c : cases) {
        RecordingDelegate delegate;
        VoteFrame* window = NewWindow();
        EXPECT_EQ(window->GetTitle(), "A Question...");
        window->SetQuestion("Your opponents would like to continue playing on a regular competition table.");
        window->delegate = &delegate;
        window->vote = MakeVote(6, 2, CHAIR_EAST, "erik");
        window->Show();
        EXPECT_TRUE(window->GetYes()->IsShown());
        EXPECT_TRUE(window->GetNo()->IsShown());
        EXPECT_FALSE(window->GetOk()->IsShown());
        EXPECT_EQ(window->GetYes()->GetLabel(), "&Yes");
        // The weak reference turns null once the window is destroyed. That happens later in the
        // event loop, so the test pumps for it and must not touch the raw pointer after the press.
        wxWeakRef<wxWindow> alive(window);
        ASSERT_TRUE(PressButton(window, c.button));
        EXPECT_EQ(delegate.answers, (std::vector<std::pair<int, int>>{{6, c.answer}}));
        EXPECT_TRUE(PumpUntil([&] { return !alive; }));
    }
}

TEST_F(Votes, APartnershipQuestionOffersFiveAlternativesAndSendsTheLastChosen)
{
    RecordingDelegate delegate;
    VoteFrame* window = NewWindow();
    window->SetQuestion("Your partner requests to continue playing with you.\nWhat is your answer?");
    // Code 1 is added before 0 on purpose: the ids expected below are 11000 plus the code, while
    // the order on screen is the order of adding.
    for (int code : {1, 0, 2, 3, 4})
        window->AddAlternative(code, wxString::Format("alternative %d", code));
    window->delegate = &delegate;
    window->vote = MakeVote(9, 0, CHAIR_NORTH, "nina");
    window->Show();
    const auto radios = Radios(window);
    ASSERT_EQ(radios.size(), 5u);
    std::vector<int> ids;
    for (wxRadioButton* radio : radios) {
        ids.push_back(radio->GetId());
        EXPECT_FALSE(radio->GetValue()) << "none is chosen at first";
    }
    EXPECT_EQ(ids, (std::vector<int>{11001, 11000, 11002, 11003, 11004}));
    EXPECT_TRUE(window->GetOk()->IsShown());
    EXPECT_FALSE(window->GetOk()->IsEnabled());
    EXPECT_FALSE(window->GetYes()->IsShown());
    EXPECT_FALSE(window->GetNo()->IsShown());

    Select(radios[3]);
    EXPECT_TRUE(window->GetOk()->IsEnabled());
    // A second choice must release the first. From index 2 on, position and code agree, so
    // radios[2] stands for code 2 and the delegate receives {9, 2}.
    Select(radios[2]);
    EXPECT_FALSE(radios[3]->GetValue());
    EXPECT_EQ(window->GetAnswer(), 2);
    wxWeakRef<wxWindow> alive(window);
    ASSERT_TRUE(PressButton(window, VoteFrame::ID_OK));
    EXPECT_EQ(delegate.answers, (std::vector<std::pair<int, int>>{{9, 2}}));
    EXPECT_TRUE(PumpUntil([&] { return !alive; }));
}

TEST_F(Votes, AWindowWithoutDelegateOnlyClosesAndOneWithoutQuestionCannotBeAnswered)
{
    // With neither question nor alternatives the window falls back to a disabled OK. No button can
    // close it, hence the DestroyNow.
    VoteFrame* empty = NewWindow();
    empty->Show();
    EXPECT_EQ(empty->GetMessage()->GetLabel(), "");
    EXPECT_TRUE(empty->GetOk()->IsShown());
    EXPECT_FALSE(empty->GetOk()->IsEnabled());
    EXPECT_FALSE(empty->GetYes()->IsShown());
    DestroyNow(empty);

    VoteFrame* window = NewWindow();
    window->SetQuestion("?");
    window->Show();
    wxWeakRef<wxWindow> alive(window);
    ASSERT_TRUE(PressButton(window, VoteFrame::ID_YES));
    EXPECT_TRUE(PumpUntil([&] { return !alive; }));
}

TEST_F(Votes, QuestionsComeOneAtATimeAndAnAnsweredVoteStaysOpenUntilItsVerdict)
{
    TableVoteController votes(main.frame, frame);
    // An undo of a call by west, then the opponents' keep-table question.
    votes.AddVote(MakeVote(1, 3, CHAIR_WEST, "wim", "b"));
    votes.AddVote(MakeVote(2, 2, CHAIR_EAST, "erik"));
    // One notice for two votes: the undo is announced to the table, the keep-table question is
    // not.
    EXPECT_EQ(Notices(), (std::vector<wxString>{
                             "wim asks to undo his/her last action. The game is paused till the request is handled."}));
    VoteFrame* first = votes.GetShownWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), "Undo");
    EXPECT_EQ(first->GetMessage()->GetLabel(), "wim want to undo his/her last bid. Do you accept?");
    EXPECT_EQ(first->GetParent(), main.frame);
    // The vote on view is not counted as queued, so only vote 2 is waiting.
    EXPECT_EQ(votes.QueuedCount(), 1u);
    Pump(100);
    SaveScreenshot(first, "vote_undo");

    ASSERT_TRUE(PressButton(first, VoteFrame::ID_YES));
    EXPECT_EQ(Answers(), (std::vector<wxString>{"3 1 1"}));
    // The next question opens from the event loop after the first window closes. In between there
    // may be no window at all, so the pointer is tested before its vote is read.
    ASSERT_TRUE(PumpUntil([&] { return votes.GetShownWindow() && votes.GetShownWindow()->vote.id == 2; }));
    VoteFrame* second = votes.GetShownWindow();
    EXPECT_EQ(second->GetMessage()->GetLabel().BeforeFirst('\n'),
              "Your opponents would like to continue playing on a regular competition table.");
    EXPECT_EQ(votes.QueuedCount(), 0u);

    // The answered undo is still open: its verdict names the requester.
    votes.Verdict({1, 3, 1});
    // A verdict holds id, type and outcome but no name. "wim" and "bid" come from the vote the
    // controller kept after it was answered.
    EXPECT_EQ(Notices(), (std::vector<wxString>{"Last bid of wim has been undone."}));
    EXPECT_EQ(votes.GetShownWindow(), second) << "another vote's verdict leaves the window";

    // A decided vote's window closes.
    wxWeakRef<wxWindow> alive(second);
    // Vote 2 was never answered here. Its verdict closes the window without sending an answer,
    // which the empty Answers() at the end confirms.
    votes.Verdict({2, 2, 1});
    EXPECT_EQ(Notices(), (std::vector<wxString>{"All players accepted the request to continue playing. The table will "
                                                "be converted to a normal competition table."}));
    EXPECT_TRUE(PumpUntil([&] { return !alive; }));
    EXPECT_EQ(votes.GetShownWindow(), nullptr);
    EXPECT_EQ(votes.OpenCount(), 0u);
    EXPECT_TRUE(Answers().empty());
}

TEST_F(Votes, CancelledOrDecidedVotesInTheQueueAreNeverAsked)
{
    TableVoteController votes(main.frame, frame);
    votes.AddVote(MakeVote(1, 1, CHAIR_NORTH, "nina"));
    votes.AddVote(MakeVote(2, 2, CHAIR_EAST, "erik"));
    votes.AddVote(MakeVote(3, 2, CHAIR_WEST, "wim"));
    votes.AddVote(MakeVote(4, 3, CHAIR_WEST, "wim", "p"));
    // Vote 1 is on view and 2, 3 and 4 wait. The cancellation removes 2 and the verdict removes 3,
    // which leaves 4 as the one queued.
    votes.CancelVote(2);
    votes.Verdict({3, 2, 0});
    EXPECT_EQ(votes.QueuedCount(), 1u);
    Notices();
    // The shown one is cancelled: the next one still queued is asked.
    wxWeakRef<wxWindow> first(votes.GetShownWindow());
    votes.CancelVote(1);
    // Waits for both the old window's destruction and a new window, since either alone could be
    // met halfway through the change.
    ASSERT_TRUE(PumpUntil([&] { return !first && votes.GetShownWindow(); }));
    EXPECT_EQ(votes.GetShownWindow()->vote.id, 4);
    EXPECT_EQ(votes.GetShownWindow()->GetMessage()->GetLabel(), "wim want to undo his/her last play. Do you accept?");
    // A cancellation of an unknown vote changes nothing.
    votes.CancelVote(77);
    // The one open vote is number 4, on view and unanswered.
    EXPECT_EQ(votes.OpenCount(), 1u);
}

TEST_F(Votes, TheUsersOwnRequestsAndTheVerdictsAreToldByNotices)
{
    TableVoteController votes(main.frame, frame);
    // A vote is the user's own when its requester seat equals this one, so the seat must be set
    // before the votes arrive.
    own.user.seat = CHAIR_SOUTH;
    const struct {
        Vote vote;
        VoteVerdict verdict;
        const char* sent;    // notice when the vote arrives, "" for none
        const char* outcome; // notice of the verdict, "" for none
    } cases[] = {
        {MakeVote(1, 0, CHAIR_SOUTH, "anna"),
         {1, 0, 1},
         "You have requested your partner to continue playing together.",
         "Your partner has accepted your request to continue playing together. You are now a fixed partnership until "
         "your Pellquist session ends."},
        {MakeVote(2, 0, CHAIR_SOUTH, "anna"),
         {2, 0, 3},
         "You have requested your partner to continue playing together.",
         "Your partner has declined your request by responding 'I\xE2\x80\x99m already engaged'."},
        {MakeVote(3, 0, CHAIR_SOUTH, "anna"),
         {3, 0, 7},
         "You have requested your partner to continue playing together.",
         ""},
        {MakeVote(4, 0, CHAIR_NORTH, "nina", "", false),
         {4, 0, 1},
         "",
         "You have accepted the request to continue playing together. You are now a fixed partnership until your "
         "Pellquist session ends."},
        {MakeVote(5, 1, CHAIR_SOUTH, "anna"),
         {5, 1, 0},
         "You have requested to continue playing in the current setup.",
         "Your partner declined the request to continue playing with your current fellow players."},
        {MakeVote(6, 2, CHAIR_SOUTH, "anna"),
         {6, 2, 0},
         "",
         "Your opponent has declined the request to continue playing with your current fellow players."},
        {MakeVote(7, 3, CHAIR_SOUTH, "anna", "p"),
         {7, 3, 0},
         "You have asked for an undo. The game is paused till the request is handled.",
         "The request for undo has been declined. The game resumes."},
    };
    // Every case adds a vote and then decides it, so none is left open for the next. For the
    // partnership type, outcome 1 is told as accepted, 3 as already engaged, and 7 gives no
    // notice.
    for (const auto& c : cases) {
        votes.AddVote(c.vote);
        EXPECT_EQ(votes.GetShownWindow(), nullptr) << "an own vote or one without question opens nothing";
        std::vector<wxString> expected;
        if (*c.sent)
            expected.push_back(wxString::FromUTF8(c.sent));
        EXPECT_EQ(Notices(), expected) << c.vote.id;
        votes.Verdict(c.verdict);
        expected.clear();
        if (*c.outcome)
            expected.push_back(wxString::FromUTF8(c.outcome));
        EXPECT_EQ(Notices(), expected) << c.vote.id;
    }
    // A verdict for a vote that is not open is told as for nobody's vote.
    votes.Verdict({99, 3, 1});
    // An unknown vote has neither name nor detail: the name leaves two spaces in a row and the
    // wording falls to "play".
    EXPECT_EQ(Notices(), (std::vector<wxString>{"Last play of  has been undone."}));
    EXPECT_EQ(votes.OpenCount(), 0u);

    // The member asked, then left the table (no seat); the verdict that follows is not his own.
    votes.AddVote(MakeVote(8, 0, CHAIR_SOUTH, "anna"));
    Notices();
    votes.Clear();
    // With no seat for the member and no open vote behind the verdict, two missing seats must not
    // be taken for a match that makes the vote his own.
    own.user.seat = CHAIR_NONE;
    for (const VoteVerdict& verdict :
         {VoteVerdict{8, 0, 1}, VoteVerdict{8, 0, 3}, VoteVerdict{8, 1, 0}, VoteVerdict{8, 2, 0}}) {
        votes.Verdict(verdict);
        for (const wxString& notice : Notices())
            EXPECT_EQ(notice.Find("Your partner"), wxNOT_FOUND) << notice;
    }
    // Not even a vote that came in while the member had no seat.
    votes.AddVote(MakeVote(9, 1, CHAIR_NONE, "anna"));
    EXPECT_TRUE(Notices().empty()) << "no 'you have requested' for a member without a seat";
    votes.Verdict({9, 1, 0});
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Votes, LeavingTheTableClosesTheQuestionAndForgetsEveryVote)
{
    // Created on the heap so that the test can delete it while a question is still on view.
    auto* votes = new TableVoteController(main.frame, frame);
    votes->AddVote(MakeVote(1, 0, CHAIR_NORTH, "nina"));
    votes->AddVote(MakeVote(2, 3, CHAIR_WEST, "wim", "b"));
    wxWeakRef<wxWindow> window(votes->GetShownWindow());
    ASSERT_TRUE(window);
    EXPECT_EQ(Radios(window.get()).size(), 5u);
    Pump(100);
    SaveScreenshot(window.get(), "vote_partnership");
    votes->Clear();
    EXPECT_TRUE(PumpUntil([&] { return !window && votes->GetShownWindow() == nullptr; }));
    // Runs whatever is still queued, so that a next question waiting to open would show up in the
    // checks below.
    ASSERT_TRUE(RunQueued());
    EXPECT_EQ(votes->GetShownWindow(), nullptr) << "the queue was emptied too";
    EXPECT_EQ(votes->OpenCount(), 0u);
    Notices();
    // Vote 2 had the name "wim" and detail "b". The notice shows neither, which proves that Clear
    // dropped the stored vote.
    votes->Verdict({2, 3, 1});
    EXPECT_EQ(Notices(), (std::vector<wxString>{"Last play of  has been undone."}));

    // A controller deleted with a question on view: the window goes and reports to nobody.
    votes->AddVote(MakeVote(3, 1, CHAIR_NORTH, "nina"));
    wxWeakRef<wxWindow> last(votes->GetShownWindow());
    ASSERT_TRUE(last);
    delete votes;
    EXPECT_TRUE(PumpUntil([&] { return !last; }));
    // Keeps the event loop going after controller and window are gone, so that late events get
    // their chance to run within the test.
    Pump(50);
}

} // namespace

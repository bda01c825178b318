// The claim dialog and the claim response window, the leave-table warning and the question
// whether to report a player who left: what they offer, what they return and what they send.
#include "bidding/claimdialog.h"
#include "bidding/leavetabledialogs.h"
#include "biddingfixture.h"
#include "model/history.h"
#include "widgets/labelctrl.h"
#include "widgets/modalguard.h"
#include "widgets/showwindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/radiobox.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace kestro::test;

namespace {

// The body fields of a written message, after its sequence number and code.
struct Message {
    // Stays -1 when the message has no second field, so a malformed message cannot pass for one
    // with a real code.
    long code = -1;
    std::vector<wxString> fields;
};

// Drops the end byte 6 and splits at byte 2. Part 0, the sequence number, is skipped, part 1
// becomes the code and the rest the fields: parts 1, 21, 417, 2 give code 21 with the fields 417
// and 2.
Message Parse(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes);
    text.Replace(wxString(wxUniChar(6)), wxString());
    // The 0 switches off wxSplit's escape character, which is a backslash by default, so a
    // backslash in a field stays plain text.
    wxArrayString parts = wxSplit(text, wxUniChar(2), 0);
    Message message;
    if (parts.size() > 1)
        parts[1].ToLong(&message.code);
    for (size_t i = 2; i < parts.size(); ++i)
        message.fields.push_back(parts[i]);
    return message;
}

class ClaimWindows : public BiddingTest
{
protected:
    // South declares one spade; the tricks won so far are set on the history.
    void SouthPlaysOneSpade(int southTricks, int westTricks)
    {
        // North deals and passes, east passes, south bids 14 (one spade), and three passes end the
        // auction with south as declarer. An ASSERT that fails in here only leaves this helper;
        // the calling test runs on.
        StartBoard(CHAIR_NORTH);
        for (int code : {81, 81, 14, 81, 81, 81})
            ASSERT_TRUE(core.game.AcceptBid(Bid(code), core.game.nextToBid)) << code;
        History* history = core.game.currentHistory;
        ASSERT_EQ(history->declarer, CHAIR_SOUTH);
        // The counts are written straight into the history, with no cards played, so a test can
        // start from any score. South's tricks count for NS, west's for EW.
        history->tricksNS = southTricks;
        history->tricksEW = westTricks;
    }
    // No trick counts are passed in, so a test sets up the game with SouthPlaysOneSpade before it
    // makes the dialog. The caller destroys the dialog, since ending its modal loop leaves the
    // object alive.
    ClaimDialog* NewClaimDialog()
    {
        return new ClaimDialog(main.frame, ClaimDialog::ID_DIALOG, "Claim", wxDefaultPosition, wxSize(400, 300),
                               wxDEFAULT_DIALOG_STYLE);
    }
    // SetSelection changes the radio box without raising an event, so the event a click would give
    // is built and processed by hand; without it the dialog would not hear of the new total. The
    // item's index is the total itself.
    static void Choose(ClaimDialog* dialog, int total)
    {
        dialog->GetTricksBox()->SetSelection(total);
        wxCommandEvent event(wxEVT_RADIOBOX, ClaimDialog::ID_TRICKS);
        event.SetEventObject(dialog->GetTricksBox());
        event.SetInt(total);
        dialog->GetTricksBox()->GetEventHandler()->ProcessEvent(event);
    }
    // One character for each total, the position being the number of tricks: "E" can be chosen,
    // "-" is grey.
    static wxString Enabled(wxRadioBox* box)
    {
        wxString out;
        for (unsigned n = 0; n < box->GetCount(); ++n)
            out += box->IsItemEnabled(n) ? "E" : "-";
        return out;
    }
};

TEST_F(ClaimWindows, TheClaimDialogOffersTheTotalsStillPossibleAndExplainsTheChoice)
{
    // Seven tricks won and two lost leave four to play, so south can end with 7 to 11.
    SouthPlaysOneSpade(7, 2);
    ClaimDialog* dialog = NewClaimDialog();
    EXPECT_EQ(dialog->GetTitle(), "Claiming");
    EXPECT_EQ(dialog->GetTricksBox()->GetLabel(), "Tricks");
    int result = -1;
    {
        // ShowModal blocks until the dialog ends, so what to do with the open dialog is queued
        // beforehand and runs inside its modal loop.
        ModalAnswerer answers;
        answers.Then([&](wxDialog*) {
            wxRadioBox* box = dialog->GetTricksBox();
            // Of the 14 totals, 0 to 13, the first seven fall below the tricks already won and the
            // last two would need tricks already lost. The dialog starts on the highest one left,
            // 7 + 4 = 11.
            EXPECT_EQ(Enabled(box), "-------EEEEE--");
            EXPECT_EQ(box->GetSelection(), 11);
            EXPECT_EQ(dialog->GetTricks(), 11);
            EXPECT_TRUE(dialog->GetExplanation()->GetLabel().StartsWith("You are claiming 4 more tricks for 1"))
                << dialog->GetExplanation()->GetLabel();
            Pump(100);
            SaveScreenshot(dialog, "claim_dialog");
            ExpectTextOffTheEdges(dialog, "the claim dialog");

            // The number claimed is the total less the seven tricks already won: 7 gives none and
            // reads as a concession, 8 gives one and the singular "trick", 10 gives three. The
            // order matters: the last choice is still set when the +170 result is checked and OK
            // is pressed.
            const struct {
                int total;
                const char* start;
            } choices[] = {
                {7, "You are conceding all remaining tricks for 1"},
                {8, "You are claiming 1 more trick for 1"},
                {10, "You are claiming 3 more tricks for 1"},
            };
            for (const auto& choice : choices) {
                Choose(dialog, choice.total);
                EXPECT_EQ(dialog->GetTricks(), choice.total);
                EXPECT_TRUE(dialog->GetExplanation()->GetLabel().StartsWith(choice.start))
                    << dialog->GetExplanation()->GetLabel();
                ExpectTextOffTheEdges(dialog, wxString::Format("the claim dialog at %d tricks", choice.total));
            }
            // The result of the chosen total: one spade made with three over, 170.
            EXPECT_TRUE(dialog->GetExplanation()->GetLabel().EndsWith("+3 = +170."))
                << dialog->GetExplanation()->GetLabel();
            PressButton(dialog, ClaimDialog::ID_OK);
        });
        result = dialog->ShowModal();
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_EQ(result, 4);
    // The dialog has ended but is not yet destroyed, so the chosen total can still be read from
    // it, as a caller would do after OK.
    EXPECT_EQ(dialog->GetTricks(), 10);
    EXPECT_TRUE(Sent().empty()) << "the dialog itself sends nothing";
    DestroyNow(dialog);
}

TEST_F(ClaimWindows, BeforeTheFirstTrickEveryTotalIsOpenAndCancelEndsWithCancel)
{
    SouthPlaysOneSpade(0, 0);
    ClaimDialog* dialog = NewClaimDialog();
    // The same dialog is shown twice, first ended by its Cancel button and then by closing it. The
    // second showing must again offer all 14 totals and start at 13.
    for (int way = 0; way < 2; ++way) {
        ModalAnswerer answers;
        answers.Then([&](wxDialog*) {
            EXPECT_EQ(Enabled(dialog->GetTricksBox()), "EEEEEEEEEEEEEE");
            EXPECT_EQ(dialog->GetTricksBox()->GetSelection(), 13);
            EXPECT_TRUE(dialog->GetExplanation()->GetLabel().StartsWith("You are claiming 13 more tricks"));
            if (way == 0)
                PressButton(dialog, ClaimDialog::ID_CANCEL);
            else
                dialog->Close();
        });
        const int result = dialog->ShowModal();
        // Both ways must differ from 4, the result of OK. Only the Cancel button is held to an
        // exact value, 16.
        EXPECT_NE(result, 4) << "way " << way;
        if (way == 0) {
            EXPECT_EQ(result, 16);
        }
        EXPECT_TRUE(answers.WaitDone());
    }
    DestroyNow(dialog);
}

TEST_F(ClaimWindows, TheResponseWindowSendsTheAnswerForItsClaimAndCloses)
{
    const struct {
        int button;
        const char* answer;
    } cases[] = {{ClaimResponseFrame::ID_ACCEPT, "1"}, {ClaimResponseFrame::ID_DECLINE, "2"}};
    for (const auto& c : cases) {
        auto* window = new ClaimResponseFrame(main.frame, ClaimResponseFrame::ID_FRAME, "ClaimResponseFrame",
                                              wxDefaultPosition, wxSize(400, 120),
                                              wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
        // The text as the program builds it (a contract with its suit symbol).
        const wxString claim = wxString::FromUTF8("Declarer claims all remaining tricks for 4\xE2\x99\xA0 = +420.");
        // The number given here identifies the claim and must come back as the first field of the
        // answer, before the 1 for accept or 2 for decline.
        window->SetClaim(417, claim);
        EXPECT_EQ(window->GetTitle(), "Claim");
        EXPECT_EQ(window->GetClaimText(), claim);
        // The size passed to the constructor does not last: this short claim gives a client area
        // of 480 by 110.
        EXPECT_EQ(window->GetClientSize(), wxSize(480, 110));
        window->Show();
        if (c.button == ClaimResponseFrame::ID_DECLINE) {
            Pump(100);
            SaveScreenshot(window, "claim_response");
            ExpectTextOffTheEdges(window, "the claim response window");
        }
        // The test never destroys this window itself. The weak reference becomes null when the
        // window is deleted, so it can be tested afterwards where a plain pointer would dangle.
        wxWeakRef<wxWindow> alive(window);
        ASSERT_TRUE(PressButton(window, c.button));
        // The answer must be written during the button press, as no events are run before this
        // line. The window may go later, hence the pumping at the end.
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        const Message message = Parse(sent[0]);
        EXPECT_EQ(message.code, 21);
        EXPECT_EQ(message.fields, (std::vector<wxString>{"417", c.answer}));
        EXPECT_TRUE(PumpUntil([&] { return !alive; })) << "the window closes after the answer";
    }
}

// A claim longer than the window's first width widens it: the line keeps its margin on the right.
TEST_F(ClaimWindows, ALongClaimWidensTheResponseWindow)
{
    auto* window =
        new ClaimResponseFrame(main.frame, ClaimResponseFrame::ID_FRAME, "ClaimResponseFrame", wxDefaultPosition,
                               wxSize(400, 120), wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    window->SetClaim(5, wxString::FromUTF8("De leider claimt 9 van de 11 resterende slagen voor 6\xE2\x99\xA5 "
                                           "gedoubleerd door West = -200, en nog wat uitleg."));
    // 480 is the width a short claim gets, so only a larger one shows that the text was measured.
    EXPECT_GT(window->GetClientSize().x, 480);
    window->Show();
    ASSERT_TRUE(WaitUntilOnScreen(window));
    ExpectNothingClipped(window, "the claim response window with a long claim");
    ExpectTextOffTheEdges(window, "the claim response window with a long claim");
    // No button is pressed here, so the window does not close by itself as it does after an
    // answer.
    DestroyNow(window);
}

TEST_F(ClaimWindows, TheLeaveTableWarningReturnsStayLeaveOrLeaveAndReturn)
{
    // The results are 0 for staying, 1 for leaving and 2 for leaving with a return. The tick box
    // counts only together with Yes: ticked and then refused or closed, the dialog still gives 0.
    const struct {
        bool back;
        int button; // 0: the close box
        int result;
    } cases[] = {
        {false, LeaveTableWarningDialog::ID_YES, 1},
        {true, LeaveTableWarningDialog::ID_YES, 2},
        {true, LeaveTableWarningDialog::ID_NO, 0},
        {false, LeaveTableWarningDialog::ID_NO, 0},
        {true, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case gets a new dialog, so a tick set in one case cannot reach the next, and the
        // check that the box starts unticked holds each time.
        auto* dialog = new LeaveTableWarningDialog(
            main.frame, LeaveTableWarningDialog::ID_DIALOG, "LeaveTableWarningDialog", wxDefaultPosition,
            wxSize(400, 300), wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER);
        EXPECT_EQ(dialog->GetTitle(), "Kestrovane");
        EXPECT_EQ(dialog->GetQuestion()->GetLabel(), "Do you want to exit Kestrovane?");
        EXPECT_TRUE(dialog->GetWarning()->GetLabel().StartsWith("It's not allowed to leave a game in progress."));
        EXPECT_FALSE(dialog->GetReturnBox()->GetValue());
        ModalAnswerer answers;
        answers.Then([&](wxDialog*) {
            dialog->GetReturnBox()->SetValue(c.back);
            if (c.back && c.button == LeaveTableWarningDialog::ID_YES) {
                Pump(100);
                SaveScreenshot(dialog, "leave_table_warning");
            }
            if (c.button)
                PressButton(dialog, c.button);
            else
                dialog->Close();
        });
        // Run as the program runs it: its area kept when the window manager's frame goes around it.
        EXPECT_EQ(kestro::widgets::RunModal(dialog), c.result) << c.back << " " << c.button;
        EXPECT_TRUE(answers.WaitDone());
        DestroyNow(dialog);
    }
}

// The two questions at the table as the program opens them (its first dialogs of their kind): under
// a window manager too each is whole, centred on the table's window and on the screen, its buttons
// at their full height. (tests/bidding/CMakeLists.txt runs this under a window manager as well.)
TEST_F(ClaimWindows, TheLeaveQuestionsOpenWholeAndCentredOnTheTable)
{
    // The table's window shown as the program shows its own.
    kestro::widgets::ShowTopLevel(main.frame);
    // Under a window manager the frame around the table's window and its place arrive a little later.
    ASSERT_TRUE(WaitUntilPlaced(main.frame));
    // These are functions and not finished dialogs, so each dialog is made only at its turn, after
    // the table's window has its final place and the previous dialog is gone.
    const std::function<wxDialog*()> makers[] = {
        [&] {
            return new LeaveTableWarningDialog(
                main.frame, LeaveTableWarningDialog::ID_DIALOG, "LeaveTableWarningDialog", wxDefaultPosition,
                wxSize(400, 300), wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER);
        },
        [&] {
            auto* opinion = new UserLeaveTableOpinionDialog(main.frame, UserLeaveTableOpinionDialog::ID_DIALOG,
                                                            "UserLeaveTableOpinionDialog");
            opinion->SetQuestion("bert", 10);
            return opinion;
        },
    };
    for (const auto& make : makers) {
        wxDialog* dialog = make();
        SCOPED_TRACE(dialog->GetName().ToStdString());
        ModalAnswerer answers;
        answers.Then([&](wxDialog* shown) {
            // Where the window manager put the dialog, once the program has heard it (a loaded machine
            // may take seconds).
            ASSERT_TRUE(WaitUntilPlaced(shown));
            const wxRect rect = shown->GetScreenRect();
            const wxRect parent = main.frame->GetScreenRect();
            // The centres are compared, not the edges. With a parent at x 200 and 900 wide the
            // centre is 650, so a dialog 400 wide may start from 448 to 452. The vertical check
            // below allows 40 pixels.
            EXPECT_LE(std::abs(rect.GetX() + rect.GetWidth() / 2 - (parent.GetX() + parent.GetWidth() / 2)), 2);
            EXPECT_LE(std::abs(rect.GetY() + rect.GetHeight() / 2 - (parent.GetY() + parent.GetHeight() / 2)), 40)
                << "top " << rect.GetY() << " over a window whose top is " << parent.GetY();
            EXPECT_TRUE(wxDisplay(0u).GetGeometry().Contains(rect));
            for (wxWindow* child : shown->GetChildren())
                if (auto* button = dynamic_cast<wxButton*>(child); button && button->IsShown()) {
                    // A dialog that lost height to its frame would squeeze its buttons below their
                    // best size. Hidden buttons are passed over.
                    EXPECT_GE(button->GetSize().y, button->GetBestSize().y) << button->GetLabel();
                    EXPECT_FALSE(button->GetLabel().empty());
                }
            ExpectNothingClipped(shown, "a leave question");
            // The dialog is ended directly, without pressing a button, because only its place and
            // size matter here; the result is not looked at.
            shown->EndModal(wxID_CANCEL);
        });
        kestro::widgets::RunModal(dialog);
        EXPECT_TRUE(answers.WaitDone());
        DestroyNow(dialog);
    }
}

TEST_F(ClaimWindows, TheReportButtonWaitsForItsCountdown)
{
    auto* dialog = new UserLeaveTableOpinionDialog(main.frame, UserLeaveTableOpinionDialog::ID_DIALOG,
                                                   "UserLeaveTableOpinionDialog");
    dialog->SetQuestion("bert", 10);
    EXPECT_EQ(dialog->GetTitle(), "Player leaves table");
    EXPECT_EQ(dialog->GetQuestion()->GetLabel(), "bert has left the table prematurely.");
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->GetNoReportButton());
    EXPECT_EQ(dialog->GetNoReportButton()->GetLabel(), "Don't send");
    wxButton* report = dialog->GetReportButton();
    EXPECT_FALSE(report->IsEnabled());
    EXPECT_EQ(report->GetLabel(), "Send report (10)");
    // The timer is never started; it only serves to build the event that is handed to OnTimer.
    // Nothing in this test runs the event loop between the checks, so real time cannot add a tick.
    wxTimer timer;
    wxTimerEvent tick(timer);
    // Nine ticks take the label from 9 down to 1 with the button still grey. The tenth, after the
    // loop, removes the number and enables it.
    for (int second = 9; second >= 1; --second) {
        dialog->OnTimer(tick);
        EXPECT_EQ(report->GetLabel(), wxString::Format("Send report (%d)", second));
        EXPECT_FALSE(report->IsEnabled());
    }
    dialog->OnTimer(tick);
    EXPECT_EQ(report->GetLabel(), "Send report");
    EXPECT_TRUE(report->IsEnabled());
    DestroyNow(dialog);
}

TEST_F(ClaimWindows, TheOpinionIsAskedAfterTheMessageAndSentWithANoticeWhenNotReporting)
{
    UserLeaveOpinionDialogHandler handler(main.frame, frame);
    // One second instead of a long wait, as the reporting case has to sit out the real countdown.
    handler.countdownSeconds = 1;
    // Closing the box counts as not reporting: it sends the same "0" and gives the same notice. A
    // report sends "1" and gives none.
    const struct {
        int how; // 1 report, 0 don't send, -1 close box
        const char* answer;
        bool notice;
    } cases[] = {{0, "0", true}, {-1, "0", true}, {1, "1", false}};
    for (const auto& c : cases) {
        frame.messages.clear();
        ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            auto* opinion = dynamic_cast<UserLeaveTableOpinionDialog*>(dialog);
            ASSERT_NE(opinion, nullptr);
            EXPECT_EQ(opinion->GetQuestion()->GetLabel(), "carla has left the table prematurely.");
            if (c.how == 1) {
                // A press before the countdown ends would meet a disabled button, so the test
                // waits for it, at most four seconds.
                ASSERT_TRUE(PumpUntil([&] { return opinion->GetReportButton()->IsEnabled(); }, 4000));
                Pump(100);
                SaveScreenshot(dialog, "leave_table_opinion");
                ExpectTextOffTheEdges(dialog, "the question whether to report a player who left");
                PressButton(dialog, UserLeaveTableOpinionDialog::ID_REPORT);
            } else if (c.how == 0) {
                PressButton(dialog, UserLeaveTableOpinionDialog::ID_NO_REPORT);
            } else {
                dialog->Close();
            }
        });
        // The question waits until the message that asked it has been handled.
        handler.AskOpinion(31, "carla", CHAIR_EAST, 0, 0);
        // AskOpinion must return with no dialog opened and nothing sent. The dialog comes up only
        // when WaitDone lets events run.
        EXPECT_TRUE(answers.Seen().empty());
        EXPECT_TRUE(Sent().empty());
        ASSERT_TRUE(answers.WaitDone());
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.how;
        const Message message = Parse(sent[0]);
        EXPECT_EQ(message.code, 2027);
        // The first field is the number given to AskOpinion, which ties the answer to its
        // question.
        EXPECT_EQ(message.fields, (std::vector<wxString>{"31", c.answer}));
        if (c.notice) {
            ASSERT_EQ(frame.messages.size(), 1u) << c.how;
            EXPECT_EQ(frame.messages[0].mode, MESSAGE_MODE_NOTICE);
            // The text is kept as a template, with a backslash and 1 where the name goes; the name
            // travels separately as the first argument.
            EXPECT_EQ(frame.messages[0].text, "You didn't report \\1 leaving the table.");
            EXPECT_EQ(frame.messages[0].args[0], "carla");
        } else {
            EXPECT_TRUE(frame.messages.empty());
        }
    }
}

} // namespace

namespace {

TEST_F(ClaimWindows, OpinionQuestionsWaitTheirTurnInsteadOfStacking)
{
    UserLeaveOpinionDialogHandler handler(main.frame, frame);
    // Must be larger than kMaxWaiting for some questions to find the waiting list full. With fewer
    // than kMaxWaiting the answers queued below would not all be used up.
    const int more = 11;
    int mostOpen = 0;
    // Open: shown and not on its way out. (A box ended before the window manager mapped it may be
    // shown once more by the toolkit until its destruction at the next idle time.)
    auto countOpen = [&] {
        int open = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<UserLeaveTableOpinionDialog*>(window) && window->IsShown() &&
                !wxTheApp->IsScheduledForDestruction(window))
                ++open;
        // The highest count is kept, as the boxes are counted one after another and a single
        // moment of stacking must still show at the end.
        mostOpen = std::max(mostOpen, open);
    };
    ModalAnswerer answers;
    answers.Then([&](wxDialog* dialog) {
        // A stream of further questions while the first box is open.
        for (int i = 1; i <= more; ++i)
            handler.AskOpinion(100 + i, wxString::Format("p%d", i), CHAIR_EAST, 0, 0);
        // Gives a wrongly stacked second box the time to open before the count.
        Pump(100);
        countOpen();
        PressButton(dialog, UserLeaveTableOpinionDialog::ID_NO_REPORT);
    });
    // One answer for each question that fits the waiting list, besides the one for the first box.
    // The questions beyond it open no dialog and so need none.
    for (size_t i = 0; i < UserLeaveOpinionDialogHandler::kMaxWaiting; ++i)
        answers.Then([&](wxDialog* dialog) {
            countOpen();
            PressButton(dialog, UserLeaveTableOpinionDialog::ID_NO_REPORT);
        });
    handler.AskOpinion(100, "p0", CHAIR_EAST, 0, 0);
    ASSERT_TRUE(answers.WaitDone(10000));
    // Lets any late box or message arrive, so the counts below are final.
    Pump(100);
    // Exactly 1 also proves that the counting found the open box; 0 would mean it never saw one.
    EXPECT_EQ(mostOpen, 1);
    EXPECT_EQ(answers.Seen().size(), UserLeaveOpinionDialogHandler::kMaxWaiting + 1);
    // Every question got its answer, the ones beyond the waiting list at once.
    const auto sent = Sent();
    // The first question and the 11 further ones make 12 answers, whether or not a box was shown
    // for them.
    ASSERT_EQ(sent.size(), size_t(more + 1));
    std::vector<wxString> ids;
    for (const auto& s : sent)
        ids.push_back(Parse(s).fields[0]);
    // Questions beyond the waiting list are answered before those still waiting, so the ids need
    // not arrive in order. Sorting makes the binary search valid; both compare as text, which
    // suits ids from 100 to 111. With the count of 12 checked above, finding each id also rules
    // out duplicates.
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i <= more; ++i)
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), wxString::Format("%d", 100 + i))) << i;
}

} // namespace

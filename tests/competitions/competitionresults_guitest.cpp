// The competition results window: the result list's order and row texts, a page following the
// periods and results of its competition (switching, averages, outcome lines, older periods, board
// requests), the window's close, and the played-game dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "competitions/competitionresultframe.h"
#include "competitions/competitionresultlistbox.h"
#include "competitions/viewplayedgamedialog.h"
#include "model/competition.h"
#include "protocol/fakes.h"
#include "protocol/servercommand.h"
#include "support/guitest.h"
#include "support/settingsenv.h"
#include "widgets/messagedialog.h"

using kestro::test::ModalAnswerer;
using kestro::test::SaveScreenshot;

namespace {

// Drives the competition results window through its model and reads the outcome back from the
// widgets. The fixture puts a recording command sender in place, opens the window and binds it to
// one pairs and one butler competition. Tests then call SetRound and AddResult on those
// competitions, and the page shown for each must follow without being told. Requests to the server
// end up in a fake main window, where Sent() collects and empties them between steps. The
// played-game dialog needs none of this and has its own small fixture.
CompetitionResultEntry* Entry(int kind, int board, int score, int sequence, int resultId = 0, bool counted = true,
                              bool reviewable = false, int score2 = 0)
{
    auto* entry = new CompetitionResultEntry();
    entry->kind = kind;
    entry->board = board;
    entry->score = score;
    entry->score2 = score2;
    entry->sequence = sequence;
    entry->resultId = resultId;
    entry->counted = counted;
    entry->reviewable = reviewable;
    // With 11 tricks, one more than a four-level contract needs, this entry reads "4♠ +1 N" in the
    // row texts.
    entry->contract.SetCode(44);
    entry->declarer = Chair(CHAIR_NORTH);
    entry->resultTricks = 11;
    return entry;
}

class CompetitionResultsTest : public ::testing::Test
{
protected:
    CompetitionResultsTest()
    {
        // The sender is global, so the old one is kept for the destructor to put back. It is
        // replaced before the window exists, so that whatever the window sends goes to the fake.
        previousCommand = SetServerCommand(&command);
        frame = new CompetitionResultFrame(nullptr, 10158, "CompetitionResultFrame", wxDefaultPosition,
                                           wxSize(340, 500), wxDEFAULT_FRAME_STYLE);
        frame->SetCompetitions(&pairs, &butler);
    }
    // The body runs before the members are destroyed, so the window goes while its competitions
    // and the command sender still exist.
    ~CompetitionResultsTest() override
    {
        // The close must be forced: a plain Close(false) is refused and only hides the window.
        // Pumping afterwards lets a delayed destruction finish.
        frame->Close(true);
        kestro::test::Pump(20);
        SetServerCommand(previousCommand);
    }

    // The commands sent since the last call, as "code|field|field".
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out = TakeSentCommands(fakeFrame.sent);
        return out;
    }

    // Packs sequence and result id into one number per row, so order and identity are compared
    // together: sequence 1 with result 10 gives 110, and sequence 0 with result 7 gives just 7.
    // This stays unambiguous while result ids are below 100.
    static std::vector<int> Sequences(CompetitionResultListBox* list)
    {
        std::vector<int> out;
        for (int i = 0; i < list->GetCount(); ++i)
            out.push_back(list->GetItem(i)->sequence * 100 + list->GetItem(i)->resultId);
        return out;
    }

    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage english{1};
    FakeLog log;
    FakeCore core;
    FakeFrame fakeFrame;
    // Built from core and fakeFrame, so it must stay declared after them: members are initialised
    // in declaration order and destroyed in reverse.
    ServerCommand command{core, fakeFrame};
    ServerCommand* previousCommand = nullptr;
    // The number given here returns as the second field of a period request, as in "2026|1|7".
    Competition pairs{1};
    Competition butler{2};
    CompetitionResultFrame* frame = nullptr;
};

TEST_F(CompetitionResultsTest, ListKeepsSequenceOrderAndReplacesTheSameResult)
{
    CompetitionResultListBox* list = frame->GetPairsPage()->GetList();
    // The list gets bare pointers while the entries are owned here. They must outlive its use of
    // them, and the Clear() at the end empties the list before this vector frees them.
    std::vector<std::unique_ptr<CompetitionResultEntry>> owned;
    auto make = [&](int sequence, int resultId) {
        owned.emplace_back(Entry(1, 1, 5000, sequence, resultId));
        return owned.back().get();
    };
    CompetitionResultEntry* three = make(3, 30);
    // AddOrUpdate returns the row the entry ended up in. Sequence 3 enters an empty list at 0,
    // sequence 1 goes before it at 0, and sequence 2 lands between them at 1.
    EXPECT_EQ(list->AddOrUpdate(three), 0);
    EXPECT_EQ(list->AddOrUpdate(make(1, 10)), 0);
    EXPECT_EQ(list->AddOrUpdate(make(2, 20)), 1);
    EXPECT_EQ(Sequences(list), (std::vector<int>{110, 220, 330}));
    // Without a sequence: before every numbered result, in arrival order among themselves.
    EXPECT_EQ(list->AddOrUpdate(make(0, 7)), 0);
    EXPECT_EQ(list->AddOrUpdate(make(0, 5)), 1);
    EXPECT_EQ(Sequences(list), (std::vector<int>{7, 5, 110, 220, 330}));
    // Greater than the last: appended.
    EXPECT_EQ(list->AddOrUpdate(make(9, 90)), 5);
    // The same entry again (new values) keeps its row.
    three->score = 6000;
    // The rows now hold results 7, 5, 10, 20, 30 and 90, so result 30 is found at row 4 and the
    // count stays at six.
    EXPECT_EQ(list->AddOrUpdate(three), 4);
    // owned[3] is the fourth entry made, sequence 0 with result 7. Updating it must not move it
    // behind result 5, although both lack a sequence.
    EXPECT_EQ(list->AddOrUpdate(owned[3].get()), 0);
    EXPECT_EQ(list->GetCount(), 6);
    // Same sequence as a middle item but another result id, with no greater item after: no place.
    CompetitionResultEntry* stray = make(9, 91);
    EXPECT_EQ(list->AddOrUpdate(stray), -1);
    EXPECT_EQ(list->GetCount(), 6);

    // Indexes out of range are ignored.
    EXPECT_EQ(list->GetItem(6), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);
    list->SetItem(6, stray);
    list->SetItem(-1, stray);
    EXPECT_EQ(list->GetCount(), 6);
    // Insert does not apply the sequence rule: it takes the same entry AddOrUpdate has just
    // refused and limits index 99 to the current count, 6.
    EXPECT_EQ(list->Insert(stray, 99), 6) << "an index past the end appends";

    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetItemCount(), 0u);
}

TEST_F(CompetitionResultsTest, RowTextsByKind)
{
    struct Case {
        int kind, score, score2;
        bool reviewable;
        int contract;
        const char* row;
        const char* scores;
    };
    // Pairs scores are hundredths of a percent, so 5523 reads 55.23%. A butler row cuts the first
    // score to whole IMPs towards zero, so 250 gives +2 while 99 and -99 both give an unsigned 0;
    // the second score keeps two decimals. Only a reviewable entry gets the '+' column. The score
    // text starts with four tabs, which skip the columns filled by the row text.
    const Case cases[] = {
        {1, 5523, 5100, true, 44, "Pairs\t7\t+\t4\u2660 +1 N", "\t\t\t\t55.23%\t51.00%"},
        {1, 4000, 4000, false, 44, "Pairs\t7\t\t4\u2660 +1 N", "\t\t\t\t40.00%\t40.00%"},
        {2, 250, -50, false, 44, "Butler\t7\t\t4\u2660 +1 N", "\t\t\t\t+2 IMP\t-0.50 IMP"},
        {2, -99, 0, false, 44, "Butler\t7\t\t4\u2660 +1 N", "\t\t\t\t0 IMP\t0.00 IMP"},
        {2, 99, 0, false, 44, "Butler\t7\t\t4\u2660 +1 N", "\t\t\t\t0 IMP\t0.00 IMP"},
        {2, 100, 0, false, 44, "Butler\t7\t\t4\u2660 +1 N", "\t\t\t\t+1 IMP\t0.00 IMP"},
        {1, 5000, 5000, false, 81, "Pairs\t7\t\tPass out", "\t\t\t\t50.00%\t50.00%"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CompetitionResultEntry> entry(Entry(c.kind, 7, c.score, 1, 1, true, c.reviewable, c.score2));
        // Replaces the code set by Entry. For the passed-out case the declarer and the 11 tricks
        // remain in the entry, yet must not appear in the text.
        entry->contract.SetCode(c.contract);
        EXPECT_EQ(CompetitionResultListBox::GetItemText(*entry), wxString::FromUTF8(c.row)) << c.row;
        EXPECT_EQ(CompetitionResultListBox::GetScoreText(*entry), wxString::FromUTF8(c.scores)) << c.score;
    }
}

TEST_F(CompetitionResultsTest, PageFollowsPeriodsAndSwitchesToANewUndecidedOne)
{
    CompetitionResultPanel* page = frame->GetPairsPage();
    EXPECT_EQ(page->GetHeader()->GetLabel(), "Your list of results is empty.");
    EXPECT_FALSE(page->GetList()->IsShown());

    // The arguments are period id, outcome, level and date. Outcome 0 means the level was kept,
    // and -99 in the later calls marks a period that is still undecided.
    pairs.SetRound(7, 0, 2, wxDateTime(14, wxDateTime::Dec, 2026));
    EXPECT_EQ(page->GetShownEvaluation()->id, 7);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"2026|1|7"})) << "the oldest shown: the period before asked";
    EXPECT_FALSE(page->GetPreviousButton()->IsEnabled());
    EXPECT_FALSE(page->GetNextButton()->IsEnabled());
    EXPECT_EQ(page->GetOutcomeLine()->GetLabel(), "Remained at level 2");
    EXPECT_EQ(page->GetDateLine()->GetLabel(), "Mon 14-12-2026");

    // A newer period only enables the next button. The page stays on 7, because a period without
    // results is no reason to switch.
    pairs.SetRound(8, -99, 0, wxDateTime());
    EXPECT_EQ(page->GetShownEvaluation()->id, 7);
    EXPECT_TRUE(page->GetNextButton()->IsEnabled());
    EXPECT_TRUE(Sent().empty());
    pairs.SetRound(8, -99, 0, wxDateTime()); // known and not shown: nothing
    EXPECT_EQ(page->GetShownEvaluation()->id, 7);

    // The first counted result of the undecided period after a decided one brings it into view.
    pairs.AddResult(8, Entry(1, 3, 5000, 1, 1, false));
    EXPECT_EQ(page->GetShownEvaluation()->id, 7) << "not counted";
    pairs.AddResult(8, Entry(1, 4, 6000, 2, 2));
    EXPECT_EQ(page->GetShownEvaluation()->id, 8);
    // Both results are listed, but the header counts only the one that counts towards the average.
    EXPECT_EQ(page->GetList()->GetCount(), 2);
    EXPECT_EQ(page->GetHeader()->GetLabel(), "Result after 1 boards:");
    EXPECT_EQ(page->GetOutcomeLine()->GetLabel(), "") << "undecided: no outcome";
    EXPECT_EQ(page->GetDateLine()->GetLabel(), "") << "no date";
    EXPECT_TRUE(page->GetPreviousButton()->IsEnabled());
    EXPECT_FALSE(page->GetNextButton()->IsEnabled());
    EXPECT_TRUE(Sent().empty()) << "8 is not the oldest";

    // Back to 7 by hand: a further counted result of 8 does not switch again.
    ASSERT_TRUE(kestro::test::PressButton(page, CompetitionResultPanel::ID_PREVIOUS));
    EXPECT_EQ(page->GetShownEvaluation()->id, 7);
    // Period 7 is still the oldest one known, so showing it again repeats the request for the
    // period before it.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"2026|1|7"}));
    pairs.AddResult(8, Entry(1, 5, 6000, 3, 3));
    EXPECT_EQ(page->GetShownEvaluation()->id, 7);

    // An older period arrives: known, the "<<" button opens up.
    pairs.SetRound(6, 1, 3, wxDateTime());
    EXPECT_TRUE(page->GetPreviousButton()->IsEnabled());
    EXPECT_EQ(page->GetShownEvaluation()->id, 7);

    // The other page keeps to its own competition.
    EXPECT_EQ(frame->GetButlerPage()->GetShownEvaluation(), nullptr);
}

TEST_F(CompetitionResultsTest, AWindowMadeAfterTheResultsShowsWhatTheCompetitionHolds)
{
    // The main window makes this window when it is first needed: results that came before must show.
    Competition later{1};
    later.SetRound(7, -99, 0, wxDateTime());
    later.AddResult(7, Entry(1, 4, 6000, 2, 2));
    // An entry of kind 2 in a competition made with 1 is still listed and counted: the page takes
    // what its competition holds and does not filter by kind.
    later.AddResult(7, Entry(2, 5, 6000, 3, 3));
    Sent();
    frame->SetCompetitions(&later, &butler);
    CompetitionResultPanel* page = frame->GetPairsPage();
    ASSERT_NE(page->GetShownEvaluation(), nullptr);
    EXPECT_EQ(page->GetShownEvaluation()->id, 7);
    EXPECT_EQ(page->GetList()->GetCount(), 2);
    EXPECT_EQ(page->GetHeader()->GetLabel(), "Result after 2 boards:");
    // The local competition dies at the end of this test, before the fixture closes the window, so
    // the page must be bound to a longer-lived one first.
    frame->SetCompetitions(&pairs, &butler);
}

// The counterpart of the switching test: there the shown period was decided, here 7 is still open,
// so a counted result for 8 leaves the page where it is.
TEST_F(CompetitionResultsTest, UndecidedShownPeriodIsNotLeftForANewerOne)
{
    CompetitionResultPanel* page = frame->GetPairsPage();
    pairs.SetRound(7, -99, 0, wxDateTime());
    pairs.SetRound(8, -99, 0, wxDateTime());
    pairs.AddResult(8, Entry(1, 1, 5000, 1, 1));
    EXPECT_EQ(page->GetShownEvaluation()->id, 7);
}

TEST_F(CompetitionResultsTest, AveragesTruncateAndSkipResultsThatDoNotCount)
{
    CompetitionResultPanel* page = frame->GetPairsPage();
    pairs.SetRound(1, -99, 0, wxDateTime(7, wxDateTime::Dec, 2026));
    // With nothing that counts there is no average to form: the value stays blank instead of
    // showing zero, while the list itself already appears.
    pairs.AddResult(1, Entry(1, 1, 5000, 1, 1, false));
    EXPECT_EQ(page->GetHeader()->GetLabel(), "Result after 0 boards:");
    EXPECT_EQ(page->GetRealValue()->GetLabel(), "");
    EXPECT_TRUE(page->GetList()->IsShown());
    pairs.AddResult(1, Entry(1, 2, 5000, 2, 2, true, false, 4800));
    pairs.AddResult(1, Entry(1, 3, 5523, 3, 3, true, true, 5301));
    EXPECT_EQ(page->GetHeader()->GetLabel(), "Result after 2 boards:");
    // (5000 + 5523) / 2 is 5261.5, cut to 5261. The compensated value averages score2 in the same
    // way: (4800 + 5301) / 2 is 5050.5, cut to 5050.
    EXPECT_EQ(page->GetRealValue()->GetLabel(), "52.61%");
    EXPECT_EQ(page->GetCompensatedValue()->GetLabel(), "50.50%");
    EXPECT_TRUE(page->GetRealValue()->IsShown());

    CompetitionResultPanel* butlerPage = frame->GetButlerPage();
    butler.SetRound(1, -99, 0, wxDateTime());
    butler.AddResult(1, Entry(2, 1, 150, 1, 1, true, false, 150));
    butler.AddResult(1, Entry(2, 2, -225, 2, 2, true, false, -150));
    // (150 - 225) / 2 is -37.5, and cutting towards zero gives -0.37, where rounding down would
    // give -0.38. Unlike the rows, the average keeps two decimals. The second scores cancel out to
    // a zero without a sign.
    EXPECT_EQ(butlerPage->GetRealValue()->GetLabel(), "-0.37 IMP");
    EXPECT_EQ(butlerPage->GetCompensatedValue()->GetLabel(), "0.00 IMP");

    // One row selected, one result not counted: look at the rows.
    frame->GetNotebook()->SetSelection(0);
    page->GetList()->SetSelection(2);
    frame->Show();
    kestro::test::Pump(200);
    SaveScreenshot(frame, "competition_results");
}

TEST_F(CompetitionResultsTest, OutcomeLinesAndClearing)
{
    CompetitionResultPanel* page = frame->GetPairsPage();
    pairs.SetRound(5, 1, 3, wxDateTime(1, wxDateTime::Jun, 2026));
    EXPECT_EQ(page->GetOutcomeLine()->GetLabel(), "Promotion to level 3");
    EXPECT_EQ(page->GetOutcomeLine()->GetForegroundColour(), wxColour(0, 128, 0));
    // Setting the shown period again under the same id updates its outcome line in place.
    pairs.SetRound(5, -1, 2, wxDateTime(1, wxDateTime::Jun, 2026));
    EXPECT_EQ(page->GetOutcomeLine()->GetLabel(), "Degradation to level 2");
    EXPECT_EQ(page->GetOutcomeLine()->GetForegroundColour(), wxColour(255, 0, 0));
    // An outcome the program does not know leaves nothing of the last line.
    for (int outcome : {2, -2}) {
        // A known outcome goes first so that there is a text and a green colour to remove. Without
        // it, an empty black line would prove nothing.
        pairs.SetRound(5, 1, 3, wxDateTime());
        pairs.SetRound(5, outcome, 3, wxDateTime());
        EXPECT_EQ(page->GetOutcomeLine()->GetLabel(), "") << outcome;
        EXPECT_EQ(page->GetOutcomeLine()->GetForegroundColour(), *wxBLACK) << outcome;
    }
    // Gives every part of the page something to lose before the reset: an outcome, a date, a newer
    // period that enables the next button, and a row.
    pairs.SetRound(5, 1, 3, wxDateTime(1, wxDateTime::Jun, 2026));
    pairs.SetRound(6, -99, 0, wxDateTime());
    pairs.AddResult(5, Entry(1, 1, 5000, 1, 1));

    pairs.Reset();
    EXPECT_EQ(page->GetShownEvaluation(), nullptr);
    EXPECT_EQ(page->GetOutcomeLine()->GetLabel(), "");
    EXPECT_EQ(page->GetDateLine()->GetLabel(), "");
    EXPECT_EQ(page->GetHeader()->GetLabel(), "Your list of results is empty.");
    EXPECT_EQ(page->GetList()->GetCount(), 0);
    EXPECT_FALSE(page->GetPreviousButton()->IsEnabled());
    EXPECT_FALSE(page->GetNextButton()->IsEnabled());
    // Filled again after the reset, without stale periods.
    pairs.SetRound(9, 0, 1, wxDateTime());
    EXPECT_EQ(page->GetShownEvaluation()->id, 9);
    EXPECT_FALSE(page->GetNextButton()->IsEnabled());
}

TEST_F(CompetitionResultsTest, DoubleClickAsksForReviewableBoardsOnly)
{
    CompetitionResultPanel* page = frame->GetButlerPage();
    butler.SetRound(3, -99, 0, wxDateTime());
    butler.AddResult(3, Entry(2, 12, 100, 1, 1, true, true));
    butler.AddResult(3, Entry(2, 13, 100, 2, 2, true, false));
    // Drops what the setup sent, so the comparison below sees only the board request.
    Sent();
    // Sends the event straight through the list's handler, so the reaction has finished when the
    // call returns and no real mouse is needed. The row travels in the event's integer.
    auto doubleClick = [&](int row) {
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, CompetitionResultPanel::ID_LIST);
        event.SetInt(row);
        event.SetEventObject(page->GetList());
        page->GetList()->GetEventHandler()->ProcessEvent(event);
    };
    doubleClick(0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"7|0|2|12"}));
    // Still waiting for the answer: nothing more goes out.
    doubleClick(0);
    EXPECT_TRUE(Sent().empty());
    // Ends the waiting state. Otherwise the silence after the next double click could come from
    // the pending request and not from the board being unavailable.
    fakeFrame.SetBusy(false);

    {
        // The answer is prepared before the click, because the message box is modal and
        // doubleClick returns only once it has been dismissed.
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_OK);
        doubleClick(1);
        ASSERT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].title, "Kestrovane");
        EXPECT_TRUE(answers.Seen()[0].text.Contains("marked with a '+'")) << answers.Seen()[0].text;
    }
    EXPECT_TRUE(Sent().empty());
    doubleClick(5); // no such row
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CompetitionResultsTest, CloseHidesAndKeepsTheState)
{
    pairs.SetRound(4, 0, 2, wxDateTime());
    frame->Show();
    kestro::test::Pump(50);
    // False means the close was refused: the window hides itself but lives on, which is why the
    // shown period is still there when it opens again.
    EXPECT_FALSE(frame->Close(false));
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Competition Results");
    EXPECT_EQ(frame->GetNotebook()->GetPageText(1), "Butler");
    // The fixture asks for a width of 340, so this shows that the window enforces a larger one.
    EXPECT_GE(frame->GetSize().GetWidth(), 380);
    frame->Show();
    EXPECT_EQ(frame->GetPairsPage()->GetShownEvaluation()->id, 4);
}

// ---- the played-game dialog ----

class PlayedGameDialogTest : public ::testing::Test
{
protected:
    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage english{1};
};

TEST_F(PlayedGameDialogTest, ReadsTheLeadingNumberAndTheKind)
{
    auto* dialog = new ViewPlayedGameDialog(nullptr, 10049, "View played game", wxDefaultPosition, wxSize(400, 300),
                                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    // The dialog sets its own title, whatever text the constructor was given.
    EXPECT_EQ(dialog->GetTitle(), "Show played game");
    EXPECT_EQ(dialog->GetType(), 1);
    struct Case {
        const char* text;
        int number;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that is not
    // a digit, so "12abc" gives 12. Text without a leading number gives 0, and a number too large
    // for an int ends at 2147483647.
    for (const Case& c : {Case{"12abc", 12}, Case{"", 0}, Case{"   ", 0}, Case{" 7", 7}, Case{"-3", -3}, Case{"abc", 0},
                          Case{"+5", 5}, Case{"99999999999", 2147483647}}) {
        dialog->GetNumberField()->SetValue(c.text);
        EXPECT_EQ(dialog->GetNumber(), c.number) << c.text;
    }
    dialog->SetType(2);
    EXPECT_EQ(dialog->GetType(), 2);
    EXPECT_FALSE(dialog->GetPairsButton()->GetValue());
    // An unknown kind falls back to 1. Kind 2 is selected beforehand, so keeping the old choice
    // would be noticed.
    dialog->SetType(7);
    EXPECT_EQ(dialog->GetType(), 1);
    dialog->Destroy();
}

TEST_F(PlayedGameDialogTest, OkAndCancelEndTheModalRun)
{
    for (int button : {int(ViewPlayedGameDialog::ID_OK), int(ViewPlayedGameDialog::ID_CANCEL)}) {
        auto* dialog = new ViewPlayedGameDialog(nullptr, 10049, "View played game", wxDefaultPosition, wxSize(400, 300),
                                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
        dialog->SetType(2);
        dialog->GetNumberField()->SetValue("14");
        ModalAnswerer answers;
        // Queued before ShowModal, which blocks: the steps run inside the modal loop and press the
        // button that ends it.
        answers.Then([&](wxDialog* shown) {
            if (button == ViewPlayedGameDialog::ID_OK)
                SaveScreenshot(shown, "played_game_dialog");
            kestro::test::PressButton(shown, button);
        });
        EXPECT_EQ(dialog->ShowModal(), button == ViewPlayedGameDialog::ID_OK ? 4 : 16);
        EXPECT_TRUE(answers.WaitDone());
        // The chosen kind can still be read after the modal run, for Cancel as well as OK, until
        // the dialog is destroyed.
        EXPECT_EQ(dialog->GetType(), 2);
        dialog->Destroy();
    }
}

TEST_F(PlayedGameDialogTest, ChoosingAKindMovesTheFocusToTheNumber)
{
    auto* dialog = new ViewPlayedGameDialog(nullptr, 10049, "View played game", wxDefaultPosition, wxSize(400, 300),
                                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    dialog->Show();
    kestro::test::Pump(50);
    // The focus starts on the radio button, so finding it in the number field later proves that it
    // moved.
    dialog->GetButlerButton()->SetFocus();
    dialog->GetButlerButton()->SetValue(true);
    // SetValue changes a radio button without raising an event, so the one a user's click would
    // cause is sent by hand.
    wxCommandEvent event(wxEVT_RADIOBUTTON, ViewPlayedGameDialog::ID_BUTLER);
    event.SetEventObject(dialog->GetButlerButton());
    dialog->GetButlerButton()->GetEventHandler()->ProcessEvent(event);
    // The focus may change only after further events are handled, hence the wait instead of an
    // immediate check.
    EXPECT_TRUE(kestro::test::PumpUntil([&] { return wxWindow::FindFocus() == dialog->GetNumberField(); }));
    dialog->Destroy();
}

} // namespace

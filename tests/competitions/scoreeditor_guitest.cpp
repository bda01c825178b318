// The score editor: how it shows a result, what an accepted Update writes into its working copy,
// which input it refuses, and how the detail page sends the correction and applies it.
#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "competitions/gamedetailpanel.h"
#include "competitions/resultsfixture.h"
#include "competitions/scoreeditordialog.h"
#include "widgets/messagedialog.h"

namespace {

class ScoreEditorTest : public BoardResultsTest
{
protected:
    ScoreEditorTest()
    {
        pairs = NewBoard(801, 14, 1);
        butler = NewBoard(802, 15, 2);
        // Four spades by east, eleven tricks, the ace of spades led.
        result = AddResult(pairs, 3, "bob", 44, 1, 11, -450, 1, 5523, 4477);
        Load(result, "anna", "bob", "carl", "dora");
        result->SetOpeningLead(Card(1));
        dialog = new ScoreEditorDialog(frame, 10000, "ScoreEditorDialog");
    }
    ~ScoreEditorTest() override { dialog->Destroy(); }

    static wxString Chosen(wxChoice* choice)
    {
        const int item = choice->GetSelection();
        return item == wxNOT_FOUND ? wxString() : choice->GetString(item);
    }

    CBoard* pairs = nullptr;
    CBoard* butler = nullptr;
    History* result = nullptr;
    ScoreEditorDialog* dialog = nullptr;
};

TEST_F(ScoreEditorTest, ShowsTheResult)
{
    dialog->SetGame(result);
    EXPECT_EQ(dialog->GetBook()->GetSelection(), ScoreEditorDialog::PAGE_REPLACEMENT);
    EXPECT_EQ(Chosen(dialog->GetContractChoice()), wxString::FromUTF8("4\xE2\x99\xA0")) << "the suit as its symbol";
    EXPECT_EQ(Chosen(dialog->GetDeclarerChoice()), "E");
    EXPECT_EQ(Chosen(dialog->GetDoublingChoice()), "-");
    EXPECT_EQ(Chosen(dialog->GetResultChoice()), "+1");
    EXPECT_EQ(Chosen(dialog->GetLeadChoice()), "SA");
    EXPECT_TRUE(dialog->GetResultChoice()->IsEnabled());
    EXPECT_EQ(dialog->GetScoreNS()->GetValue(), "55.23");
    EXPECT_EQ(dialog->GetScoreEW()->GetValue(), "44.77");
    EXPECT_EQ(dialog->GetUnitNS()->GetLabel(), "%");

    // An artificial score opens its page; an IMP board shows whole numbers and the IMP word.
    History* artificial = AddResult(butler, 4, "bob", 0, 0, 0, 0, 3, -3, 3);
    dialog->SetGame(artificial);
    EXPECT_EQ(dialog->GetBook()->GetSelection(), ScoreEditorDialog::PAGE_ARTIFICIAL);
    EXPECT_EQ(dialog->GetUnitNS()->GetLabel(), "IMPs");
    // Without a contract: PASS, north, nothing for doubling and result, no lead, and the scores
    // filled all the same, so that Update cannot write 0 over them.
    EXPECT_EQ(Chosen(dialog->GetContractChoice()), "PASS");
    EXPECT_EQ(Chosen(dialog->GetDeclarerChoice()), "N");
    EXPECT_EQ(Chosen(dialog->GetDoublingChoice()), "");
    EXPECT_EQ(Chosen(dialog->GetResultChoice()), "");
    EXPECT_EQ(Chosen(dialog->GetLeadChoice()), "-");
    EXPECT_FALSE(dialog->GetResultChoice()->IsEnabled());
    EXPECT_EQ(dialog->GetScoreNS()->GetValue(), "-3");
    EXPECT_EQ(dialog->GetScoreEW()->GetValue(), "3");

    dialog->SetGame(result);
    dialog->Show();
    kestro::test::PumpUntil([&] { return dialog->IsShownOnScreen(); });
    kestro::test::Pump(200);
    kestro::test::SaveScreenshot(dialog, "score_editor");
    dialog->Hide();
}

TEST_F(ScoreEditorTest, ReplacementResultIsWrittenToTheCopyOnly)
{
    struct Case {
        const char* contract;
        const char* result;
        const char* lead;
        int tricksNS, tricksEW, score, leadIndex;
        const char* contractText;
    };
    const Case cases[] = {
        {"4\xE2\x99\xA0", "C", "C2", 3, 10, -420, 52, "4S"},
        {"3NT", "-2", "SA", 6, 7, 100, 1, "3NT"},
        {"PASS", "+1", "-", 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contract);
        dialog->SetGame(result);
        dialog->GetContractChoice()->SetStringSelection(wxString::FromUTF8(c.contract));
        dialog->GetResultChoice()->SetStringSelection(c.result);
        dialog->GetLeadChoice()->SetStringSelection(c.lead);
        ASSERT_TRUE(dialog->ReadResult());
        const History* edited = dialog->GetEditedResult();
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->scoreStatus, 4);
        EXPECT_EQ(edited->tricksNS, c.tricksNS);
        EXPECT_EQ(edited->tricksEW, c.tricksEW);
        EXPECT_EQ(edited->score, c.score);
        EXPECT_EQ(edited->GetOpeningLead().GetIndex(), c.leadIndex);
        EXPECT_EQ(edited->contract.ToString(), wxString(c.contractText)) << edited->contract.ToString();
        EXPECT_EQ(edited->resultNS, 5523) << "the comparison results stay";
        // The model's result is untouched.
        EXPECT_EQ(result->scoreStatus, 1);
        EXPECT_EQ(result->tricksEW, 11);
        EXPECT_EQ(result->score, -450);
    }

    // Tricks outside 0..13 and a contract without a result are refused with a message.
    kestro::test::ModalAnswerer answers;
    answers.ThenPress(MessageDialog::ID_OK).ThenPress(MessageDialog::ID_OK);
    dialog->SetGame(result);
    dialog->GetContractChoice()->SetStringSelection("7NT");
    dialog->GetResultChoice()->SetStringSelection("+1");
    EXPECT_FALSE(dialog->ReadResult());
    dialog->GetContractChoice()->SetStringSelection(wxString::FromUTF8("2\xE2\x99\xA3"));
    dialog->GetResultChoice()->SetSelection(wxNOT_FOUND);
    EXPECT_FALSE(dialog->ReadResult());
    EXPECT_TRUE(answers.WaitDone());
    EXPECT_EQ(dialog->GetEditedResult()->scoreStatus, 1);
}

TEST_F(ScoreEditorTest, ArtificialScores)
{
    dialog->SetGame(result);
    dialog->GetBook()->ChangeSelection(ScoreEditorDialog::PAGE_ARTIFICIAL);
    ASSERT_TRUE(dialog->ReadResult()) << "unchanged boxes";
    EXPECT_EQ(dialog->GetEditedResult()->resultNS, 5523);
    EXPECT_EQ(dialog->GetEditedResult()->resultEW, 4477);
    EXPECT_EQ(dialog->GetEditedResult()->scoreStatus, 3);
    dialog->GetScoreNS()->ChangeValue("4.35");
    dialog->GetScoreEW()->ChangeValue("95,65");
    ASSERT_TRUE(dialog->ReadResult());
    EXPECT_EQ(dialog->GetEditedResult()->resultNS, 435);
    EXPECT_EQ(dialog->GetEditedResult()->resultEW, 9565);

    // IMPs are truncated; leaving a box keeps digits, the separator and a leading minus.
    History* imps = AddResult(butler, 5, "bob", 44, 1, 10, -420, 1, 2, -2);
    dialog->SetGame(imps);
    dialog->GetBook()->ChangeSelection(ScoreEditorDialog::PAGE_ARTIFICIAL);
    dialog->GetScoreNS()->ChangeValue("- 3 x");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, ScoreEditorDialog::ID_SCORE_NS);
    leave.SetEventObject(dialog->GetScoreNS());
    dialog->GetScoreNS()->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(dialog->GetScoreNS()->GetValue(), "-3");
    dialog->GetScoreEW()->ChangeValue("3,6");
    ASSERT_TRUE(dialog->ReadResult());
    EXPECT_EQ(dialog->GetEditedResult()->resultNS, -3);
    EXPECT_EQ(dialog->GetEditedResult()->resultEW, 3);

    // Unreadable text is refused with a message naming the box.
    kestro::test::ModalAnswerer answers;
    answers.ThenPress(MessageDialog::ID_OK);
    dialog->GetScoreEW()->ChangeValue("abc");
    EXPECT_FALSE(dialog->ReadResult());
    ASSERT_TRUE(answers.WaitDone());
    EXPECT_NE(answers.Seen()[0].text.Find("(E/W)"), wxNOT_FOUND) << answers.Seen()[0].text;

    // Turning back to the replacement page restores the kept results.
    dialog->GetBook()->SetSelection(ScoreEditorDialog::PAGE_REPLACEMENT);
    EXPECT_EQ(dialog->GetScoreEW()->GetValue(), "-2");
}

TEST_F(ScoreEditorTest, DetailPageSendsTheCorrection)
{
    GameDetailPanel* page = frame->GetDetailPage();
    me.user.privilegeLevel = PRIVILEGE_SUPERVISOR - 1;
    page->ShowHistory(result, true);
    EXPECT_FALSE(page->GetChangeButton()->IsShown());
    wxCommandEvent press(wxEVT_BUTTON, GameDetailPanel::ID_CHANGE);
    page->OnChangeResult(press);
    EXPECT_TRUE(Sent().empty()) << "no dialog and nothing sent without the right";

    me.user.privilegeLevel = PRIVILEGE_SUPERVISOR;
    page->ShowHistory(result, true);
    EXPECT_TRUE(page->GetChangeButton()->IsShown());
    Sent();
    {
        // An empty motivation is refused, spaces only too; then Update with a motivation.
        kestro::test::ModalAnswerer answers;
        answers
            .Then([](wxDialog* d) {
                auto* editor = dynamic_cast<ScoreEditorDialog*>(d);
                ASSERT_TRUE(editor);
                editor->GetResultChoice()->SetStringSelection("C");
                editor->GetReasonText()->ChangeValue("   ");
                kestro::test::PressButton(editor, ScoreEditorDialog::ID_UPDATE);
                editor->GetReasonText()->ChangeValue(" claim");
                kestro::test::PressButton(editor, ScoreEditorDialog::ID_UPDATE);
            })
            .ThenPress(MessageDialog::ID_OK);
        page->OnChangeResult(press);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_EQ(Sent(), std::vector<std::string>{"2029|801|3|44|1|1|10|B|-420|4|5523|4477| claim"});
    EXPECT_EQ(result->scoreStatus, 4) << "applied after the send";
    EXPECT_EQ(result->score, -420);

    // A failed send leaves the result as it was and says so.
    fakeFrame.writeSucceeds = false;
    {
        kestro::test::ModalAnswerer answers;
        answers
            .Then([](wxDialog* d) {
                auto* editor = dynamic_cast<ScoreEditorDialog*>(d);
                editor->GetResultChoice()->SetStringSelection("-1");
                editor->GetReasonText()->ChangeValue("typo");
                kestro::test::PressButton(editor, ScoreEditorDialog::ID_UPDATE);
            })
            .ThenPress(MessageDialog::ID_OK);
        page->OnChangeResult(press);
        EXPECT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 2u);
        EXPECT_NE(answers.Seen()[1].text.Find("could not be sent"), wxNOT_FOUND);
    }
    EXPECT_EQ(result->score, -420);
    EXPECT_EQ(result->tricksEW, 10);

    // Cancel sends nothing.
    fakeFrame.writeSucceeds = true;
    Sent();
    {
        kestro::test::ModalAnswerer answers;
        answers.ThenPress(ScoreEditorDialog::ID_CANCEL);
        page->OnChangeResult(press);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ScoreEditorTest, AResultErasedWhileTheEditorIsOpenIsNeitherReadNorCorrected)
{
    // The dialog keeps what it shows; once the result is erased it accepts no update.
    dialog->SetGame(result);
    EXPECT_TRUE(dialog->HasResult());
    pairs->RemoveHistory(3);
    result = nullptr;
    EXPECT_FALSE(dialog->HasResult());
    dialog->GetReasonText()->ChangeValue("claim");
    EXPECT_FALSE(dialog->ReadResult());

    // The board goes too: turning the pages still shows the kept scores in the board's unit.
    History* other = AddResult(pairs, 5, "bob", 44, 1, 11, -450, 1, 6000, 4000);
    dialog->SetGame(other);
    boards.erase(std::find(boards.begin(), boards.end(), pairs));
    delete pairs;
    pairs = nullptr;
    dialog->GetBook()->SetSelection(ScoreEditorDialog::PAGE_ARTIFICIAL);
    dialog->GetBook()->SetSelection(ScoreEditorDialog::PAGE_REPLACEMENT);
    EXPECT_EQ(dialog->GetScoreNS()->GetValue(), "60.00");
    EXPECT_FALSE(dialog->ReadResult());

    // Through the detail page: the result goes while the editor is open; Update then ends the
    // editor and nothing is sent.
    me.user.privilegeLevel = PRIVILEGE_SUPERVISOR;
    History* shown = AddResult(butler, 6, "bob", 44, 1, 11, -450, 1, 3, -3);
    GameDetailPanel* page = frame->GetDetailPage();
    page->ShowHistory(shown, true);
    Sent();
    {
        kestro::test::ModalAnswerer answers;
        answers.Then([this, shown](wxDialog* d) {
            frame->OnHistoryRemoved(shown);
            butler->RemoveHistory(6);
            auto* editor = dynamic_cast<ScoreEditorDialog*>(d);
            editor->GetReasonText()->ChangeValue("claim");
            kestro::test::PressButton(editor, ScoreEditorDialog::ID_UPDATE);
        });
        wxCommandEvent press(wxEVT_BUTTON, GameDetailPanel::ID_CHANGE);
        page->OnChangeResult(press);
        EXPECT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen().size(), 1u);
    }
    EXPECT_TRUE(Sent().empty());
}

} // namespace

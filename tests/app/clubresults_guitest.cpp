// Results against the stand-in server's executable: two boards played at a served table with the
// stand-ins' natural bidding; the board results window with the field of the stand-in tables and
// the detail of a result; the competition results window; a director's score correction.
#include "clubfixture.h"

#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/regex.h>
#include <wx/stattext.h>

#include "competitions/competitionresultframe.h"
#include "competitions/competitionresultlistbox.h"
#include "competitions/gamedetailpanel.h"
#include "competitions/gamefieldpanel.h"
#include "competitions/gameplayedpanel.h"
#include "competitions/resultframes.h"
#include "competitions/scoreeditordialog.h"
#include "table/infopanel.h"
#include "widgets/labelctrl.h"
#include "widgets/labellistbox.h"

namespace {

using clubtest::Club;
using kestro::test::ClickWithMouse;
using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

class ClubResults : public Club
{
protected:
    void SetUp() override
    {
        // The member is also one of the club's directors, who may correct results.
        serverArgs = {"--director", "newcomer", "--seed", "7"};
        Club::SetUp();
        config->DefaultPass = true;
    }
};

TEST_F(ClubResults, TwoBoardsFillTheResultsWindowsAndADirectorCorrectsAResult)
{
    StartProgram();
    ServeAndSitSouth();
    if (HasFatalFailure())
        return;
    PlayBoards(2);
    if (HasFatalFailure())
        return;
    // The stand-ins bid: not every board is passed out.
    EXPECT_TRUE(ServerLogHas(" ended, contract 1") || ServerLogHas(" ended, contract 2") ||
                ServerLogHas(" ended, contract 3") || ServerLogHas(" ended, contract 4") ||
                ServerLogHas(" ended, contract 5") || ServerLogHas(" ended, contract 6") ||
                ServerLogHas(" ended, contract 7"))
        << ServerLog();

    // The board results window: both boards, each with the field of three stand-in tables.
    Menu(ID_VIEW_GAME_RESULTS);
    BoardResultFrame* results = main->GetBoardResultFrame();
    ASSERT_TRUE(PumpUntil([&] { return results->IsShown(); }, 5000));
    // The last board's results come after the program's short hold on input at the board's end.
    EXPECT_TRUE(PumpUntil([&] { return results->GetBoardsPage()->GetList()->GetCount() >= 2u; }, 6000));
    results->Raise();
    Pump(600);
    kestro::test::SaveScreenshot(results, "board_results_boards");
    History* own = results->GetCurrentHistory();
    ASSERT_TRUE(own && own->board) << "a result shown";
    results->GetNotebook()->SetSelection(1);
    ASSERT_TRUE(PumpUntil([&] { return results->GetFieldPage()->GetList()->GetCount() >= 4; }, 5000))
        << "the field of the board";
    Pump(300);
    kestro::test::SaveScreenshot(results, "board_results_field");

    // The detail of the own result, with its auction; a director changes it.
    results->ShowDetail(own);
    ASSERT_TRUE(PumpUntil([&] { return results->GetDetailPage()->GetShownHistory() == own; }, 5000));
    Pump(300);
    kestro::test::SaveScreenshot(results, "board_results_detail");
    auto* change = dynamic_cast<wxButton*>(results->GetDetailPage()->FindWindow(GameDetailPanel::ID_CHANGE));
    ASSERT_TRUE(change);
    ASSERT_TRUE(PumpUntil([&] { return change->IsShownOnScreen(); }, 3000)) << "Change result for a director";
    // The button is at the foot of the page: scrolled into view, as a person would.
    wxScrolledWindow* content = results->GetDetailPage()->GetContent();
    int unitX = 0, unitY = 0;
    content->GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint at = content->CalcUnscrolledPosition(change->GetPosition());
    content->Scroll(0, unitY > 0 ? std::max(0, at.y - 40) / unitY : 0);
    results->Raise();
    Pump(300);
    kestro::test::SaveScreenshot(results, "board_results_detail_foot");
    const int boardId = own->board->id, resultId = own->id;
    {
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            auto* editor = dynamic_cast<ScoreEditorDialog*>(d);
            ASSERT_TRUE(editor);
            editor->GetReasonText()->SetValue("Revoke at trick 5");
            Pump(100);
            kestro::test::SaveScreenshot(editor, "score_editor_club");
            ASSERT_TRUE(kestro::test::PressButton(editor, ScoreEditorDialog::ID_UPDATE));
        });
        Click(change, "Change result");
        ASSERT_TRUE(answers.WaitDone(8000));
    }
    ASSERT_TRUE(PumpUntil(
        [&] {
            return ServerLogHas("result " + std::to_string(resultId) + " of board " + std::to_string(boardId) +
                                " corrected by 'newcomer'");
        },
        5000))
        << ServerLog();
    EXPECT_FALSE(ServerLogHas("score correction:")) << "nothing refused";

    // The competition results window: the pairs page counts both boards.
    Menu(ID_VIEW_COMPETITION_RESULTS);
    CompetitionResultFrame* competition = main->GetCompetitionResultFrame();
    ASSERT_TRUE(PumpUntil([&] { return competition->IsShown(); }, 5000));
    CompetitionResultPanel* pairs = competition->GetPairsPage();
    ASSERT_TRUE(PumpUntil([&] { return pairs->GetList()->GetCount() >= 2; }, 5000)) << ServerLog();
    EXPECT_EQ(pairs->GetHeader()->GetLabel(), "Result after 2 boards:");
    EXPECT_FALSE(pairs->GetRealValue()->GetLabel().empty());
    Pump(300);
    kestro::test::SaveScreenshot(competition, "competition_results_club");

    // A double click on a board of the list asks for its results again, which the board results
    // window shows.
    results->Hide();
    competition->Raise();
    Pump(300);
    const wxRect rows = pairs->GetList()->GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(wxPoint(rows.x + 30, rows.y + 8));
    Pump(100);
    mouse.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return results->IsShown(); }, 5000)) << ServerLog();
    EXPECT_TRUE(ServerLogHas("|7|0|1|")) << "the board asked for by its number";
}

// A whole number of IMPs a single board can give, read from the start of a text.
bool WholeImps(const wxString& text, long& imps)
{
    wxRegEx number("^([+-]?[0-9]+) IMP");
    if (!number.Matches(text) || !number.GetMatch(text, 1).ToLong(&imps))
        return false;
    return imps >= -24 && imps <= 24;
}

// At a Butler table a board's comparison reads in whole IMPs wherever the program shows it: the
// result line in the messages, the field of the board, the detail of the own result and the
// table's score.
TEST_F(ClubResults, AButlerTableShowsWholeImps)
{
    StartProgram();
    ServeAndSitSouth([](ServeTableDialog* serve) {
        ClickWithMouse(serve->m_butler);
        PumpUntil([&] { return serve->m_butler->GetValue(); }, 3000);
    });
    if (HasFatalFailure())
        return;
    ASSERT_EQ(main->GetController()->scoring, 2) << "a Butler table";
    PlayBoards(1);
    if (HasFatalFailure())
        return;

    // "Board 1, <result> [<IMPs> IMP (datum score = <points>)]"; the result names the lead in
    // brackets when the board was played.
    wxRegEx line(R"re(Board 1, [^[]*(\[[^]]*\][^[]*)?\[([+-]?[0-9]+ IMP) \(datum score = -?[0-9]+\)\])re");
    ASSERT_TRUE(PumpUntil([&] { return line.Matches(Messages()); }, 8000)) << Messages();
    long own = 99;
    EXPECT_TRUE(WholeImps(line.GetMatch(Messages(), 2), own)) << line.GetMatch(Messages(), 2);

    // The table's score after one board: the difference, the IMPs each side won, the last board.
    ScoreInfoPanel* score = table()->scoreInfo;
    ASSERT_TRUE(PumpUntil([&] { return score->GetPlayed() == 1; }, 5000));
    const wxString sign = own > 0 ? "+" : "";
    EXPECT_EQ(score->GetValueText(1),
              wxString::Format("%s%ld (We: %ld They: %ld)", sign, own, std::max(own, 0L), std::max(-own, 0L)));
    EXPECT_TRUE(score->GetValueText(2).StartsWith(wxString::Format("%s%ld (Avg: %s%ld.00)", sign, own, sign, own)))
        << score->GetValueText(2);

    // The field: every table's comparison in whole IMPs; the detail of the own result likewise.
    Menu(ID_VIEW_GAME_RESULTS);
    BoardResultFrame* results = main->GetBoardResultFrame();
    ASSERT_TRUE(PumpUntil([&] { return results->IsShown() && results->GetCurrentHistory(); }, 5000));
    results->GetNotebook()->SetSelection(1);
    LabelListBox* field = results->GetFieldPage()->GetList();
    ASSERT_TRUE(PumpUntil([&] { return field->GetCount() >= 4; }, 5000)) << "the field of the board";
    for (unsigned i = 0; i < field->GetCount(); ++i) {
        long imps = 99;
        EXPECT_TRUE(WholeImps(field->GetString(i).AfterLast('\t'), imps)) << field->GetString(i);
    }
    History* mine = results->GetCurrentHistory();
    results->ShowDetail(mine);
    ASSERT_TRUE(PumpUntil([&] { return results->GetDetailPage()->GetShownHistory() == mine; }, 5000));
    const wxString detail = results->GetDetailPage()->GetScoreText()->GetLabel();
    long imps = 99;
    EXPECT_TRUE(WholeImps(detail, imps)) << detail;
    EXPECT_EQ(imps, own);
}

} // namespace

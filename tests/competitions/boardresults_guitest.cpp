// The board results window: the rows of the boards and field pages, the detail page's diagram and
// lines, and how the frame moves between its pages as results arrive, are erased and are searched.
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "bidding/trickspanel.h"
#include "competitions/gamedetailpanel.h"
#include "competitions/gamefieldpanel.h"
#include "competitions/gameplayedpanel.h"
#include "competitions/resultsfixture.h"
#include "settingsui/fonts.h"
#include "table/dghandpanel.h"
#include "widgets/showwindow.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"

using kestro::test::PumpUntil;

namespace {

TEST_F(BoardResultsTest, BoardsPageRowsFollowTheOwnResult)
{
    GamePlayedPanel* page = frame->GetBoardsPage();
    // Played north: the score as it is, the north-south comparison result.
    CBoard* north = NewBoard(101, 7, 1);
    History* own = AddResult(north, 5, "anna", 44, 0, 11, 450, 1, 6250, 3750);
    Load(own, "anna", "bob", "carl", "dora");
    north->liveHistory = own;
    // Played east: the score negated, the east-west result.
    CBoard* east = NewBoard(102, 8, 1);
    History* eastOwn = AddResult(east, 6, "bob", 34, 0, 10, 620, 1, 7000, 3000);
    Load(eastOwn, "bob", "anna", "carl", "dora");
    east->liveHistory = eastOwn;
    // Being played: the status text in column 2, no score.
    CBoard* open = NewBoard(103, 9, 1);
    open->liveHistory = AddResult(open, 7, "", 0, 0, 0, 0, 0);
    // Not played by the member: the live result only, no row.
    CBoard* other = NewBoard(104, 10, 1);

    for (CBoard* board : {north, east, open, other})
        page->UpdateBoard(board, false);
    page->UpdateBoard(north, false); // a second list for the same board replaces its row

    const std::vector<wxString> rows = Rows(page->GetList());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], wxString::FromUTF8("Pairs\t7\t4\u2660\t +1\tN\t450\t62.50%"));
    EXPECT_EQ(rows[1], wxString::FromUTF8("Pairs\t8\t3\u2660\t +1\tN\t-620\t30.00%"));
    EXPECT_EQ(rows[2], "Pairs\t9\tBoard is being played\t\t\t");
    EXPECT_EQ(page->GetSelectedBoard(), north) << "the first board updated while none was selected";

    // The own result erased: the row goes.
    north->RemoveHistory(own->id);
    page->UpdateBoard(north, false);
    EXPECT_EQ(page->GetList()->GetCount(), 2u);
    page->RemoveBoard(east);
    ASSERT_EQ(page->GetList()->GetCount(), 1u);
    EXPECT_EQ(page->GetList()->GetItemData(0), open);
}

TEST_F(BoardResultsTest, FieldPageOrdersBySideAndShowsStatus)
{
    GameFieldPanel* page = frame->GetFieldPage();
    CBoard* board = NewBoard(201, 3, 1);
    AddResult(board, 1, "carl", 44, 0, 10, 420, 1, 5000, 5000);
    History* best = AddResult(board, 2, "dora", 44, 0, 11, 450, 1, 10000, 0);
    AddResult(board, 3, "emil", 44, 0, 9, -50, 1, 0, 10000);
    AddResult(board, 4, "fred", 44, 0, 10, 420, 1, 5000, 5000); // same score and contract as carl
    AddResult(board, 5, "gus", 33, 1, 9, 0, 2);                 // cancelled
    board->viewingChair = CHAIR_SOUTH;

    page->SetHistory(best, true);
    std::vector<wxString> rows = Rows(page->GetList());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0].StartsWith("dora\t")) << rows[0];
    EXPECT_TRUE(rows[1].StartsWith("fred\t")) << "equal keys: the higher id first";
    EXPECT_TRUE(rows[2].StartsWith("carl\t"));
    EXPECT_TRUE(rows[3].StartsWith("gus\t")) << "a cancelled result counts with score 0";
    EXPECT_TRUE(rows[4].StartsWith("emil\t"));
    EXPECT_EQ(rows[0], wxString::FromUTF8("dora\t4\u2660\t +1\tN\t\t450\t100.00%"));
    EXPECT_EQ(rows[3], wxString::FromUTF8("gus\t3\u2665\t\tBoard is cancelled\t\t")) << "no comparison result";
    EXPECT_EQ(page->GetSelectedHistory(), best);

    // A spectator counts as east-west: lowest north-south score first, scores negated.
    board->viewingChair = CHAIR_SPECTATOR;
    page->FillList(board);
    rows = Rows(page->GetList());
    EXPECT_EQ(rows[0], wxString::FromUTF8("emil\t4\u2660\t -1\tN\t\t50\t100.00%"));
    EXPECT_TRUE(rows[2].StartsWith("fred\t")) << "equal keys: the higher id first for both sides";
    EXPECT_TRUE(rows[4].StartsWith("dora\t"));

    // An artificial score before the results are final: status text and comparison result.
    board->showResultScores = false;
    AddResult(board, 6, "hugo", 44, 0, 10, 0, 3, 6000, 4000);
    page->FillList(board);
    rows = Rows(page->GetList());
    bool found = false;
    for (const wxString& row : rows)
        if (row.StartsWith("hugo\t")) {
            found = true;
            EXPECT_TRUE(row.EndsWith("\t40.00%")) << row;
        }
    EXPECT_TRUE(found);
}

// Equal scores: north-south see the lower contract first, east-west the higher; equal score and
// contract keep the higher result id first on both sides.
TEST_F(BoardResultsTest, FieldPageOrdersEqualScores)
{
    GameFieldPanel* page = frame->GetFieldPage();
    CBoard* board = NewBoard(202, 4, 1);
    History* first = AddResult(board, 1, "carl", 44, 0, 10, 420);
    AddResult(board, 2, "hana", 43, 0, 10, 420);
    AddResult(board, 3, "ivo", 43, 0, 10, 420);
    AddResult(board, 4, "jan", 44, 0, 10, 420);
    const struct {
        Chair viewer;
        std::vector<std::string> declarers;
    } rows[] = {
        {CHAIR_SOUTH, {"ivo", "hana", "jan", "carl"}},
        {CHAIR_NORTH, {"ivo", "hana", "jan", "carl"}},
        {CHAIR_EAST, {"jan", "carl", "ivo", "hana"}},
        {CHAIR_SPECTATOR, {"jan", "carl", "ivo", "hana"}},
    };
    for (const auto& row : rows) {
        board->viewingChair = row.viewer;
        page->SetHistory(first, true);
        std::vector<std::string> declarers;
        for (const wxString& text : Rows(page->GetList()))
            declarers.push_back(text.BeforeFirst('\t').utf8_string());
        EXPECT_EQ(declarers, row.declarers) << "viewer " << row.viewer.value;
    }
}

TEST_F(BoardResultsTest, DetailPageTurnsTheDiagramToTheMember)
{
    GameDetailPanel* page = frame->GetDetailPage();
    CBoard* board = NewBoard(301, 12, 2);
    board->datumScore = 420;
    History* result = AddResult(board, 9, "bob", 44, 1, 11, -450, 1, -3, 3);
    Load(result, "carl", "anna", "dora", "bob"); // the member sits east
    board->liveHistory = result;
    result->SetOpeningLead(Card(1));

    page->ShowHistory(result, false);
    EXPECT_EQ(page->GetHand(GameDetailPanel::POS_TOP)->GetChair(), CHAIR_WEST);
    EXPECT_EQ(page->GetHand(GameDetailPanel::POS_RIGHT)->GetChair(), CHAIR_NORTH);
    EXPECT_EQ(page->GetHand(GameDetailPanel::POS_BOTTOM)->GetChair(), CHAIR_EAST);
    EXPECT_EQ(page->GetHand(GameDetailPanel::POS_LEFT)->GetChair(), CHAIR_SOUTH);
    EXPECT_EQ(page->GetBoardTitle()->GetLabel(), "B 12");
    EXPECT_EQ(page->GetDealerText()->GetLabel(), "N / NS");
    EXPECT_TRUE(page->GetResultLabel()->IsShown());
    EXPECT_FALSE(page->GetResultText()->GetLabel().empty());
    EXPECT_EQ(page->GetScoreText()->GetLabel(), "+3 IMP (datum score = 420)") << "the east-west result";
    EXPECT_TRUE(page->GetTrickList()->IsShown());
    EXPECT_FALSE(page->GetChangeButton()->IsShown());

    // Being played: no result and no score line.
    result->scoreStatus = 0;
    page->ShowHistory(result, true);
    EXPECT_FALSE(page->GetResultLabel()->IsShown());
    EXPECT_TRUE(page->GetResultText()->GetLabel().empty());
    EXPECT_FALSE(page->GetScoreLabel()->IsShown());

    // A passed-out board keeps its trick list; no result hides the whole content.
    result->scoreStatus = 1;
    result->contract.SetCode(81);
    page->ShowHistory(result, true);
    EXPECT_TRUE(page->GetResultText()->GetLabel().StartsWith("Pass out")) << page->GetResultText()->GetLabel();
    EXPECT_TRUE(page->GetTrickList()->IsShown());
    page->ShowHistory(nullptr, false);
    EXPECT_FALSE(page->GetContent()->IsShown());

    // Clear forgets the shown result, so the same result is built again.
    page->Clear();
    EXPECT_TRUE(page->GetContent()->IsShown());
    EXPECT_EQ(page->GetShownHistory(), nullptr);
    page->ShowHistory(result, false);
    EXPECT_EQ(page->GetShownHistory(), result);
}

TEST_F(BoardResultsTest, UnloadedResultIsFetchedAndShownWhenItArrives)
{
    CBoard* board = NewBoard(401, 4, 1);
    History* own = AddResult(board, 1, "anna", 44, 0, 10, 420, 1, 5000, 5000);
    board->liveHistory = own;
    History* other = AddResult(board, 2, "bob", 44, 0, 11, 450, 1, 10000, 0);
    frame->OnBoardChanged(board);
    EXPECT_EQ(frame->GetBoardsPage()->GetList()->GetCount(), 1u);

    // From the field page: a request, the page stays.
    frame->GetNotebook()->SetSelection(BoardResultFrame::PAGE_FIELD);
    frame->SetCurrentHistory(other);
    frame->GetFieldPage()->FillList(board);
    Sent();
    frame->ShowDetail(other);
    EXPECT_EQ(Sent(), std::vector<std::string>{"41|401|2"});
    EXPECT_EQ(Page(), BoardResultFrame::PAGE_FIELD);
    EXPECT_EQ(frame->GetTitle(), "Board Results - Pairs 4");

    // The answer switches to the detail page and shows the result.
    Load(other, "bob", "x", "y", "z");
    frame->OnHistoryChanged(other, false);
    EXPECT_EQ(Page(), BoardResultFrame::PAGE_DETAIL);
    EXPECT_EQ(frame->GetDetailPage()->GetShownHistory(), other);
    EXPECT_TRUE(Sent().empty());

    // A silent update of the shown result rebuilds it without changing the page.
    frame->OnHistoryChanged(other, true);
    EXPECT_EQ(Page(), BoardResultFrame::PAGE_DETAIL);

    // From the boards page: the answer leaves the boards page selected and makes the result current.
    frame->Clear();
    EXPECT_EQ(Page(), BoardResultFrame::PAGE_BOARDS);
    EXPECT_EQ(frame->GetCurrentHistory(), nullptr);
    frame->OnBoardChanged(board);
    History* unloaded = board->GetHistory(3);
    frame->ShowDetail(unloaded);
    EXPECT_EQ(Sent(), std::vector<std::string>{"41|401|3"});
    Load(unloaded, "a", "b", "c", "d");
    frame->OnHistoryChanged(unloaded, false);
    EXPECT_EQ(Page(), BoardResultFrame::PAGE_BOARDS);
    EXPECT_EQ(frame->GetCurrentHistory(), unloaded);
}

TEST_F(BoardResultsTest, ErasedBoardsAndResultsAreForgotten)
{
    CBoard* board = NewBoard(501, 5, 1);
    History* own = AddResult(board, 1, "anna", 44, 0, 10, 420);
    board->liveHistory = own;
    History* second = AddResult(board, 2, "bob", 44, 0, 11, 450);
    frame->OnBoardChanged(board);
    frame->SetCurrentHistory(own);
    frame->GetNotebook()->SetSelection(BoardResultFrame::PAGE_FIELD);
    ASSERT_EQ(frame->GetFieldPage()->GetList()->GetCount(), 2u);

    // Erasing the current result on the field page: the result selected there becomes current.
    frame->GetFieldPage()->GetList()->SetSelection(0);
    frame->OnHistoryRemoved(own);
    board->RemoveHistory(own->id);
    EXPECT_EQ(frame->GetFieldPage()->GetList()->GetCount(), 1u);
    EXPECT_EQ(frame->GetCurrentHistory(), second);
    EXPECT_EQ(frame->GetTitle(), "Board Results - Pairs 5");
    EXPECT_EQ(frame->GetBoardsPage()->GetList()->GetCount(), 0u) << "the own result is gone";

    frame->OnBoardRemoved(board);
    EXPECT_EQ(frame->GetCurrentHistory(), nullptr);
    EXPECT_EQ(frame->GetBoardsPage()->GetList()->GetCount(), 0u);
    EXPECT_EQ(frame->GetFieldPage()->GetList()->GetCount(), 0u);
    EXPECT_EQ(frame->GetTitle(), "Board Results");
}

TEST_F(BoardResultsTest, PlayerSearchNeedsTheRightToAskTheServer)
{
    GameFieldPanel* page = frame->GetFieldPage();
    CBoard* board = NewBoard(601, 6, 1);
    History* loaded = AddResult(board, 1, "carl", 44, 0, 10, 420);
    Load(loaded, "carl", "dora", "emil", "fred");
    History* unloaded = AddResult(board, 2, "gus", 44, 0, 11, 450);

    me.user.privilegeLevel = PRIVILEGE_STAFF - 1;
    page->SetHistory(loaded, true);
    EXPECT_FALSE(page->GetSearchText()->IsShown());
    page->GetSearchText()->ChangeValue("hugo");
    page->OnSearch();
    EXPECT_TRUE(Sent().empty()) << "no search without the right";

    // A listed player with names loaded is found in the list.
    page->GetSearchText()->ChangeValue("emil");
    page->OnSearch();
    EXPECT_EQ(frame->GetCurrentHistory(), loaded);
    EXPECT_EQ(Page(), BoardResultFrame::PAGE_DETAIL);

    me.user.privilegeLevel = PRIVILEGE_STAFF;
    page->FillList(board);
    EXPECT_TRUE(page->GetSearchText()->IsShown());
    page->GetSearchText()->ChangeValue("hugo");
    page->OnSearch();
    EXPECT_EQ(Sent(), std::vector<std::string>{"2030|601|hugo"});

    // The answer opens the result, another board's answer is ignored.
    page->OnPlayerSearchResult(999, "hugo", 2);
    EXPECT_EQ(frame->GetCurrentHistory(), loaded);
    page->OnPlayerSearchResult(601, "hugo", 2);
    EXPECT_EQ(frame->GetCurrentHistory(), unloaded);
    EXPECT_EQ(Sent(), std::vector<std::string>{"41|601|2"});

    {
        kestro::test::ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_OK).ThenPress(MessageDialog::ID_OK);
        page->OnPlayerSearchResult(601, "hugo", -2);
        page->OnPlayerSearchResult(601, "hugo", -1);
        ASSERT_TRUE(answers.WaitDone());
        ASSERT_EQ(answers.Seen().size(), 2u);
        EXPECT_EQ(answers.Seen()[0].title, "Search");
        EXPECT_NE(answers.Seen()[0].text.Find("The player name 'hugo' does not exist"), wxNOT_FOUND);
        EXPECT_NE(answers.Seen()[1].text.Find("Player 'hugo' not found in this field."), wxNOT_FOUND);
    }

    page->GetSearchText()->ChangeValue(wxEmptyString);
    page->GetSearchText()->WriteText("abcdefghijk");
    EXPECT_LE(page->GetSearchText()->GetValue().length(), 8u);
}

TEST_F(BoardResultsTest, CloseHidesAndF7CommandCloses)
{
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShown(); }));
    EXPECT_FALSE(frame->Close(false));
    EXPECT_FALSE(frame->IsShown());
    frame->Show();
    wxCommandEvent command(wxEVT_MENU, BoardResultFrame::ID_CLOSE);
    frame->GetEventHandler()->ProcessEvent(command);
    EXPECT_FALSE(frame->IsShown());
}

// Made small by the member (with the window manager's frame, or as here with SetSize), the window
// keeps room for its tabs and the pages' scroll bars: on every page the toolkit has nothing to
// complain about, and the tab captions stay side by side.
TEST_F(BoardResultsTest, MadeSmallItKeepsItsTabsAndPagesWithoutToolkitWarnings)
{
    CBoard* first = NewBoard(701, 1, 1);
    History* own = AddResult(first, 1, "anna", 44, 0, 11, 450, 1, 6250, 3750);
    Load(own, "anna", "bob", "carl", "dora");
    first->liveHistory = own;
    own->ParseBids("441811811811");
    AddResult(first, 2, "emil", 45, 0, 10, 430, 1, 8750, 1250);
    frame->OnBoardChanged(first);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    const wxSize normal = frame->GetSize();
    for (int page : {BoardResultFrame::PAGE_BOARDS, BoardResultFrame::PAGE_FIELD, BoardResultFrame::PAGE_DETAIL}) {
        if (page == BoardResultFrame::PAGE_DETAIL)
            frame->ShowDetail(own);
        else
            frame->GetNotebook()->SetSelection(page);
        kestro::test::Pump(100);
        for (const wxSize small : {wxSize(1, 1), wxSize(60, 400), wxSize(400, 60), wxSize(100, 100)}) {
            kestro::test::ToolkitCriticals criticals;
            frame->SetSize(small);
            // The window manager (where there is one) answers with the size it allows.
            PumpUntil([&] { return frame->GetSize() != normal; }, 1000);
            kestro::test::Pump(100);
            EXPECT_EQ(criticals.Count(), 0)
                << "page " << page << ", " << small.x << "x" << small.y << ": " << criticals.First();
            wxNotebook* book = frame->GetNotebook();
            wxClientDC dc(book);
            dc.SetFont(book->GetFont());
            int captions = 0;
            for (size_t tab = 0; tab < book->GetPageCount(); ++tab)
                captions += dc.GetTextExtent(book->GetPageText(tab)).x;
            EXPECT_GE(book->GetSize().x, captions) << "page " << page << ", " << small.x << "x" << small.y;
            frame->SetSize(normal);
            PumpUntil([&] { return frame->GetSize() == normal; }, 1000);
        }
    }
}

// At size index 2 the detail page of a board played to the end needs more height than the screen
// has below the window: the window grows only to the screen's edge and stays where it is, and the
// page's content scrolls down to the last trick.
TEST_F(BoardResultsTest, DetailPageScrollsWhereTheScreenEnds)
{
    config->SizeIndex = 2;
    frame->UpdateGUI();
    CBoard* board = NewBoard(801, 3, 1);
    History* own = AddResult(board, 1, "anna", 44, 0, 11, 450, 1, 6250, 3750);
    Load(own, "anna", "bob", "carl", "dora");
    board->liveHistory = own;
    own->ParseBids("441811811811");
    wxString plays;
    for (int card = 1; card <= 52; ++card)
        plays += wxUniChar('A' + card);
    own->ParsePlays(plays);
    frame->OnBoardChanged(board);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    frame->Move(screen.x + 300, screen.y + screen.height / 2);
    kestro::widgets::ShowTopLevel(frame);
    ASSERT_TRUE(kestro::test::WaitUntilPlaced(frame));
    const wxPoint at = frame->GetPosition();

    frame->ShowDetail(own);
    kestro::test::Pump(300);
    kestro::test::WaitUntilPlaced(frame);
    EXPECT_TRUE(screen.Contains(frame->GetRect())) << frame->GetRect().x << "," << frame->GetRect().y << " "
                                                   << frame->GetRect().width << "x" << frame->GetRect().height;
    EXPECT_EQ(frame->GetPosition(), at);
    wxScrolledWindow* content = frame->GetDetailPage()->GetContent();
    ASSERT_TRUE(content);
    EXPECT_GE(content->GetSize().x, 300);
    EXPECT_GE(content->GetSize().y, 400);
    ASSERT_GT(content->GetVirtualSize().y, content->GetClientSize().y) << "nothing to scroll to";
    content->Scroll(0, content->GetVirtualSize().y);
    EXPECT_GT(content->GetViewStart().y, 0) << "the content does not scroll";
}

// At its default width, at each size index, the boards and the field pages show their last column
// (the IMPs or the percentage) whole, beside the scroll bar of a page with more rows than it shows:
// boards of both kinds of scoring, and a field of many results.
TEST_F(BoardResultsTest, TheLastColumnShowsAtTheDefaultWidth)
{
    // The program's fonts, which grow with the size index.
    struct InstalledFonts {
        Fonts fonts;
        Fonts* previous = SetFonts(&fonts);
        ~InstalledFonts() { SetFonts(previous); }
    } installed;
    History* firstOwn = nullptr;
    for (int number = 1; number <= 60; ++number) {
        const bool pairs = number % 2 == 1;
        CBoard* board = NewBoard(900 + number, number, pairs ? 1 : 2);
        History* own = AddResult(board, 1, "anna", 44, 0, 7, -1100, 1, pairs ? 10000 : -17, pairs ? 0 : 17);
        board->liveHistory = own;
        if (number == 1) {
            firstOwn = own;
            for (int id = 2; id <= 60; ++id)
                AddResult(board, id, "bob", 44, 1, 13, -1100, 1, 0, 10000);
        }
        frame->OnBoardChanged(board);
    }
    frame->SetCurrentHistory(firstOwn);
    frame->GetFieldPage()->FillList(firstOwn->board);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    for (const int index : {1, 0, 2}) {
        SCOPED_TRACE("size index " + std::to_string(index));
        config->SizeIndex = index;
        frame->UpdateGUI();
        for (const int page : {BoardResultFrame::PAGE_BOARDS, BoardResultFrame::PAGE_FIELD}) {
            SCOPED_TRACE(page == BoardResultFrame::PAGE_BOARDS ? "the boards page" : "the field page");
            frame->GetNotebook()->SetSelection(page);
            LabelListBox* list = page == BoardResultFrame::PAGE_BOARDS ? frame->GetBoardsPage()->GetList()
                                                                       : frame->GetFieldPage()->GetList();
            ASSERT_TRUE(PumpUntil([&] { return list->IsShownOnScreen() && list->GetClientSize().y > 0; }));
            ASSERT_GE(list->GetCount(), 60u);
            ASSERT_GT(list->GetRowCount(), list->GetVisibleRowsEnd() - list->GetVisibleRowsBegin())
                << "the page shows every row: no scroll bar";
            int stops = 0;
            for (const ColumnSpec& column : list->m_columns)
                stops += column.first;
            ASSERT_GT(stops, 0);
            // The rows begin 2 pixels in; the last column ends at the last stop. The list takes the
            // window's width once the toolkit has given the window its size.
            const int need = 2 + stops * list->GetTextExtent("H").x;
            PumpUntil([&] { return list->GetClientSize().x >= need; }, 2000);
            EXPECT_GE(list->GetClientSize().x, need) << "the window is " << frame->GetSize().x << " px wide";
        }
    }
}

TEST_F(BoardResultsTest, Screenshots)
{
    me.user.privilegeLevel = PRIVILEGE_SUPERVISOR; // the player search and the change button
    CBoard* first = NewBoard(701, 1, 1);
    History* own = AddResult(first, 1, "anna", 44, 0, 11, 450, 1, 6250, 3750);
    Load(own, "anna", "bob", "carl", "dora");
    first->liveHistory = own;
    own->ParseBids("441811811811");
    AddResult(first, 2, "emil", 45, 0, 10, 430, 1, 8750, 1250);
    AddResult(first, 3, "fred", 34, 2, 9, 140, 1, 2500, 7500);
    AddResult(first, 4, "gus", 44, 1, 8, -100, 2);
    CBoard* second = NewBoard(702, 2, 1);
    History* own2 = AddResult(second, 1, "bob", 33, 1, 8, 100, 1, 4000, 6000);
    Load(own2, "anna", "bob", "carl", "dora");
    second->liveHistory = own2;
    frame->OnBoardChanged(first);
    frame->OnBoardChanged(second);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    kestro::test::Pump(200);
    kestro::test::SaveScreenshot(frame, "board_results_boards");
    frame->SetCurrentHistory(own);
    frame->GetNotebook()->SetSelection(BoardResultFrame::PAGE_FIELD);
    kestro::test::Pump(200);
    kestro::test::SaveScreenshot(frame, "board_results_field");
    frame->ShowDetail(own);
    kestro::test::Pump(300);
    kestro::test::SaveScreenshot(frame, "board_results_detail");
    EXPECT_EQ(Page(), BoardResultFrame::PAGE_DETAIL);
}

} // namespace

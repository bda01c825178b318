/*
 * Keeps one row per board with the viewer's own result, carrying the CBoard pointer as item data.
 * SetHistory and UpdateBoard feed the list: FindRow looks up the board by pointer, and its row is
 * then rewritten in place, appended or deleted. selectedBoard remembers the board to mark apart
 * from the list's own selection, so updates of other boards need not move the mark. Clicks pass
 * the board's live result to the frame.
 */
#include "competitions/gameplayedpanel.h"

#include "competitions/boardresultframe.h"
#include "competitions/resulttexts.h"
#include "model/cboard.h"
#include "model/history.h"
#include "settings/stringtable.h"
#include "widgets/labellistbox.h"
#include "widgets/services.h"

#include <wx/sizer.h>

namespace {

// One entry per field of BoardRow: scoring type, board number, contract or status text, tricks,
// declarer's seat letter, score and comparison.
const ColumnSpecs BOARD_COLUMNS = {{0, 0},
                                   {9, wxALIGN_RIGHT},
                                   {1, 0},
                                   {6, wxALIGN_RIGHT},
                                   {1, wxALIGN_CENTRE},
                                   {8, wxALIGN_RIGHT},
                                   {8, wxALIGN_RIGHT}};

// The row of a board by its own result (tab-separated columns).
wxString BoardRow(const CBoard& board, const History& own)
{
    const StringTable* texts = results::Texts();
    if (!texts)
        return wxString();
    // The seat is looked up for each board, since the viewer may sit north-south on one and
    // east-west on the next. A score of 420 reads -420 in the second case.
    const Chair seat = results::ViewingSeat(board);
    const bool northSouth = results::IsNorthSouth(seat);
    wxString row = wxString::Format("%s\t%d", texts->ScoringTypeText(board.scoring), board.number);
    if (own.scoreStatus == 1 || own.scoreStatus == 4)
        row +=
            wxString::Format("\t%s\t%s\t%s\t%d", texts->ContractText(own, false),
                             texts->TricksResultText(own.contract, own.GetDeclarerSideTricks()),
                             results::FirstLetter(texts->ChairText(own.declarer)), (northSouth ? 1 : -1) * own.score);
    else
        row += wxString::Format("\t%s\t\t\t", texts->ScoreStatusText(own.scoreStatus, false));
    // Both branches leave six fields, so the comparison lands in the seventh column.
    if (results::ShowsComparison(board, own.scoreStatus))
        row += wxString::Format("\t%s", texts->ImpText(board.scoring, northSouth ? own.resultNS : own.resultEW, false));
    return row;
}

} // namespace

GamePlayedPanel::GamePlayedPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool GamePlayedPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void GamePlayedPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    list = new LabelListBox();
    list->Create(this, ID_LIST, wxDefaultPosition, wxDefaultSize, wxArrayString(), wxLB_SINGLE | wxBORDER_NONE);
    sizer->Add(list, 1, wxEXPAND);
    list->SetSelectionBackground(wxColour(0, 255, 255));
    list->Bind(wxEVT_LISTBOX, &GamePlayedPanel::OnSelect, this);
    list->Bind(wxEVT_LISTBOX_DCLICK, &GamePlayedPanel::OnDoubleClick, this);
}

void GamePlayedPanel::UpdateGUI()
{
    const wxFont font = kestro::widgets::BaseFont(90);
    if (list)
        list->SetFont(font);
    SetFont(font);
    Refresh(true);
    Layout();
}

void GamePlayedPanel::SetHistory(History* history, bool select)
{
    // A result without a board changes nothing, whereas null empties the list and forgets the
    // mark.
    if (history) {
        UpdateBoard(history->board, select);
        return;
    }
    list->Clear();
    selectedBoard = nullptr;
}

int GamePlayedPanel::FindRow(const CBoard* board) const
{
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->GetItemData(i) == board)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

void GamePlayedPanel::UpdateBoard(CBoard* board, bool select)
{
    if (!board)
        return;
    // Without select, a board takes the mark only while no other board holds it.
    if (select || !selectedBoard)
        selectedBoard = board;
    list->Freeze();
    const int row = FindRow(board);
    const History* own = board->liveHistory;
    // With no own result, or one with a negative id, the row goes. selectedBoard is kept, so the
    // board is marked again if a listable result comes later.
    if (!own || own->id < 0) {
        if (row != wxNOT_FOUND)
            list->Delete(row);
        // Each Freeze needs its Thaw, on this early exit too, or the list would stop repainting.
        list->Thaw();
        return;
    }
    const wxString text = BoardRow(*board, *own);
    int index = row;
    // Rewriting the text keeps the row in its place; only a board without a row goes to the end.
    if (row != wxNOT_FOUND)
        list->SetString(row, text);
    else
        index = list->Append(text, board);
    if (board == selectedBoard)
        list->SetSelection(index);
    list->m_columns = BOARD_COLUMNS;
    list->RefreshAll();
    list->Thaw();
    Layout();
    Refresh(false);
}

void GamePlayedPanel::RemoveBoard(CBoard* board)
{
    // The row is looked up again after each deletion because later rows move up. The board is
    // compared by address and not read.
    for (int row = FindRow(board); row != wxNOT_FOUND; row = FindRow(board)) {
        list->Delete(row);
        list->RefreshAll();
    }
    if (board == selectedBoard)
        selectedBoard = nullptr;
}

CBoard* GamePlayedPanel::GetSelectedBoard() const
{
    const int row = list->GetSelection();
    if (row == wxNOT_FOUND)
        return nullptr;
    return static_cast<CBoard*>(list->GetItemData(row));
}

void GamePlayedPanel::Clear()
{
    list->Clear();
    selectedBoard = nullptr;
}

void GamePlayedPanel::OnSelect(wxCommandEvent& event)
{
    if (CBoard* board = GetSelectedBoard()) {
        // Without this, the next UpdateBoard of the formerly marked board would pull the selection
        // back to it.
        selectedBoard = board;
        if (board->liveHistory && frame)
            frame->SetCurrentHistory(board->liveHistory);
    }
    event.Skip();
}

void GamePlayedPanel::OnDoubleClick(wxCommandEvent&)
{
    CBoard* board = GetSelectedBoard();
    if (!board)
        return;
    selectedBoard = board;
    if (board->liveHistory && frame)
        frame->ShowBoardDetail(board->liveHistory);
}

/*
 * Shows the results of one board as tab-separated rows, each carrying its History pointer as item
 * data. SetHistory chooses the board and a reference result, FillList rebuilds the rows sorted for
 * the viewer's side and marks the reference, and a click or double click hands the row's result to
 * the frame. A search scans the listed rows first and turns to the server only when none matches;
 * OnPlayerSearchResult then shows a result by its id. The rows hold plain pointers, so
 * RemoveHistory and RemoveBoard have to drop them when a result or board goes away.
 */
#include "competitions/gamefieldpanel.h"

#include "competitions/boardresultframe.h"
#include "competitions/resulttexts.h"
#include "model/cboard.h"
#include "model/history.h"
#include "model/userstates.h"
#include "protocol/servercommand.h"
#include "settings/stringtable.h"
#include "widgets/labellistbox.h"
#include "widgets/messagedialog.h"
#include "widgets/services.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>
#include <map>

namespace {

// One entry per field of FieldRow, in this order: declarer name, contract, tricks, declarer's seat
// letter, lead, score and comparison.
const ColumnSpecs FIELD_COLUMNS = {
    {0, 0}, {8, 0}, {6, wxALIGN_RIGHT}, {1, 0}, {2, 0}, {8, wxALIGN_RIGHT}, {8, wxALIGN_RIGHT}};

// Who may search the field for a player.
const int SEARCH_LEVEL = PRIVILEGE_STAFF;

// The score is held from north-south's view, so its sign turns for east-west: 420 shows there as
// -420. The comparison is not negated but read from a separate field for each side.
wxString FieldRow(const History& result, bool northSouth)
{
    const StringTable* texts = results::Texts();
    if (!texts)
        return wxString();
    const CBoard& board = *result.board;
    wxString row = wxString::Format("%s\t%s", result.declarerName, texts->ContractText(result, false));
    // Only statuses 1 and 4 fill the tricks, declarer, lead and score columns; other statuses show
    // their text instead.
    if (result.scoreStatus == 1 || result.scoreStatus == 4) {
        // Card index 0 counts as no lead, and without a valid contract the column stays empty too.
        const Card lead = result.GetOpeningLead();
        const wxString leadText =
            result.contract.IsValid() && lead.GetIndex() != 0 ? texts->CardText(lead, false) : wxString();
        row += wxString::Format("\t%s\t%s\t%s\t%d",
                                texts->TricksResultText(result.contract, result.GetDeclarerSideTricks()),
                                results::FirstLetter(texts->ChairText(result.declarer)), leadText,
                                northSouth ? result.score : -result.score);
    } else {
        // Four tabs, as in the branch above, keep the comparison in the seventh column.
        row += wxString::Format("\t\t%s\t\t", texts->ScoreStatusText(result.scoreStatus, false));
    }
    if (results::ShowsComparison(board, result.scoreStatus))
        row += wxString::Format("\t%s",
                                texts->ImpText(board.scoring, northSouth ? result.resultNS : result.resultEW, false));
    return row;
}

} // namespace

GameFieldPanel::GameFieldPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool GameFieldPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void GameFieldPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    list = new LabelListBox();
    list->Create(this, ID_LIST, wxDefaultPosition, wxDefaultSize, wxArrayString(), wxLB_SINGLE | wxBORDER_NONE);
    sizer->Add(list, 1, wxEXPAND);

    searchRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(searchRow, 0, wxEXPAND | wxALL, 5);
    // The stretching spacer takes the spare width and so pushes the search controls to the right.
    searchRow->Add(5, 5, 1);
    // These two captions are the same in every language.
    searchLabel = new wxStaticText(this, ID_SEARCH_LABEL, "Speler:");
    searchRow->Add(searchLabel, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxRIGHT, 5);
    // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER that starts a
    // search.
    searchText =
        new wxTextCtrl(this, ID_SEARCH_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    searchRow->Add(searchText, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT | wxRIGHT, 5);
    searchButton = new wxButton(this, ID_SEARCH, "Zoek >>");
    searchRow->Add(searchButton, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxLEFT, 5);

    list->SetSelectionBackground(wxColour(0, 255, 255));
    searchText->SetMaxLength(8);
    // Selecting waits until the focus event is done, because the native control may still set its
    // own caret while it takes the focus.
    searchText->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        searchText->CallAfter([text = searchText] { text->SelectAll(); });
        event.Skip();
    });
    list->Bind(wxEVT_LISTBOX, &GameFieldPanel::OnSelect, this);
    list->Bind(wxEVT_LISTBOX_DCLICK, &GameFieldPanel::OnDoubleClick, this);
    searchText->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSearch(); });
    searchButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); });
    Bind(wxEVT_SET_FOCUS, &GameFieldPanel::OnFocus, this);
}

void GameFieldPanel::UpdateGUI()
{
    const wxFont font = kestro::widgets::BaseFont(90);
    if (list)
        list->SetFont(font);
    SetFont(font);
    // The search row in the same font, measured again.
    for (wxWindow* control : std::initializer_list<wxWindow*>{searchLabel, searchText, searchButton})
        if (control) {
            control->SetFont(font);
            control->InvalidateBestSize();
        }
    Refresh(true);
    Layout();
}

void GameFieldPanel::UpdateSearchVisibility()
{
    if (!searchRow)
        return;
    // Hidden items take no room, so the list then gets the full height. FillList, RemoveBoard and
    // Clear also come through here, so changed rights show at the next of those calls.
    searchRow->ShowItems(results::OwnUserHasRight(SEARCH_LEVEL));
    // Hidden controls were measured with the toolkit's defaults: shown, they are measured again.
    for (wxWindow* control : std::initializer_list<wxWindow*>{searchLabel, searchText, searchButton})
        control->InvalidateBestSize();
    Layout();
}

void GameFieldPanel::SetHistory(History* history, bool force)
{
    // An existing reference stays in place without force: a result of the same board only rebuilds
    // the rows, and one of another board, or null, changes nothing.
    if (!force && referenceHistory) {
        if (history && history->board == referenceHistory->board)
            FillList(history->board);
        return;
    }
    referenceHistory = history;
    FillList(history ? history->board : nullptr);
}

void GameFieldPanel::FillList(CBoard* board)
{
    UpdateSearchVisibility();
    list->Clear();
    // Dropping the reference lets the next SetHistory take its result even without force.
    if (!board) {
        referenceHistory = nullptr;
        return;
    }
    list->Freeze();
    const bool northSouth = results::IsNorthSouth(results::ViewingSeat(*board));
    // Best for the viewer's side first; equal scores the lower contract first for north-south and
    // the higher for east-west; equal keys keep the higher result id first.
    std::multimap<long long, History*> order;
    // The multimap keeps equal keys in order of insertion, so walking backwards is what puts the
    // higher id first.
    for (auto it = board->histories.rbegin(); it != board->histories.rend(); ++it) {
        History* result = it->second;
        if (!result)
            continue;
        // The factor 1000 lets the score outweigh the contract, and the lowest key comes first.
        // Level 4 with strain value 3 gives 43. For north-south a score of 450 then gets -449957
        // and 420 gets -419957, so 450 leads; for east-west -50 gets -50043 and comes before 420
        // with 419957.
        const long long contract = result->contract.strain + 10LL * result->contract.level;
        const long long score = 1000LL * result->score;
        order.emplace(northSouth ? contract - score : score - contract, result);
    }
    for (const auto& entry : order) {
        History* result = entry.second;
        // Results with a negative id get no row.
        if (result->id < 0)
            continue;
        const int row = list->Append(FieldRow(*result, northSouth), result);
        // If the reference has no row, nothing is selected.
        if (result == referenceHistory)
            list->SetSelection(row);
    }
    list->m_columns = FIELD_COLUMNS;
    list->RefreshAll();
    list->Thaw();
}

void GameFieldPanel::RemoveHistory(History* history)
{
    for (unsigned row = 0; row < list->GetCount();) {
        // Deleting moves the later rows up, so the index advances only when the row stays. The
        // result is compared by address and not read.
        if (list->GetItemData(row) == history) {
            list->Delete(row);
            list->RefreshAll();
        } else {
            ++row;
        }
    }
    if (history == referenceHistory)
        referenceHistory = nullptr;
}

void GameFieldPanel::RemoveBoard(CBoard* board)
{
    // The rows stay after their reference result was erased; they go with their board all the same.
    const History* first = RowHistory(0);
    // All rows come from one board, so the first one speaks for the rest. Its result is read here,
    // so the listed results must still exist at this call.
    if ((referenceHistory && referenceHistory->board == board) || (first && first->board == board)) {
        list->Clear();
        referenceHistory = nullptr;
        UpdateSearchVisibility();
    }
}

bool GameFieldPanel::ListsBoard(const CBoard* board) const
{
    // This turns false once the reference result is removed, even while other rows remain.
    return referenceHistory && referenceHistory->board == board && list->GetCount() > 0;
}

History* GameFieldPanel::RowHistory(unsigned row) const
{
    // A row past the end gives null, so RowHistory(0) doubles as the test for an empty list.
    return row < list->GetCount() ? static_cast<History*>(list->GetItemData(row)) : nullptr;
}

History* GameFieldPanel::GetSelectedHistory() const
{
    const int row = list->GetSelection();
    return row == wxNOT_FOUND ? nullptr : RowHistory(static_cast<unsigned>(row));
}

void GameFieldPanel::Clear()
{
    list->Clear();
    referenceHistory = nullptr;
    UpdateSearchVisibility();
}

void GameFieldPanel::OnSelect(wxCommandEvent& event)
{
    if (History* result = GetSelectedHistory())
        if (frame)
            frame->SetCurrentHistory(result);
    event.Skip();
}

void GameFieldPanel::OnDoubleClick(wxCommandEvent&)
{
    if (History* result = GetSelectedHistory())
        if (frame)
            frame->ShowBoardDetail(result);
}

void GameFieldPanel::OnFocus(wxFocusEvent& event)
{
    // Focus given to the panel itself moves on to the search field, but only while that is shown.
    if (searchText && searchText->IsShown())
        searchText->SetFocus();
    event.Skip();
}

void GameFieldPanel::OnSearch()
{
    const wxString name = searchText->GetValue();
    History* first = RowHistory(0);
    // The first row supplies the board for the server request, so an empty list ends the search
    // here.
    if (!first || name.empty() || !first->board)
        return;
    for (unsigned row = 0; row < list->GetCount(); ++row) {
        History* result = RowHistory(row);
        if (result && result->GetChairOfPlayer(name).isPlayer()) {
            list->SetSelection(static_cast<int>(row));
            if (frame)
                frame->ShowDetail(result);
            return;
        }
    }
    // The search row may be left over from rights the user has lost since.
    if (!results::OwnUserHasRight(SEARCH_LEVEL))
        return;
    // When ExpectReply returns false, no request is sent.
    if (g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->HistoryGetByPlayername(first->board->id, name);
}

void GameFieldPanel::OnPlayerSearchResult(int boardId, const wxString& player, int historyId)
{
    // Ids -1 and -2 mean that the search failed and bring a message whichever board is listed.
    // Without a string table the bare key is shown.
    if (historyId == -2 || historyId == -1) {
        const char* key = historyId == -2 ? "MSG_USER_INVALID_ACCOUNT" : "MSG_PLAYER_NOT_FOUND_IN_FIELD";
        const StringTable* texts = results::Texts();
        const wxString text = texts ? texts->TranslateArgs(key, player) : wxString(key);
        ShowMessage(text, results::Text("STR_SEARCH"), 4, this, 4);
        return;
    }
    History* first = RowHistory(0);
    // The list may have moved to another board in the meantime; a result for a board that is not
    // listed is dropped.
    if (!first || !first->board || first->board->id != boardId)
        return;
    // An id that the board does not know changes nothing.
    if (History* result = first->board->FindHistory(historyId))
        if (frame)
            frame->ShowDetail(result);
}

/*
 * Keeps three notebook pages in step with one current result, currentHistory. Choosing a result or
 * receiving one sets it, and changing the page fills the newly selected page from it. A result
 * whose players are not loaded is requested from the server and comes back through
 * OnHistoryChanged. The frame only points at boards and results, so their removal has to be
 * reported while they still exist. An ordinary close hides the window and keeps its pages and
 * their contents.
 */
#include "competitions/boardresultframe.h"

#include "competitions/gamedetailpanel.h"
#include "competitions/gamefieldpanel.h"
#include "competitions/gameplayedpanel.h"
#include "competitions/resulttexts.h"
#include "model/cboard.h"
#include "model/history.h"
#include "protocol/servercommand.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/windowgeometry.h"
#include "widgets/labellistbox.h"
#include "widgets/services.h"
#include "widgets/showwindow.h"

#include <wx/scrolwin.h>
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <exception>

BoardResultFrame::BoardResultFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool BoardResultFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // The notebook and its pages must exist when this returns, because LoadCaptions and
    // WidenForColumns use them without a test.
    if (!CreateFittedFrame(parent, id, title, pos, size, style))
        return false;
    Centre(wxBOTH);
    LoadCaptions();
    SetName("BoardResultFrame");
    // A remembered size wins; the columns decide the width only when there is none.
    if (!RestoreWindowGeometry(this))
        WidenForColumns();
    wxAcceleratorEntry entries[1];
    entries[0].Set(wxACCEL_NORMAL, WXK_F7, ID_CLOSE);
    SetAcceleratorTable(wxAcceleratorTable(1, entries));

    // Bound after the geometry is settled, so that moves and sizes sent during the set-up above
    // are not stored as the user's choice.
    Bind(wxEVT_MOVE, &BoardResultFrame::OnMove, this);
    Bind(wxEVT_SIZE, &BoardResultFrame::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &BoardResultFrame::OnCloseWindow, this);
    Bind(wxEVT_BUTTON, &BoardResultFrame::OnCloseCommand, this, ID_CLOSE);
    // The F7 accelerator arrives as a menu event with the button's id, hence the second binding to
    // the same handler.
    Bind(wxEVT_MENU, &BoardResultFrame::OnCloseCommand, this, ID_CLOSE);
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &BoardResultFrame::OnPageChanged, this);
    return true;
}

void BoardResultFrame::CreateControls()
{
    auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxSize(300, 200), wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    notebook = new wxNotebook(panel, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    notebook->SetBackgroundColour(wxColour(255, 255, 255));
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
    // The pages must be added in the order of PAGE_BOARDS, PAGE_FIELD and PAGE_DETAIL, since those
    // numbers are compared with the notebook's selection. The captions given here last until
    // LoadCaptions replaces them.
    boardsPage = new GamePlayedPanel(notebook, ID_BOARDS, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    notebook->AddPage(boardsPage, "&Boards", false);
    fieldPage = new GameFieldPanel(notebook, ID_FIELD, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    notebook->AddPage(fieldPage, "&Fields", false);
    detailPage = new GameDetailPanel(notebook, ID_DETAIL, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
    notebook->AddPage(detailPage, "Detail", false);
    auto* close = new wxButton(panel, ID_CLOSE, "&Close");
    // Hidden, so the sizer leaves no room for it.
    close->Show(false);
    sizer->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    boardsPage->frame = this;
    fieldPage->frame = this;
    detailPage->frame = this;
}

void BoardResultFrame::LoadCaptions()
{
    SetTitle(results::Text("FBOARDRESULT_TITLE"));
    // The toolkit's tabs here take no mnemonics: the "&" would be shown as it is.
    notebook->SetPageText(PAGE_BOARDS, wxStripMenuCodes(results::Text("FBOARDRESULT_TAB1"), wxStrip_Mnemonics));
    notebook->SetPageText(PAGE_FIELD, wxStripMenuCodes(results::Text("FBOARDRESULT_TAB2"), wxStrip_Mnemonics));
    notebook->SetPageText(PAGE_DETAIL, wxStripMenuCodes(results::Text("FBOARDRESULT_TAB3"), wxStrip_Mnemonics));
    // The least width depends on the captions, so it is worked out again after they change.
    KeepLeastSize();
}

int BoardResultFrame::SelectedPage() const
{
    // Without a notebook the answer matches no page, and the callers' switches do nothing.
    return notebook ? notebook->GetSelection() : wxNOT_FOUND;
}

// Changes only the pointer and the title; filling a page is left to the caller. With a board the
// title gets the scoring and the number, as in "Title - Scoring 12"; without a board or string
// table it is the plain title.
void BoardResultFrame::SetCurrentHistory(History* history)
{
    currentHistory = history;
    const wxString title = results::Text("FBOARDRESULT_TITLE");
    const StringTable* texts = results::Texts();
    if (history && history->board && texts)
        SetTitle(wxString::Format("%s - %s %d", title, texts->ScoringTypeText(history->board->scoring),
                                  history->board->number));
    else
        SetTitle(title);
}

void BoardResultFrame::RequestHistory(History* history)
{
    // Emptied first, so that the previous result does not stand there while the answer is on its
    // way. This happens even when nothing can be asked.
    detailPage->Clear();
    if (g_serverCommand && history && history->board)
        g_serverCommand->HistoryResult(history->board->id, history->id);
}

void BoardResultFrame::OnPageChanged(wxBookCtrlEvent& event)
{
    switch (event.GetSelection()) {
    case PAGE_DETAIL:
        // An empty north name is taken as the sign that the full result is not loaded yet. The
        // page stays cleared until OnHistoryChanged fills it.
        if (currentHistory && currentHistory->players[CHAIR_NORTH].empty()) {
            RequestHistory(currentHistory);
            return;
        }
        detailPage->ShowHistory(currentHistory, false);
        break;
    case PAGE_FIELD:
        fieldPage->SetHistory(currentHistory, true);
        break;
    case PAGE_BOARDS:
        // A current result is kept when the member returns to the boards; only without one does
        // the selected board's live result take its place.
        if (!currentHistory) {
            CBoard* board = boardsPage->GetSelectedBoard();
            SetCurrentHistory(board ? board->liveHistory : nullptr);
        }
        break;
    default:
        break;
    }
    event.Skip();
}

// A null result means the current one. With no current result either, nothing happens.
void BoardResultFrame::ShowDetail(History* history)
{
    if (history)
        SetCurrentHistory(history);
    if (!currentHistory)
        return;
    if (currentHistory->HasAllPlayers()) {
        wxBusyCursor busy;
        detailPage->ShowHistory(currentHistory, false);
        // Selecting another page sends a page change, so OnPageChanged runs as well;
        // currentHistory has to be set before this.
        notebook->SetSelection(PAGE_DETAIL);
        return;
    }
    // The selected page stays as it is while the answer is awaited.
    RequestHistory(currentHistory);
}

void BoardResultFrame::ShowBoardDetail(History* history)
{
    // An installed handler replaces the whole default, including bringing this window to the
    // front.
    if (boardDetailHandler) {
        boardDetailHandler(history);
        return;
    }
    ShowDetail(history);
    kestro::widgets::BringToFront(this);
}

// Takes a result in two ways. A silent refresh redraws only what already concerns the result and
// changes neither the page nor an existing current result. Otherwise the result becomes current,
// and on the field or detail page it is shown in detail.
void BoardResultFrame::OnHistoryChanged(History* history, bool update)
{
    if (!history)
        return;
    if (!currentHistory)
        SetCurrentHistory(history);
    // The boards page has the own result on each board, so other results from the field are kept
    // out of it.
    if (history->board && history->board->liveHistory == history)
        boardsPage->SetHistory(history, !update);
    const int page = SelectedPage();
    if (update) {
        // The field is refreshed behind the boards page too, provided the result belongs to the
        // current board. The detail page is touched only when it shows this very result.
        if ((page == PAGE_BOARDS || page == PAGE_FIELD) && currentHistory && currentHistory->board == history->board)
            fieldPage->SetHistory(history, false);
        else if (page == PAGE_DETAIL && history == currentHistory)
            detailPage->ShowHistory(history, true);
        return;
    }
    switch (page) {
    case PAGE_BOARDS:
        SetCurrentHistory(history);
        break;
    case PAGE_FIELD:
        // Switching runs OnPageChanged with the result that was current until now. ShowHistory
        // below therefore has to come after it to leave the new result on the page.
        notebook->SetSelection(PAGE_DETAIL);
        [[fallthrough]];
    case PAGE_DETAIL:
        detailPage->ShowHistory(history, true);
        SetCurrentHistory(history);
        break;
    default:
        break;
    }
}

void BoardResultFrame::OnBoardChanged(CBoard* board)
{
    if (!board)
        return;
    const bool current = currentHistory && currentHistory->board == board;
    // Only the page in front is updated. The field and detail pages are filled again from
    // currentHistory when they are next selected.
    switch (SelectedPage()) {
    case PAGE_DETAIL:
        if (current)
            detailPage->ShowHistory(currentHistory, true);
        break;
    case PAGE_FIELD:
        if (current)
            fieldPage->FillList(board);
        break;
    case PAGE_BOARDS:
        boardsPage->UpdateBoard(board, false);
        break;
    default:
        break;
    }
}

void BoardResultFrame::OnBoardRemoved(CBoard* board)
{
    boardsPage->RemoveBoard(board);
    fieldPage->RemoveBoard(board);
    // Reads the board through the current result, so both must still be alive. Dropping the
    // pointer here keeps later page changes from reaching a deleted result.
    if (currentHistory && currentHistory->board == board) {
        detailPage->Clear();
        detailPage->GetContent()->Hide();
        SetCurrentHistory(nullptr);
    }
}

void BoardResultFrame::OnHistoryRemoved(History* history)
{
    if (!history)
        return;
    fieldPage->RemoveHistory(history);
    // Asked only after the result has left the field page: if the board has no other result listed
    // there, it leaves the boards page as well.
    if (!fieldPage->ListsBoard(history->board))
        boardsPage->RemoveBoard(history->board);
    if (history != currentHistory)
        return;
    detailPage->Clear();
    detailPage->GetContent()->Hide();
    // The successor comes from the selection on the page in front. On the detail page there is
    // none, so the title falls back to the plain text.
    History* next = nullptr;
    switch (SelectedPage()) {
    case PAGE_FIELD:
        next = fieldPage->GetSelectedHistory();
        break;
    case PAGE_BOARDS:
        if (CBoard* board = boardsPage->GetSelectedBoard())
            if (board->liveHistory != history)
                next = board->liveHistory;
        break;
    default:
        break;
    }
    SetCurrentHistory(next);
}

void BoardResultFrame::OnPlayerSearchResult(int boardId, const wxString& player, int historyId)
{
    fieldPage->OnPlayerSearchResult(boardId, player, historyId);
}

void BoardResultFrame::Clear()
{
    SetCurrentHistory(nullptr);
    boardsPage->Clear();
    fieldPage->Clear();
    detailPage->Clear();
    // Selected only after the pages are emptied. The page change takes a current result from the
    // boards page's selected board when there is none, so a board still listed there would bring
    // back a pointer the game is about to delete.
    notebook->SetSelection(PAGE_BOARDS);
}

void BoardResultFrame::UpdateGUI()
{
    try {
        // The pages come first and the notebook's font next, because the least size is measured in
        // that font and WidenForColumns measures the lists in theirs.
        boardsPage->UpdateGUI();
        fieldPage->UpdateGUI();
        detailPage->UpdateGUI();
        const wxFont font = kestro::widgets::BaseFont(90);
        notebook->SetFont(font);
        SetFont(font);
        KeepLeastSize();
        Layout();
        WidenForColumns();
        Refresh(true);
    } catch (const std::exception& e) {
        ::Raise("BoardResultFrame::UpdateGUI()", e);
    }
}

void BoardResultFrame::KeepLeastSize()
{
    // Never smaller than the tab captions side by side above a page of a few rows: made smaller
    // (by the member with the window manager), the toolkit would be asked to fit the tabs and the
    // pages' scroll bars into less than nothing.
    const int line = notebook->GetCharHeight();
    // With a line height of 20 and three captions 50 wide, this gives 40 + 3 * (50 + 40) = 310
    // pixels, and 12 * 20 = 240 for the height.
    int tabs = 2 * line;
    for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        tabs += notebook->GetTextExtent(notebook->GetPageText(page)).x + 2 * line;
    SetMinClientSize(wxSize(tabs, 12 * line));
}

void BoardResultFrame::WidenForColumns()
{
    // The boards and the field pages show their last column (the IMPs or the percentage) whole,
    // beside the list's scroll bar.
    int need = 0;
    for (LabelListBox* list : {boardsPage->GetList(), fieldPage->GetList()}) {
        if (!list)
            continue;
        // The column widths count in widths of the letter H. A sum of 40 with an H of 9 pixels
        // needs 360, plus 4, the scroll bar and the margins.
        int stops = 0;
        for (const ColumnSpec& column : list->m_columns)
            stops += column.first;
        // What the frame has around the list's own area. It can come out negative before the
        // layout has settled, so it is held at 0 or more below.
        const int margins = GetClientSize().x - list->GetClientSize().x;
        need = std::max(need, stops * list->GetTextExtent("H").x + 4 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) +
                                  std::max(0, margins));
    }
    // Only ever widens: a window the member made larger keeps its width, and the height is left
    // alone.
    if (need > GetClientSize().x) {
        SetClientSize(need, GetClientSize().y);
        Layout();
    }
}

void BoardResultFrame::OnMove(wxMoveEvent& event)
{
    StoreGeometryOnEvent(this, event);
}

void BoardResultFrame::OnSize(wxSizeEvent& event)
{
    StoreGeometryOnEvent(this, event, "BoardResultFrame::OnSize( wxSizeEvent& event )");
}

void BoardResultFrame::OnCloseCommand(wxCommandEvent&)
{
    // Not forced, so the close can be vetoed and OnCloseWindow hides the window instead of
    // destroying it.
    Close(false);
}

// A close that can be refused is always refused. The window is then hidden, except while a
// top-level parent is minimised, when it keeps its shown state. Only a forced close destroys it.
void BoardResultFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        auto* main = dynamic_cast<wxTopLevelWindow*>(GetParent());
        if (!main || !main->IsIconized())
            Hide();
        event.Veto();
        return;
    }
    Destroy();
}

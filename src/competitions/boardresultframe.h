#pragma once
// The board results window: the boards the member has played with the own result on each, the
// whole field of one board, and one result in detail, on three notebook pages that share one
// current result. The main window calls the reactions below after the model has been updated; the
// window itself only asks the server for a full result.
#include <functional>

#include "widgets/framebase.h"

class CBoard;
class History;
class GameDetailPanel;
class GameFieldPanel;
class GamePlayedPanel;
class wxBookCtrlEvent;
class wxCloseEvent;
class wxMoveEvent;
class wxNotebook;
class wxSizeEvent;

class BoardResultFrame : public kestro::widgets::FrameBase
{
public:
    enum {
        ID_FRAME = 10058,
        ID_PANEL = 10064,
        ID_NOTEBOOK = 10059,
        ID_BOARDS = 10061,
        ID_FIELD = 10062,
        ID_DETAIL = 10063,
        ID_CLOSE = 5001,
    };
    enum { PAGE_BOARDS = 0, PAGE_FIELD = 1, PAGE_DETAIL = 2 };

    BoardResultFrame() = default;
    BoardResultFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;

    void UpdateGUI() override;
    // Forgets every board and result (before the game deletes its boards) and selects the boards page.
    void Clear();
    // A board-result list was stored for the board.
    void OnBoardChanged(CBoard* board);
    // Called before the game deletes the board.
    void OnBoardRemoved(CBoard* board);
    // A full result arrived; `update` true is a silent refresh, false asks for it to be shown.
    void OnHistoryChanged(History* history, bool update);
    // Called before the board deletes the result.
    void OnHistoryRemoved(History* history);
    // The server's answer to the field page's player search.
    void OnPlayerSearchResult(int boardId, const wxString& player, int historyId);
    // Makes the result current and shows it on the detail page, asking the server for it first
    // when its full result is not loaded yet.
    void ShowDetail(History* history);
    void SetCurrentHistory(History* history);
    History* GetCurrentHistory() const { return currentHistory; }

    // What a double-click on a row does: the main window's ShowBoardDetail once it has installed
    // it, else ShowDetail and showing this window.
    void SetBoardDetailHandler(std::function<void(History*)> handler) { boardDetailHandler = std::move(handler); }
    void ShowBoardDetail(History* history);

    wxNotebook* GetNotebook() const { return notebook; }
    GamePlayedPanel* GetBoardsPage() const { return boardsPage; }
    GameFieldPanel* GetFieldPage() const { return fieldPage; }
    GameDetailPanel* GetDetailPage() const { return detailPage; }

private:
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnMove(wxMoveEvent& event);
    // The window's least size: the tab captions and a few rows of a page.
    void KeepLeastSize();
    // Wide enough for every column of the boards and the field pages.
    void WidenForColumns();
    void OnSize(wxSizeEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    int SelectedPage() const;
    void RequestHistory(History* history);

    wxNotebook* notebook = nullptr;
    GamePlayedPanel* boardsPage = nullptr;
    GameFieldPanel* fieldPage = nullptr;
    GameDetailPanel* detailPage = nullptr;
    History* currentHistory = nullptr;
    std::function<void(History*)> boardDetailHandler;
};

#pragma once
// The field page of the board results window: every stored result of one board, the best for the
// member's side first, and for members with the right a search for the result a named player
// played on the board.
#include "widgets/panelbase.h"

class BoardResultFrame;
class CBoard;
class History;
class LabelListBox;
class wxBoxSizer;
class wxButton;
class wxStaticText;
class wxTextCtrl;

class GameFieldPanel : public kestro::widgets::PanelBase
{
public:
    enum { ID_LIST = 10135, ID_SEARCH_LABEL = 5105, ID_SEARCH_TEXT = 10230, ID_SEARCH = 12345 };

    GameFieldPanel() = default;
    GameFieldPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxBORDER_SIMPLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_SIMPLE);
    void CreateControls() override;
    void UpdateGUI() override;

    // Lists the field of the result's board. Without force, while a result is listed, only a result
    // of the listed board refreshes the list.
    void SetHistory(History* history, bool force);
    void FillList(CBoard* board);
    void RemoveHistory(History* history);
    void RemoveBoard(CBoard* board);
    bool ListsBoard(const CBoard* board) const;
    History* GetSelectedHistory() const;
    void Clear();
    void UpdateSearchVisibility();
    void OnPlayerSearchResult(int boardId, const wxString& player, int historyId);
    void OnSearch();

    LabelListBox* GetList() const { return list; }
    wxTextCtrl* GetSearchText() const { return searchText; }
    wxButton* GetSearchButton() const { return searchButton; }
    History* GetReferenceHistory() const { return referenceHistory; }
    BoardResultFrame* frame = nullptr;

private:
    void OnSelect(wxCommandEvent& event);
    void OnDoubleClick(wxCommandEvent& event);
    void OnFocus(wxFocusEvent& event);
    History* RowHistory(unsigned row) const;

    LabelListBox* list = nullptr;
    wxBoxSizer* searchRow = nullptr;
    wxStaticText* searchLabel = nullptr;
    wxTextCtrl* searchText = nullptr;
    wxButton* searchButton = nullptr;
    History* referenceHistory = nullptr;
};

#pragma once
// The boards page of the board results window: one row per board the member has played, with the
// member's own result on it. Rows keep the order in which their boards first came.
#include "widgets/panelbase.h"

class BoardResultFrame;
class CBoard;
class History;
class LabelListBox;

class GamePlayedPanel : public kestro::widgets::PanelBase
{
public:
    enum { ID_LIST = 10135 };

    GamePlayedPanel() = default;
    GamePlayedPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxBORDER_SIMPLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_SIMPLE);
    void CreateControls() override;
    void UpdateGUI() override;

    // Updates the row of the result's board; none empties the list.
    void SetHistory(History* history, bool select);
    // Adds, replaces or removes the board's row by its own result.
    void UpdateBoard(CBoard* board, bool select);
    void RemoveBoard(CBoard* board);
    CBoard* GetSelectedBoard() const;
    void Clear();

    LabelListBox* GetList() const { return list; }
    BoardResultFrame* frame = nullptr;

private:
    void OnSelect(wxCommandEvent& event);
    void OnDoubleClick(wxCommandEvent& event);
    int FindRow(const CBoard* board) const;

    LabelListBox* list = nullptr;
    CBoard* selectedBoard = nullptr;
};

#pragma once
// The detail page of the board results window: one result in full, the deal as a diagram turned so
// that the member sits at the bottom, the auction, the result and comparison lines and the tricks;
// members with the right correct the result from here in the score editor.
#include "widgets/panelbase.h"

class BiddingPanel;
class BoardResultFrame;
class DGHandPanel;
class History;
class LabelCtrl;
class TricksPanel;
class wxBoxSizer;
class wxButton;
class wxScrolledWindow;
class wxStaticText;

class GameDetailPanel : public kestro::widgets::PanelBase
{
public:
    enum {
        ID_CONTENT = 10077,
        ID_LABEL = 5105,
        ID_TITLE_PANEL = 10065,
        ID_TOP = 10066,
        ID_TOP_SPACE = 10067,
        ID_LEFT = 10068,
        ID_MIDDLE = 10069,
        ID_RIGHT = 10070,
        ID_BOTTOM_LEFT = 10071,
        ID_BOTTOM = 10072,
        ID_BOTTOM_RIGHT = 10073,
        ID_AUCTION = 10074,
        ID_RESULT = 10075,
        ID_TRICKS = 10076,
        ID_CHANGE = 10000,
    };
    enum { POS_TOP = 0, POS_RIGHT = 1, POS_BOTTOM = 2, POS_LEFT = 3 };

    GameDetailPanel() = default;
    GameDetailPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxBORDER_SIMPLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_SIMPLE);
    void CreateControls() override;
    void LoadCaptions() override;
    void UpdateGUI() override;
    void UpdateChangeButton();

    // Fills the page from the result (none hides the content). Without force the shown result is
    // rebuilt only while its full result had not arrived.
    void ShowHistory(History* history, bool force);
    void Clear();
    void OnChangeResult(wxCommandEvent& event);

    History* GetShownHistory() const { return shownHistory; }
    wxScrolledWindow* GetContent() const { return content; }
    DGHandPanel* GetHand(int position) const { return position >= 0 && position < 4 ? hands[position] : nullptr; }
    BiddingPanel* GetAuction() const { return auction; }
    TricksPanel* GetTrickList() const { return trickList; }
    wxStaticText* GetBoardTitle() const { return boardTitle; }
    wxStaticText* GetDealerText() const { return dealerText; }
    LabelCtrl* GetResultLabel() const { return resultLabel; }
    LabelCtrl* GetResultText() const { return resultText; }
    LabelCtrl* GetScoreLabel() const { return scoreLabel; }
    LabelCtrl* GetScoreText() const { return scoreText; }
    wxButton* GetChangeButton() const { return changeButton; }
    BoardResultFrame* frame = nullptr;

private:
    void GrowWindowForContent();
    void SizeHands();

    wxScrolledWindow* content = nullptr;
    wxBoxSizer* contentSizer = nullptr;
    wxStaticText* boardTitle = nullptr;
    wxStaticText* dealerText = nullptr;
    DGHandPanel* topHand = nullptr;
    DGHandPanel* leftHand = nullptr;
    DGHandPanel* rightHand = nullptr;
    DGHandPanel* bottomHand = nullptr;
    BiddingPanel* auction = nullptr;
    LabelCtrl* resultLabel = nullptr;
    LabelCtrl* resultText = nullptr;
    LabelCtrl* scoreLabel = nullptr;
    LabelCtrl* scoreText = nullptr;
    wxButton* changeButton = nullptr;
    TricksPanel* trickList = nullptr;
    DGHandPanel* hands[4] = {};
    History* shownHistory = nullptr;
};

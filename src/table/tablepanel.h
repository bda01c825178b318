#pragma once
// The table view in the main window's upper splitter: four hands around the play area, the
// information panels in the upper corners, the auction and the played tricks below the side hands
// (or in floating frames), the trick counter under the bottom hand, the quick menu and the
// quick-match panels. It places its children itself from the configured sizes, turns the table so
// that the viewer's seat is at the bottom, and passes the table controller's updates on to them.
// CCTablePanel is the card view, DGTablePanel the diagram view.
#include <wx/panel.h>

#include <vector>

#include "table/carouselslots.h"
#include "table/tableview.h"

class GameInfoPanel;
class History;
class PlayPanel;
class QuickMenuPanel;
class ScoreInfoPanel;
class HandPanel;
class TableController;
class TableList;
class TableListFrame;
class TrickCounterPanel;
class TrickListSlot;
class Tournament;
class User;
class wxMouseEvent;

class TablePanel : public wxPanel, public TableView
{
public:
    enum {
        ID_INFO = 10007,
        ID_TRICK_COUNTER = 10235,
        ID_LIST_FRAME = 10078,
        ID_CAROUSEL_STATUS = 10249,
        ID_QUICK_MENU = 10300,
        ID_END_ROUND = 10000,
        ID_POPUP_CLAIM = 6088,
        ID_POPUP_PREVIOUS_TRICK = 6089,
    };
    // The parking position of the floating frames.
    static const wxPoint PARKED;

    TablePanel();
    ~TablePanel() override;

    virtual bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                        const wxString& name = "TablePanel");
    virtual void Init();
    virtual void CreateControls();
    void UpdateFontsAndSizes() override;
    virtual void LayoutChildren() = 0;
    virtual void DoLayout(int spacing);
    // The height the layout needs to show the lower row (the docked auction, the information and
    // quick-menu panels) and the trick counter inside the panel.
    int GetNeededHeight() const;
    // The same for a panel not made yet, laid out with this spacing (its trick counter included).
    static int NeededHeight(int spacing, bool withTrickCounter = true);

    // ---- TableView ----
    void SetBoard() override;
    void ClearBoard() override;
    void RefreshBoard() override;
    void RefreshAll() override;
    void RefreshInfo() override;
    void AddBid(const Bid& call) override;
    void AddCard(const Card& card, const Chair& chair) override;
    void AddPendingCard(const Card& card, const Chair& chair) override;
    void SetHandVisible(const Chair& chair, bool visible) override;
    void ReloadHand(const Chair& chair) override;
    void ShowHand(const Chair& chair, const Card* cards) override;
    void ArrangeChairs() override;
    void UpdateControls() override;
    void Reset() override;
    void SetPlayer(User* user, const Chair& chair) override;
    void RemovePlayer(User* user) override;
    void ClearPlayers() override;
    wxString GetPlayerName(const Chair& chair) const override;
    User* GetPlayer(const Chair& chair) const override { return GetUser(chair); }
    bool IsShowingPreviousTrick() const override;
    void ShowQuickMenu(bool show) override;
    void SetTableScore(int played, int northSouth, int eastWest, int average, int last) override;
    void ResetScore() override;
    void StartRoundTimer(int seconds) override;
    void SetTournamentMode(bool tournament) override;
    void UpdateCompetition(const Tournament& tournament) override;

    User* GetUser(const Chair& chair) const;

    // ---- auction and trick lists, previous trick ----
    // False (nothing changes) when asked to hide the auction while it is open.
    bool ShowBidding(bool show) override;
    void ShowTricks(bool show) override;
    void DockBidding(bool dock);
    void DockTricks(bool dock) override;
    bool ShowPreviousTrick(bool show);
    // Whether the auction is on view: the docked list or the floating frame.
    bool IsBiddingShown() const;
    // The same for the played tricks.
    bool AreTricksShown() const;

    // ---- mouse and popup menu ----
    void OnMouse(wxMouseEvent& event);
    void ShowPopupMenu();
    void OnPopupCommand(wxCommandEvent& event);

    // The state of the popup menu's two items for a board, the own user and the play area.
    struct PopupState {
        bool claimEnabled = false;
        bool previousEnabled = false;
        bool previousChecked = false;
    };
    static PopupState PopupRules(const History* history, const User* me, bool showingPrevious);

    // Where the children stand for a client size and the settings' sizes (DoLayout's arithmetic).
    struct Placement {
        wxPoint play;
        wxPoint hands[4]; // by place: 0 top, 1 right, 2 bottom, 3 left
        wxRect trickCounter;
        wxRect gameInfo, scoreInfo;
        wxRect biddingList, tricksList;
        wxRect endRound;
        wxPoint centre;
    };
    struct Sizes {
        wxSize play, hand, endRound;
        int infoHeight = 0;
        int reviewWidth = 0;
    };
    static Placement Place(const wxSize& client, const Sizes& sizes, int spacing);
    // The place (0 top, 1 right, 2 bottom, 3 left) of a chair's hand for the current top chair.
    int PlaceOfChair(const Chair& chair) const;

    TableController* delegate = nullptr;
    PlayPanel* playArea = nullptr;
    HandPanel* hand[4] = {};
    TableList* frameBiddingPanel = nullptr;
    TableList* biddingPanel = nullptr;
    TableListFrame* biddingFrame = nullptr;
    // The docked list of played tricks and the floating frame's, driven together; owned.
    TrickListSlot* trickLists = nullptr;
    TrickCounterPanel* trickCounter = nullptr;
    int layoutSpacing = 2;
    // The quick-match panels (as windows and as panels; none without a maker) and the quick menu.
    wxWindow* carouselStatus = nullptr;
    TableCarouselPanel* statusStrip = nullptr;
    QuickMenuPanel* quickMenu = nullptr;
    wxWindow* endRoundPanel = nullptr;
    TableCarouselPanel* endRound = nullptr;
    Chair topChair;
    GameInfoPanel* gameInfo = nullptr;
    ScoreInfoPanel* scoreInfo = nullptr;

protected:
    void OnSize(wxSizeEvent& event);
    // The auction lists that exist, docked and framed.
    std::vector<TableList*> Lists() const;
    // The history the table controller shows (the game's current one).
    History* CurrentHistory() const;

private:
    wxDECLARE_EVENT_TABLE();
};

class CCTablePanel : public TablePanel
{
public:
    enum { SPACING = 2 };
    CCTablePanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = "TablePanel") override;
    void Init() override;
    void CreateControls() override;
    void UpdateFontsAndSizes() override;
    void LayoutChildren() override { DoLayout(SPACING); }
};

class DGTablePanel : public TablePanel
{
public:
    enum { SPACING = 10 };
    DGTablePanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = "TablePanel") override;
    void Init() override;
    void CreateControls() override;
    void UpdateFontsAndSizes() override;
    void LayoutChildren() override { DoLayout(SPACING); }
};

#pragma once
// The table controller: links the game to the table's windows and the user's actions at the table
// to server commands. It is also the Table record of the table the user is at, the play area's
// delegate, and the game's first observer.
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

#include "model/carousel.h"
#include "model/chair.h"
#include "model/gameobserver.h"
#include "model/table.h"
#include "protocol/clock.h"
#include "protocol/tableviewreactions.h"
#include "table/playpanel.h"
#include "table/quickmenupanel.h"
#include "table/tableview.h"

class Game;
class History;
class User;
class TablePanel;
class Tournament;
class VoteController;
class wxSplitterWindow;
class wxPanel;

class TableController : public Table,
                        public Carousel::Observer,
                        public GameObserver,
                        public TableViewReactions,
                        public PlayAreaDelegate
{
public:
    // Registers itself as the game's first observer and starts the turn watch.
    explicit TableController(Game& game);
    ~TableController() override;
    TableController(const TableController&) = delete;
    TableController& operator=(const TableController&) = delete;

    // Keeps the quick-match state and watches it, before the table panel's quick-match panels.
    void SetCarousel(Carousel* model);
    Carousel* GetCarousel() const { return carousel; }
    // The quick-match state changed: the status strip stays hidden; the end-of-round panel is
    // shown while the user is registered and no round is in play.
    void CarouselChanged(Carousel* model) override;
    // The end-of-round choices, sent at once: play a new round (or withdraw that), stop playing.
    void SetCarouselNewRound(bool flag);
    void SetCarouselQuit(bool flag);
    // Creates the table panel in the layout the ViewMode setting chooses, hidden, named "TablePanel".
    void CreateTablePanel(wxSplitterWindow* parent);
    // Makes the table panel when it is first needed (CreateTablePanel and what the owner adds to
    // it): the getters below, and every update that the panel does not show in its first state.
    // Until then the controller keeps what the panel would have been told to hide.
    void SetPanelMaker(std::function<void()> maker) { panelMaker = std::move(maker); }
    // The table panel (made first when a maker is set); null when there is none.
    wxPanel* GetTablePanel();
    TablePanel* GetPanel();
    // The table panel if it has been made; never makes it.
    TablePanel* FindPanel() const { return tablePanel; }
    // A table view without a window (tests) or set by CreateTablePanel; not owned.
    void SetView(TableView* view) { tableView = view; }
    // The table view, made first when a maker is set.
    TableView* GetView();
    // The table view if there is one now; never makes the panel.
    TableView* FindView() const { return tableView; }
    // The auction and the played tricks for review hidden (or the panel told so once it is made).
    void HideReviewBidding();
    void HideReviewTricks();
    // The main window and the bidding box; not owned.
    void SetHost(TableHost* host) { tableHost = host; }
    TableHost* GetHost() const { return tableHost; }
    // The votes of this table; owned from here on (deleted with the controller), cleared by Reset.
    void SetVoteController(VoteController* controller);
    VoteController* GetVoteController() const { return votes.get(); }

    // Game notifications.
    void OnBoardChanged() override;
    void OnBid(const Bid& bid, const Chair& chair) override;
    void OnCardPlayed(const Card& card, const Chair& chair) override;
    void OnUndo() override;
    void OnBoardEnding() override;
    void OnBoardEnded() override;
    void OnPaused() override;
    void OnResumed() override;

    // Turn and table state.
    void UpdateTurn();
    void RefreshTable() override;
    void UpdateHandVisibility();
    void UpdateSize(bool alsoBiddingBox);
    void Reset();

    // Viewing the table.
    Chair GetTopChair() const override;
    Game* GetGame() const override { return &game; }
    void SetViewChair(const Chair& chair);
    void FollowPlayer(const wxString& name) override;
    Chair FindChairOfPlayer(const wxString& name) const;
    void SetWatchDeclarer(bool watch);
    void SetHideDefendersCards(bool hide);
    bool IsWatchingDeclarer() const { return watchDeclarer; }
    bool IsHidingDefendersCards() const { return hideDefendersCards; }
    const Chair& GetViewChair() const { return viewChair; }
    wxString GetPlayerName(const Chair& chair) const;
    bool IsShowingPreviousTrick() const;
    // Whether the hand of a chair is shown face up by the rules of UpdateHandVisibility.
    bool IsHandVisible(const Chair& chair) const;

    // Seats.
    User* SeatUser(User* user, const Chair& chair);
    void RemoveUser(User* user);
    void ClearPlayers();

    // Playing.
    void PlayCard(const Card& card, const Chair& chair);
    void CancelPendingPlay();
    bool IsCardPlayable(const Card& card, const Chair& chair) const;
    bool IsPlayPending() const { return playPending; }
    bool IsBiddingPhase() const;

    // Keyboard play (keyboardplay.cpp): a call or a card typed in the chat line; true when it was
    // sent, false when the text is to be treated as chat.
    bool ExecuteTypedCommand(const wxString& text);
    // The strain and the rank of a letter in the card language of the settings; -1 when none.
    static int SuitFromLetter(wxUniChar letter);
    static int RankFromLetter(wxUniChar letter);

    // Rights.
    bool MayLeaveWithoutWarning() const;
    bool CanUndo() const;

    // Relays.
    void ShowHand(Chair chair, const Card* cards) override;
    void RefreshBoard();
    void RefreshInfo();
    History* GetHistory() const;
    void SetTableScore(int played, int northSouth, int eastWest, int average, int last) override;
    void ResetScore() override;
    // The score panel's round clock, tournament mode and the current tournament.
    void StartRoundTimer(int seconds);
    void SetTournamentMode(bool tournament);
    void UpdateCompetition(const Tournament& tournament);

    bool showPlayedCards = false;

private:
    // The chair the user acts for: the chair to act for an operator, else the own chair.
    Chair ActingChair() const;
    void SignalTurn(bool toCall);

    Game& game;
    bool playPending = false;
    bool watchDeclarer = false;
    bool hideDefendersCards = false;
    Chair viewChair;
    StopWatch turnWatch;
    Carousel* carousel = nullptr;
    TableView* tableView = nullptr;
    TableHost* tableHost = nullptr;
    wxPanel* panelWindow = nullptr;
    TablePanel* tablePanel = nullptr;
    std::unique_ptr<VoteController> votes;
    // The table panel's quick menu, an observer of the quick-match state while both exist.
    wxWeakRef<QuickMenuPanel> quickMenu;
    // The table panel while it exists: its quick-match panels and hands let go of the quick-match
    // state when the controller goes.
    wxWeakRef<wxWindow> panelAlive;
    void ShowCarouselPanels();
    // The table view, made first when a maker is set.
    TableView* View();
    // Makes the table panel by the maker, once; the panel or null.
    TablePanel* MakePanel();
    std::function<void()> panelMaker;
    bool makingPanel = false;
    // Hidden before the panel was made: applied to the panel when it is.
    bool biddingHidden = false;
    bool tournamentMode = false;
    bool tricksHidden = false;
};

/*
 * Passes game events to the table view and the bidding box, and sends the user's actions at the
 * table to the server. The view can be made late: View() and MakePanel() create it on demand,
 * while code that tests tableView directly acts on an existing view alone, and some wishes wait in
 * flags until MakePanel applies them. Turn signals, the bidding box and face-up hands are worked
 * out anew from the current history by UpdateTurn and UpdateHandVisibility. A card sent by
 * PlayCard blocks further plays until the game reports a card, the turn is updated or the play is
 * cancelled.
 */
#include "table/tablecontroller.h"

#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/servercommand.h"
#include "protocol/votes.h"
#include "settings/config.h"
#include "table/handpanel.h"
#include "table/tablepanel.h"

#include <wx/panel.h>
#include <wx/splitter.h>

TableView::~TableView() = default;
TableHost::~TableHost() = default;

namespace {

// Two minutes, measured against turnWatch in MayLeaveWithoutWarning.
enum { LEAVE_WARNING_MS = 120000 };

// The result need not be a player's chair, for instance without a history, so callers test
// isPlayer() where a false match would matter.
Chair DummyOf(const History* history)
{
    return history ? history->declarer.Partner() : CHAIR_NONE;
}

} // namespace

TableController::TableController(Game& g) : game(g)
{
    game.observers->Add(this);
    turnWatch.Start();
}

TableController::~TableController()
{
    game.observers->Remove(this);
    if (carousel)
        carousel->RemoveObserver(this);
    // The quick-match state may go before the table panel's windows.
    if (quickMenu && carousel) {
        // quickMenu is a weak reference and reads as null once its window is gone, so a destroyed
        // menu is not touched here.
        carousel->RemoveObserver(quickMenu.get());
        quickMenu->carousel = nullptr;
    }
    // Normally the main window destroyed the table panel first; otherwise its quick-match panels
    // stop watching and stop reaching this controller.
    if (panelAlive && tablePanel && carousel) {
        if (tablePanel->statusStrip)
            tablePanel->statusStrip->SetCarousel(nullptr);
        for (HandPanel* hand : tablePanel->hand)
            if (hand)
                carousel->RemoveObserver(hand);
        if (tablePanel->endRound)
            tablePanel->endRound->SetCarousel(nullptr);
    }
    if (panelAlive && tablePanel && tablePanel->endRound)
        tablePanel->endRound->SetDelegate(nullptr);
}

void TableController::SetCarousel(Carousel* model)
{
    // Leaves the old model before taking the new one, so the controller watches one at a time;
    // null just stops watching.
    if (carousel)
        carousel->RemoveObserver(this);
    carousel = model;
    if (carousel)
        carousel->AddObserver(this);
}

void TableController::CarouselChanged(Carousel* model)
{
    carousel = model;
    ShowCarouselPanels();
}

void TableController::ShowCarouselPanels()
{
    // tablePanel is a plain pointer that keeps its value after the window is destroyed. The weak
    // reference panelAlive becomes null then, so both are tested.
    if (!panelAlive || !tablePanel)
        return;
    if (tablePanel->carouselStatus)
        tablePanel->carouselStatus->Hide();
    if (tablePanel->endRoundPanel) {
        const bool show = carousel && carousel->GetRegistrationState() != 0 && carousel->GetPlayState() != 3;
        // Acts on a change alone, so repeated notifications do not raise the panel again over
        // other windows.
        if (show != tablePanel->endRoundPanel->IsShown()) {
            tablePanel->endRoundPanel->Show(show);
            if (show)
                tablePanel->endRoundPanel->Raise();
        }
    }
}

void TableController::SetCarouselNewRound(bool flag)
{
    if (g_serverCommand)
        g_serverCommand->CarouselNewRound(flag);
}

void TableController::SetCarouselQuit(bool flag)
{
    if (g_serverCommand)
        g_serverCommand->CarouselQuit(flag);
}

void TableController::CreateTablePanel(wxSplitterWindow* parent)
{
    const CConfig* config = GetConfig();
    if (config && config->ViewMode == 1)
        tablePanel = new DGTablePanel;
    else
        tablePanel = new CCTablePanel;
    // Set before Create, so that the delegate is already there while the child windows are made.
    tablePanel->delegate = this;
    // Made hidden: the main window shows it when the table view is chosen.
    tablePanel->Hide();
    tablePanel->Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxWANTS_CHARS,
                       "TablePanel");
    panelWindow = tablePanel;
    panelAlive = tablePanel;
    // A view set before (tests) stays.
    if (!tableView)
        tableView = tablePanel;
    quickMenu = tablePanel->quickMenu;
    // The status strip, the quick menu and the hands watch the quick-match state in this order;
    // the end-of-round panel registers itself.
    if (carousel) {
        if (tablePanel->statusStrip)
            tablePanel->statusStrip->SetCarousel(carousel);
        if (quickMenu) {
            carousel->AddObserver(quickMenu.get());
            // Kept at once, so that the menu leaves the list when it goes before any change.
            quickMenu->carousel = carousel;
        }
        for (HandPanel* hand : tablePanel->hand)
            if (hand)
                carousel->AddObserver(hand);
        if (tablePanel->endRound)
            tablePanel->endRound->SetCarousel(carousel);
    }
    if (quickMenu)
        quickMenu->controller = this;
}

wxPanel* TableController::GetTablePanel()
{
    MakePanel();
    return panelWindow;
}

TablePanel* TableController::GetPanel()
{
    return MakePanel();
}

TableView* TableController::GetView()
{
    return View();
}

TableView* TableController::View()
{
    if (!tableView)
        MakePanel();
    return tableView;
}

TablePanel* TableController::MakePanel()
{
    // makingPanel stops recursion: if the maker itself calls a getter that leads back here, it
    // gets the panel as far as it exists, possibly null, instead of starting a second one.
    if (tablePanel || !panelMaker || makingPanel)
        return tablePanel;
    makingPanel = true;
    panelMaker();
    makingPanel = false;
    // A maker that produced no panel leaves everything as it was, and the next request tries
    // again.
    if (!tablePanel)
        return nullptr;
    // The new panel in the state the one made at start-up would have now: cleared as the
    // connection's start clears it, then what was asked of it while it did not exist.
    tablePanel->Reset();
    tablePanel->SetTournamentMode(tournamentMode);
    if (biddingHidden)
        tablePanel->ShowBidding(false);
    if (tricksHidden)
        tablePanel->ShowTricks(false);
    tablePanel->ArrangeChairs();
    for (int i = 0; i < 4; ++i)
        tablePanel->SetHandVisible(Chair(i), IsHandVisible(Chair(i)));
    tablePanel->UpdateControls();
    return tablePanel;
}

void TableController::HideReviewBidding()
{
    // Hiding is no reason to create the panel, so the wish is kept in a flag until MakePanel
    // applies it.
    if (tableView)
        tableView->ShowBidding(false);
    else
        biddingHidden = true;
}

void TableController::HideReviewTricks()
{
    if (tableView)
        tableView->ShowTricks(false);
    else
        tricksHidden = true;
}

// ---- Game notifications ----

void TableController::OnBoardChanged()
{
    // The view takes the new board first; the bidding box and the face-up hands that follow belong
    // to that board.
    if (TableView* view = View())
        view->SetBoard();
    UpdateTurn();
    UpdateHandVisibility();
}

void TableController::OnBid(const Bid& bid, const Chair&)
{
    if (TableView* view = View())
        view->AddBid(bid);
    UpdateTurn();
}

void TableController::OnCardPlayed(const Card& card, const Chair& chair)
{
    // A card reported by the game ends the wait that PlayCard began, and the user may play again.
    playPending = false;
    if (TableView* view = View())
        view->AddCard(card, chair);
    const History* history = game.currentHistory;
    // True just after the opening lead, when the dummy is laid down. The dummy's hand is reloaded
    // if trumps go on the right, and the auction is hidden if the settings ask for it.
    if (history && history->cardsPlayed == 1) {
        const CConfig* config = GetConfig();
        const Chair dummy = DummyOf(history);
        if (config && config->TrumpsRight && dummy.isPlayer() && tableView)
            tableView->ReloadHand(dummy);
        if (config && config->HideBidding && tableHost)
            tableHost->ShowReviewBidding(false);
    }
    UpdateTurn();
}

void TableController::OnUndo()
{
    // The view goes back to the board's state first. UpdateTurn then also drops a pending play if
    // a board is in play, and reopens the bidding box if the undo returned the call to the user.
    RefreshBoard();
    UpdateTurn();
}

void TableController::OnPaused()
{
    // OnResumed goes through UpdateTurn, which opens the box again if it is still the user's turn
    // to call.
    if (tableHost && tableHost->IsBiddingBoxShown())
        tableHost->HideBiddingBox();
}

void TableController::OnResumed()
{
    UpdateTurn();
}

void TableController::OnBoardEnding()
{
    if (!game.currentBoard)
        return;
    // A chosen seat takes precedence over the declarer being watched; with neither, the board's
    // default chair is left alone.
    if (viewChair.isPlayer())
        game.currentBoard->SetDefaultChair(viewChair);
    else if (watchDeclarer && game.currentHistory)
        game.currentBoard->SetDefaultChair(game.currentHistory->declarer);
}

void TableController::OnBoardEnded()
{
    if (tableHost)
        tableHost->HideBiddingBox();
    if (tableView)
        tableView->ClearBoard();
    UpdateHandVisibility();
}

// ---- Turn and table state ----

Chair TableController::ActingChair() const
{
    const User* me = ModelOwnUser();
    if (!me)
        return CHAIR_NONE;
    return me->isOperator ? game.GetChairToAct() : me->seat;
}

void TableController::SignalTurn(bool toCall)
{
    const User* me = ModelOwnUser();
    // An operator acts for whichever chair is next, so each turn would be a signal; none is given.
    if (!tableHost || (me && me->isOperator))
        return;
    const CConfig* config = GetConfig();
    // Attention is requested even when the sound is off: the flag passed on decides about the
    // beep, with separate settings for calls and cards.
    tableHost->RequestAttention(config ? (toCall ? config->Beep0 : config->Beep1) : false);
}

void TableController::UpdateTurn()
{
    const History* history = game.currentHistory;
    if (game.currentBoard && history) {
        const Chair me = ActingChair();
        playPending = false;
        if (history->auctionClosed) {
            const Chair declarer = history->declarer;
            const Chair dummy = DummyOf(history);
            // The dummy gets no signal, and the declarer gets one for both hands. With South
            // declaring and North to play, South is signalled and North is not.
            if (me != dummy || !dummy.isPlayer()) {
                const Chair next = game.nextToPlay;
                if (me.isPlayer() && (me == next || (dummy.isPlayer() && next == dummy && me == declarer)))
                    SignalTurn(false);
            }
        } else if (me.isPlayer() && game.nextToBid == me) {
            // Uses the declarer the auction would give so far. If West holds an undoubled
            // contract, North may double; if South's contract has been doubled, North may
            // redouble.
            const Chair d = game.ComputeDeclarer();
            const bool ourSide = d.isPlayer() && (d == me || d == me.Partner());
            const bool canDouble = !ourSide && history->contract.IsContract() && history->penalty == PENALTY_NONE;
            const bool canRedouble = ourSide && history->penalty == PENALTY_DOUBLE;
            const CConfig* config = GetConfig();
            const Bid preselected((config && config->DefaultPass) ? 81 : 0);
            const bool explain = isCarousel || (config && config->GetCurrentActivityType() == ACTIVITY_TOURNAMENT);
            if (tableHost)
                tableHost->OpenBiddingBox(preselected, history->contract, canDouble, canRedouble, explain);
            SignalTurn(true);
        } else if (tableHost && tableHost->IsBiddingBoxShown()) {
            // The box closes as soon as the call belongs to someone else, including after the
            // user's own call.
            tableHost->HideBiddingBox();
        }
    }
    // Restarted on each update, even without a board, so the watch tells how long the table has
    // stood still.
    turnWatch.Start();
}

void TableController::RefreshTable()
{
    if (tableView)
        tableView->ArrangeChairs();
    UpdateHandVisibility();
    if (tableView)
        tableView->UpdateControls();
    if (game.currentBoard) {
        const User* me = ModelOwnUser();
        // A board in play is reason enough to make the panel; without one, an existing view is
        // merely told to hide its menu.
        if (TableView* view = View())
            view->ShowQuickMenu(me && me->seat.isPlayer());
    } else {
        if (tableHost)
            tableHost->HideBiddingBox();
        if (tableView)
            tableView->ShowQuickMenu(false);
    }
    if (panelAlive && tablePanel && tablePanel->carouselStatus)
        tablePanel->carouselStatus->Hide();
}

bool TableController::IsHandVisible(const Chair& chair) const
{
    const User* me = ModelOwnUser();
    const History* history = game.currentHistory;
    if (!history || !me)
        return false;
    const Chair own = me->seat;
    const Chair declarer = history->declarer;
    const Chair dummy = DummyOf(history);
    const bool claim = game.claimId != -1;
    const bool isDeclarer = declarer.isPlayer() && chair == declarer;
    const bool isDummy = dummy.isPlayer() && chair == dummy;
    if (own == CHAIR_SPECTATOR) {
        // A claim opens all hands to spectators, and so does watching without hiding the
        // defenders.
        if (claim || !hideDefendersCards)
            return true;
        // Hiding without a chosen seat shows the declarer and the dummy, and not before the
        // auction is over.
        if (!viewChair.isPlayer())
            return history->auctionClosed && (isDeclarer || isDummy);
        // A spectator sees what the chosen seat would. With South declaring, following East shows
        // East and North; following North shows North and South.
        return chair == viewChair || isDummy || (dummy.isPlayer() && viewChair == dummy && isDeclarer);
    }
    if (own.isPlayer()) {
        if (chair == own)
            return true;
        // During a claim the defenders see all hands so that they can judge it. The declarer and
        // the dummy go on with the usual rules below.
        if (claim && own != declarer && own != dummy)
            return true;
        // Until the opening lead, players see no hand but their own. After it everyone sees the
        // dummy, and the dummy sees the declarer.
        if (history->cardsPlayed == 0)
            return false;
        if (isDummy)
            return true;
        return isDeclarer && own == dummy;
    }
    return false;
}

void TableController::UpdateHandVisibility()
{
    if (!tableView)
        return;
    for (int i = 0; i < 4; ++i)
        tableView->SetHandVisible(Chair(i), IsHandVisible(Chair(i)));
}

void TableController::UpdateSize(bool alsoBiddingBox)
{
    if (tableView)
        tableView->UpdateFontsAndSizes();
    if (alsoBiddingBox && tableHost)
        tableHost->UpdateBiddingBoxSize();
}

void TableController::Reset()
{
    // The viewing choices and the pending play go back to their start values. The carousel, the
    // host and the wishes kept for a panel still to be made stay as they are.
    Table::Reset();
    id = 1;
    showPlayedCards = false;
    watchDeclarer = false;
    hideDefendersCards = false;
    viewChair = CHAIR_NONE;
    playPending = false;
    if (tableHost)
        tableHost->HideBiddingBox();
    if (tableView)
        tableView->Reset();
    if (votes)
        votes->Clear();
}

void TableController::SetVoteController(VoteController* controller)
{
    // Deletes the controller held before; null leaves the table without votes.
    votes.reset(controller);
}

// ---- Viewing the table ----

Chair TableController::GetTopChair() const
{
    // The partner goes on top, which puts the user at the bottom: a user in South gets North on
    // top. Without a seat the followed chair decides, then the watched declarer, and finally
    // North.
    const User* me = ModelOwnUser();
    if (me && me->seat.isPlayer())
        return me->seat.Partner();
    if (viewChair.isPlayer())
        return viewChair.Partner();
    if (watchDeclarer && game.currentBoard && game.currentHistory && game.currentHistory->declarer.isPlayer())
        return game.currentHistory->declarer.Partner();
    return CHAIR_NORTH;
}

void TableController::SetViewChair(const Chair& chair)
{
    viewChair = chair;
    // Following a seat and watching the declarer exclude each other; SetWatchDeclarer clears
    // viewChair in the same way.
    watchDeclarer = false;
    const CConfig* config = GetConfig();
    hideDefendersCards = chair.isPlayer() && config && config->HideCardsDuringKibitz;
    if (tableView)
        tableView->RefreshAll();
}

void TableController::FollowPlayer(const wxString& name)
{
    // The name is stored even if that player is not seated yet; SeatUser compares it with later
    // arrivals and turns the view then.
    if (CConfig* config = GetConfig())
        config->FollowedPlayer = name;
    SetViewChair(name.empty() ? CHAIR_NONE : FindChairOfPlayer(name));
}

Chair TableController::FindChairOfPlayer(const wxString& name) const
{
    // The names come from the view, and without one they are all empty, so an empty search name
    // would match the first chair. FollowPlayer therefore handles the empty name itself.
    for (int i = 0; i < 4; ++i)
        if (GetPlayerName(Chair(i)) == name)
            return Chair(i);
    return CHAIR_NONE;
}

void TableController::SetWatchDeclarer(bool watch)
{
    if (watch == watchDeclarer)
        return;
    const CConfig* config = GetConfig();
    if (watch) {
        viewChair = CHAIR_NONE;
        hideDefendersCards = config && config->HideCardsDuringKibitz;
    } else {
        hideDefendersCards = false;
    }
    watchDeclarer = watch;
    if (tableView)
        tableView->RefreshAll();
}

void TableController::SetHideDefendersCards(bool hide)
{
    if (hide == hideDefendersCards)
        return;
    hideDefendersCards = hide;
    // The choice becomes the setting for later only while a seat or the declarer is followed;
    // otherwise it holds for this table alone.
    if (viewChair.isPlayer() || watchDeclarer)
        if (CConfig* config = GetConfig())
            config->HideCardsDuringKibitz = hide;
}

wxString TableController::GetPlayerName(const Chair& chair) const
{
    return (chair.isPlayer() && tableView) ? tableView->GetPlayerName(chair) : wxString();
}

bool TableController::IsShowingPreviousTrick() const
{
    return tableView && tableView->IsShowingPreviousTrick();
}

// ---- Seats ----

User* TableController::SeatUser(User* user, const Chair& chair)
{
    if (!user)
        return user;
    // Read before the seat is overwritten, because the review of the auction below depends on
    // where the user came from.
    const Chair previous = user->seat;
    if (tableView)
        tableView->RemovePlayer(user);
    user->seat = chair;
    if (chair.isPlayer()) {
        if (TableView* view = View()) {
            User* shown = view->GetPlayer(chair);
            // Whoever is shown in the chair becomes a visitor first, so that two users do not
            // claim the same seat.
            if (shown && shown != user)
                shown->seat = CHAIR_VISITOR;
            view->SetPlayer(user, chair);
        }
        const CConfig* config = GetConfig();
        if (config && !config->FollowedPlayer.empty() && user->loginName == config->FollowedPlayer)
            SetViewChair(chair);
    }
    if (user == ModelOwnUser() && tableHost) {
        // Opens the review when the own user arrives at a table with a board in play. Moving
        // between seats, or between a seat and watching, leaves it as it is; leaving the table or
        // having no history closes it.
        const bool atTable = chair.isPlayer() || chair == CHAIR_SPECTATOR;
        const bool wasAtTable = previous.isPlayer() || previous == CHAIR_SPECTATOR;
        if (game.currentHistory && atTable && !wasAtTable)
            tableHost->ShowReviewBidding(true);
        else if (!game.currentHistory || !atTable)
            tableHost->ShowReviewBidding(false);
    }
    return user;
}

void TableController::RemoveUser(User* user)
{
    if (tableView)
        tableView->RemovePlayer(user);
}

void TableController::ClearPlayers()
{
    if (tableView)
        tableView->ClearPlayers();
}

// ---- Playing ----

void TableController::PlayCard(const Card& card, const Chair& chair)
{
    // ExpectReply is asked last, so it is not called while a card is still waiting or no server
    // command exists.
    if (playPending || !g_serverCommand || !g_serverCommand->ExpectReply())
        return;
    playPending = true;
    // The table's name is its host's.
    g_serverCommand->PlayCard(host, chair, card);
    // Shows the card at once as pending; OnCardPlayed later delivers the real one through AddCard.
    if (TableView* view = View())
        view->AddPendingCard(card, chair);
}

void TableController::CancelPendingPlay()
{
    if (!playPending)
        return;
    // Redrawing from the board takes the pending card back off the table, since the game has not
    // recorded it.
    RefreshBoard();
    playPending = false;
}

bool TableController::IsCardPlayable(const Card& card, const Chair& chair) const
{
    return !playPending && game.MayPlay(card, chair);
}

bool TableController::IsBiddingPhase() const
{
    return game.currentHistory && !game.currentHistory->auctionClosed;
}

// ---- Rights ----

bool TableController::MayLeaveWithoutWarning() const
{
    const User* me = ModelOwnUser();
    const History* history = game.currentHistory;
    // Someone without a seat, or at a table with no board in play, interrupts nothing by leaving.
    if (!me || !me->seat.isPlayer() || !history || !game.currentBoard)
        return true;
    if (isCarousel)
        return false;
    const Chair own = me->seat;
    const Chair dummy = DummyOf(history);
    for (int i = 0; i < 4; ++i) {
        if (dummy.isPlayer() && Chair(i) == dummy)
            continue;
        // With any chair but the dummy's empty, play is already held up, so leaving needs no
        // warning. A missing view counts as empty chairs.
        if (!tableView || !tableView->GetPlayer(Chair(i)))
            return true;
    }
    // The dummy makes no plays, so the game can go on without one.
    if (dummy.isPlayer() && own == dummy)
        return true;
    // The number of calls made before the user's first turn. With dealer 3 and own chair 1 it is
    // (1 + 4 - 3) % 4 = 2, so the user has called once the auction holds three calls.
    const int position = (own + 4 - game.currentBoard->dealer) % 4;
    const bool called = static_cast<int>(history->auction.size()) > position || history->auctionClosed;
    if (!called)
        return true;
    // A warning is due while the table is active or waits for this user's card. After two idle
    // minutes spent waiting for someone else, the user may go.
    const bool recent = turnWatch.Time() < LEAVE_WARNING_MS || own == game.nextToPlay;
    return !recent;
}

bool TableController::CanUndo() const
{
    const User* me = ModelOwnUser();
    // Holds for everyone, supervisors and operators included: the chair must have acted before
    // there is anything to take back.
    if (!me || !game.HasChairActed(me->seat))
        return false;
    return me->privilegeLevel >= PRIVILEGE_SUPERVISOR || me->isTournamentDirector || me->isOperator ||
           (undoAllowed && me->seat.isPlayer());
}

// ---- Relays ----

void TableController::ShowHand(Chair chair, const Card* cards)
{
    if (TableView* view = View())
        view->ShowHand(chair, cards);
}

void TableController::RefreshBoard()
{
    if (tableView)
        tableView->RefreshBoard();
}

void TableController::RefreshInfo()
{
    if (tableView)
        tableView->RefreshInfo();
}

History* TableController::GetHistory() const
{
    return game.currentHistory;
}

void TableController::StartRoundTimer(int seconds)
{
    // Stopping a clock that no panel shows yet changes nothing.
    if (TableView* view = seconds > 0 ? View() : tableView)
        view->StartRoundTimer(seconds);
}

void TableController::SetTournamentMode(bool tournament)
{
    // Kept even when a view exists, since MakePanel passes it to a panel made later.
    tournamentMode = tournament;
    if (tableView)
        tableView->SetTournamentMode(tournament);
}

void TableController::SetTableScore(int played, int northSouth, int eastWest, int average, int last)
{
    // The controller keeps no copy of the score, so the panel is made to receive it; otherwise
    // these figures would be lost.
    if (TableView* view = View())
        view->SetTableScore(played, northSouth, eastWest, average, last);
}

void TableController::ResetScore()
{
    // Does not make the panel: MakePanel resets a new one anyway.
    if (tableView)
        tableView->ResetScore();
}

void TableController::UpdateCompetition(const Tournament& tournament)
{
    // The tournament is not stored here either, so the update needs a view to take it.
    if (TableView* view = View())
        view->UpdateCompetition(tournament);
}

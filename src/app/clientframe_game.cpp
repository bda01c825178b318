// The main window follows the game: its notifications (menus, the auction and the tricks for
// review, the pause in server input after the last card), the change of the current activity,
// the swap of the upper pane between the lobby and the table, board results and their notice,
// erased results, aborted requests, countdowns and level updates.
#include "app/clientframe.h"

#include "app/core.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "bidding/biddingboxframe.h"
#include "bidding/claimdialog.h"
#include "chat/communicationpanel.h"
#include "competitions/resultframes.h"
#include "lobby/contactsframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/activity.h"
#include "model/carousel.h"
#include "model/cboard.h"
#include "model/collection.h"
#include "model/game.h"
#include "model/history.h"
#include "model/tournament.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/connection.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "widgets/showwindow.h"

#include <wx/splitter.h>

#include <stdexcept>

namespace {

// INPUT_HOLD_MS is the pause in milliseconds handed to the connection after card 52;
// USER_LIST_WIDTH is the pixels taken from the client width to place the sash beside the user
// list.
enum { INPUT_HOLD_MS = 2000, USER_LIST_WIDTH = 220 };

// The floating bidding box and the main window as the table controller reaches them. The box is
// made when it first opens.
class ClientFrameTableHost : public TableHost
{
public:
    // The host keeps a reference to the window, so it must not be used after the window is gone.
    explicit ClientFrameTableHost(ClientFrame& owner) : frame(owner) {}

    void OpenBiddingBox(const Bid& preselected, const Bid& contract, bool canDouble, bool canRedouble,
                        bool explanationRequired) override
    {
        // This may leave box null, as it does once the main window is shut down, hence the test
        // that follows.
        PrepareBiddingBox();
        if (!box)
            return;
        // The box gets the state of the auction before it is shown, so it does not appear with the
        // calls of an earlier turn.
        box->Update(preselected, contract, canDouble, canRedouble, explanationRequired);
        kestro::widgets::ShowTopLevel(box);
        // In front, the keys left in the main window's chat line; the main window is raised only
        // to take the keys, so that it does not cover the board's results the program showed.
        kestro::widgets::RaiseWithoutFocus(box);
        if (!frame.IsActive())
            frame.Raise();
        frame.FocusOnChat();
    }
    void PrepareBiddingBox() override
    {
        // Repeated calls keep the existing box. Because box is a weak reference, it reads as null
        // again after the toolkit has destroyed the window, and the shutdown test then stops a new
        // one from being made under a closing parent.
        if (box || frame.IsShutDown())
            return;
        box = new BiddingBoxFrame(&frame);
        box->Hide();
        // A size change that came while there was no box is applied here once; the flag is then
        // cleared, whether it was set or not.
        if (sizePending)
            box->UpdateSize();
        sizePending = false;
    }
    void HideBiddingBox() override
    {
        if (box && box->IsShown())
            box->Hide();
    }
    bool IsBiddingBoxShown() const override { return box && box->IsShown(); }
    // A box made later takes the sizes of the settings then.
    void UpdateBiddingBoxSize() override
    {
        if (box)
            box->UpdateSize();
        else
            sizePending = true;
    }
    void RequestAttention(bool sound) override { frame.RequestAttention(sound); }
    void ShowReviewBidding(bool show) override { frame.ShowReviewBidding(show); }
    bool IsDebug() const override { return g_core && g_core->IsDebug(); }
    void DisplayNotice(const wxString& text) override { frame.DisplayMessage(MESSAGE_MODE_NOTICE, text); }
    // The table panel's clicks and popup menu.
    void ShowPreviousTrick(bool show) override { frame.ShowPreviousTrick(show); }
    void Sit(int chair) override { frame.Sit(chair); }
    void FocusOnChat() override { frame.FocusOnChat(); }
    void OfferClaim() override { frame.OfferClaim(); }

private:
    ClientFrame& frame;
    // A child of the main window: the toolkit destroys it with the window.
    wxWeakRef<BiddingBoxFrame> box;
    // The sizes changed before the box was made.
    bool sizePending = false;
};

} // namespace

TableHost* ClientFrame::CreateTableHost()
{
    // Each call makes a new host on the heap, bound to this window, and hands the bare pointer to
    // the caller.
    return new ClientFrameTableHost(*this);
}

// ---- game notifications (the table controller has already updated the table view) ----

void ClientFrame::OnBoardChanged()
{
    menu->Enable(ID_PLAYING_REVIEW_BIDDING, true);
    // Setting the flag does not update the controls at once: CheckAndUpdateControls() acts on it
    // in its next pass, so several notifications in a row cost one update.
    controlsDirty = true;
    // Players and CHAIR_SPECTATOR get the auction on view for the new board; for a member in
    // another seat value the same call hides it.
    const Chair own = g_core->GetOwnUser().seat;
    ShowReviewBidding(own.isPlayer() || own == CHAIR_SPECTATOR);
}

void ClientFrame::OnBid(const Bid&, const Chair&)
{
    controlsDirty = true;
}

void ClientFrame::OnCardPlayed(const Card&, const Chair&)
{
    // The history is null when no board is in play. With a trick count of 0 + 0 there is no
    // finished trick to look back at; from 1 + 0 or 0 + 1 the menu item is enabled, and the
    // IsEnabled test spares the later cards a repeated call.
    const History* history = g_core->GetGame().currentHistory;
    if (history && history->tricksNS + history->tricksEW > 0 && !menu->IsEnabled(ID_PLAYING_VIEW_PREVIOUS_TRICK))
        menu->Enable(ID_PLAYING_VIEW_PREVIOUS_TRICK, true);
    // The last trick stays on view: later server input waits a moment.
    if (history && history->cardsPlayed == 52 && connection)
        connection->HoldInput(INPUT_HOLD_MS);
    controlsDirty = true;
}

void ClientFrame::OnUndo()
{
    const History* history = g_core->GetGame().currentHistory;
    if (!history)
        return;
    // An auction that is open after the undo means that play has not begun: the bidding comes back
    // on view and the tricks are hidden. An undo within the play leaves both views as they are.
    if (!history->auctionClosed) {
        ShowReviewBidding(true);
        tableController->HideReviewTricks();
    }
    controlsDirty = true;
}

void ClientFrame::OnBoardEnding()
{
    const CBoard* board = g_core->GetGame().currentBoard;
    // The id is kept for ShowBoardResult(), which gives its notice for this board alone. Without a
    // current board the id noted earlier stays.
    if (board)
        boardAwaitingResult = board->id;
}

void ClientFrame::OnBoardEnded()
{
    ShowReviewBidding(false);
    // As with its close box: the window goes and is forgotten.
    if (ClaimResponseFrame* window = claimResponse) {
        // The member is cleared before Close(), so code that runs while the window closes no
        // longer finds it there; the local pointer still reaches it.
        claimResponse = nullptr;
        window->Close();
    }
    controlsDirty = true;
    menu->Enable(ID_PLAYING_REVIEW_BIDDING, false);
    menu->Check(ID_PLAYING_VIEW_PREVIOUS_TRICK, false);
}

void ClientFrame::OnPaused()
{
    controlsDirty = true;
}

void ClientFrame::OnResumed()
{
    controlsDirty = true;
}

void ClientFrame::ShowReviewBidding(bool show)
{
    // Showing uses GetView() and hiding uses FindView(). With no view outside the bidding phase,
    // the controller is told to hide the auction and the menu item is unchecked, even if show was
    // true. With no view during the bidding nothing changes. With a view, the check mark moves
    // only if ShowBidding() returns true, so the menu does not claim a change that the view did
    // not make.
    if (!tableController)
        return;
    // Hiding the auction of a panel not made yet is kept for it.
    TableView* view = show ? tableController->GetView() : tableController->FindView();
    if (!view && !tableController->IsBiddingPhase()) {
        tableController->HideReviewBidding();
        menu->Check(ID_PLAYING_REVIEW_BIDDING, false);
    } else if (view && view->ShowBidding(show)) {
        menu->Check(ID_PLAYING_REVIEW_BIDDING, show);
    }
}

void ClientFrame::SetReviewTricks(bool wanted)
{
    if (!tableController)
        return;
    const History* history = g_core->GetGame().currentHistory;
    const CConfig* config = GetConfig();
    // All the conditions must hold together: a spectator's seat, the setting switched on and at
    // least one card played. With cardsPlayed at 0 the tricks stay hidden; the opening lead makes
    // it 1 and they appear. CheckAndUpdateControls() repeats this test in its control updates, so
    // a changed setting or seat takes effect there.
    const bool show = wanted && history && config && config->ShowTricksAfterLead &&
                      g_core->GetOwnUser().seat == CHAIR_SPECTATOR && history->cardsPlayed > 0;
    if (!show)
        tableController->HideReviewTricks();
    else if (TableView* view = tableController->GetView())
        view->ShowTricks(true);
}

// ---- the current activity ----

void ClientFrame::OnConfig(const Activity& activity)
{
    CConfig* config = GetConfig();
    // A message about the activity already current leaves the stored copy and the connection state
    // alone; a different id replaces the copy and puts the state back to the lobby.
    if (activity.id != config->CurrentActivity.id) {
        config->CurrentActivity = activity;
        SetConnectionState(LOCATION_LOBBY);
    }
    // The type is read after the replacement, so for a new activity it is the new one's type.
    const int type = config->CurrentActivity.type;
    if (type == ACTIVITY_TOURNAMENT) {
        if (Tournament* tournament = g_core->GetTournaments().GetOrCreate(activity.id))
            tournament->name = activity.name;
    }
    // Outside a competition the carousel is marked unavailable and the competition results are
    // hidden, so neither lingers from the activity before.
    if (activity.type != ACTIVITY_COMPETITION) {
        if (serverRequest)
            serverRequest->GetCarousel().SetAvailability(0, false);
        ShowFrame(competitionResultFrame, false, true);
    }
    tableController->SetTournamentMode(type == ACTIVITY_TOURNAMENT);
    lobbyPanel->SetActivity(activity);
    menu->Enable(ID_CLUB_TOURNAMENT, type == ACTIVITY_TOURNAMENT);
    menu->Enable(ID_VIEW_COMPETITION_RESULTS, type == ACTIVITY_COMPETITION);
    // Played cards are shown by default in a vugraph and turned off for other types; the call
    // returns early if the setting is already right.
    ShowPlayedCards(type == ACTIVITY_VUGRAPH);
    // Kind 0 matches no case in UpdateTimerLabels(), so the lobby countdown gets an empty label
    // and -1 seconds. Tournaments and vugraphs have labels of their own and keep their countdown
    // here.
    if (type != ACTIVITY_TOURNAMENT && type != ACTIVITY_VUGRAPH)
        UpdateTimerLabels(0, -1);
    if (type == ACTIVITY_TOURNAMENT)
        UpdateTournamentControls();
}

void ClientFrame::OnActivityChangeStart()
{
    // The busy state set here lasts until OnActivityChangeEnd() clears it, so the two calls must
    // come as a pair.
    SetBusy(true);
    if (connection)
        connection->EndReconnectSeries();
    if (ActivityFrontPanel* front = lobbyPanel->GetActivityPanel())
        front->StartCountdown(-1, wxString());
    // The table's round timer is separate from the lobby countdown reset above; both get -1, so
    // that neither goes on counting for the activity being left.
    tableController->StartRoundTimer(-1);
    if (vugraphOperatorFrame)
        vugraphOperatorFrame->Reset();
    if (boardResultFrame)
        boardResultFrame->Clear();
    if (tournamentDirectorFrame)
        tournamentDirectorFrame->Hide();
}

void ClientFrame::OnActivityChangeEnd()
{
    // This reads the activity that OnConfig() has stored, so the pending table below is compared
    // with the new activity only if OnConfig() ran first.
    const Activity& current = GetConfig()->CurrentActivity;
    if (tablesFrame && tablesFrame->IsShown())
        tablesFrame->RefreshLists();
    if (contactsFrame && contactsFrame->IsShown())
        contactsFrame->RefreshSelectedContact();
    // A table of another activity stays pending until the change to that activity ends.
    if (pendingTableId != -1 && pendingTableId != 1 && pendingActivityId == current.id) {
        if (g_serverCommand)
            g_serverCommand->JoinTable(pendingTableId, false);
        // The request is forgotten after one try, even without a command object, so a later
        // activity change does not join the table again.
        pendingTableId = -1;
        pendingActivityId = -1;
    }
    chatTargetsDirty = true;
    SetBusy(false);
}

void ClientFrame::ShowTableView(bool atTable)
{
    // Going to the table may ask for the panel to be made; going back to the lobby only looks for
    // an existing one, since without a panel there is nothing to swap out.
    wxWindow* table = atTable ? tableController->GetTablePanel() : tableController->FindPanel();
    if (atTable) {
        // The test on the first pane makes repeated calls harmless: the swap happens only while
        // the lobby is still there. ReplaceWindow() neither shows nor hides the windows, so both
        // are done by hand.
        if (table && upperSplitter->GetWindow1() == lobbyPanel) {
            table->Show();
            upperSplitter->ReplaceWindow(lobbyPanel, table);
            lobbyPanel->Hide();
        }
        // A positive sash position is the width of the left pane: a client width of 1000 gives the
        // chat 780 and leaves about 220 for the user list. GetUserList() is called before userList
        // is used in the split.
        if (!communicationSplitter->IsSplit() && GetUserList())
            communicationSplitter->SplitVertically(communicationPanel, userList,
                                                   GetClientSize().GetWidth() - USER_LIST_WIDTH);
    } else {
        if (table && upperSplitter->GetWindow1() != lobbyPanel) {
            table->Hide();
            // The table is reset while it is already hidden, so the emptied table is not seen
            // before the lobby takes its place.
            tableController->Reset();
            upperSplitter->ReplaceWindow(table, lobbyPanel);
            lobbyPanel->Show();
        }
        if (communicationSplitter->IsSplit())
            communicationSplitter->Unsplit(userList);
    }
    if (userList)
        userList->Show(atTable);
}

void ClientFrame::ShowTables(bool refresh)
{
    TablesFrame* tables = GetTablesFrame();
    if (!tables)
        return;
    // The window is shown before its lists are refreshed; with refresh false it opens with the
    // lists it already holds.
    ShowFrame(tables, true, true);
    if (refresh)
        tables->RefreshLists();
}

void ClientFrame::ShowVugraphOperatorFrame(bool show)
{
    try {
        // Hiding a console that was never made makes nothing.
        if (!(show ? GetVugraphOperatorFrame() : vugraphOperatorFrame))
            return;
        if (show && !vugraphOperatorFrame->IsShown())
            kestro::widgets::ShowTopLevel(vugraphOperatorFrame);
        else if (!show && vugraphOperatorFrame->IsShown())
            vugraphOperatorFrame->Hide();
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::ShowVugraphOperatorFrame( bool )", e);
    }
}

void ClientFrame::OnUserParameters()
{
    // The console comes and goes with the operator flag; a member of level 40, who may open it from
    // the Hosting menu without the flag, keeps it open through the parameters of every table joined.
    const User& me = g_core->GetOwnUser();
    // An operator gets the console shown, a member below PRIVILEGE_SUPERVISOR without the flag
    // gets it hidden, and a supervisor without the flag skips the call, so the console stays as it
    // was.
    if (me.isOperator || me.privilegeLevel < PRIVILEGE_SUPERVISOR)
        ShowVugraphOperatorFrame(me.isOperator);
    menu->UpdateControls();
}

void ClientFrame::OnSeatTaken()
{
    controlsDirty = true;
    // A member who sits down to play loses the view of played cards that a spectator may have had
    // switched on.
    if (g_core->GetOwnUser().seat.isPlayer())
        ShowPlayedCards(false);
}

void ClientFrame::UpdateTurn()
{
    tableController->UpdateTurn();
}

void ClientFrame::ShowPlayedCards(bool show)
{
    try {
        // The early return avoids redrawing the board for nothing. Past it, the menu mark and the
        // controller's flag change together, and the redraw comes last so that it uses the new
        // flag.
        if (show == tableController->showPlayedCards)
            return;
        menu->Check(ID_VIEW_SHOW_PLAYED_CARDS, show);
        tableController->showPlayedCards = show;
        tableController->RefreshBoard();
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::ShowPlayedCards( bool )", e);
    }
}

void ClientFrame::ResetTable()
{
    menu->Check(ID_VIEW_SHOW_PLAYED_CARDS, false);
    if (tableController)
        tableController->Reset();
}

// ---- results ----

void ClientFrame::OnBoardResult(CBoard* board)
{
    if (BoardResultFrame* results = GetBoardResultFrame())
        results->OnBoardChanged(board);
}

void ClientFrame::OnHistoryResult(History* history, bool update)
{
    // The results window takes in the history first, so that it already holds the new result when
    // it is shown below.
    if (BoardResultFrame* results = GetBoardResultFrame())
        results->OnHistoryChanged(history, update);
    const User& me = g_core->GetOwnUser();
    const int type = GetConfig()->CurrentActivity.type;
    // A new result brings up the window and, outside a vugraph, the notice; an update of a known
    // result changes the contents without either.
    if (!update) {
        // Shown and raised at the end of each board, but the member did not ask for it: the keys
        // stay where the member types (a call, a chat line) and the window goes beside the table.
        if (boardResultFrame && !IsShutDown())
            kestro::widgets::ShowUnasked(boardResultFrame, this, kestro::widgets::ProgramIsActive());
        if (type != ACTIVITY_VUGRAPH)
            ShowBoardResult(history);
    }
    // This runs for updates as well as new results, so the console also follows corrections. It
    // needs the operator flag or the supervisor level.
    if (type == ACTIVITY_VUGRAPH && (me.isOperator || me.privilegeLevel >= PRIVILEGE_SUPERVISOR))
        if (VugraphOperatorFrame* console = GetVugraphOperatorFrame())
            console->OnHistoryResult(history);
}

void ClientFrame::ShowBoardResult(History* history)
{
    // Results of other boards arrive here too and are passed over: after OnBoardEnding() noted
    // board id 812, a history of board 811 gives no notice.
    if (!history || !history->board || history->board->id != boardAwaitingResult)
        return;
    // The wait ends before the status is looked at, so one result uses it up, even one with status
    // 0 that shows nothing. A second result for the same board gives no second notice.
    boardAwaitingResult = -1;
    const CBoard& board = *history->board;
    const int state = history->scoreStatus;
    if (state == 0)
        return;
    const wxString number = wxString::Format("%d", board.number);
    if (state == 2) {
        DisplayMessage(MESSAGE_MODE_NOTICE, TextOrKey("MSG_BOARD_CANCELLED"), number);
        return;
    }
    const StringTable* texts = g_stringTable;
    if (!texts)
        return;
    // The seat is asked of the board that was played, not taken from the member's present seat,
    // which may have changed since.
    const Chair seat = board.GetChairOfPlayer(g_core->GetOwnUser());
    wxString result;
    // Status 3 has no played result to describe, so the text is the contract, the word for "by"
    // and the declarer's initial: a chair text of "South" becomes "S". Other statuses that get
    // this far use the full result text.
    if (state == 3)
        result = texts->ContractText(*history, false) + " " + TextOrKey("STR_BY") + " " +
                 texts->ChairText(history->declarer).Left(1).Upper();
    else
        result = texts->BoardResultText(*history, seat.value, false);
    wxString score;
    if (board.showResultScores) {
        // North and South read the score from their own side; every other value, including that of
        // a member who did not play the board, gets the East-West result.
        const bool northSouth = seat == CHAIR_NORTH || seat == CHAIR_SOUTH;
        score = texts->ImpText(board.scoring, northSouth ? history->resultNS : history->resultEW, false);
        // The suffixes add up in this order: status 3 puts its status text in brackets, then
        // scoring 2 adds the datum, so a datumScore of 420 ends the score with " (datum score =
        // 420)".
        if (state == 3)
            score += " (" + texts->ScoreStatusText(3, false) + ")";
        if (board.scoring == 2)
            score += wxString::Format(" (datum score = %d)", board.datumScore);
    }
    DisplayMessage(MESSAGE_MODE_NOTICE, TextOrKey("MSG_BOARD_RESULT"), number, result, score);
}

void ClientFrame::ShowBoardDetail(History* history)
{
    BoardResultFrame* results = GetBoardResultFrame();
    if (!results)
        return;
    // The detail is loaded before the window is shown, so it opens on the chosen history.
    results->ShowDetail(history);
    ShowFrame(results, true, true);
}

void ClientFrame::OnHistoryByPlayerName(int boardId, const wxString& player, int historyId)
{
    if (BoardResultFrame* results = GetBoardResultFrame())
        results->OnPlayerSearchResult(boardId, player, historyId);
}

void ClientFrame::OnBoardErase(CBoard* board)
{
    if (!board)
        return;
    // The results window lets go of the board while the pointer is still good; the game removes it
    // next, by its id, and the pointer is not used afterwards. The console reloads last, so that
    // it reads the results without the erased board.
    if (boardResultFrame)
        boardResultFrame->OnBoardRemoved(board);
    g_core->GetGame().RemoveBoard(board->id);
    if (vugraphOperatorFrame)
        vugraphOperatorFrame->LoadRoomResult();
}

void ClientFrame::OnHistoryErase(History* history)
{
    if (!history)
        return;
    // The order is that of OnBoardErase(): window first, then the model, then the console. A
    // history without a board skips the removal from the model.
    if (boardResultFrame)
        boardResultFrame->OnHistoryRemoved(history);
    if (history->board)
        history->board->RemoveHistory(history->id);
    if (vugraphOperatorFrame)
        vugraphOperatorFrame->LoadRoomResult();
}

void ClientFrame::OnAbort()
{
    DisplayMessage(MESSAGE_MODE_NOTICE, TextOrKey("MSG_ABORT"));
    // A play still waiting in the table controller is dropped along with the aborted request.
    tableController->CancelPendingPlay();
}

// ---- countdowns and levels ----

void ClientFrame::UpdateTimerLabels(int kind, int seconds)
{
    wxString label;
    // A kind without a case leaves the label empty but still passes the seconds on. Kind 2 is the
    // one that also drives the timer at the table.
    switch (kind) {
    case 1:
        label = TextOrKey("TIMER_LABEL_TOURNAMENT_START");
        break;
    case 2: {
        const Tournament* tournament = g_core->GetCurrentTournament();
        // Without a current tournament the round has no label, yet both timers still start. With
        // valueA at 3 and rounds at 8 the label's argument is "3/8".
        if (tournament) {
            label = TextOrKey("TIMER_LABEL_ROUND_END");
            ReplaceArgs(label, wxString::Format("%d/%d", tournament->valueA, tournament->rounds));
        }
        tableController->StartRoundTimer(seconds);
        break;
    }
    case 3:
        label = TextOrKey("TIMER_LABEL_BOARD");
        break;
    case 4:
        label = TextOrKey("TIMER_LABEL_VUGRAPH_START");
        break;
    default:
        break;
    }
    // lobbyPanel is tested here, so a countdown that arrives without a lobby is dropped quietly.
    if (ActivityFrontPanel* front = lobbyPanel ? lobbyPanel->GetActivityPanel() : nullptr)
        front->StartCountdown(seconds, label);
}

void ClientFrame::StartRoundTimer(int seconds)
{
    if (tableController)
        tableController->StartRoundTimer(seconds);
}

void ClientFrame::OnLevelUpdate(int level, int method, int boards, int average, bool silent)
{
    User& me = g_core->GetOwnUser();
    // The old level must be read before the new one is stored, or the comparison below would
    // always find them equal.
    const int old = me.GetServerLevel(method);
    me.SetServerLevel(method, level);
    // A silent update has already been stored at this point; only the notice is left out.
    if (silent || !g_stringTable)
        return;
    // From 5 to 6 reads as promoted, from 6 to 5 as reduced, and an unchanged level as maintained.
    const char* change = level > old   ? "MSG_LEVEL_PROMOTED"
                         : level < old ? "MSG_LEVEL_REDUCED"
                                       : "MSG_LEVEL_MAINTAINED";
    // The level shown is read back from the member after the change, with one asterisk for each
    // star: level 7 with two stars gives "7**".
    const wxString newLevel = wxString::Format("%d", me.GetLevel(method)) + wxString('*', me.GetStars(method));
    DisplayMessage(MESSAGE_MODE_NOTICE, TextOrKey("MSG_LEVEL_UPDATE"), wxString::Format("%d", boards),
                   g_stringTable->ScoringTypeText(method).Lower(), g_stringTable->ImpText(method, average, true),
                   TextOrKey(change), newLevel);
}

// ---- vugraph relays ----

void ClientFrame::SetMatchCarryover(int home, int visitors)
{
    // The console is asked for through its getter, here and for the team names, while the erase
    // handlers use the pointer and skip a console that does not exist.
    if (VugraphOperatorFrame* console = GetVugraphOperatorFrame())
        console->SetCarryOver(home, visitors);
}

void ClientFrame::SetTeamNames(const TeamNames& names)
{
    if (VugraphOperatorFrame* console = GetVugraphOperatorFrame())
        console->SetTeamNames(names);
}

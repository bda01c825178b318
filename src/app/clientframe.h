#pragma once
// The program's main window: the owner of everything whose life is the connection's, its layout
// (table view or lobby above, the message area below), its menus and their commands, the
// control-update pass, and the shut-down.
#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/longlong.h>
#include <wx/weakref.h>

#include <deque>
#include <map>
#include <utility>
#include <memory>
#include <vector>

#include "model/gameobserver.h"
#include "protocol/connectionwindow.h"
#include "protocol/mainwindowreactions.h"
#include "settings/account.h"
#include "settingsui/mainwindowservices.h"

class BoardResultFrame;
class ClientFrameBiddingHost;
class ClientFrameChatHost;
class ClientFrameTournamentHost;
class ClientFrameLobbyHost;
class ClientFrameTricksHost;
class Connection;
class SocketFactory;
class WxConnectionTimers;
class ChatHandler;
class CommunicationPanel;
class CompetitionResultFrame;
class ContactsFrame;
class HandPanelHost;
class ClaimResponseFrame;
class IdentityController;
class LobbyPanel;
class Menu;
class ServerRequest;
class TableController;
class TableHost;
class TablePanel;
class TablesFrame;
class TournamentDirectorFrame;
class TournamentInfoFrame;
class User;
class UserListCtrl;
class VugraphOperatorFrame;
class JorvExplorerDialog;
class wxIconizeEvent;
class wxWindowDestroyEvent;
class wxListEvent;
class wxSplitterWindow;
class wxTopLevelWindow;
class wxTimer;

class ClientFrame : public wxFrame,
                    public GameObserver,
                    public MainWindowReactions,
                    public ConnectionWindow,
                    public MainWindowServices
{
public:
    enum {
        ID_FRAME = 1004,
        ID_UPPER_SPLITTER = 1001,
        ID_COMMUNICATION_SPLITTER = 1002,
        ID_USER_LIST = 1005,
        ID_LOBBY_PANEL = 10173,
        ID_COMMUNICATION_PANEL = 10018,
        ID_TABLES_FRAME = 10032,
        ID_BOARD_RESULT_FRAME = 10058,
        ID_COMPETITION_RESULT_FRAME = 10158,
        ID_VUGRAPH_OPERATOR_FRAME = 10118,
        ID_TOURNAMENT_DIRECTOR_FRAME = 10017,
        ID_CONTACTS_FRAME = 10157,
        ID_LEAVE_TABLE_WARNING = 10000,
    };

    ClientFrame();
    ~ClientFrame() override;

    void CreateLayout();
    void UpdateSize(bool biddingBox);
    int TablePaneHeight() const;
    int TableFrameHeight() const;
    // The window's height that holds the table pane above a communication area of this height.
    int FrameHeightFor(int communication) const;
    // The upper pane at least as tall as the table or the lobby's page needs, the window grown
    // for it as far as the display has the room.
    void KeepRoomForUpperPane();
    // The upper splitter's sash after a new size of the window (OnSize): the table keeps its
    // height before the chat's.
    void PlaceSashAfterSize();
    void ConfirmExit(bool ask);
    void Shutdown();
    void FocusOnChat();

    // ---- menu commands and the control-update pass ----
    void OnMenu(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnInitDialog(wxInitDialogEvent&) {}
    void OnUserItemActivated(wxListEvent& event);
    void OnUsersColLeftClick(wxListEvent& event);
    void CheckAndUpdateControls() override;
    void InvalidateControls(bool now) override;
    void InvalidateChatTargets() override { chatTargetsDirty = true; }
    // Asks for the user's attention (and the sound) at the next control-update pass.
    void RequestAttention(bool sound) override;

    // ---- connection state (the connection half: Connection) ----
    void Start();
    void SetConnectionState(int state) override;
    void SetConnected(bool connected);
    void DestroySockets();
    Connection* GetConnection() const { return connection; }
    // Empties the user registry (the own user stays with the application object).
    void ClearUsers() override;

    // ---- what other windows reach ----
    void ShowFrame(wxWindow* window, bool show, bool raise);
    // Opens the result on the results window's detail page and shows the window.
    void ShowBoardDetail(History* history);
    TableController* GetController() const { return tableController; }
    Menu* GetMenu() const { return menu; }
    wxSplitterWindow* GetUpperSplitter() const { return upperSplitter; }
    wxSplitterWindow* GetCommunicationSplitter() const { return communicationSplitter; }
    LobbyPanel* GetLobbyPanel() const { return lobbyPanel; }
    CommunicationPanel* GetCommunicationPanel() const { return communicationPanel; }
    // What the bidding box leaves uncovered, on the screen: the menu bar (with the title bar above
    // it), the member's own hand, and the chat line with its To: box, where the member types.
    std::vector<wxRect> AreasBiddingBoxLeavesClear() const;
    // The list of the table's users beside the chat, made at the first call (hidden); null once the
    // shut-down has begun and none was made.
    UserListCtrl* GetUserList();
    IdentityController* GetIdentityController() const { return identityController; }
    ChatHandler* GetChatHandler() const { return chatHandler; }
    ServerRequest* GetServerRequest() const { return serverRequest; }
    // The secondary windows are made when first needed (a window shown, or data it keeps while
    // hidden), not at start-up; each of these makes its window at the first call. After the
    // shut-down has begun they make nothing and answer null once the window is gone.
    TablesFrame* GetTablesFrame();
    BoardResultFrame* GetBoardResultFrame();
    CompetitionResultFrame* GetCompetitionResultFrame();
    VugraphOperatorFrame* GetVugraphOperatorFrame();
    TournamentDirectorFrame* GetTournamentDirectorFrame();
    ContactsFrame* GetContactsFrame();
    bool IsShutDown() const { return shutDown; }
    bool AreControlsDirty() const { return controlsDirty; }
    bool AreChatTargetsDirty() const { return chatTargetsDirty; }
    void SetSashPending(bool pending) { sashPending = pending; }
    bool IsSashPending() const { return sashPending; }

    // ---- actions of the menu commands ----
    // They are reached from OnMenu; their windows and reactions are filled in with the parts of the
    // main window they belong to.
    // The options dialog; after OK with a changed size or drawing setting the sizes are applied again
    // and the board redrawn.
    virtual void ShowOptionsDialog();
    // The About box, modal over the main window.
    virtual void ShowAboutDialog();
    // The modal log-in dialog; OK applies the chosen account's club and connects.
    void ShowLoginDialog() override;
    // Leaves the table and the club; false when the user chose to stay at the table.
    bool LeaveClub() override;
    // Each asks its question modally and sends one command after OK (clientframe_dialogs.cpp).
    virtual void ShowServeTableDialog();
    virtual void ShowTransferTableDialog();
    virtual void ShowRemoveUserDialog();
    virtual void ShowCreateLinkedTableDialog();
    virtual void ShowCommentatorDialog(bool set);
    virtual void ShowSelectCourseDialog();
    void ShowVugraphOperatorFrame(bool show) override;
    // Asks for a table's name (the lobby's translated name joins the lobby) and joins it.
    virtual void ShowJoinTableDialog(const wxString& initial);
    // The own user claims: the claim dialog, then the claim to the server (clientframe_claims.cpp).
    virtual void OfferClaim();
    virtual void ShowReviewBidding(bool show);
    virtual void DockBidding(bool dock);
    // The menu item follows the state the table panel answers, which may differ from show.
    virtual void ShowPreviousTrick(bool show);
    virtual void SetReviewTricks(bool wanted);
    virtual void DockTricks(bool dock);
    virtual void ShowPlayedCards(bool show);
    virtual void ShowTables(bool show);
    virtual void ShowViewPlayedGameDialog();
    // The quick-match registration: the setup dialog, the choices saved, the registration sent.
    virtual void ShowCarouselSetup(bool withPartner);
    void UpdateTournamentControls() override;
    void ShowTableView(bool show) override;
    // False when the user chose to stay at the table.
    virtual bool ConfirmLeaveGame(bool ask);
    virtual void CloseChildFrames();
    // Plays the sound file through the attention-sound player without waiting; nothing for "".
    virtual void PlaySound(const wxString& path);
    // Opens a page of the club's web site (the current club's web base address + page).
    void FollowClubPage(const wxString& page);
    // A game in progress involves the user: leaving asks the leave-table warning.
    virtual bool IsLeaveWarningDue() const;
    // Shows the leave-table warning modally: 0 stay, 1 leave, 2 leave and return within minutes.
    virtual int ShowLeaveTableWarning();

    // ---- trick list ----
    // Menu item 6062 and the setting ShowTricksAfterLead become `on` (nothing when the item already
    // is), then the review shows when it applies.
    void SetReviewTricksChecked(bool on);

    // ---- GameObserver (the table view has been updated first) ----
    void OnBoardChanged() override;
    void OnBid(const Bid& call, const Chair& chair) override;
    void OnCardPlayed(const Card& card, const Chair& chair) override;
    void OnUndo() override;
    void OnBoardEnding() override;
    void OnBoardEnded() override;
    void OnPaused() override;
    void OnResumed() override;

    // ---- MainWindowReactions ----
    bool SendToServer(const wxString& text, bool first) override;
    void SetBusy(bool busy) override;
    bool IsBusy() const override;
    void ReleaseInputHold(bool process) override;
    bool IsInputHeld() const override;
    void ScheduleHandleData() override;
    void DisplayMessage(MessageModeEnum mode, const wxString& text, const wxString& a1 = wxString(),
                        const wxString& a2 = wxString(), const wxString& a3 = wxString(),
                        const wxString& a4 = wxString(), const wxString& a5 = wxString()) override;
    Table* GetTableController() override;
    void UpdateTables(MessageTokenizer& tokenizer) override;
    void UpdateTablesSrv(MessageTokenizer& tokenizer) override;
    void EndRecovery() override;
    void OnLogin(int result, const wxString& text) override;
    void OnLoginRefused(int result, const wxString& text) override;
    // ---- log-in, notices and the message area (clientframe_login.cpp) ----
    // DisplayMessage in the notice mode: silent while a resumed connection is being restored.
    void DisplayNotice(const wxString& text, const wxString& a1 = wxString(), const wxString& a2 = wxString(),
                       const wxString& a3 = wxString(), const wxString& a4 = wxString(),
                       const wxString& a5 = wxString());
    bool IsRecovering() const;
    // The update offer of a refused log-in ("action", "url" and "size" fields of the reply text).
    void InitiateUpdate(const wxString& text);
    void SetReconnectAllowed(bool allowed) override;
    TableViewReactions* GetTableView() override;
    // The vote controller of the table view (clientframe_table.cpp).
    VoteController* GetVoteController() override;
    void UpdateTurn() override;
    void Claim(int claimId, int tricks) override;
    void ClaimResponse(int claimId, int answer, Chair seat) override;
    void OnAbort() override;
    void OnJoinedTable() override;
    void OnSeatTaken() override;
    void OnTableParameters() override;
    void OnUserParameters() override;
    void AddUser(const wxString& name, Chair seat, bool connected) override;
    void RemoveUser(const wxString& name) override;
    void AddOwnUser() override;
    void RefreshUserList() override;
    void UpdateActivities() override;
    void UpdateTableUsers(int tableId, MessageTokenizer& tokenizer) override;
    void OnActivityChangeStart() override;
    void OnActivityChangeEnd() override;
    void OnConfig(const Activity& activity) override;
    void OnServerVersion() override;
    void OnLevelUpdate(int level, int method, int boards, int average, bool silent) override;
    void AddContact(const wxString& name, bool known) override;
    void OnSearchUserResult(const Contact& found) override;
    void RefreshContacts() override;
    void OnContactMovement(const Contact& contact, bool unused) override;
    void SetIdentityData(const IdentityData& data) override;
    void ReceiveChat(const wxString& text, const wxString& sender, const wxString& addressee, const wxString& place,
                     int kind, int role) override;
    // Shows a page the server names in the web page window: http and https addresses only; nothing
    // while reconnect attempts are running.
    void ShowWebPage(const wxString& address) override;
    // ---- tournaments (clientframe_tournaments.cpp) ----
    // The tournament's information window, made at the first call, shown and raised.
    void ShowTournamentInfo(Tournament& tournament) override;
    void UpdateRegistrationState(Tournament& tournament) override;
    // Asks whether to take part (a server box); none after a declined substitute request.
    void TournamentParticipate(Tournament& tournament, int kind) override;
    // Acts on the answer: sends the yes, or tells the member and remembers a declined substitute or
    // replacement request.
    void AnswerParticipation(int tournamentId, int kind, const wxString& message, int answer);
    void UpdateTournamentInfoFrame(int id, const std::vector<wxString>& participants) override;
    // Only a partner's paid invitation (type 3) is asked; the answer goes to the server.
    void AskPartnerPayment(Tournament& tournament, const wxString& partner, int type) override;
    void ShowPartnershipRequestResult(Tournament& tournament, const wxString& partner, int type) override;
    TournamentInfoFrame* FindTournamentInfoFrame(int id) const;
    // Asks the server for the information of the current activity's tournament.
    void RequestTournamentInfo();
    void SetTeamNames(const TeamNames& names) override;
    void SetMatchCarryover(int home, int visitors) override;
    void OnHistoryResult(History* history, bool update) override;
    void OnBoardResult(CBoard* board) override;
    void OnBoardErase(CBoard* board) override;
    void OnHistoryErase(History* history) override;
    void OnHistoryByPlayerName(int boardId, const wxString& player, int historyId) override;
    // The program's message box over the main window.
    int ShowMessage(const wxString& text, const wxString& caption, int buttons, int defaults) override;
    // Queues the box; the boxes are shown one at a time from the event loop (ShowNextServerBox).
    void ShowServerBox(const ServerBox& box) override;
    void PlayAttentionSound() override;
    void FollowHyperlink(const wxString& address) override;
    bool ChangeActivity(int activityId, int tableId) override;
    void RaiseMainWindow() override { Raise(); }
    void RefreshMainWindow() override { Refresh(); }

    // ---- seats and tables (clientframe_seats.cpp), the user registry (clientframe_users.cpp) ----
    // Each asks first whether a game in progress may be left; false when the user stays.
    virtual bool Sit(const Chair& chair);
    // Table 1 is the lobby.
    virtual bool JoinTable(int tableId);
    virtual bool JoinTableByName(const wxString& tableName);
    // Adds the user under its name unless that name is registered, and seats it.
    void RegisterUser(User* user, const Chair& chair);
    const std::map<wxString, User*>& GetUsers() const { return users; }
    // The window with the keyboard focus now, given it back by ResetFocus while it exists.
    void SaveFocus();
    void ResetFocus();

    // ---- table view (clientframe_table.cpp) ----
    // The table controller; its panel in the upper splitter, with the lists the panel shows, is
    // made when first needed (the first table shown, or an update the panel keeps).
    void CreateTableView();
    // The table panel, made at the first call; null once the shut-down has begun and none was made.
    TablePanel* GetTablePanel();

    // ---- ConnectionWindow ----
    bool IsShuttingDown() const override { return shutDown; }
    void SetBusyCursor(bool busy) override;
    bool ShowPasswordDialog(wxString& password) override;
    void OnMainTimerTick() override;
    bool NeedsMainTimerTicks() const override;
    // The wake-up needs no idle round unless the pass over the controls in the same event acted.
    void EventChangedNothing() override;
    // "Kestrovane", followed by the member and his levels while he is in the club.
    void UpdateTitle();
    void SetTablesConnectionState(int state) override;
    void UpdateTimerLabels(int kind, int seconds) override;
    void StartRoundTimer(int seconds) override;
    void ShowActivity() override;
    void CloseTournamentInfoFrames() override;
    void ResetTable() override;
    void CloseIdentities() override;
    void ClearConventionCards() override;
    void EnableForLocation(int state) override;
    void EnableForConnection(bool connected) override;
    void HideConnectionFrames() override;
    void ClearContacts() override;
    void ClearTableLists(bool hide) override;
    void EnableChat(bool enable) override;

    // The theme's colours and font for the frame, asked of the toolkit once (and again when the
    // system colours change): every paint of anything in the frame asks for them.
    wxVisualAttributes GetDefaultAttributes() const override;

protected:
    void OnSize(wxSizeEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnKeyRelay(wxKeyEvent& event);
    void OnClickRelay(wxMouseEvent& event);
    void RunMenuCommand(int id, bool checked);
    // Waits up to ms for incoming data on the first socket.
    void WaitForServerInput(int ms);
    // The four report lines of an accepted log-in for the server's log: client, cfg, dsp, fnt.
    void SendLoginReport();

    ServerRequest* serverRequest = nullptr;
    ChatHandler* chatHandler = nullptr;
    wxIconBundle icons;
    wxString loginReply;
    Menu* menu = nullptr;
    IdentityController* identityController = nullptr;
    TableController* tableController = nullptr;
    LobbyPanel* lobbyPanel = nullptr;
    wxWeakRef<wxWindow> savedFocus;
    wxSplitterWindow* upperSplitter = nullptr;
    // The upper pane's height asked for while the window grows for it; 0 when none.
    int wantedUpperPane = 0;
    // The upper pane's needed height when it was last looked at.
    int upperPaneNeed = 0;
    // The sash and the upper splitter's height before a new size of the window, while the sash
    // waits to be placed for it (PlaceSashAfterSize); -1 when nothing waits.
    int sashBeforeSize = -1;
    int splitterHeightBeforeSize = 0;
    wxSplitterWindow* communicationSplitter = nullptr;
    bool shutDown = false;
    bool closing = false;
    // The texts of the message boxes open now: the same box is not opened again on top of itself.
    std::vector<wxString> openMessageBoxes;
    // The server's boxes: the one open and those waiting, and whether a showing is on its way.
    ServerBoxQueue serverBoxes;
    bool serverBoxDue = false;
    // True when the box waits for its turn; false when it was folded into another or dropped.
    bool QueueServerBox(const ServerBox& box);
    void ShowNextServerBox();
    std::map<int, TournamentInfoFrame*> tournamentWindows;
    wxWindow* webWindow = nullptr;
    // The pages the server sent to the browser in the last minute, with when.
    std::deque<std::pair<wxString, wxLongLong>> browserPages;
    static constexpr long BROWSER_PAGE_MS = 60000;
    Account loginAccount;
    std::map<wxString, User*> users;
    bool controlsDirty = true;
    bool chatTargetsDirty = true;
    bool attentionRequested = false;
    bool soundPending = false;
    // The last pass over the controls found something to do (until EventChangedNothing reads it).
    bool controlsPassActed = false;
    int pendingTableId = -1;
    int pendingActivityId = -1;
    // The six connection timers (created as Start runs them) and the sockets' maker.
    WxConnectionTimers* timers = nullptr;
    SocketFactory* sockets = nullptr;
    Connection* connection = nullptr;
    // The main window as the lobby and the bidding windows reach it.
    ClientFrameLobbyHost* lobbyHost = nullptr;
    ClientFrameBiddingHost* biddingHost = nullptr;
    ClientFrameChatHost* chatHost = nullptr;
    ClientFrameTournamentHost* tournamentHost = nullptr;
    int boardAwaitingResult = -1;
    // The type last chosen in the played-game dialog (1 pairs, 2 Butler), kept while the program runs.
    int playedGameType = 1;
    CommunicationPanel* communicationPanel = nullptr;
    UserListCtrl* userList = nullptr;
    TablesFrame* tablesFrame = nullptr;
    BoardResultFrame* boardResultFrame = nullptr;
    CompetitionResultFrame* competitionResultFrame = nullptr;
    VugraphOperatorFrame* vugraphOperatorFrame = nullptr;
    TournamentDirectorFrame* tournamentDirectorFrame = nullptr;
    ContactsFrame* contactsFrame = nullptr;
    ClaimResponseFrame* claimResponse = nullptr;
    // The tables window's connection state, kept for a tables window made later.
    int tablesConnectionState = -1;
    // The main window's rectangle when its layout was made: a secondary window without a stored
    // place is centred on it, where it stood when all of them were made at start-up.
    wxRect layoutRect;
    void PlaceNewChildFrame(wxTopLevelWindow* window);
    // What a window the program shows by itself leaves uncovered, on the screen: the menu bar (with
    // the title bar above it), the member's own hand and the bidding box.
    std::vector<wxRect> AreasToKeepClear() const;
    // The menu bar and the member's own hand, which no window the program places covers.
    std::vector<wxRect> MenuBarAndHand() const;
    // True while secondary windows may still be made (between the layout and the shut-down, and
    // not after CloseChildFrames).
    bool MayMakeChildFrames() const { return !shutDown && !closing && !childFramesClosed && upperSplitter; }
    bool childFramesClosed = false;
    bool sashPending = false;
    // Frames hidden by minimizing the main window, shown again when it is restored.
    std::vector<wxWindow*> minimizedFrames;

    // ---- trick list ----
    // Lets the table panel make its trick lists and installs the main window as they reach it.
    void InstallTrickLists();
    // Makes the table panel in the upper splitter, in the fonts and sizes of the settings.
    void MakeTablePanel();
    // Makes the table view ahead, once the member has been in the lobby for a moment, so that the
    // first table they sit at shows at once.
    void ScheduleTableViewAhead();
    void MakeTableViewAhead();
    wxTimer* tableViewTimer = nullptr;
    void UninstallTrickLists();
    ClientFrameTricksHost* tricksHost = nullptr;

    // ---- game notifications, results and timers (clientframe_game.cpp) ----
public:
    // The result notice of the board awaiting its result (once).
    void ShowBoardResult(History* history);
    int GetBoardAwaitingResult() const { return boardAwaitingResult; }
    // The bidding box and the main window as the table controller reaches them.
    TableHost* GetTableHost() const { return tableHost; }

protected:
    // Made by CreateLayout with the floating bidding box; deleted by the destructor.
    TableHost* CreateTableHost();
    TableHost* tableHost = nullptr;

    // ---- hands: the hand panels' services (clientframe_hands.cpp) ----
    HandPanelHost* handHost = nullptr;
    void InstallHandHost();
    void RemoveHandHost();

public:
    // ---- About box and web page window (clientframe_windows.cpp), the debug test claim (clientframe_claims.cpp) ----
    // Debug mode only: after a wait of testClaimDelay ms, stages an incoming claim (attention, the
    // sound when Beep1 is on, and the claim-response window with claim 1 and "Test Claim").
    void RunTestClaim();
    // Debug mode only: opens the built-in page explorer on the club's web address; returns it.
    JorvExplorerDialog* ShowExplorer();
    // Opens the claim-response window for a claim (replacing an open one), keeping the focus where it was.
    void ShowClaimResponse(int claimId, const wxString& text);
    ClaimResponseFrame* GetClaimResponse() const { return claimResponse; }
    wxWindow* GetWebWindow() const { return webWindow; }
    int testClaimDelay = 4000;

protected:
    void ShowTestClaim();
    // Forgets the web page window and the claim-response window when they are destroyed.
    void WatchChildDestruction();
    void OnChildDestroyed(wxWindowDestroyEvent& event);
    bool childDestructionWatched = false;

private:
    mutable std::unique_ptr<wxVisualAttributes> themeAttributes;

    wxDECLARE_EVENT_TABLE();
};

// The main window while it exists; null otherwise.
extern ClientFrame* g_clientFrame;

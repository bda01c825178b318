#include "app/clientframe.h"
#include "model/userstates.h"
#include "widgets/modalguard.h"

#include "app/appicons.h"
#include "app/appmessage.h"
#include "app/core.h"
#include "app/mainwindowhosts.h"
#include "app/menu.h"
#include "bidding/biddingboxframe.h"
#include "bidding/claimdialog.h"
#include "bidding/leavetabledialogs.h"
#include "chat/chathandler.h"
#include "chat/chattextctrl.h"
#include "chat/communicationpanel.h"
#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"
#include "lobby/contactsframe.h"
#include "lobby/lobbypanel.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/game.h"
#include "model/user.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "protocol/connection.h"
#include "protocol/connectiontimers.h"
#include "protocol/servercommand.h"
#include "protocol/wxserversocket.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"
#include "settingsui/fonts.h"
#include "settingsui/windowgeometry.h"
#include "widgets/messagedialog.h"
#include "widgets/showwindow.h"
#include "widgets/splitterpaint.h"
#include "widgets/textroom.h"
#include "table/handpanel.h"
#include "table/quickmenupanel.h"
#include "table/tablepanel.h"

#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/timer.h>

#include <algorithm>
#include <stdexcept>

ClientFrame* g_clientFrame = nullptr;

namespace {

// The empty strip below the table (or lobby) and the chat.
constexpr int kSpaceBelowPanes = 12;

// The base font at size level SizeIndex + delta, the configured weight.
wxFont ScaledFont(int delta)
{
    return GetFonts() ? GetFonts()->GetScaledFont(delta, Fonts::WEIGHT_NORMAL) : *wxNORMAL_FONT;
}

} // namespace

wxBEGIN_EVENT_TABLE(ClientFrame, wxFrame)
    EVT_MENU_RANGE(6000, 6098, ClientFrame::OnMenu)
    EVT_MENU(wxID_EXIT, ClientFrame::OnQuit)
    EVT_CLOSE(ClientFrame::OnCloseWindow)
    EVT_INIT_DIALOG(ClientFrame::OnInitDialog)
    EVT_LIST_ITEM_ACTIVATED(ClientFrame::ID_USER_LIST, ClientFrame::OnUserItemActivated)
    EVT_LIST_COL_CLICK(ClientFrame::ID_USER_LIST, ClientFrame::OnUsersColLeftClick)
    EVT_SIZE(ClientFrame::OnSize)
    EVT_MAXIMIZE(ClientFrame::OnMaximize)
    EVT_ICONIZE(ClientFrame::OnIconize)
wxEND_EVENT_TABLE()

ClientFrame::ClientFrame()
    : wxFrame(nullptr, ID_FRAME, "wxKestrovane", wxDefaultPosition, wxSize(800, 600), wxDEFAULT_FRAME_STYLE,
              "ClientFrame")
{
    g_clientFrame = this;
#ifdef __WXGTK3__
    // Under a window manager the toolkit would hold back the first showing until the frame's
    // decoration sizes are known, realizing the window meanwhile at a width of two pixels: too
    // narrow for the menu bar, which GTK reports as a critical error at every start. The window
    // is shown at once instead; its size is corrected when the decoration sizes arrive.
    m_deferShow = false;
#endif
    icons = MakeWindowIcons();
    SetIcons(icons);
    SetFont(ScaledFont(1));
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        themeAttributes.reset();
        event.Skip();
    });
}

wxVisualAttributes ClientFrame::GetDefaultAttributes() const
{
    if (!themeAttributes)
        themeAttributes = std::make_unique<wxVisualAttributes>(wxFrame::GetDefaultAttributes());
    return *themeAttributes;
}

ClientFrame::~ClientFrame()
{
    kestro::widgets::SetAreasToKeepClear(nullptr);
    // Child windows destroyed after this body must not reach this object's members any more.
    if (childDestructionWatched)
        Unbind(wxEVT_DESTROY, &ClientFrame::OnChildDestroyed, this);
    delete timers;
    timers = nullptr;
    delete tableViewTimer;
    tableViewTimer = nullptr;
    if (g_core && g_core->game)
        g_core->game->observers->Remove(this);
    // The panels that observe the quick-match model outlive this body (the toolkit destroys the
    // child windows afterwards), so they let go of it before it goes with the receiver.
    if (lobbyPanel)
        lobbyPanel->SetCarousel(nullptr);
    UninstallTrickLists();
    // The hand panels let go of the controller and its quick-match model when they are destroyed,
    // so the table panel goes while both still exist; none is made any more.
    if (tableController) {
        tableController->SetPanelMaker(nullptr);
        if (TablePanel* panel = tableController->FindPanel())
            panel->Destroy();
    }
    delete tableController;
    tableController = nullptr;
    delete tableHost;
    tableHost = nullptr;
    delete connection;
    connection = nullptr;
    delete sockets;
    sockets = nullptr;
    delete serverRequest;
    serverRequest = nullptr;
    if (g_serverCommand) {
        ServerCommand* command = g_serverCommand;
        g_serverCommand = nullptr;
        delete command;
    }
    delete chatHandler;
    chatHandler = nullptr;
    delete identityController;
    identityController = nullptr;
    User* own = g_core ? g_core->ownUser : nullptr;
    for (auto& entry : users)
        if (entry.second != own)
            delete entry.second;
    users.clear();
    if (GetMainWindowServices() == this)
        SetMainWindowServices(nullptr);
    RemoveHandHost();
    if (GetLobbyHost() == lobbyHost)
        SetLobbyHost(nullptr);
    delete lobbyHost;
    if (GetBiddingMainWindow() == biddingHost)
        SetBiddingMainWindow(nullptr);
    delete biddingHost;
    if (GetChatMainWindow() == chatHost)
        SetChatMainWindow(nullptr);
    delete chatHost;
    if (GetTournamentHost() == tournamentHost)
        SetTournamentHost(nullptr);
    delete tournamentHost;
    if (g_clientFrame == this)
        g_clientFrame = nullptr;
}

void ClientFrame::CreateLayout()
{
    // The server's message handlers and commands, the hosts of the panels.
    serverRequest = new ServerRequest(*g_core, *this, new UserLeaveOpinionDialogHandler(this, *this));
    g_serverCommand = new ServerCommand(*g_core, *this);
    SetSystemMessageSink(g_serverCommand);
    chatHost = new ClientFrameChatHost(*this);
    SetChatMainWindow(chatHost);
    chatHandler = new ChatHandler(chatHost);
    identityController = new IdentityController(g_core->conventionCards);
    lobbyHost = new ClientFrameLobbyHost(*this);
    SetLobbyHost(lobbyHost);
    InstallHandHost();
    biddingHost = new ClientFrameBiddingHost(*this);
    SetBiddingMainWindow(biddingHost);
    tournamentHost = new ClientFrameTournamentHost(*this);
    SetTournamentHost(tournamentHost);
    // The connection half of the window: sockets, timers, the busy and location states.
    timers = new WxConnectionTimers([this](int id) {
        if (connection)
            connection->OnTimer(id);
    });
    sockets = new WxSocketFactory();
    connection = new Connection(*g_core, *this, *this, *timers, *sockets);
    connection->Attach(g_serverCommand, serverRequest);
    // A new identity window is looked after by the main timer's ticks (ClearCache).
    identityController->SetOnFrameAdded([this] {
        if (connection)
            connection->WakeMainTimer();
    });

    CConfig* config = GetConfig();
    const bool storedGeometry = RestoreWindowGeometry(this);
    layoutRect = GetRect();

    // The secondary windows are made when first needed (GetTablesFrame() and the others).
    menu = new Menu(this);

    // The upper splitter: the lobby above, chat and users below.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    upperSplitter = new wxSplitterWindow(this, ID_UPPER_SPLITTER, wxDefaultPosition, wxDefaultSize,
                                         wxSP_3DSASH | wxSP_LIVE_UPDATE, "splitterWindow");
    upperSplitter->SetFont(GetFont());
    kestro::widgets::PaintSashOnlyWhenExposed(upperSplitter);

    // The table panel is made when first needed (MakeTablePanel).
    InstallTrickLists();
    CreateTableView();
    if (g_core->ownUser->isOperator)
        ShowVugraphOperatorFrame(true);
    tableHost = CreateTableHost();
    tableController->SetHost(tableHost);

    lobbyPanel = new LobbyPanel(upperSplitter, ID_LOBBY_PANEL, wxDefaultPosition, wxSize(640, 480), 0);
    lobbyPanel->SetCarousel(&serverRequest->GetCarousel());
    // The pane grows with the lobby's page (the quick-match panel comes in after the log-in), after
    // its labels have wrapped at their new width.
    lobbyPanel->SetOnNeedChanged([this] { CallAfter(&ClientFrame::KeepRoomForUpperPane); });
    // The menus' items come once the window is drawn (the lobby's page is in view at the start).
    kestro::widgets::CallAfterFirstPaint(lobbyPanel, [this] {
        if (menu)
            menu->Fill();
    });

    // The communication splitter: the chat beside the list of users.
    communicationSplitter = new wxSplitterWindow(upperSplitter, ID_COMMUNICATION_SPLITTER, wxDefaultPosition,
                                                 wxDefaultSize, wxSP_3DSASH | wxSP_LIVE_UPDATE, "CommunicationSplit");
    kestro::widgets::PaintSashOnlyWhenExposed(communicationSplitter);
    communicationPanel = new CommunicationPanel(communicationSplitter, ID_COMMUNICATION_PANEL, wxDefaultPosition,
                                                wxSize(500, 500), wxCLIP_CHILDREN | wxBORDER_NONE | wxRESIZE_BORDER);
    // The list of the table's users beside the chat is made when first needed (GetUserList).

    upperSplitter->SplitHorizontally(lobbyPanel, communicationSplitter, 350);
    upperSplitter->SetMinimumPaneSize(config->GetMinimumCommunicationSize().height);
    upperSplitter->SetSashGravity(1.0);
    communicationSplitter->Initialize(communicationPanel);
    communicationSplitter->SetMinimumPaneSize(20);
    communicationSplitter->SetSashGravity(1.0);

    sizer->Add(upperSplitter, 1, wxEXPAND, 0);
    sizer->Add(kSpaceBelowPanes, kSpaceBelowPanes, 0, wxEXPAND, 0);

    // Keys and clicks on the lobby (and on the user list, GetUserList) go to the main window.
    lobbyPanel->Bind(wxEVT_KEY_DOWN, &ClientFrame::OnKeyRelay, this);
    lobbyPanel->Bind(wxEVT_LEFT_UP, &ClientFrame::OnClickRelay, this);

    SetTitle("Kestrovane");
    if (config->Instance != 0)
        SetTitle(wxString::Format("%ld-%s", static_cast<long>(config->Instance), GetTitle()));

    controlsDirty = true;
    UpdateSize(false);

    // The first run: centred at the size the settings give, as tall as the table (or the lobby)
    // and the chat and the user list at their height of the size index need, as far as the screen
    // has the room.
    if (!storedGeometry) {
        const PixelSize client = config->GetClientSize();
        const int screen = wxDisplay(this).GetClientArea().height;
        const int height = std::max(std::min(FrameHeightFor(config->GetCommunicationSize().height), screen),
                                    std::max(client.height, TableFrameHeight()));
        SetSize(client.width, height);
        Centre(wxBOTH);
        upperSplitter->SetSashPosition(TablePaneHeight());
        // The window takes its size when it shows: the splitter may not hold that pane yet, and
        // the sash would stay where the splitter could put it.
        wantedUpperPane = TablePaneHeight();
    }

    // The splitters' positions from the last run.
    if (!IsStoredMaximized(this)) {
        int position = config->GetFormSetting("splitTable");
        if (position != -1) {
            const int height = GetClientSize().GetHeight();
            if (height - position < config->GetMinimumCommunicationSize().height)
                position = std::max(config->GetTableSize().height, height - config->GetCommunicationSize().height);
            upperSplitter->SetSashPosition(position);
        }
    }

    // Offline, with the texts of the current club.
    SetConnectionState(LOCATION_OFFLINE);
    SetConnected(false);
    config->ApplyClub();
    if (g_stringTable)
        g_stringTable->LoadBuiltIn();

    upperPaneNeed = TablePaneHeight();
    kestro::widgets::SetAreasToKeepClear([this] { return AreasToKeepClear(); });
    g_core->game->observers->Add(this);
    SetMainWindowServices(this);
}

std::vector<wxRect> ClientFrame::MenuBarAndHand() const
{
    std::vector<wxRect> areas;
    if (!IsShown() || IsIconized())
        return areas;
    // From the frame's top (the title bar) down to the window's area: the menu bar.
    const wxRect outer = GetRect();
    const int areaTop = ClientToScreen(wxPoint(0, 0)).y;
    areas.emplace_back(outer.x, outer.y, outer.width, std::max(1, areaTop - outer.y));
    const User* me = g_core ? g_core->ownUser : nullptr;
    if (const TablePanel* panel = tableController ? tableController->FindPanel() : nullptr) {
        if (me && me->seat.isPlayer() && panel->IsShownOnScreen())
            if (const HandPanel* hand = panel->hand[me->seat]; hand && hand->IsShown())
                areas.push_back(hand->GetScreenRect());
    }
    return areas;
}

std::vector<wxRect> ClientFrame::AreasToKeepClear() const
{
    std::vector<wxRect> areas = MenuBarAndHand();
    if (areas.empty())
        return areas;
    for (const wxWindow* child : GetChildren())
        if (dynamic_cast<const BiddingBoxFrame*>(child) && child->IsShown())
            areas.push_back(child->GetRect());
    return areas;
}

std::vector<wxRect> ClientFrame::AreasBiddingBoxLeavesClear() const
{
    std::vector<wxRect> areas = MenuBarAndHand();
    // The quick match's buttons ("Continue with this partner") are clicked while the box shows.
    if (const TablePanel* panel = tableController ? tableController->FindPanel() : nullptr)
        if (panel->quickMenu && panel->IsShownOnScreen() && panel->quickMenu->GetSize().x > 0)
            areas.push_back(panel->quickMenu->GetScreenRect());
    if (communicationPanel && communicationPanel->IsShownOnScreen()) {
        wxRect line = communicationPanel->GetInput()->GetScreenRect();
        line.Union(communicationPanel->GetTargets()->GetScreenRect());
        areas.push_back(line);
    }
    return areas;
}

void ClientFrame::PlaceNewChildFrame(wxTopLevelWindow* window)
{
    if (RestoreWindowPosition(window))
        return;
    CConfig* config = GetConfig();
    const bool guard = config && config->GeometryGuard;
    if (config)
        config->GeometryGuard = true;
    const wxSize size = window->GetSize();
    window->Move(std::max(0, layoutRect.x + (layoutRect.width - size.x) / 2),
                 std::max(0, layoutRect.y + (layoutRect.height - size.y) / 2));
    if (config)
        config->GeometryGuard = guard;
}

TablesFrame* ClientFrame::GetTablesFrame()
{
    if (!tablesFrame && MayMakeChildFrames()) {
        tablesFrame = new TablesFrame(this, ID_TABLES_FRAME, "Tables", wxDefaultPosition, wxSize(740, 400),
                                      wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                                          wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
        if (tablesConnectionState != -1)
            tablesFrame->SetConnectionState(tablesConnectionState);
        // Its buttons follow the tournament in progress.
        UpdateTournamentControls();
    }
    return tablesFrame;
}

BoardResultFrame* ClientFrame::GetBoardResultFrame()
{
    // Made at the first result at the latest (OnBoardResult and OnHistoryResult ask for it), so
    // that it holds every result of the session.
    if (!boardResultFrame && MayMakeChildFrames()) {
        boardResultFrame =
            new BoardResultFrame(this, ID_BOARD_RESULT_FRAME, "BoardResultFrame", wxDefaultPosition, wxSize(400, 550),
                                 wxCAPTION | wxBORDER_SIMPLE | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                     wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
        boardResultFrame->SetBoardDetailHandler([this](History* history) { ShowBoardDetail(history); });
        PlaceNewChildFrame(boardResultFrame);
        // In the sizes and fonts of the settings now, as UpdateSize gives the windows it finds.
        boardResultFrame->UpdateGUI();
    }
    return boardResultFrame;
}

CompetitionResultFrame* ClientFrame::GetCompetitionResultFrame()
{
    if (!competitionResultFrame && MayMakeChildFrames()) {
        competitionResultFrame = new CompetitionResultFrame(
            this, ID_COMPETITION_RESULT_FRAME, "CompetitionResultFrame", wxDefaultPosition, wxSize(340, 500),
            wxCAPTION | wxBORDER_SIMPLE | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER |
                wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
        PlaceNewChildFrame(competitionResultFrame);
        competitionResultFrame->UpdateGUI();
        if (serverRequest)
            competitionResultFrame->SetCompetitions(&serverRequest->GetCompetition(1),
                                                    &serverRequest->GetCompetition(2));
    }
    return competitionResultFrame;
}

VugraphOperatorFrame* ClientFrame::GetVugraphOperatorFrame()
{
    if (!vugraphOperatorFrame && MayMakeChildFrames()) {
        vugraphOperatorFrame = new VugraphOperatorFrame(
            this, ID_VUGRAPH_OPERATOR_FRAME, "VugraphOperatorFrame", wxDefaultPosition, wxDefaultSize,
            wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW |
                wxFRAME_NO_TASKBAR);
        PlaceNewChildFrame(vugraphOperatorFrame);
        vugraphOperatorFrame->SetDebugMode(g_core->IsDebug());
        vugraphOperatorFrame->SetTableController(tableController);
        // The players seated so far.
        if (tableController)
            for (int seat = 0; seat < 4; ++seat) {
                const wxString name = tableController->GetPlayerName(Chair(seat));
                if (!name.empty())
                    vugraphOperatorFrame->SetPlayer(Chair(seat), name);
            }
    }
    return vugraphOperatorFrame;
}

TournamentDirectorFrame* ClientFrame::GetTournamentDirectorFrame()
{
    if (!tournamentDirectorFrame && MayMakeChildFrames())
        tournamentDirectorFrame = new TournamentDirectorFrame(this, ID_TOURNAMENT_DIRECTOR_FRAME, "TournamentDirector");
    return tournamentDirectorFrame;
}

UserListCtrl* ClientFrame::GetUserList()
{
    // Hidden until the member sits at a table; made as it was at start-up, in the sizes of now.
    if (!userList && communicationSplitter && MayMakeChildFrames()) {
        userList = new UserListCtrl(communicationSplitter, ID_USER_LIST, wxDefaultPosition, wxDefaultSize,
                                    wxLC_REPORT | wxBORDER_NONE, wxDefaultValidator, "listCtrl");
        userList->table = tableController;
        userList->Hide();
        userList->SetFont(ScaledFont(0));
        kestro::widgets::FitColumnsToHeadings(*userList);
        userList->Bind(wxEVT_KEY_DOWN, &ClientFrame::OnKeyRelay, this);
    }
    return userList;
}

ContactsFrame* ClientFrame::GetContactsFrame()
{
    if (!contactsFrame && MayMakeChildFrames()) {
        contactsFrame = new ContactsFrame(this, ID_CONTACTS_FRAME, "Contacts", wxDefaultPosition, wxSize(160, 210),
                                          wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER |
                                              wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
        PlaceNewChildFrame(contactsFrame);
    }
    return contactsFrame;
}

// The table pane's height: the size index's, or more where the table's lower row and trick counter
// or the lobby's page need it in this desktop's fonts.
// The window's height that holds the table pane above the smallest communication area.
int ClientFrame::TableFrameHeight() const
{
    const CConfig* config = GetConfig();
    if (!config || !upperSplitter)
        return 0;
    return FrameHeightFor(config->GetMinimumCommunicationSize().height);
}

int ClientFrame::FrameHeightFor(int communication) const
{
    if (!upperSplitter)
        return 0;
    // The splitter (the two panes and the sash) and the strip below it fill the window's area.
    return TablePaneHeight() + communication + upperSplitter->GetSashSize() + kSpaceBelowPanes +
           (GetSize().GetHeight() - GetClientSize().GetHeight());
}

int ClientFrame::TablePaneHeight() const
{
    const CConfig* config = GetConfig();
    int height = config ? config->GetTableSize().height : 0;
    // The lobby's pages share the pane with the table.
    if (lobbyPanel)
        height = std::max(height, lobbyPanel->GetNeededHeight());
    if (const TablePanel* panel = tableController ? tableController->FindPanel() : nullptr)
        height = std::max(height, panel->GetNeededHeight());
    else if (config)
        height = std::max(height, TablePanel::NeededHeight(config->ViewMode == 1 ? int(DGTablePanel::SPACING)
                                                                                 : int(CCTablePanel::SPACING)));
    return height;
}

void ClientFrame::UpdateSize(bool biddingBox)
{
    try {
        const CConfig* config = GetConfig();
        // The fonts of the size index.
        const wxFont font = ScaledFont(0);
        SetFont(font);
        upperSplitter->SetFont(font);
        if (TablePanel* panel = tableController->FindPanel())
            panel->SetFont(font);
        if (userList) {
            userList->SetFont(ScaledFont(0));
            kestro::widgets::FitColumnsToHeadings(*userList);
        }
        // The window grows to the size the table needs.
        const wxSize size = GetSize();
        const PixelSize client = config->GetClientSize();
        const int width = std::max(size.GetWidth(), client.width);
        const int height = std::max({size.GetHeight(), client.height, TableFrameHeight()});
        SetSize(width, height);
        SetMinSize(wxSize(client.width, client.height));
        // And stays on the display.
        const PixelSize display = MainDisplaySize();
        wxPoint position = GetPosition();
        if (position.y + height > display.height)
            position.y = std::max(0, display.height - height - 40);
        if (position.x + width > display.width)
            position.x = std::max(0, display.width - width);
        Move(position);
        upperSplitter->SetSashPosition(std::max(upperSplitter->GetSashPosition(), TablePaneHeight()));
        tableController->UpdateSize(biddingBox);
        lobbyPanel->UpdatePanels();
        communicationPanel->UpdateSize();
        if (boardResultFrame)
            boardResultFrame->UpdateGUI();
        if (competitionResultFrame)
            competitionResultFrame->UpdateGUI();
        const PixelSize table = config->GetTableSize();
        lobbyPanel->SetMinSize(wxSize(table.width, table.height));
        Layout();
        Refresh(true);
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::UpdateSize(bool)", e);
    }
}

void ClientFrame::KeepRoomForUpperPane()
{
    if (!upperSplitter || !communicationSplitter || IsMaximized() || IsIconized())
        return;
    // Only a need that grew: a sash the member put higher stays where it is otherwise.
    const int pane = TablePaneHeight();
    const bool grew = pane > upperPaneNeed;
    upperPaneNeed = pane;
    if (!grew || upperSplitter->GetSashPosition() >= pane)
        return;
    // The window grows for it, staying on the display; the chat keeps its height.
    const int height = std::max(GetSize().GetHeight(),
                                FrameHeightFor(GetClientSize().GetHeight() - kSpaceBelowPanes -
                                               upperSplitter->GetSashPosition() - upperSplitter->GetSashSize()));
    const wxRect area = wxDisplay(this).GetClientArea();
    const int grown = std::min(height, area.height);
    if (grown > GetSize().GetHeight()) {
        // The upper pane takes the new height when it comes (the window manager may take its
        // time); what the display could not give comes from the chat then.
        wantedUpperPane = pane;
        if (GetPosition().y + grown > area.GetBottom())
            Move(GetPosition().x, std::max(area.y, area.GetBottom() - grown));
        SetSize(GetSize().GetWidth(), grown);
        return;
    }
    const int room = upperSplitter->GetSize().y - upperSplitter->GetSashSize() - upperSplitter->GetMinimumPaneSize();
    upperSplitter->SetSashPosition(std::max(upperSplitter->GetSashPosition(), std::min(pane, room)));
}

void ClientFrame::OnSize(wxSizeEvent& event)
{
    if (communicationSplitter && communicationSplitter->IsSplit() && communicationSplitter->GetSashPosition() <= 54)
        communicationSplitter->SetSashPosition(55);
    event.Skip();
    if (!upperSplitter || !GetSizer())
        return;
    // The size event comes while the toolkit gives the window's controls their places. A sash
    // moved then left a pane shown later (the table's) without a place of its own on the screen,
    // blank until the window's size changed again: the sash is placed once that pass is over.
    if (sashBeforeSize < 0) {
        sashBeforeSize = upperSplitter->GetSashPosition();
        splitterHeightBeforeSize = upperSplitter->GetSize().y;
        CallAfter(&ClientFrame::PlaceSashAfterSize);
    }
}

void ClientFrame::PlaceSashAfterSize()
{
    const int before = sashBeforeSize;
    sashBeforeSize = -1;
    if (!upperSplitter || before < 0)
        return;
    // A smaller window takes its height from the chat before the table's: the table keeps what its
    // hands and trick counter need while the chat has more than its least height. A taller one
    // gives the chat back the height of the size index first. A pane asked for while the window
    // grew gets its height, from the chat where the display gave too little.
    const int oldHeight = splitterHeightBeforeSize;
    Layout();
    const int kept = std::max(std::min(before, TablePaneHeight()), wantedUpperPane);
    wantedUpperPane = 0;
    const int height = upperSplitter->GetSize().y;
    const int sash = upperSplitter->GetSashSize();
    const int now = upperSplitter->GetSashPosition();
    int position = now;
    if (now < kept)
        position = std::max(now, std::min(kept, height - sash - upperSplitter->GetMinimumPaneSize()));
    else if (height > oldHeight && GetConfig())
        position = std::min(now, std::max(kept, height - sash - GetConfig()->GetCommunicationSize().height));
    if (position != now)
        upperSplitter->SetSashPosition(position);
}

void ClientFrame::OnMaximize(wxMaximizeEvent& event)
{
    event.Skip();
}

void ClientFrame::OnIconize(wxIconizeEvent& event)
{
    if (IsIconized()) {
        for (wxWindow* child : GetChildren()) {
            auto* frame = dynamic_cast<wxFrame*>(child);
            if (!frame || !frame->IsShown() || frame->GetPosition() == wxPoint(-8000, -8000) ||
                frame->HasFlag(wxFRAME_FLOAT_ON_PARENT))
                continue;
            frame->Hide();
            minimizedFrames.push_back(frame);
        }
    } else {
        for (wxWindow* window : minimizedFrames) {
            // Only frames that still exist.
            if (GetChildren().Find(window) == nullptr)
                continue;
            auto* frame = static_cast<wxFrame*>(window);
            kestro::widgets::ShowTopLevel(frame);
        }
        minimizedFrames.clear();
        FocusOnChat();
    }
    event.Skip();
}

void ClientFrame::OnKeyRelay(wxKeyEvent& event)
{
    if (!communicationPanel->HandleKey(event))
        event.Skip();
}

void ClientFrame::OnClickRelay(wxMouseEvent&)
{
    FocusOnChat();
}

void ClientFrame::FocusOnChat()
{
    if (communicationPanel)
        communicationPanel->FocusInput();
}

void ClientFrame::ConfirmExit(bool ask)
{
    User& me = g_core->GetOwnUser();
    bool leave = true;     // leave the table and log out
    bool dropOnly = false; // only the connection is dropped (the user returns within minutes)
    if (!ask) {
        ConfirmLeaveGame(false);
        leave = false;
    } else if (me.locationState == LOCATION_OFFLINE) {
        leave = false;
    } else if (me.locationState == LOCATION_LOBBY) {
        leave = true;
    } else if (IsLeaveWarningDue()) {
        if (g_serverCommand)
            g_serverCommand->SystemMessage("User is given the choice to leave a game in progress...");
        switch (ShowLeaveTableWarning()) {
        case 1:
            if (g_serverCommand)
                g_serverCommand->SystemMessage("User leaves a game in progress!");
            break;
        case 2:
            if (g_serverCommand)
                g_serverCommand->SystemMessage(
                    "User leaves a game in progress, but is indicating he will return within minutes.");
            dropOnly = true;
            break;
        default:
            // Stay, also when the warning was closed without one of its buttons.
            if (g_serverCommand)
                g_serverCommand->SystemMessage("User decides not to leave the game in progress.");
            return;
        }
    } else {
        const wxString text =
            g_stringTable ? g_stringTable->Translate("MSG_CONFIRM_EXIT") : wxString("MSG_CONFIRM_EXIT");
        if (ShowMessage(text, "Kestrovane", MB_YES | MB_NO, 6) == MB_NO)
            return;
    }

    if (dropOnly) {
        SetConnected(false);
    } else if (leave) {
        if (g_serverCommand)
            g_serverCommand->JoinLobby(true);
        WaitForServerInput(300);
        if (g_serverCommand)
            g_serverCommand->Logout();
        SetConnected(false);
    }

    // The window's place and size are kept for the next run.
    CConfig* config = GetConfig();
    const PixelSize display = MainDisplaySize();
    SaveWindowGeometry(this);
    const wxRect rect = GetRect();
    if (!(rect.x == 0 && rect.y == 0 && rect.width == display.width && rect.height == display.height))
        config->SetFormSetting("splitTable", upperSplitter->GetSashPosition());

    Shutdown();
}

void ClientFrame::Shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    closing = true;
    CloseChildFrames();
    DestroySockets();
    Destroy();
}

int ClientFrame::ShowMessage(const wxString& text, const wxString& caption, int buttons, int defaults)
{
    // A server that sends the same message again and again gets one box, not a stack of them.
    const wxString key = caption + "\n" + text;
    if (std::find(openMessageBoxes.begin(), openMessageBoxes.end(), key) != openMessageBoxes.end()) {
        CorePrint("The same message box is open already: " + text.Left(200));
        return 0;
    }
    openMessageBoxes.push_back(key);
    const int answer = ::ShowMessage(text, caption, buttons, this, defaults);
    openMessageBoxes.erase(std::find(openMessageBoxes.begin(), openMessageBoxes.end(), key));
    return answer;
}

bool ClientFrame::IsLeaveWarningDue() const
{
    return !tableController->MayLeaveWithoutWarning();
}

int ClientFrame::ShowLeaveTableWarning()
{
    auto* dialog = new LeaveTableWarningDialog(
        this, ID_LEAVE_TABLE_WARNING, "LeaveTableWarningDialog", wxDefaultPosition, wxSize(400, 300),
        wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER);
    const int result = kestro::widgets::RunModal(dialog);
    dialog->Destroy();
    return result;
}

void ClientFrame::PlaySound(const wxString& path)
{
    if (!path.empty())
        GetSoundPlayer().Play(path);
}

void ClientFrame::FollowClubPage(const wxString& page)
{
    const CConfig* config = GetConfig();
    g_core->FollowHyperlink((config ? config->WebBase : wxString()) + page);
}

Table* ClientFrame::GetTableController()
{
    return tableController;
}

void ClientFrame::UpdateTables(MessageTokenizer& tokenizer)
{
    if (TablesFrame* tables = GetTablesFrame())
        tables->UpdateTables(tokenizer);
}

void ClientFrame::UpdateTablesSrv(MessageTokenizer& tokenizer)
{
    if (TablesFrame* tables = GetTablesFrame())
        tables->UpdateTablesSrv(tokenizer);
}

// ---- focus ----

void ClientFrame::SaveFocus()
{
    savedFocus = wxWindow::FindFocus();
}

void ClientFrame::ResetFocus()
{
    // The weak reference reads as none once the window is gone.
    if (wxWindow* window = savedFocus.get())
        window->SetFocus();
}

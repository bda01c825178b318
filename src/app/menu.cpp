/*
 * Builds the main window's menu bar in two stages and keeps its items in step with the connection,
 * the user's place and the game. The constructor makes empty titled menus and the shortcut table;
 * Fill later adds the items, once. Until then, requests about items go through Defer, which keeps
 * them as closures in pending, and Fill replays them in order. EnableForLocation and
 * EnableForConnection set what the place and the connection allow; UpdateControls adds the rules
 * of table, board and rights and ends with UpdateFollowList. State other than a call's arguments
 * is read when the work is done, so a replayed request sees the state of that moment.
 */
#include "app/menu.h"

#include "app/clientframe.h"
#include "app/core.h"
#include "app/menuids.h"
#include "model/cboard.h"
#include "model/game.h"
#include "model/history.h"
#include "model/user.h"
#include "model/userstates.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"

#include <wx/accel.h>

#include <functional>
#include <utility>
#include <vector>

Menu::Menu(ClientFrame* frame)
{
    // Build uses owner to attach the bar and the shortcuts, so it has to be set first.
    owner = frame;
    Build();
}

// The label is the text for key with suffix behind it. A suffix such as "\tF2" starts with a tab,
// after which wxWidgets reads the shortcut to show beside the item. Items that are to carry a
// check mark need wxITEM_CHECK here.
void Menu::Append(wxMenu* menu, int id, const char* key, const char* suffix, wxItemKind kind)
{
    menu->Append(id, TextOrKey(key) + suffix, wxString(), kind);
}

void Menu::Build()
{
    // The menus' titles and the shortcut keys now; the menus' items come after the main window's
    // first paint, or sooner when first asked for (Fill).
    clubMenu = new wxMenu;
    hostingMenu = new wxMenu;
    locationMenu = new wxMenu;
    playingMenu = new wxMenu;
    viewMenu = new wxMenu;
    // Without a core, or outside debug mode, debugMenu stays null. The code below and Fill test
    // the pointer, not the mode, so the menu's title and its items come or stay away together.
    if (g_core && g_core->IsDebug())
        debugMenu = new wxMenu;
    helpMenu = new wxMenu;

    wxMenuBar::Append(clubMenu, TextOrKey("FMAIN_MENU_CLUB"));
    wxMenuBar::Append(hostingMenu, TextOrKey("FMAIN_MENU_HOSTING"));
    wxMenuBar::Append(locationMenu, TextOrKey("FMAIN_MENU_LOCATION"));
    wxMenuBar::Append(playingMenu, TextOrKey("FMAIN_MENU_PLAYING"));
    wxMenuBar::Append(viewMenu, TextOrKey("FMAIN_MENU_VIEW"));
    if (debugMenu)
        wxMenuBar::Append(debugMenu, TextOrKey("FMAIN_MENU_DEBUG"));
    wxMenuBar::Append(helpMenu, TextOrKey("FMAIN_MENU_HELP"));

    owner->SetMenuBar(this);

    // The window gets its shortcuts from this table, because the item labels do not exist before
    // Fill. A shortcut that changes here must change in the label there too: F2 stands here for
    // ID_PLAYING_CLAIM and as "\tF2" in its label.
    wxAcceleratorEntry entries[16];
    entries[0].Set(wxACCEL_NORMAL, WXK_F1, ID_HELP_GETTING_STARTED, nullptr);
    entries[1].Set(wxACCEL_NORMAL, WXK_F2, ID_PLAYING_CLAIM, nullptr);
    entries[2].Set(wxACCEL_NORMAL, WXK_F3, ID_PLAYING_REVIEW_BIDDING, nullptr);
    entries[3].Set(wxACCEL_NORMAL, WXK_F4, ID_PLAYING_VIEW_PREVIOUS_TRICK, nullptr);
    entries[4].Set(wxACCEL_NORMAL, WXK_F5, ID_PLAYING_UNDO, nullptr);
    entries[5].Set(wxACCEL_NORMAL, WXK_F6, ID_VIEW_TABLES, nullptr);
    entries[6].Set(wxACCEL_NORMAL, WXK_F7, ID_VIEW_GAME_RESULTS, nullptr);
    entries[7].Set(wxACCEL_NORMAL, WXK_F8, ID_VIEW_COMPETITION_RESULTS, nullptr);
    entries[8].Set(wxACCEL_NORMAL, WXK_F9, ID_VIEW_CONTACTS, nullptr);
    entries[9].Set(wxACCEL_NORMAL, WXK_F11, ID_VIEW_PLAYED_GAME, nullptr);
    entries[10].Set(wxACCEL_SHIFT, WXK_F3, ID_PLAYING_DOCK_BIDDING, nullptr);
    entries[11].Set(wxACCEL_SHIFT, WXK_F4, ID_VIEW_DOCK_TRICKS, nullptr);
    entries[12].Set(wxACCEL_CTRL | wxACCEL_SHIFT, WXK_F4, ID_VIEW_REVIEW_TRICKS, nullptr);
    entries[13].Set(wxACCEL_ALT | wxACCEL_SHIFT, WXK_F4, ID_VIEW_SHOW_PLAYED_CARDS, nullptr);
    entries[14].Set(wxACCEL_CTRL | wxACCEL_SHIFT, 116, ID_HOSTING_TOURNAMENT_PANEL, nullptr);
    entries[15].Set(wxACCEL_CTRL, 111, ID_HOSTING_VUGRAPH_PANEL, nullptr);
    // The count has to match the array: a new shortcut needs a larger array, its own entry and a
    // higher number here.
    wxAcceleratorTable table(16, entries);
    owner->SetAcceleratorTable(table);
    // An opened menu must have its items, even when the user is quicker than the first paint.
    // Later openings cost little, as Fill returns at once. Skip lets other handlers of the event
    // run too.
    owner->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        Fill();
        event.Skip();
    });
}

void Menu::Fill()
{
    if (filled)
        return;
    // Set before the work, not after it: the replay below calls Enable, Check and the update
    // methods, which would otherwise be deferred again, and look-ups through FindItem call Fill
    // once more. With the flag set, both go straight on.
    filled = true;
    const CConfig* config = GetConfig();

    tournamentMenu = new wxMenu;
    Append(clubMenu, ID_CLUB_ENTER, "FMAIN_MENU_CLUB_ENTER");
    clubMenu->Append(ID_CLUB_TOURNAMENT, TextOrKey("FMAIN_MENU_CLUB_TOURNAMENT"), tournamentMenu);
    Append(tournamentMenu, ID_CLUB_TOURNAMENT_INFO, "FMAIN_MENU_CLUB_TOURNAMENT_INFO");
    Append(clubMenu, ID_CLUB_LEAVE, "FMAIN_MENU_CLUB_LEAVE");
    Append(clubMenu, ID_CLUB_OPTIONS, "FMAIN_MENU_CLUB_OPTIONS");
    Append(clubMenu, ID_CLUB_IDENTITY, "FMAIN_MENU_CLUB_IDENTITY");

    Append(hostingMenu, ID_HOSTING_SERVE, "FMAIN_MENU_HOSTING_SERVE");
    Append(hostingMenu, ID_HOSTING_TRANSFER, "FMAIN_MENU_HOSTING_TRANSFER");
    Append(hostingMenu, ID_HOSTING_REMOVE_USER, "FMAIN_MENU_HOSTING_REMOVE_USER");
    Append(hostingMenu, ID_HOSTING_RESET_SCORE, "FMAIN_MENU_HOSTING_RESET_SCORE");
    Append(hostingMenu, ID_HOSTING_NEW_BOARD, "FMAIN_MENU_HOSTING_NEW_BOARD");
    Append(hostingMenu, ID_HOSTING_RESERVED_SEATS, "FMAIN_MENU_HOSTING_RESERVED_SEATS", "", wxITEM_CHECK);
    hostingMenu->AppendSeparator();
    teamsMenu = new wxMenu;
    hostingMenu->Append(ID_HOSTING_TEAMS, TextOrKey("FMAIN_MENU_HOSTING_TEAMS"), teamsMenu);
    Append(teamsMenu, ID_HOSTING_CREATE_LINKED_TABLE, "FMAIN_MENU_HOSTING_CREATE_LINKED_TABLE");
    Append(teamsMenu, ID_HOSTING_START_MATCH, "FMAIN_MENU_HOSTING_START_MATCH");
    Append(teamsMenu, ID_HOSTING_SHORTEN_MATCH, "FMAIN_MENU_HOSTING_SHORTEN_MATCH");
    moderatorMenu = new wxMenu;
    hostingMenu->Append(ID_HOSTING_MODERATOR, TextOrKey("FMAIN_MENU_HOSTING_MODERATOR"), moderatorMenu);
    Append(moderatorMenu, ID_HOSTING_MODERATOR_TABLE, "FMAIN_MENU_HOSTING_MODERATOR_TABLE", "", wxITEM_CHECK);
    Append(moderatorMenu, ID_HOSTING_SET_COMMENTATOR, "FMAIN_MENU_HOSTING_SET_COMMENTATOR");
    Append(moderatorMenu, ID_HOSTING_REMOVE_COMMENTATOR, "FMAIN_MENU_HOSTING_REMOVE_COMMENTATOR");
    courseMenu = new wxMenu;
    hostingMenu->Append(ID_HOSTING_COURSE, TextOrKey("FMAIN_MENU_HOSTING_COURSE"), courseMenu);
    Append(courseMenu, ID_HOSTING_COURSE_SELECT, "FMAIN_MENU_HOSTING_COURSE_SELECT");
    hostingMenu->AppendSeparator();
    Append(hostingMenu, ID_HOSTING_TOURNAMENT_PANEL, "FMAIN_MENU_HOSTING_TOURNAMENT_PANEL", "\tCtrl+Shift+T");
    Append(hostingMenu, ID_HOSTING_VUGRAPH_PANEL, "FMAIN_MENU_HOSTING_VUGRAPH_PANEL", "\tCtrl+O");

    Append(locationMenu, ID_LOCATION_JOIN, "FMAIN_MENU_LOCATION_JOIN");
    Append(locationMenu, ID_LOCATION_LEAVE, "FMAIN_MENU_LOCATION_LEAVE");
    locationMenu->AppendSeparator();
    sitMenu = new wxMenu;
    locationMenu->Append(ID_LOCATION_SIT, TextOrKey("FMAIN_MENU_LOCATION_SIT"), sitMenu);
    Append(sitMenu, ID_LOCATION_SIT_NORTH, "FMAIN_MENU_LOCATION_SIT_NORTH");
    Append(sitMenu, ID_LOCATION_SIT_EAST, "FMAIN_MENU_LOCATION_SIT_EAST");
    Append(sitMenu, ID_LOCATION_SIT_SOUTH, "FMAIN_MENU_LOCATION_SIT_SOUTH");
    Append(sitMenu, ID_LOCATION_SIT_WEST, "FMAIN_MENU_LOCATION_SIT_WEST");
    Append(locationMenu, ID_LOCATION_VISITOR, "FMAIN_MENU_LOCATION_VISITOR");
    Append(locationMenu, ID_LOCATION_SPECTATOR, "FMAIN_MENU_LOCATION_SPECTATOR");
    locationMenu->AppendSeparator();
    followMenu = new wxMenu;
    locationMenu->Append(ID_LOCATION_FOLLOW_PLAYER, TextOrKey("FMAIN_MENU_LOCATION_FOLLOW_PLAYER"), followMenu);
    Append(followMenu, ID_LOCATION_FOLLOW_NONE, "FMAIN_MENU_LOCATION_FOLLOW_PLAYER_NONE", "", wxITEM_CHECK);
    // Placeholders, one per chair, with the text for an empty chair; UpdateFollowList puts in the
    // names. Both loops count on the ids from ID_LOCATION_FOLLOW_NORTH to ID_LOCATION_FOLLOW_WEST
    // being consecutive.
    for (int id = ID_LOCATION_FOLLOW_NORTH; id <= ID_LOCATION_FOLLOW_WEST; ++id)
        Append(followMenu, id, "FMAIN_MENU_LOCATION_EMPTY", "", wxITEM_CHECK);
    Append(locationMenu, ID_LOCATION_WATCH_DECLARER, "FMAIN_MENU_LOCATION_WATCH_DECLARER", "", wxITEM_CHECK);
    Append(locationMenu, ID_LOCATION_HIDE_CARDS_DEFENDERS, "FMAIN_MENU_LOCATION_HIDE_CARDS_DEFENDERS", "",
           wxITEM_CHECK);

    Append(playingMenu, ID_PLAYING_CLAIM, "FMAIN_MENU_PLAYING_CLAIM", "\tF2");
    Append(playingMenu, ID_PLAYING_REVIEW_BIDDING, "FMAIN_MENU_PLAYING_REVIEW_BIDDING", "\tF3", wxITEM_CHECK);
    Append(playingMenu, ID_PLAYING_DOCK_BIDDING, "FMAIN_MENU_PLAYING_DOCK_BIDDING", "\tShift-F3", wxITEM_CHECK);
    Append(playingMenu, ID_PLAYING_VIEW_PREVIOUS_TRICK, "FMAIN_MENU_PLAYING_VIEW_PREVIOUS_TRICK", "\tF4", wxITEM_CHECK);
    Append(playingMenu, ID_PLAYING_UNDO, "FMAIN_MENU_PLAYING_UNDO", "\tF5");
    // The mark starts from the saved setting, or off without settings. It is set before the replay
    // at the end, so a kept request for the same item still has the last word.
    playingMenu->Check(ID_PLAYING_DOCK_BIDDING, config && config->DockBidding);

    Append(viewMenu, ID_VIEW_TABLES, "FMAIN_MENU_VIEW_TABLES", "\tF6");
    Append(viewMenu, ID_VIEW_GAME_RESULTS, "FMAIN_MENU_VIEW_GAME_RESULTS", "\tF7");
    Append(viewMenu, ID_VIEW_COMPETITION_RESULTS, "FMAIN_MENU_VIEW_COMPETITION_RESULTS", "\tF8");
    Append(viewMenu, ID_VIEW_CONTACTS, "FMAIN_MENU_VIEW_CONTACTS", "\tF9");
    Append(viewMenu, ID_VIEW_PLAYED_GAME, "FMAIN_MENU_VIEW_PLAYED_GAME", "\tF11");
    viewMenu->AppendSeparator();
    Append(viewMenu, ID_VIEW_REVIEW_TRICKS, "FMAIN_MENU_VIEW_REVIEW_TRICKS", "\tCtrl-Shift-F4", wxITEM_CHECK);
    Append(viewMenu, ID_VIEW_DOCK_TRICKS, "FMAIN_MENU_VIEW_DOCK_TRICKS", "\tShift-F4", wxITEM_CHECK);
    Append(viewMenu, ID_VIEW_SHOW_PLAYED_CARDS, "FMAIN_MENU_VIEW_SHOW_PLAYED_CARDS", "\tAlt-Shift-F4", wxITEM_CHECK);
    viewMenu->Check(ID_VIEW_REVIEW_TRICKS, config && config->ShowTricksAfterLead);
    viewMenu->Check(ID_VIEW_DOCK_TRICKS, config && config->DockTricks);

    if (debugMenu) {
        Append(debugMenu, ID_DEBUG_LOG, "FMAIN_MENU_DEBUG_LOG");
        // A developer's aid with a fixed English label, like the other debug texts.
        debugMenu->Append(ID_DEBUG_TEST_CLAIM, "&Test Claim");
        debugMenu->Append(ID_DEBUG_EXPLORER, "&Explorer");
    }

    Append(helpMenu, ID_HELP_GETTING_STARTED, "FMAIN_MENU_HELP_GETTING_STARTED", "\tF1");
    Append(helpMenu, ID_HELP_FAQ, "FMAIN_MENU_HELP_FAQ");
    conventionCardsMenu = new wxMenu;
    helpMenu->Append(ID_HELP_CCS, TextOrKey("FMAIN_MENU_HELP_CCS"), conventionCardsMenu);
    Append(conventionCardsMenu, ID_HELP_CCS_INFO, "FMAIN_MENU_HELP_CCS_INFO");
    Append(conventionCardsMenu, ID_HELP_JORVGREEN, "FMAIN_MENU_HELP_JORVGREEN");
    Append(conventionCardsMenu, ID_HELP_JORVBLUE, "FMAIN_MENU_HELP_JORVBLUE");
    Append(conventionCardsMenu, ID_HELP_JORVRED, "FMAIN_MENU_HELP_JORVRED");
    helpMenu->AppendSeparator();
    Append(helpMenu, ID_HELP_ABOUT, "FMAIN_MENU_HELP_ABOUT");

    // What the main window asked of the items before they were there, in the order it asked.
    std::vector<std::function<void()>> asked;
    // The swap leaves pending empty before anything runs, so no request is done twice and the list
    // cannot change while it is walked. The requests now act on real items, because filled is set.
    asked.swap(pending);
    for (const std::function<void()>& apply : asked)
        apply();
}

// A look-up before Fill would find nothing, so it fills the menus first. The override has to be
// const like the base method, hence the cast.
wxMenuItem* Menu::FindItem(int id, wxMenu** menu) const
{
    const_cast<Menu*>(this)->Fill();
    return wxMenuBar::FindItem(id, menu);
}

int Menu::FindMenuItem(const wxString& menu, const wxString& item) const
{
    const_cast<Menu*>(this)->Fill();
    return wxMenuBar::FindMenuItem(menu, item);
}

// Before Fill the request is kept with its two values and calls this method again at replay, when
// Defer returns false and the base class does the work. The explicit wxMenuBar:: matters: an
// unqualified call would come back here without end.
void Menu::Enable(int id, bool enable)
{
    if (!Defer([this, id, enable] { Enable(id, enable); }))
        wxMenuBar::Enable(id, enable);
}

void Menu::Check(int id, bool check)
{
    if (!Defer([this, id, check] { Check(id, check); }))
        wxMenuBar::Check(id, check);
}

// Callers pass a repetition of their own call and stop when this returns true; on false they must
// do the work themselves. The closures hold this object's pointer and are kept in its own pending,
// so they go when it goes.
bool Menu::Defer(std::function<void()> apply)
{
    if (filled)
        return false;
    // A window that is not drawn for a while (its lobby page out of view) asks again at every change
    // of the game: past a few requests the items come now rather than the requests piling up.
    constexpr size_t kMostKept = 64;
    // With 64 requests kept, the 65th makes Fill replay those 64 first; false then sends the
    // caller on to do the 65th itself, so the order of asking holds.
    if (pending.size() >= kMostKept) {
        Fill();
        return false;
    }
    pending.push_back(std::move(apply));
    return true;
}

// The items that depend on the place are switched off first and then on per state, so nothing
// lingers from the last place. A deferred call keeps state by value but reads the user and the
// table at replay. g_core must exist by then.
void Menu::EnableForLocation(int state)
{
    if (Defer([this, state] { EnableForLocation(state); }))
        return;
    for (int id :
         {ID_CLUB_ENTER, ID_HOSTING_SERVE, ID_HOSTING_TRANSFER, ID_HOSTING_REMOVE_USER, ID_HOSTING_RESERVED_SEATS,
          ID_LOCATION_JOIN, ID_LOCATION_LEAVE, ID_LOCATION_VISITOR, ID_LOCATION_SPECTATOR, ID_LOCATION_SIT})
        Enable(id, false);
    const User& me = g_core->GetOwnUser();
    const TableController* table = owner->GetController();
    const bool carousel = table && table->isCarousel;
    switch (state) {
    case LOCATION_OFFLINE:
        Enable(ID_CLUB_ENTER, true);
        break;
    case LOCATION_LOBBY:
        Enable(ID_HOSTING_SERVE, true);
        Enable(ID_LOCATION_JOIN, true);
        break;
    case LOCATION_TABLE_HOST:
        Enable(ID_LOCATION_LEAVE, true);
        if (!carousel) {
            for (int id : {ID_HOSTING_TRANSFER, ID_HOSTING_REMOVE_USER, ID_HOSTING_RESERVED_SEATS, ID_LOCATION_JOIN,
                           ID_LOCATION_VISITOR, ID_LOCATION_SPECTATOR, ID_LOCATION_SIT})
                Enable(id, true);
        }
        break;
    case LOCATION_TABLE_GUEST:
        if (me.privilegeLevel >= PRIVILEGE_SUPERVISOR)
            Enable(ID_HOSTING_RESERVED_SEATS, true);
        Enable(ID_LOCATION_LEAVE, true);
        // At a carousel table a seated player may leave but not join, sit or turn visitor or
        // spectator; a guest without a player's seat still may.
        if (!(carousel && me.seat.isPlayer())) {
            for (int id : {ID_LOCATION_JOIN, ID_LOCATION_VISITOR, ID_LOCATION_SPECTATOR, ID_LOCATION_SIT})
                Enable(id, true);
        }
        break;
    default:
        break;
    }
}

// Entering is possible while not connected, the rest while connected. EnableForLocation also sets
// ID_CLUB_ENTER, so the later of the two calls decides about it.
void Menu::EnableForConnection(bool connected)
{
    if (Defer([this, connected] { EnableForConnection(connected); }))
        return;
    Enable(ID_CLUB_ENTER, !connected);
    for (int id : {ID_CLUB_LEAVE, ID_CLUB_IDENTITY, ID_VIEW_TABLES, ID_VIEW_COMPETITION_RESULTS, ID_VIEW_PLAYED_GAME,
                   ID_VIEW_CONTACTS})
        Enable(id, connected);
}

// Works out the items that follow the game and the table afresh: off first, then on where a rule
// below allows it. ID_LOCATION_SIT is an exception: it can be switched on here, but switching it
// off is left to EnableForLocation.
void Menu::UpdateControls()
{
    if (Defer([this] { UpdateControls(); }))
        return;
    const User& me = g_core->GetOwnUser();
    const Game& game = g_core->GetGame();
    const TableController* table = owner->GetController();
    const CConfig* config = GetConfig();
    const int activityType = config ? config->CurrentActivity.type : ACTIVITY_NONE;

    // Everything the state below may enable starts disabled.
    for (int id : {ID_HOSTING_RESET_SCORE, ID_HOSTING_NEW_BOARD, ID_HOSTING_CREATE_LINKED_TABLE, ID_HOSTING_START_MATCH,
                   ID_HOSTING_TEAMS, ID_HOSTING_SHORTEN_MATCH, ID_HOSTING_COURSE, ID_HOSTING_MODERATOR,
                   ID_HOSTING_TOURNAMENT_PANEL, ID_HOSTING_VUGRAPH_PANEL, ID_LOCATION_WATCH_DECLARER,
                   ID_LOCATION_FOLLOW_PLAYER, ID_LOCATION_HIDE_CARDS_DEFENDERS})
        Enable(id, false);
    Enable(ID_PLAYING_CLAIM, game.MayClaim(me));
    Enable(ID_PLAYING_REVIEW_BIDDING, false);
    Enable(ID_PLAYING_UNDO, table && table->CanUndo());
    Enable(ID_PLAYING_VIEW_PREVIOUS_TRICK, false);
    Enable(ID_VIEW_REVIEW_TRICKS, false);
    Enable(ID_VIEW_SHOW_PLAYED_CARDS, false);
    Check(ID_HOSTING_RESERVED_SEATS, table && table->reservedSeating);
    // Sitting down, and the host's own items.
    if (me.locationState == LOCATION_TABLE_GUEST) {
        if (!(table && table->reservedSeating))
            Enable(ID_LOCATION_SIT, true);
    } else if (me.locationState == LOCATION_TABLE_HOST) {
        if (!(table && table->isCarousel))
            Enable(ID_LOCATION_SIT, true);
        if (me.seat != 5) {
            Enable(ID_HOSTING_RESET_SCORE, true);
            if (game.currentBoard)
                Enable(ID_HOSTING_NEW_BOARD, true);
            if (table && table->flagC) {
                for (int id : {ID_HOSTING_TEAMS, ID_HOSTING_CREATE_LINKED_TABLE, ID_HOSTING_START_MATCH,
                               ID_HOSTING_SHORTEN_MATCH})
                    Enable(id, true);
            }
            if (table && table->scoring == 4)
                Enable(ID_HOSTING_COURSE, true);
        }
    }
    // Moderating: the privileged, and at a table with a host the moderators and operators.
    if (me.privilegeLevel >= PRIVILEGE_SUPERVISOR ||
        (table && !table->host.empty() && ((me.loginValue & LOGIN_MODERATES_TABLES) != 0 || me.isOperator))) {
        Enable(ID_HOSTING_MODERATOR, true);
        Check(ID_HOSTING_MODERATOR_TABLE, table && table->moderated);
    }
    // During a board.
    if (game.currentBoard) {
        const History* history = game.currentHistory;
        // Without a history, or with the auction still open, the previous trick item stays
        // disabled and loses its mark.
        if (history && history->auctionClosed) {
            if (me.seat.isPlayer())
                Enable(ID_PLAYING_REVIEW_BIDDING, true);
            // With counts of 0 and 0 there is no previous trick to show; with 1 and 0 there is,
            // unless the game is paused.
            if (history->tricksNS + history->tricksEW > 0 && !game.paused)
                Enable(ID_PLAYING_VIEW_PREVIOUS_TRICK, true);
            Check(ID_PLAYING_VIEW_PREVIOUS_TRICK, table && table->IsShowingPreviousTrick());
        } else {
            Check(ID_PLAYING_VIEW_PREVIOUS_TRICK, false);
        }
    } else {
        if (me.isOperator)
            Enable(ID_HOSTING_START_MATCH, true);
        Check(ID_PLAYING_VIEW_PREVIOUS_TRICK, false);
    }
    // A spectator may watch the declarer, follow a player and hide the defenders' cards.
    if (me.seat == 4) {
        // Watching the declarer is offered while no followed player is set, or without settings.
        if (!config || config->FollowedPlayer.empty())
            Enable(ID_LOCATION_WATCH_DECLARER, true);
        for (int id : {ID_LOCATION_FOLLOW_PLAYER, ID_PLAYING_REVIEW_BIDDING, ID_LOCATION_HIDE_CARDS_DEFENDERS,
                       ID_VIEW_REVIEW_TRICKS, ID_VIEW_SHOW_PLAYED_CARDS})
            Enable(id, true);
    }
    if (me.seat == 5)
        Enable(ID_LOCATION_FOLLOW_PLAYER, true);
    // Each panel needs both a right and its own activity. Without settings activityType is
    // ACTIVITY_NONE, and both panels stay disabled.
    if ((me.privilegeLevel >= PRIVILEGE_SUPERVISOR || me.isTournamentDirector) && activityType == ACTIVITY_TOURNAMENT)
        Enable(ID_HOSTING_TOURNAMENT_PANEL, true);
    if ((me.privilegeLevel >= PRIVILEGE_SUPERVISOR || me.isOperator) && activityType == ACTIVITY_VUGRAPH)
        Enable(ID_HOSTING_VUGRAPH_PANEL, true);
    Check(ID_LOCATION_HIDE_CARDS_DEFENDERS, table && table->IsHidingDefendersCards());
    Check(ID_LOCATION_WATCH_DECLARER, table && table->IsWatchingDeclarer());
    UpdateFollowList();
}

// Puts the names at the table into the follow items and marks the followed one. SetLabel is not
// among the methods that defer, so the test at the top holds the whole method back until the items
// exist.
void Menu::UpdateFollowList()
{
    if (Defer([this] { UpdateFollowList(); }))
        return;
    const CConfig* config = GetConfig();
    const wxString followed = config ? config->FollowedPlayer : wxString();
    Check(ID_LOCATION_FOLLOW_NONE, followed.empty());
    const TableController* table = owner->GetController();
    for (int chair = 0; chair < 4; ++chair) {
        const int id = ID_LOCATION_FOLLOW_NORTH + chair;
        // The raw name is stored for the comparison below and for GetFollowName; the label cannot
        // serve, since it may hold doubled ampersands.
        followNames[chair] = table ? table->GetPlayerName(Chair(chair)) : wxString();
        SetLabel(id,
                 followNames[chair].empty() ? TextOrKey("FMAIN_MENU_LOCATION_EMPTY") : FollowLabel(followNames[chair]));
        // Without the test for empty, following nobody would mark each empty chair, as two empty
        // names are equal.
        Check(id, !followed.empty() && followNames[chair] == followed);
    }
}

// Gives the name as of the last UpdateFollowList without asking the table, so it agrees with the
// labels shown. An index outside 0 to 3 gives the same empty string as an empty chair.
wxString Menu::GetFollowName(int index) const
{
    return index >= 0 && index < 4 ? followNames[index] : wxString();
}

wxString Menu::FollowLabel(const wxString& name)
{
    wxString label = name;
    // wxWidgets shows "&&" in a label as one ampersand: "R&D" becomes "R&&D" here and is displayed
    // as "R&D".
    label.Replace("&", "&&");
    return label;
}

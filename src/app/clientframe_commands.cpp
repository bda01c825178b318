// The main window's menu commands and the closing of the program.
#include "app/clientframe.h"

#include "app/appmessage.h"
#include "app/core.h"
#include "app/menu.h"
#include "app/menuids.h"
#include "chat/chathandler.h"
#include "chat/communicationpanel.h"
#include "competitions/resultframes.h"
#include "competitions/tournamentinfoframe.h"
#include "conventions/conventioncarddefaults.h"
#include "lobby/lobbypanel.h"
#include "lobby/contactsframe.h"
#include "lobby/tablesframe.h"
#include "lobby/userlistctrl.h"
#include "model/game.h"
#include "model/user.h"
#include "model/userstates.h"
#include "platform/resources.h"
#include "protocol/connection.h"
#include "protocol/servercommand.h"
#include "protocol/serverrequest.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "table/tablecontroller.h"
#include "widgets/attention.h"

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/timer.h>

// Turns menu items and accelerator keys into actions, and handles the closing of the window.
// OnMenu settles the new check state, hands the id and that state to RunMenuCommand, and then
// refreshes the menu. RunMenuCommand opens a dialog or window, changes the table view through
// tableController, or sends a request through g_serverCommand, which it tests for null first. The
// window's close event and the quit command both end in ConfirmExit.
void ClientFrame::OnMenu(wxCommandEvent& event)
{
    // A standard exception from a command ends here and is reported through Raise instead of
    // leaving the event handler. The menu refresh after the command is then skipped.
    try {
        // Right as it stands for a click in the menu, where the event carries the state after the
        // turn.
        bool checked = event.IsChecked();
        // A key of the accelerator table sends the command without touching the check item: the new
        // state is the item's state turned over. A click in the menu has turned the item already.
        if (menu && !dynamic_cast<wxMenu*>(event.GetEventObject())) {
            // An id without a menu item, or with a plain item, keeps the event's value.
            if (wxMenuItem* item = menu->FindItem(event.GetId()); item && item->IsCheckable()) {
                // For example, a key pressed while the item is unticked gives checked = true, and
                // the next line ticks the item to match. Check() sends no menu event, so the
                // command does not run twice.
                checked = !item->IsChecked();
                item->Check(checked);
            }
        }
        RunMenuCommand(event.GetId(), checked);
        // Comes after the command, so the items are refreshed from the state the command has left.
        menu->UpdateControls();
    } catch (const std::exception& e) {
        ::Raise("ClientFrame::OnMenu(wxCommandEvent &)", e);
    }
}

// Runs the command behind a menu id. The checked argument matters only to the cases that pass it
// on, and an unknown id does nothing.
void ClientFrame::RunMenuCommand(int id, bool checked)
{
    CConfig* config = GetConfig();
    switch (id) {
    case ID_CLUB_OPTIONS:
        ShowOptionsDialog();
        break;
    case ID_CLOSE:
        // Without force the close event can be vetoed, so this route also passes through
        // OnCloseWindow and ConfirmExit.
        Close();
        break;
    case ID_HELP_GETTING_STARTED:
        FollowClubPage("show.php?page=gettingstarted");
        break;
    case ID_HELP_ABOUT:
        ShowAboutDialog();
        break;
    case ID_CLUB_ENTER:
        ShowLoginDialog();
        break;
    case ID_CLUB_LEAVE:
        LeaveClub();
        break;
    case ID_CLUB_IDENTITY:
        identityController->ShowIdentity(g_core->GetOwnUser().loginName);
        break;
    case ID_CLUB_TOURNAMENT_INFO:
        if (g_serverCommand)
            g_serverCommand->TournamentInfoGet(config->CurrentActivity.id);
        break;
    case ID_HOSTING_SERVE:
        ShowServeTableDialog();
        break;
    case ID_HOSTING_TRANSFER:
        ShowTransferTableDialog();
        break;
    case ID_HOSTING_REMOVE_USER:
        ShowRemoveUserDialog();
        break;
    case ID_HOSTING_RESET_SCORE:
        if (g_serverCommand)
            g_serverCommand->ResetScore();
        break;
    case ID_HOSTING_NEW_BOARD:
        // The request goes out only if ExpectReply returns true, and the null test must stay in
        // front of that call. Starting a match, leaving a table and undo are guarded the same way.
        if (g_serverCommand && g_serverCommand->ExpectReply())
            g_serverCommand->NewBoard(tableController->id, 0);
        break;
    case ID_HOSTING_RESERVED_SEATS:
        if (g_serverCommand)
            g_serverCommand->TableParameters(checked);
        break;
    case ID_HOSTING_CREATE_LINKED_TABLE:
        ShowCreateLinkedTableDialog();
        break;
    case ID_HOSTING_START_MATCH:
        if (g_serverCommand && g_serverCommand->ExpectReply())
            g_serverCommand->TeamsStartMatch();
        break;
    case ID_HOSTING_SHORTEN_MATCH:
        // Tested before the question is put, so a busy client shows no dialog at all.
        if (!IsBusy()) {
            // Without a string table the key itself is shown as the text.
            const wxString text = g_stringTable ? g_stringTable->Translate("MSG_TEAMS_SHORTEN_MATCH_CONFIRMATON")
                                                : wxString("MSG_TEAMS_SHORTEN_MATCH_CONFIRMATON");
            // ExpectReply comes after the answer in the condition, so choosing No neither calls it
            // nor sends anything.
            if (ShowMessage(text, "Kestrovane", MB_YES | MB_NO | MB_ICON_QUESTION, 6) != MB_NO && g_serverCommand &&
                g_serverCommand->ExpectReply())
                g_serverCommand->TeamsEndMatch();
        }
        break;
    case ID_HOSTING_MODERATOR_TABLE:
        if (g_serverCommand)
            g_serverCommand->SetVugraph(checked);
        break;
    case ID_HOSTING_SET_COMMENTATOR:
        ShowCommentatorDialog(true);
        break;
    case ID_HOSTING_REMOVE_COMMENTATOR:
        ShowCommentatorDialog(false);
        break;
    case ID_HOSTING_COURSE_SELECT:
        ShowSelectCourseDialog();
        break;
    case ID_HOSTING_TOURNAMENT_PANEL:
        ShowFrame(GetTournamentDirectorFrame(), true, true);
        break;
    case ID_HOSTING_VUGRAPH_PANEL: {
        // The menu item's rule, asked again: a vugraph activity and the operator's right.
        const User& me = g_core->GetOwnUser();
        // Hides the outer pointer of the same name within this case and is tested for null before
        // use.
        const CConfig* config = GetConfig();
        // Both parts must hold: a supervisor who is not an operator passes in a vugraph activity,
        // but in another activity even an operator gets no window.
        if (config && config->CurrentActivity.type == ACTIVITY_VUGRAPH &&
            (me.isOperator || me.privilegeLevel >= PRIVILEGE_SUPERVISOR))
            ShowVugraphOperatorFrame(true);
        break;
    }
    case ID_LOCATION_JOIN:
        ShowJoinTableDialog(wxString());
        break;
    case ID_LOCATION_LEAVE:
        // Leaving has no request of its own here; it is a JoinTable call with 1.
        if (g_serverCommand && g_serverCommand->ExpectReply())
            JoinTable(1);
        break;
    case ID_LOCATION_SIT_NORTH:
    case ID_LOCATION_SIT_EAST:
    case ID_LOCATION_SIT_SOUTH:
    case ID_LOCATION_SIT_WEST:
        // The offset from the north id is the seat number, so north gives 0. The four ids must
        // stay consecutive in the order north, east, south, west.
        Sit(id - ID_LOCATION_SIT_NORTH);
        break;
    case ID_LOCATION_VISITOR:
        // Visitor and spectator use the numbers after the seats, 5 here and 4 below.
        Sit(5);
        break;
    case ID_LOCATION_SPECTATOR:
        Sit(4);
        break;
    case ID_VIEW_CHAIR_NORTH:
    case ID_VIEW_CHAIR_NORTH + 1:
    case ID_VIEW_CHAIR_NORTH + 2:
    case ID_VIEW_CHAIR_WEST:
        // East and south have no case name of their own and appear as north + 1 and north + 2. The
        // offset becomes the Chair, so these ids must stay in seat order too.
        tableController->SetViewChair(Chair(id - ID_VIEW_CHAIR_NORTH));
        // Set before the call; set afterwards, the flag would still be standing when the command
        // is done.
        controlsDirty = true;
        CheckAndUpdateControls();
        break;
    case ID_LOCATION_FOLLOW_NONE:
        // An empty name with false ends the following, while the cases below pass a name with
        // true.
        if (g_serverCommand)
            g_serverCommand->FollowPlayer(wxString(), false);
        break;
    case ID_LOCATION_FOLLOW_NORTH:
    case ID_LOCATION_FOLLOW_NORTH + 1:
    case ID_LOCATION_FOLLOW_NORTH + 2:
    case ID_LOCATION_FOLLOW_WEST:
        // The name behind the item, not its label (a label escapes "&").
        if (g_serverCommand)
            g_serverCommand->FollowPlayer(menu->GetFollowName(id - ID_LOCATION_FOLLOW_NORTH), true);
        break;
    case ID_LOCATION_WATCH_DECLARER:
        tableController->SetWatchDeclarer(checked);
        controlsDirty = true;
        CheckAndUpdateControls();
        break;
    case ID_LOCATION_HIDE_CARDS_DEFENDERS:
        tableController->SetHideDefendersCards(checked);
        controlsDirty = true;
        CheckAndUpdateControls();
        break;
    case ID_PLAYING_CLAIM:
        OfferClaim();
        break;
    case ID_PLAYING_REVIEW_BIDDING:
        ShowReviewBidding(checked);
        break;
    case ID_PLAYING_DOCK_BIDDING:
        DockBidding(checked);
        break;
    case ID_PLAYING_VIEW_PREVIOUS_TRICK:
        ShowPreviousTrick(checked);
        break;
    case ID_PLAYING_UNDO:
        if (g_serverCommand && g_serverCommand->ExpectReply())
            g_serverCommand->Undo(tableController->id);
        break;
    case ID_VIEW_REVIEW_TRICKS:
        // The setting is stored before SetReviewTricks runs, because that call gets a fixed true
        // and not the new check state.
        config->ShowTricksAfterLead = checked;
        SetReviewTricks(true);
        break;
    case ID_VIEW_DOCK_TRICKS:
        DockTricks(checked);
        break;
    case ID_VIEW_SHOW_PLAYED_CARDS:
        ShowPlayedCards(checked);
        break;
    case ID_VIEW_TABLES:
        ShowTables(true);
        break;
    case ID_VIEW_GAME_RESULTS:
        ShowFrame(GetBoardResultFrame(), true, true);
        break;
    case ID_VIEW_COMPETITION_RESULTS:
        ShowFrame(GetCompetitionResultFrame(), true, true);
        break;
    case ID_VIEW_CONTACTS:
        ShowFrame(GetContactsFrame(), true, true);
        break;
    case ID_VIEW_PLAYED_GAME:
        ShowViewPlayedGameDialog();
        break;
    case ID_DEBUG_LOG:
        g_core->ShowDebugFrame();
        break;
    case ID_DEBUG_TEST_CLAIM:
        RunTestClaim();
        break;
    case ID_DEBUG_EXPLORER:
        ShowExplorer();
        break;
    case ID_HELP_FAQ:
        FollowClubPage("show.php?page=faq");
        break;
    case ID_HELP_CCS_INFO:
        FollowClubPage("systeemkaarten.php");
        break;
    case ID_HELP_JORVGREEN:
        FollowClubPage("jorvgroen.php");
        break;
    case ID_HELP_JORVBLUE:
        FollowClubPage("jorvblauw.php");
        break;
    case ID_HELP_JORVRED:
        FollowClubPage("jorvrood.php");
        break;
    default:
        break;
    }
}

// Holds the window open where the event allows it and leaves the decision to ConfirmExit. The
// event is not skipped, so the default handler does not destroy the window by itself.
void ClientFrame::OnCloseWindow(wxCloseEvent& event)
{
    const bool canVeto = event.CanVeto();
    // Veto may be called only on an event that permits it. A plain Close() is vetoed and leads to
    // ConfirmExit(true); a forced Close(true) is not vetoed and leads to ConfirmExit(false).
    if (canVeto)
        event.Veto();
    ConfirmExit(canVeto);
}

void ClientFrame::OnQuit(wxCommandEvent&)
{
    // There is no close event to veto on this route, so it passes the same value as a close that
    // can be refused.
    ConfirmExit(true);
}

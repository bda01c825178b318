// Handlers of the club's places: activities, tables and their users, the parameters of the
// user's table, the user's rights there, activity changes and following a player.
#include <exception>

#include "model/activity.h"
#include "model/carousel.h"
#include "model/collection.h"
#include "model/game.h"
#include "model/table.h"
#include "model/tournament.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/serverrequest.h"
#include "protocol/tableviewreactions.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settings/errors.h"

// CMD_ACTIVITY_LIST: the whole list of the club's activities.
void ServerRequest::ActivityList()
{
    try {
        Collection<Activity>& activities = m_core.GetActivities();
        // The message carries the complete list, so the old entries go before the first record is
        // read.
        activities.Reset();
        while (m_tokenizer.HasMore()) {
            Activity a;
            // A missing id does not end the record: the other four fields are still read, so that
            // the next record starts at its own first field. The record is dropped only
            // afterwards.
            const bool hasId = ReadKey(a.id);
            a.type = m_tokenizer.GetInt();
            a.name = m_tokenizer.GetLine();
            a.secondId = m_tokenizer.GetInt();
            a.valueA = m_tokenizer.GetInt();
            // Tested before the record is stored, so one cut short never enters the list.
            if (m_tokenizer.ReadStalled())
                break; // a stray record separator: nothing more can be read
            if (!hasId) {
                CorePrint("Skipped an activity without an id in CMD_ACTIVITY_LIST");
                continue;
            }
            // Add gives null for an id already in the list, so the first record of an id wins and
            // later ones are passed over.
            Activity* added = activities.Add(a.id);
            if (!added)
                continue; // the list named this id before
            *added = a;
            // A tournament also gets a record among the tournaments, or keeps the one it has with
            // its name and second id renewed. This does not mark it as described, so
            // TournamentParticipate still refuses it until its parameters have come.
            if (a.type == ACTIVITY_TOURNAMENT) {
                Tournament* t = m_core.GetTournaments().GetOrCreate(a.id);
                t->name = a.name;
                t->secondId = a.secondId;
            }
        }
        m_frame.UpdateActivities();
    } catch (const std::exception& e) {
        Raise("ServerRequest::ActivityList()", e);
    }
}

// CMD_VIEW_TABLE_USERS: the users of a table.
void ServerRequest::ViewTableUsers()
{
    const int kind = m_tokenizer.GetInt();
    const int tableId = m_tokenizer.GetInt();
    // With a third number of zero or less neither kind does anything, and the users shown so far
    // stay.
    if (m_tokenizer.GetInt() <= 0)
        return;
    if (kind == 7) {
        // The tokenizer itself is handed over, standing at the fourth field; the frame reads the
        // user records from there.
        m_frame.UpdateTableUsers(tableId, m_tokenizer);
    } else if (kind == 8) {
        // Kind 8 replaces the user list of the current table: it is emptied, the own user is put
        // back, and the others are added from the message.
        m_frame.ClearUsers();
        m_frame.AddOwnUser();
        while (m_tokenizer.HasMore()) {
            const Chair seat(m_tokenizer.GetInt());
            const wxString name = m_tokenizer.GetName();
            const bool connected = m_tokenizer.GetBool();
            // Must come before the test for an empty name: a read that no longer moves on would
            // otherwise reach the continue again and again.
            if (m_tokenizer.ReadStalled())
                break;
            if (name.empty()) {
                CorePrint("Skipped a user without a name in CMD_VIEW_TABLE_USERS");
                continue;
            }
            m_frame.AddUser(name, seat, connected);
        }
        m_frame.RefreshUserList();
        m_frame.InvalidateControls(false);
    }
}

// Fields 1 to 16 of the positional form into a table; field 16 only when more fields follow.
// Returns whether field 16 was there and set.
static bool ReadPositionalTable(MessageTokenizer& tok, Table& t, bool withId)
{
    // TableParametersUpdate has already taken the id to find its table and passes false; reading
    // it again here would shift every later field by one.
    if (withId)
        t.id = tok.GetInt();
    t.host = tok.GetName();
    t.label = tok.GetLine();
    t.scoring = tok.GetInt();
    t.mode = tok.GetInt();
    t.ccClass = tok.GetInt();
    t.levelFrom = tok.GetInt();
    t.levelTo = tok.GetInt();
    t.undoAllowed = tok.GetBool();
    t.countA = tok.GetInt();
    t.countB = tok.GetInt();
    t.moderated = tok.GetBool();
    t.flagD = tok.GetBool();
    t.flagC = tok.GetBool();
    t.reservedSeating = tok.GetBool();
    // A message that ends before this field leaves isCarousel as it was and gives false, so the
    // caller does not fetch the number of boards.
    if (tok.HasMore()) {
        t.isCarousel = tok.GetBool();
        return t.isCarousel;
    }
    return false;
}

// One key-value pair of SRV_TABLE_PARAMETERS into a table; a key not known takes no value.
static void ReadTableKey(MessageTokenizer& tok, Table& t, int key)
{
    // The key numbers do not follow the positional order: moderated is key 3 here but comes after
    // the two counts there. Keys 1 and 6 both set the host.
    switch (key) {
    case 1:
    case 6:
        t.host = tok.GetName();
        break;
    case 2:
        t.label = tok.GetLine();
        break;
    case 3:
        t.moderated = tok.GetBool();
        break;
    case 4:
        t.reservedSeating = tok.GetBool();
        break;
    case 5:
        t.id = tok.GetInt();
        break;
    case 7:
        t.scoring = tok.GetInt();
        break;
    case 8:
        t.mode = tok.GetInt();
        break;
    case 9:
        t.ccClass = tok.GetInt();
        break;
    case 10:
        t.levelFrom = tok.GetInt();
        break;
    case 11:
        t.levelTo = tok.GetInt();
        break;
    case 12:
        t.undoAllowed = tok.GetBool();
        break;
    case 13:
        t.countA = tok.GetInt();
        break;
    case 14:
        t.countB = tok.GetInt();
        break;
    case 15:
        t.flagD = tok.GetBool();
        break;
    case 16:
        t.flagC = tok.GetBool();
        break;
    case 17:
        t.isCarousel = tok.GetBool();
        break;
    default:
        break;
    }
}

// What follows new parameters of the user's table: notices and the redraw.
void ServerRequest::AfterTableParameters(const wxString& oldHost, const wxString& oldLabel)
{
    Table& t = CurrentTable();
    // An empty old host means the table had no parameters before, so there is nothing to compare
    // and the arrival branch runs. With an old host, only what differs is announced: a new label
    // with the same host gives the label notice alone.
    if (!oldHost.empty()) {
        // On a carousel table a change of host passes without a notice, while a new label is still
        // announced.
        if (!t.isCarousel && t.host != oldHost)
            Notice("MSG_NEW_HOST", t.host);
        if (t.label != oldLabel)
            Notice("MSG_NEW_TABLE_LABEL", t.label);
    } else {
        m_frame.InvalidateChatTargets();
        if (t.reservedSeating) {
            if (!t.isCarousel)
                Notice("MSG_TABLE_IS_RESERVED");
            else if (m_carousel->GetRegistrationState() == 0)
                Notice("MSG_TABLE_IS_RESERVED_CAROUSEL");
        }
    }
    m_frame.OnTableParameters();
}

// CMD_TABLE_PARAMETERS: the parameters of the user's table, positional form.
void ServerRequest::TableParameters()
{
    Table& t = CurrentTable();
    // Copies are needed because the reader below writes straight into the current table;
    // AfterTableParameters compares them with the new values.
    const wxString oldHost = t.host;
    const wxString oldLabel = t.label;
    // The message does not carry the boards of a carousel table; they come from the carousel.
    if (ReadPositionalTable(m_tokenizer, t, true))
        t.boards = m_carousel->GetBoardsPerRound();
    AfterTableParameters(oldHost, oldLabel);
}

// SRV_TABLE_PARAMETERS: the same as key-value pairs.
void ServerRequest::TableParameterList()
{
    Table& t = CurrentTable();
    const wxString oldHost = t.host;
    const wxString oldLabel = t.label;
    while (m_tokenizer.HasMore()) {
        // The key is an argument, so it is read before ReadTableKey starts and takes the value
        // behind it.
        ReadTableKey(m_tokenizer, t, m_tokenizer.GetInt());
        if (m_tokenizer.ReadStalled())
            break;
    }
    // Tests the table's flag, not whether this message carried key 17, so a carousel flag set by
    // an earlier message also counts.
    if (t.isCarousel)
        t.boards = m_carousel->GetBoardsPerRound();
    AfterTableParameters(oldHost, oldLabel);
}

// SRV_TABLE_PARAMETERS_UPDATE: one table of the table list.
void ServerRequest::TableParametersUpdate()
{
    const int id = m_tokenizer.GetInt();
    // A table not yet in the list is created, so this message serves both for new tables and for
    // changes.
    Table* t = m_core.GetTables().GetOrCreate(id);
    if (!t)
        return;
    ReadPositionalTable(m_tokenizer, *t, false);
}

// SRV_USER_TABLE_PARAMETERS: the user's rights at the table.
void ServerRequest::UserTableParameters()
{
    User& own = m_core.GetOwnUser();
    // Zero stands for "key 1 did not come"; the connection state is then left alone.
    int state = 0;
    while (m_tokenizer.HasMore()) {
        const int key = m_tokenizer.GetInt();
        switch (key) {
        case 1:
            state = m_tokenizer.GetBool() ? LOCATION_TABLE_HOST : LOCATION_TABLE_GUEST;
            break;
        case 2:
            own.isOperator = m_tokenizer.GetBool();
            break;
        case 3:
            own.tableFlag = m_tokenizer.GetBool();
            break;
        default:
            break;
        }
        if (m_tokenizer.ReadStalled())
            break;
    }
    // Applied only after the loop, when the operator right and the table flag are already stored,
    // whatever order the keys came in.
    if (state != 0)
        m_frame.SetConnectionState(state);
    m_frame.OnUserParameters();
}

// SRV_ACTIVITY_CHANGE_START
void ServerRequest::ActivityChangeStart()
{
    m_tokenizer.GetInt();
    m_tokenizer.GetInt();
    m_tokenizer.GetString();
    m_frame.OnActivityChangeStart();
    m_core.GetGame().EndBoard();
    m_core.GetGame().Clear();
}

// SRV_ACTIVITY_CHANGE_END
void ServerRequest::ActivityChangeEnd()
{
    m_tokenizer.GetInt();
    m_tokenizer.GetInt();
    m_tokenizer.GetString();
    // The list is emptied before the frame is told, so its handler no longer finds the tables of
    // the activity that was left. TableParametersUpdate fills the list again one table at a time.
    m_core.GetTables().Reset();
    m_frame.OnActivityChangeEnd();
}

// SRV_FOLLOW_PLAYER: the answer to following another player's view.
void ServerRequest::FollowPlayer()
{
    const int started = m_tokenizer.GetInt();
    const int reason = m_tokenizer.GetInt();
    const wxString player = m_tokenizer.GetName();
    TableViewReactions* view = m_frame.GetTableView();
    if (started != 0) {
        Notice("MSG_FOLLOW_PLAYER_STARTED", player);
        if (view)
            view->FollowPlayer(player);
    } else {
        // Reasons other than 0 and 1 give no notice, but the view still stops following below.
        if (reason == 0)
            Notice("MSG_FOLLOW_PLAYER_STOPPED", player);
        else if (reason == 1)
            Notice(player == GetConfig()->FollowedPlayer ? "MSG_FOLLOW_PLAYER_STOPPED_NO_PLAYER"
                                                         : "MSG_FOLLOW_PLAYER_NOT_POSSIBLE",
                   player);
        if (view)
            view->FollowPlayer(wxString());
    }
    m_frame.InvalidateControls(false);
}

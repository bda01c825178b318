// The lobby, the tables and the boards played at them.
#include <algorithm>

#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "localserver/solver.h"
#include "localserver/standin.h"
#include "model/userstates.h"

namespace localserver {

namespace {

// The lobby has no entry in tables_. ViewTablesLocked makes up a row for it with this host name
// and id 1, and a join to id 1 means leaving the present table.
constexpr const char* kLobbyHost = "#LOBBY#";
constexpr int kLobbyTable = 1;
const char* const kStandInNames[4] = {"Nora", "Elias", "Sanne", "Wout"};

// System message ids used when saying no.
enum SystemMessage { NO_SUCH_TABLE = 19, SEAT_TAKEN = 20, ALREADY_THERE = 55 };

// Succeeds only when the field exists and parses whole through ParseInt. On failure `value` keeps
// what the caller put there, so callers initialise it and may still echo it in a refusal.
bool IntField(const ReceivedFrame& frame, size_t i, int& value)
{
    int32_t v = 0;
    if (i >= frame.fields.size() || !ParseInt(frame.fields[i], v))
        return false;
    value = v;
    return true;
}

// A missing field reads as an empty string, so a short frame fails the comparison with the table's
// host instead of reading past the end.
std::string Field(const ReceivedFrame& frame, size_t i)
{
    return i < frame.fields.size() ? frame.fields[i] : std::string();
}

} // namespace

// The ids must stay unique, since FindActivityLocked returns the first match. The type decides
// behaviour elsewhere: ACTIVITY_VUGRAPH sets a flag in the table rows and the operator's rights in
// ActivityChangeLocked.
std::vector<ActivityInfo> DefaultActivities()
{
    return {
        {1, ACTIVITY_COMPETITION, "Free play", 0, 0},        {2, ACTIVITY_COMPETITION, "Practice room", 0, 0},
        {3, ACTIVITY_COMPETITION, "Club competition", 0, 0}, {4, ACTIVITY_COMPETITION, "Evening competition", 0, 0},
        {5, ACTIVITY_TEAMS, "Teams league", 0, 0},           {6, ACTIVITY_TEAMS, "Teams cup", 0, 0},
        {7, ACTIVITY_TOURNAMENT, "Daily tournament", 7, 0},  {8, ACTIVITY_TOURNAMENT, "Weekend tournament", 8, 0},
        {9, ACTIVITY_VUGRAPH, "Vugraph final", 0, 0},        {10, ACTIVITY_VUGRAPH, "Vugraph semi-final", 0, 0},
        {11, ACTIVITY_COURSE, "Beginners course", 0, 0},     {12, ACTIVITY_COURSE, "Defence course", 0, 0},
    };
}

// ---- the test API ----

void LocalServer::SetActivities(const std::vector<ActivityInfo>& activities)
{
    // The test API takes mutex_ itself, while the methods ending in Locked expect the caller to
    // hold it. A std::mutex can't be taken twice by one thread, so a Locked method must not call
    // these.
    std::lock_guard<std::mutex> lock(mutex_);
    activities_ = activities;
}

std::vector<ActivityInfo> LocalServer::Activities() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return activities_;
}

int LocalServer::AddTable(const TableSetup& setup)
{
    std::lock_guard<std::mutex> lock(mutex_);
    TableState t;
    t.id = nextTableId_++;
    t.setup = setup;
    // A host seat that is no player seat falls back to seat 0, so the host of such a table is
    // always a player.
    int seat = IsPlayerSeat(setup.hostSeat) ? setup.hostSeat : 0;
    t.members.push_back({setup.host, 0, seat});
    tables_[t.id] = t;
    return t.id;
}

bool LocalServer::QueueDeal(const std::string& text)
{
    Deal deal;
    // Parsing comes before the lock and the queue, so a text that doesn't parse changes nothing.
    // Queued deals are used in order by whichever table deals next.
    if (!ParseDeal(text, deal))
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    queuedDeals_.push_back(deal);
    return true;
}

void LocalServer::ScriptRobotCalls(const std::vector<int>& codes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    robotCalls_ = codes;
}

std::vector<BoardRecord> LocalServer::FinishedBoards() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

// ---- helpers ----

LocalServer::Connection* LocalServer::FindConnectionLocked(int id)
{
    // A connection with a negative fd may still be in the list but counts as gone. Callers
    // therefore test for null even when a member carries a connection id.
    for (auto& c : connections_)
        if (c->id == id && c->fd >= 0)
            return c.get();
    return nullptr;
}

const ActivityInfo* LocalServer::FindActivityLocked(int id) const
{
    for (const auto& a : activities_)
        if (a.id == id)
            return &a;
    return nullptr;
}

LocalServer::TableState* LocalServer::TableOfLocked(const Connection& c)
{
    // Gives null for a user in the lobby, whose tableId is 0, and for an id whose table has been
    // erased.
    auto it = tables_.find(c.tableId);
    return it == tables_.end() ? nullptr : &it->second;
}

LocalServer::Member* LocalServer::MemberAtLocked(TableState& t, int seat)
{
    for (auto& m : t.members)
        if (m.seat == seat)
            return &m;
    return nullptr;
}

LocalServer::Member* LocalServer::MemberOfLocked(TableState& t, const Connection& c)
{
    for (auto& m : t.members)
        if (m.connection == c.id)
            return &m;
    return nullptr;
}

void LocalServer::SendToTableLocked(TableState& t, const std::string& raw)
{
    for (auto& m : t.members)
        if (m.connection)
            if (Connection* c = FindConnectionLocked(m.connection))
                QueueLocked(*c, raw);
}

// Reaches every logged-in user of the activity, those in the lobby and those at any table alike,
// so lobby lists stay current wherever a user sits.
void LocalServer::SendToActivityLocked(int activityId, const std::string& raw)
{
    for (auto& c : connections_)
        if (c->fd >= 0 && !c->loginName.empty() && c->activityId == activityId)
            QueueLocked(*c, raw);
}

// The client gets a bare CMD_ABORT. The reason goes to the log only, so a caller that must tell
// the user why sends a system message instead.
void LocalServer::RefuseLocked(Connection& c, const std::string& why)
{
    LogLocked("refused for connection " + std::to_string(c.id) + ": " + why);
    QueueLocked(c, OutMessage(CMD_ABORT).Bytes());
}

// The order of the fields is the message's layout and the client reads them by position. The two
// counts differ: `players` takes the members in player seats, the next one every member, onlookers
// included.
void LocalServer::AddTableFieldsLocked(const TableState& t, OutMessage& m) const
{
    int players = 0;
    for (const auto& member : t.members)
        if (IsPlayerSeat(member.seat))
            ++players;
    // May be null, for a table whose activity is not in the list. The vugraph flag below is then
    // false.
    const ActivityInfo* activity = FindActivityLocked(t.setup.activityId);
    const TableSetup& s = t.setup;
    m.Add(t.id)
        .Add(s.host)
        .Add(s.scoring)
        .Add(s.mode)
        .Add(s.ccClass)
        .Add(s.levelFrom)
        .Add(s.levelTo)
        .Add(s.undo)
        .Add(players)
        .Add(static_cast<int>(t.members.size()))
        .Add(s.label)
        .Add(activity && activity->type == ACTIVITY_VUGRAPH)
        .Add("");
}

// Shared by the announcement to the activity and the parameters sent to a user who enters, so both
// carry the same fields in the same order.
void LocalServer::AddTableParameters(const TableState& t, OutMessage& m)
{
    const TableSetup& s = t.setup;
    m.Add(t.id)
        .Add(s.host)
        .Add(s.label)
        .Add(s.scoring)
        .Add(s.mode)
        .Add(s.ccClass)
        .Add(s.levelFrom)
        .Add(s.levelTo)
        .Add(s.undo)
        .Add(s.boards)
        .Add(0)
        .Add(false)
        .Add(false)
        .Add(false)
        .Add(s.reserved)
        .Add(s.quickMatch);
}

// Sends the whole parameter set to the activity. It is used for a new table and again when its
// reserved seating changes.
void LocalServer::AnnounceTableLocked(const TableState& t)
{
    OutMessage m(SRV_TABLE_PARAMETERS_UPDATE);
    AddTableParameters(t, m);
    SendToActivityLocked(t.setup.activityId, m.Bytes());
}

// ---- dispatch ----

bool LocalServer::HandleLobbyLocked(Connection& c, const ReceivedFrame& frame)
{
    // Nothing here is open before login. False tells the caller that the frame was not handled, as
    // it does for an unknown code; a frame that was refused still returns true.
    if (c.loginName.empty())
        return false;
    switch (frame.code) {
    case CMD_ACTIVITY_LIST:
        ActivityListLocked(c);
        return true;
    case CLI_VIEW_TABLES:
        ViewTablesLocked(c, frame);
        return true;
    case CMD_VIEW_TABLE_USERS:
        ViewTableUsersLocked(c, frame);
        return true;
    case CMD_SERVE_TABLE:
        ServeTableLocked(c, frame);
        return true;
    case CMD_TABLE_JOIN_BY_ID: {
        int id = 0;
        if (!IntField(frame, 0, id)) {
            RefuseLocked(c, "join: no table id");
            return true;
        }
        // Asking for the lobby's id only leaves the present table, if there is one. It must be
        // caught before the lookup in tables_, which would report no such table.
        if (id == kLobbyTable) {
            if (c.tableId)
                LeaveTableLocked(c, 0);
            return true;
        }
        auto it = tables_.find(id);
        // fields[0] is there, because IntField has just read it. An unknown id goes on as null, so
        // that JoinLocked gives the one answer for every failed join.
        JoinLocked(c, it == tables_.end() ? nullptr : &it->second, frame.fields[0]);
        return true;
    }
    case CMD_TABLE_JOIN_BY_NAME: {
        const std::string name = Field(frame, 0);
        TableState* found = nullptr;
        // A host's name identifies a table only within one activity, hence both tests. Should two
        // tables match, the last one visited is taken.
        for (auto& entry : tables_)
            if (entry.second.setup.host == name && entry.second.setup.activityId == c.activityId)
                found = &entry.second;
        JoinLocked(c, found, name);
        return true;
    }
    case CMD_SIT:
        SitLocked(c, frame);
        return true;
    case CLI_ACTIVITY_CHANGE:
        ActivityChangeLocked(c, frame);
        return true;
    case CMD_BID:
        BidLocked(c, frame);
        return true;
    case CMD_CHAT:
        ChatLocked(c, frame);
        return true;
    case CMD_PLAY_CARD:
        PlayCardLocked(c, frame);
        return true;
    case CMD_NEW_BOARD:
        NewBoardLocked(c, frame);
        return true;
    case CLI_TABLE_PARAMETERS:
        ReservedSeatingLocked(c, frame);
        return true;
    case 2023:
    case 2024:
        HandleQuickMatchLocked(c, frame);
        return true;
    default:
        return false;
    }
}

// ---- lobby ----

void LocalServer::ActivityListLocked(Connection& c)
{
    OutMessage m(CMD_ACTIVITY_LIST);
    for (const auto& a : activities_)
        m.Add(a.id).Add(a.type).Add(a.name).Add(a.secondId).Add(a.value);
    QueueLocked(c, m.Bytes());
}

void LocalServer::ViewTablesLocked(Connection& c, const ReceivedFrame& frame)
{
    int activityId = 0;
    if (!IntField(frame, 0, activityId)) {
        RefuseLocked(c, "tables: no activity id");
        return;
    }
    // Users in the lobby are those logged in to the activity with tableId 0.
    int inLobby = 0;
    for (auto& other : connections_)
        if (other->fd >= 0 && !other->loginName.empty() && other->activityId == activityId && other->tableId == 0)
            ++inLobby;
    // A throwaway table stands for the lobby, so that AddTableFieldsLocked can write its row like
    // any other. Its members are blank and serve only to be counted: with five users in the lobby
    // the vector is resized to five.
    TableState lobby;
    lobby.id = kLobbyTable;
    lobby.setup.activityId = activityId;
    lobby.setup.host = kLobbyHost;
    lobby.setup.scoring = lobby.setup.mode = lobby.setup.ccClass = 0;
    lobby.setup.levelTo = 0;
    lobby.members.resize(static_cast<size_t>(inLobby));
    std::vector<const TableState*> rows;
    // An activity that isn't in the list gets no lobby row. The answer still goes out with its id.
    if (FindActivityLocked(activityId))
        rows.push_back(&lobby);
    for (const auto& entry : tables_)
        if (entry.second.setup.activityId == activityId)
            rows.push_back(&entry.second);
    // The two forms carry the same fields per table, but only the record form marks where each row
    // starts and adds the quick-match flag.
    const bool records = options_.tablesAsRecords;
    OutMessage m(records ? SRV_VIEW_TABLES : CMD_VIEW_TABLES);
    m.Add(activityId);
    for (const TableState* t : rows) {
        if (records)
            m.Record();
        AddTableFieldsLocked(*t, m);
        if (records)
            m.Add(t->setup.quickMatch);
    }
    QueueLocked(c, m.Bytes());
}

void LocalServer::ViewTableUsersLocked(Connection& c, const ReceivedFrame& frame)
{
    int activityId = 0, kind = 0, tableId = 0;
    // Only kind 7 is accepted here, and the answer repeats it. The list sent to a user who enters
    // a table has the same layout with kind 8.
    if (!IntField(frame, 0, activityId) || !IntField(frame, 1, kind) || !IntField(frame, 2, tableId) || kind != 7) {
        RefuseLocked(c, "table users: fields");
        return;
    }
    OutMessage m(CMD_VIEW_TABLE_USERS);
    m.Add(7).Add(tableId);
    if (tableId == kLobbyTable) {
        std::vector<std::string> names;
        for (auto& other : connections_)
            if (other->fd >= 0 && !other->loginName.empty() && other->activityId == activityId && other->tableId == 0)
                names.push_back(other->loginName);
        m.Add(static_cast<int>(names.size()));
        // Lobby users are listed with seat 5, the seat an onlooker has at a table.
        for (const auto& name : names)
            m.Add(5).Add(name).Add(true);
    } else {
        // The table must belong to the activity asked about. Otherwise the answer is a list of
        // length 0, not a refusal.
        auto it = tables_.find(tableId);
        if (it == tables_.end() || it->second.setup.activityId != activityId) {
            LogLocked("table users: no table " + std::to_string(tableId) + " in activity " +
                      std::to_string(activityId));
            m.Add(0);
        } else {
            m.Add(static_cast<int>(it->second.members.size()));
            for (const auto& member : it->second.members)
                m.Add(member.seat).Add(member.name).Add(true);
        }
    }
    QueueLocked(c, m.Bytes());
}

void LocalServer::ServeTableLocked(Connection& c, const ReceivedFrame& frame)
{
    int v[9] = {};
    const size_t numeric[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Exactly eleven fields: numbers at 0 to 8, the label at 9 and the reserved flag at 10. The
    // `ok &&` chain stops parsing at the first failure, and nothing is read from v unless all of
    // them parsed.
    bool ok = frame.fields.size() == 11;
    for (size_t i : numeric)
        ok = ok && IntField(frame, i, v[i]);
    int reserved = 0;
    ok = ok && IntField(frame, 10, reserved);
    if (!ok) {
        RefuseLocked(c, "serve: fields");
        return;
    }
    TableSetup s;
    s.activityId = c.activityId;
    s.host = c.loginName;
    s.scoring = v[1];
    s.mode = v[2];
    s.ccClass = v[3];
    s.levelFrom = v[4];
    s.levelTo = v[5];
    s.boards = v[6];
    s.undo = v[7] != 0;
    s.twoHalves = v[8] != 0;
    s.label = frame.fields[9];
    s.reserved = reserved != 0;
    // Equal levels are allowed, so a table can be open to a single level, and `boards` may be 0.
    // The values are checked before the table exists, so a refusal leaves nothing behind.
    if (s.scoring < 1 || s.scoring > 2 || s.mode < 1 || s.mode > 4 || s.ccClass < 1 || s.ccClass > 4 ||
        s.levelFrom > s.levelTo || s.boards < 0) {
        RefuseLocked(c, "serve: values out of range");
        return;
    }
    // CMD_TABLE_JOIN_BY_NAME finds a table by host and activity, so that pair has to be unique.
    // The check comes before leaving the present table: a refused user stays where they are, and a
    // host still at their own table can't serve a second.
    for (const auto& entry : tables_)
        if (entry.second.setup.host == c.loginName && entry.second.setup.activityId == c.activityId) {
            RefuseLocked(c, "serve: a table of that name exists");
            return;
        }
    if (c.tableId)
        LeaveTableLocked(c, 0);
    TableState t;
    t.id = nextTableId_++;
    t.setup = s;
    // Marks a table that lives only as long as a user is at it; LeaveTableLocked erases it with
    // the last one.
    t.served = true;
    TableState& table = tables_[t.id] = t;
    LogLocked(c.loginName + " serves table " + std::to_string(table.id));
    // The activity hears of the table first and of its host's move second, so the movement message
    // names a table that has been announced.
    AnnounceTableLocked(table);
    // The host enters as an onlooker like everyone else and takes a seat with CMD_SIT. Kind 3
    // marks the move as serving, where a join has kind 4.
    EnterTableLocked(c, table, 3);
}

// `t` may be null. A table of another activity is answered as if it didn't exist, so a user must
// change activity before joining there.
void LocalServer::JoinLocked(Connection& c, TableState* t, const std::string& asked)
{
    if (!t || t->setup.activityId != c.activityId) {
        LogLocked("join: no table " + asked);
        QueueLocked(c, OutMessage(CMD_SYSTEM_MESSAGE).Add(NO_SUCH_TABLE).Add(asked).Bytes());
        return;
    }
    if (c.tableId == t->id) {
        QueueLocked(c, OutMessage(CMD_SYSTEM_MESSAGE).Add(ALREADY_THERE).Bytes());
        return;
    }
    // Leaving can erase the table left when this was its last user. The test above has made sure
    // that it is not the one `t` points to.
    if (c.tableId)
        LeaveTableLocked(c, 0);
    EnterTableLocked(c, *t, 4);
}

// Registers the user first and then sends, in this order: the move to the activity, the user's
// standing as host or not, the table's parameters, its members and a running board. The member
// list therefore includes the newcomer.
void LocalServer::EnterTableLocked(Connection& c, TableState& t, int kind)
{
    c.tableId = t.id;
    t.members.push_back({c.loginName, c.id, 5});
    SendToActivityLocked(c.activityId, OutMessage(CMD_USER_MOVEMENT)
                                           .Add(c.loginName)
                                           .Add("")
                                           .Add(t.setup.host)
                                           .Add(5)
                                           .Add(kind)
                                           .Add(0)
                                           .Add(false)
                                           .Bytes());
    QueueLocked(c, OutMessage(SRV_USER_TABLE_PARAMETERS).Add(1).Add(t.setup.host == c.loginName).Bytes());
    OutMessage parameters(CMD_TABLE_PARAMETERS);
    AddTableParameters(t, parameters);
    QueueLocked(c, parameters.Bytes());
    OutMessage users(CMD_VIEW_TABLE_USERS);
    users.Add(8).Add(t.id).Add(static_cast<int>(t.members.size()));
    for (const auto& m : t.members)
        users.Add(m.seat).Add(m.name).Add(true);
    QueueLocked(c, users.Bytes());
    // A board in progress is sent whole, with its auction and play so far. Seat 5 is an
    // onlooker's, so all four hands are open.
    if (t.board.active)
        QueueLocked(c, BoardMessageLocked(t, 5, true));
}

// Takes the user out, tells the activity, then settles what remains: a served table without users
// is erased, any other goes back to its host alone, and a table with users gets the seat filled
// again. Callers must not use a pointer to the old table afterwards.
void LocalServer::LeaveTableLocked(Connection& c, int cause)
{
    TableState* t = TableOfLocked(c);
    // Cleared before the table is looked at further, so the user counts as in the lobby even if
    // the table is already gone.
    c.tableId = 0;
    if (!t)
        return;
    // The seat and name are copied out before the member is erased, as the messages and the seat
    // handling below need them.
    int seat = 5;
    std::string name = c.loginName;
    for (auto it = t->members.begin(); it != t->members.end(); ++it)
        if (it->connection == c.id) {
            seat = it->seat;
            name = it->name;
            t->members.erase(it);
            break;
        }
    if (IsPlayerSeat(seat))
        CancelKeepVoteLocked(*t);
    const std::string raw = OutMessage(CMD_USER_MOVEMENT)
                                .Add(name)
                                .Add(t->setup.host)
                                .Add("")
                                .Add(seat)
                                .Add(5)
                                .Add(cause)
                                .Add(false)
                                .Bytes();
    // Goes by the connection's activity, so ActivityChangeLocked has to call this before it
    // switches c.activityId.
    SendToActivityLocked(c.activityId, raw);
    bool humans = false;
    for (const auto& m : t->members)
        if (m.connection)
            humans = true;
    if (!humans) {
        if (t->served) {
            LogLocked("table " + std::to_string(t->id) + " closed");
            // Copied because erasing the table destroys `*t`, while both ids are needed after it.
            // The erase message is sent once the table is gone from tables_.
            const int id = t->id, activityId = t->setup.activityId;
            tables_.erase(id);
            // Tells the worker about the closed table by its id, the same id under which its card
            // jobs were posted.
            worker_.Drop(id);
            SendToActivityLocked(activityId, OutMessage(SRV_TABLE_PARAMETERS_ERASE).Add(id).Bytes());
            return;
        }
        // A stand-in's table waits for the next user with its host alone.
        t->members.erase(std::remove_if(t->members.begin(), t->members.end(),
                                        [&](const Member& m) { return m.name != t->setup.host; }),
                         t->members.end());
        t->board = BoardState();
        return;
    }
    if (IsPlayerSeat(seat)) {
        if (t->board.active)
            AskLeaveOpinionsLocked(*t, name, seat);
        FillSeatsLocked(*t);
        StandInsActLocked(*t);
    }
}

void LocalServer::SitLocked(Connection& c, const ReceivedFrame& frame)
{
    TableState* t = TableOfLocked(c);
    int seat = -1;
    // The table is named by its host, and the seat runs from 0 to 5. Seat 5 is an onlooker's, so
    // sitting there is also how a player gets up.
    if (!t || Field(frame, 0) != t->setup.host || !IntField(frame, 1, seat) || seat < 0 || seat > 5) {
        RefuseLocked(c, "sit: not at that table or no such seat");
        return;
    }
    Member* me = MemberOfLocked(*t, c);
    if (!me)
        return;
    // Caught before the seat checks: a user's own seat would otherwise be reported as taken.
    if (me->seat == seat) {
        QueueLocked(c, OutMessage(CMD_SYSTEM_MESSAGE).Add(ALREADY_THERE).Bytes());
        return;
    }
    if (IsPlayerSeat(seat)) {
        // At a reserved table the host gives the seats (CLI_ASSIGN_SEATS); only the host sits by itself.
        if (t->setup.reserved && t->setup.host != c.loginName &&
            RightsOfLocked(c.loginName).privilegeLevel < PRIVILEGE_SUPERVISOR) {
            RefuseLocked(c, "sit: the seats of this table are reserved");
            return;
        }
        // The table's scoring selects which of the two configured levels counts, and both ends of
        // the range are included. At a table from 3 to 6, level 6 sits and level 7 is refused.
        const int level = t->setup.scoring == 1 ? options_.level1 : options_.level2;
        if (level < t->setup.levelFrom || level > t->setup.levelTo) {
            RefuseLocked(c, "sit: level " + std::to_string(level) + " outside the table's range");
            return;
        }
        Member* holder = MemberAtLocked(*t, seat);
        if (holder && holder->connection) {
            QueueLocked(c, OutMessage(CMD_SYSTEM_MESSAGE).Add(SEAT_TAKEN).Add(seat).Bytes());
            return;
        }
        if (holder) {
            // The stand-in gives the seat up.
            const std::string name = holder->name;
            // `holder` points into the vector, so its distance from the start is its index. The
            // name was copied first, because the member is destroyed here.
            t->members.erase(t->members.begin() + (holder - t->members.data()));
            SendToTableLocked(*t, OutMessage(CMD_USER_MOVEMENT)
                                      .Add(name)
                                      .Add(t->setup.host)
                                      .Add("")
                                      .Add(seat)
                                      .Add(5)
                                      .Add(7)
                                      .Add(true)
                                      .Bytes());
            // The erase moved the later members down, so `me` may now point to another member or
            // past the end. It has to be looked up again before the seat is written.
            me = MemberOfLocked(*t, c);
        }
    }
    // Kept because FillSeatsLocked must also run when a player moves to an onlooker's seat or to
    // another player seat, which leaves the old one empty.
    const int oldSeat = me->seat;
    me->seat = seat;
    SendToTableLocked(*t, OutMessage(CMD_USER_MOVEMENT)
                              .Add(c.loginName)
                              .Add(t->setup.host)
                              .Add(t->setup.host)
                              .Add(seat)
                              .Add(6)
                              .Add(0)
                              .Add(false)
                              .Bytes());
    // Adds members, so neither `me` nor `holder` may be used from here on.
    if (IsPlayerSeat(seat) || IsPlayerSeat(oldSeat))
        FillSeatsLocked(*t);
    if (t->board.active) {
        // The seat change ended the board at the user's side: rebuild it there.
        QueueLocked(c, BoardMessageLocked(*t, seat, true));
        StandInsActLocked(*t);
    } else if (IsPlayerSeat(seat) && !IsRelayTableLocked(*t)) {
        // A relay table's boards come from its operator's Start.
        DealLocked(*t, 0);
    }
}

// The host may switch this at their own table unless it is a quick match; a supervisor may at any
// table they are at. Key 4 is the only parameter taken, with the value 0 or 1.
void LocalServer::ReservedSeatingLocked(Connection& c, const ReceivedFrame& frame)
{
    TableState* t = TableOfLocked(c);
    int tableId = 0, key = 0, flag = 0;
    std::string why;
    if (!IntField(frame, 0, tableId) || !IntField(frame, 1, key) || !IntField(frame, 2, flag) || key != 4 ||
        (flag != 0 && flag != 1))
        why = "fields";
    else if (!t || t->id != tableId)
        why = "not at that table";
    else if (RightsOfLocked(c.loginName).privilegeLevel < PRIVILEGE_SUPERVISOR &&
             (t->setup.host != c.loginName || t->setup.quickMatch))
        why = "not the host of the table";
    if (!why.empty()) {
        RefuseLocked(c, "reserved seating: " + why);
        return;
    }
    t->setup.reserved = flag != 0;
    LogLocked("table " + std::to_string(t->id) + ": reserved seating " + (flag ? "on" : "off") + " by '" + c.loginName +
              "'");
    // The table's users get just the changed key and value, while the activity gets the full
    // parameters so that its list shows the change.
    SendToTableLocked(*t, OutMessage(SRV_TABLE_PARAMETERS).Add(4).Add(t->setup.reserved).Bytes());
    AnnounceTableLocked(*t);
}

void LocalServer::ActivityChangeLocked(Connection& c, const ReceivedFrame& frame)
{
    int id = 0;
    // Null covers both a missing id and an unknown one. Nothing has changed yet, so a refusal
    // leaves the user at their table.
    const ActivityInfo* target = IntField(frame, 0, id) ? FindActivityLocked(id) : nullptr;
    if (!target) {
        RefuseLocked(c, "activity change: no such activity");
        return;
    }
    if (id == c.activityId)
        return;
    // Must precede the new activityId: the departure is announced to the activity the connection
    // is in, which has to be the old one.
    if (c.tableId)
        LeaveTableLocked(c, 0);
    // The old activity can be missing if the list was replaced by SetActivities. Type 0 and an
    // empty name are sent then.
    const ActivityInfo* old = FindActivityLocked(c.activityId);
    QueueLocked(c, OutMessage(SRV_ACTIVITY_CHANGE_START)
                       .Add(c.activityId)
                       .Add(old ? old->type : 0)
                       .Add(old ? old->name : "")
                       .Bytes());
    // Switched between the start message, which describes the old activity, and the configuration
    // of the new one.
    c.activityId = id;
    const ServerOptions& o = options_;
    QueueLocked(c, OutMessage(CMD_CONFIG)
                       .Add(target->id)
                       .Add(target->type)
                       .Add(target->name)
                       .Add(o.maxLevel1)
                       .Add(o.maxLevel2)
                       .Add(o.evaluationSize)
                       .Add(0)
                       .Add(0)
                       .Add(QuickMatchModeLocked(id))
                       .Add(o.maxCode101Contacts)
                       .Bytes());
    QuickMatchConfigLocked(c);
    QueueLocked(c, OutMessage(SRV_ACTIVITY_CHANGE_END).Add(target->id).Add(target->type).Add(target->name).Bytes());
    // A vugraph operator has the flag in the vugraph activities only.
    const bool wasVugraph = old && old->type == ACTIVITY_VUGRAPH, isVugraph = target->type == ACTIVITY_VUGRAPH;
    // Sent only when the vugraph border is crossed. With the default activities, going from 3 to 9
    // sets the flag, 9 to 3 clears it and 9 to 10 sends nothing.
    if (IsVugraphOperatorLocked(c.loginName) && wasVugraph != isVugraph)
        QueueLocked(
            c, OutMessage(CMD_USER_PARAMETERS).Add(5).Add(o.level1).Add(6).Add(o.level2).Add(2).Add(isVugraph).Bytes());
    TournamentLobbyEnteredLocked(c);
}

// ---- the board ----

void LocalServer::FillSeatsLocked(TableState& t)
{
    bool humanPlayer = false;
    for (const auto& m : t.members)
        if (m.connection && IsPlayerSeat(m.seat))
            humanPlayer = true;
    if (!humanPlayer)
        return;
    for (int seat = 0; seat < 4; ++seat) {
        if (MemberAtLocked(t, seat))
            continue;
        t.members.push_back({kStandInNames[seat], 0, seat});
        SendToTableLocked(t, OutMessage(CMD_USER_MOVEMENT)
                                 .Add(kStandInNames[seat])
                                 .Add(t.setup.host)
                                 .Add(t.setup.host)
                                 .Add(seat)
                                 .Add(6)
                                 .Add(0)
                                 .Add(true)
                                 .Bytes());
    }
}

// Shows the board as `seat` may see it. A player sees their own hand and, once a card is played,
// the dummy; the dummy sees the declarer's instead. Any other seat sees all four. An update adds
// the auction and the play so far, from which the client can rebuild the board.
std::string LocalServer::BoardMessageLocked(TableState& t, int seat, bool update)
{
    const BoardState& b = t.board;
    std::array<bool, 4> visible{};
    if (IsPlayerSeat(seat)) {
        visible[seat] = true;
        // Before the opening lead no second hand is open, even though the auction is over and the
        // dummy is known.
        if (b.playing && b.play.CardsPlayed() > 0) {
            const int dummy = b.play.Dummy();
            visible[seat == dummy ? b.play.Declarer() : dummy] = true;
        }
    } else {
        visible = {true, true, true, true};
    }
    OutMessage m(update ? CMD_UPDATE_GAME : CMD_NEW_BOARD);
    m.Add(seat)
        .Add(b.id)
        .Add(t.setup.scoring)
        .Add(b.number)
        .Add(DealText(b.deal, visible))
        .Add(b.dealer)
        .Add(b.vulnerability);
    if (update)
        m.Add(b.auction.Text()).Add(b.playing ? b.play.Text() : std::string());
    return m.Bytes();
}

void LocalServer::DealLocked(TableState& t, int number)
{
    // Without four members nothing is dealt and nothing is sent. Callers that want a board run
    // FillSeatsLocked first.
    for (int seat = 0; seat < 4; ++seat)
        if (!MemberAtLocked(t, seat))
            return;
    BoardState& b = t.board;
    // Starting from a fresh BoardState keeps a claim, an undo vote, a due time or an asked card of
    // the last board from reaching this one.
    b = BoardState();
    b.active = true;
    b.id = nextBoardId_++;
    // Number 0 asks for the next board, and these run from 1 to 16: after 5 comes 6, after 16
    // comes 1. A number given by the host is kept as it is, so after board 20 the next is 20 % 16
    // + 1 = 5.
    b.number = number > 0 ? number : t.lastNumber % 16 + 1;
    t.lastNumber = b.number;
    b.dealer = DealerOfBoard(b.number);
    b.vulnerability = VulnerabilityOfBoard(b.number);
    if (!queuedDeals_.empty()) {
        // Queued deals come first, oldest first, and each is used once. Only an empty queue leads
        // to a random deal.
        b.deal = queuedDeals_.front();
        queuedDeals_.erase(queuedDeals_.begin());
    } else {
        b.deal = RandomDeal(random_);
    }
    b.auction = Auction(b.dealer);
    b.seed = standInSeed_ * 2654435761u + static_cast<unsigned>(b.id);
    LogLocked("table " + std::to_string(t.id) + ": board " + std::to_string(b.number) + " dealt, " +
              DealText(b.deal, {true, true, true, true}));
    if (options_.naturalStandIns)
        StartFieldLocked(t);
    for (auto& m : t.members)
        if (m.connection)
            if (Connection* c = FindConnectionLocked(m.connection))
                QueueLocked(*c, BoardMessageLocked(t, m.seat, false));
    StandInsActLocked(t);
}

void LocalServer::ApplyCallLocked(TableState& t, int seat, int code)
{
    BoardState& b = t.board;
    // The call is taken without a check, so callers test IsLegal first. It is added before Closed
    // is asked, because this call may be the one that ends the auction.
    b.auction.Add(code);
    SendToTableLocked(t, OutMessage(CMD_BID).Add(t.setup.host).Add(0).Add(seat).Add(code).Bytes());
    if (!b.auction.Closed())
        return;
    // With no contract there is nothing to play, so the board ends here. EndBoardLocked resets the
    // board that `b` refers to and may deal the next one, hence the return.
    if (b.auction.PassedOut()) {
        EndBoardLocked(t);
        return;
    }
    b.playing = true;
    // From here on NextSeat is asked of the play and no longer of the auction; `playing` is what
    // every caller goes by.
    b.play = Play(b.deal, b.auction.Declarer(), b.auction.Strain());
}

void LocalServer::SendAlertLocked(TableState& t, const std::string& sender, int seat, const std::string& explanation)
{
    // The explanation goes to the opponents of the seat and the onlookers, never to its side.
    const std::string raw =
        OutMessage(CMD_CHAT).Add(sender).Add(t.setup.host).Add("").Add(explanation).Add(5).Add(0).Bytes();
    for (auto& m : t.members) {
        // Partners have the same parity. For a call by seat 1, seats 1 and 3 are left out, while
        // 0, 2 and an onlooker at 5 get the explanation, even though 5 is odd.
        if (!m.connection || (IsPlayerSeat(m.seat) && m.seat % 2 == seat % 2))
            continue;
        if (Connection* other = FindConnectionLocked(m.connection))
            QueueLocked(*other, raw);
    }
}

void LocalServer::StandInCallLocked(TableState& t, int seat, int code)
{
    // A call of the stand-ins' system that does not mean what it names is alerted as a member
    // alerts: the explanation to the opponents and the onlookers, then the call with its alert.
    const std::string explanation = StandInAlert(t.board.auction, code);
    if (explanation.empty())
        return ApplyCallLocked(t, seat, code);
    const Member* caller = MemberAtLocked(t, seat);
    SendAlertLocked(t, caller ? caller->name : std::string(), seat, explanation);
    // An alerted call has the code one above the plain one. PlainCall first strips an alert
    // already in the code, so that it isn't raised twice.
    ApplyCallLocked(t, seat, PlainCall(code) + 1);
}

void LocalServer::ApplyCardLocked(TableState& t, int seat, int index)
{
    BoardState& b = t.board;
    // Not checked here; callers make sure that the card is legal. The table is told before any
    // hand is opened or the board ends.
    b.play.Add(seat, index);
    SendToTableLocked(t, OutMessage(CMD_PLAY_CARD).Add(t.setup.host).Add(seat).Add(index).Bytes());
    // True exactly once in a play, for the opening lead. Onlookers are passed over below, as they
    // have seen all the hands from the start.
    if (b.play.CardsPlayed() == 1) {
        // The dummy goes face up after the opening lead; the dummy sees the declarer.
        const int dummy = b.play.Dummy(), declarer = b.play.Declarer();
        for (auto& m : t.members) {
            if (!m.connection || !IsPlayerSeat(m.seat))
                continue;
            Connection* c = FindConnectionLocked(m.connection);
            if (!c)
                continue;
            const int shown = m.seat == dummy ? declarer : dummy;
            QueueLocked(*c,
                        OutMessage(CMD_SHOW_HAND).Add(t.setup.host).Add(shown).Add(HandText(b.deal[shown])).Bytes());
        }
    }
    // Ends the board and may deal the next, so nothing may touch `b` after this.
    if (b.play.Finished())
        EndBoardLocked(t);
}

// Copies everything worth keeping into a record, clears the board, and then either scores it at
// once or leaves it with its field. The table has no active board while it waits.
void LocalServer::EndBoardLocked(TableState& t)
{
    BoardState& b = t.board;
    BoardRecord r;
    r.table = t.setup.host;
    r.boardId = b.id;
    r.number = b.number;
    r.deal = DealText(b.deal, {true, true, true, true});
    r.auction = b.auction.Text();
    r.play = b.playing ? b.play.Text() : std::string();
    r.contract = b.auction.ContractCode();
    r.penalty = b.auction.Penalty();
    r.declarer = b.auction.Declarer();
    // A claim overrides the count of the play. The test is for >= 0 because a claim of no tricks
    // counts: claimedTricks 0 gives 0, not the tricks won so far. A passed-out board has no play,
    // which also gives 0.
    r.declarerTricks = b.claimedTricks >= 0 ? b.claimedTricks : b.playing ? b.play.DeclarerTricks() : 0;
    r.scoreNS = NorthSouthScore(b.auction, r.declarerTricks, b.vulnerability);
    r.dealer = b.dealer;
    r.vulnerability = b.vulnerability;
    finished_.push_back(r);
    LogLocked("table " + std::to_string(t.id) + ": board " + std::to_string(b.number) + " ended, contract " +
              std::to_string(r.contract) + " by " + std::to_string(r.declarer) + ", " +
              std::to_string(r.declarerTricks) + " tricks, north-south " + std::to_string(r.scoreNS));

    // The record must be complete before this, since it is filled from `b`. Resetting first also
    // lets the next deal start from a clean state.
    b = BoardState();
    SendToTableLocked(t, OutMessage(CMD_END_OF_GAME).Bytes());
    // The field plays the board on the worker meanwhile: the board is scored, and the next one
    // dealt, once the field is there.
    auto field = fieldsInProgress_.find(r.boardId);
    // A board without a field in progress is scored straight away. Otherwise the record is stored
    // with the field, so it survives the table going on or closing.
    if (field != fieldsInProgress_.end() && !field->second.complete) {
        field->second.ended = true;
        field->second.record = r;
        LogLocked("table " + std::to_string(t.id) + ": board " + std::to_string(r.boardId) + " waits for its field");
        return;
    }
    FinishBoardLocked(t, r, true);
}

void LocalServer::FinishBoardLocked(TableState& t, const BoardRecord& r, bool dealNext)
{
    // Scoring comes first because the steps below may deal the next board. `dealNext` false scores
    // only, and the table is left as it is.
    ScoreBoardLocked(t, r);
    // The board's solving is over; the next board's starts afresh. The solver gives its memory back
    // on the worker, once no position is being solved.
    worker_.Post(
        0, false,
        [] {
            ReleaseSolverMemory();
            return false;
        },
        nullptr);
    if (!dealNext)
        return;
    // A quick match decides for itself what follows a board. Elsewhere the next one is dealt only
    // if the options, the table's kind and the round all allow it.
    if (t.setup.quickMatch)
        return QuickMatchBoardEndedLocked(t);
    // The operator starts a relay table's next board.
    if (options_.dealNextBoard && !IsRelayTableLocked(t) && RoundTableDealsLocked(t))
        DealLocked(t, 0);
}

// True once a card for the present position is there. Otherwise the first call posts the job and
// later ones just wait, so it can be asked repeatedly without solving twice. The text of the play
// identifies the position; a card asked for another one is asked anew.
bool LocalServer::StandInCardReadyLocked(TableState& t)
{
    BoardState& b = t.board;
    const std::string position = b.play.Text();
    // A solvedCard of 0 means that the worker has not answered yet.
    if (b.cardAsked && b.cardAskedFor == position)
        return b.solvedCard != 0;
    b.cardAsked = true;
    b.cardAskedFor = position;
    b.solvedCard = 0;
    // The worker chooses the card from copies of the board; the table takes it when it comes back
    // for the same board and the play as it was.
    const int tableId = t.id, boardId = b.id;
    // At a pace the card is due at a time: no layout is begun after it, so that a loaded machine
    // keeps the pace with fewer layouts.
    const auto deadline = options_.standInPace.count() > 0 && b.standInDue != std::chrono::steady_clock::time_point()
                              ? b.standInDue
                              : std::chrono::steady_clock::time_point::max();
    // Shared between the job, which writes them, and the completion, which reads them. They live
    // as long as either does, even if the table is closed meanwhile.
    auto card = std::make_shared<int>(0);
    auto problem = std::make_shared<std::string>();
    worker_.Post(
        tableId, true,
        [card, problem, play = b.play, deal = b.deal, auction = b.auction, seed = b.seed,
         layouts = options_.standInLayouts, deadline] {
            // A member waits for this card: its layouts are solved on all the solver's threads.
            *card = StandInCard(play, deal, auction, seed, problem.get(), SolverThreads(), layouts, deadline);
            return false;
        },
        [this, card, problem, tableId, boardId, position] {
            // The job ran from copies while the table could go on, so the table is looked up by id
            // again. The answer is dropped if the table, the board or the position is no longer
            // the one asked about; an undo or a new board has this effect.
            auto found = tables_.find(tableId);
            if (found == tables_.end())
                return;
            TableState& table = found->second;
            BoardState& now = table.board;
            if (!now.active || !now.playing || now.id != boardId || !now.cardAsked || now.cardAskedFor != position ||
                now.play.Text() != position)
                return;
            if (!problem->empty())
                LogLocked("table " + std::to_string(tableId) + ": the plain rule played where the solver failed (" +
                          *problem + ")");
            now.solvedCard = *card;
            // Without a pace the stand-ins go on at once; at a pace the loop plays the card when
            // it is due.
            if (options_.standInPace.count() <= 0)
                StandInsActLocked(table);
        });
    return false;
}

int LocalServer::TakeStandInCardLocked(TableState& t)
{
    BoardState& b = t.board;
    // Hands the card over once and clears the request. It gives 0 if there is no card for this
    // position, so StandInCardReadyLocked must have returned true first.
    if (!b.cardAsked || b.cardAskedFor != b.play.Text() || !b.solvedCard)
        return 0;
    const int card = b.solvedCard;
    b.cardAsked = false;
    b.cardAskedFor.clear();
    b.solvedCard = 0;
    return card;
}

int LocalServer::StandInSeatLocked(TableState& t)
{
    const BoardState& b = t.board;
    // The stand-ins act only while a user plays at the table; a board the users left waits, and so
    // does one with an open claim or undo vote. At a relay table the operator makes every move.
    if (!b.active || b.claimId || b.undoVote || IsRelayTableLocked(t))
        return -1;
    bool humanPlayer = false;
    for (const auto& m : t.members)
        if (m.connection && IsPlayerSeat(m.seat))
            humanPlayer = true;
    if (!humanPlayer)
        return -1;
    const int seat = b.playing ? b.play.NextSeat() : b.auction.NextSeat();
    if (b.playing && b.play.Finished())
        return -1;
    // The declarer plays for the dummy.
    const Member* m = MemberAtLocked(t, b.playing && seat == b.play.Dummy() ? b.play.Declarer() : seat);
    return m && !m->connection ? seat : -1;
}

bool LocalServer::StandInMoveLocked(TableState& t)
{
    const int seat = StandInSeatLocked(t);
    if (seat < 0)
        return false;
    BoardState& b = t.board;
    if (!b.playing) {
        if (!robotCalls_.empty()) {
            // A scripted call that is not legal here becomes a pass but is used up all the same,
            // so the script stays in step with the turns. A script goes before the natural rule.
            const int code = b.auction.IsLegal(robotCalls_.front()) ? robotCalls_.front() : kPass;
            robotCalls_.erase(robotCalls_.begin());
            ApplyCallLocked(t, seat, code);
        } else if (options_.naturalStandIns) {
            // With the board's seed, as the field tables (results.cpp) bid with theirs.
            StandInCallLocked(t, seat, StandInCall(b.deal[seat], b.auction, b.vulnerability, b.seed));
        } else {
            ApplyCallLocked(t, seat, kPass);
        }
        return true;
    }
    // Stands as the card only when natural play is off; with it on, the worker's choice replaces
    // it.
    int card = b.play.AnyLegalCard(seat);
    if (options_.naturalStandIns) {
        // The card comes from the worker; until it is there the stand-in waits.
        if (!StandInCardReadyLocked(t))
            return false;
        card = TakeStandInCardLocked(t);
    }
    ApplyCardLocked(t, seat, card);
    return true;
}

void LocalServer::StandInsActLocked(TableState& t)
{
    if (options_.standInPace.count() <= 0) {
        // Each step asks afresh who is to move, so the loop stops at a user's turn or at a card
        // not yet chosen. The limit of 200 bounds one run in any case.
        for (int step = 0; step < 200 && StandInMoveLocked(t); ++step) {
        }
        return;
    }
    // At a pace: the next call or card when its time has come (PacedStandInsLocked), a longer
    // pause once a trick is complete.
    BoardState& b = t.board;
    if (b.standInDue != std::chrono::steady_clock::time_point() || StandInSeatLocked(t) < 0)
        return;
    // After 4, 8, 12 cards and so on the longer trickPause applies, leaving the finished trick in
    // view; after 9 cards the normal pace does.
    const bool trickComplete = b.playing && b.play.CardsPlayed() > 0 && b.play.CardsPlayed() % 4 == 0;
    b.lastEvent = std::chrono::steady_clock::now();
    b.standInDue = b.lastEvent + (trickComplete ? options_.trickPause : options_.standInPace);
    // The worker starts on the card at once, so that it is there when it is due.
    if (b.playing && options_.naturalStandIns)
        StandInCardReadyLocked(t);
}

// Makes the moves that have come due and returns when to look again. A time_point without a value
// means that no move is planned; the maximum is returned when no table has one.
std::chrono::steady_clock::time_point LocalServer::PacedStandInsLocked()
{
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::steady_clock::time_point none;
    // The ids are collected first and looked up again below, because a move can end a board and
    // change tables while the loop runs.
    std::vector<int> due;
    for (const auto& entry : tables_)
        if (entry.second.board.standInDue != none && entry.second.board.standInDue <= now)
            due.push_back(entry.first);
    for (int id : due) {
        auto found = tables_.find(id);
        if (found == tables_.end())
            continue;
        TableState& t = found->second;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - t.board.lastEvent).count();
        const int seat = StandInSeatLocked(t);
        // A card the worker has not chosen yet is played when it comes: the move stays due.
        if (seat >= 0 && t.board.playing && options_.naturalStandIns && !StandInCardReadyLocked(t))
            continue;
        t.board.standInDue = none;
        if (seat < 0)
            continue;
        LogLocked("table " + std::to_string(id) + ": the stand-in " + (t.board.playing ? "card" : "call") +
                  " of seat " + std::to_string(seat) + " " + std::to_string(waited) +
                  " ms after the table's last move");
        if (StandInMoveLocked(t))
            StandInsActLocked(t);
    }
    // The next move due, but none that waits for the worker (its card wakes the loop).
    auto next = std::chrono::steady_clock::time_point::max();
    for (const auto& entry : tables_) {
        const BoardState& b = entry.second.board;
        // A move past its time that waits for the worker is left out. Its time has gone by, so
        // returning it would wake the loop again at once, over and over, until the card came.
        const bool waiting = b.playing && b.cardAsked && b.cardAskedFor == b.play.Text() && !b.solvedCard;
        if (b.standInDue != none && !(waiting && b.standInDue <= now))
            next = std::min(next, b.standInDue);
    }
    return next;
}

void LocalServer::BidLocked(Connection& c, const ReceivedFrame& frame)
{
    TableState* t = TableOfLocked(c);
    Member* me = t ? MemberOfLocked(*t, c) : nullptr;
    int seat = 0, code = 0;
    // Read before the checks so that a refusal can repeat the seat and the code. Fields that can't
    // be read stay 0.
    const bool fields = IntField(frame, 1, seat) && IntField(frame, 2, code);
    // An operator calls for the seat the call names, which must be the seat to call.
    const bool anySeat = t && ActsForEverySeatLocked(c, *t);
    std::string why;
    if (!t || !me || Field(frame, 0) != t->setup.host)
        why = "not at that table";
    else if (!fields)
        why = "fields";
    else if (!t->board.active || t->board.playing)
        why = "no auction";
    else if ((anySeat ? seat : me->seat) != t->board.auction.NextSeat())
        why = "not the seat to call";
    else if (!t->board.auction.IsLegal(code))
        why = "not a legal call";
    if (!why.empty()) {
        LogLocked("call refused for connection " + std::to_string(c.id) + ": " + why);
        // The refusal has the form of a relayed call with 2 where an accepted one has 0, and goes
        // to the sender only.
        QueueLocked(c, OutMessage(CMD_BID).Add(Field(frame, 0)).Add(2).Add(seat).Add(code).Bytes());
        return;
    }
    // A player's call counts for their own seat, whatever seat the frame names; only an operator's
    // frame chooses it.
    ApplyCallLocked(*t, anySeat ? seat : me->seat, code);
    StandInsActLocked(*t);
}

void LocalServer::ChatLocked(Connection& c, const ReceivedFrame& frame)
{
    // Only the alert explanation is relayed so far: to the opponents and the onlookers.
    TableState* t = TableOfLocked(c);
    Member* me = t ? MemberOfLocked(*t, c) : nullptr;
    // Type 5 is the alert's explanation; every other type goes to RelayChatLocked, which also
    // serves users at no table.
    if (Field(frame, 0) != "5")
        return RelayChatLocked(c, frame);
    // An explanation from someone who isn't playing is dropped without an answer.
    if (!me || !IsPlayerSeat(me->seat))
        return;
    SendAlertLocked(*t, c.loginName, me->seat, Field(frame, 1));
}

void LocalServer::PlayCardLocked(Connection& c, const ReceivedFrame& frame)
{
    TableState* t = TableOfLocked(c);
    Member* me = t ? MemberOfLocked(*t, c) : nullptr;
    int seat = 0, index = 0;
    // An operator plays every seat's cards, and relays a trick led from any seat.
    const bool anySeat = t && ActsForEverySeatLocked(c, *t);
    // A working copy: LeadFrom may turn the lead to another seat for an operator, and a later test
    // can still refuse the card. The table's play is replaced only after all tests have passed.
    // Without a table an empty play stands in and the first test refuses.
    Play play = t ? t->board.play : Play();
    std::string why;
    if (!t || !me || Field(frame, 0) != t->setup.host)
        why = "not at that table";
    else if (!IntField(frame, 1, seat) || !IntField(frame, 2, index))
        why = "fields";
    else if (!t->board.active || !t->board.playing)
        why = "no play";
    else if (seat != play.NextSeat() && !(anySeat && play.LeadFrom(seat)))
        why = "not the seat to play";
    else if (!anySeat && me->seat != seat && !(seat == play.Dummy() && me->seat == play.Declarer()))
        why = "not the sender's hand";
    else if (!play.IsLegal(seat, index))
        why = "not a legal card";
    if (!why.empty()) {
        RefuseLocked(c, "card: " + why);
        return;
    }
    // Keeps a lead turned by LeadFrom; in the ordinary case the copy equals what was there.
    t->board.play = play;
    ApplyCardLocked(*t, seat, index);
    StandInsActLocked(*t);
}

// Only the host may ask, and only from a player seat. The table id must be the host's own table,
// and the number 0 or more, where 0 lets DealLocked count on.
void LocalServer::NewBoardLocked(Connection& c, const ReceivedFrame& frame)
{
    TableState* t = TableOfLocked(c);
    Member* me = t ? MemberOfLocked(*t, c) : nullptr;
    int tableId = 0, number = 0;
    if (!t || !me || t->setup.host != c.loginName || !IsPlayerSeat(me->seat) || !IntField(frame, 0, tableId) ||
        tableId != t->id || !IntField(frame, 1, number) || number < 0) {
        RefuseLocked(c, "new board: not the seated host of that table");
        return;
    }
    if (t->board.active) {
        // The running board is broken off: no record is made and nothing is scored. The table gets
        // the end of the game before the new deal, so that clients clear the old board first.
        t->board = BoardState();
        SendToTableLocked(*t, OutMessage(CMD_END_OF_GAME).Bytes());
    }
    DealLocked(*t, number);
}

} // namespace localserver

// The quick match: registration alone or with a partner, rounds of three boards at a table of
// their own with stand-ins in the free seats, and at a round's end the choice of a new round or
// stopping.
#include <algorithm>

#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "model/userstates.h"

namespace localserver {

namespace {

// Message numbers of the quick match: SRV_ codes are sent from here, CLI_ codes are what
// HandleQuickMatchLocked accepts. Both ends must agree on the values.
enum QuickMatchCode : int {
    SRV_CAROUSEL_AVAILABLE = 1020,
    SRV_CAROUSEL_PLAY_STATE = 1021,
    SRV_CAROUSEL_REGISTRATION_STATE = 1022,
    SRV_CAROUSEL_USER_SETTINGS = 1023,
    SRV_CAROUSEL_TABLEPLAYERS = 1042,
    CLI_CAROUSEL_PARTICIPATE = 2023,
    CLI_CAROUSEL_USER_SETTINGS = 2024,
};

// What a player is told about the round: IN_ROUND when a table is set up, CHOICES when its boards
// are done, ARRANGING when all concerned want another, NONE after stopping.
enum PlayState { PLAY_NONE = 0, PLAY_CHOICES = 1, PLAY_ARRANGING = 2, PLAY_IN_ROUND = 3 };
// A user without a partner becomes ALONE. One who names a connected partner is PENDING until that
// partner names them back, then both are PAIR. If the other side goes, PAIR or PENDING turns into
// PARTNER_LEFT.
enum Registration { REG_NONE = 0, REG_PENDING = 1, REG_ALONE = 2, REG_PAIR = 3, REG_PARTNER_LEFT = 4 };

constexpr int kBoardsPerRound = 3;
constexpr int kSeatNorth = 0, kSeatSouth = 2;
// SRV_CAROUSEL_TABLEPLAYERS bits of a seat: the side stays together; the player chose a new round.
constexpr int kKeepsSeat = 1, kNewRound = 2;

// On a missing field or one that is no number, returns false and leaves value as it was, so
// callers' defaults survive.
bool IntField(const ReceivedFrame& frame, size_t i, int& value)
{
    int32_t v = 0;
    if (i >= frame.fields.size() || !ParseInt(frame.fields[i], v))
        return false;
    value = v;
    return true;
}

// A missing field reads as empty, which lets callers fetch a text before they have checked the
// number of fields.
std::string Field(const ReceivedFrame& frame, size_t i)
{
    return i < frame.fields.size() ? frame.fields[i] : std::string();
}

std::string Registered(int state, const std::string& partner)
{
    return OutMessage(SRV_CAROUSEL_REGISTRATION_STATE).Add(state).Add(0).Add(partner).Bytes();
}

std::string PlayStateMessage(int state, bool flag)
{
    return OutMessage(SRV_CAROUSEL_PLAY_STATE).Add(state).Add(flag).Bytes();
}

} // namespace

// ---- the test API ----

int LocalServer::QuickMatchTableOf(const std::string& name) const
{
    // Takes the mutex itself, unlike the methods ending in Locked. std::mutex is not recursive, so
    // this must not be called by code that already holds it. The result 0 means the user is at no
    // quick-match table.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& c : connections_)
        if (c->fd >= 0 && c->loginName == name) {
            auto it = tables_.find(c->tableId);
            if (it != tables_.end() && it->second.setup.quickMatch)
                return it->first;
        }
    return 0;
}

bool LocalServer::QuickMatchPartnerLeaves(const std::string& name)
{
    {
        // The inner block ends the lock before Wake is called. False is returned, with nothing
        // changed, unless the user is connected and either paired or waiting for a partner.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = quickMatch_.find(name);
        Connection* c = ConnectionOfLocked(name);
        if (it == quickMatch_.end() || !c || (it->second.state != REG_PAIR && it->second.state != REG_PENDING))
            return false;
        it->second.state = REG_PARTNER_LEFT;
        it->second.newRound = false;
        LogLocked("quick match: the partner of " + name + " left");
        QueueLocked(*c, Registered(REG_PARTNER_LEFT, it->second.partner));
    }
    Wake();
    return true;
}

// ---- helpers ----

LocalServer::Connection* LocalServer::ConnectionOfLocked(const std::string& name)
{
    for (auto& c : connections_)
        if (c->fd >= 0 && c->loginName == name)
            return c.get();
    return nullptr;
}

// Gives 1 or 2 where the quick match is offered and 0 where it is not. The activity must be a
// competition, and an option outside 1 and 2 counts as off, so 3 gives 0. If the activity is not
// found but is the configured one, its type comes from options_.
int LocalServer::QuickMatchModeLocked(int activityId) const
{
    const ActivityInfo* activity = FindActivityLocked(activityId);
    const int type =
        activity ? activity->type : (activityId == options_.activityId ? options_.activityType : ACTIVITY_NONE);
    const int mode = options_.quickMatch;
    return type == ACTIVITY_COMPETITION && (mode == 1 || mode == 2) ? mode : 0;
}

void LocalServer::QuickMatchConfigLocked(Connection& c)
{
    const int mode = QuickMatchModeLocked(c.activityId);
    // Where the mode is 0 the client is sent nothing, rather than a message saying so.
    if (mode)
        QueueLocked(c, OutMessage(SRV_CAROUSEL_AVAILABLE).Add(mode).Add(false).Bytes());
}

// ---- messages ----

void LocalServer::HandleQuickMatchLocked(Connection& c, const ReceivedFrame& frame)
{
    if (frame.code == CLI_CAROUSEL_PARTICIPATE)
        QuickMatchParticipateLocked(c, frame);
    else if (frame.code == CLI_CAROUSEL_USER_SETTINGS)
        QuickMatchSettingLocked(c, frame);
}

// Registers the sender and, unless a connected partner still has to agree, starts the round at
// once. The fields are scoring method, partner and a third number. Every check comes before the
// entry is touched, so a refused request leaves an earlier registration as it was.
void LocalServer::QuickMatchParticipateLocked(Connection& c, const ReceivedFrame& frame)
{
    int method = 0, keep = 0;
    const std::string partner = Field(frame, 1);
    const int mode = QuickMatchModeLocked(c.activityId);
    std::string why;
    if (!mode)
        why = "not available in this activity";
    else if (frame.fields.size() != 3 || !IntField(frame, 0, method) || !IntField(frame, 2, keep))
        why = "fields";
    else if (method != -1 && method != 1 && method != 2)
        why = "no such scoring method";
    else if (method == 2 && mode != 2)
        why = "Butler not available";
    else if (partner == c.loginName)
        why = "one's own partner";
    else if (quickMatch_.count(c.loginName) && quickMatch_[c.loginName].state != REG_NONE)
        why = "registered already";
    if (!why.empty()) {
        RefuseLocked(c, "quick match: " + why);
        return;
    }
    QuickMatchEntry& me = quickMatch_[c.loginName];
    // Clears what an earlier registration may have left, such as settings or a wish for a new
    // round. Setting 1 then starts switched on when a partner is named.
    me = QuickMatchEntry();
    me.method = method;
    me.partner = partner;
    me.settings[0] = !partner.empty();
    if (partner.empty()) {
        me.state = REG_ALONE;
        LogLocked("quick match: " + c.loginName + " registered alone");
        QueueLocked(c, Registered(REG_ALONE, ""));
        QuickMatchStartRoundLocked({c.id}, "");
        return;
    }
    Connection* other = ConnectionOfLocked(partner);
    if (!other) {
        // Played by a stand-in of that name.
        me.state = REG_PAIR;
        LogLocked("quick match: " + c.loginName + " registered with " + partner + " (a stand-in)");
        QueueLocked(c, Registered(REG_PAIR, partner));
        QuickMatchStartRoundLocked({c.id}, partner);
        return;
    }
    auto theirs = quickMatch_.find(partner);
    // Both must name each other. If A names B, A waits; when B then names A, both become a pair.
    // If B names someone else, A goes on waiting.
    if (theirs != quickMatch_.end() && theirs->second.state == REG_PENDING && theirs->second.partner == c.loginName) {
        me.state = REG_PAIR;
        theirs->second.state = REG_PAIR;
        LogLocked("quick match: " + c.loginName + " and " + partner + " registered together");
        QueueLocked(c, Registered(REG_PAIR, partner));
        QueueLocked(*other, Registered(REG_PAIR, c.loginName));
        QuickMatchStartRoundLocked({c.id, other->id}, "");
        return;
    }
    me.state = REG_PENDING;
    LogLocked("quick match: " + c.loginName + " waits for " + partner);
    QueueLocked(c, Registered(REG_PENDING, partner));
}

// Settings 1 and 2 are switches that may need the other players' consent, 3 stops, and 4 asks for
// a new round. The sender must be registered or hold a player seat at a quick-match table; setting
// 4 needs both.
void LocalServer::QuickMatchSettingLocked(Connection& c, const ReceivedFrame& frame)
{
    int setting = 0, value = 0;
    auto entry = quickMatch_.find(c.loginName);
    const bool registered = entry != quickMatch_.end() && entry->second.state != REG_NONE;
    TableState* t = TableOfLocked(c);
    Member* me = t ? MemberOfLocked(*t, c) : nullptr;
    const bool player = t && t->setup.quickMatch && me && IsPlayerSeat(me->seat);
    std::string why;
    if (!registered && !player)
        why = "neither registered nor at a quick-match table";
    else if (frame.fields.size() != 2 || !IntField(frame, 0, setting) || !IntField(frame, 1, value) || value < 0 ||
             value > 1)
        why = "fields";
    else if (setting < 1 || setting > 4)
        why = "no such setting";
    else if (setting == 4 && (!registered || !player || t->board.active || t->scoredBoards < kBoardsPerRound))
        why = "no round has ended here";
    if (!why.empty()) {
        RefuseLocked(c, "quick match setting: " + why);
        return;
    }
    if (setting <= 2) {
        // At a quick-match table the request is put to the players concerned.
        if (value && player && !StartKeepVoteLocked(c, *t, me->seat, setting))
            return;
        if (registered)
            entry->second.settings[setting - 1] = value != 0;
        QueueLocked(c, OutMessage(SRV_CAROUSEL_USER_SETTINGS).Add(setting).Add(value != 0).Bytes());
        return;
    }
    if (setting == 3) {
        if (!value)
            return;
        // Stopping ends the registration; a partner playing along is told that the partner left.
        if (registered) {
            // Copied because the erase on the next line invalidates entry, and the partner's name
            // is needed afterwards.
            const QuickMatchEntry gone = entry->second;
            quickMatch_.erase(entry);
            auto theirs = quickMatch_.find(gone.partner);
            Connection* other = ConnectionOfLocked(gone.partner);
            // The other user is told only if their entry names the sender in return. When the
            // sender was still waiting and the partner had registered with someone else, that
            // registration is not disturbed.
            if (theirs != quickMatch_.end() && other && theirs->second.partner == c.loginName &&
                (theirs->second.state == REG_PAIR || theirs->second.state == REG_PENDING)) {
                theirs->second.state = REG_PARTNER_LEFT;
                theirs->second.newRound = false;
                QueueLocked(*other, Registered(REG_PARTNER_LEFT, c.loginName));
            }
        }
        LogLocked("quick match: " + c.loginName + " stops");
        // Sent even to a player who was not registered. Stopping does not take the player from the
        // table; the others there only get new flags.
        QueueLocked(c, PlayStateMessage(PLAY_NONE, false));
        QueueLocked(c, Registered(REG_NONE, ""));
        if (t && t->setup.quickMatch)
            QuickMatchTablePlayersLocked(*t);
        return;
    }
    // A new round: once every registered user playing at the table wants one, a new arrangement.
    entry->second.newRound = value != 0;
    // Comes before the loop, which may return early, so that the table sees this choice even while
    // others have not decided.
    QuickMatchTablePlayersLocked(*t);
    std::vector<int> group;
    std::string standInPartner;
    for (const auto& m : t->members) {
        if (!IsPlayerSeat(m.seat))
            continue;
        if (!m.connection) {
            if (m.name == entry->second.partner)
                standInPartner = m.name;
            continue;
        }
        auto it = quickMatch_.find(m.name);
        if (it == quickMatch_.end() || it->second.state == REG_NONE)
            continue;
        // One registered player who has not chosen ends the attempt; that player's own request
        // will run this loop again. A partner who left, or one not yet confirmed, also prevents
        // the new round. Connected players without a registration were passed over above and are
        // not taken along.
        if (!it->second.newRound || it->second.state == REG_PARTNER_LEFT || it->second.state == REG_PENDING)
            return;
        group.push_back(m.connection);
    }
    for (int id : group)
        if (Connection* player = FindConnectionLocked(id))
            QueueLocked(*player, PlayStateMessage(PLAY_ARRANGING, true));
    QuickMatchStartRoundLocked(group, group.size() == 1 ? standInPartner : std::string());
}

// ---- rounds ----

void LocalServer::QuickMatchStartRoundLocked(const std::vector<int>& connectionIds, const std::string& standInPartner)
{
    std::vector<Connection*> players;
    for (int id : connectionIds)
        if (Connection* c = FindConnectionLocked(id))
            players.push_back(c);
    if (players.empty())
        return;
    // Each player leaves the old table first, so that nobody is a member of two tables.
    for (Connection* c : players)
        if (c->tableId)
            LeaveTableLocked(*c, 0);
    const QuickMatchEntry& first = quickMatch_[players[0]->loginName];
    TableSetup s;
    s.activityId = players[0]->activityId;
    // The running number gives each table its own host name, which the movement messages use to
    // say which table is meant.
    s.host = "Pellquist " + std::to_string(nextQuickMatchTable_++);
    s.label = "Pellquist";
    s.scoring = first.method == 2 ? 2 : 1;
    s.boards = kBoardsPerRound;
    s.quickMatch = true;
    TableState fresh;
    fresh.id = nextTableId_++;
    fresh.setup = s;
    fresh.served = true; // closed when its last user leaves
    // fresh is copied into the map, and from here on t is the stored table. Changes to fresh would
    // have no effect.
    TableState& t = tables_[fresh.id] = fresh;
    LogLocked("quick match: table " + std::to_string(t.id) + " for a new round");
    AnnounceTableLocked(t);
    const int seats[2] = {kSeatSouth, kSeatNorth};
    // The bound of 2 matches the seats array: index 0 gives seat 2, South, and index 1 gives seat
    // 0, North.
    for (size_t i = 0; i < players.size() && i < 2; ++i) {
        Connection& c = *players[i];
        EnterTableLocked(c, t, 4);
        Member* m = MemberOfLocked(t, c);
        if (!m)
            continue;
        m->seat = seats[i];
        SendToTableLocked(t, OutMessage(CMD_USER_MOVEMENT)
                                 .Add(c.loginName)
                                 .Add(s.host)
                                 .Add(s.host)
                                 .Add(seats[i])
                                 .Add(6)
                                 .Add(0)
                                 .Add(false)
                                 .Bytes());
    }
    if (!standInPartner.empty() && !MemberAtLocked(t, kSeatNorth)) {
        t.members.push_back({standInPartner, 0, kSeatNorth});
        SendToTableLocked(t, OutMessage(CMD_USER_MOVEMENT)
                                 .Add(standInPartner)
                                 .Add(s.host)
                                 .Add(s.host)
                                 .Add(kSeatNorth)
                                 .Add(6)
                                 .Add(0)
                                 .Add(true)
                                 .Bytes());
    }
    FillSeatsLocked(t);
    for (Connection* c : players) {
        // A wish left from the last round would otherwise count as a choice at the end of this
        // one.
        quickMatch_[c->loginName].newRound = false;
        QueueLocked(*c, PlayStateMessage(PLAY_IN_ROUND, true));
    }
    QuickMatchTablePlayersLocked(t);
    DealLocked(t, 0);
}

// Called with the board already counted: at 1 or 2 scored boards the next is dealt, at 3 the
// registered players get their choices. Nothing more is dealt here; the next round comes from
// setting 4.
void LocalServer::QuickMatchBoardEndedLocked(TableState& t)
{
    if (t.scoredBoards < kBoardsPerRound) {
        DealLocked(t, 0);
        return;
    }
    LogLocked("quick match: table " + std::to_string(t.id) + " finished its round");
    for (const auto& m : t.members) {
        if (!m.connection || !IsPlayerSeat(m.seat))
            continue;
        auto it = quickMatch_.find(m.name);
        if (it == quickMatch_.end() || it->second.state == REG_NONE)
            continue;
        // Cleared before the choices are offered, so that each player has to decide anew.
        it->second.newRound = false;
        if (Connection* c = FindConnectionLocked(m.connection))
            QueueLocked(*c, PlayStateMessage(PLAY_CHOICES, true));
    }
    QuickMatchTablePlayersLocked(t);
}

void LocalServer::QuickMatchTablePlayersLocked(TableState& t)
{
    // The stand-ins always want another round; a pair registered together keeps its seats.
    int flags[4] = {0, 0, 0, 0};
    const bool roundOver = !t.board.active && t.scoredBoards >= kBoardsPerRound;
    for (const auto& m : t.members) {
        if (!IsPlayerSeat(m.seat))
            continue;
        if (!m.connection) {
            if (roundOver)
                flags[m.seat] |= kNewRound;
            auto partnerOf = std::find_if(quickMatch_.begin(), quickMatch_.end(), [&](const auto& e) {
                return e.second.state == REG_PAIR && e.second.partner == m.name;
            });
            if (partnerOf != quickMatch_.end())
                flags[m.seat] |= kKeepsSeat;
            continue;
        }
        auto it = quickMatch_.find(m.name);
        if (it == quickMatch_.end())
            continue;
        // The bits are combined with |=, so a paired player who wants another round shows 3. A
        // connected player without an entry keeps 0.
        if (it->second.newRound)
            flags[m.seat] |= kNewRound;
        if (it->second.state == REG_PAIR)
            flags[m.seat] |= kKeepsSeat;
    }
    SendToTableLocked(
        t, OutMessage(SRV_CAROUSEL_TABLEPLAYERS).Add(flags[0]).Add(flags[1]).Add(flags[2]).Add(flags[3]).Bytes());
}

} // namespace localserver

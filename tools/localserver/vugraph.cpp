// The stand-in's vugraph relays: every vugraph activity has a relay table whose four seats hold
// the relayed players; its operator starts and cancels boards there, names the players, sets the
// team names, the carry-over and the countdown to the start, stores and erases the result of each
// room, and restarts or finishes the match. Every one of these commands needs the operator flag or
// level 40 and is refused (logged, nothing sent) without it.
#include <cstdlib>
#include <map>
#include <set>

#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "model/userstates.h"

namespace localserver {

namespace {

// Code 45 works in both directions: the operator's command arrives with it, and the announcement
// to the activity leaves with it.
constexpr int kTimer = 45;
constexpr int kTimerVugraphStart = 4;
// This code and the next two are sent out to clients, while the codes in the 2000s below arrive as
// operator commands.
constexpr int kHistoryErase = 1011;
constexpr int kMatchCarryOver = 1012;
constexpr int kTeamNames = 1019;
constexpr int kRoomResultSet = 2009;
constexpr int kPlayerNameChange = 2010;
constexpr int kMatchRestart = 2011;
constexpr int kMatchFinish = 2012;
constexpr int kResultErase = 2013;
constexpr int kCarryOverSet = 2014;
constexpr int kTeamNamesSet = 2020;

constexpr const char* kRelayHost = "Relay";
const char* const kRelayPlayers[4] = {"Anna", "Bram", "Cees", "Dirk"};
// Bounds of what the operator may send.
constexpr int kMaxBoardNumber = 9999;
// Compared with std::string::size(), so it counts bytes: 30 pass, 31 are refused, and a multi-byte
// character uses up more than one.
constexpr size_t kMaxName = 30;
constexpr int kMaxCarryOver = 999;
constexpr int kMaxTimer = 7 * 86400;

// False for a missing field as well as for text that ParseInt refuses; value is then left
// untouched, so callers must check the result before relying on it.
bool IntAt(const ReceivedFrame& frame, size_t i, int& value)
{
    int32_t v = 0;
    if (i >= frame.fields.size() || !ParseInt(frame.fields[i], v))
        return false;
    value = v;
    return true;
}

// A missing field reads the same as an empty one, so commands where the difference matters check
// the number of fields first.
std::string TextAt(const ReceivedFrame& frame, size_t i)
{
    return i < frame.fields.size() ? frame.fields[i] : std::string();
}

} // namespace

// Made on first need by SetVugraphOperator or RelayTableLocked, so readers must allow for a null
// vugraph_. It is guarded by mutex_: the public methods take the lock, and those ending in Locked
// expect it to be held already.
struct LocalServer::VugraphState {
    struct RoomResult {
        // Zero marks a result that was never stored; the real id is given at the first store and
        // kept when the room's result is replaced.
        int id = 0;
        int contract = 0; // wire code, 811 passed out
        int penalty = 1;
        // A seat from 0 to 3, or -1 when the board was passed out, so test it before using it as
        // an index into the players.
        int declarer = -1;
        int tricks = 0;
        std::string lead;
        int score = 0;
    };
    struct RelayBoard {
        int id = 0;
        int dealer = 0;
        int vulnerability = 1;
        std::string deal;
        std::map<bool, RoomResult> rooms; // by closed room
    };
    struct Relay {
        int tableId = 0;
        // Indexed by seat. The names live here as well as in the table's members, so a table that
        // has to be made again, or a seat that is refilled, gets the operator's names and not the
        // defaults.
        std::string players[4] = {kRelayPlayers[0], kRelayPlayers[1], kRelayPlayers[2], kRelayPlayers[3]};
        std::map<int, RelayBoard> boards; // by board number
        // Its results count is not kept up to date on store or erase; VugraphMatchOf works it out
        // in the copy it returns.
        VugraphMatch match;
    };
    // Login names, valid for every vugraph activity at once and not tied to one relay.
    std::set<std::string> operators;
    std::map<int, Relay> relays; // by activity id
};

// ---- the test API ----

void LocalServer::SetVugraphOperator(const std::string& name, bool flag)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Clearing a flag may also come first, so the state is made for either value; erasing a name
    // that is not in the set does nothing.
    if (!vugraph_)
        vugraph_ = std::make_shared<VugraphState>();
    if (flag)
        vugraph_->operators.insert(name);
    else
        vugraph_->operators.erase(name);
}

bool LocalServer::IsVugraphOperatorLocked(const std::string& name) const
{
    return vugraph_ && vugraph_->operators.count(name) > 0;
}

bool LocalServer::IsRelayTableLocked(const TableState& t) const
{
    if (!vugraph_)
        return false;
    for (const auto& relay : vugraph_->relays)
        if (relay.second.tableId == t.id)
            return true;
    return false;
}

// Goes by the activity of the table, not the one the connection is in, and by the operator flag
// alone: a high privilege level without the flag does not count here.
bool LocalServer::ActsForEverySeatLocked(const Connection& c, const TableState& t) const
{
    const ActivityInfo* activity = FindActivityLocked(t.setup.activityId);
    return activity && activity->type == ACTIVITY_VUGRAPH && IsVugraphOperatorLocked(c.loginName);
}

// Returns a copy in which results is the number of stored room results: board 1 with both rooms
// and board 2 with one give 3. An activity without a relay yields a default VugraphMatch.
LocalServer::VugraphMatch LocalServer::VugraphMatchOf(int activityId) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!vugraph_)
        return VugraphMatch();
    auto found = vugraph_->relays.find(activityId);
    if (found == vugraph_->relays.end())
        return VugraphMatch();
    VugraphMatch match = found->second.match;
    match.results = 0;
    for (const auto& board : found->second.boards)
        match.results += static_cast<int>(board.second.rooms.size());
    return match;
}

// Not a plain lookup: it can create the table and refill its seats. It takes the lock itself, so
// code already holding mutex_ must call RelayTableLocked instead.
int LocalServer::RelayTable(int activityId)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return RelayTableLocked(activityId);
}

// The relay table of a vugraph activity, made when missing, with the four relayed players in
// their seats; 0 for any other activity.
int LocalServer::RelayTableLocked(int activityId)
{
    const ActivityInfo* activity = FindActivityLocked(activityId);
    if (!activity || activity->type != ACTIVITY_VUGRAPH)
        return 0;
    if (!vugraph_)
        vugraph_ = std::make_shared<VugraphState>();
    VugraphState::Relay& relay = vugraph_->relays[activityId];
    // Covers both a relay that never had a table (id 0) and one whose table has since gone from
    // tables_. The new table gets a fresh id, while boards, names and match data stay with the
    // relay.
    if (!relay.tableId || !tables_.count(relay.tableId)) {
        TableState t;
        t.id = nextTableId_++;
        t.setup.activityId = activityId;
        t.setup.host = kRelayHost;
        t.setup.scoring = 2;
        t.setup.label = "Relay";
        t.members.push_back({kRelayHost, 0, 5});
        tables_[t.id] = t;
        relay.tableId = t.id;
    }
    TableState& t = tables_[relay.tableId];
    // Runs on every call, not just after creation, so a seat left empty is given back to its
    // relayed player, while an occupied seat is left alone.
    for (int seat = 0; seat < 4; ++seat)
        if (!MemberAtLocked(t, seat))
            t.members.push_back({relay.players[seat], 0, seat});
    return relay.tableId;
}

// ---- dispatch ----

bool LocalServer::HandleVugraphLocked(Connection& c, const ReceivedFrame& frame)
{
    // False means the frame was not dealt with here. That covers clients not logged in, activities
    // of another type and codes that are not relay commands.
    if (c.loginName.empty())
        return false;
    const ActivityInfo* activity = FindActivityLocked(c.activityId);
    if (!activity || activity->type != ACTIVITY_VUGRAPH)
        return false;
    const int code = frame.code;
    // A new command must be added both here and to the switch below; a code missing from this list
    // returns false before the switch is reached.
    const bool relayCommand = code == CMD_NEW_BOARD || code == kTimer || code == kRoomResultSet ||
                              code == kPlayerNameChange || code == kMatchRestart || code == kMatchFinish ||
                              code == kResultErase || code == kCarryOverSet || code == kTeamNamesSet;
    // The relay table is there (with its players seated) before the lobby lists or joins it.
    const int tableId = RelayTableLocked(c.activityId);
    // A board at another table of the activity is that table's host's business.
    if (!relayCommand || (code == CMD_NEW_BOARD && c.tableId != tableId))
        return false;

    // Returns true because a refused command still counts as handled.
    auto refuse = [&](const std::string& why) {
        LogLocked("vugraph command " + std::to_string(code) + " from '" + c.loginName + "' refused: " + why);
        return true;
    };
    // Either the flag or the level is enough. The check comes after RelayTableLocked, so the table
    // exists even if the sender turns out to have no right.
    if (!IsVugraphOperatorLocked(c.loginName) && RightsOfLocked(c.loginName).privilegeLevel < PRIVILEGE_SUPERVISOR)
        return refuse("no right");
    // RelayTableLocked has already made vugraph_ and this entry, so the pointer is set and the
    // index finds the existing relay.
    VugraphState::Relay& relay = vugraph_->relays[c.activityId];
    VugraphMatch& match = relay.match;
    auto it = tables_.find(tableId);
    if (it == tables_.end())
        return refuse("no relay table");
    TableState& table = it->second;
    // An operator may store or erase results without being at the relay table; the extra send
    // gives him the answer too, and the test keeps him from getting it twice when he is there.
    auto toTableAndSender = [&](const std::string& raw) {
        SendToTableLocked(table, raw);
        if (c.tableId != table.id)
            QueueLocked(c, raw);
    };

    switch (code) {
    case CMD_NEW_BOARD: {
        int id = 0, number = -1;
        if (!IntAt(frame, 0, id) || !IntAt(frame, 1, number))
            return refuse("fields");
        if (id != table.id)
            return refuse("not the relay table");
        if (number < 0 || number > kMaxBoardNumber)
            return refuse("board number");
        // A running board is ended first for a new number as well as for a cancel. With board 7
        // active, number 0 just ends it, while number 8 ends it and then deals.
        if (table.board.active) {
            table.board = BoardState();
            SendToTableLocked(table, OutMessage(CMD_END_OF_GAME).Bytes());
        }
        if (number == 0) {
            LogLocked("relay table " + std::to_string(table.id) + ": board cancelled");
            return true;
        }
        DealLocked(table, number);
        // The active flag shows whether DealLocked dealt. On this refusal relay.boards is
        // unchanged, but a board that was running before has already been ended.
        if (!table.board.active)
            return refuse("the seats are not filled");
        // Recorded under its number with the table's board id, so a room result sent later for
        // that number is attached to the deal played here.
        VugraphState::RelayBoard& board = relay.boards[number];
        board.id = table.board.id;
        board.dealer = table.board.dealer;
        board.vulnerability = table.board.vulnerability;
        board.deal = DealText(table.board.deal, {true, true, true, true});
        return true;
    }
    case kPlayerNameChange: {
        int id = 0;
        if (!IntAt(frame, 0, id) || id != table.id || c.tableId != table.id)
            return refuse("not at the relay table");
        // The table id followed by four pairs of seat and name: pair i sits in fields 1 + 2i and 2
        // + 2i, so the last pair is in fields 7 and 8.
        if (frame.fields.size() != 9)
            return refuse("fields");
        // All four pairs are checked before the first is applied, so a bad last pair leaves every
        // name as it was. The second loop can therefore ignore the result of IntAt.
        for (int i = 0; i < 4; ++i) {
            int seat = -1;
            const std::string name = TextAt(frame, 2 + 2 * i);
            if (!IntAt(frame, 1 + 2 * i, seat) || !IsPlayerSeat(seat) || name.size() > kMaxName)
                return refuse("seat or name");
        }
        for (int i = 0; i < 4; ++i) {
            int seat = 0;
            IntAt(frame, 1 + 2 * i, seat);
            const std::string name = TextAt(frame, 2 + 2 * i);
            // An empty name keeps the present one, which lets the operator rename a single seat
            // although all four pairs must be sent.
            if (name.empty() || name == relay.players[seat])
                continue;
            Member* member = MemberAtLocked(table, seat);
            if (member && member->connection)
                continue; // a user sits there
            // Copied before it is overwritten, since the first of the two movement messages must
            // still carry the old name; the second then seats the new one.
            const std::string old = relay.players[seat];
            relay.players[seat] = name;
            if (member) {
                member->name = name;
                SendToTableLocked(table, OutMessage(CMD_USER_MOVEMENT)
                                             .Add(old)
                                             .Add(table.setup.host)
                                             .Add("")
                                             .Add(seat)
                                             .Add(5)
                                             .Add(7)
                                             .Add(true)
                                             .Bytes());
            } else {
                table.members.push_back({name, 0, seat});
            }
            SendToTableLocked(table, OutMessage(CMD_USER_MOVEMENT)
                                         .Add(name)
                                         .Add(table.setup.host)
                                         .Add(table.setup.host)
                                         .Add(seat)
                                         .Add(6)
                                         .Add(0)
                                         .Add(true)
                                         .Bytes());
        }
        return true;
    }
    case kTeamNamesSet: {
        if (frame.fields.size() != 4)
            return refuse("fields");
        // All four fields are checked before any is stored, so a refusal never leaves the names
        // half changed.
        for (const std::string& name : frame.fields)
            if (name.size() > kMaxName)
                return refuse("name too long");
        match.homeShortName = frame.fields[0];
        match.awayShortName = frame.fields[1];
        match.homeName = frame.fields[2];
        match.awayName = frame.fields[3];
        SendToActivityLocked(c.activityId, OutMessage(kTeamNames)
                                               .Add(match.homeShortName)
                                               .Add(match.awayShortName)
                                               .Add(match.homeName)
                                               .Add(match.awayName)
                                               .Bytes());
        return true;
    }
    case kCarryOverSet: {
        int home = 0, visitor = 0;
        // Both values may be negative: -999 to 999 is accepted, and one bad value refuses the
        // pair.
        if (!IntAt(frame, 0, home) || !IntAt(frame, 1, visitor) || std::abs(home) > kMaxCarryOver ||
            std::abs(visitor) > kMaxCarryOver)
            return refuse("carry-over");
        match.homeCarryOver = home;
        match.visitorCarryOver = visitor;
        SendToActivityLocked(c.activityId, OutMessage(kMatchCarryOver).Add(home).Add(visitor).Bytes());
        return true;
    }
    case kTimer: {
        int seconds = 0;
        // Accepts -1 up to 604800, which is seven days in seconds.
        if (!IntAt(frame, 0, seconds) || seconds < -1 || seconds > kMaxTimer)
            return refuse("seconds");
        match.timerSeconds = seconds;
        SendToActivityLocked(c.activityId, OutMessage(kTimer).Add(kTimerVugraphStart).Add(seconds).Bytes());
        return true;
    }
    case kMatchRestart:
        // Restart and finish only raise their counters and write to the log; boards, results and
        // carry-over stay, and nothing is sent.
        ++match.restarts;
        LogLocked("vugraph match of activity " + std::to_string(c.activityId) + " restarted");
        return true;
    case kMatchFinish:
        ++match.finishes;
        LogLocked("vugraph match of activity " + std::to_string(c.activityId) + " finished");
        return true;
    case kRoomResultSet: {
        int number = 0, contract = 0, penalty = 0, declarer = 0, tricks = 0, score = 0;
        // In order: board number, closed room flag, contract, penalty, declarer, tricks, lead,
        // score. The flag and the lead are read as text and checked below.
        if (frame.fields.size() != 8 || !IntAt(frame, 0, number) || !IntAt(frame, 2, contract) ||
            !IntAt(frame, 3, penalty) || !IntAt(frame, 4, declarer) || !IntAt(frame, 5, tricks) ||
            !IntAt(frame, 7, score))
            return refuse("fields");
        const std::string closedText = TextAt(frame, 1);
        const std::string lead = TextAt(frame, 6);
        // The operator's contract is two digits, level then strain: 43 gives level 4 and strain 3.
        // Zero stands for passed out and skips the range checks on both.
        const int level = contract / 10, strain = contract % 10;
        const bool passedOut = contract == 0;
        // Penalty, declarer and tricks must be in range even for a passed out board, though their
        // values are then replaced. The lead may be empty.
        if (number < 1 || number > kMaxBoardNumber || (closedText != "0" && closedText != "1") ||
            (!passedOut && (level < 1 || level > 7 || strain < 1 || strain > 5)) || penalty < 1 || penalty > 3 ||
            !IsPlayerSeat(declarer) || tricks < 0 || tricks > 13 || std::abs(score) > 10000 || lead.size() > 1 ||
            (lead.size() == 1 && (lead[0] < CardCode(1) || lead[0] > CardCode(52))))
            return refuse("values");
        const bool closed = closedText == "1";
        VugraphState::RelayBoard& board = relay.boards[number];
        // An id of 0 means the index above has just created the entry. Later results for this
        // number, from either room, then share the id and deal chosen here.
        if (board.id == 0) {
            // A board not played at the relay table: one of its own.
            board.id = nextBoardId_++;
            board.dealer = DealerOfBoard(number);
            board.vulnerability = VulnerabilityOfBoard(number);
            board.deal = DealText(RandomDeal(random_), {true, true, true, true});
        }
        VugraphState::RoomResult& result = board.rooms[closed];
        // Must be read before an id is given, as it tells a replacement from a first store; a
        // replacement keeps its id and goes out with the update flag set.
        const bool update = result.id != 0;
        if (!update)
            result.id = nextResultId_++;
        // Turns the operator's two digits into the wire code: 43 becomes 4 * 100 + 3 * 10 + 1 =
        // 431.
        result.contract = passedOut ? kPass : level * 100 + strain * 10 + 1;
        result.penalty = passedOut ? 1 : penalty;
        result.declarer = passedOut ? -1 : declarer;
        result.tricks = passedOut ? 0 : tricks;
        result.lead = passedOut ? std::string() : lead;
        result.score = passedOut ? 0 : score;
        LogLocked("vugraph result of board " + std::to_string(number) + (closed ? " closed" : " open") +
                  " room: " + std::to_string(result.contract) + " by " + std::to_string(result.declarer) + ", " +
                  std::to_string(result.tricks) + " tricks, " + std::to_string(result.score));

        // The board with both rooms' results, then the result itself with its room.
        OutMessage whole(SRV_BOARD_RESULT);
        whole.Add(board.id)
            .Add(0)
            .Add(2)
            .Add(number)
            .Add(board.dealer)
            .Add(board.vulnerability)
            .Add(board.deal)
            .Add(true)
            .Add(0);
        // The map is ordered by its bool key, so the open room comes before the closed one; a room
        // without a result adds nothing.
        for (const auto& room : board.rooms) {
            const VugraphState::RoomResult& r = room.second;
            // The test keeps the -1 of a passed out board from being used as an index; such a
            // result has an empty declarer name.
            const std::string declarerName = r.declarer >= 0 ? relay.players[r.declarer] : std::string();
            whole.Add(r.id)
                .Add(declarerName)
                .Add(r.contract)
                .Add(r.penalty)
                .Add(r.declarer)
                .Add(r.tricks)
                .Add(r.score)
                .Add(0)
                .Add(0)
                .Add(r.lead)
                .Add(1)
                .Add(room.first ? 1 : 0);
        }
        OutMessage history(CMD_HISTORY_RESULT);
        history.Add(update).Add(board.id).Add(result.id);
        for (const std::string& player : relay.players)
            history.Add(player);
        history.Add(result.declarer)
            .Add(result.contract)
            .Add(result.penalty)
            .Add(result.tricks)
            .Add(result.score)
            .Add(0)
            .Add(0)
            .Add("")
            .Add(result.lead)
            .Add(1)
            .Add(closed ? 1 : 0);
        toTableAndSender(whole.Bytes());
        toTableAndSender(history.Bytes());
        return true;
    }
    case kResultErase: {
        int boardId = 0, resultId = 0;
        if (!IntAt(frame, 0, boardId) || !IntAt(frame, 1, resultId))
            return refuse("fields");
        // Boards are keyed by number but the command names the board id, so all are searched. Both
        // ids must match, or the command is refused after the loop.
        for (auto& entry : relay.boards) {
            VugraphState::RelayBoard& board = entry.second;
            if (board.id != boardId)
                continue;
            for (auto room = board.rooms.begin(); room != board.rooms.end(); ++room) {
                if (room->second.id != resultId)
                    continue;
                // Erasing invalidates the iterator, which is why the case returns without going on
                // with the loop. The board itself stays, even with no results left, so a new
                // result for its number keeps the same deal.
                board.rooms.erase(room);
                LogLocked("vugraph result " + std::to_string(resultId) + " of board " + std::to_string(entry.first) +
                          " erased");
                toTableAndSender(OutMessage(kHistoryErase).Add(boardId).Add(resultId).Bytes());
                return true;
            }
        }
        return refuse("no such result");
    }
    default:
        return false;
    }
}

} // namespace localserver

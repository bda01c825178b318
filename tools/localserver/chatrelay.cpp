// The stand-in's chat relay: every chat line goes to the users its kind names, the sender's echo
// included, and what needs a right is refused from users without it. The alert explanation
// (kind 5) is relayed with the table's calls (tables.cpp).
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "model/userstates.h"

#include <set>

namespace localserver {

namespace {

constexpr int kSystemMessageUndelivered = 33;
constexpr int kReasonNotOnline = 5;
// Sent as the place of a line whose sender is not at a table.
const char* const kLobbyPlace = "#LOBBY#";

} // namespace

// Replaces both rights at once, and the next chat line already uses them. It takes mutex_ itself,
// so a thread that holds the mutex must not call it: std::mutex is not recursive.
void LocalServer::SetUserRights(const std::string& name, int privilegeLevel, bool director)
{
    std::lock_guard<std::mutex> lock(mutex_);
    userRights_[name] = Rights{privilegeLevel, director};
}

LocalServer::Rights LocalServer::RightsOfLocked(const std::string& name) const
{
    auto found = userRights_.find(name);
    if (found != userRights_.end())
        return found->second;
    // A user without an entry gets the server-wide level and is never a director.
    return Rights{options_.privilegeLevel, false};
}

void LocalServer::RelayChatLocked(Connection& c, const ReceivedFrame& frame)
{
    if (c.loginName.empty() || frame.fields.size() < 3) {
        LogLocked("chat on connection " + std::to_string(c.id) + " ignored: not logged in or too few fields");
        return;
    }
    // -1 matches no case, so a kind left unset is refused as unknown.
    int32_t kind = -1;
    ParseInt(frame.fields[0], kind);
    const std::string& text = frame.fields[1];
    const std::string& recipient = frame.fields[2];
    const Rights rights = RightsOfLocked(c.loginName);
    TableState* table = TableOfLocked(c);
    const ActivityInfo* activity = FindActivityLocked(c.activityId);

    // A refusal is only logged; the sender gets neither an answer nor an echo.
    auto refuse = [&](const std::string& why) {
        LogLocked("chat kind " + std::to_string(kind) + " from '" + c.loginName + "' refused: " + why);
    };
    // A set, so a connection that is found twice, such as the sender's own, still gets the line
    // once.
    std::set<Connection*> to{&c};
    auto addIf = [&](auto wanted) {
        for (auto& other : connections_)
            if (other->fd >= 0 && !other->loginName.empty() && wanted(*other))
                to.insert(other.get());
    };
    auto addMembers = [&](auto wanted) {
        for (const Member& m : table->members)
            if (m.connection && wanted(m))
                if (Connection* other = FindConnectionLocked(m.connection))
                    to.insert(other);
    };
    auto inLobby = [&](const Connection& o) { return o.activityId == c.activityId && o.tableId == 0; };

    switch (kind) {
    case 0: {
        addIf([&](const Connection& o) { return o.loginName == recipient; });
        // A stand-in at the sender's own table takes the line (and keeps it to itself).
        bool standIn = false;
        if (table)
            for (const Member& m : table->members)
                standIn = standIn || (!m.connection && m.name == recipient);
        if (to.size() == 1 && recipient != c.loginName && !standIn) {
            QueueLocked(
                c,
                OutMessage(CMD_SYSTEM_MESSAGE).Add(kSystemMessageUndelivered).Add(kReasonNotOnline).Add(text).Bytes());
            return;
        }
        break;
    }
    case 1:
        if (table)
            addMembers([](const Member&) { return true; });
        else
            addIf(inLobby);
        break;
    case 2:
        if (!table)
            return refuse("not at a table");
        // The sender is in the set already, so they see their own line from whatever seat they
        // hold.
        addMembers([](const Member& m) { return m.seat == 4 || m.seat == 5; });
        break;
    // Both kinds take the same path, and the kind sent with the line tells them apart. If nobody
    // at the table has the recipient's name, only the echo goes out.
    case 3:
    case 4:
        if (!table)
            return refuse("not at a table");
        addMembers([&](const Member& m) { return m.name == recipient; });
        break;
    // Goes to the lobby even when the sender sits at a table, where kind 1 would stay at the
    // table.
    case 6:
        addIf(inLobby);
        break;
    case 7:
        if (!activity || activity->type != ACTIVITY_TOURNAMENT)
            return refuse("not a tournament");
        addIf([&](const Connection& o) { return RightsOfLocked(o.loginName).director; });
        break;
    case 8:
        // Either right is enough: a director below supervisor level may send this, and so may a
        // supervisor who is no director.
        if (!rights.director && rights.privilegeLevel < PRIVILEGE_SUPERVISOR)
            return refuse("no right");
        addIf([](const Connection&) { return true; });
        break;
    default:
        return refuse("no such kind");
    }
    const std::string place = table ? table->setup.host : std::string(kLobbyPlace);
    // Built once, so the echo is identical to what the others get.
    const std::string line = OutMessage(CMD_CHAT)
                                 .Add(c.loginName)
                                 .Add(place)
                                 .Add(recipient)
                                 .Add(text)
                                 .Add(kind)
                                 .Add(rights.director ? 2 : 0)
                                 .Bytes();
    for (Connection* other : to)
        QueueLocked(*other, line);
}

void LocalServer::HandleChangeLabelLocked(Connection& c, const ReceivedFrame& frame)
{
    // A name without rights of its own is judged by the server-wide level, so a server set to
    // staff level or above lets such users through.
    if (RightsOfLocked(c.loginName).privilegeLevel < PRIVILEGE_STAFF) {
        LogLocked("label change from '" + c.loginName + "' refused: no right");
        return;
    }
    LogLocked("label from '" + c.loginName + "': " + frame.body);
}

} // namespace localserver

// The stand-in's chat relay: every chat line goes to the users its kind names, the sender's
// echo included, and the commands that need a right are refused from users without it. The
// stand-in has no tables yet: everybody is in the lobby of the one activity.
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"

#include <functional>
#include <vector>

namespace localserver {

namespace {

constexpr int kSystemMessageUndelivered = 33;
constexpr int kReasonNotOnline = 5;
const char* const kLobbyPlace = "#LOBBY#";

}  // namespace

void LocalServer::SetUserRights(const std::string& name, int privilegeLevel, bool director) {
  std::lock_guard<std::mutex> lock(mutex_);
  userRights_[name] = Rights{privilegeLevel, director};
}

LocalServer::Rights LocalServer::RightsOfLocked(const std::string& name) const {
  auto found = userRights_.find(name);
  if (found != userRights_.end()) return found->second;
  return Rights{options_.privilegeLevel, false};
}

void LocalServer::HandleChatLocked(Connection& c, const ReceivedFrame& frame) {
  if (c.loginName.empty()) {
    LogLocked("chat before log-in on connection " + std::to_string(c.id) + " ignored");
    return;
  }
  if (frame.fields.size() < 3) {
    LogLocked("chat with " + std::to_string(frame.fields.size()) + " fields ignored");
    return;
  }
  int32_t kind = -1;
  ParseInt(frame.fields[0], kind);
  const std::string& text = frame.fields[1];
  const std::string& recipient = frame.fields[2];
  const Rights rights = RightsOfLocked(c.loginName);
  const int role = rights.director ? 2 : 0;

  auto refuse = [&](const std::string& why) {
    LogLocked("chat kind " + std::to_string(kind) + " from '" + c.loginName + "' refused: " + why);
  };
  std::vector<Connection*> to;
  auto online = [&](const std::function<bool(const Connection&)>& wanted) {
    for (auto& other : connections_)
      if (other->fd >= 0 && !other->loginName.empty() && wanted(*other)) to.push_back(other.get());
  };

  switch (kind) {
    case 0:
      online([&](const Connection& o) { return o.loginName == recipient || &o == &c; });
      if (to.size() == 1 && recipient != c.loginName) {
        QueueLocked(c, OutMessage(CMD_SYSTEM_MESSAGE).Add(kSystemMessageUndelivered).Add(kReasonNotOnline).Add(text).Bytes());
        return;
      }
      break;
    case 1:
    case 6:
      online([](const Connection&) { return true; });
      break;
    case 7:
      if (options_.activityType != 3) return refuse("not a tournament");
      online([&](const Connection& o) { return &o == &c || RightsOfLocked(o.loginName).director; });
      break;
    case 8:
      if (!rights.director && rights.privilegeLevel < 40) return refuse("no right");
      online([](const Connection&) { return true; });
      break;
    default:
      // Kinds 2 to 5 belong to a table, and the stand-in has none yet; 9 is the server's own.
      return refuse("no table");
  }
  const std::string line =
      OutMessage(CMD_CHAT).Add(c.loginName).Add(kLobbyPlace).Add(recipient).Add(text).Add(kind).Add(role).Bytes();
  for (Connection* other : to) QueueLocked(*other, line);
}

void LocalServer::HandleChangeLabelLocked(Connection& c, const ReceivedFrame& frame) {
  if (RightsOfLocked(c.loginName).privilegeLevel < 30) {
    LogLocked("label change from '" + c.loginName + "' refused: no right");
    return;
  }
  LogLocked("label from '" + c.loginName + "': " + frame.body);
}

}  // namespace localserver

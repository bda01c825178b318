// A stand-in for the club's game server on 127.0.0.1, for tests and for trying the program out.
//
// One poll loop serves every connection. `Start` runs that loop on a service thread of its own so
// that a test can drive a client meanwhile; `Run` runs it in the calling thread (the executable).
// Everything a test may ask or change goes through the methods below, which are safe to call from
// any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "localserver/wire.h"

namespace localserver {

// What the stand-in answers at log-in.
struct ServerOptions {
  int loginResult = 0;          // 0, or 4 (accepted, earlier place kept)
  int privilegeLevel = 0;
  int loginValue = 0;
  std::string loginText = "Welcome";
  // CMD_CONFIG
  int activityId = 1;
  int activityType = 0;
  std::string activityName = "Free play";
  int maxLevel1 = 12;
  int maxLevel2 = 12;
  int evaluationSize = 10;
  int quickMatch = 0;
  int maxCode101Contacts = 50;
  // SRV_SERVER_VERSION
  int serverVersion = 60330;
  std::string serverVersionText;
  // CMD_USER_PARAMETERS: server levels for scoring methods 1 and 2
  int level1 = 0;
  int level2 = 0;
  // The loop stops by itself after this long without a connection or a received message.
  std::chrono::milliseconds idleLimit = std::chrono::minutes(30);
};

class LocalServer {
 public:
  LocalServer();
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0: a free port) and serves on a service thread.
  // False when the port cannot be bound or the server runs already.
  bool Start(uint16_t port = 0);
  // Listens and serves in the calling thread until `Stop` or the idle limit. False when the port
  // cannot be bound. `onListening` is called with the port once listening.
  bool Run(uint16_t port, const std::function<void(uint16_t)>& onListening = {});
  // Closes every connection and the listener and ends the loop. `Start` may follow again.
  void Stop();
  bool Running() const;
  uint16_t Port() const;

  void SetOptions(const ServerOptions& options);
  ServerOptions Options() const;
  // Refuses the log-in of this user name, or of any user giving this password, with the code.
  void RefuseUser(const std::string& name, int code, const std::string& text = "Refused");
  void RefusePassword(const std::string& password, int code, const std::string& text = "Refused");

  // Sends these exact bytes on every open connection.
  void Send(const std::string& raw);
  // After the ACK and the built-in reply to every message of `code`, also sends these bytes.
  void AddReply(int code, const std::string& raw);
  void ClearReplies();
  // A silent server reads and logs but sends nothing of its own accord (no ACK, no replies).
  void SetSilent(bool silent);
  // Closes every client connection now; the listener stays open.
  void DropConnections();

  // ---- chat relay (chatrelay.cpp) ----
  // The rights of one user from the next log-in on: the privilege level sent at log-in (in place
  // of the options' level) and the director flag (user parameter 4).
  void SetUserRights(const std::string& name, int privilegeLevel, bool director);

  // Every message received so far, in order, over all connections.
  std::vector<ReceivedFrame> Frames() const;
  std::vector<ReceivedFrame> FramesWithCode(int code) const;
  void ClearFrames();
  // Log lines: "R <conn>: <text>" received, "S <conn>: <text>" sent, other notes; passwords masked.
  std::vector<std::string> LogLines() const;
  // Also writes every log line to this stream as it happens (the executable: stderr).
  void SetLogStream(FILE* stream);

  // Waits until `count` messages with `code` have arrived in all, or the time is up.
  bool WaitForCode(int code, size_t count = 1, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Waits until the number of open connections is `count`, or the time is up.
  bool WaitForConnections(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  int OpenConnections() const;
  int AcceptedConnections() const;

 private:
  struct Connection;

  bool Listen(uint16_t port);
  void Loop();
  void Wake();
  void AcceptLocked();
  void ReadLocked(Connection& c);
  void FlushLocked(Connection& c);
  void HandleLocked(Connection& c, const ReceivedFrame& frame);
  void HandleLoginLocked(Connection& c, const ReceivedFrame& frame);
  // Chat relay (chatrelay.cpp): CMD_CHAT to the users its kind names, CMD_CHANGE_LABEL by right.
  void HandleChatLocked(Connection& c, const ReceivedFrame& frame);
  void HandleChangeLabelLocked(Connection& c, const ReceivedFrame& frame);
  struct Rights {
    int privilegeLevel = 0;
    bool director = false;
  };
  Rights RightsOfLocked(const std::string& name) const;
  void QueueLocked(Connection& c, const std::string& raw);
  void CloseLocked(Connection& c, const std::string& why);
  void LogLocked(const std::string& line);
  void CloseAllLocked();

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::thread thread_;
  bool running_ = false;
  bool stopRequested_ = false;
  int listenFd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  uint16_t port_ = 0;
  ServerOptions options_;
  std::map<std::string, std::pair<int, std::string>> refusedUsers_;
  std::map<std::string, std::pair<int, std::string>> refusedPasswords_;
  std::multimap<int, std::string> replies_;
  std::map<std::string, Rights> userRights_;
  bool silent_ = false;
  std::vector<std::unique_ptr<Connection>> connections_;
  int accepted_ = 0;
  std::vector<ReceivedFrame> frames_;
  std::vector<std::string> log_;
  FILE* logStream_ = nullptr;
  std::chrono::steady_clock::time_point lastActivity_;
};

}  // namespace localserver

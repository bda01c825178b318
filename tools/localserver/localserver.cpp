/*
 * Serves clients over loopback TCP from a single poll loop that owns the sockets. Bytes read from
 * a connection are cut into messages, which are recorded, acknowledged and handed to the handler
 * that takes them; replies collect in the connection's output buffer and are flushed at the end of
 * the turn. One mutex guards the shared state: the public methods take it, the methods ending in
 * Locked expect it held, and the loop gives it up only while it polls. Other threads leave their
 * requests in that state and wake the loop through a pipe. Listen must succeed before Loop runs,
 * and Loop closes everything on its way out.
 */
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "localserver/solver.h"
#include "model/userstates.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace localserver {

namespace {
constexpr size_t kMaxPending = 1000000; // bytes held from one client without an end byte
}

LocalServer::LocalServer()
    : activities_(DefaultActivities()), random_(std::random_device{}()), standInSeed_(std::random_device{}()),
      worker_(SolverThreads())
{
    TableSetup robin;
    robin.host = "Robin";
    robin.label = "Relaxed play";
    AddTable(robin);
    TableSetup rowan;
    rowan.host = "Rowan";
    rowan.label = "Practice";
    // Scoring 2 is IMPs; the first table keeps the default 1, matchpoints.
    rowan.scoring = 2;
    AddTable(rowan);
}

// The service thread uses the members, so it must have ended before they are destroyed; destroying
// a std::thread that is still joinable would also end the program.
LocalServer::~LocalServer()
{
    Stop();
}

// Opens the listener and the wake-up pipe. The members are set only after both exist, so a failure
// closes what was opened and leaves the server stopped and ready for another try.
bool LocalServer::Listen(uint16_t port)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_)
        return false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    int one = 1;
    // Lets a restarted server bind its port again while old connections to it are still in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return false;
    }
    socklen_t len = sizeof addr;
    // With port 0 the system picks a free port, and only the bound socket can tell which one.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int pipeFds[2];
    // Both ends must be non-blocking: the loop reads until the pipe is empty, and Wake writes
    // while it holds the mutex.
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        close(fd);
        return false;
    }
    listenFd_ = fd;
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    port_ = ntohs(addr.sin_port);
    running_ = true;
    // Clears the request of an earlier Stop, without which a second Start would end at once. Doing
    // it here and not in Loop keeps a Stop that arrives between the two.
    stopRequested_ = false;
    lastActivity_ = std::chrono::steady_clock::now();
    LogLocked("listening on 127.0.0.1:" + std::to_string(port_));
    return true;
}

bool LocalServer::Start(uint16_t port)
{
    if (thread_.joinable()) {
        // The thread stays joinable after the loop has ended, for instance at the idle limit. It
        // has to be joined before `thread_` is assigned again, as assigning to a joinable
        // std::thread ends the program.
        if (Running())
            return false;
        thread_.join(); // the loop ended by itself
    }
    if (!Listen(port))
        return false;
    thread_ = std::thread([this] { Loop(); });
    return true;
}

bool LocalServer::Run(uint16_t port, const std::function<void(uint16_t)>& onListening)
{
    if (!Listen(port))
        return false;
    // The callback runs without the mutex, so it may call the public methods; connections made
    // meanwhile wait in the listen queue until Loop starts.
    if (onListening)
        onListening(Port());
    Loop();
    return true;
}

void LocalServer::Stop()
{
    {
        // The lock ends with this block because Wake takes the same mutex, which is not recursive,
        // and the loop needs it to finish before the join can return.
        std::lock_guard<std::mutex> lock(mutex_);
        stopRequested_ = true;
    }
    Wake();
    // A thread cannot join itself, so a Stop from the service thread only leaves the request. With
    // Run there is no service thread either, and Stop returns without waiting for the loop to end.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

bool LocalServer::Running() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

uint16_t LocalServer::Port() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return port_;
}

void LocalServer::SetOptions(const ServerOptions& options)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        options_ = options;
        // Seed 0 leaves both random sources as they are; another seed restarts them, so the same
        // seed gives the same sequence again.
        if (options.seed) {
            random_.seed(options.seed);
            standInSeed_ = options.seed;
        }
    }
    // The loop may be sleeping on a timeout worked out from the old options.
    Wake();
}

ServerOptions LocalServer::Options() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return options_;
}

void LocalServer::RefuseUser(const std::string& name, int code, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refusedUsers_[name] = {code, text};
}

void LocalServer::RefusePassword(const std::string& password, int code, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refusedPasswords_[password] = {code, text};
}

// Only queues the bytes; the loop sends them after the wake-up. Going silent does not hold them
// back, since that flag is looked at only when a message is handled.
void LocalServer::Send(const std::string& raw)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& c : connections_)
            QueueLocked(*c, raw);
    }
    Wake();
}

void LocalServer::AddReply(int code, const std::string& raw)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Several replies may be kept for one code; a multimap holds them in the order they were
    // added, and they are sent in that order.
    replies_.emplace(code, raw);
}

void LocalServer::ClearReplies()
{
    std::lock_guard<std::mutex> lock(mutex_);
    replies_.clear();
}

void LocalServer::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
    LogLocked(silent ? "going silent" : "speaking again");
}

// Only marks the connections, because closing belongs to the loop. The call can return before they
// are gone; WaitForConnections with 0 waits for that.
void LocalServer::DropConnections()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& c : connections_)
            c->dropRequested = true;
    }
    Wake();
}

std::vector<ReceivedFrame> LocalServer::Frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

std::vector<ReceivedFrame> LocalServer::FramesWithCode(int code) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ReceivedFrame> out;
    for (const auto& f : frames_)
        if (f.valid && f.code == code)
            out.push_back(f);
    return out;
}

void LocalServer::ClearFrames()
{
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.clear();
}

std::vector<std::string> LocalServer::LogLines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

void LocalServer::SetLogStream(FILE* stream)
{
    std::lock_guard<std::mutex> lock(mutex_);
    logStream_ = stream;
}

// Counts the messages still held in `frames_`, so ones that came before the call count too and
// ClearFrames starts the count afresh. The loop keeps the mutex from reading a message until its
// next poll, so the built-in replies have been queued by the time a waiting caller sees the
// message.
bool LocalServer::WaitForCode(int code, size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        return static_cast<size_t>(std::count_if(frames_.begin(), frames_.end(), [&](const ReceivedFrame& f) {
                   return f.valid && f.code == code;
               })) >= count;
    });
}

bool LocalServer::WaitForConnections(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return static_cast<int>(connections_.size()) == count; });
}

int LocalServer::OpenConnections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(connections_.size());
}

int LocalServer::AcceptedConnections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return accepted_;
}

// Takes the mutex itself, so the caller must not hold it. Without a running server the descriptor
// is -1 and nothing is written; a write that fails because the pipe is full loses nothing, as the
// bytes already there wake the loop.
void LocalServer::Wake()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (wakeWrite_ >= 0) {
        char b = 1;
        ssize_t ignored = write(wakeWrite_, &b, 1);
        (void)ignored;
    }
}

void LocalServer::LogLocked(const std::string& line)
{
    log_.push_back(line);
    if (logStream_) {
        std::fprintf(logStream_, "%s\n", line.c_str());
        std::fflush(logStream_);
    }
}

// Appends to the output buffer; FlushLocked does the sending. What is queued for a closed
// connection is dropped and not logged.
void LocalServer::QueueLocked(Connection& c, const std::string& raw)
{
    if (c.fd < 0)
        return;
    c.out += raw;
    LogLocked("S " + std::to_string(c.id) + ": " + LogText(raw));
}

// Closes the socket but leaves the object in `connections_`, marked by fd -1, until the loop
// removes it, so references held further up the call stack stay valid.
void LocalServer::CloseLocked(Connection& c, const std::string& why)
{
    if (c.fd < 0)
        return;
    close(c.fd);
    // This must come before leaving the table: messages queued to this connection on the way out
    // are then dropped, and a second close returns at once.
    c.fd = -1;
    LogLocked("connection " + std::to_string(c.id) + " closed: " + why);
    if (c.tableId)
        LeaveTableLocked(c, 5);
}

void LocalServer::CloseAllLocked()
{
    for (auto& c : connections_)
        CloseLocked(*c, "server stopped");
    connections_.clear();
    if (listenFd_ >= 0)
        close(listenFd_);
    if (wakeRead_ >= 0)
        close(wakeRead_);
    if (wakeWrite_ >= 0)
        close(wakeWrite_);
    // With -1 here a later Wake writes nothing, instead of writing to a number the system may have
    // given to another file.
    listenFd_ = wakeRead_ = wakeWrite_ = -1;
    // From here on Listen accepts a new start; the notification below lets waiting callers look at
    // the empty connection list.
    running_ = false;
    worker_.DropAll();
    LogLocked("stopped");
    changed_.notify_all();
}

void LocalServer::AcceptLocked()
{
    // One poll event can stand for several waiting clients, so this accepts until the non-blocking
    // listener has none left.
    for (;;) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        int one = 1;
        // Small messages go out at once instead of being held back to be joined with later ones.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->id = ++accepted_;
        LogLocked("connection " + std::to_string(c->id) + " opened");
        connections_.push_back(std::move(c));
        lastActivity_ = std::chrono::steady_clock::now();
        changed_.notify_all();
    }
}

// Empties the socket first and cuts the messages afterwards. Messages that arrived just before the
// client closed are therefore still recorded and handled, though replies to them are dropped.
void LocalServer::ReadLocked(Connection& c)
{
    char buf[65536];
    for (;;) {
        ssize_t n = recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            c.in.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n == 0) {
            CloseLocked(c, "by the client");
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            CloseLocked(c, std::string("read error: ") + std::strerror(errno));
        break;
    }
    ReceivedFrame frame;
    // An unfinished message at the end stays in `c.in` and is completed by a later read.
    while (CutClientFrame(c.in, frame)) {
        frame.connection = c.id;
        HandleLocked(c, frame);
    }
    // Checked after the cutting, so only the unfinished rest counts: many complete messages may
    // add up to more than the limit in one read.
    if (c.in.size() > kMaxPending) {
        LogLocked("connection " + std::to_string(c.id) + ": " + std::to_string(c.in.size()) +
                  " bytes without an end byte");
        CloseLocked(c, "message too long");
    }
}

// Sends as much as the socket takes. The rest stays in `c.out`, and the loop then polls for
// POLLOUT and comes back here.
void LocalServer::FlushLocked(Connection& c)
{
    while (c.fd >= 0 && !c.out.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and could end the process; with it the error comes back and closes just this connection.
        ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.out.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        CloseLocked(c, std::string("write error: ") + std::strerror(errno));
    }
    // Reached with an empty buffer only when everything was sent, so a client that logs out is
    // sent its acknowledgement before the close.
    if (c.fd >= 0 && c.out.empty() && c.closeAfterFlush)
        CloseLocked(c, "done");
}

void LocalServer::HandleLocked(Connection& c, const ReceivedFrame& frame)
{
    lastActivity_ = std::chrono::steady_clock::now();
    LogLocked("R " + std::to_string(c.id) + ": " + LogText(frame));
    frames_.push_back(frame);
    changed_.notify_all();
    // An unreadable message stays in Frames() but gets no acknowledgement, and FramesWithCode and
    // WaitForCode pass over it.
    if (!frame.valid) {
        LogLocked("connection " + std::to_string(c.id) + ": unreadable message ignored");
        return;
    }
    // Sequence 0 is the response-time record: logged, never acknowledged.
    if (frame.sequence == 0 || silent_)
        return;
    // The acknowledgement is queued before any handler runs, so it precedes every reply to the
    // message.
    QueueLocked(c, AckFrame(frame.sequence));
    switch (frame.code) {
    case CMD_LOGIN:
        HandleLoginLocked(c, frame);
        break;
    case CMD_LOGOUT:
        c.closeAfterFlush = true;
        break;
    case CMD_CHANGE_LABEL:
        HandleChangeLabelLocked(c, frame);
        break;
    // The handlers are asked in turn and the first to return true ends the search, so their order
    // decides who gets a code that two of them could take. A message nobody takes has still been
    // acknowledged and still gets the added replies.
    default:
        // Vugraph takes only what comes from a vugraph activity, so it goes first.
        if (HandleVugraphLocked(c, frame))
            break;
        if (HandleTournamentLocked(c, frame))
            break;
        if (HandleLobbyLocked(c, frame))
            break;
        if (HandlePeopleLocked(c, frame))
            break;
        if (HandleCardsLocked(c, frame))
            break;
        if (HandleResultsLocked(c, frame))
            break;
        if (HandleVotesLocked(c, frame))
            break;
        break;
    }
    auto range = replies_.equal_range(frame.code);
    for (auto it = range.first; it != range.second; ++it)
        QueueLocked(c, it->second);
}

void LocalServer::HandleLoginLocked(Connection& c, const ReceivedFrame& frame)
{
    const std::string name = frame.fields.size() > 0 ? frame.fields[0] : std::string();
    const std::string password = frame.fields.size() > 1 ? frame.fields[1] : std::string();
    if (frame.fields.size() != 6)
        LogLocked("connection " + std::to_string(c.id) + ": log-in with " + std::to_string(frame.fields.size()) +
                  " fields");
    // Points into one of the maps, which cannot change while the mutex is held. When both the name
    // and the password are refused, the name's code and text are used.
    const std::pair<int, std::string>* refused = nullptr;
    auto user = refusedUsers_.find(name);
    auto pass = refusedPasswords_.find(password);
    if (user != refusedUsers_.end())
        refused = &user->second;
    else if (pass != refusedPasswords_.end())
        refused = &pass->second;
    if (refused) {
        LogLocked("log-in of '" + name + "' refused with " + std::to_string(refused->first));
        QueueLocked(c, OutMessage(CMD_LOGIN).Add(refused->first).Add(refused->second).Bytes());
        return;
    }
    // A second log-in to an account ends the older connection.
    for (auto& other : connections_) {
        // The older connection stays open until its message is sent; clearing its name at once
        // keeps two connections from holding the same account meanwhile.
        if (other.get() != &c && other->fd >= 0 && !other->loginName.empty() && other->loginName == name) {
            QueueLocked(*other, OutMessage(CMD_SYSTEM_MESSAGE).Add(4).Bytes());
            other->closeAfterFlush = true;
            other->loginName.clear();
        }
    }
    // A log-in on a connection that already sits at a table leaves it first, while `loginName` is
    // still the former user's.
    if (c.tableId)
        LeaveTableLocked(c, 0);
    c.loginName = name;
    c.activityId = options_.activityId;
    const ServerOptions& o = options_;
    LogLocked("log-in of '" + name + "' accepted");
    // Rights are looked up here, at log-in, so a change by SetUserRights reaches a user who is
    // already in only at the next log-in.
    const Rights rights = RightsOfLocked(name);
    if (!o.loginReplyRaw.empty())
        QueueLocked(c, o.loginReplyRaw);
    else
        QueueLocked(c, OutMessage(CMD_LOGIN)
                           .Add(o.loginResult)
                           .Add(name)
                           .Add(rights.privilegeLevel)
                           .Add(o.loginValue)
                           .Add(o.loginText)
                           .Bytes());
    QueueLocked(c, OutMessage(CMD_CONFIG)
                       .Add(o.activityId)
                       .Add(o.activityType)
                       .Add(o.activityName)
                       .Add(o.maxLevel1)
                       .Add(o.maxLevel2)
                       .Add(o.evaluationSize)
                       .Add(0)
                       .Add(0)
                       .Add(QuickMatchModeLocked(c.activityId))
                       .Add(o.maxCode101Contacts)
                       .Bytes());
    QuickMatchConfigLocked(c);
    OutMessage version(SRV_SERVER_VERSION);
    version.Add(0).Add(o.serverVersion);
    if (!o.serverVersionText.empty())
        version.Add(o.serverVersionText);
    QueueLocked(c, version.Bytes());
    // The parameters go as pairs of number and value. A director with the default levels, and no
    // other flag, gets 5, 1, 6, 1, 4, 1.
    OutMessage parameters(CMD_USER_PARAMETERS);
    parameters.Add(5).Add(o.level1).Add(6).Add(o.level2);
    if (rights.director)
        parameters.Add(4).Add(1);
    auto assigns = directorAssigners_.find(name);
    if (assigns != directorAssigners_.end() && assigns->second)
        parameters.Add(8).Add(1);
    // The operator flag holds in the vugraph activities, where the relays are.
    const ActivityInfo* activity = FindActivityLocked(c.activityId);
    // When the activity is not in the club's list, the type from the options decides.
    if (IsVugraphOperatorLocked(name) && (activity ? activity->type : o.activityType) == ACTIVITY_VUGRAPH)
        parameters.Add(2).Add(1);
    QueueLocked(c, parameters.Bytes());
    QueueLocked(c, OutMessage(SRV_CONTACTS).Add(true).Bytes());
    // The club's activities, so that the tables window fills with the current activity's tables.
    ActivityListLocked(c);
    WelcomeMemberLocked(c);
    // Result 4 means that the earlier place was kept; this message then closes the log-in
    // sequence.
    if (o.loginResult == 4)
        QueueLocked(c, OutMessage(SRV_ACTIVITY_RECONNECT_FINISHED).Bytes());
}

// Each turn makes the moves that are due, polls, reads, accepts, flushes and removes closed
// connections. It ends on a stop request, at the idle limit or when poll fails, and in each case
// everything is closed.
void LocalServer::Loop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    std::vector<pollfd> fds;
    while (!stopRequested_) {
        auto now = std::chrono::steady_clock::now();
        auto idle = now - lastActivity_;
        if (idle >= options_.idleLimit) {
            LogLocked("idle for too long, stopping");
            break;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(options_.idleLimit - idle).count();
        // The cast to milliseconds rounds down, so 1 is added: with 99.6 ms left the wait is 100
        // ms and not 99, which would wake the loop too early. The cap of 250 ms keeps the timed
        // work below going while no client sends anything.
        int timeout = static_cast<int>(std::min<long long>(left + 1, 250));
        TickStandInTablesLocked();
        const auto nextStandIn = PacedStandInsLocked();
        if (nextStandIn != std::chrono::steady_clock::time_point::max()) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextStandIn - std::chrono::steady_clock::now())
                    .count() +
                1;
            // The lower bound matters because a negative timeout makes poll wait without end: a
            // move 5 ms overdue gives -5 + 1 = -4, which becomes 0.
            timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(timeout, wait)));
        }

        // The order is fixed: entries 0, 1 and 2 are the wake-up pipe, the listener and the
        // worker, and connection i has entry i + 3.
        fds.clear();
        fds.push_back({wakeRead_, POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        // The worker's wake-up: a solve has finished.
        fds.push_back({worker_.WakeFd(), POLLIN, 0});
        for (auto& c : connections_) {
            // POLLOUT is asked for only with output waiting; an idle socket is nearly always
            // writable, and poll would return at once every time.
            short events = POLLIN;
            if (!c->out.empty())
                events |= POLLOUT;
            fds.push_back({c->fd, events, 0});
        }
        // This is the only stretch without the mutex, so other threads may queue bytes or set
        // flags here, but only the loop adds or removes connections.
        lock.unlock();
        int ready = poll(fds.data(), fds.size(), timeout);
        lock.lock();
        if (ready < 0 && errno != EINTR) {
            LogLocked(std::string("poll failed: ") + std::strerror(errno));
            break;
        }
        // Reads the pipe empty, so that many wake-ups cost one turn and none is left to end the
        // next poll early.
        if (fds[0].revents & POLLIN) {
            char drain[256];
            while (read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        // What the worker has solved goes to its tables.
        if (fds[2].revents & POLLIN)
            worker_.RunFinished();
        // Connections opened after the poll set was built have no entry yet.
        const size_t polled = fds.size() - 3;
        for (size_t i = 0; i < polled && i < connections_.size(); ++i) {
            Connection& c = *connections_[i];
            if (c.fd < 0)
                continue;
            short re = fds[i + 3].revents;
            // A hang-up or an error is read as well: recv then reports it, and ReadLocked closes
            // the connection.
            if (re & (POLLIN | POLLHUP | POLLERR))
                ReadLocked(c);
        }
        if (fds[1].revents & POLLIN)
            AcceptLocked();
        // Goes over all connections, not just those reported writable, so replies queued in this
        // turn leave without another poll. A dropped connection is closed without sending what it
        // still has queued.
        for (auto& c : connections_) {
            if (c->dropRequested) {
                c->dropRequested = false;
                CloseLocked(*c, "dropped by the test");
                continue;
            }
            FlushLocked(*c);
        }
        size_t before = connections_.size();
        // Closed connections are destroyed only here, when no handler holds a reference to one any
        // more.
        connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                          [](const std::unique_ptr<Connection>& c) { return c->fd < 0; }),
                           connections_.end());
        if (connections_.size() != before)
            changed_.notify_all();
        // Runs after the flush, so messages it queues go out in the next turn, when the waiting
        // output asks for POLLOUT.
        TournamentTickLocked();
    }
    CloseAllLocked();
}

} // namespace localserver

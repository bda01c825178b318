// The stand-in's tournaments: one per tournament activity, with its information, registration,
// participants and start countdown; the directors' commands, refused from users without the
// right; and rounds that seat the registered members with stand-ins and play on the round clock.
#include <algorithm>
#include <array>
#include <ctime>

#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "model/userstates.h"

namespace localserver {

namespace {

// Codes of this area.
enum TournamentCode : int {
    // This code travels both ways: a director sends it to set the round clock, and the server
    // sends it out with a timer kind and the seconds.
    CODE_TIMER = 45,
    CODE_TOURNAMENT_STATUS = 46,
    CODE_TOURNAMENT_PARAMETERS = 48,
    CODE_ADD_PARTICIPANT = 53,
    CODE_REPLACE_PLAYER = 54,
    CODE_MARK_REPLACE = 55,
    // The three codes from here go out: 1003 answers 2001, 1008 answers 2006, and 1009 answers
    // 2005 and also a director's change of the participant list.
    CODE_REGISTRATION_STATE = 1003,
    CODE_TOURNAMENT_INFO = 1008,
    CODE_PARTICIPANT_LIST = 1009,
    CODE_REGISTRATE = 2001,
    CODE_PARTICIPANTS_GET = 2005,
    CODE_INFO_GET = 2006,
    CODE_ADMIN_READY = 2007,
    CODE_DIRECTOR_ASSIGN = 2016,
    CODE_REMOVE_PARTICIPANT = 2022,
};

constexpr int kTimerStart = 1;
constexpr int kTimerRoundEnd = 2;
constexpr int kStatusRunning = 1, kStatusFinished = 4;
// Tournament system messages.
enum TournamentNotice : int {
    ROUND_START = 26,
    TOURNAMENT_START = 27,
    TOURNAMENT_END = 28,
    TOURNAMENT_RESULT = 29,
    TOURNAMENT_FINISHED = 32,
    ROUND_BOARDS_FINISHED = 74,
};
// Players are counted, not entries, so a pairs tournament holds 200 pairs at this limit.
constexpr int kMaxParticipants = 400; // names one tournament holds
constexpr size_t kMaxNameLength = 32;
constexpr size_t kRankingLines = 10; // entries named in the final ranking
// Indexed by seat number, 0 north to 3 west, when a round table is seated. A name here is a
// fallback: the member takes south, and entries of a pairs field overwrite the others.
const char* const kRoundStandIns[4] = {"Nora", "Elias", "Sanne", "Wout"};
// The partner a member registered without one plays with.
constexpr const char* kAssignedPartner = "Femke";
constexpr int kSouth = 2, kNorth = 0, kEast = 1, kWest = 3;

// False covers both a missing field and text that ParseInt does not take, and value then keeps
// what the caller gave it. Handlers can therefore chain several calls in one condition and refuse
// once.
bool IntAt(const ReceivedFrame& frame, size_t i, int& value)
{
    int32_t v = 0;
    if (i >= frame.fields.size() || !ParseInt(frame.fields[i], v))
        return false;
    value = v;
    return true;
}

// A missing field reads as empty text, which IsName refuses, so callers need no length check of
// their own.
std::string TextAt(const ReceivedFrame& frame, size_t i)
{
    return i < frame.fields.size() ? frame.fields[i] : std::string();
}

// A user name as the club takes it: not empty, no control bytes, bounded.
bool IsName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    // The cast matters where char is signed: the bytes of a non-ASCII letter would be negative,
    // count as less than 32 and make the name invalid. The length limit above counts bytes as
    // well, not letters.
    return std::none_of(name.begin(), name.end(), [](char ch) { return static_cast<unsigned char>(ch) < 32; });
}

// Gives local time in a fixed layout of 19 characters, well inside the buffer. localtime_r fills
// the caller's own struct, so threads do not share a result.
std::string StartText(std::chrono::system_clock::time_point start)
{
    const std::time_t when = std::chrono::system_clock::to_time_t(start);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Whole seconds, cut towards zero, and negative once the start has passed by a second or more. A
// start 0.9 seconds ahead already gives 0, which TournamentTickLocked takes as due.
int SecondsUntil(std::chrono::system_clock::time_point start)
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(start - std::chrono::system_clock::now()).count());
}

// The pair (or the single player) a name belongs to: the index of its first name and the count.
std::pair<size_t, size_t> EntryOf(const std::vector<std::string>& names, int kind, const std::string& name)
{
    // Pairs stand two by two in the flat list, so in a pairs tournament index 5 belongs to the
    // entry starting at 4. With seven names, index 6 is an entry of one, which the min below
    // allows for. Whoever adds or removes names has to keep this alignment.
    const size_t size = kind == 2 ? 2 : 1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            const size_t first = i - i % size;
            return {first, std::min(size, names.size() - first)};
        }
    // An unknown name gives the end of the list and a count of 0. Callers use the count as a test
    // for taking part, and erasing such a range does nothing.
    return {names.size(), 0};
}

} // namespace

// ---- the test API ----

void LocalServer::SetTournament(const TournamentSetup& setup)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A fresh state replaces an earlier one completely, with its registrations, entries and
    // rounds. A negative secondsToStart means it is under way already and the tick plays no rounds
    // for it; 0 leaves the first round to the next tick.
    TournamentState t;
    t.setup = setup;
    t.start = std::chrono::system_clock::now() + std::chrono::seconds(setup.secondsToStart);
    t.started = setup.secondsToStart < 0;
    tournaments_[setup.activityId] = t;
}

std::vector<std::string> LocalServer::TournamentParticipants(int activityId) const
{
    // The lookup goes through find, not TournamentOfLocked, so asking does not create a default
    // tournament. The list is copied while the mutex is held and stays valid for the caller
    // afterwards.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = tournaments_.find(activityId);
    return it == tournaments_.end() ? std::vector<std::string>() : it->second.setup.participants;
}

// The flag is set or taken back by a director's CODE_ADMIN_READY and cleared when a round starts.
// An unknown tournament reads as not ready.
bool LocalServer::TournamentRoundReady(int activityId) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = tournaments_.find(activityId);
    return it != tournaments_.end() && it->second.roundReady;
}

// The value a director last set with CODE_TIMER, not the seconds still left: the running clock is
// roundEnd, and starting a round does not touch this number.
int LocalServer::TournamentTimer(int activityId) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = tournaments_.find(activityId);
    return it == tournaments_.end() ? 0 : it->second.timer;
}

// Starts the next round at once, whatever the start time, the round in play or the planned number
// of rounds. False means there is no such tournament activity.
bool LocalServer::StartTournamentRound(int activityId)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        TournamentState* t = TournamentOfLocked(activityId);
        if (!t)
            return false;
        StartRoundLocked(*t);
    }
    // Stands after the inner block so that mutex_ is released before anything is woken that may
    // want it.
    Wake();
    return true;
}

// This right covers CODE_DIRECTOR_ASSIGN alone and is separate from DirectorRightLocked, which
// guards the other director commands. A name without an entry here has no right.
void LocalServer::SetDirectorAssigner(const std::string& name, bool may)
{
    std::lock_guard<std::mutex> lock(mutex_);
    directorAssigners_[name] = may;
}

// ---- helpers ----

// The tournament of a tournament activity; a tournament activity without one set by a test gets a
// default: the second tournament activity of the list has started, the others open registration.
LocalServer::TournamentState* LocalServer::TournamentOfLocked(int activityId)
{
    auto it = tournaments_.find(activityId);
    if (it != tournaments_.end())
        return &it->second;
    const ActivityInfo* activity = FindActivityLocked(activityId);
    if (!activity || activity->type != ACTIVITY_TOURNAMENT)
        return nullptr;
    // Counts the tournament activities that come before this one, so the first has index 0.
    int index = 0;
    for (const auto& a : activities_) {
        if (a.id == activityId)
            break;
        if (a.type == ACTIVITY_TOURNAMENT)
            ++index;
    }
    TournamentState t;
    t.setup.activityId = activityId;
    t.setup.name = activity->name;
    t.setup.notice = "Stand-in tournament: register, then wait for the start in its lobby.";
    t.setup.participants = {"Nora", "Elias", "Sanne", "Wout"};
    t.setup.secondsToStart = options_.tournamentStartSeconds;
    // Odd indexes are the second, fourth and so on of the list. Their start lies ten minutes back,
    // which makes started true below while no round has been played, so the tick leaves them
    // alone.
    if (index % 2 == 1) {
        t.setup.secondsToStart = -600;
        t.setup.registrationOpen = false;
    }
    t.start = std::chrono::system_clock::now() + std::chrono::seconds(t.setup.secondsToStart);
    t.started = t.setup.secondsToStart < 0;
    // The pointer is to the stored copy in tournaments_, not to the local t, so changes made
    // through it last. From here on the tournament is also among those the tick walks.
    return &(tournaments_[activityId] = t);
}

// The right to direct: a tournament activity, and level 40 or the director flag.
bool LocalServer::DirectorRightLocked(const Connection& c)
{
    const ActivityInfo* activity = FindActivityLocked(c.activityId);
    if (!activity || activity->type != ACTIVITY_TOURNAMENT)
        return false;
    // Rights are looked up by login name on each call, so a change of rights counts from the next
    // command without a new login.
    const Rights rights = RightsOfLocked(c.loginName);
    return rights.director || rights.privilegeLevel >= PRIVILEGE_SUPERVISOR;
}

void LocalServer::TournamentInfoLocked(Connection& c, TournamentState& t)
{
    const TournamentSetup& s = t.setup;
    // The index operator creates a record for a user who has none yet. Its state 1 means not
    // registered, so merely asking for the information registers nobody.
    const Registration& r = t.registrations[c.loginName];
    const int size = s.kind == 2 ? 2 : 1;
    // Rounds up, so that a half-filled pair counts as an entry: seven names in a pairs tournament
    // give (7 + 1) / 2 = 4, and seven single players give 7.
    const int entries = (static_cast<int>(s.participants.size()) + size - 1) / size;
    // The fields are read by position, so their order is part of the message; the activity id
    // stands twice, and leaving one out would shift all that follow. Registration shows as open
    // only until the start, even if the setup still allows it.
    QueueLocked(c, OutMessage(CODE_TOURNAMENT_INFO)
                       .Add(s.activityId)
                       .Add(s.activityId)
                       .Add(s.name)
                       .Add(s.fee)
                       .Add(s.kind)
                       .Add(s.scoring)
                       .Add(t.round)
                       .Add(s.rounds)
                       .Add(s.boardsPerRound)
                       .Add(s.roundSeconds)
                       .Add(StartText(t.start))
                       .Add(SecondsUntil(t.start))
                       .Add(s.registrationOpen && !t.started)
                       .Add(s.levelFrom)
                       .Add(s.levelTo)
                       .Add(s.directors)
                       .Add(s.notice)
                       .Add(entries)
                       .Add(r.partner)
                       .Add(r.state)
                       .Add(r.payment)
                       .Bytes());
}

void LocalServer::ParticipantsLocked(Connection& c, TournamentState& t)
{
    OutMessage m(CODE_PARTICIPANT_LIST);
    m.Add(t.setup.activityId);
    // Names go out flat, without marks between entries; in a pairs tournament two neighbours form
    // a pair.
    for (const auto& name : t.setup.participants)
        m.Add(name);
    QueueLocked(c, m.Bytes());
}

// ---- dispatch ----

bool LocalServer::HandleTournamentLocked(Connection& c, const ReceivedFrame& frame)
{
    // False hands the frame back to the caller as not dealt with here, which is also the answer
    // for anyone not logged in. A refused command still returns true, because the refusal was its
    // answer.
    if (c.loginName.empty())
        return false;
    switch (frame.code) {
    case CODE_INFO_GET:
    case CODE_PARTICIPANTS_GET: {
        int id = 0;
        TournamentState* t = IntAt(frame, 0, id) ? TournamentOfLocked(id) : nullptr;
        if (!t) {
            RefuseLocked(c, "tournament: no tournament " + TextAt(frame, 0));
            return true;
        }
        if (frame.code == CODE_INFO_GET)
            TournamentInfoLocked(c, *t);
        else
            ParticipantsLocked(c, *t);
        return true;
    }
    case CODE_REGISTRATE:
        RegistrateLocked(c, frame);
        return true;
    case CODE_DIRECTOR_ASSIGN: {
        int id = 0, add = 0;
        TournamentState* t = IntAt(frame, 0, id) ? TournamentOfLocked(id) : nullptr;
        const std::string name = TextAt(frame, 2);
        // The right is tested before the fields, so a user without it gets the same refusal
        // however the frame is filled.
        auto may = directorAssigners_.find(c.loginName);
        if (may == directorAssigners_.end() || !may->second) {
            RefuseLocked(c, "director assignment from '" + c.loginName + "': no right");
            return true;
        }
        if (!t || !IntAt(frame, 1, add) || !IsName(name)) {
            RefuseLocked(c, "director assignment: fields");
            return true;
        }
        std::vector<std::string> directors;
        // The directors are kept as one text joined by \", \". In \"Nora, Elias\" the first piece
        // ends at 4 and the next starts at 6; after the last piece start passes the end and the
        // loop stops. Empty text gives no pieces.
        std::string& text = t->setup.directors;
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find(", ", start);
            if (end == std::string::npos)
                end = text.size();
            directors.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        // Taking the name out first serves both directions: removal is then finished, and adding a
        // director twice leaves one entry, moved to the end.
        directors.erase(std::remove(directors.begin(), directors.end(), name), directors.end());
        if (add)
            directors.push_back(name);
        text.clear();
        for (const auto& d : directors)
            text += (text.empty() ? "" : ", ") + d;
        LogLocked("tournament " + std::to_string(id) + ": directors now " + text);
        return true;
    }
    case CODE_ADD_PARTICIPANT:
    case CODE_REPLACE_PLAYER:
    case CODE_MARK_REPLACE:
    case CODE_REMOVE_PARTICIPANT:
    case CODE_ADMIN_READY:
    case CODE_TIMER:
        DirectorCommandLocked(c, frame);
        return true;
    case CMD_NEW_BOARD: {
        // A director's skip in a tournament; everyone else is under the table's own rules (a host's
        // new board). Undo follows the rules of the board's undo for directors too.
        if (!DirectorRightLocked(c))
            return false;
        // The table id in the frame must be that of the table the director sits at, so a late
        // command cannot end the board of another table.
        TableState* table = TableOfLocked(c);
        int tableId = 0;
        if (!table || !IntAt(frame, 0, tableId) || tableId != table->id) {
            RefuseLocked(c, "table command: not at that table");
            return true;
        }
        // Skip the board: end it unplayed and deal the next of the round.
        LogLocked("tournament: board skipped by director '" + c.loginName + "' at table " + std::to_string(tableId));
        // The board is cleared before the table is told that the game ended. Nothing is scored on
        // this path.
        if (table->board.active) {
            table->board = BoardState();
            SendToTableLocked(*table, OutMessage(CMD_END_OF_GAME).Bytes());
        }
        // Asking is not free of effects: for a round table it counts the next board as dealt. A
        // skipped board thus uses up one of the round, and after the last one, or when time is up,
        // no new board follows.
        if (RoundTableDealsLocked(*table))
            DealLocked(*table, 0);
        return true;
    }
    default:
        return false;
    }
}

// ---- registration ----

void LocalServer::RegistrateLocked(Connection& c, const ReceivedFrame& frame)
{
    int id = 0, action = 0, payment = 0;
    TournamentState* t = IntAt(frame, 0, id) ? TournamentOfLocked(id) : nullptr;
    const std::string partner = TextAt(frame, 2);
    // The payment field has to be present and between 0 and 3 for unregistering too. The partner
    // field may be empty, as it is judged only where a partner is needed.
    if (!t || !IntAt(frame, 1, action) || !IntAt(frame, 3, payment) || payment < 0 || payment > 3) {
        RefuseLocked(c, "registration: fields");
        return;
    }
    TournamentSetup& s = t->setup;
    // Refers to the stored record, so assigning to mine changes the registration itself. State 1
    // is not registered, 2 waits for an invited partner, 3 is registered with the name in the
    // list, 4 is registered without a partner.
    Registration& mine = t->registrations[c.loginName];
    std::vector<std::string>& names = s.participants;
    auto dropEntry = [&](const std::string& name) {
        // Removes the whole entry, so a partner leaves the list too and the remaining pairs stay
        // aligned. For states 2 and 4, whose names are not in the list, the range is empty and
        // nothing happens.
        const auto entry = EntryOf(names, s.kind, name);
        names.erase(names.begin() + static_cast<long>(entry.first),
                    names.begin() + static_cast<long>(entry.first + entry.second));
    };
    auto online = [&](const std::string& name) {
        // A negative fd marks a connection that is no longer in use, so its login name must not
        // count as present.
        for (auto& other : connections_)
            if (other->fd >= 0 && other->loginName == name)
                return true;
        return false;
    };
    switch (action) {
    case 1:
        if (mine.state == 1) {
            RefuseLocked(c, "unregistration: '" + c.loginName + "' is not registered");
            return;
        }
        // Must come before the record is reset only in the sense of one step: list and record
        // change together under the lock, and the reply below then reports the reset state.
        dropEntry(c.loginName);
        mine = Registration();
        LogLocked("tournament " + std::to_string(id) + ": '" + c.loginName + "' unregistered");
        break;
    case 2:
    case 4: {
        if (!s.registrationOpen || t->started) {
            RefuseLocked(c, "registration: closed");
            return;
        }
        if (mine.state != 1) {
            RefuseLocked(c, "registration: '" + c.loginName + "' is registered already");
            return;
        }
        // Room for two names is asked for whatever the kind or action: 398 names still pass, 399
        // are refused.
        if (static_cast<int>(names.size()) + 2 > kMaxParticipants) {
            RefuseLocked(c, "registration: the tournament is full");
            return;
        }
        // Three outcomes follow for an accepted member. Single players enter the list directly;
        // action 4 keeps the name out of it until StartRoundLocked finds a partner; a pair enters
        // it only as two names together, which keeps the alignment EntryOf relies on.
        if (s.kind != 2) {
            mine = Registration{3, std::string(), payment};
            names.push_back(c.loginName);
        } else if (action == 4) {
            mine = Registration{4, std::string(), 1};
        } else if (!IsName(partner) || partner == c.loginName || EntryOf(names, s.kind, partner).second) {
            RefuseLocked(c, "registration: no such partner or already registered");
            return;
        } else if (online(partner)) {
            // A member at the club answers the invitation for themselves.
            mine = Registration{2, partner, payment};
        } else {
            // A stand-in partner accepts at once.
            mine = Registration{3, partner, payment};
            names.push_back(c.loginName);
            names.push_back(partner);
        }
        LogLocked("tournament " + std::to_string(id) + ": '" + c.loginName + "' registered, state " +
                  std::to_string(mine.state));
        break;
    }
    default:
        RefuseLocked(c, "registration: no such action");
        return;
    }
    // Reached after success alone, since the refusals return earlier. It reports the record as it
    // is now stored, which for action 4 has payment 1 whatever the member sent.
    QueueLocked(
        c, OutMessage(CODE_REGISTRATION_STATE).Add(id).Add(mine.state).Add(mine.partner).Add(mine.payment).Bytes());
}

// ---- directors ----

void LocalServer::DirectorCommandLocked(Connection& c, const ReceivedFrame& frame)
{
    if (!DirectorRightLocked(c)) {
        RefuseLocked(c, "director command " + std::to_string(frame.code) + " from '" + c.loginName + "': no right");
        return;
    }
    // The tournament is the one whose activity the director is in; these commands carry no
    // tournament id.
    TournamentState* t = TournamentOfLocked(c.activityId);
    if (!t) {
        RefuseLocked(c, "director command: no tournament");
        return;
    }
    TournamentSetup& s = t->setup;
    std::vector<std::string>& names = s.participants;
    const std::string tag = "tournament " + std::to_string(s.activityId) + ": ";
    switch (frame.code) {
    case CODE_ADD_PARTICIPANT: {
        const size_t count = frame.fields.size();
        const bool pair = s.kind == 2;
        if ((pair ? count != 2 : count != 1) || !IsName(TextAt(frame, 0)) || (pair && !IsName(TextAt(frame, 1)))) {
            RefuseLocked(c, "add participant: one name per player of an entry");
            return;
        }
        // All names are checked before the first is added, so a refused pair leaves the list as it
        // was rather than with half an entry.
        for (const auto& name : frame.fields)
            if (EntryOf(names, s.kind, name).second) {
                RefuseLocked(c, "add participant: '" + name + "' takes part already");
                return;
            }
        if (static_cast<int>(names.size() + count) > kMaxParticipants) {
            RefuseLocked(c, "add participant: the tournament is full");
            return;
        }
        for (const auto& name : frame.fields)
            names.push_back(name);
        LogLocked(tag + "participant added by '" + c.loginName + "'");
        break;
    }
    case CODE_REPLACE_PLAYER: {
        const std::string old = TextAt(frame, 0), replacement = TextAt(frame, 1);
        // The new name is written into the old one's place, so the partner beside it and the order
        // of the pairs stay the same.
        auto it = std::find(names.begin(), names.end(), old);
        if (it == names.end() || !IsName(replacement) || EntryOf(names, s.kind, replacement).second) {
            RefuseLocked(c, "replace player: no such player or the new one takes part");
            return;
        }
        *it = replacement;
        LogLocked(tag + "'" + old + "' replaced by '" + replacement + "'");
        break;
    }
    case CODE_REMOVE_PARTICIPANT: {
        const auto entry = EntryOf(names, s.kind, TextAt(frame, 0));
        if (!entry.second) {
            RefuseLocked(c, "remove participant: no such participant");
            return;
        }
        // The registrations go first, because the names needed as keys are gone once the list is
        // cut.
        for (size_t i = entry.first; i < entry.first + entry.second; ++i)
            t->registrations.erase(names[i]);
        names.erase(names.begin() + static_cast<long>(entry.first),
                    names.begin() + static_cast<long>(entry.first + entry.second));
        LogLocked(tag + "entry of '" + TextAt(frame, 0) + "' removed");
        break;
    }
    case CODE_MARK_REPLACE:
        LogLocked(tag + "'" + TextAt(frame, 0) + "' marked for replacement");
        return;
    case CODE_ADMIN_READY:
        // Reads the raw body instead of the fields, so exactly one character is accepted.
        if (frame.body != "1" && frame.body != "0") {
            RefuseLocked(c, "ready: not a flag");
            return;
        }
        t->roundReady = frame.body == "1";
        LogLocked(tag + (t->roundReady ? "round marked ready" : "round ready mark taken back"));
        return;
    case CODE_TIMER: {
        // From 0 to 99999 the round end moves to that many seconds from now, and 0 lets the next
        // tick close a running round. With -1 the round end stays as it was, 0 is stored as the
        // timer, and -1 is what the lobby is sent.
        int32_t seconds = 0;
        if (!ParseInt(frame.body, seconds) || seconds < -1 || seconds > 99999) {
            RefuseLocked(c, "timer: not a number of seconds");
            return;
        }
        t->timer = seconds < 0 ? 0 : seconds;
        if (seconds >= 0)
            t->roundEnd = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        LogLocked(tag + "round timer set to " + std::to_string(seconds));
        SendToActivityLocked(s.activityId, OutMessage(CODE_TIMER).Add(kTimerRoundEnd).Add(seconds).Bytes());
        return;
    }
    default:
        return;
    }
    // Commands that changed the list end up here and show the director the result. The others have
    // returned already.
    ParticipantsLocked(c, *t);
}

// ---- rounds ----

void LocalServer::StartRoundLocked(TournamentState& t)
{
    TournamentSetup& s = t.setup;
    // Entries are built from the participant list in the first round alone. Later rounds keep
    // them, because their indexes and their sums of results run through the whole tournament.
    const bool first = t.round == 0;
    const int size = s.kind == 2 ? 2 : 1;
    if (first) {
        // The entries as registered: pairs two by two, or single players.
        t.entries.clear();
        for (size_t i = 0; i < s.participants.size(); i += size) {
            TournamentEntry entry;
            for (size_t j = i; j < i + size && j < s.participants.size(); ++j)
                entry.names.push_back(s.participants[j]);
            t.entries.push_back(entry);
        }
    }
    t.started = true;
    // Also brings a finished tournament back under the tick when a further round is started by
    // hand; when that round is over it is ranked again.
    t.finished = false;
    ++t.round;
    t.roundReady = false;
    t.roundOver = false;
    // From here on boards from the tables of the previous round no longer count, since scoring
    // finds a tournament through t.tables.
    t.roundTables.clear();
    t.tables.clear();
    // The steady clock keeps the length of the round right even if the system time is changed; the
    // start of the tournament uses the system clock because it is shown as a time of day.
    t.roundEnd = std::chrono::steady_clock::now() + std::chrono::seconds(s.roundSeconds);
    LogLocked("tournament " + std::to_string(s.activityId) + ": round " + std::to_string(t.round) + " starts");
    if (first)
        SendToActivityLocked(s.activityId, OutMessage(CMD_SYSTEM_MESSAGE).Add(TOURNAMENT_START).Bytes());
    SendToActivityLocked(s.activityId, OutMessage(CODE_TOURNAMENT_PARAMETERS)
                                           .Add(s.activityId)
                                           .Add(s.kind)
                                           .Add(s.scoring)
                                           .Add(t.round)
                                           .Add(s.rounds)
                                           .Add(s.boardsPerRound)
                                           .Add(s.roundSeconds)
                                           .Add(StartText(t.start))
                                           .Add(s.levelFrom)
                                           .Add(s.levelTo)
                                           .Bytes());
    SendToActivityLocked(s.activityId, OutMessage(CODE_TOURNAMENT_STATUS).Add(kStatusRunning).Bytes());
    SendToActivityLocked(s.activityId,
                         OutMessage(CMD_SYSTEM_MESSAGE).Add(ROUND_START).Add(t.round).Add(s.rounds).Bytes());
    SendToActivityLocked(s.activityId, OutMessage(CODE_TIMER).Add(kTimerRoundEnd).Add(s.roundSeconds).Bytes());

    // The entry a name plays in; a member registered without a partner gets one.
    auto entryOf = [&](const std::string& name, const std::string& partner) {
        // Finds the entry by name, so a member keeps the same one from round to round. If there is
        // none, as for states 2 and 4, one is appended. The result is an index because appending
        // can move the entries in memory.
        for (size_t i = 0; i < t.entries.size(); ++i)
            for (const auto& n : t.entries[i].names)
                if (n == name)
                    return static_cast<int>(i);
        TournamentEntry entry;
        entry.names.push_back(name);
        if (size == 2)
            entry.names.push_back(partner.empty() ? kAssignedPartner : partner);
        t.entries.push_back(entry);
        return static_cast<int>(t.entries.size() - 1);
    };
    // Every registered member in the tournament, at a table of the round: south, the partner north
    // (the partner's own seat when the partner is a member here too), the other seats stand-ins.
    std::vector<Connection*> members;
    for (auto& c : connections_) {
        if (c->fd < 0 || c->loginName.empty() || c->activityId != s.activityId)
            continue;
        auto r = t.registrations.find(c->loginName);
        if (r != t.registrations.end() && r->second.state != 1)
            members.push_back(c.get());
    }
    std::vector<int> memberEntries;
    for (Connection* c : members)
        memberEntries.push_back(entryOf(c->loginName, t.registrations[c->loginName].partner));
    // Has to follow the loop above, which may append entries: by now the list is complete and each
    // member's entry is known, so what is left can serve as opponents.
    std::vector<int> standInEntries;
    for (size_t i = 0; i < t.entries.size(); ++i)
        if (std::find(memberEntries.begin(), memberEntries.end(), static_cast<int>(i)) == memberEntries.end())
            standInEntries.push_back(static_cast<int>(i));

    std::vector<int> seatedEntries;
    for (size_t m = 0; m < members.size(); ++m) {
        Connection* c = members[m];
        const int entry = memberEntries[m];
        // Two members of one pair share an entry. The first of them sets up the table and brings
        // the other along as partner, so the second must not get a table again.
        if (std::find(seatedEntries.begin(), seatedEntries.end(), entry) != seatedEntries.end())
            continue;
        seatedEntries.push_back(entry);
        TableSetup table;
        table.activityId = s.activityId;
        // The table is not in roundTables yet, hence the + 1: the first table of round 2 is hosted
        // by \"Round2-1\".
        table.host = "Round" + std::to_string(t.round) + "-" + std::to_string(t.roundTables.size() + 1);
        table.label = s.name;
        table.scoring = s.scoring == 2 ? 2 : 1;
        table.boards = s.boardsPerRound;
        TableState state;
        state.id = nextTableId_++;
        state.setup = table;
        state.served = true;
        // A reference to the stored table. Everything below must go through it, since changes to
        // the local state would be lost.
        TableState& seated = tables_[state.id] = state;
        RoundTable& round = t.tables[seated.id];
        round.entry = entry;
        t.roundTables.push_back(seated.id);
        AnnounceTableLocked(seated);

        // The names of the seats: the member's partner, and a stand-in pair of the field as opponents,
        // another one every round.
        std::string names[4] = {kRoundStandIns[0], kRoundStandIns[1], c->loginName, kRoundStandIns[3]};
        Connection* partner = nullptr;
        for (const auto& name : t.entries[entry].names) {
            if (name == c->loginName)
                continue;
            names[kNorth] = name;
            for (Connection* other : members)
                if (other->loginName == name)
                    partner = other;
        }
        if (size == 2 && !standInEntries.empty()) {
            round.opponents = standInEntries[(t.round - 1 + t.roundTables.size() - 1) % standInEntries.size()];
            const auto& pair = t.entries[round.opponents].names;
            names[kEast] = pair[0];
            if (pair.size() > 1)
                names[kWest] = pair[1];
        }
        for (Connection* member : {c, partner}) {
            if (!member)
                continue;
            const int seat = member == c ? kSouth : kNorth;
            // A member still sitting elsewhere, for example at the table of the last round, has to
            // leave before entering the new one.
            if (member->tableId)
                LeaveTableLocked(*member, 0);
            EnterTableLocked(*member, seated, 4);
            // The member record exists only after entering, so the seat is set and announced here.
            // If the table did not take the member, the seat stays empty and is filled below.
            Member* me = MemberOfLocked(seated, *member);
            if (!me)
                continue;
            me->seat = seat;
            SendToTableLocked(seated, OutMessage(CMD_USER_MOVEMENT)
                                          .Add(member->loginName)
                                          .Add(table.host)
                                          .Add(table.host)
                                          .Add(seat)
                                          .Add(6)
                                          .Add(7)
                                          .Add(false)
                                          .Bytes());
        }
        // Runs after the members are seated, so it fills just the empty seats. The last field of
        // the message is true for these players and false for the members above.
        for (int seat = 0; seat < 4; ++seat)
            if (!MemberAtLocked(seated, seat)) {
                seated.members.push_back({names[seat], 0, seat});
                SendToTableLocked(seated, OutMessage(CMD_USER_MOVEMENT)
                                              .Add(names[seat])
                                              .Add(table.host)
                                              .Add(table.host)
                                              .Add(seat)
                                              .Add(6)
                                              .Add(7)
                                              .Add(true)
                                              .Bytes());
            }
        // The first board is counted here because it is dealt directly; RoundTableDealsLocked
        // counts the later ones.
        round.dealt = 1;
        // All four seats are taken by now. The number passed carries on from round to round and
        // wraps after 16: with 6 boards a round, rounds 1 to 4 pass 1, 7, 13 and 3.
        DealLocked(seated, (t.round - 1) * s.boardsPerRound % 16 + 1);
    }
}

bool LocalServer::RoundTableDealsLocked(TableState& table)
{
    // Answers whether the table may deal again and counts the board if so, which is why it should
    // be called once per deal. A table that belongs to no current round falls through to true.
    for (auto& entry : tournaments_) {
        TournamentState& t = entry.second;
        auto found = t.tables.find(table.id);
        if (found == t.tables.end())
            continue;
        RoundTable& round = found->second;
        // Cut to whole seconds, so in the last second of the round this is already 0 and no new
        // board starts.
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::seconds>(t.roundEnd - std::chrono::steady_clock::now()).count());
        // With 3 boards a round dealt starts at 1, two calls return true and the third ends the
        // table. The notice goes out at the first refusal only, as done is set right after it.
        if (round.done || round.dealt >= t.setup.boardsPerRound || left <= 0) {
            if (!round.done) {
                LogLocked("table " + std::to_string(table.id) + ": round over");
                SendToTableLocked(table, OutMessage(CMD_SYSTEM_MESSAGE).Add(ROUND_BOARDS_FINISHED).Bytes());
            }
            round.done = true;
            return false;
        }
        ++round.dealt;
        // The round clock goes on at the table.
        SendToTableLocked(table, OutMessage(CODE_TIMER).Add(kTimerRoundEnd).Add(left).Bytes());
        return true;
    }
    return true;
}

void LocalServer::TournamentBoardScoredLocked(const TableState& table, int boardId)
{
    // A board without results ends here, because the first result is read without a further check
    // below.
    auto field = fields_.find(boardId);
    if (field == fields_.end() || field->second.results.empty())
        return;
    const BoardField& played = field->second;
    for (auto& entry : tournaments_) {
        TournamentState& t = entry.second;
        auto found = t.tables.find(table.id);
        if (found == t.tables.end())
            continue;
        const RoundTable& round = found->second;
        // The tournament's pairs are compared with each other only, never with the club's field:
        // the board goes over the tournament's own tables of it. The member's table comes first,
        // the member's pair north-south and the opponents east-west.
        BoardField board;
        // Works on a copy holding selected results, so comparing them leaves the club's field
        // untouched. From here board.results and seated grow together: place k in both is the same
        // table.
        board.scoring = played.scoring;
        board.results.push_back(played.results[0]);
        std::vector<std::array<int, 4>> seated = {{round.entry, round.opponents, -1, -1}};
        // On the boards of the round's first table the entries not at a member's table play at the
        // stand-in tables of the field, a pair north-south and one east-west a table (an individual:
        // four players); an entry left over sits the board out.
        const size_t atTable = t.setup.kind == 2 ? 2 : 4;
        // Restricted to the first table so that the remaining entries get one result per board,
        // not one for each member's table.
        if (!t.roundTables.empty() && t.roundTables.front() == table.id) {
            std::vector<int> free;
            for (size_t i = 0; i < t.entries.size(); ++i) {
                const int index = static_cast<int>(i);
                bool busy = false;
                for (const auto& other : t.tables)
                    busy = busy || other.second.entry == index || other.second.opponents == index;
                if (!busy)
                    free.push_back(index);
            }
            // Suppose pairs 1, 2, 4, 5 and 6 are free: 1 and 2 take field result 1, 4 and 5 take
            // result 2, and 6 sits out. The loop also stops when the field has no more results.
            for (size_t first = 0; first + atTable <= free.size() && 1 + first / atTable < played.results.size();
                 first += atTable) {
                board.results.push_back(played.results[1 + first / atTable]);
                std::array<int, 4> seats = {-1, -1, -1, -1};
                std::copy(free.begin() + static_cast<long>(first), free.begin() + static_cast<long>(first + atTable),
                          seats.begin());
                seated.push_back(seats);
            }
        }
        // Comes after the last result is added, since each one is measured against the others.
        CompareResults(board);
        std::string logged;
        for (size_t k = 0; k < seated.size(); ++k)
            for (size_t j = 0; j < seated[k].size(); ++j) {
                const int index = seated[k][j];
                // Skips the places left at -1: a pairs table fills two of the four.
                if (index < 0 || index >= static_cast<int>(t.entries.size()))
                    continue;
                // North and south take the north-south result, east and west the other.
                const int result = j % 2 == 0 ? board.results[k].resultNS : board.results[k].resultEW;
                t.entries[static_cast<size_t>(index)].sum += result;
                ++t.entries[static_cast<size_t>(index)].boards;
                logged += " " + std::to_string(index) + ":" + std::to_string(result);
            }
        LogLocked("tournament " + std::to_string(t.setup.activityId) + ": board " + std::to_string(boardId) +
                  " compared over " + std::to_string(board.results.size()) + " of its tables," + logged);
    }
}

void LocalServer::FinishTournamentLocked(TournamentState& t)
{
    const TournamentSetup& s = t.setup;
    // Set first so that the tick passes this tournament over from now on.
    t.finished = true;
    // Matchpoints: the average percentage (hundredths); IMPs: the IMPs won in all.
    const int type = s.scoring == 2 ? 2 : 1;
    struct Ranked {
        std::string name;
        std::vector<std::string> names;
        long score;
    };
    std::vector<Ranked> ranking;
    for (const TournamentEntry& e : t.entries) {
        // An entry that has played no board is left out of the ranking and of the number of
        // participants sent, and the division below cannot meet a zero.
        if (e.boards == 0)
            continue;
        std::string name;
        for (const auto& n : e.names)
            name += (name.empty() ? "" : " & ") + n;
        ranking.push_back({name, e.names, type == 1 ? e.sum / e.boards : e.sum});
    }
    // The highest score comes first, and the stable sort keeps equal scores in the order of the
    // entries.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
    const int participants = static_cast<int>(ranking.size());
    std::string logged;
    SendToActivityLocked(s.activityId, OutMessage(CMD_SYSTEM_MESSAGE).Add(TOURNAMENT_FINISHED).Bytes());
    SendToActivityLocked(s.activityId, OutMessage(CODE_TOURNAMENT_STATUS).Add(kStatusFinished).Bytes());
    SendToActivityLocked(s.activityId, OutMessage(CODE_TIMER).Add(kTimerRoundEnd).Add(-1).Bytes());
    int rank = 0;
    // Scores of 6000, 5500, 5500 and 5000 get the ranks 1, 2, 2 and 4.
    for (size_t i = 0; i < ranking.size(); ++i) {
        // Equal scores share a rank.
        if (i == 0 || ranking[i].score != ranking[i - 1].score)
            rank = static_cast<int>(i) + 1;
        logged += " " + std::to_string(rank) + ". " + ranking[i].name + " " + std::to_string(ranking[i].score);
        // The limit counts lines, not ranks, and holds for the public ranking alone: a member
        // placed lower still gets the personal result sent below.
        if (i < kRankingLines)
            SendToActivityLocked(s.activityId, OutMessage(CMD_SYSTEM_MESSAGE)
                                                   .Add(TOURNAMENT_RESULT)
                                                   .Add(ranking[i].name)
                                                   .Add(rank)
                                                   .Add(participants)
                                                   .Add(type)
                                                   .Add(static_cast<int64_t>(ranking[i].score))
                                                   .Bytes());
        // Each member's own result.
        for (const auto& name : ranking[i].names)
            for (auto& c : connections_)
                if (c->fd >= 0 && c->loginName == name && c->activityId == s.activityId)
                    QueueLocked(*c, OutMessage(CMD_SYSTEM_MESSAGE)
                                        .Add(TOURNAMENT_RESULT)
                                        .Add("")
                                        .Add(rank)
                                        .Add(participants)
                                        .Add(type)
                                        .Add(static_cast<int64_t>(ranking[i].score))
                                        .Bytes());
    }
    SendToActivityLocked(s.activityId, OutMessage(CMD_SYSTEM_MESSAGE).Add(TOURNAMENT_END).Bytes());
    LogLocked("tournament " + std::to_string(s.activityId) + ": finished after round " + std::to_string(t.round) +
              ", ranking:" + logged);
}

void LocalServer::TournamentLobbyEnteredLocked(Connection& c)
{
    TournamentState* t = TournamentOfLocked(c.activityId);
    // Once the tournament has started there is no countdown to send.
    if (!t || t->started)
        return;
    // The lower bound covers a start that has passed before the tick has begun the round, so the
    // countdown does not go below zero.
    QueueLocked(c, OutMessage(CODE_TIMER).Add(kTimerStart).Add(std::max(0, SecondsUntil(t->start))).Bytes());
}

void LocalServer::TournamentTickLocked()
{
    // One reading of the clock serves all tournaments of this pass. Each moves at its own pace:
    // waiting for the start, playing a round, taking the break, then the next round or the
    // ranking.
    const auto now = std::chrono::steady_clock::now();
    for (auto& entry : tournaments_) {
        TournamentState& t = entry.second;
        if (!t.started) {
            if (SecondsUntil(t.start) <= 0)
                StartRoundLocked(t);
            continue;
        }
        // A tournament that had started before the club opened has no rounds here.
        if (t.finished || t.round == 0)
            continue;
        if (!t.roundOver) {
            // A table that no longer exists counts as finished. With no tables at all this stays
            // true, so a round without members is over at the next tick.
            bool tablesDone = true;
            for (int id : t.roundTables)
                if (tables_.count(id) && !t.tables[id].done)
                    tablesDone = false;
            if (!tablesDone && now < t.roundEnd)
                continue;
            // The clock stops the boards still in play.
            for (int id : t.roundTables) {
                // Tables between boards are passed over. A board stopped here is cleared without
                // being scored, and done keeps the table from dealing another.
                auto table = tables_.find(id);
                if (table == tables_.end() || !table->second.board.active)
                    continue;
                table->second.board = BoardState();
                SendToTableLocked(table->second, OutMessage(CMD_END_OF_GAME).Bytes());
                t.tables[id].done = true;
            }
            // Marks the break, so the block runs once per round; StartRoundLocked clears the mark
            // again.
            t.roundOver = true;
            t.nextRound = now + std::chrono::seconds(t.setup.breakSeconds);
            LogLocked("tournament " + std::to_string(t.setup.activityId) + ": round " + std::to_string(t.round) +
                      " over");
        }
        // With a break of 0 seconds this does not hold the tournament up, and the next round or
        // the ranking follows in the same tick.
        if (now < t.nextRound)
            continue;
        if (t.round < t.setup.rounds)
            StartRoundLocked(t);
        else
            FinishTournamentLocked(t);
    }
}

} // namespace localserver

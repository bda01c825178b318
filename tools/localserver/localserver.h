// A stand-in for the club's game server on 127.0.0.1, for tests and for trying the program out:
// log-in, a lobby of activities and tables, tables a user serves or joins, and boards played with
// stand-in players in the seats no user holds.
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

#include "localserver/bridge.h"
#include "localserver/wire.h"
#include "localserver/worker.h"
#include "model/userstates.h"

namespace localserver {

// What the stand-in answers at log-in.
struct ServerOptions {
    int loginResult = 0; // 0, or 4 (accepted, earlier place kept)
    int privilegeLevel = 0;
    int loginValue = 0;
    std::string loginText = "Welcome";
    // When set, these exact bytes stand in for the accepted log-in's CMD_LOGIN reply (a broken or
    // hostile server); the rest of the log-in follows as usual.
    std::string loginReplyRaw;
    // CMD_CONFIG
    int activityId = 1;
    int activityType = ACTIVITY_COMPETITION;
    std::string activityName = "Free play";
    int maxLevel1 = 12;
    int maxLevel2 = 12;
    int evaluationSize = 10;
    int quickMatch = 0;
    int maxCode101Contacts = 50;
    // SRV_SERVER_VERSION
    int serverVersion = 60330;
    std::string serverVersionText;
    // CMD_USER_PARAMETERS: server levels for scoring methods 1 and 2. A new member starts at the
    // lowest level, 1, which every table admits (the serve dialog offers levels from 1 up).
    int level1 = 1;
    int level2 = 1;
    // The loop stops by itself after this long without a connection or a received message.
    std::chrono::milliseconds idleLimit = std::chrono::minutes(30);
    // CLI_VIEW_TABLES is answered with SRV_VIEW_TABLES (records) instead of CMD_VIEW_TABLES.
    bool tablesAsRecords = false;
    // After a board has ended the next one is dealt at once.
    bool dealNextBoard = true;
    // Seed of the random deals; 0 draws one.
    unsigned seed = 0;
    // The stand-ins bid by their natural rule and play sensible cards; otherwise they pass and play
    // their lowest legal card (the executable turns this on).
    bool naturalStandIns = false;
    // At a table where a member plays, a stand-in makes its call or card this long after the
    // table's last move, and waits `trickPause` after a complete trick; zero: at once (the tests).
    std::chrono::milliseconds standInPace{0};
    std::chrono::milliseconds trickPause{0};
    // How many layouts of the hidden cards a stand-in solves for a card; 0: as many as the cards
    // still to play allow within the pace (the executable). The tests' few keep a board's field
    // quick.
    int standInLayouts = 2;
    // The club's own tournaments (those no test sets) open registration when their information is
    // first asked for and start this many seconds later.
    int tournamentStartSeconds = 1800;
};

// One activity of the club, as CMD_ACTIVITY_LIST carries it.
struct ActivityInfo {
    int id = 0;
    int type = ACTIVITY_NONE; // an ActivityType
    std::string name;
    int secondId = 0;
    int value = 0;
};

// A table. Tables a test or the defaults add are hosted by a stand-in player; a user's served
// table is named after the user.
struct TableSetup {
    int activityId = 1;
    std::string host;
    std::string label;
    int scoring = 1; // 1 matchpoints, 2 IMPs
    int mode = 1;
    int ccClass = 1;
    int levelFrom = 0;
    int levelTo = 12;
    bool undo = false;
    int boards = 0;
    bool twoHalves = false;
    bool reserved = false;
    int hostSeat = 0;        // where a stand-in host sits
    bool quickMatch = false; // a quick-match table: rounds of three boards
};

// A board that has ended, as the server scored it.
struct BoardRecord {
    std::string table;
    int boardId = 0;
    int number = 0;
    std::string deal;
    std::string auction; // three digits per call
    std::string play;    // one code character per card
    int contract = 0;    // wire code; 811 when passed out
    int penalty = 1;
    int declarer = -1;
    int declarerTricks = 0;
    int scoreNS = 0;
    int dealer = 0;
    int vulnerability = 1;
};

// How one stand-in table of a board's field played the board.
struct FieldPlay {
    int declarer = -1, contract = 811, penalty = 1, tricks = 0, score = 0;
    std::string auction, play;
};

// A tournament held in a tournament activity (type 3); its id is the activity's id.
struct TournamentSetup {
    int activityId = 7;
    std::string name = "Daily tournament";
    int fee = 3;
    int kind = 2; // 1 individual, 2 pairs
    int scoring = 1;
    int rounds = 3;
    int boardsPerRound = 2;
    int roundSeconds = 900;
    int secondsToStart = 1800; // from now; negative: started that long ago
    int breakSeconds = 10;     // between the end of a round and the start of the next
    bool registrationOpen = true;
    int levelFrom = 0;
    int levelTo = 12;
    std::string directors = "Dora";
    std::string notice;
    // Registered players in order; in a pairs tournament two by two.
    std::vector<std::string> participants;
};

class LocalServer
{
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

    // The club's activities; the first of them are built in (several of every type).
    void SetActivities(const std::vector<ActivityInfo>& activities);
    std::vector<ActivityInfo> Activities() const;
    // Adds a table hosted by a stand-in player; returns its id.
    int AddTable(const TableSetup& setup);
    // The next boards use these deals (52 codes, north first) instead of random ones, in order.
    // False for a string that is not a deal.
    bool QueueDeal(const std::string& deal);
    // The stand-in players make these calls in turn where legal, and pass otherwise.
    void ScriptRobotCalls(const std::vector<int>& codes);
    std::vector<BoardRecord> FinishedBoards() const;

    // ---- chat relay (chatrelay.cpp) ----
    // The rights of one user from the next log-in on: the privilege level sent at log-in (in place
    // of the options' level) and the director flag (user parameter 4).
    void SetUserRights(const std::string& name, int privilegeLevel, bool director);

    // ---- tournaments (tournaments.cpp) ----
    // Holds (or replaces) the tournament of a tournament activity.
    void SetTournament(const TournamentSetup& setup);
    // The tournament's registered players, in order; empty without a tournament.
    std::vector<std::string> TournamentParticipants(int activityId) const;
    // What the directors set: the round's ready mark, the last round timer in seconds (0: none).
    bool TournamentRoundReady(int activityId) const;
    int TournamentTimer(int activityId) const;
    // Starts a round now: every registered member in the activity is seated at a table of the round
    // with stand-ins, and its boards are played on the round clock. When the round's tables are done
    // (or its clock runs out) the next round follows after the break; after the last round the
    // final ranking goes out. False without a tournament.
    bool StartTournamentRound(int activityId);
    // Whether the user may add and drop tournament directors (user parameter 8), from the next log-in.
    void SetDirectorAssigner(const std::string& name, bool may);

    // ---- vugraph relays (vugraph.cpp) ----
    // Gives or takes the vugraph-operator flag (user parameter 2) from the next log-in on.
    void SetVugraphOperator(const std::string& name, bool flag);
    // The id of the relay table of a vugraph activity (made when missing); 0 for another activity.
    int RelayTable(int activityId);
    // What the operator has set for the relayed match of an activity.
    struct VugraphMatch {
        std::string homeShortName, awayShortName, homeName, awayName;
        int homeCarryOver = 0, visitorCarryOver = 0;
        int timerSeconds = -1;
        int restarts = 0, finishes = 0;
        int results = 0; // room results stored
    };
    VugraphMatch VugraphMatchOf(int activityId) const;

    // ---- quick match (quickmatch.cpp) ----
    // In a competition activity the quick match is available when the options' quickMatch is 1
    // (matchpoints) or 2 (also Butler). A partner who is not logged in is played by a stand-in of
    // that name.
    // The id of the quick-match table where this user is, 0 when none.
    int QuickMatchTableOf(const std::string& name) const;
    // The partner of this registered user leaves the quick match (registration state 4).
    bool QuickMatchPartnerLeaves(const std::string& name);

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
    // Chat relay (chatrelay.cpp): CMD_CHAT lines to the users their kind names (the alert
    // explanation of kind 5 stays with ChatLocked), CMD_CHANGE_LABEL by right.
    void RelayChatLocked(Connection& c, const ReceivedFrame& frame);
    void HandleChangeLabelLocked(Connection& c, const ReceivedFrame& frame);
    struct Rights {
        int privilegeLevel = 0;
        bool director = false;
    };
    Rights RightsOfLocked(const std::string& name) const;
    // Vugraph relays (vugraph.cpp): the commands of a vugraph activity's operator; false for a
    // message that is not the relay's, which then goes on to the lobby and the tables.
    struct VugraphState;
    bool HandleVugraphLocked(Connection& c, const ReceivedFrame& frame);
    bool IsVugraphOperatorLocked(const std::string& name) const;
    int RelayTableLocked(int activityId);
    std::shared_ptr<VugraphState> vugraph_;
    void QueueLocked(Connection& c, const std::string& raw);
    void CloseLocked(Connection& c, const std::string& why);
    void LogLocked(const std::string& line);
    void CloseAllLocked();

    struct Member {
        std::string name;
        int connection = 0; // 0: a stand-in player
        int seat = 5;
    };
    struct BoardState {
        bool active = false;
        bool playing = false;
        int id = 0, number = 0, dealer = 0, vulnerability = 1;
        Deal deal{};
        Auction auction;
        Play play;
        // An open claim (votes.cpp): its id, the declarer's side's total, the defenders who accepted.
        int claimId = 0, claimTricks = -1, claimAccepted = 0;
        int claimedTricks = -1; // the board ended by an accepted claim for this total
        // An open undo vote: its id, what it takes back, who asked and who still has to answer.
        int undoVote = 0, undoCount = 0, undoKind = 0, undoRequester = -1, undoWaiting = 0;
        // At a pace: when the table's last move was made and when the stand-in's next one is due
        // (unset: none is).
        std::chrono::steady_clock::time_point lastEvent, standInDue;
        // The stand-ins' seed for the board, and the card the worker was asked for the play as it
        // stood (its text) and chose (0 while the worker is still at it).
        unsigned seed = 0;
        bool cardAsked = false;
        std::string cardAskedFor;
        int solvedCard = 0;
    };
    struct TableState {
        int id = 0;
        TableSetup setup;
        bool served = false; // by a user: closed when the last user leaves
        std::vector<Member> members;
        BoardState board;
        int lastNumber = 0;
        // The running score sent as CMD_TABLE_SCORE after every board (results.cpp): boards scored,
        // what each side gained (matchpoints: the sums of their percentages; IMPs: the IMPs each side
        // won), the sum of north-south's results and the last board's.
        int scoredBoards = 0;
        int sumNS = 0, sumEW = 0, netNS = 0;
        int lastBoardId = 0, lastResultNS = 0;
        // An open vote on keeping the partner or the table (keepvotes.cpp): its id, the quick-match
        // setting asked (1 partner, 2 table), who asked, the vote type sent to each seat (-1 none) and
        // the users who still have to answer.
        struct KeepVote {
            int id = 0, setting = 0, requester = -1, waiting = 0;
            int types[4] = {-1, -1, -1, -1};
        } keepVote;
    };

    Connection* FindConnectionLocked(int id);
    const ActivityInfo* FindActivityLocked(int id) const;
    // Vugraph relays (vugraph.cpp): whether the table is a relay table, which its operator runs:
    // only the operator's Start deals there and the operator makes every seat's calls and cards,
    // the stand-ins none. Whether the user makes the calls and cards of any seat at the table: the
    // operator flag, which holds in the vugraph activities.
    bool IsRelayTableLocked(const TableState& t) const;
    bool ActsForEverySeatLocked(const Connection& c, const TableState& t) const;
    TableState* TableOfLocked(const Connection& c);
    Member* MemberAtLocked(TableState& t, int seat);
    Member* MemberOfLocked(TableState& t, const Connection& c);
    void SendToTableLocked(TableState& t, const std::string& raw);
    void SendToActivityLocked(int activityId, const std::string& raw);
    void RefuseLocked(Connection& c, const std::string& why);
    bool HandleLobbyLocked(Connection& c, const ReceivedFrame& frame);
    void ActivityListLocked(Connection& c);
    void ViewTablesLocked(Connection& c, const ReceivedFrame& frame);
    void ViewTableUsersLocked(Connection& c, const ReceivedFrame& frame);
    void ServeTableLocked(Connection& c, const ReceivedFrame& frame);
    void JoinLocked(Connection& c, TableState* t, const std::string& asked);
    void EnterTableLocked(Connection& c, TableState& t, int kind);
    void LeaveTableLocked(Connection& c, int cause);
    void SitLocked(Connection& c, const ReceivedFrame& frame);
    void ActivityChangeLocked(Connection& c, const ReceivedFrame& frame);
    void BidLocked(Connection& c, const ReceivedFrame& frame);
    void ChatLocked(Connection& c, const ReceivedFrame& frame);
    void PlayCardLocked(Connection& c, const ReceivedFrame& frame);
    void NewBoardLocked(Connection& c, const ReceivedFrame& frame);
    void FillSeatsLocked(TableState& t);
    void DealLocked(TableState& t, int number);
    std::string BoardMessageLocked(TableState& t, int seat, bool update);
    void ApplyCallLocked(TableState& t, int seat, int code);
    // An alert's explanation from `sender` at `seat`, to the opponents and the onlookers.
    void SendAlertLocked(TableState& t, const std::string& sender, int seat, const std::string& explanation);
    // A stand-in's call, alerted when the stand-ins' system says so.
    void StandInCallLocked(TableState& t, int seat, int code);
    void ApplyCardLocked(TableState& t, int seat, int index);
    void EndBoardLocked(TableState& t);
    // After a board has ended and its field is there: scores it and goes on to the next board
    // (when `dealNext`).
    void FinishBoardLocked(TableState& t, const BoardRecord& r, bool dealNext);
    // Whether the card of the stand-in to play is ready; when it is not, asks the worker for it
    // (once for each position) and the table goes on when it comes.
    bool StandInCardReadyLocked(TableState& t);
    // The stand-in card the worker chose, once (0 when none is ready).
    int TakeStandInCardLocked(TableState& t);
    // The seat a stand-in acts for now (the declarer's stand-in for the dummy), -1 when none.
    int StandInSeatLocked(TableState& t);
    // One call or card of the stand-in whose turn it is; false when it is no stand-in's turn.
    bool StandInMoveLocked(TableState& t);
    // The stand-ins make their calls and cards: at once without a pace, otherwise the next one is
    // timed.
    void StandInsActLocked(TableState& t);
    // Makes the timed stand-in moves whose time has come; gives when the next one is due (the
    // largest time point when none is). Called by the loop at every turn.
    std::chrono::steady_clock::time_point PacedStandInsLocked();
    void AddTableFieldsLocked(const TableState& t, OutMessage& m) const;
    // The table's id and parameters in the positional form of CMD_TABLE_PARAMETERS.
    static void AddTableParameters(const TableState& t, OutMessage& m);
    // A new table goes into the lists of the users of its activity before any movement names it.
    void AnnounceTableLocked(const TableState& t);
    // CLI_TABLE_PARAMETERS: the host (or level 40) turns reserved seating on or off.
    void ReservedSeatingLocked(Connection& c, const ReceivedFrame& frame);

    // Tournaments (tournaments.cpp).
    struct Registration {
        int state = 1; // 1 none, 2 requested, 3 matched, 4 automatching
        std::string partner;
        int payment = 0;
    };
    // An entry of a running tournament (a pair, or a player of an individual) and its score: the sum
    // of its boards' results (hundredths of a percent, or IMPs) and the number of boards.
    struct TournamentEntry {
        std::vector<std::string> names;
        long sum = 0;
        int boards = 0;
    };
    // Who plays at a round table: the member's entry and the entry of the opponents (-1 none).
    struct RoundTable {
        int entry = -1, opponents = -1;
        int dealt = 0;     // boards dealt of the round
        bool done = false; // every board of the round played
    };
    struct TournamentState {
        TournamentSetup setup;
        std::chrono::system_clock::time_point start;
        std::map<std::string, Registration> registrations;
        bool started = false;
        bool roundReady = false;
        int timer = 0;
        int round = 0;
        std::chrono::steady_clock::time_point roundEnd;
        std::vector<int> roundTables;     // of the current round, in the order they were made
        std::map<int, RoundTable> tables; // by table id
        std::vector<TournamentEntry> entries;
        bool roundOver = false; // the round's tables are done or its clock ran out: a break follows
        std::chrono::steady_clock::time_point nextRound;
        bool finished = false;
    };
    bool HandleTournamentLocked(Connection& c, const ReceivedFrame& frame);
    TournamentState* TournamentOfLocked(int activityId);
    bool DirectorRightLocked(const Connection& c);
    void TournamentInfoLocked(Connection& c, TournamentState& t);
    void ParticipantsLocked(Connection& c, TournamentState& t);
    void RegistrateLocked(Connection& c, const ReceivedFrame& frame);
    void DirectorCommandLocked(Connection& c, const ReceivedFrame& frame);
    void StartRoundLocked(TournamentState& t);
    // After a board at a round table: the round clock, and whether the table deals another board.
    bool RoundTableDealsLocked(TableState& t);
    // A board of a round table was scored: the entries' scores take its results.
    void TournamentBoardScoredLocked(const TableState& t, int boardId);
    // After the last round: the final ranking to the tournament's activity.
    void FinishTournamentLocked(TournamentState& t);
    void TournamentLobbyEnteredLocked(Connection& c);
    void TournamentTickLocked();
    std::map<int, TournamentState> tournaments_;
    std::map<std::string, bool> directorAssigners_;

    // Quick match (quickmatch.cpp).
    struct QuickMatchEntry {
        int state = 0; // 1 partner pending, 2 alone, 3 with a partner, 4 the partner left
        std::string partner;
        int method = -1;
        bool newRound = false;
        bool settings[3] = {false, false, false};
    };
    int QuickMatchModeLocked(int activityId) const;
    // SRV_CAROUSEL_AVAILABLE after CMD_CONFIG where the quick match is available.
    void QuickMatchConfigLocked(Connection& c);
    void HandleQuickMatchLocked(Connection& c, const ReceivedFrame& frame);
    void QuickMatchParticipateLocked(Connection& c, const ReceivedFrame& frame);
    void QuickMatchSettingLocked(Connection& c, const ReceivedFrame& frame);
    void QuickMatchStartRoundLocked(const std::vector<int>& connectionIds, const std::string& standInPartner);
    void QuickMatchBoardEndedLocked(TableState& t);
    void QuickMatchTablePlayersLocked(TableState& t);
    Connection* ConnectionOfLocked(const std::string& name);
    std::map<std::string, QuickMatchEntry> quickMatch_; // by login name
    // A player at a quick-match table asks to keep the partner or the table: the vote goes to the
    // players concerned. False (and a refusal) when it cannot be asked now.
    bool StartKeepVoteLocked(Connection& c, TableState& t, int seat, int setting);
    void KeepVoteAnswerLocked(Connection& c, int type, int id, int answer);
    void KeepVoteVerdictLocked(TableState& t, int type, int answer);
    // A player left the table: an open keep vote is withdrawn.
    void CancelKeepVoteLocked(TableState& t);
    int nextQuickMatchTable_ = 1;

    std::vector<ActivityInfo> activities_;
    std::map<int, TableState> tables_;
    int nextTableId_ = 101;
    int nextBoardId_ = 1;
    int nextResultId_ = 1;
    std::vector<Deal> queuedDeals_;
    std::vector<int> robotCalls_;
    std::vector<BoardRecord> finished_;
    std::mt19937 random_;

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

    // ---- members' own data: people.cpp and cards.cpp ----
    bool HandlePeopleLocked(Connection& c, const ReceivedFrame& frame);
    // At log-in: the member's saved contacts.
    void WelcomeMemberLocked(Connection& c);
    bool HandleCardsLocked(Connection& c, const ReceivedFrame& frame);
    struct Profile {
        std::string fullName, email, personal, convention;
        bool nameHidden = false, emailHidden = false;
    };
    struct ContactEntry {
        int code = 0, bits = 0;
        std::string note;
    };
    struct CardEntry {
        std::string owner; // empty: a template
        std::string name;
        std::string document;
    };
    Profile& ProfileLocked(const std::string& name);
    // A logged-in user or one of the stand-in players.
    bool KnownUserLocked(const std::string& name) const;
    bool OnlineLocked(const std::string& name) const;
    void SendContactLocked(Connection& c, const std::string& name, bool clear);
    void AssignSeatLocked(Connection& c, const ReceivedFrame& frame);
    void SendCardListLocked(Connection& c, const std::string& owner);
    std::map<std::string, Profile> profiles_;
    std::map<std::string, std::map<std::string, ContactEntry>> contacts_; // by owner, then contact
    std::map<int, CardEntry> cards_;
    std::map<std::string, int> currentCard_; // by owner
    int nextCardId_ = 101;

    // ---- results (results.cpp) ----
    bool HandleResultsLocked(Connection& c, const ReceivedFrame& frame);
    // Scores a board that ended at a table against the field that stand-in tables played with the
    // same deal, and sends the board's results, the members' competition rows and the table's
    // running score.
    void ScoreBoardLocked(TableState& t, const BoardRecord& r);
    // When a board is dealt: the stand-in tables of its field start playing it on the worker.
    void StartFieldLocked(const TableState& t);
    // A board's field while its tables play it, and the board's record when it ended before them.
    struct FieldInProgress {
        int tableId = 0;
        std::vector<FieldPlay> plays; // by stand-in table
        int tablesLeft = 0;           // still playing
        bool complete = false;
        bool ended = false;
        BoardRecord record;
    };
    std::map<int, FieldInProgress> fieldsInProgress_; // by board id
    // One stand-in table of a board's field has played it.
    void FieldTableDoneLocked(int boardId, size_t index, const FieldPlay& play, const std::string& problem);
    // At log-in: the member's competition so far.
    void SendCompetitionLocked(Connection& c);
    struct FieldResult {
        int id = 0;
        std::string names[4];
        int declarer = -1, contract = 811, penalty = 1, tricks = 0, score = 0, resultNS = 0, resultEW = 0;
        std::string auction, play;
        int status = 1;
    };
    struct BoardField {
        int scoring = 1, number = 0, dealer = 0, vulnerability = 1, datum = 0, activityId = 0;
        int tableId = 0; // where the members played it; its own result comes first
        std::string deal;
        std::vector<FieldResult> results;
    };
    struct CompetitionRow {
        int kind = 1, sequence = 0, boardId = 0, resultId = 0, number = 0;
        int declarer = -1, contract = 811, penalty = 1, tricks = 0, score = 0;
        bool northSouth = true; // the member's side
    };
    // Compares the results of a board with each other: the datum and every result's north-south
    // and east-west result.
    static void CompareResults(BoardField& field);
    // A result of a board was corrected: the board is compared again and everything that changed
    // goes out again (the field, the results, the competition rows, the table's score).
    void RescoreBoardLocked(int boardId);
    // Adds (sign 1) or takes back (sign -1) a board's north-south result in the table's score.
    static void CountTableResult(TableState& t, int scoring, int resultNS, int resultEW, int sign);
    void SendTableScoreLocked(TableState& t);
    void SendBoardFieldLocked(Connection& c, int boardId, int ownResultId);
    void SendHistoryLocked(Connection& c, int boardId, const FieldResult& result, bool update);
    std::map<int, BoardField> fields_;                               // by board id
    std::map<std::string, std::vector<CompetitionRow>> competition_; // by member
    int nextRowSequence_ = 1;

    // ---- claims, votes and opinions (votes.cpp) ----
    bool HandleVotesLocked(Connection& c, const ReceivedFrame& frame);
    // A player left a table in the middle of a board: the users still playing there are asked
    // whether to report it.
    void AskLeaveOpinionsLocked(TableState& t, const std::string& name, int seat);
    void ClaimLocked(Connection& c, const ReceivedFrame& frame);
    // The table's open claim goes to the worker when a stand-in defends; their answers follow
    // when it is judged.
    void JudgeClaimLocked(TableState& t);
    void ClaimAnswerLocked(TableState& t, int seat, int answer);
    void UndoLocked(Connection& c, const ReceivedFrame& frame);
    void UndoVerdictLocked(TableState& t, bool agreed);
    std::map<int, std::pair<int, std::string>> leaveOpinions_; // request id: asked connection, who left
    int nextVoteId_ = 1;

    // ---- stand-in tables that users watch (watch.cpp) ----
    // Lets the stand-ins of every watched table without a user player make their next call or card
    // when its time has come. Called by the loop at every turn.
    void TickStandInTablesLocked();
    std::map<int, std::chrono::steady_clock::time_point> nextStandInMove_; // by table id

    // The stand-ins' seed (the options' seed, else drawn), and the worker that solves for them,
    // off the loop. Its jobs belong to a table (its id) or to a board's field (minus the board id).
    unsigned standInSeed_ = 0;
    Worker worker_;
};

} // namespace localserver

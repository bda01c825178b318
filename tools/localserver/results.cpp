// Results as a club keeps them: every board a member plays is also played at a few stand-in
// tables, so that it has a field; its results go to the table (the field and the own result with
// its auction and play) and into the members' competition, pairs for matchpoint tables and Butler
// for IMP tables. Results are asked for again by id or by board number, and corrected only by a
// director or a member of level 40.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>

#include "localserver/clubcodes.h"
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "localserver/standin.h"
#include "model/duplicatescore.h"
#include "model/userstates.h"

namespace localserver {

namespace {

constexpr int kFinished = 1;
constexpr int kArtificial = 3, kReplacement = 4;
constexpr int kPendingOutcome = -99;
constexpr int kCurrentPeriod = 1;
constexpr size_t kMotivationLimit = 255;
// The stand-in tables that play every board too, four players each.
const char* const kFieldPlayers[3][4] = {
    {"Anna", "Bram", "Carla", "Daan"}, {"Eva", "Floris", "Gina", "Hugo"}, {"Iris", "Jan", "Kim", "Lars"}};

// How a stand-in table of the field played the board.
FieldPlay PlayOf(const FieldTable& table, int vulnerability)
{
    FieldPlay f;
    const Auction& auction = table.GetAuction();
    f.auction = auction.Text();
    f.contract = auction.ContractCode();
    f.penalty = auction.Penalty();
    f.declarer = auction.Declarer();
    if (auction.Closed() && !auction.PassedOut()) {
        f.play = table.GetPlay().Text();
        f.tricks = table.GetPlay().DeclarerTricks();
    }
    f.score = NorthSouthScore(auction, f.tricks, vulnerability);
    return f;
}

std::string Today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A board's contract, its declarer and the declarer's tricks, from one record of it to another.
template <class To, class From> void CopyContract(To& to, const From& from)
{
    to.declarer = from.declarer;
    to.contract = from.contract;
    to.penalty = from.penalty;
    to.tricks = from.tricks;
}

// A result's play: its contract and tricks, its score, its auction and its cards.
template <class Result> void SetPlay(Result& result, const FieldPlay& play)
{
    CopyContract(result, play);
    result.score = play.score;
    result.auction = play.auction;
    result.play = play.play;
}

// A member's competition score of a board, in hundredths: a percentage for pairs, IMPs for Butler.
template <class Row, class Result> int RowScore(const Row& row, const Result& result)
{
    const int side = row.northSouth ? result.resultNS : result.resultEW;
    return row.kind == 2 ? side * 100 : side;
}

// A competition of a kind in the current period, its outcome pending, as a record.
void AddPeriod(OutMessage& m, int kind, int level)
{
    m.Record().Add(kind).Add(kCurrentPeriod).Add(kPendingOutcome).Add(level).Add(Today());
}

// A board of a member's competition as a record.
template <class Row> void AddCompetitionRow(OutMessage& m, const Row& row)
{
    m.Record()
        .Add(row.kind)
        .Add(kCurrentPeriod)
        .Add(row.sequence)
        .Add(row.resultId)
        .Add(row.number)
        .Add(row.declarer)
        .Add(row.contract)
        .Add(row.penalty)
        .Add(row.tricks)
        .Add(row.score)
        .Add(row.score)
        .Add(true)
        .Add(row.boardId)
        .Add(true);
}

} // namespace

void LocalServer::StartFieldLocked(const TableState& t)
{
    // A board the table left unfinished takes its field along.
    for (auto it = fieldsInProgress_.begin(); it != fieldsInProgress_.end();) {
        if (it->second.tableId == t.id && !it->second.ended) {
            worker_.Drop(-it->first);
            it = fieldsInProgress_.erase(it);
        } else {
            ++it;
        }
    }
    const BoardState& b = t.board;
    const int boardId = b.id, tableId = t.id;
    FieldInProgress& field = fieldsInProgress_[boardId];
    field.tableId = tableId;
    field.plays.assign(std::size(kFieldPlayers), FieldPlay());
    field.tablesLeft = static_cast<int>(std::size(kFieldPlayers));
    // Every table of the field plays the board card by card on the worker, each with a seed of its
    // own, while the members play it.
    for (size_t index = 0; index < std::size(kFieldPlayers); ++index) {
        auto table =
            std::make_shared<FieldTable>(b.deal, b.dealer, b.vulnerability,
                                         b.seed * 7919u + static_cast<unsigned>(index + 1), options_.standInLayouts);
        auto problem = std::make_shared<std::string>();
        worker_.Post(
            -boardId, false, [table, problem] { return table->Step(problem.get()); },
            [this, table, problem, boardId, index, vulnerability = b.vulnerability] {
                FieldTableDoneLocked(boardId, index, PlayOf(*table, vulnerability), *problem);
            });
    }
}

void LocalServer::FieldTableDoneLocked(int boardId, size_t index, const FieldPlay& play, const std::string& problem)
{
    auto found = fieldsInProgress_.find(boardId);
    if (found == fieldsInProgress_.end() || index >= found->second.plays.size())
        return;
    FieldInProgress& field = found->second;
    if (!problem.empty())
        LogLocked("board " + std::to_string(boardId) + ", field table " + std::to_string(index + 1) +
                  ": the plain rule played where the solver failed (" + problem + ")");
    field.plays[index] = play;
    if (--field.tablesLeft > 0)
        return;
    field.complete = true;
    auto table = tables_.find(field.tableId);
    if (!field.ended) {
        // Kept for the board's end, while the table still plays it.
        if (table == tables_.end() || table->second.board.id != boardId)
            fieldsInProgress_.erase(found);
        return;
    }
    // The board ended before its field: it is scored now, and the table goes on.
    if (table == tables_.end()) {
        fieldsInProgress_.erase(found);
        return;
    }
    const BoardRecord record = field.record;
    FinishBoardLocked(table->second, record, !table->second.board.active);
}

void LocalServer::CompareResults(BoardField& field)
{
    // Played results and replacement results take part; an artificial score keeps the results the
    // director gave it.
    std::vector<FieldResult*> compared;
    for (auto& f : field.results)
        if (f.status == kFinished || f.status == kReplacement)
            compared.push_back(&f);
    const size_t n = compared.size();
    long sum = 0;
    for (const FieldResult* f : compared)
        sum += f->score;
    // IMPs: whole IMPs against the field's average score, rounded to ten, as datum.
    field.datum = field.scoring == 2 && n ? static_cast<int>(std::lround(static_cast<double>(sum) / n / 10.0) * 10) : 0;
    for (FieldResult* f : compared) {
        if (field.scoring == 2) {
            f->resultNS = n > 1 ? PointsToImps(field.datum, f->score) : 0;
            f->resultEW = -f->resultNS;
        } else {
            // Matchpoints in hundredths of a percent against the rest of the field; a lone result
            // gets half.
            int points = 0;
            for (const FieldResult* other : compared)
                if (other != f)
                    points += f->score > other->score ? 2 : f->score == other->score ? 1 : 0;
            f->resultNS = n > 1 ? static_cast<int>(points * 10000 / (2 * (n - 1))) : 5000;
            f->resultEW = 10000 - f->resultNS;
        }
    }
}

void LocalServer::CountTableResult(TableState& t, int scoring, int resultNS, int resultEW, int sign)
{
    if (scoring == 2) {
        // Each side's IMPs won.
        t.sumNS += sign * std::max(resultNS, 0);
        t.sumEW += sign * std::max(-resultNS, 0);
    } else {
        t.sumNS += sign * resultNS;
        t.sumEW += sign * resultEW;
    }
    t.netNS += sign * resultNS;
}

void LocalServer::SendTableScoreLocked(TableState& t)
{
    // Boards played, both sides' totals, the north-south average in hundredths (a percentage, or
    // IMPs per board) and the last board's north-south result.
    const int boards = std::max(t.scoredBoards, 1);
    const int average =
        t.setup.scoring == 2 ? static_cast<int>(std::lround(t.netNS * 100.0 / boards)) : t.netNS / boards;
    SendToTableLocked(t, OutMessage(CMD_TABLE_SCORE)
                             .Add(t.scoredBoards)
                             .Add(t.sumNS)
                             .Add(t.sumEW)
                             .Add(average)
                             .Add(t.lastResultNS)
                             .Bytes());
}

void LocalServer::ScoreBoardLocked(TableState& t, const BoardRecord& r)
{
    const ActivityInfo* activity = FindActivityLocked(t.setup.activityId);
    BoardField field;
    field.scoring = t.setup.scoring;
    field.number = r.number;
    field.dealer = r.dealer;
    field.vulnerability = r.vulnerability;
    field.deal = r.deal;
    field.activityId = t.setup.activityId;
    field.tableId = t.id;

    FieldResult own;
    own.id = nextResultId_++;
    for (const auto& m : t.members)
        if (IsPlayerSeat(m.seat))
            own.names[m.seat] = m.name;
    SetPlay(own, FieldPlay{r.declarer, r.contract, r.penalty, r.declarerTricks, r.scoreNS, r.auction, r.play});
    own.status = kFinished;
    field.results.push_back(own);
    // The field the stand-in tables played on the worker meanwhile.
    auto played = fieldsInProgress_.find(r.boardId);
    if (played != fieldsInProgress_.end()) {
        for (size_t table = 0; table < played->second.plays.size() && table < 3; ++table) {
            FieldResult f;
            f.id = nextResultId_++;
            for (int seat = 0; seat < 4; ++seat)
                f.names[seat] = kFieldPlayers[table][seat];
            SetPlay(f, played->second.plays[table]);
            field.results.push_back(f);
        }
        fieldsInProgress_.erase(played);
    }
    CompareResults(field);
    const int resultNS = field.results[0].resultNS;
    const int resultEW = field.results[0].resultEW;
    fields_[r.boardId] = field;
    LogLocked("board " + std::to_string(r.boardId) + " scored against a field of " +
              std::to_string(field.results.size()) + ", datum " + std::to_string(field.datum) +
              ", north-south result " + std::to_string(resultNS));

    for (auto& m : t.members) {
        Connection* c = m.connection ? FindConnectionLocked(m.connection) : nullptr;
        if (!c)
            continue;
        SendBoardFieldLocked(*c, r.boardId, own.id);
        SendHistoryLocked(*c, r.boardId, field.results[0], false);
        // A seated member's competition: pairs at a matchpoint table, Butler at an IMP table, in
        // competition activities only.
        if (!IsPlayerSeat(m.seat) || !activity || activity->type != ACTIVITY_COMPETITION)
            continue;
        CompetitionRow row;
        row.kind = field.scoring == 2 ? 2 : 1;
        row.sequence = nextRowSequence_++;
        row.boardId = r.boardId;
        row.resultId = own.id;
        row.number = r.number;
        row.northSouth = m.seat % 2 == 0;
        CopyContract(row, own);
        row.score = RowScore(row, field.results[0]);
        auto& rows = competition_[m.name];
        if (rows.size() < 1000)
            rows.push_back(row);
        OutMessage period(SRV_COMPETITION_EVALUATION);
        AddPeriod(period, row.kind, row.kind == 1 ? options_.level1 : options_.level2);
        QueueLocked(*c, period.Bytes());
        OutMessage result(SRV_COMPETITION_RESULT);
        AddCompetitionRow(result, row);
        QueueLocked(*c, result.Bytes());
    }

    ++t.scoredBoards;
    CountTableResult(t, field.scoring, resultNS, resultEW, 1);
    t.lastBoardId = r.boardId;
    t.lastResultNS = resultNS;
    SendTableScoreLocked(t);
    TournamentBoardScoredLocked(t, r.boardId);
}

void LocalServer::RescoreBoardLocked(int boardId)
{
    auto found = fields_.find(boardId);
    if (found == fields_.end())
        return;
    BoardField& field = found->second;
    const std::vector<FieldResult> before = field.results;
    const int datumBefore = field.datum;
    CompareResults(field);
    LogLocked("board " + std::to_string(boardId) + " compared again: datum " + std::to_string(datumBefore) + " -> " +
              std::to_string(field.datum));

    // The board with every result, and each result that changed, to the members of its activity
    // and to those who played it.
    std::vector<const FieldResult*> changed;
    for (size_t i = 0; i < field.results.size(); ++i) {
        const FieldResult& now = field.results[i];
        const FieldResult& was = before[i];
        if (now.resultNS != was.resultNS || now.resultEW != was.resultEW || now.score != was.score ||
            now.contract != was.contract || now.tricks != was.tricks || now.status != was.status)
            changed.push_back(&now);
    }
    const FieldResult& own = field.results[0];
    for (auto& c : connections_) {
        if (c->fd < 0 || c->loginName.empty())
            continue;
        const bool played = std::find(std::begin(own.names), std::end(own.names), c->loginName) != std::end(own.names);
        if (!played && c->activityId != field.activityId)
            continue;
        SendBoardFieldLocked(*c, boardId, played ? own.id : 0);
        for (const FieldResult* f : changed)
            SendHistoryLocked(*c, boardId, *f, true);
    }

    // The members' competition rows of the board.
    for (auto& entry : competition_) {
        Connection* c = ConnectionOfLocked(entry.first);
        OutMessage rows(SRV_COMPETITION_RESULT);
        bool any = false;
        for (auto& row : entry.second) {
            if (row.boardId != boardId)
                continue;
            for (const auto& f : field.results)
                if (f.id == row.resultId) {
                    CopyContract(row, f);
                    row.score = RowScore(row, f);
                }
            AddCompetitionRow(rows, row);
            any = true;
        }
        if (any && c)
            QueueLocked(*c, rows.Bytes());
    }

    // The score of the table where it was played, while the table is there.
    auto table = tables_.find(field.tableId);
    if (table != tables_.end() && (own.resultNS != before[0].resultNS || own.resultEW != before[0].resultEW)) {
        TableState& t = table->second;
        CountTableResult(t, field.scoring, before[0].resultNS, before[0].resultEW, -1);
        CountTableResult(t, field.scoring, own.resultNS, own.resultEW, 1);
        if (t.lastBoardId == boardId)
            t.lastResultNS = own.resultNS;
        SendTableScoreLocked(t);
    }
}

void LocalServer::SendCompetitionLocked(Connection& c)
{
    auto found = competition_.find(c.loginName);
    if (found == competition_.end() || found->second.empty())
        return;
    OutMessage periods(SRV_COMPETITION_EVALUATION);
    bool kinds[3] = {};
    for (const auto& row : found->second)
        kinds[row.kind] = true;
    for (int kind = 1; kind <= 2; ++kind)
        if (kinds[kind])
            AddPeriod(periods, kind, kind == 1 ? options_.level1 : options_.level2);
    QueueLocked(c, periods.Bytes());
    OutMessage rows(SRV_COMPETITION_RESULT);
    for (const auto& row : found->second)
        AddCompetitionRow(rows, row);
    QueueLocked(c, rows.Bytes());
}

void LocalServer::SendBoardFieldLocked(Connection& c, int boardId, int ownResultId)
{
    const BoardField& field = fields_[boardId];
    const ActivityInfo* activity = FindActivityLocked(field.activityId);
    const bool closedRoom = activity && (activity->type == ACTIVITY_TEAMS || activity->type == ACTIVITY_VUGRAPH);
    OutMessage m(SRV_BOARD_RESULT);
    m.Add(boardId)
        .Add(ownResultId)
        .Add(field.scoring)
        .Add(field.number)
        .Add(field.dealer)
        .Add(field.vulnerability)
        .Add(field.deal)
        .Add(true)
        .Add(field.datum);
    for (const auto& f : field.results) {
        m.Add(f.id)
            .Add(IsPlayerSeat(f.declarer) ? f.names[f.declarer] : std::string())
            .Add(f.contract)
            .Add(f.penalty)
            .Add(f.declarer)
            .Add(f.tricks)
            .Add(f.score)
            .Add(f.resultNS)
            .Add(f.resultEW)
            .Add(f.play.empty() ? std::string() : f.play.substr(0, 1))
            .Add(f.status);
        if (closedRoom)
            m.Add(0);
    }
    QueueLocked(c, m.Bytes());
}

void LocalServer::SendHistoryLocked(Connection& c, int boardId, const FieldResult& f, bool update)
{
    const BoardField& field = fields_[boardId];
    const ActivityInfo* activity = FindActivityLocked(field.activityId);
    OutMessage m(CMD_HISTORY_RESULT);
    m.Add(update)
        .Add(boardId)
        .Add(f.id)
        .Add(f.names[0])
        .Add(f.names[1])
        .Add(f.names[2])
        .Add(f.names[3])
        .Add(f.declarer)
        .Add(f.contract)
        .Add(f.penalty)
        .Add(f.tricks)
        .Add(f.score)
        .Add(f.resultNS)
        .Add(f.resultEW)
        .Add(f.auction)
        .Add(f.play)
        .Add(f.status);
    if (activity && (activity->type == ACTIVITY_TEAMS || activity->type == ACTIVITY_VUGRAPH))
        m.Add(0);
    QueueLocked(c, m.Bytes());
}

bool LocalServer::HandleResultsLocked(Connection& c, const ReceivedFrame& frame)
{
    if (c.loginName.empty())
        return false;
    // The result of that id on that board, or null.
    auto findResult = [this](int boardId, int resultId) -> FieldResult* {
        auto field = fields_.find(boardId);
        if (field != fields_.end())
            for (auto& f : field->second.results)
                if (f.id == resultId)
                    return &f;
        return nullptr;
    };
    // Whether the user is a director or of at least this level; anybody else is refused.
    auto directorOrLevel = [&](int level, const std::string& what) {
        const Rights rights = RightsOfLocked(c.loginName);
        if (rights.director || rights.privilegeLevel >= level)
            return true;
        RefuseLocked(c, what + ": neither a director nor level " + std::to_string(level));
        return false;
    };
    switch (frame.code) {
    case CMD_HISTORY_RESULT: {
        int boardId = 0, resultId = 0;
        NumberField(frame, 0, boardId);
        NumberField(frame, 1, resultId);
        if (const FieldResult* f = findResult(boardId, resultId)) {
            SendHistoryLocked(c, boardId, *f, false);
            return true;
        }
        RefuseLocked(c, "result: no result " + std::to_string(resultId) + " of board " + std::to_string(boardId));
        return true;
    }
    case CMD_BOARD_RESULT_GET_BY_NR: {
        // The member's latest result on that board number in that kind of competition.
        int kind = 0, number = 0;
        NumberField(frame, 1, kind);
        NumberField(frame, 2, number);
        const CompetitionRow* latest = nullptr;
        for (const auto& row : competition_[c.loginName])
            if (row.kind == kind && row.number == number)
                latest = &row;
        if (!latest || !fields_.count(latest->boardId)) {
            RefuseLocked(c, "board result: none for board number " + std::to_string(number));
            return true;
        }
        SendBoardFieldLocked(c, latest->boardId, latest->resultId);
        if (const FieldResult* f = findResult(latest->boardId, latest->resultId))
            SendHistoryLocked(c, latest->boardId, *f, false);
        return true;
    }
    case CLI_PREVIOUS_COMPETITION_EVALUATION:
        // The club is in its first period: there is none before it.
        return true;
    case CLI_HISTORY_GET_BY_PLAYERNAME: {
        if (!directorOrLevel(PRIVILEGE_STAFF, "player's result"))
            return true;
        int boardId = 0;
        NumberField(frame, 0, boardId);
        const std::string name = TextField(frame, 1);
        int resultId = KnownUserLocked(name) ? -1 : -2;
        auto field = fields_.find(boardId);
        if (field != fields_.end())
            for (const auto& f : field->second.results)
                for (const auto& player : f.names)
                    if (player == name)
                        resultId = f.id;
        QueueLocked(c, OutMessage(SRV_HISTORY_GET_BY_PLAYERNAME).Add(boardId).Add(name).Add(resultId).Bytes());
        return true;
    }
    case CLI_HISTORY_RESULT_SET: {
        if (!directorOrLevel(PRIVILEGE_SUPERVISOR, "score correction"))
            return true;
        int v[11] = {};
        bool ok = frame.fields.size() == 12;
        for (size_t i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10})
            ok = ok && NumberField(frame, i, v[i]);
        const int level = v[2] / 10, strain = v[2] % 10;
        const std::string lead = TextField(frame, 6);
        FieldResult* target = ok ? findResult(v[0], v[1]) : nullptr;
        if (!target || (v[2] != 0 && (level < 1 || level > 7 || strain < 1 || strain > 5)) || v[3] < 1 || v[3] > 3 ||
            (v[2] != 0 && !IsPlayerSeat(v[4])) || v[5] < 0 || v[5] > 13 || lead.size() > 1 ||
            (v[8] != kArtificial && v[8] != kReplacement && v[8] != kFinished) ||
            CharacterCount(TextField(frame, 11)) > kMotivationLimit) {
            RefuseLocked(c, "score correction: fields");
            return true;
        }
        // An artificial score keeps the results the director gives it; any other result is scored
        // by its contract, tricks and the board's vulnerability, whatever score came with it, and
        // compared with the rest of the board again.
        std::string note;
        if (v[8] != kArtificial) {
            target->contract = v[2] == 0 ? kPass : level * 100 + strain * 10 + 1;
            target->penalty = v[3];
            target->declarer = v[2] == 0 ? -1 : v[4];
            target->tricks = v[2] == 0 ? 0 : v[5];
            target->score = NorthSouthScore(target->contract, target->penalty, target->declarer, target->tricks,
                                            fields_[v[0]].vulnerability);
            if (target->score != v[7])
                note = " (" + std::to_string(v[7]) + " sent)";
        }
        target->status = v[8];
        target->resultNS = v[9];
        target->resultEW = v[10];
        LogLocked("result " + std::to_string(target->id) + " of board " + std::to_string(v[0]) + " corrected by '" +
                  c.loginName + "': score " + std::to_string(target->score) + note + ", status " +
                  std::to_string(v[8]));
        RescoreBoardLocked(v[0]);
        return true;
    }
    default:
        return false;
    }
}

} // namespace localserver

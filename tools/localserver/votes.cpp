// What the seats of a table ask one another: the declarer's claim with the defenders' answers,
// a player's wish to take back a call or a card, and whether to report a player who left in the
// middle of a board. Users answer from their windows; the stand-ins judge a claim by the cards
// the declarer cannot see (claims.h) and agree to every undo.
#include "localserver/claims.h"
#include "localserver/clubcodes.h"
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "model/userstates.h"

#include <memory>

namespace localserver {

namespace {

constexpr int kAccept = 1, kDecline = 2;
// The vote type of an undo in both the question and the verdict. Answers with a type from 0 to 2
// are not undo votes and go to KeepVoteAnswerLocked.
constexpr int kUndoVote = 3;
constexpr int kUndoCalls = 1, kUndoCards = 2;
constexpr int kReportReceived = 84;
// Once this many leave questions are open, AskLeaveOpinionsLocked skips further players without
// telling them. An answer removes its question and frees a place.
constexpr size_t kOpenOpinionLimit = 1000;
// Lies a claim's judgement solves before the worker may take another job.
constexpr int kClaimSolvesPerStep = 8;

} // namespace

// Returns true when the frame belonged to this group, even if it was refused, and false when the
// code is not handled here or the connection has not logged in.
bool LocalServer::HandleVotesLocked(Connection& c, const ReceivedFrame& frame)
{
    if (c.loginName.empty())
        return false;
    switch (frame.code) {
    case CMD_CLAIM:
        ClaimLocked(c, frame);
        return true;
    case CMD_CLAIM_RESPONSE: {
        TableState* t = TableOfLocked(c);
        Member* me = t ? MemberOfLocked(*t, c) : nullptr;
        int id = 0, answer = 0;
        const bool fields = NumberField(frame, 0, id) && NumberField(frame, 1, answer);
        // The pointer tests come first because the rest read through them. An id of 0 must be
        // turned away separately, since claimId is 0 when no claim is open and would match. Seats
        // of equal parity are partners: with declarer 1, seat 3 is refused while 0 and 2 may
        // answer. A seat whose accept bit is set cannot answer the same claim again.
        if (!t || !me || !fields || !t->board.playing || id != t->board.claimId || t->board.claimId == 0 ||
            (answer != kAccept && answer != kDecline) || !IsPlayerSeat(me->seat) ||
            me->seat % 2 == t->board.play.Declarer() % 2 || (t->board.claimAccepted & (1 << me->seat))) {
            RefuseLocked(c, "claim answer: not a defender of that open claim");
            return true;
        }
        ClaimAnswerLocked(*t, me->seat, answer);
        return true;
    }
    case CLI_UNDO:
    case CMD_UNDO:
        UndoLocked(c, frame);
        return true;
    case CLI_VOTE_RESPONSE: {
        TableState* t = TableOfLocked(c);
        Member* me = t ? MemberOfLocked(*t, c) : nullptr;
        int type = -1, id = 0, answer = -1;
        NumberField(frame, 0, type);
        NumberField(frame, 1, id);
        NumberField(frame, 2, answer);
        // These votes need no seat or table, so they are passed on before the table checks below.
        if (type >= 0 && type < kUndoVote) {
            KeepVoteAnswerLocked(c, type, id, answer);
            return true;
        }
        if (!t || !me || type != kUndoVote || id == 0 || id != t->board.undoVote || !IsPlayerSeat(me->seat) ||
            !(t->board.undoWaiting & (1 << me->seat))) {
            RefuseLocked(c, "vote answer: no such vote for the sender");
            return true;
        }
        // The seat's bit is cleared before the verdict is considered, so that an empty mask means
        // everyone asked has agreed. Any answer other than 1 is a refusal and settles the vote at
        // once; the verdict then resets undoVote, and late answers are refused.
        t->board.undoWaiting &= ~(1 << me->seat);
        if (answer != 1)
            UndoVerdictLocked(*t, false);
        else if (!t->board.undoWaiting)
            UndoVerdictLocked(*t, true);
        return true;
    }
    case CLI_USER_LEAVE_OPINION: {
        int id = 0, answer = 0;
        NumberField(frame, 0, id);
        NumberField(frame, 1, answer);
        // A question may be answered only over the connection it was sent to, and only once,
        // because the entry is erased below.
        auto asked = leaveOpinions_.find(id);
        if (asked == leaveOpinions_.end() || asked->second.first != c.id) {
            RefuseLocked(c, "leave opinion: not asked of the sender");
            return true;
        }
        // The name is copied out first, as erasing the entry destroys the string it holds.
        const std::string name = asked->second.second;
        leaveOpinions_.erase(asked);
        LogLocked("'" + c.loginName + "' " + (answer == 1 ? "reports" : "does not report") + " '" + name +
                  "' for leaving");
        if (answer == 1)
            QueueLocked(c, OutMessage(CMD_SYSTEM_MESSAGE).Add(kReportReceived).Add(name).Bytes());
        return true;
    }
    default:
        return false;
    }
}

// ---- claims ----

void LocalServer::ClaimLocked(Connection& c, const ReceivedFrame& frame)
{
    TableState* t = TableOfLocked(c);
    Member* me = t ? MemberOfLocked(*t, c) : nullptr;
    // The claim is a total for the declarer's side, including tricks already won. With 7 tricks
    // in, 7 to 13 are possible, and 7 gives up all the rest. The id is chosen by the claimer and
    // starts at 1, which leaves 0 to mean that no claim is open.
    int tricks = -1, id = 0;
    const bool fields = NumberField(frame, 1, tricks) && NumberField(frame, 2, id);
    std::string why;
    if (!t || !me || TextField(frame, 0) != t->setup.host)
        why = "not at that table";
    else if (!fields || id < 1 || id > 1000)
        why = "fields";
    else if (!t->board.playing || t->board.play.Finished())
        why = "no play";
    else if (me->seat != t->board.play.Declarer())
        why = "not the declarer";
    else if (t->board.claimId)
        why = "a claim is open";
    else if (tricks < t->board.play.DeclarerTricks() || tricks > 13)
        why = "not a possible total";
    if (!why.empty()) {
        RefuseLocked(c, "claim: " + why);
        return;
    }
    BoardState& b = t->board;
    // Accept bits are reset together with the new id, so that answers to an earlier claim cannot
    // count towards this one.
    b.claimId = id;
    b.claimTricks = tricks;
    b.claimAccepted = 0;
    LogLocked("table " + std::to_string(t->id) + ": '" + c.loginName + "' claims " + std::to_string(tricks) +
              " tricks in all");
    // The defenders see every hand while they judge the claim, played cards marked.
    const int declarer = b.play.Declarer();
    for (const Member& m : t->members) {
        Connection* other = m.connection ? FindConnectionLocked(m.connection) : nullptr;
        if (!other || !IsPlayerSeat(m.seat) || m.seat % 2 == declarer % 2)
            continue;
        // With declarer 0, the defender in seat 1 gets hands 0 and 3. The defender's own hand and
        // the dummy's are not sent.
        for (int seat : {declarer, (m.seat + 2) % 4})
            QueueLocked(*other,
                        OutMessage(CMD_SHOW_HAND).Add(t->setup.host).Add(seat).Add(b.play.HandWithFlags(seat)).Bytes());
    }
    SendToTableLocked(*t, OutMessage(CMD_CLAIM).Add(t->setup.host).Add(tricks).Add(id).Bytes());
    JudgeClaimLocked(*t);
}

// Runs for a new claim, and again from its own completion step if the position has moved on. It
// does nothing unless a defending seat is held by a member without a connection; an empty seat
// does not count.
void LocalServer::JudgeClaimLocked(TableState& t)
{
    // The stand-in defenders answer by the cards: they accept exactly when the declarer's side
    // takes at least the claimed total on every lie of the cards the declarer cannot see
    // (claims.h), so a declined claim tells the declarer nothing about where the cards are; a
    // concession is accepted when the defenders cannot take more than it leaves them. The worker
    // judges it, a few lies at a time, off the loop.
    const BoardState& b = t.board;
    const int declarer = b.play.Declarer();
    bool standInDefender = false;
    for (int seat : {(declarer + 1) % 4, (declarer + 3) % 4}) {
        const Member* defender = MemberAtLocked(t, seat);
        if (defender && !defender->connection)
            standInDefender = true;
    }
    if (!standInDefender)
        return;
    // The job owns copies of the play and the deal, so the worker never reads the table while
    // others change it. The judge stays here between steps and keeps its progress.
    struct Job {
        Play play;
        Deal deal;
        int trump = 5, tricks = 0;
        std::unique_ptr<ClaimJudge> judge;
    };
    // Both callbacks share the job, and it has to outlive this function.
    auto job = std::make_shared<Job>();
    job->play = b.play;
    job->deal = b.deal;
    job->trump = b.auction.Strain();
    job->tricks = b.claimTricks;
    // These values identify the claim when the result comes back, because the table, the board or
    // the claim may have changed by then.
    const int tableId = t.id, boardId = b.id, id = b.claimId, tricks = b.claimTricks;
    const std::string position = b.play.Text();
    worker_.Post(
        tableId, true,
        [job] {
            // The judge is built in the first step, on the worker, so that its setup does not hold
            // up the loop either.
            if (!job->judge)
                job->judge = std::make_unique<ClaimJudge>(job->play, job->deal, job->trump, job->tricks);
            return !job->judge->Step(kClaimSolvesPerStep);
        },
        [this, job, tableId, boardId, id, tricks, position] {
            // The table is looked up again by id, since a reference kept from before could point
            // to a table that has been removed.
            auto found = tables_.find(tableId);
            if (found == tables_.end())
                return;
            TableState& table = found->second;
            BoardState& now = table.board;
            // The total is compared as well as the id, because the claimer picks the id and may
            // use the same one for a second claim on this board.
            if (!now.active || !now.playing || now.id != boardId || now.claimId != id || now.claimTricks != tricks)
                return; // the claim is gone
            if (now.play.Text() != position)
                return JudgeClaimLocked(table); // cards were played meanwhile: judged again as it is now
            const ClaimJudgement& judged = job->judge->Judgement();
            if (!judged.judged)
                LogLocked("table " + std::to_string(tableId) + ": claim " + std::to_string(id) + " not solved (" +
                          judged.problem + "); the stand-ins play on");
            else
                LogLocked("table " + std::to_string(tableId) + ": the claim " + (judged.holds ? "makes" : "fails") +
                          " (" + std::to_string(judged.solves) + " lies solved" +
                          (judged.everyLayout ? ", of every lie there is" : "") + ")");
            const int answer = judged.holds ? kAccept : kDecline;
            const int declarer = now.play.Declarer();
            for (int seat : {(declarer + 1) % 4, (declarer + 3) % 4}) {
                Member* defender = MemberAtLocked(table, seat);
                if (defender && !defender->connection && table.board.claimId == id)
                    ClaimAnswerLocked(table, seat, answer);
            }
        });
}

void LocalServer::ClaimAnswerLocked(TableState& t, int seat, int answer)
{
    BoardState& b = t.board;
    const int id = b.claimId;
    SendToTableLocked(t, OutMessage(CMD_CLAIM_RESPONSE).Add(id).Add(answer).Add(seat).Bytes());
    LogLocked("table " + std::to_string(t.id) + ": seat " + std::to_string(seat) +
              (answer == kAccept ? " accepts" : " declines") + " claim " + std::to_string(id));
    if (answer == kDecline) {
        b.claimId = 0;
        b.claimTricks = -1;
        b.claimAccepted = 0;
        StandInsActLocked(t);
        return;
    }
    b.claimAccepted |= 1 << seat;
    const int declarer = b.play.Declarer();
    // For declarer 3 the defenders are seats 0 and 2, giving the mask 1 | 4 = 5. After seat 0
    // alone accepts, the bits are 1 and the claim stays open.
    const int both = (1 << ((declarer + 1) % 4)) | (1 << ((declarer + 3) % 4));
    if ((b.claimAccepted & both) == both) {
        // The agreed total is stored before the board is ended, since the claim closes here
        // without the remaining cards being played.
        b.claimedTricks = b.claimTricks;
        b.claimId = 0;
        EndBoardLocked(t);
    }
}

// ---- undo ----

void LocalServer::UndoLocked(Connection& c, const ReceivedFrame& frame)
{
    TableState* t = TableOfLocked(c);
    Member* me = t ? MemberOfLocked(*t, c) : nullptr;
    int tableId = 0;
    std::string why;
    if (!t || !me || !IsPlayerSeat(me->seat))
        why = "not a player at a table";
    else if (!NumberField(frame, 0, tableId) || tableId != t->id)
        why = "not the sender's table";
    else if (!t->board.active)
        why = "no board";
    else if (t->board.undoVote || t->board.claimId)
        why = "a vote or claim is open";
    // The table's own setting permits undo for everyone; directors and users of supervisor level
    // or above may ask even where it is off.
    if (why.empty()) {
        const Rights rights = RightsOfLocked(c.loginName);
        if (!(t->setup.undo || rights.director || rights.privilegeLevel >= PRIVILEGE_SUPERVISOR))
            why = "undo is not allowed here";
    }
    // This is null only when there is no table, and then a reason is already set, so the code
    // below never reads through it.
    BoardState* b = t ? &t->board : nullptr;
    int count = 0, kind = 0;
    if (why.empty()) {
        if (b->playing) {
            // The sender's last card (the declarer's includes the dummy's) and every card after it.
            const auto& cards = b->play.Cards();
            // The cards are replayed from the start to learn which seat played each one. The seat
            // must be read before Add, which moves the turn on.
            Play replay(b->deal, b->play.Declarer(), b->auction.Strain());
            int last = -1;
            for (size_t i = 0; i < cards.size(); ++i) {
                const int seat = replay.NextSeat();
                if (seat == me->seat || (seat == b->play.Dummy() && me->seat == b->play.Declarer()))
                    last = static_cast<int>(i);
                replay.Add(seat, cards[i]);
            }
            if (last >= 0) {
                // With 10 cards played and the sender's last one at index 7, the count is 3: cards
                // 7, 8 and 9 go back.
                count = static_cast<int>(cards.size()) - last;
                kind = kUndoCards;
            }
        } else {
            const auto& calls = b->auction.Calls();
            // Counts back from the seat to call next to the one that called first. With seat 1
            // next after 6 calls, -5 % 4 is -1 in C++, and adding 4 makes it 3; without that step
            // the seat could be negative.
            const int first = ((b->auction.NextSeat() - static_cast<int>(calls.size())) % 4 + 4) % 4;
            // The loop runs on past earlier matches, so the sender's latest call decides. If seat
            // 3 opened and 6 calls were made, index 0 gives 6, then index 4 replaces it with 2.
            for (size_t i = 0; i < calls.size(); ++i)
                if ((first + static_cast<int>(i)) % 4 == me->seat)
                    count = static_cast<int>(calls.size() - i);
            if (count)
                kind = kUndoCalls;
        }
        if (!count)
            why = "the sender has not acted yet";
    }
    if (!why.empty()) {
        RefuseLocked(c, "undo: " + why);
        return;
    }
    // A nonzero undoVote marks the vote as open, which blocks a second undo request until the
    // verdict. The ids come from the same counter as the leave questions.
    b->undoVote = nextVoteId_++;
    b->undoCount = count;
    b->undoKind = kind;
    b->undoRequester = me->seat;
    b->undoWaiting = 0;
    LogLocked("table " + std::to_string(t->id) + ": '" + c.loginName + "' asks to take back " + std::to_string(count) +
              (kind == kUndoCalls ? " calls" : " cards"));
    const std::string detail = kind == kUndoCalls ? "b" : "c";
    for (const Member& m : t->members) {
        Connection* other = m.connection ? FindConnectionLocked(m.connection) : nullptr;
        if (!other)
            continue;
        const bool asked = IsPlayerSeat(m.seat) && m.seat != me->seat;
        if (asked)
            b->undoWaiting |= 1 << m.seat;
        OutMessage vote(SRV_VOTE);
        vote.Add(kUndoVote).Add(b->undoVote).Add(me->seat).Add(c.loginName);
        // The flag saying whether the receiver must answer sits before the detail field, and only
        // newer protocol versions get it.
        if (options_.serverVersion > 60329)
            vote.Add(asked);
        vote.Add(detail);
        QueueLocked(*other, vote.Bytes());
    }
    // The stand-ins agree at once.
    if (!b->undoWaiting)
        UndoVerdictLocked(*t, true);
}

void LocalServer::UndoVerdictLocked(TableState& t, bool agreed)
{
    BoardState& b = t.board;
    // The vote is copied out and closed before anything is sent or replayed, so no further answer
    // can match it.
    const int vote = b.undoVote, count = b.undoCount, kind = b.undoKind;
    b.undoVote = b.undoCount = b.undoKind = b.undoWaiting = 0;
    b.undoRequester = -1;
    SendToTableLocked(t, OutMessage(SRV_VOTE_VERDICT).Add(kUndoVote).Add(vote).Add(agreed ? 1 : 0).Bytes());
    LogLocked("table " + std::to_string(t.id) + ": undo " + (agreed ? "agreed" : "refused"));
    if (!agreed)
        return;
    if (kind == kUndoCards) {
        const std::vector<int> cards = b.play.Cards();
        Play replay(b.deal, b.play.Declarer(), b.auction.Strain());
        // Rebuilds the play without the last cards: of 10 cards with a count of 3, indexes 0 to 6
        // remain. Adding count on the left avoids an unsigned subtraction that would wrap if count
        // were larger than the list.
        for (size_t i = 0; i + count < cards.size(); ++i)
            replay.Add(replay.NextSeat(), cards[i]);
        b.play = replay;
    } else {
        const std::vector<int> calls = b.auction.Calls();
        // The shortened auction must begin at the same seat as the old one, or each remaining call
        // would be credited to the wrong player.
        const int first = ((b.auction.NextSeat() - static_cast<int>(calls.size())) % 4 + 4) % 4;
        Auction replay(first);
        for (size_t i = 0; i + count < calls.size(); ++i)
            replay.Add(calls[i]);
        b.auction = replay;
    }
    if (options_.serverVersion > 60329) {
        SendToTableLocked(t, OutMessage(SRV_UNDO).Add(count).Add(kind).Bytes());
    } else {
        // The old form takes back one call or card at a time.
        for (int i = 0; i < count; ++i)
            SendToTableLocked(t, OutMessage(CMD_UNDO).Add(t.setup.host).Add(kind).Bytes());
    }
    StandInsActLocked(t);
}

// ---- a player who left ----

void LocalServer::AskLeaveOpinionsLocked(TableState& t, const std::string& name, int seat)
{
    for (const Member& m : t.members) {
        Connection* other = m.connection ? FindConnectionLocked(m.connection) : nullptr;
        if (!other || !IsPlayerSeat(m.seat) || leaveOpinions_.size() >= kOpenOpinionLimit)
            continue;
        // Each player gets a separate id, so answers are tracked one by one and one player's reply
        // does not close another's question.
        const int id = nextVoteId_++;
        // The name is stored with the question so that the answer can be logged and acknowledged
        // without looking up the player who left.
        leaveOpinions_[id] = {other->id, name};
        QueueLocked(*other, OutMessage(SRV_USER_LEAVE_OPINION).Add(id).Add(name).Add(seat).Add(0).Add(0).Bytes());
    }
}

} // namespace localserver

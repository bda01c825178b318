// At a quick-match table a player may ask to keep the partner (a partnership vote put to the
// partner) or to keep the whole table (put to the partner and to the opponents). Users answer
// from their windows; the stand-ins always agree. The verdict goes to every player who was asked
// and to the one who asked; on yes the quick-match registrations follow it.
#include "localserver/clubcodes.h"
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"

namespace localserver {

namespace {

// The vote types index what each seat is asked: TableState::KeepVote::types holds one of them per
// seat, and -1 there means the seat is not asked.
constexpr int kPartnershipVote = 0, kKeepTableOfPartner = 1, kKeepTableOfOpponents = 2;
// The settings count from 1 and QuickMatchEntry::settings from 0, so every access below subtracts
// 1: kKeepTable, 2, is settings[1].
constexpr int kKeepPartner = 1, kKeepTable = 2;
constexpr int kRegistrationState = 1022, kUserSettings = 1023, kRegisteredAsPair = 3;

// The type of the requester's own copy of the vote.
int OwnType(int setting)
{
    // Type 2 goes to opponents only, so a requester who asks for the whole table gets type 1, the
    // same as the partner.
    return setting == kKeepPartner ? kPartnershipVote : kKeepTableOfPartner;
}

} // namespace

bool LocalServer::StartKeepVoteLocked(Connection& c, TableState& t, int seat, int setting)
{
    TableState::KeepVote& v = t.keepVote;
    const int partner = (seat + 2) % 4;
    std::string why;
    if (v.id)
        why = "a vote is open at the table";
    else if (!MemberAtLocked(t, partner))
        why = "no partner";
    if (!why.empty()) {
        RefuseLocked(c, "keep vote: " + why);
        return false;
    }
    // `v` refers to the table's own vote, so the assignments below open it. The reset puts every
    // type back to -1; the loop below relies on that to leave out seats that are not asked.
    v = TableState::KeepVote();
    v.id = nextVoteId_++;
    v.setting = setting;
    v.requester = seat;
    if (setting == kKeepPartner) {
        v.types[partner] = kPartnershipVote;
    } else {
        v.types[partner] = kKeepTableOfPartner;
        // Seats run round modulo 4: for a requester at seat 1 the partner is 3 and the opponents
        // are 2 and 0.
        v.types[(seat + 1) % 4] = v.types[(seat + 3) % 4] = kKeepTableOfOpponents;
    }
    LogLocked("table " + std::to_string(t.id) + ": '" + c.loginName + "' asks to keep the " +
              (setting == kKeepPartner ? "partner" : "table"));
    for (const Member& m : t.members) {
        // The seat test must come first: a member may have a seat outside 0 to 3 (the default is
        // 5), and `types` has only four entries.
        if (!IsPlayerSeat(m.seat) || (m.seat != seat && v.types[m.seat] < 0))
            continue;
        Connection* other = m.connection ? FindConnectionLocked(m.connection) : nullptr;
        if (!other)
            continue; // a stand-in: agrees at once
        // Each user asked gets a bit in `waiting`, the requester none. When seat 1 asks to keep
        // the table and users hold the other seats, `waiting` is 1 + 4 + 8 = 13.
        const bool asked = m.seat != seat;
        if (asked)
            v.waiting |= 1 << m.seat;
        // The requester's own copy tells which request was sent.
        const int type = asked ? v.types[m.seat] : OwnType(setting);
        OutMessage vote(SRV_VOTE);
        vote.Add(type).Add(v.id).Add(seat).Add(c.loginName);
        // The extra field goes only to clients of a server version above 60329; the default
        // version, 60330, includes it.
        if (options_.serverVersion > 60329)
            vote.Add(asked);
        vote.Add("");
        QueueLocked(*other, vote.Bytes());
    }
    if (!v.waiting)
        KeepVoteVerdictLocked(t, setting == kKeepPartner ? kPartnershipVote : kKeepTableOfOpponents, 1);
    return true;
}

// Takes one user's answer. Only 1 is a yes; each other value in range refuses, and a partnership
// vote admits 0 to 4 where a table vote admits 0 and 1.
void LocalServer::KeepVoteAnswerLocked(Connection& c, int type, int id, int answer)
{
    TableState* t = TableOfLocked(c);
    Member* me = t ? MemberOfLocked(*t, c) : nullptr;
    const int highest = type == kPartnershipVote ? 4 : 1;
    // An idle table has vote id 0, so an id of 0 is turned away before it could match. The
    // `waiting` bit keeps out the requester and a second answer from the same seat, and the seat
    // is checked before it is used as a shift or an index.
    if (!t || !me || id == 0 || id != t->keepVote.id || !IsPlayerSeat(me->seat) ||
        !(t->keepVote.waiting & (1 << me->seat)) || t->keepVote.types[me->seat] != type || answer < 0 ||
        answer > highest) {
        RefuseLocked(c, "vote answer: no such vote for the sender");
        return;
    }
    TableState::KeepVote& v = t->keepVote;
    v.waiting &= ~(1 << me->seat);
    // One refusal ends the vote at once, under the type of the user who refused, while a yes
    // counts only when the last bit is gone. An agreed table vote is always reported as type 2,
    // even when the partner answers last.
    if (answer != 1)
        KeepVoteVerdictLocked(*t, type, answer);
    else if (!v.waiting)
        KeepVoteVerdictLocked(*t, type == kPartnershipVote ? kPartnershipVote : kKeepTableOfOpponents, 1);
}

void LocalServer::KeepVoteVerdictLocked(TableState& t, int type, int answer)
{
    // The copy is needed because the table's vote is cleared before the verdict goes out; all that
    // follows reads the copy, and the table is free for a new vote.
    const TableState::KeepVote v = t.keepVote;
    t.keepVote = TableState::KeepVote();
    const Member* requester = MemberAtLocked(t, v.requester);
    const std::string name = requester ? requester->name : std::string();
    LogLocked("table " + std::to_string(t.id) + ": keeping the " + (v.setting == kKeepPartner ? "partner" : "table") +
              (answer == 1 ? " agreed" : " refused"));
    const std::string verdict = OutMessage(SRV_VOTE_VERDICT).Add(type).Add(v.id).Add(answer).Bytes();
    for (const Member& m : t.members) {
        if (!IsPlayerSeat(m.seat) || (m.seat != v.requester && v.types[m.seat] < 0))
            continue;
        if (Connection* other = m.connection ? FindConnectionLocked(m.connection) : nullptr)
            QueueLocked(*other, verdict);
    }
    auto registration = quickMatch_.find(name);
    // The iterator may be used only when this is true: the requester is still seated, is a user
    // and has a quick-match entry whose state is not 0.
    const bool registered =
        requester && requester->connection && registration != quickMatch_.end() && registration->second.state != 0;
    Connection* asker = requester && requester->connection ? FindConnectionLocked(requester->connection) : nullptr;
    if (answer != 1) {
        // Refused: the request may be made again.
        if (registered)
            registration->second.settings[v.setting - 1] = false;
        if (asker)
            QueueLocked(*asker, OutMessage(kUserSettings).Add(v.setting).Add(false).Bytes());
        return;
    }
    if (v.setting == kKeepTable) {
        for (const Member& m : t.members) {
            auto it = quickMatch_.find(m.name);
            Connection* other = m.connection ? FindConnectionLocked(m.connection) : nullptr;
            if (!other || !IsPlayerSeat(m.seat) || it == quickMatch_.end() || it->second.state == 0)
                continue;
            it->second.settings[kKeepTable - 1] = true;
            QueueLocked(*other, OutMessage(kUserSettings).Add(kKeepTable).Add(true).Bytes());
        }
        return;
    }
    // Partners from now on: a pair in the quick match, a stand-in partner included.
    const Member* partner = MemberAtLocked(t, (v.requester + 2) % 4);
    if (!registered || !partner)
        return;
    // Each element joins a member with the name of the other one, so that the loop writes each
    // name into the partner's entry.
    const std::pair<std::string, const Member*> pair[2] = {{partner->name, requester}, {name, partner}};
    for (const auto& [other, member] : pair) {
        auto it = quickMatch_.find(member->name);
        Connection* to = member->connection ? FindConnectionLocked(member->connection) : nullptr;
        if (!to || it == quickMatch_.end() || it->second.state == 0)
            continue;
        it->second.partner = other;
        it->second.state = kRegisteredAsPair;
        it->second.settings[kKeepPartner - 1] = true;
        QueueLocked(*to, OutMessage(kRegistrationState).Add(kRegisteredAsPair).Add(0).Add(other).Bytes());
        QueueLocked(*to, OutMessage(kUserSettings).Add(kKeepPartner).Add(true).Bytes());
    }
    QuickMatchTablePlayersLocked(t);
}

// Withdraws an open vote without touching any registration. The cancel message goes to the same
// seats as the vote and repeats the type each of them was sent; without an open vote nothing
// happens.
void LocalServer::CancelKeepVoteLocked(TableState& t)
{
    const TableState::KeepVote v = t.keepVote;
    if (!v.id)
        return;
    t.keepVote = TableState::KeepVote();
    LogLocked("table " + std::to_string(t.id) + ": keep vote withdrawn");
    for (const Member& m : t.members) {
        if (!IsPlayerSeat(m.seat) || (m.seat != v.requester && v.types[m.seat] < 0))
            continue;
        if (Connection* other = m.connection ? FindConnectionLocked(m.connection) : nullptr)
            QueueLocked(*other, OutMessage(SRV_VOTE_CANCEL)
                                    .Add(m.seat == v.requester ? OwnType(v.setting) : v.types[m.seat])
                                    .Add(v.id)
                                    .Bytes());
    }
}

} // namespace localserver

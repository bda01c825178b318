// Stand-in tables play among themselves while a user watches: the free seats are filled, boards
// are dealt, and the stand-ins make one call or card at a time at a pace a person can follow.
#include "localserver/localserver.h"
#include "localserver/serverconnection.h"
#include "localserver/standin.h"

namespace localserver {

namespace {

constexpr std::chrono::milliseconds kPace(600);
const char* const kWatchedStandIns[4] = {"Nora", "Elias", "Sanne", "Wout"};

} // namespace

void LocalServer::TickStandInTablesLocked()
{
    const auto now = std::chrono::steady_clock::now();
    for (auto& entry : tables_) {
        TableState& t = entry.second;
        // A table a user served waits for its users to sit; a relay table plays what its operator
        // relays.
        if (t.served || IsRelayTableLocked(t))
            continue;
        bool watched = false, userPlays = false;
        for (const Member& m : t.members) {
            if (!m.connection)
                continue;
            if (IsPlayerSeat(m.seat))
                userPlays = true;
            else
                watched = true;
        }
        if (userPlays || !watched || !options_.naturalStandIns)
            continue;
        auto next = nextStandInMove_.find(t.id);
        if (next != nextStandInMove_.end() && now < next->second)
            continue;
        nextStandInMove_[t.id] = now + kPace;
        bool seated = false;
        for (int seat = 0; seat < 4; ++seat) {
            if (MemberAtLocked(t, seat))
                continue;
            t.members.push_back({kWatchedStandIns[seat], 0, seat});
            SendToTableLocked(t, OutMessage(CMD_USER_MOVEMENT)
                                     .Add(kWatchedStandIns[seat])
                                     .Add(t.setup.host)
                                     .Add(t.setup.host)
                                     .Add(seat)
                                     .Add(6)
                                     .Add(0)
                                     .Add(true)
                                     .Bytes());
            seated = true;
        }
        if (seated)
            continue; // the deal follows at the next turn, once everybody has a seat
        BoardState& b = t.board;
        if (!b.active) {
            DealLocked(t, 0);
        } else if (!b.playing) {
            const int seat = b.auction.NextSeat();
            StandInCallLocked(t, seat, StandInCall(b.deal[seat], b.auction, b.vulnerability, b.seed));
        } else if (!b.play.Finished() && StandInCardReadyLocked(t)) {
            // The worker chose the card; until it has, the table waits for a later turn.
            ApplyCardLocked(t, b.play.NextSeat(), TakeStandInCardLocked(t));
        }
    }
}

} // namespace localserver

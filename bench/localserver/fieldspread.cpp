// The stand-in club as a field to score against, measured over seeded boards: for each board three
// stand-in tables of the field play it (each with its own seed, on threads of their own as the
// server's worker does) and a member plays it at a table of stand-ins, bidding the system and
// playing the plain rule from the south seat (and the dummy when south declares). Reports the share
// of boards whose three field tables do not all have the same result, the distinct matchpoint
// values, the boards where the member is above and below the field, and the time per stand-in card
// by the tricks played.
//
//   build/bench/localserver/kestro_fieldspread [BOARDS=200] [SEED=20261218]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "localserver/solver.h"
#include "localserver/standin.h"

using namespace localserver;

namespace {

struct CardTimes {
    std::mutex mutex;
    double sum[3] = {}, most[3] = {};
    long count[3] = {};
    // First trick, tricks two to four, the rest.
    void Add(int cardsPlayed, double ms)
    {
        const int phase = cardsPlayed < 4 ? 0 : cardsPlayed < 16 ? 1 : 2;
        std::lock_guard<std::mutex> lock(mutex);
        sum[phase] += ms;
        most[phase] = std::max(most[phase], ms);
        ++count[phase];
    }
};

template <class Choose> int Timed(CardTimes& times, const Play& play, Choose choose)
{
    const auto start = std::chrono::steady_clock::now();
    const int card = choose();
    times.Add(play.CardsPlayed(),
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return card;
}

} // namespace

int main(int argc, char** argv)
{
    const int boards = argc > 1 ? std::atoi(argv[1]) : 200;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261218u;
    std::mt19937 random(seed);
    int differ = 0, above = 0, below = 0;
    std::set<int> matchpoints;
    CardTimes fieldTimes, memberTimes;
    const auto start = std::chrono::steady_clock::now();
    for (int board = 0; board < boards; ++board) {
        const Deal deal = RandomDeal(random);
        const int number = board % 16 + 1, dealer = DealerOfBoard(number), vulnerability = VulnerabilityOfBoard(number);
        const unsigned boardSeed = seed * 2654435761u + static_cast<unsigned>(board);
        // The field, three tables side by side.
        std::vector<FieldTable> tables;
        for (unsigned t = 0; t < 3; ++t)
            tables.emplace_back(deal, dealer, vulnerability, boardSeed * 7919u + t + 1);
        std::vector<std::thread> threads;
        for (auto& table : tables)
            threads.emplace_back([&table, &fieldTimes] {
                table.Step();
                while (!table.Over()) {
                    const auto started = std::chrono::steady_clock::now();
                    const int played = table.GetPlay().CardsPlayed();
                    table.Step();
                    fieldTimes.Add(
                        played,
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
                }
            });
        // The member's table meanwhile.
        Auction auction(dealer);
        for (int i = 0; i < 80 && !auction.Closed(); ++i)
            auction.Add(StandInCall(deal[auction.NextSeat()], auction, vulnerability, boardSeed));
        int tricks = 0;
        if (auction.Closed() && !auction.PassedOut()) {
            Play play(deal, auction.Declarer(), auction.Strain());
            while (!play.Finished()) {
                const int seat = play.NextSeat();
                const bool member = seat == 2 || (seat == 0 && auction.Declarer() == 2);
                const int card =
                    member ? PlainStandInCard(play, deal, auction.Strain()) : Timed(memberTimes, play, [&] {
                        return StandInCard(play, deal, auction, boardSeed, nullptr, SolverThreads());
                    });
                play.Add(seat, card);
            }
            tricks = play.DeclarerTricks();
        }
        for (auto& thread : threads)
            thread.join();
        std::vector<int> scores{NorthSouthScore(auction, tricks, vulnerability)};
        for (const auto& table : tables)
            scores.push_back(NorthSouthScore(table.GetAuction(), table.GetPlay().DeclarerTricks(), vulnerability));
        if (!(scores[1] == scores[2] && scores[2] == scores[3]))
            ++differ;
        for (size_t r = 0; r < scores.size(); ++r) {
            int points = 0;
            for (size_t o = 0; o < scores.size(); ++o)
                if (o != r)
                    points += scores[r] > scores[o] ? 2 : scores[r] == scores[o] ? 1 : 0;
            matchpoints.insert(points * 10000 / 6);
            if (r == 0) {
                above += points > 3 ? 1 : 0;
                below += points < 3 ? 1 : 0;
            }
        }
        ReleaseSolverMemory();
        if ((board + 1) % 10 == 0)
            std::fprintf(stderr, "%d boards, %.0f s\n", board + 1,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("%d boards: the field's three tables differ on %d (%.1f%%); %zu distinct matchpoint values\n", boards,
                differ, 100.0 * differ / boards, matchpoints.size());
    std::printf("the member (system, plain rule) above the field on %d boards, below on %d\n", above, below);
    const char* phases[3] = {"first trick", "tricks 2-4", "tricks 5-13"};
    for (auto* times : {&memberTimes, &fieldTimes})
        for (int p = 0; p < 3; ++p)
            std::printf("%s, %s: %ld cards, mean %.1f ms, longest %.1f ms\n",
                        times == &memberTimes ? "member's table (all solver threads)" : "field (one thread a table)",
                        phases[p], times->count[p], times->count[p] ? times->sum[p] / times->count[p] : 0.0,
                        times->most[p]);
    return 0;
}

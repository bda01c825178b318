// The stand-ins' card play for a whole field board: four tables play the same deal to the end, each
// in a contract of its own, as the stand-in server plays a member's board and its field. Beside it
// in the same run: the plain rule's play of the same boards and a single solve of a full deal.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "localserver/solver.h"
#include "localserver/standin.h"

namespace {

using localserver::Deal;
using localserver::Play;

std::vector<Deal> Deals()
{
    std::mt19937 random(20260316);
    std::vector<Deal> deals;
    for (int i = 0; i < 16; ++i)
        deals.push_back(localserver::RandomDeal(random));
    return deals;
}

// The four tables' contracts: declarer and strain.
constexpr int kTables[4][2] = {{2, 4}, {0, 5}, {1, 2}, {3, 3}};

template <class Choose> int PlayFieldBoard(const Deal& deal, Choose choose)
{
    int tricks = 0;
    for (const auto& table : kTables) {
        Play play(deal, table[0], table[1]);
        while (!play.Finished())
            play.Add(play.NextSeat(), choose(play, deal, table[1]));
        tricks += play.DeclarerTricks();
    }
    return tricks;
}

void BM_FieldBoardDoubleDummy(benchmark::State& state)
{
    const auto deals = Deals();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PlayFieldBoard(deals[next++ % deals.size()], [](const Play& p, const Deal& d, int trump) {
                localserver::Auction auction(p.Declarer());
                auction.Add(300 + trump * 10 + 1);
                for (int pass = 0; pass < 3; ++pass)
                    auction.Add(localserver::kPass);
                return localserver::StandInCard(p, d, auction, 1);
            }));
        // As the server does after every board.
        localserver::ReleaseSolverMemory();
    }
}
BENCHMARK(BM_FieldBoardDoubleDummy)->Unit(benchmark::kMillisecond)->Iterations(32);

void BM_FieldBoardPlainRule(benchmark::State& state)
{
    const auto deals = Deals();
    size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayFieldBoard(deals[next++ % deals.size()], localserver::PlainStandInCard));
}
BENCHMARK(BM_FieldBoardPlainRule)->Unit(benchmark::kMillisecond);

void BM_SolveFullDeal(benchmark::State& state)
{
    const auto deals = Deals();
    size_t next = 0;
    for (auto _ : state) {
        const Deal& deal = deals[next++ % deals.size()];
        benchmark::DoNotOptimize(localserver::Solve(localserver::PositionOf(Play(deal, 2, 4), deal, 4)).tricks);
    }
}
BENCHMARK(BM_SolveFullDeal)->Unit(benchmark::kMillisecond)->Iterations(32);

} // namespace

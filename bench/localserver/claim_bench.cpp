// What a stand-in defender's judgement of a claim costs: the claim judged on every lie of the cards
// the declarer cannot see (claims.h), against the single double-dummy solve of the position as it
// lies that judged claims before. Claims on 32 deals at seven points of the play (before the
// opening lead, after it, and after 3, 6, 9, 11 and 12 tricks), for the total the declarer's side
// is worth double dummy there (what a declarer claims when the cards lie well) and one trick
// fewer. Each claim is timed alone; the counters give the median and the worst claim and the
// solves they took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "localserver/claims.h"
#include "localserver/solver.h"
#include "localserver/standin.h"

namespace {

using localserver::Deal;
using localserver::Play;

struct Claim {
    Deal deal;
    Play play;
    int trump = 5;
    int tricks = 0;
};

std::vector<Claim> Claims()
{
    std::mt19937 random(20261218);
    std::vector<Claim> claims;
    const int stages[] = {0, 1, 12, 24, 36, 44, 48}; // cards played
    for (int i = 0; i < 32; ++i) {
        const Deal deal = localserver::RandomDeal(random);
        const int trump = i % 5 + 1;
        Play play(deal, 2, trump);
        for (int cards : stages) {
            while (play.CardsPlayed() < cards)
                play.Add(play.NextSeat(), localserver::PlainStandInCard(play, deal, trump));
            const int worth = localserver::DoubleDummyDeclarerTricks(play, deal, trump);
            for (int tricks : {worth, worth - 1})
                if (tricks >= play.DeclarerTricks())
                    claims.push_back({deal, play, trump, tricks});
        }
    }
    localserver::ReleaseSolverMemory();
    return claims;
}

template <class Judge> void TimeClaims(benchmark::State& state, Judge judge)
{
    const auto claims = Claims();
    std::vector<double> ms;
    std::vector<int> solves;
    int accepted = 0;
    for (auto _ : state) {
        ms.clear();
        solves.clear();
        accepted = 0;
        for (const Claim& c : claims) {
            const auto start = std::chrono::steady_clock::now();
            const auto [holds, solved] = judge(c);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            solves.push_back(solved);
            accepted += holds ? 1 : 0;
        }
        localserver::ReleaseSolverMemory();
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const size_t worst = static_cast<size_t>(std::max_element(ms.begin(), ms.end()) - ms.begin());
    state.counters["claims"] = static_cast<double>(claims.size());
    state.counters["accepted"] = accepted;
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["worst_ms"] = ms[worst];
    state.counters["worst_solves"] = solves[worst];
    std::vector<int> sortedSolves = solves;
    std::sort(sortedSolves.begin(), sortedSolves.end());
    state.counters["median_solves"] = sortedSolves[sortedSolves.size() / 2];
    state.counters["most_solves"] = *std::max_element(solves.begin(), solves.end());
}

void BM_ClaimOnEveryLie(benchmark::State& state)
{
    TimeClaims(state, [](const Claim& c) {
        const auto j = localserver::JudgeClaim(c.play, c.deal, c.trump, c.tricks);
        return std::make_pair(j.holds, j.solves);
    });
}
BENCHMARK(BM_ClaimOnEveryLie)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClaimAsTheCardsLie(benchmark::State& state)
{
    TimeClaims(state, [](const Claim& c) {
        return std::make_pair(localserver::DoubleDummyDeclarerTricks(c.play, c.deal, c.trump) >= c.tricks, 1);
    });
}
BENCHMARK(BM_ClaimAsTheCardsLie)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

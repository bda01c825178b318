#include "localserver/solver.h"

#include <dds/dll.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace localserver {

namespace {

// A few solver threads of modest memory each: the stand-in server's workers solve the samples of
// the stand-ins' cards and the field's boards side by side, and leave a core to the rest.
constexpr int kMostSolverThreads = 4;
constexpr int kSolverMemoryMB = 100; // per thread

// The solver's threads: each solve holds one of its thread indexes (libdds keeps a transposition
// table per index, and solves with different indexes may run at once). The solver is set up when
// the first solve comes after a release, and gives its memory back when asked and no solve runs.
std::mutex solverMutex;
std::condition_variable indexFreed;
bool solverReady = false; // set up since the last release
bool releaseAsked = false;
int solverThreads = 0; // as the solver set itself up
std::vector<int> freeIndexes;
int solvesRunning = 0;

int WantedThreads()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMostSolverThreads);
}

void SetUpLocked()
{
    if (solverReady)
        return;
    const int wanted = WantedThreads();
    SetResources(kSolverMemoryMB * wanted, wanted);
    DDSInfo info{};
    GetDDSInfo(&info);
    // The solver may have fewer threads than asked for when memory is short.
    solverThreads = std::clamp(info.noOfThreads, 1, wanted);
    freeIndexes.clear();
    for (int i = solverThreads - 1; i >= 0; --i)
        freeIndexes.push_back(i);
    solverReady = true;
}

int TakeIndex()
{
    std::unique_lock<std::mutex> lock(solverMutex);
    // The solver may have given its memory back while this thread waited: it is set up again.
    for (SetUpLocked(); freeIndexes.empty(); SetUpLocked())
        indexFreed.wait(lock);
    const int index = freeIndexes.back();
    freeIndexes.pop_back();
    ++solvesRunning;
    return index;
}

void GiveIndex(int index)
{
    std::lock_guard<std::mutex> lock(solverMutex);
    freeIndexes.push_back(index);
    if (--solvesRunning == 0 && releaseAsked) {
        FreeMemory();
        solverReady = false;
        releaseAsked = false;
    }
    indexFreed.notify_one();
}

// The solver's suit (0 spades to 3 clubs) and rank (2 to 14, the ace) of a card index.
int SolverSuit(int index)
{
    return (index - 1) / 13;
}
int SolverRank(int index)
{
    return 15 - RankOf(index);
}
int IndexOf(int solverSuit, int solverRank)
{
    return solverSuit * 13 + (15 - solverRank);
}

// Checks what the solver would otherwise have to refuse: real cards, each once, a trick of at
// most three cards led by a seat, and hands that can still play out evenly.
std::string Fault(const Position& p)
{
    if (p.leader < 0 || p.leader > 3)
        return "no such leader";
    if (p.trump < 1 || p.trump > 5)
        return "no such trump";
    if (p.trick.size() > 3)
        return "a trick of more than three cards";
    std::array<bool, 53> seen{};
    auto fresh = [&](int index) {
        if (index < 1 || index > 52 || seen[index])
            return false;
        seen[index] = true;
        return true;
    };
    for (int index : p.trick)
        if (!fresh(index))
            return "a card twice or no card";
    for (const auto& hand : p.hands)
        for (int index : hand)
            if (!fresh(index))
                return "a card twice or no card";
    // The seats that played to the trick hold one card fewer than those still to play.
    const size_t toPlay = p.hands[(p.leader + p.trick.size()) % 4].size();
    if (toPlay == 0)
        return "no cards left to play";
    for (int seat = 0; seat < 4; ++seat) {
        const size_t offset = static_cast<size_t>((seat - p.leader + 4) % 4);
        if (p.hands[seat].size() != (offset < p.trick.size() ? toPlay - 1 : toPlay))
            return "hands of uneven length";
    }
    return std::string();
}

std::string SolverMessage(int code)
{
    char line[80] = {};
    ErrorMessage(code, line);
    line[sizeof line - 1] = '\0';
    return "libdds " + std::to_string(code) + ": " + line;
}

} // namespace

Position PositionOf(const Play& play, const Deal& deal, int trump)
{
    Position p;
    p.trump = trump;
    std::array<bool, 53> played{};
    for (int index : play.Cards())
        played[index] = true;
    for (int seat = 0; seat < 4; ++seat)
        for (int index : deal[seat])
            if (!played[index])
                p.hands[seat].push_back(index);
    const auto& cards = play.Cards();
    const size_t inTrick = cards.size() % 4;
    p.trick.assign(cards.end() - static_cast<long>(inTrick), cards.end());
    p.leader = (play.NextSeat() - static_cast<int>(inTrick) + 4) % 4;
    return p;
}

namespace {

// The position in the solver's own terms.
deal SolverDeal(const Position& position)
{
    deal d{};
    d.trump = position.trump == 5 ? 4 : 4 - position.trump;
    d.first = position.leader;
    for (size_t i = 0; i < position.trick.size(); ++i) {
        d.currentTrickSuit[i] = SolverSuit(position.trick[i]);
        d.currentTrickRank[i] = SolverRank(position.trick[i]);
    }
    for (int seat = 0; seat < 4; ++seat)
        for (int index : position.hands[seat])
            d.remainCards[seat][SolverSuit(index)] |= 1u << SolverRank(index);
    return d;
}

} // namespace

Solution Solve(const Position& position, bool everyCard)
{
    Solution s;
    s.error = Fault(position);
    if (!s.error.empty())
        return s;
    const deal d = SolverDeal(position);
    futureTricks f{};
    int code = 0;
    {
        const int index = TakeIndex();
        // Every card that keeps the best result for the side to play (or every card), searched
        // even when the seat has a single choice, so that the count is always there.
        code = SolveBoard(d, -1, everyCard ? 3 : 2, 1, &f, index);
        GiveIndex(index);
    }
    if (code != RETURN_NO_FAULT) {
        s.error = SolverMessage(code);
        return s;
    }
    if (f.cards < 1 || f.cards > 13) {
        s.error = "libdds: " + std::to_string(f.cards) + " cards in its answer";
        return s;
    }
    s.solved = true;
    s.tricks = f.score[0];
    for (int i = 0; i < f.cards; ++i) {
        if (f.score[i] < 0 || f.score[i] > 13 || f.suit[i] < 0 || f.suit[i] > 3 || f.rank[i] < 2 || f.rank[i] > 14)
            continue;
        std::vector<int> group{IndexOf(f.suit[i], f.rank[i])};
        for (int rank = f.rank[i] - 1; rank >= 2; --rank)
            if (f.equals[i] & (1 << rank))
                group.push_back(IndexOf(f.suit[i], rank));
        if (f.score[i] == s.tricks)
            s.keeping.push_back(group);
        if (everyCard)
            s.every.emplace_back(std::move(group), f.score[i]);
    }
    return s;
}

bool SolveForTarget(const Position& position, int target, bool& reached, std::string* error)
{
    std::string fault = Fault(position);
    const int left = static_cast<int>(position.hands[(position.leader + position.trick.size()) % 4].size());
    if (fault.empty() && (target < 1 || target > left))
        fault = "no such target";
    if (!fault.empty()) {
        if (error)
            *error = fault;
        return false;
    }
    const deal d = SolverDeal(position);
    futureTricks f{};
    const int index = TakeIndex();
    const int code = SolveBoard(d, target, 1, 1, &f, index);
    GiveIndex(index);
    if (code != RETURN_NO_FAULT) {
        if (error)
            *error = SolverMessage(code);
        return false;
    }
    // The solver gives the target when a card reaches it, and less when none does.
    reached = f.score[0] >= target;
    return true;
}

int SolverThreads()
{
    std::lock_guard<std::mutex> lock(solverMutex);
    return solverReady ? solverThreads : WantedThreads();
}

void ReleaseSolverMemory()
{
    std::lock_guard<std::mutex> lock(solverMutex);
    if (!solverReady)
        return;
    if (solvesRunning > 0) {
        // The last solve running gives it back.
        releaseAsked = true;
        return;
    }
    FreeMemory();
    // The solver has to be set up again before its next solve.
    solverReady = false;
}

} // namespace localserver

// Whether a declarer's claim stands, judged from the declarer's seat: the claim holds when the
// declarer's side takes the claimed total on every lie of the cards the declarer cannot see (the
// defenders' cards still held, placed only by the suits a defender has shown out of), as doubtful
// points go against the claimer. The position is solved double dummy on each lie. So a declined
// claim tells the declarer nothing the declarer's own cards and the play did not: whether it holds
// depends on what the declarer sees alone, apart from the lie as it is, which is always one of
// those tried (the last, so that how soon a claim is declined tells nothing either).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "localserver/bridge.h"
#include "localserver/solver.h"

namespace localserver {

struct ClaimLimits {
    // Every lie is tried when there are at most this many (near the end of the play).
    int everyLayoutUpTo = 600;
    // Otherwise at most this many lies: for each suit the ways its hidden cards can split between
    // the defenders (cards with no other card in play between them count as one), every count of
    // cards to each side first and the worst breaks first, the other suits dealt at random; then
    // `randomLayouts` lies dealt at random; and the lie as it is.
    int sampledLayouts = 120;
    int randomLayouts = 30;
};

struct ClaimJudgement {
    bool judged = false; // false when the solver failed: `problem` says why
    bool holds = false;
    std::string problem;
    int solves = 0;           // lies solved (the judgement stops at the first that defeats the claim)
    bool everyLayout = false; // every lie the declarer cannot tell apart was among those tried
};

// The same judgement made a few lies at a time, so that a worker can take other jobs between
// them.
class ClaimJudge
{
public:
    ClaimJudge(const Play& play, const Deal& deal, int trump, int claimedTricks,
               const ClaimLimits& limits = ClaimLimits());
    // Solves up to `solves` more lies; true once the judgement is made.
    bool Step(int solves);
    const ClaimJudgement& Judgement() const { return judgement_; }

private:
    ClaimJudgement judgement_;
    bool done_ = false;
    Position lie_; // the position, with the hidden cards dealt as the lie being solved
    int left_ = 1, right_ = 3;
    std::vector<int> hidden_;
    std::vector<uint64_t> layouts_; // the lies to solve, as the left-hand opponent's cards
    size_t next_ = 0;
    int target_ = 0;
    bool declarerToPlay_ = false;
};

// Judges the declarer's claim of `claimedTricks` in all (tricks won so far included) in the play
// as it lies; `trump` is the contract's strain (1 clubs to 4 spades, 5 no trump). The lies tried
// are drawn from a seed made of what the declarer sees, so the same claim in the same position is
// always judged the same.
ClaimJudgement JudgeClaim(const Play& play, const Deal& deal, int trump, int claimedTricks,
                          const ClaimLimits& limits = ClaimLimits());

} // namespace localserver

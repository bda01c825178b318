/*
 * Computes duplicate scores from a contract's result and turns score differences into IMPs. Both
 * are pure calculations without shared state.
 */
#include "model/duplicatescore.h"

#include <algorithm>

#include "model/bid.h"

int ComputeDuplicateScore(int level, int strain, int tricks, int vulnerable, int penalty)
{
    // No contract is above seven and no side takes more than 13 tricks.
    if (level < 1 || level > 7)
        return 0;
    tricks = std::clamp(tricks, 0, 13);
    // Undoubled, doubled and redoubled give d = 0, 1, 2 for bonuses and penalties, and m = 1, 2, 4
    // for trick points.
    const int d = (penalty >= 1 && penalty <= 3) ? penalty - 1 : 0;
    const int m = penalty == 1 ? 1 : penalty == 2 ? 2 : penalty == 3 ? 4 : 0;
    const int v = vulnerable ? 1 : 0;
    const int over = tricks - (level + 6);

    if (over >= 0) {
        int trickScore = 0;
        if (strain == 1 || strain == 2)
            trickScore = level * 20 * m;
        else if (strain == 3 || strain == 4)
            trickScore = level * 30 * m;
        else if (strain == 5)
            trickScore = (level * 30 + 10) * m;

        int score = trickScore;
        // The game bonus looks at trick points after doubling: two in strain 3 doubled is 2 * 30 *
        // 2 = 120, so it earns 300 or 500.
        score += trickScore >= 100 ? (v ? 500 : 300) : 50;
        score += 50 * d;
        if (over > 0) {
            if (d == 0)
                score += over * ((strain == 1 || strain == 2) ? 20 : 30);
            else
                score += over * (1 + v) * d * 100;
        }
        if (level == 6)
            score += v ? 750 : 500;
        else if (level == 7)
            score += v ? 1500 : 1000;
        return score;
    }

    if (d == 0)
        return over * (v ? 100 : 50);
    // Doubled, not vulnerable: one down is -50 * 4 + 100 = -100 and three down is -500. From the
    // fourth on each costs another 100, so four down is -700 - 100 = -800.
    int score = ((over * (v ? 100 : 50)) * (4 - v) + 100) * d;
    if (!v && over <= -4)
        score += (over * 100 + 300) * d;
    return score;
}

int ComputeDuplicateScore(const Bid& contract, int tricks, int vulnerable, int penalty)
{
    return ComputeDuplicateScore(contract.level, contract.strain, tricks, vulnerable, penalty);
}

int PointsToImps(int a, int b)
{
    static const int scale[] = {20,  50,  90,   130,  170,  220,  270,  320,  370,  430,  500,  600,
                                750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
    // Widened first, because the difference of two ints can overflow.
    const long long difference = static_cast<long long>(b) - a;
    const long long points = difference < 0 ? -difference : difference;
    int imps = 0;
    // A difference equal to a step counts: 50 gives 2 IMPs, 49 gives 1.
    for (int step : scale) {
        if (points < step)
            break;
        ++imps;
    }
    return difference < 0 ? -imps : imps;
}

/*
 * Compares ComputeDuplicateScore and PointsToImps with expected values. LawsScore builds a score
 * trick by trick, and a sweep compares it with the tested function for each level, strain,
 * penalty, vulnerability and trick count. Rows with literal scores catch an error that both
 * calculations might share. The IMP tests step around each boundary of the scale in both
 * directions.
 */
#include <gtest/gtest.h>

#include "model/bid.h"
#include "model/duplicatescore.h"

namespace {
// The scoring table of the Laws of Duplicate Bridge, written out trick by trick.
int LawsScore(int level, int strain, int tricks, bool vulnerable, int penalty)
{
    // Strains 1 and 2 are clubs and diamonds, and 5 is no trump. Penalty is 1 for undoubled, 2 for
    // doubled and 3 for redoubled.
    const bool minor = strain == 1 || strain == 2;
    const bool noTrump = strain == 5;
    const int needed = level + 6;

    if (tricks >= needed) {
        // Contract points: each odd trick bid and made.
        int contractPoints = 0;
        for (int trick = 1; trick <= level; ++trick) {
            // No trump counts 40 for the first trick and 30 for each later one, so 3NT gives 40 +
            // 30 + 30 = 100, just enough for the game bonus.
            int value = minor ? 20 : 30;
            if (noTrump && trick == 1)
                value = 40;
            if (penalty == 2)
                value *= 2;
            else if (penalty == 3)
                value *= 4;
            contractPoints += value;
        }
        // Contract points stay in their own variable because the game bonus below looks at them
        // alone. Two spades doubled has 2 * 60 = 120 and earns game; overtricks cannot lift a
        // partscore to it.
        int score = contractPoints;
        // Overtricks.
        for (int trick = needed + 1; trick <= tricks; ++trick) {
            // Undoubled overtricks pay the trick value, with 30 for no trump since the 40 belongs
            // to the first trick. Doubled or redoubled they pay a flat amount that ignores the
            // strain.
            if (penalty == 1)
                score += minor ? 20 : 30;
            else if (penalty == 2)
                score += vulnerable ? 200 : 100;
            else
                score += vulnerable ? 400 : 200;
        }
        // Game or partscore bonus.
        if (contractPoints >= 100)
            score += vulnerable ? 500 : 300;
        else
            score += 50;
        // Slams.
        if (level == 6)
            score += vulnerable ? 750 : 500;
        // Slam and game bonus add up: 7NT not vulnerable is 220 + 300 + 1000 = 1520.
        if (level == 7)
            score += vulnerable ? 1500 : 1000;
        // Making a doubled or redoubled contract.
        if (penalty == 2)
            score += 50;
        if (penalty == 3)
            score += 100;
        return score;
    }

    int penaltyPoints = 0;
    for (int down = 1; down <= needed - tricks; ++down) {
        if (penalty == 1)
            penaltyPoints += vulnerable ? 100 : 50;
        else {
            // Not vulnerable and doubled, the steps are 100, 200, 200 and then 300 each, so four
            // down costs 800. Redoubling doubles each step, which makes 1600.
            int value;
            if (vulnerable)
                value = down == 1 ? 200 : 300;
            else
                value = down == 1 ? 100 : down <= 3 ? 200 : 300;
            penaltyPoints += penalty == 3 ? 2 * value : value;
        }
    }
    return -penaltyPoints;
}
} // namespace

TEST(DuplicateScore, EveryOutcomeFollowsTheLaws)
{
    int checked = 0;
    for (int level = 1; level <= 7; ++level)
        for (int strain = 1; strain <= 5; ++strain)
            for (int penalty = 1; penalty <= 3; ++penalty)
                for (int vulnerable = 0; vulnerable <= 1; ++vulnerable)
                    for (int tricks = 0; tricks <= 13; ++tricks) {
                        const int expected = LawsScore(level, strain, tricks, vulnerable != 0, penalty);
                        // ASSERT_EQ leaves the test at the first mismatch, so one wrong rule does
                        // not print hundreds of failures.
                        ASSERT_EQ(ComputeDuplicateScore(level, strain, tricks, vulnerable, penalty), expected)
                            << Bid(level, strain).ToString() << " penalty " << penalty << " vulnerable " << vulnerable
                            << " tricks " << tricks;
                        ++checked;
                    }
    // 2940 comparisons. The count would expose a loop that runs too short.
    EXPECT_EQ(checked, 7 * 5 * 3 * 2 * 14);
}

TEST(DuplicateScore, KnownResults)
{
    struct Row {
        int level, strain, tricks, vulnerable, penalty, score;
    };
    const Row rows[] = {
        {3, 5, 9, 0, 1, 400},   {3, 5, 9, 1, 1, 600},   {3, 5, 10, 0, 1, 430},  {3, 5, 10, 1, 1, 630},
        {4, 4, 10, 0, 2, 590},  {1, 1, 7, 0, 3, 230},   {1, 1, 7, 1, 3, 230},   {6, 3, 12, 1, 1, 1430},
        {7, 5, 13, 0, 1, 1520}, {4, 4, 6, 0, 2, -800},  {4, 4, 6, 1, 2, -1100}, {4, 4, 6, 0, 3, -1600},
        {2, 1, 6, 1, 1, -200},  {7, 5, 0, 0, 2, -3500}, {7, 5, 0, 1, 3, -7600}, {2, 4, 8, 0, 2, 470},
        {2, 4, 9, 1, 3, 1240},  {1, 5, 7, 0, 1, 90},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ComputeDuplicateScore(r.level, r.strain, r.tricks, r.vulnerable, r.penalty), r.score)
            << r.level << "/" << r.strain << " tricks " << r.tricks;
    // The Bid overload takes level and strain from the call: 3NT made with 9 tricks, vulnerable,
    // is 100 + 500.
    EXPECT_EQ(ComputeDuplicateScore(Bid(35), 9, 1, 1), 600);
    // The vulnerability argument is a flag.
    EXPECT_EQ(ComputeDuplicateScore(3, 5, 9, 7, 1), 600);
}

TEST(PointsToImps, BothSidesOfEveryBoundary)
{
    // Entry i is the smallest difference worth i + 1 IMPs: 20 gives 1 and 4000 gives 24.
    const int boundaries[] = {20,  50,  90,   130,  170,  220,  270,  320,  370,  430,  500,  600,
                              750, 900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
    for (int imps = 1; imps <= 24; ++imps) {
        const int at = boundaries[imps - 1];
        SCOPED_TRACE(at);
        // Bridge scores are multiples of 10, so at - 10 is the nearest real difference below the
        // boundary; at - 1 pins the edge to the exact point.
        EXPECT_EQ(PointsToImps(0, at - 10), imps - 1);
        EXPECT_EQ(PointsToImps(0, at - 1), imps - 1);
        EXPECT_EQ(PointsToImps(0, at), imps);
        EXPECT_EQ(PointsToImps(at, 0), -imps);
        EXPECT_EQ(PointsToImps(at - 1, 0), -(imps - 1));
        EXPECT_EQ(PointsToImps(1000, 1000 + at), imps);
        EXPECT_EQ(PointsToImps(1000 + at, 1000), -imps);
    }
}

TEST(PointsToImps, KnownDifferences)
{
    // 420 lies between 370, worth 9, and 430, worth 10. The 450 on the next line is past 430, and
    // negative because the first score is the larger.
    EXPECT_EQ(PointsToImps(0, 420), 9);
    EXPECT_EQ(PointsToImps(450, 0), -10);
    EXPECT_EQ(PointsToImps(0, 10), 0);
    EXPECT_EQ(PointsToImps(10, 0), 0);
    EXPECT_EQ(PointsToImps(0, 0), 0);
    EXPECT_EQ(PointsToImps(0, 3990), 23);
    EXPECT_EQ(PointsToImps(0, 4000), 24);
    EXPECT_EQ(PointsToImps(0, 7600), 24);
    EXPECT_EQ(PointsToImps(-7600, 7600), 24);
    // The difference is 4294967295, too large for a 32-bit int, and must still end at the top of
    // the scale. The lowest int is written as a subtraction because 2147483648 does not fit an int
    // literal.
    EXPECT_EQ(PointsToImps(2147483647, -2147483647 - 1), -24);
    EXPECT_EQ(PointsToImps(-620, 100), 12);
}

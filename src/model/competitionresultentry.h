/*
 * Plain copyable data for one result row, which CompetitionEvaluation keys by sequence or resultId
 * and includes in SumFlag when counted is set.
 */
#pragma once

#include "model/bid.h"
#include "model/chair.h"

// One row of a competition's results.
class CompetitionResultEntry
{
public:
    int kind = 0;
    int board = 0;
    int score = 0;
    int score2 = 0;
    bool reviewable = false;
    int automatic = 2;
    int evaluationId = -1;
    int sequence = 0;
    int resultId = -1;
    int resultTricks = 0;
    Bid contract;
    Chair declarer;
    int penalty = PENALTY_NONE;
    bool counted = true;
    int valueA = 0;
};

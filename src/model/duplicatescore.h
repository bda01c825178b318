#pragma once

class Bid;

// The declaring side's duplicate score of a contract result: positive when made, negative
// when down. level 1..7, strain 1..5, tricks taken 0..13, penalty 1 undoubled, 2 doubled,
// 3 redoubled.
int ComputeDuplicateScore(int level, int strain, int tricks, int vulnerable, int penalty);
int ComputeDuplicateScore(const Bid& contract, int tricks, int vulnerable, int penalty);

// IMPs for the difference b - a on the WBF scale, with the sign of the difference.
int PointsToImps(int a, int b);

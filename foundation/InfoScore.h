#pragma once
// Star thresholds and rival scores of every table row. Built once; never
// written. The sea altar has no rows here: its layers are never rated.
#include <array>

namespace game {

struct ScoreToStar {
    int s2 = 0;  // lowest final score for two stars
    int s3 = 0;  // lowest final score for three stars, always above s2
};

// One place of the rival list: a rival, or the player.
struct RankPlace {
    bool isPlayer = false;
    long long score = 0;
};

namespace InfoScore {

inline constexpr int rows = 192;

// The rows are compile-time constants: nothing is left to build at start-up.
void init();

// Rows "lev_" + n; a row above 192 reads row 192, one below 1 reads row 1.
const ScoreToStar& scoreToStar(int tableRow);
// Five rival scores in ascending order, the top rival last.
const std::array<int, 5>& headRankScore(int tableRow);

// Stars of a won level with final score S: 3 at or above s3, 2 at or above
// s2, else 1. A score equal to a threshold earns the higher count.
int starsForScore(int tableRow, long long score);

// The rival list from first to fifth place. The player (a score above 0)
// takes the first place whose rival is at or below that score, or the fifth
// place when below every rival; the lowest rival then drops out. A score of
// 0 shows the five rivals alone.
std::array<RankPlace, 5> rankList(int tableRow, long long playerScore);

}  // namespace InfoScore

}  // namespace game

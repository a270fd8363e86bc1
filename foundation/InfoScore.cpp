#include "foundation/InfoScore.h"

#include <algorithm>
#include <cstddef>

namespace game {

namespace {

// Index 0 is unused so that the row number is the index.
constexpr std::array<ScoreToStar, InfoScore::rows + 1> kScoreToStar{{
    {},
#include "foundation/InfoScore_scoreToStar.inc"
}};

constexpr std::array<std::array<int, 5>, InfoScore::rows + 1> kHeadRankScore{{
    {},
#include "foundation/InfoScore_headRankScore.inc"
}};

// The generated files are rewritten by tools; a row they drop or disorder
// must fail the build, not rate levels wrongly.
constexpr bool rowsAreSound() {
    for (size_t i = 1; i < kScoreToStar.size(); ++i) {
        if (kScoreToStar[i].s2 <= 0 || kScoreToStar[i].s3 <= kScoreToStar[i].s2) return false;
        const auto& r = kHeadRankScore[i];
        if (r[0] <= 0) return false;
        for (size_t j = 1; j < r.size(); ++j)
            if (r[j] <= r[j - 1]) return false;
    }
    return true;
}
static_assert(rowsAreSound(), "every star row needs 0 < s2 < s3 and every rival row five rising scores");

int clampRow(int tableRow) { return std::clamp(tableRow, 1, InfoScore::rows); }

}  // namespace

namespace InfoScore {

void init() {}

const ScoreToStar& scoreToStar(int tableRow) { return kScoreToStar[clampRow(tableRow)]; }

const std::array<int, 5>& headRankScore(int tableRow) { return kHeadRankScore[clampRow(tableRow)]; }

int starsForScore(int tableRow, long long score) {
    const ScoreToStar& t = scoreToStar(tableRow);
    if (score >= t.s3) return 3;
    if (score >= t.s2) return 2;
    return 1;
}

std::array<RankPlace, 5> rankList(int tableRow, long long playerScore) {
    const std::array<int, 5>& rivals = headRankScore(tableRow);
    std::array<RankPlace, 5> places{};
    size_t rival = rivals.size();  // next rival to place, from the top one down
    bool placed = playerScore <= 0;
    for (auto& place : places) {
        if (!placed && (rival == 0 || rivals[rival - 1] <= playerScore)) {
            place = {true, playerScore};
            placed = true;
            continue;
        }
        place = {false, rivals[rival - 1]};
        --rival;
    }
    // Below every rival: the player takes the fifth place.
    if (!placed) places.back() = {true, playerScore};
    return places;
}

}  // namespace InfoScore

}  // namespace game

#pragma once
// Turns an autoplayer run into the authored rows of the star thresholds, the
// rival scores and the descent speeds, keeping the rows and ranges the game's
// design fixes. The tables live in foundation/ as .inc files whose rows sit
// between "// BEGIN <name>" and "// END <name>"; only those rows are
// rewritten, one per line, "/* lev_N */ {a, b, ...},".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/Autoplay.h"

namespace levels {

// The rows of one table, row 1 first; every row has the same number of values.
using TableRows = std::vector<std::vector<double>>;

// Reads the rows between the markers of `name`; nullopt with a reason when
// the markers are missing or a row is malformed or out of order.
std::optional<TableRows> parseTableRows(const std::string& text, const std::string& name, std::string* error);
// The same text with the rows between the markers replaced.
std::string replaceTableRows(const std::string& text, const std::string& name, const TableRows& rows);

struct StarRow {
    int s2 = 0, s3 = 0;
};
struct CalibratedScores {
    std::vector<StarRow> stars;             // index 0 is row 1
    std::vector<std::array<int, 5>> rivals;  // index 0 is row 1
    std::vector<int> keptRows;              // rows without a won play: left as they were
};
// `current` holds the 192 star rows and the 192 rival rows now in use.
CalibratedScores calibrateScores(const std::vector<PlayRecord>& plays, const std::vector<StarRow>& currentStars,
                                 const std::vector<std::array<int, 5>>& currentRivals);

struct SpeedRow {
    double first = 0, second = 0, third = 0;
};
// Picks every free row's descent values from its area's list, the slower
// values for the rows the autoplayer finds hardest.
std::vector<SpeedRow> calibrateSpeeds(const std::vector<PlayRecord>& plays, const std::vector<SpeedRow>& current);

// The descent values an area's rows other than its last may take, and its
// last row (the boss level's).
struct AreaSpeeds {
    std::vector<double> first, second;
    SpeedRow last;
};
const AreaSpeeds& areaSpeeds(int area);

}  // namespace levels

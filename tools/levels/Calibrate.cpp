/*
 * Reads and rewrites the marked rows of a table text, and works out new star, rival and speed rows
 * from play records; it opens no file itself. Scores run in a fixed order: plays are grouped by
 * table row, each row gets raw star thresholds, the area ranges then bend those, and the rivals
 * come last because they are derived from the finished stars. Speeds are worked out on their own:
 * the rows of an area are ranked by win share and shots, and the area's value lists are dealt out
 * along that ranking. Sea-altar plays are ignored by both.
 */
#include "tools/levels/Calibrate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "foundation/InfoRes.h"
#include "foundation/Util.h"

namespace levels {

// ------------------------------------------------------------ .inc rows
namespace {

std::string beginMark(const std::string& name) { return "// BEGIN " + name; }
std::string endMark(const std::string& name) { return "// END " + name; }

// Whole numbers as they are, decimals in their shortest form (0.12, not 0.119999).
std::string number(double v) {
    // Below 1e15 the cast to long long is exact, so 41000 is written as 41000 and not in exponent
    // form; larger values fall through to the stream.
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}

}  // namespace

std::optional<TableRows> parseTableRows(const std::string& text, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<TableRows> {
        if (error) *error = name + ": " + why;
        return std::nullopt;
    };
    // The newline is part of the search, so a name that merely begins another table's name does
    // not match that table's BEGIN line.
    size_t b = text.find(beginMark(name) + "\n"), e = text.find(endMark(name));
    if (b == std::string::npos || e == std::string::npos || e < b) return fail("no BEGIN/END markers");
    // Takes the text from just after the BEGIN line up to the END marker. With nothing between
    // them the result is an engaged optional with no rows, not an error.
    std::stringstream in(text.substr(b + beginMark(name).size() + 1, e - b - beginMark(name).size() - 1));
    std::string line;
    TableRows rows;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        int row = 0;
        // Blank lines were skipped without counting, so the number in the lead comment must be one
        // more than the rows read so far: the third row must say lev_3. A gap, a repeat or a
        // swapped pair fails here instead of shifting every later row.
        if (std::sscanf(line.c_str(), "/* lev_%d */", &row) != 1 || row != static_cast<int>(rows.size()) + 1)
            return fail("row " + std::to_string(rows.size() + 1) + " expected: " + line);
        size_t open = line.find('{'), close = line.find('}');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return fail("no values: " + line);
        std::vector<double> values;
        std::stringstream vs(line.substr(open + 1, close - open - 1));
        std::string v;
        // strtod skips the blank after each comma. A trailing comma adds no value, since getline
        // yields no last empty piece, but an empty piece between two commas is refused as not a
        // number.
        while (std::getline(vs, v, ',')) {
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            if (end == v.c_str()) return fail("not a number in: " + line);
            values.push_back(d);
        }
        // The first row sets the width that all later rows must match.
        if (!rows.empty() && values.size() != rows.front().size()) return fail("uneven row: " + line);
        rows.push_back(std::move(values));
    }
    return rows;
}

// Puts freshly formatted rows between the markers and leaves the rest of the text untouched,
// markers included. When the markers are missing the text comes back unchanged, with no other
// signal to the caller.
std::string replaceTableRows(const std::string& text, const std::string& name, const TableRows& rows) {
    size_t b = text.find(beginMark(name) + "\n"), e = text.find(endMark(name));
    if (b == std::string::npos || e == std::string::npos || e < b) return text;
    std::string body;
    for (size_t i = 0; i < rows.size(); ++i) {
        body += "/* lev_" + std::to_string(i + 1) + " */ {";
        for (size_t j = 0; j < rows[i].size(); ++j) {
            if (j) body += ", ";
            body += number(rows[i][j]);
        }
        body += "},\n";
    }
    // Each written row ends in a newline, so the END marker, which starts at e, still begins its
    // own line.
    size_t from = b + beginMark(name).size() + 1;
    return text.substr(0, from) + body + text.substr(e);
}

// --------------------------------------------------------------- scores
namespace {

// The star rows the design fixes, and the ranges of the areas it gives.
const std::map<int, StarRow>& fixedStars() {
    // These rows bypass the plays in calibrateScores. Row 1 is also the model from which the rival
    // ratios of the other rows are taken, so a change to it moves those as well.
    static const std::map<int, StarRow> rows{{1, {41000, 52600}},  {2, {70400, 94000}},   {3, {72000, 87000}},
                                             {7, {62800, 84000}},  {8, {51000, 72000}},   {15, {87000, 118900}},
                                             {46, {211000, 254000}}, {54, {172000, 217500}}};
    return rows;
}
struct StarRange {
    int firstRow, lastRow, s2lo, s2hi, s3lo, s3hi;
};
const std::vector<StarRange>& starRanges() {
    // The ranges join without a gap from row 1 to row 54; calibrateScores treats the rows from 55
    // on separately.
    static const std::vector<StarRange> r{
        {1, 3, 41000, 72000, 52600, 94000},      {4, 8, 51000, 76000, 61000, 108000},
        {9, 15, 68000, 88000, 105900, 124500},   {16, 21, 82900, 139000, 119000, 163000},
        {22, 29, 109900, 165000, 146900, 198000}, {30, 37, 101000, 173000, 154000, 217000},
        {38, 46, 106000, 211000, 154000, 254000}, {47, 54, 106000, 172000, 153000, 217500},
    };
    return r;
}
const std::array<int, 5> kRivalsRow1{50000, 56900, 64900, 76800, 92300};

// The tiny slack in down100 and up100 absorbs floating-point noise: a product that should be a
// multiple of 100 but lands a hair beside it is not pushed a whole step away.
int down100(double v) { return static_cast<int>(std::floor(v / 100.0 + 1e-9)) * 100; }
int up100(double v) { return static_cast<int>(std::ceil(v / 100.0 - 1e-9)) * 100; }
int near100(double v) { return static_cast<int>(std::lround(v / 100.0)) * 100; }

// s3 lies between 1.10 and 1.68 times s2, inside the range when one is given.
void fitS3(StarRow& r, const StarRange* range) {
    // Rounding the low bound up and the high bound down keeps both inside the ratios: s2 = 51100
    // allows 56210 to 85848, so s3 may be 56300 to 85800.
    int lo = up100(r.s2 * 1.10), hi = down100(r.s2 * 1.68);
    if (range) {
        lo = std::max(lo, range->s3lo);
        hi = std::min(hi, range->s3hi);
    }
    // A range can leave hi below lo. The max keeps the arguments valid for std::clamp and lets the
    // low bound win.
    r.s3 = std::clamp(r.s3, lo, std::max(lo, hi));
}

// Scores of the plays of every table row (the shown level and its hidden
// twin both read the row): won plays with their score, lost ones as -1.
std::map<int, std::vector<long long>> scoresByRow(const std::vector<PlayRecord>& plays) {
    // Unfinished and Stuck plays also go in as -1, so they count among the plays but never among
    // the won ones. An id that the catalogue does not know is dropped.
    std::map<int, std::vector<long long>> out;
    for (const auto& p : plays)
        if (const LevelSpec* s = levelById(p.fileId); s && s->kind != LevelKind::Sea)
            out[s->tableRow].push_back(p.end == PlayRecord::End::Won ? p.score : -1);
    return out;
}

}  // namespace

// Needs at least 54 current star rows, because the range pass indexes rows 1 to 54 without
// checking the size. The set named calibrated gathers the fixed rows and those with a won play,
// and decides later which rows past 54 are refitted and which rivals are rewritten.
CalibratedScores calibrateScores(const std::vector<PlayRecord>& plays, const std::vector<StarRow>& currentStars,
                                 const std::vector<std::array<int, 5>>& currentRivals) {
    CalibratedScores out;
    out.stars = currentStars;
    out.rivals = currentRivals;
    const auto byRow = scoresByRow(plays);
    std::set<int> calibrated;
    for (int row = 1; row <= static_cast<int>(out.stars.size()); ++row) {
        if (fixedStars().count(row)) {
            out.stars[static_cast<size_t>(row - 1)] = fixedStars().at(row);
            calibrated.insert(row);
            continue;
        }
        auto it = byRow.find(row);
        std::vector<long long> won;
        if (it != byRow.end())
            for (long long s : it->second)
                if (s >= 0) won.push_back(s);
        if (won.empty()) {
            out.keptRows.push_back(row);
            continue;
        }
        // The won scores are sorted upward for the median, all the plays downward so that the -1
        // entries end up last. The iterator is valid here because a won score can only have come
        // from an entry that was found.
        std::sort(won.begin(), won.end());
        std::vector<long long> all = it->second;
        std::sort(all.rbegin(), all.rend());
        // two stars near the median won play; three where one play in five
        // reaches (the lost plays reach nothing)
        double median = won.size() % 2 ? won[won.size() / 2] : (won[won.size() / 2 - 1] + won[won.size() / 2]) / 2.0;
        // Rounds the fifth up and turns it into an index: 10 plays give index 1, the second best
        // score, and 3 plays give index 0, the best.
        size_t fifth = std::max<size_t>(1, (all.size() + 4) / 5) - 1;
        // When fewer than a fifth of the plays were won, the entry at that index is -1 and the
        // best won score stands in.
        double top = static_cast<double>(all[fifth] >= 0 ? all[fifth] : won.back());
        // Two stars never fall below 100, which keeps the later ratio and rival steps meaningful.
        // The three-star value is still raw here; fitS3 brings it into proportion afterwards.
        StarRow r{std::max(100, near100(median)), near100(top)};
        calibrated.insert(row);
        out.stars[static_cast<size_t>(row - 1)] = r;
    }
    // Rows 1 to 54 keep their area's range, and the range's ends are met.
    for (const StarRange& range : starRanges()) {
        std::vector<int> free;
        for (int row = range.firstRow; row <= range.lastRow; ++row) {
            StarRow& r = out.stars[static_cast<size_t>(row - 1)];
            if (fixedStars().count(row)) continue;
            free.push_back(row);
            r.s2 = std::clamp(r.s2, range.s2lo, range.s2hi);
            fitS3(r, &range);
        }
        // Looks at the fixed rows too, so an end they already meet moves no free row. In rows 4 to
        // 8, for instance, row 8 has 51000, the low two-star end.
        auto attained = [&](auto get, int value) {
            for (int row = range.firstRow; row <= range.lastRow; ++row)
                if (get(out.stars[static_cast<size_t>(row - 1)]) == value) return true;
            return false;
        };
        auto s2of = [](const StarRow& r) { return r.s2; };
        auto s3of = [](const StarRow& r) { return r.s3; };
        if (free.empty()) continue;
        // Equal scores are ordered by row number, which keeps the result the same from run to run.
        std::sort(free.begin(), free.end(), [&](int a, int b) {
            const StarRow &ra = out.stars[static_cast<size_t>(a - 1)], &rb = out.stars[static_cast<size_t>(b - 1)];
            return ra.s2 != rb.s2 ? ra.s2 < rb.s2 : a < b;
        });
        // the free row with the lowest two-star score takes the low ends, the
        // one with the highest the high ends
        auto meet = [&](StarRow& r, int s2end, int s3end) {
            bool s2set = !attained(s2of, s2end), s3set = !attained(s3of, s3end);
            if (s2set) r.s2 = s2end;
            if (s3set) {
                // Example for rows 4 to 8: a three-star end of 61000 allows two stars from 36400
                // to 55400, and the range lifts the lower bound to 51000. With s2 in that span the
                // closing fitS3 leaves 61000 in place.
                r.s3 = s3end;
                // two stars follow three when only the three-star end moved
                if (!s2set)
                    r.s2 = std::clamp(std::clamp(r.s2, up100(s3end / 1.68), down100(s3end / 1.10)), range.s2lo,
                                      range.s2hi);
            }
            fitS3(r, &range);
        };
        meet(out.stars[static_cast<size_t>(free.front() - 1)], range.s2lo, range.s3lo);
        // A lone free row has already taken the low ends and cannot hold the high ones as well.
        if (free.size() > 1) meet(out.stars[static_cast<size_t>(free.back() - 1)], range.s2hi, range.s3hi);
    }
    // Past the given rows the same shape: multiples of 100, s3 1.10 to 1.68 times s2.
    for (int row = 55; row <= static_cast<int>(out.stars.size()); ++row)
        if (calibrated.count(row)) fitS3(out.stars[static_cast<size_t>(row - 1)], nullptr);
    // Rivals as row 1 has them: the lowest between the thresholds, the four
    // others above three stars, at row 1's ratios to its thresholds.
    const StarRow one = fixedStars().at(1);
    // Row 1 gives 9000 / 11600, about 0.776: its lowest rival stands a little over three quarters
    // of the way from two stars to three.
    const double between = double(kRivalsRow1[0] - one.s2) / (one.s3 - one.s2);
    for (int row = 1; row <= static_cast<int>(out.rivals.size()); ++row) {
        if (row == 1) {
            out.rivals[0] = kRivalsRow1;
            continue;
        }
        // A row with neither fixed stars nor a won play keeps its current rivals.
        if (!calibrated.count(row)) continue;
        const StarRow& r = out.stars[static_cast<size_t>(row - 1)];
        std::array<int, 5> v{};
        // For stars of 100000 and 130000 the lowest rival is 123276, rounded to 123300, and the
        // others come to 140600, 160400, 189800 and 228100. The upper clamp keeps the lowest one
        // at least 100 short of three stars.
        v[0] = std::clamp(near100(r.s2 + between * (r.s3 - r.s2)), r.s2, r.s3 - 100);
        for (int i = 1; i < 5; ++i)
            v[static_cast<size_t>(i)] = std::max(near100(r.s3 * double(kRivalsRow1[static_cast<size_t>(i)]) / one.s3),
                                                 v[static_cast<size_t>(i - 1)] + 100);
        // On low scores rounding can leave the second rival at or under three stars. Lifting it
        // may close the gap to the next ones, so the steps of at least 100 are restored right
        // after.
        v[1] = std::max(v[1], r.s3 + 100);
        for (int i = 2; i < 5; ++i)
            v[static_cast<size_t>(i)] = std::max(v[static_cast<size_t>(i)], v[static_cast<size_t>(i - 1)] + 100);
        out.rivals[static_cast<size_t>(row - 1)] = v;
    }
    return out;
}

// --------------------------------------------------------------- speeds
const AreaSpeeds& areaSpeeds(int area) {
    // Built on the first call. Entry 0 is a blank filler so that the area number indexes the table
    // directly.
    static const std::vector<AreaSpeeds> table = [] {
        const std::vector<double> f48_54{0.48, 0.54}, f40_52{0.4, 0.48, 0.52}, f48_52_54{0.48, 0.52, 0.54};
        const std::vector<double> s12_16_19{0.12, 0.16, 0.17, 0.19}, s12_18{0.12, 0.17, 0.18};
        const SpeedRow boss42{0.42, 0.12, 0.09}, ends52{0.52, 0.17, 0.09};
        return std::vector<AreaSpeeds>{
            {},
            {{0.32}, {0.12}, {0.28, 0.08, 0.03}},                  // 1
            {{0.32}, {0.12}, {0.28, 0.08, 0.03}},                  // 2
            {{0.32}, {0.12}, {0.28, 0.07, 0.03}},                  // 3
            {{0.36, 0.38}, {0.12, 0.15}, {0.33, 0.12, 0.09}},      // 4
            {{0.41, 0.44}, {0.15}, {0.34, 0.11, 0.1}},             // 5
            {{0.42, 0.46}, {0.15, 0.16, 0.17}, {0.36, 0.12, 0.1}}, // 6
            {{0.45, 0.46}, {0.15, 0.17}, {0.36, 0.12, 0.1}},       // 7
            {{0.48, 0.52}, s12_18, {0.4, 0.12, 0.12}},             // 8
            {f48_54, {0.16, 0.18}, {0.4, 0.12, 0.09}},             // 9
            {f48_54, s12_16_19, boss42},                           // 10
            {{0.54, 0.56}, {0.17, 0.18, 0.19}, boss42},            // 11
            {{0.54, 0.56}, {0.17, 0.19}, {0.44, 0.13, 0.11}},      // 12
            {f48_54, s12_16_19, boss42},                           // 13
            {{0.48, 0.52}, s12_18, ends52},                        // 14
            {f40_52, s12_18, ends52},                              // 15
            {f40_52, s12_18, ends52},                              // 16
            {f40_52, s12_18, {0.48, 0.18, 0.12}},                  // 17
            {f48_52_54, s12_16_19, boss42},                        // 18
            {{0.48, 0.52}, s12_18, ends52},                        // 19
            {f40_52, s12_18, ends52},                              // 20
            {f48_52_54, s12_16_19, boss42},                        // 21
            {f48_52_54, s12_16_19, boss42},                        // 22
            {f48_52_54, s12_16_19, boss42},                        // 23
            {f48_52_54, s12_16_19, boss42},                        // 24
        };
    }();
    // An area outside 1 to 24 gets the nearest end's values instead of reading past the table.
    return table[static_cast<size_t>(std::clamp(area, 1, 24))];
}

// Changes the first two values of the free rows and copies whole rows where the design fixes them.
// The third value of a free row stays the current one, apart from a clamp.
std::vector<SpeedRow> calibrateSpeeds(const std::vector<PlayRecord>& plays, const std::vector<SpeedRow>& current) {
    std::vector<SpeedRow> out = current;
    // How easy the autoplayer finds each row: the share of plays won, then
    // the fewer shots per won play.
    struct Ease {
        int plays = 0, won = 0;
        long long shots = 0;
    };
    std::map<int, Ease> ease;
    for (const auto& p : plays)
        if (const LevelSpec* s = levelById(p.fileId); s && s->kind != LevelKind::Sea) {
            Ease& e = ease[s->tableRow];
            ++e.plays;
            if (p.end == PlayRecord::End::Won) {
                ++e.won;
                e.shots += p.shots;
            }
        }
    // These rows are set outright and are tested before the area's last row, so they win where
    // both apply.
    const std::map<int, SpeedRow> telling{{1, {0.32, 0.12, 0.08}}, {3, {0.28, 0.08, 0.03}},
                                          {80, {0.56, 0.19, 0.17}}, {192, {0.42, 0.12, 0.09}}};
    int first = 1;
    for (int area = 1; area <= 24; ++area) {
        // Table rows hold shown levels only, counted on from area to area, so each area begins
        // where the previous one ended.
        const int shown = game::areaLevels(area).shown, last = first + shown - 1;
        const AreaSpeeds& a = areaSpeeds(area);
        std::vector<int> free;
        for (int row = first; row <= last && row <= static_cast<int>(out.size()); ++row) {
            SpeedRow& r = out[static_cast<size_t>(row - 1)];
            if (telling.count(row)) r = telling.at(row);
            else if (row == last) r = a.last;
            else free.push_back(row);
        }
        // hardest first: they get the slowest values of the area's lists
        auto rate = [&](int row) {
            // A row without plays rates 0 and is ranked with the hardest. The shots decide between
            // equal rates, and rows never won tie at 1e9, so the stable sort keeps them in row
            // order.
            const Ease& e = ease[row];
            return e.plays ? double(e.won) / e.plays : 0.0;
        };
        auto shots = [&](int row) {
            const Ease& e = ease[row];
            return e.won ? double(e.shots) / e.won : 1e9;
        };
        std::stable_sort(free.begin(), free.end(), [&](int x, int y) {
            if (rate(x) != rate(y)) return rate(x) < rate(y);
            return shots(x) > shots(y);
        });
        std::vector<double> fs = a.first, ss = a.second;
        std::sort(fs.begin(), fs.end());
        std::sort(ss.begin(), ss.end());
        const size_t n = free.size();
        for (size_t i = 0; i < n; ++i) {
            SpeedRow& r = out[static_cast<size_t>(free[i] - 1)];
            // Deals the sorted values out in nearly equal runs: with 7 rows and 2 values, rows 0
            // to 3 of the ranking get the slow one and rows 4 to 6 the fast one. As i stays below
            // n, the index stays inside the list.
            r.first = fs[i * fs.size() / n];
            r.second = ss[i * ss.size() / n];
            r.third = std::clamp(r.third, 0.03, 0.175);
        }
        first = last + 1;
    }
    return out;
}

}  // namespace levels

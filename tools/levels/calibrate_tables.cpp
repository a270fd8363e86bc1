// Rewrites the authored rows of the star thresholds, the rival scores and the
// descent speeds from an autoplayer report (level_autoplay_all --out):
//   calibrate_tables <report.tsv> <foundation-dir>
// Only the rows between the BEGIN/END markers of the .inc files change; rows
// the design fixes keep their values, and rows with no won play stay as they are.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levels/Calibrate.h"

namespace {

// Reports failure only when the file cannot be opened. An empty file counts as read and leaves the
// text empty.
bool readFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    *text = ss.str();
    return true;
}

// Writes beside the target and then renames over it, so a write error seen here returns with the
// old table still in place. The inner block ends first so that the stream is flushed and closed
// before the rename.
bool writeFile(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// One table file through the run: the text is the whole file as read, from which the new text is
// built, and the rows are its old values, later the baseline for counting changes.
struct Table {
    std::string file, name, text;
    levels::TableRows rows;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <report.tsv> <foundation-dir>\n", argv[0]);
        return 2;
    }
    std::string reportText, why;
    std::vector<levels::PlayRecord> plays;
    if (!readFile(argv[1], &reportText) || !levels::readReport(reportText, &plays, &why)) {
        // The report is parsed only after it has been read, so an empty reason here means that the
        // file could not be opened.
        std::fprintf(stderr, "calibrate_tables: %s: %s\n", argv[1], why.empty() ? "cannot read" : why.c_str());
        return 1;
    }
    const std::string dir = argv[2];
    Table stars{dir + "/InfoScore_scoreToStar.inc", "scoreToStar", {}, {}};
    Table rivals{dir + "/InfoScore_headRankScore.inc", "headRankScore", {}, {}};
    Table speeds{dir + "/InfoSpeed_dropSpeeds.inc", "dropSpeeds", {}, {}};
    // All three tables are loaded and checked before the first write, so a bad one stops the run
    // with every file untouched.
    for (Table* t : {&stars, &rivals, &speeds}) {
        if (!readFile(t->file, &t->text)) {
            std::fprintf(stderr, "calibrate_tables: cannot read %s\n", t->file.c_str());
            return 1;
        }
        auto rows = levels::parseTableRows(t->text, t->name, &why);
        if (!rows || rows->size() != 192) {
            std::fprintf(stderr, "calibrate_tables: %s: %s\n", t->file.c_str(),
                         rows ? "needs 192 rows" : why.c_str());
            return 1;
        }
        t->rows = std::move(*rows);
    }
    // The row count was checked above, so row 0 exists. The widths 2, 5 and 3 match the indices
    // used in the conversions below.
    if (stars.rows[0].size() != 2 || rivals.rows[0].size() != 5 || speeds.rows[0].size() != 3) {
        std::fprintf(stderr, "calibrate_tables: a table has the wrong number of values per row\n");
        return 1;
    }

    std::vector<levels::StarRow> curStars;
    std::vector<std::array<int, 5>> curRivals;
    std::vector<levels::SpeedRow> curSpeeds;
    // Scores go to the calibration as ints, so a fraction would be cut off (1500.7 becomes 1500).
    // Speeds are passed on unconverted.
    for (const auto& r : stars.rows) curStars.push_back({static_cast<int>(r[0]), static_cast<int>(r[1])});
    for (const auto& r : rivals.rows) {
        std::array<int, 5> v{};
        for (size_t i = 0; i < 5; ++i) v[i] = static_cast<int>(r[i]);
        curRivals.push_back(v);
    }
    for (const auto& r : speeds.rows) curSpeeds.push_back({r[0], r[1], r[2]});

    auto scores = levels::calibrateScores(plays, curStars, curRivals);
    auto newSpeeds = levels::calibrateSpeeds(plays, curSpeeds);
    // Back to the row form of the parsed tables, so that new rows can be compared with the old
    // ones and written out.
    levels::TableRows s, rv, sp;
    for (const auto& r : scores.stars) s.push_back({double(r.s2), double(r.s3)});
    for (const auto& r : scores.rivals) rv.push_back({double(r[0]), double(r[1]), double(r[2]), double(r[3]), double(r[4])});
    for (const auto& r : newSpeeds) sp.push_back({r.first, r.second, r.third});
    int changed = 0;
    for (auto [t, rows] : {std::pair{&stars, &s}, {&rivals, &rv}, {&speeds, &sp}}) {
        // Adds 1 per differing row, however many of its values differ: {100, 200} against {150,
        // 250} counts once. The old rows are indexed alike, so the calibration must return no more
        // rows than it was given.
        for (size_t i = 0; i < rows->size(); ++i) changed += (*rows)[i] != t->rows[i];
        if (!writeFile(t->file, levels::replaceTableRows(t->text, t->name, *rows))) {
            std::fprintf(stderr, "calibrate_tables: cannot write %s\n", t->file.c_str());
            return 1;
        }
    }
    std::printf("calibrate_tables: %zu plays; %d rows changed", plays.size(), changed);
    if (!scores.keptRows.empty()) {
        std::printf("; star rows without a won play, kept:");
        for (int r : scores.keptRows) std::printf(" %d", r);
    }
    std::printf("\n");
    return 0;
}

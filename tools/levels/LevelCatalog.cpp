/*
 * Builds the list of level descriptions once, on first use, and answers lookups by file id from an
 * index into it. Campaign areas come first, each with its shown levels before its hidden ones, and
 * the sea-altar layers follow; code that walks the list depends on that order.
 */
#include "tools/levels/LevelCatalog.h"

#include <algorithm>
#include <map>

#include "foundation/InfoRate.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"

namespace levels {

namespace {

std::vector<LevelSpec> build() {
    std::vector<LevelSpec> out;
    for (int area = 1; area <= 24; ++area) {
        const auto counts = game::areaLevels(area);
        for (int place = 1; place <= counts.shown + counts.hidden; ++place) {
            LevelSpec s;
            s.area = area;
            s.place = place;
            s.kind = place > counts.shown ? LevelKind::Hidden : LevelKind::Shown;
            s.fileId = game::fileIdOf(area, place);
            s.tableRow = game::tableRowOf(area, place);
            s.running = game::runningNumberOf(area, place, s.kind == LevelKind::Hidden);
            s.band = game::InfoRate::bandOfRunningNumber(s.running);
            s.boss = place == counts.shown;
            s.bossCode = s.boss ? area * 100 + 1 : 0;
            s.breather = area > 1 && place == 1;
            // Hidden levels are bonus boards met late: a little above their twin.
            s.slope = (s.tableRow - 1) / 191.0 + (s.kind == LevelKind::Hidden ? 0.06 : 0.0);
            // Row 1 sits at 0 and row 192 at 1, so the cap matters only for a hidden level whose
            // extra 0.06 would pass the top.
            s.slope = std::min(s.slope, 1.0);
            out.push_back(s);
        }
    }
    for (int layer = 1; layer <= 12; ++layer) {
        for (int v = 1; v <= 3; ++v) {
            LevelSpec s;
            s.kind = LevelKind::Sea;
            s.layer = layer;
            s.variant = v;
            // Layer 12, board 3 becomes 1123; the slopes below run from 0.25 to 0.8.
            s.fileId = 1000 + 10 * layer + v;
            s.boss = true;
            s.bossCode = layer * 100 + 1;
            s.slope = 0.2 + layer * 0.05;
            out.push_back(s);
        }
    }
    return out;
}

}  // namespace

const std::vector<LevelSpec>& allLevels() {
    static const std::vector<LevelSpec> all = build();
    return all;
}

const LevelSpec* levelById(int fileId) {
    // The index keeps pointers into allLevels(), which stay valid because that list never changes
    // once built.
    static const std::map<int, const LevelSpec*> index = [] {
        std::map<int, const LevelSpec*> m;
        for (const auto& s : allLevels()) m[s.fileId] = &s;
        return m;
    }();
    auto it = index.find(fileId);
    return it == index.end() ? nullptr : it->second;
}

std::string levelFileBase(int fileId) { return "leva_" + std::to_string(fileId) + ".txt"; }

int colourBudget(int band) {
    static constexpr int budget[7] = {3, 4, 4, 5, 5, 5, 5};
    // A band outside 0 to 6 gets five colours instead of reading past the table.
    return band >= 0 && band <= 6 ? budget[band] : 5;
}

int colourBudget(const LevelSpec& spec) {
    if (spec.kind == LevelKind::Sea) return spec.layer <= 4 ? 3 : spec.layer <= 8 ? 4 : 5;
    return colourBudget(spec.band);
}

}  // namespace levels

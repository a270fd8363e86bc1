// The level files the build wrote: every file the game can open is there and
// keeps the design rules; they are the designer's work with its fixed seed.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "tools/levels/LevelDesign.h"
#include "tools/levels/LevelRules.h"

using namespace levels;

namespace {
// Adjacent literals are joined at compile time, so BUILD_ROOT has to be a string literal.
const std::string kData = BUILD_ROOT "/data";

// Binary mode keeps line endings as written, since the text is compared byte for byte. A missing
// file gives an empty string and so shows up as a mismatch.
std::string readText(int id) {
    std::ifstream in(kData + "/" + levelFileBase(id), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(LevelFiles, EveryWrittenFileKeepsTheRules) {
    auto found = checkFolder(kData);
    std::string all;
    // Breaches are gathered first so that one failure lists them all.
    for (const auto& b : found) all += b.text() + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " breaches:\n" << all;
}

TEST(LevelFiles, CatalogueHoldsEveryIdTheNumberingOpens) {
    std::set<int> ids;
    for (const auto& s : allLevels()) ids.insert(s.fileId);
    // The total is 268 campaign levels plus 36 sea-altar boards; the set counts a repeated id
    // once.
    EXPECT_EQ(ids.size(), 304u);
    for (int area = 1; area <= 24; ++area) {
        auto n = game::areaLevels(area);
        for (int place = 1; place <= n.shown + n.hidden; ++place)
            EXPECT_TRUE(ids.count(game::fileIdOf(area, place))) << "area " << area << " place " << place;
    }
    // Sea ids run from 1011 for layer 1, board 1 to 1123 for layer 12, board 3.
    for (int layer = 1; layer <= 12; ++layer)
        for (int v = 1; v <= 3; ++v) EXPECT_TRUE(ids.count(1000 + 10 * layer + v));
}

TEST(LevelFiles, WrittenFilesAreTheDefaultSeedsDesigns) {
    auto designed = designAll(kDefaultSeed);
    // The first differing file ends the test.
    for (const auto& [id, lv] : designed) ASSERT_EQ(readText(id), levelText(lv)) << levelFileBase(id);
}

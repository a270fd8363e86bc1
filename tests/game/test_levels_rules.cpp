// The level rules' checker on small boards with one planted breach each, and
// the designer's determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/levels/LevelDesign.h"
#include "tools/levels/LevelRules.h"

using namespace levels;

namespace {

// Level 10 (band 1): eight rows in pairs of three colours, the key on top.
AuthoredLevel cleanBoard() {
    // Rows 1 and 2 are colour 1, rows 3 and 4 colour 2, rows 5 and 6 colour 3, and rows 7 and 8
    // colour 1 again. Doubled rows give each bubble a neighbour of its own colour.
    AuthoredLevel lv;
    lv.design = "wall / stripes";
    lv.level.lines = 8;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 9; ++c) lv.level.balls.push_back(1 + ((r - 1) / 2) % 3);
    lv.level.balls[4] = 40;  // row 1, column 5
    // Both served colours are on the board, as the serving rule demands.
    lv.level.serve = {1, 2};
    return lv;
}

// Rows and columns count from 1, so row 5, column 3 is index 38. The reference lets a test plant a
// code directly; there is no bounds check, so the list must still be full length.
int& cell(AuthoredLevel& lv, int row, int col) { return lv.level.balls[(row - 1) * 9 + col - 1]; }

// One match is enough, since a planted cell may break several rules at once. The text is matched
// as a part of the message, and the file defaults to level 10's.
bool reported(const std::vector<Breach>& found, int row, int col, const std::string& what,
              const std::string& file = "leva_10.txt") {
    return std::any_of(found.begin(), found.end(), [&](const Breach& b) {
        return b.file == file && b.row == row && b.col == col &&
               b.what.find(what) != std::string::npos;
    });
}

std::string listed(const std::vector<Breach>& found) {
    std::string s;
    for (const auto& b : found) s += b.text() + "\n";
    return s;
}

}  // namespace

// The cases below each change this board, so it has to pass first or their reports would prove
// little.
TEST(LevelRules, CleanFixtureHasNoBreach) {
    const LevelSpec* spec = levelById(10);
    ASSERT_NE(spec, nullptr);
    auto found = checkLevel(*spec, cleanBoard());
    EXPECT_TRUE(found.empty()) << listed(found);
}

TEST(LevelRules, PlantedBreachIsReportedWithFileAndCell) {
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*plant)(AuthoredLevel&);
        int row, col;
        const char* what;
    };
    // Row and column 0 stand for a breach of the whole board, and column 0 alone for a whole row.
    // Plants avoid side effects where they can: the extra colours 6 and 7 go in as pairs so they
    // are not lone, and bring three colours to five. The short list holds 70 of the 72 cells that
    // eight rows need.
    const Case cases[] = {
        {"door", [](AuthoredLevel& l) { cell(l, 5, 3) = 38; }, 5, 3, "may not stand"},
        {"launcher-only bomb", [](AuthoredLevel& l) { cell(l, 6, 2) = 31; }, 6, 2, "may not stand"},
        {"kind before its level", [](AuthoredLevel& l) { cell(l, 7, 4) = 79; }, 7, 4, "fire bubble before"},
        {"limit without a count", [](AuthoredLevel& l) { cell(l, 7, 4) = 72; }, 7, 4, "no hit count"},
        {"empty row", [](AuthoredLevel& l) { for (int c = 1; c <= 9; ++c) cell(l, 6, c) = 0; }, 6, 0, "row is empty"},
        {"second key", [](AuthoredLevel& l) { cell(l, 4, 5) = 40; }, 0, 0, "2 key bubbles"},
        {"key low", [](AuthoredLevel& l) { cell(l, 1, 5) = 1; cell(l, 6, 5) = 40; }, 6, 5, "key too low"},
        {"key bare", [](AuthoredLevel& l) { cell(l, 2, 4) = 0; }, 1, 5, "key not covered"},
        {"key one layer deep",
         [](AuthoredLevel& l) {
             // This opens a shaft from the bottom up to row 3. Even rows sit half a cell across,
             // so two cells must go there and one in odd rows. Only row 2 is left between the key
             // and the opening.
             for (int r = 3; r <= 8; ++r) {
                 cell(l, r, 5) = 0;
                 if (r % 2 == 0) cell(l, r, 4) = 0;
             }
         },
         1, 5, "key not covered"},
        {"boss off its level", [](AuthoredLevel& l) { cell(l, 1, 2) = 101; }, 1, 2, "boss bubble on a level"},
        {"loose bubble",
         [](AuthoredLevel& l) {
             // Row 7 keeps column 9 and row 8 keeps column 1, so neither row is empty, but the
             // bubble at row 8, column 1 has nothing above it to hang from.
             for (int c = 1; c <= 9; ++c) cell(l, 7, c) = c == 9 ? 1 : 0;
             for (int c = 2; c <= 9; ++c) cell(l, 8, c) = 0;
         },
         8, 1, "not linked"},
        {"lone bubble", [](AuthoredLevel& l) { cell(l, 4, 7) = 1; }, 4, 7, "lone bubble"},
        {"too many colours",
         [](AuthoredLevel& l) { cell(l, 3, 1) = cell(l, 3, 2) = 6; cell(l, 3, 8) = cell(l, 3, 9) = 7; }, 0, 0,
         "5 base colours"},
        {"served stone", [](AuthoredLevel& l) { l.level.serve = {1, 28}; }, 0, 0, "cannot be served"},
        {"served missing colour", [](AuthoredLevel& l) { l.level.serve = {8}; }, 0, 0, "board lacks"},
        {"short list", [](AuthoredLevel& l) { l.level.balls.resize(70); }, 0, 0, "holds 70 balls"},
    };
    const LevelSpec* spec = levelById(10);
    for (const auto& c : cases) {
        // Each case starts from a fresh board, so plants never add up.
        AuthoredLevel lv = cleanBoard();
        c.plant(lv);
        auto found = checkLevel(*spec, lv);
        EXPECT_TRUE(reported(found, c.row, c.col, c.what)) << c.name << " not reported; got:\n" << listed(found);
    }
}

TEST(LevelRules, BossLevelWantsItsOwnBossInRowOne) {
    const LevelSpec* boss = levelById(8);  // last shown level of area 2
    ASSERT_TRUE(boss && boss->boss);
    AuthoredLevel lv = cleanBoard();
    // The fixture's own key is the breach here, since a boss level takes its boss in that place.
    EXPECT_TRUE(reported(checkLevel(*boss, lv), 1, 5, "key bubble on a boss level", "leva_8.txt"));
    cell(lv, 1, 5) = 201;
    auto ok = checkLevel(*boss, lv);
    EXPECT_TRUE(ok.empty()) << listed(ok);
    // The boss cell goes back to an ordinary colour, so 301 in row 3 is the only boss on the
    // board. It breaks two rules at once, the wrong boss and the wrong row, and both must be
    // reported.
    cell(lv, 1, 5) = 1;
    cell(lv, 3, 5) = 301;
    auto found = checkLevel(*boss, lv);
    EXPECT_TRUE(reported(found, 3, 5, "expected 201", "leva_8.txt")) << listed(found);
    EXPECT_TRUE(reported(found, 3, 5, "not in row 1", "leva_8.txt")) << listed(found);
}

TEST(LevelRules, UnreadableTextIsOneBreachOfTheFile) {
    // Passing text instead of a board makes the checker parse it first. A failed parse has to end
    // the check there, or the absent balls would add breaches of their own.
    auto found = checkLevel(*levelById(10), std::string_view("{\"levballs\":{\"lines\":2,\"oneline\":8}}"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "leva_10.txt");
    EXPECT_NE(found[0].what.find("cannot read"), std::string::npos);
}

TEST(LevelRules, CampaignCatchesRepeatsAndCrowdedDebuts) {
    std::map<int, AuthoredLevel> byId;
    // Both levels carry the design "wall / stripes"; the later file is reported and names the
    // earlier one.
    byId[9] = cleanBoard();
    byId[10] = cleanBoard();
    auto found = checkCampaign(byId);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Breach& b) {
        return b.file == "leva_10.txt" && b.what.find("same design as leva_9.txt") != std::string::npos;
    })) << listed(found);

    // A new design name removes the repeat, leaving the debuts to be tested. Level 9 has neither
    // gold (27) nor wood (34), so both first appear in level 10.
    byId[10].design = "funnel / rings";
    cell(byId[10], 6, 1) = 27;
    cell(byId[10], 6, 2) = 34;
    found = checkCampaign(byId);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Breach& b) {
        return b.file == "leva_10.txt" && b.what.find("several new kinds at once: gold, wood") != std::string::npos;
    })) << listed(found);
}

TEST(LevelDesign, SameSeedSameBytesOtherSeedOtherBoards) {
    // Two runs in one process also expose state that one run might leave behind for the next.
    auto a = designAll(kDefaultSeed), b = designAll(kDefaultSeed), c = designAll(kDefaultSeed + 1);
    ASSERT_EQ(a.size(), 304u);
    int differ = 0;
    for (const auto& [id, lv] : a) {
        ASSERT_EQ(levelText(lv), levelText(b.at(id))) << "file " << id;
        // The comparison adds 1 for each differing board. at() throws if the other seed lacks an
        // id, so both seeds must design the same set of files.
        differ += levelText(lv) != levelText(c.at(id));
    }
    // At least 251 of the 304 boards must change, so up to 53 may coincide.
    EXPECT_GT(differ, 250) << "another seed should design other boards";
}

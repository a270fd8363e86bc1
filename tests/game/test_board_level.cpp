// Level files: checking, loading into the board, limit bubbles.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/BoardScan.h"
#include "board/LevelFile.h"
#include "engine/Files.h"
#include "test_board_util.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// An asset root holding fixture files under their level file names.
class BoardLevelLoad : public ::testing::Test {
protected:
    void SetUp() override {
        boardtest::cleanSlate();
        savedRoot_ = engine::FileUtils::instance().assetRoot();
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, one another's directory.
        root_ = fs::temp_directory_path() / ("board_levels_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "data");
        engine::FileUtils::instance().setAssetRoot(root_.string());
    }
    void TearDown() override {
        // The root is restored first, so the asset lookup no longer points into the directory when
        // it is deleted.
        engine::FileUtils::instance().setAssetRoot(savedRoot_);
        fs::remove_all(root_);
    }
    // Copies a fixture to the path the loader derives from the id, so a test picks its file by
    // passing the same id to loadSpriteByLevel. Overwriting lets an id be installed again.
    void install(const std::string& fixture, int id) {
        fs::copy_file(fs::path(FIXTURE_DIR) / fixture, root_ / levelFileName(id),
                      fs::copy_options::overwrite_existing);
    }
    fs::path root_;
    std::string savedRoot_;
};

}  // namespace

// Five rows of nine would be 45 cells, but the file lists 40 balls. The table and the recorded
// start length follow the list, not the row count.
TEST_F(BoardLevelLoad, ShortBallListFillsOnlyTheCellsItHas) {
    install("level_short_balls.txt", 7);
    ASSERT_TRUE(GameImpl::loadSpriteByLevel(7));
    EXPECT_EQ(lineNum, 5);
    EXPECT_EQ(colNum, 9);
    EXPECT_EQ(sours.size(), 40);
    EXPECT_EQ(startSoursLen, 40);
    // The start height falls by one row step of 42.9 for each row fewer: twelve rows start at
    // 1121.75, and five at 1121.75 - 7 x 42.9 = 821.45.
    EXPECT_NEAR(gStartY, 821.45, 1e-9);
    EXPECT_EQ(startY, gStartY);
    EXPECT_EQ(allLevelData.serve, (std::vector<int>{5, 0, 7}));
    EXPECT_EQ(boardtest::codeAt(40), 5);
    // Asking for the row and column of an index past the end grows the table up to that index,
    // here from 40 to 45 cells.
    new_hex(45);
    EXPECT_EQ(sours.size(), 45);
}

TEST_F(BoardLevelLoad, KeysStayOnTheBoardAndTheLaterOneIsTheBossHome) {
    install("level_two_keys.txt", 8);
    std::vector<std::pair<int, Point>> made;
    // The callback gets each bubble made with its position; recording the cell numbers lets the
    // test check both the count and the order.
    ASSERT_TRUE(GameImpl::loadSpriteByLevel(8, [&](const BubblePtr& b, Point at) {
        made.push_back({b->seq, at});
    }));
    EXPECT_NEAR(gStartY, 1121.75, 1e-9);
    ASSERT_EQ(made.size(), 4u);  // one call per bubble, in cell order
    EXPECT_EQ(made[1].first, 5);
    EXPECT_EQ(boardtest::codeAt(101), 101);
    // Cell 101 is row 12, column 2, since 11 x 9 + 2 = 101. The boss home must be exactly that
    // cell's centre.
    Point boss = new_XY(12, 2);
    EXPECT_EQ(bossInit_x, boss.x);
    EXPECT_EQ(bossInit_y, boss.y);
    EXPECT_TRUE(allLevelData.serve.empty());  // no serveballs: an empty served list
}

TEST_F(BoardLevelLoad, MissingOrBadFileLeavesAnEmptyBoard) {
    install("level_bad_oneline.txt", 9);
    for (int id : {9, 404}) {  // bad, then absent
        // Refilled in each round, so the empty state checked below can only come from the failed
        // load and not from the round before.
        boardtest::boardOf(2, std::vector<int>(18, 1));
        EXPECT_FALSE(GameImpl::loadSpriteByLevel(id)) << id;
        EXPECT_EQ(sours.size(), 0);
        EXPECT_EQ(lineNum, 0);
        EXPECT_EQ(startSoursLen, 0);
        EXPECT_FALSE(isComLC(1, 1));
        EXPECT_TRUE(allLevelData.serve.empty());
    }
}

// The texts go from broken structure, through wrong types and sizes, to codes out of range and
// boards that could not be played. A number must be written as an integer: 3.0 is refused although
// its value is whole.
TEST(BoardLevelCheck, BadFilesAreRefusedWithAReason) {
    const char* bad[] = {
        "",
        "not json",
        "[1,2,3]",
        R"({"serveballs":{"balls":[1]}})",
        R"({"levballs":{"lines":0,"oneline":9,"balls":[]}})",
        R"({"levballs":{"lines":"5","oneline":9,"balls":[1]}})",
        R"({"levballs":{"lines":2.5,"oneline":9,"balls":[1]}})",
        R"({"levballs":{"lines":1000000000000,"oneline":9,"balls":[1]}})",
        R"({"levballs":{"lines":2,"oneline":0,"balls":[1]}})",
        R"({"levballs":{"lines":2,"oneline":9,"balls":{"a":1}}})",
        R"({"levballs":{"lines":1,"oneline":9,"balls":[1,99]}})",
        R"({"levballs":{"lines":1,"oneline":9,"balls":[1,-3]}})",
        R"({"levballs":{"lines":1,"oneline":9,"balls":[1,3.0]}})",
        R"({"levballs":{"lines":1,"oneline":9,"balls":[1,"2"]}})",
        R"({"levballs":{"lines":1,"oneline":9,"balls":[1]},"serveballs":[1]})",
        R"({"levballs":{"lines":1,"oneline":9,"balls":[1]},"serveballs":{"balls":[1,40]}})",
        R"({"levballs":{"lines":1,"oneline":9,"balls":[1]},"serveballs":{"balls":[28]}})",
        R"({"levballs":{"lines":1,"oneline":9,"balls":[1]},"serveballs":{"balls":3}})",
        // Rows the entries never reach: the board would hang far above the screen.
        R"({"levballs":{"lines":3,"oneline":9,"balls":[]},"serveballs":{}})",
        R"({"levballs":{"lines":2,"oneline":9,"balls":[1,2,3,4,5,6,7,8,1]}})",
        // A board with no bubble can be neither won nor lost.
        R"({"levballs":{"lines":1,"oneline":9,"balls":[0,0,0,0,0,0,0,0,0]}})",
        R"({"levballs":{"lines":2,"oneline":9,"balls":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]}})",
    };
    for (const char* text : bad) {
        // Declared inside the loop so that a reason left by an earlier text cannot satisfy the
        // check for this one.
        std::string why;
        EXPECT_FALSE(parseLevelFile(text, &why).has_value()) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

// These mark the near side of the limits tested above. Two rows with nine entries are refused
// because row 2 gets none, while ten entries pass with a single one in row 2. Likewise "x" and 999
// pass only because they stand after the ninth entry of a one-row board.
TEST(BoardLevelCheck, AcceptedFilesKeepWhatTheBoardUses) {
    struct Case { const char* text; size_t balls; std::vector<int> serve; };
    const Case good[] = {
        // Entries beyond lines x 9 are ignored, whatever they hold.
        {R"({"levballs":{"lines":1,"oneline":9,"balls":[1,2,3,4,5,6,7,8,0,"x",999]}})", 9, {}},
        {R"({"levballs":{"lines":1,"oneline":9,"balls":[2401,40,70,82,0]},"serveballs":{"balls":[0,25,61]}})", 5, {0, 25, 61}},
        // A short last row is filled as far as it goes.
        {R"({"levballs":{"lines":2,"oneline":9,"balls":[0,0,0,0,0,0,0,0,0,3]},"serveballs":{}})", 10, {}},
    };
    for (const auto& c : good) {
        auto level = parseLevelFile(c.text);
        // Fatal, since the lines below read through the optional.
        ASSERT_TRUE(level.has_value()) << c.text;
        EXPECT_EQ(level->balls.size(), c.balls);
        EXPECT_EQ(level->serve, c.serve);
    }
}

TEST(BoardLevelBubbles, ZeroMakesMulticolourAndLimitBubblesTurnToStone) {
    // In a level's ball list 0 leaves the cell empty, but a bubble requested with code 0 is made
    // as 25, both for the board and for the launcher.
    BubblePtr b = GameImpl::getBub(0, 12);
    EXPECT_EQ(b->bubColor, 25);
    EXPECT_EQ(b->seq, 12);
    EXPECT_EQ(b->isLimitBub, 0);
    EXPECT_EQ(GameImpl::getShootBub(0)->bubColor, 25);

    BubblePtr limit = GameImpl::getBub(72, 3);
    EXPECT_EQ(limit->isLimitBub, 1);
    // With a count of 2, the first update hands back the same bubble with kind 1. The second uses
    // up the count and returns kind 2 with a stone, code 28, that keeps cell number 3. Callers
    // should go on with the returned bubble and not the one they passed in.
    limit->limitNum = 2;
    auto [same, kind] = GameImpl::updateLimibBub(limit);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(same, limit);
    auto [stone, kind2] = GameImpl::updateLimibBub(limit);
    EXPECT_EQ(kind2, 2);
    EXPECT_EQ(stone->bubColor, 28);
    EXPECT_EQ(stone->seq, 3);
}

TEST(BoardLevelBubbles, LimitCounterDigitsAndBossPips) {
    // Joins each frame name with its x cut to a whole number, so one string comparison covers
    // picture, order and place.
    auto frames = [](const std::vector<FramePlace>& list) {
        std::vector<std::string> out;
        for (auto& f : list) out.push_back(f.frame + "@" + std::to_string(static_cast<int>(f.x)));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(frames(GameImpl::limitDigits(0)), (V{"num_0.png@0"}));  // no counter row: digit 0
    EXPECT_EQ(frames(GameImpl::limitDigits(7)), (V{"num_7.png@0"}));
    // A single digit sits at 0, while two digits are spread evenly around it at -10 and 10. A
    // three-digit count gets no frames at all.
    EXPECT_EQ(frames(GameImpl::limitDigits(12)), (V{"num_1.png@-10", "num_2.png@10"}));
    EXPECT_EQ(frames(GameImpl::limitDigits(99)), (V{"num_9.png@-10", "num_9.png@10"}));
    EXPECT_TRUE(GameImpl::limitDigits(100).empty());

    auto pips = [](int n, int h) {
        std::vector<std::string> out;
        for (auto& f : GameImpl::bossPipFrames(n, h)) out.push_back(f.frame);
        return out;
    };
    // Pictures 1, 3 and 5 are the full first, middle and last pieces, and 2, 4 and 6 their empty
    // forms. Health empties from the front: 2 of 3 gives an empty first piece (2), then a full
    // middle (3) and a full last one (5).
    EXPECT_EQ(pips(3, 2), (V{"boss_hp_2.png", "boss_hp_3.png", "boss_hp_5.png"}));
    EXPECT_EQ(pips(4, 4), (V{"boss_hp_1.png", "boss_hp_3.png", "boss_hp_3.png", "boss_hp_5.png"}));
    EXPECT_EQ(pips(4, 0), (V{"boss_hp_2.png", "boss_hp_4.png", "boss_hp_4.png", "boss_hp_6.png"}));
    EXPECT_EQ(pips(1, 1), (V{"boss_hp_5.png"}));  // a single piece counts as the last
    auto placed = GameImpl::bossPipFrames(2, 2);
    // Only the gap between neighbours is checked, so the row's own starting point may move without
    // breaking this.
    EXPECT_NEAR(placed[1].x - placed[0].x, 33 * adrate, 1e-9);
}

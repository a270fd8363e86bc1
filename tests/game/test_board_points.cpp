// Points by place, the combo window, energy into wave balls, stars.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "board/BoardScan.h"
#include "board/Points.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoScore.h"
#include "foundation/InfoStre.h"
#include "test_board_util.h"

using namespace game;

namespace {

// Drives the scoring rules through the globals they share: a test sets counters or saved fields,
// calls a rule and reads the result back from the same globals. The fixture gives each test a
// clean slate, empty saved fields, a manual clock at 50000 and a writable directory named after
// the process id. The hooks hold lambdas that capture a test's locals by reference, so TearDown
// has to clear them before another test scores. Globals the fixture does not name itself, such as
// largeLevel, are put back by the test that changes them.
class BoardPoints : public ::testing::Test {
protected:
    void SetUp() override {
        boardtest::cleanSlate();
        infoSours = nlohmann::json::object();
        engine::setClock(clock_);
        dir_ = std::filesystem::temp_directory_path() / ("board_points_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::FileUtils::instance().setWritablePath(dir_.string());
    }
    void TearDown() override {
        engine::setClock(nullptr);
        controlTwoCurScoreHook = nullptr;
        conBallHook = nullptr;
        infoSours = nlohmann::json::object();
        infoStrength = nlohmann::json();
        std::filesystem::remove_all(dir_);
    }
    std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>(50000);
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(BoardPoints, EachKindPaysByPlace) {
    struct Case { int i; const char* kind; int P; int points; };
    // With P = 100 a link pays 100 at places 1 and 3, then 100 * (i - 2): place 4 gives 200 and
    // place 10 gives 800. A drop pays i * P, so place 4 at 150 gives 600. The inScore row pays 500
    // although P is 150, and a kind the rule does not know pays nothing.
    const Case cases[] = {
        {1, "link", 100, 100}, {3, "link", 100, 100}, {4, "link", 100, 200}, {10, "link", 100, 800},
        {1, "drop", 100, 100}, {4, "drop", 150, 600}, {1, "inScore", 150, 500}, {7, "other", 100, 0},
    };
    for (const auto& c : cases) {
        speNums.scoreSingle = c.P;
        // Both totals accumulate, so without this reset a row would also carry the points of the
        // rows before it.
        curScores = seaAltarScore = 0;
        addScore(c.i, c.kind, -2);
        EXPECT_EQ(curScores, c.points) << c.kind << " " << c.i;
        EXPECT_EQ(seaAltarScore, c.points);
    }
}

TEST_F(BoardPoints, ScoreStopsAtTheLargestIntInsteadOfWrapping) {
    // Room for 50 is left while the call adds 100, so a plain int sum would overflow.
    curScores = INT_MAX - 50;
    addScore(1, "link", -2);
    EXPECT_EQ(curScores, INT_MAX);
}

TEST_F(BoardPoints, GroupOfNScoresTheClosedForm) {
    // Five links give 100 + 100 + 100 + 200 + 300 = 800; ten give 300 plus 200 up to 800, which is
    // 3800.
    for (auto [n, total] : {std::pair{3, 300}, {4, 500}, {5, 800}, {10, 3800}}) {
        curScores = 0;
        for (int m = 1; m <= n; ++m) addScore(m, "link", n);
        EXPECT_EQ(curScores, total) << n;
    }
}

TEST_F(BoardPoints, OnlyTheLastPlaceEndsASequence) {
    int ended = 0;
    controlTwoCurScoreHook = [&] { ++ended; };
    boardtest::boardOf(1, {1, 1, 1, 1, 0, 0, 0, 0, 0});
    // Place 1 of 2 is not the last and a length of -2 matches no place, so neither call runs the
    // hook.
    addScore(1, "drop", 2);
    addScore(1, "link", -2);
    EXPECT_EQ(ended, 0);
    addScore(2, "drop", 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(barGamePer, 0);  // all four starting bubbles still stand

    // A level that loaded no bubble: no division by zero.
    boardtest::boardOf(1, {});
    ASSERT_EQ(startSoursLen, 0);
    addScore(1, "link", 1);
    EXPECT_EQ(barGamePer, 100);
}

TEST_F(BoardPoints, ComboWindowIsTwoWholeSeconds) {
    std::vector<int> pushes;
    conBallHook = [&](int h) { pushes.push_back(h); };
    conTimeChange();
    EXPECT_FALSE(isConTime());  // the first removal of a level follows no stamp
    struct Case { int gap; bool combo; };
    for (auto c : {Case{0, true}, Case{2, true}, Case{1, true}, Case{3, false}}) {
        clock_->advance(c.gap);
        conTimeChange();
        EXPECT_EQ(isConTime(), c.combo) << c.gap;
    }
    EXPECT_EQ(conNum, 1);
    // The count starts at 1 and the three combos raise it to 2, 3 and 4; the hook receives 4 *
    // count + 1. The gap of 3 puts the count back to 1 and pushes nothing.
    EXPECT_EQ(pushes, (std::vector<int>{9, 13, 17}));

    for (int i = 0; i < 6; ++i) {
        conTimeChange();
        isConTime();
    }
    EXPECT_EQ(conNum, 7);
    EXPECT_EQ(pushes.back(), 21);  // counts above 5 push like 5
    thisScore = 300;
    EXPECT_EQ(comboBonus(), 5 * 300);
}

TEST_F(BoardPoints, EnergyNeededNeverReachesZero) {
    struct Case { int upgrade, need; };
    // The need is 6 minus the upgrade, held at 1 or more.
    for (auto c : {Case{0, 6}, Case{2, 4}, Case{5, 1}, Case{6, 1}, Case{40, 1}})
        EXPECT_EQ(energyPerWave(c.upgrade), c.need) << c.upgrade;
}

TEST_F(BoardPoints, OversizedEnergyUpgradeStillNeedsOneEnergyPerWave) {
    infoStrength = {{"5", {{"x_active", 1}, {"x_effect", 9}}}};
    for (int i = 0; i < 3; ++i) energyAdd();
    EXPECT_EQ(infoAll.waveNum, 3);
    EXPECT_EQ(infoAll.energy, 0);
    EXPECT_EQ(barPer, 0);
    infoStrength = {{"5", {{"x_active", 1}, {"x_effect", 2}}}};
    infoAll = {};
    for (int i = 0; i < 3; ++i) energyAdd();
    EXPECT_EQ(infoAll.waveNum, 0);  // four needed with the real upgrade
    EXPECT_EQ(barPer, 75);
}

TEST_F(BoardPoints, SavedEnergyAboveTheNeedEarnsOneWaveAndKeepsTheRest) {
    infoSours["x_energy"] = 7;
    energyAdd();
    EXPECT_EQ(infoAll.waveNum, 1);
    // Saved 7 plus the new 1 makes 8, which covers the need of 6. The price is taken from the
    // level's own energy, which may go negative: only its sum with the saved amount counts, here 7
    // - 5 = 2.
    EXPECT_EQ(infoAll.energy, 1 - 6);
    energyAdd();
    EXPECT_EQ(infoAll.waveNum, 1);  // 7 - 4 = 3 left: not yet another
    EXPECT_EQ(barPer, 50);
}

TEST_F(BoardPoints, WaveBallsAreSpentPropThenLevelThenSaved) {
    infoSours["x_waveNum"] = 1;
    wavePropNum = 1;
    infoAll.waveNum = 1;
    EXPECT_EQ(energyAllDeal(), 3);
    waveSub();
    EXPECT_EQ(wavePropNum, 0);
    EXPECT_EQ(infoAll.waveNum, 1);
    waveSub();
    EXPECT_EQ(infoAll.waveNum, 0);
    EXPECT_EQ(infoInt("x_waveNum"), 1);
    EXPECT_TRUE(isWaveEnough());
    waveSub();
    EXPECT_EQ(infoInt("x_waveNum"), 0);
    EXPECT_FALSE(isWaveEnough());
    waveSub();  // nothing left: nothing goes below zero
    EXPECT_EQ(infoInt("x_waveNum"), 0);
}

TEST_F(BoardPoints, StarsFollowTheThresholdsOfTheLevelsRow) {
    InfoScore::init();
    largeLevel = 24;
    cur_LevNum = 9;  // the last shown level: row 192
    const ScoreToStar& s = InfoScore::scoreToStar(192);
    struct Case { int score, stars; };
    // A threshold itself already earns its stars, one point less does not, and a score of 0 still
    // gives one star.
    for (auto c : {Case{s.s3, 3}, Case{s.s3 - 1, 2}, Case{s.s2, 2}, Case{s.s2 - 1, 1}, Case{0, 1}}) {
        EXPECT_EQ(starNums(c.score), c.stars) << c.score;
        EXPECT_EQ(infoAll.starNum, c.stars);
        EXPECT_EQ(stars_tmp, c.stars);
    }
    largeLevel = cur_LevNum = 0;
}

TEST_F(BoardPoints, AreaStarsAddUpTheBestStarsOfItsPlaces) {
    infoSours["maxLev_3"] = {{"starNum", {3, 2, 0, 1, "x", 9}}};
    largeLevel = 3;
    EXPECT_EQ(getSepLargeAllStars(), 3 + 2 + 1 + 3);  // a wrong entry counts 0, a wild one 3
    largeLevel = 4;
    EXPECT_EQ(getSepLargeAllStars(), 0);
    largeLevel = 0;
    EXPECT_EQ(getSepLargeAllStars(), 0);
    // The JSON library's non-const operator[] inserts a null under a missing key, so a lookup
    // written that way would fail here.
    EXPECT_FALSE(infoSours.contains("maxLev_0"));  // asking creates nothing
}

// Levels played on the headless engine: the rise, scripted shots that win,
// a board pushed to the fail line, a wall bounce, the save record after a
// level, the gates of the launch and the automation of the play scene.
#include <algorithm>
#include <cmath>
#include <functional>

#include "board/LevelEnd.h"
#include "board/Points.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "play_fixture.h"
#include "specials/IntroCards.h"
#include "specials/PlayEffects.h"

using namespace game;

class PlayScene : public PlayTest {};

TEST_F(PlayScene, BoardRisesEighteenAPointPerTickIntoPlace) {
    struct Case {
        int lines;
        int raisingTicks;
        double restAbove;
    };
    // gStartY = (lines - 5) * 42.9 + 821.45 for boards taller than five rows.
    const Case cases[] = {{5, 46, 6.55}, {3, 46, 6.55}, {7, 51, 10.75}};
    for (const Case& c : cases) {
        std::string balls;
        for (int i = 0; i < c.lines * 9; ++i) {
            if (i) balls += ',';
            balls += std::to_string(1 + i % 4);
        }
        useLevelText(50, R"({"levballs":{"lines":)" + std::to_string(c.lines) +
                             R"(,"oneline":9,"balls":[)" + balls + "]}}");
        open(50);
        auto& d = engine::Director::instance();
        for (int t = 0; t < c.raisingTicks; ++t) d.step(0.01f);
        EXPECT_NEAR(shootLayer->getPositionY(), c.restAbove, 1e-3) << c.lines << " rows";
        EXPECT_EQ(levelStartFlag, 1);
        EXPECT_EQ(sprBallCur, nullptr) << "the rise has not ended yet";
        d.step(0.01f);
        EXPECT_NE(sprBallCur, nullptr) << "the next tick ends the rise";
        EXPECT_NEAR(shootLayer->getPositionY(), c.restAbove, 1e-3);
        EXPECT_FALSE(readyGoFlag);
        engine::Director::instance().popScene();
    }
}

TEST_F(PlayScene, ScriptedShotsWinTheLevelAndTheSaveKeepsTheResult) {
    useFixture(1, "play_key_behind_group.txt");
    setInfoInt("x_HP", 4);
    setInfoInt("x_gold", 120);
    open(1, 2, 2, 5);
    ASSERT_TRUE(untilReady());
    EXPECT_EQ(bub1, 1);
    EXPECT_EQ(bub2, 2);
    // The first shot joins the group of its colour under the key.
    shoot(90);
    ASSERT_TRUE(untilSettled());
    EXPECT_GE(curScores, 300);
    EXPECT_EQ(cellCode(cellIndex(5, 5)), 0);
    EXPECT_EQ(cellCode(cellIndex(4, 5)), 40);
    ASSERT_TRUE(untilReady());
    // The second goes straight on to the key; every bubble left then scores
    // its place: 100, 200, ... n x 100.
    long long n = -1;  // the key leaves the board first
    for (int i = 1; i <= sours.size(); ++i) n += cellCode(i) != 0;
    const long long before = curScores;
    shoot(90);
    ASSERT_TRUE(untilSettled());
    EXPECT_TRUE(all_lev_suc_flag);
    EXPECT_EQ(playDump()["state"], "won");
    EXPECT_EQ(curScores, before + 100 * n * (n + 1) / 2);
    run(1.5);  // the success screen opens 1 s after the win and commits the level
    EXPECT_FALSE(isTwoLayer) << "the success screen is open";

    GameImpl::loadInfo();  // what the file holds
    EXPECT_EQ(areaEntry(2, "curScore", 2), curScores);
    EXPECT_EQ(areaEntry(2, "maxScore", 2), curScores);
    EXPECT_EQ(areaEntry(2, "finishInfo", 2), 1);
    EXPECT_EQ(areaEntry(2, "starNum", 2), infoAll.starNum);
    EXPECT_GE(infoAll.starNum, 1);
    EXPECT_EQ(infoInt("x_HP"), 5) << "the won level gives its life back";
    EXPECT_EQ(infoInt("x_gold"), 120 + infoAll.gold);
    EXPECT_EQ(speNums.scoreSingle, 100);
}

TEST_F(PlayScene, BoardPushedToTheFailLineLoses) {
    useFixture(1, "play_key_behind_group.txt");
    open(1, 2, 2, 5);
    ASSERT_TRUE(untilReady());
    auto h = getBottomDis();
    ASSERT_TRUE(h);
    double push = *h - 80;  // lowest bubble to 80, below the fail line
    startY -= push;
    shootLayer->setPositionY(shootLayer->getPositionY() - static_cast<float>(push));
    engine::Director::instance().step(0.01f);
    EXPECT_TRUE(all_lev_fail_flag);
    EXPECT_EQ(playDump()["state"], "lost");
    EXPECT_TRUE(isTwoLayer);
    run(0.3);
    EXPECT_FALSE(isTwoLayer) << "the failure screen is open";
    // A loss stops the play timers: nothing moves any more.
    float y = shootLayer->getPositionY();
    run(0.5);
    EXPECT_EQ(shootLayer->getPositionY(), y);
    GameImpl::loadInfo();
    EXPECT_EQ(areaEntry(2, "finishInfo", 2), 0);
    EXPECT_EQ(areaEntry(2, "curScore", 2), curScores);
    // A touch after the loss launches nothing.
    shoot(90);
    EXPECT_EQ(runningBubble, nullptr);
}

TEST_F(PlayScene, WallBounceLandsInTheMirroredRowOneCell) {
    useFixture(3, "play_lone_corner_bubble.txt");
    open(3);
    ASSERT_TRUE(untilReady());
    isIceFlag = false;  // hold the board still so that the ceiling stays put
    const double r = 60;
    // Reference: straight steps of 23, the side walls one bubble width in.
    double x = bubpos.x, y = bubpos.y;
    double px = 23 * std::cos(r * M_PI / 180), py = 23 * std::sin(r * M_PI / 180);
    bool bounced = false;
    while (y < startY - bub_height / 2) {
        x += px;
        y += py;
        if (x <= bub_width || x + bub_width >= 480) {
            px = -px;
            bounced = true;
        }
    }
    ASSERT_TRUE(bounced);
    int expectCol = 2;
    for (int c = 2; c <= 9; ++c)
        if (std::abs(new_XY(1, c).x - x) < std::abs(new_XY(1, expectCol).x - x)) expectCol = c;

    shoot(r);
    ASSERT_TRUE(untilSettled());
    EXPECT_EQ(cellCode(cellIndex(1, expectCol)), 3) << "expected column " << expectCol;
    int placed = 0;
    for (int i = 1; i <= sours.size(); ++i) placed += cellCode(i) == 3;
    EXPECT_EQ(placed, 1);
}

// The in-play cards' OK buttons play the second click and give play back.
TEST_F(PlayScene, CardOkPlaysTheSecondClickAndResumesPlay) {
    const std::pair<const char*, std::function<void()>> cards[] = {
        {"key card", [] { intro_key(); }},
        {"new-bubble card", [] { introBubPop(72); }},
    };
    useFixture(1, "play_key_behind_group.txt");
    open(1, 2, 2, 5);
    ASSERT_TRUE(untilReady());
    for (const auto& [name, openCard] : cards) {
        SCOPED_TRACE(name);
        openCard();
        ASSERT_FALSE(isTwoLayer);
        engine::Audio::instance().clearRecent();
        bool found = false;
        ASSERT_EQ(engine::runScriptCommand("tapname", {"menu_ok_1.png"}, found), "");
        ASSERT_TRUE(found);
        run(0.05);
        EXPECT_TRUE(isTwoLayer);
        const auto& sounds = engine::Audio::instance().recentEffects();
        auto heard = [&](const char* f) {
            return std::any_of(sounds.begin(), sounds.end(), [&](const std::string& s) { return s.find(f) != std::string::npos; });
        };
        EXPECT_TRUE(heard("sound_menu2"));
        EXPECT_FALSE(heard("sound_menu1"));
    }
}

TEST_F(PlayScene, ReleaseOnTheLaunchPointLaunchesNothing) {
    useFixture(1, "play_key_behind_group.txt");
    open(1);
    ASSERT_TRUE(untilReady());
    engine::Vec2 onPoint{static_cast<float>(bubpos.x), static_cast<float>(bubpos.y)};
    for (int code : {1, 30, 60, 31}) {
        bub1 = code;
        touchAt(onPoint);
        EXPECT_EQ(runningBubble, nullptr) << "code " << code;
        EXPECT_TRUE(std::isfinite(py_x) && std::isfinite(py_y)) << "code " << code;
    }
    // A steel ball aimed below its cone is clamped, not refused.
    bub1 = 30;
    shoot(30);
    ASSERT_NE(runningBubble, nullptr);
    EXPECT_NEAR(std::atan2(py_y, py_x) * 180 / M_PI, 58.93, 0.01);
}

TEST_F(PlayScene, NoSecondShotWhileOneFlies) {
    useFixture(1, "play_key_behind_group.txt");
    open(1);
    ASSERT_TRUE(untilReady());
    shoot(100);
    auto first = runningBubble;
    ASSERT_NE(first, nullptr);
    shoot(80);
    EXPECT_EQ(runningBubble, first);
}

TEST_F(PlayScene, TutorialReleaseNeverFiresASecondShot) {
    useFixture(1, "play_key_behind_group.txt");
    for (const char* f : {"x_fresh_click1", "x_fresh_click2", "x_fresh_rebound"}) setInfoInt(f, 0);
    open(1, 1, 1, 1);
    ASSERT_TRUE(untilReady());
    run(0.2);  // the first step holds play and shows its pointer
    EXPECT_FALSE(isGameLayerPause);
    ASSERT_NE(twoLayer->getChildByTag(tagNums.twoLayer.fresh_click1), nullptr);
    // A release outside the step's box: no shot, the step stays.
    shoot(90);
    EXPECT_EQ(runningBubble, nullptr);
    EXPECT_EQ(infoInt("x_fresh_click1"), 0);
    // Inside the box: the step is done, play runs and the shot goes.
    engine::Rect box = freshTapBox(0);
    touchAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    EXPECT_EQ(infoInt("x_fresh_click1"), 1);
    EXPECT_TRUE(isGameLayerPause);
    auto first = runningBubble;
    ASSERT_NE(first, nullptr);
    // While it flies the tutorial still takes touches, but fires nothing more.
    engine::Rect box2 = freshTapBox(1);
    touchAt({box2.origin.x + box2.size.width / 2, box2.origin.y + box2.size.height / 2});
    EXPECT_EQ(runningBubble, first);
}

TEST_F(PlayScene, DelayedStepsOfALevelLeftBehindDoNotTouchTheNextOne) {
    useFixture(1, "play_key_behind_group.txt");
    open(1);
    run(1.0);  // the first level's rise is over and its start of play is pending
    engine::Director::instance().popScene();
    open(1);  // a restart: a new board rises
    run(1.4);  // the first level's start of play falls due now
    EXPECT_EQ(levelStartFlag, 1) << "the new level's own start of play is still to come";
    EXPECT_FALSE(engine::Director::instance().getScheduler().isScheduled(gameLayerHandleId));
    ASSERT_TRUE(untilReady());
    EXPECT_TRUE(engine::Director::instance().getScheduler().isScheduled(gameLayerHandleId));
}

TEST_F(PlayScene, ScriptLevelReplacesTheOpenLevelAndAimNeedsOne) {
    useFixture(1, "play_key_behind_group.txt");
    useFixture(2, "play_lone_corner_bubble.txt");
    bool found = false;
    EXPECT_NE(engine::runScriptCommand("aim", {"90"}, found).find("no level"), std::string::npos);
    auto& d = engine::Director::instance();
    for (const char* id : {"1", "2", "1", "2"}) {
        ASSERT_EQ(engine::runScriptCommand("level", {id}, found), "") << id;
        run(0.2);
        std::vector<std::string> names;
        for (const auto& sc : d.getSceneStack()) names.push_back(sc->sceneName());
        EXPECT_EQ(names, (std::vector<std::string>{"map", "play"})) << "after level " << id;
    }
    EXPECT_EQ(lineNum, 1);  // level 2's board, not one under it
    // The game's commands keep the script's decimal rule.
    for (const char* bad : {"0x1", "1e0", "+-1", "2.0.0"})
        EXPECT_NE(engine::runScriptCommand("level", {bad}, found), "") << bad;
    EXPECT_NE(engine::runScriptCommand("aim", {"9e1"}, found), "");
    EXPECT_EQ(engine::runScriptCommand("aim", {"90.0"}, found), "");
}

TEST_F(PlayScene, DumpAndScriptCommands) {
    EXPECT_TRUE(playDump().is_null()) << "no level, no play member";
    useFixture(1, "play_key_behind_group.txt");
    bool found = false;
    EXPECT_EQ(engine::runScriptCommand("level", {"1"}, found), "");
    EXPECT_TRUE(found);
    EXPECT_NE(engine::runScriptCommand("level", {"x"}, found), "");
    EXPECT_NE(engine::runScriptCommand("aim", {}, found), "");
    EXPECT_EQ(largeLevel, 1);
    EXPECT_EQ(cur_LevNum, 1);
    ASSERT_TRUE(untilReady());
    auto play = gameDump()["play"];
    ASSERT_TRUE(play.is_object());
    EXPECT_EQ(play["lineNum"], 5);
    EXPECT_EQ(play["cells"].size(), 45u);
    EXPECT_EQ(play["cells"][cellIndex(4, 5) - 1], 40);
    EXPECT_EQ(play["current"], 1);
    EXPECT_EQ(play["serve"], nlohmann::json::array({3, 4, 2, 3}));
    EXPECT_TRUE(play["shot"].is_null());
    EXPECT_EQ(play["state"], "playing");
    EXPECT_EQ(engine::runScriptCommand("aim", {"90"}, found), "");
    run(0.1);  // press, move and release over three frames
    play = playDump();
    ASSERT_TRUE(play["shot"].is_object());
    EXPECT_NEAR(play["shot"]["stepY"].get<double>(), 23, 1e-4);
    EXPECT_EQ(play["shot"]["color"], 1);

    // Before start-up has shown the map, a level would open under it.
    engine::Director::instance().reset();
    engine::Director::instance().runWithScene(engine::Scene::create("logo"));
    EXPECT_NE(engine::runScriptCommand("level", {"1"}, found).find("world map"), std::string::npos);
}

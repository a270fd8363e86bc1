// The boss on the headless play scene with a stepped clock: which levels are
// boss levels, a hit and its counter-attack, the defeat with its gold, the
// two skills with the charge bar, the arrival banner and the first-boss card,
// and the faults a hit or a delayed boss step must not commit.
#include <set>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Menu.h"
#include "foundation/InfoBoss.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "specials/BossImpl.h"
#include "specials/Cards.h"
#include "specials/Effect.h"
#include "specials/PlayEffects.h"
#include "timers_fixture.h"

using namespace game;

namespace {

// Area 2's boss level: its last shown place.
constexpr int kArea = 2;
constexpr int kBossPlace = 5;
constexpr int kBossCell = 5;  // row 1, column 5

// Six rows: the boss in row 1, rows 5 and 6 empty (cells 37-54).
std::vector<std::pair<int, int>> bossBoard(std::vector<std::pair<int, int>> extra = {}) {
    std::vector<std::pair<int, int>> at{{kBossCell, kArea * 100 + 1}};
    for (int i = 37; i <= 54; ++i) at.push_back({i, 0});
    at.insert(at.end(), extra.begin(), extra.end());
    return at;
}

std::vector<int> occupied() {
    std::vector<int> out;
    for (int i = 1; i <= sours.size(); ++i) out.push_back(sours.peek(i) ? sours.peek(i)->bubColor : 0);
    return out;
}

// Cells that were empty in `before` and hold a bubble now.
std::vector<int> filledSince(const std::vector<int>& before) {
    std::vector<int> out;
    for (int i = 1; i <= sours.size(); ++i) {
        int was = i <= static_cast<int>(before.size()) ? before[static_cast<size_t>(i - 1)] : 0;
        if (was == 0 && sours.peek(i)) out.push_back(i);
    }
    return out;
}

int countNamed(const engine::NodePtr& parent, const std::string& name) {
    int n = 0;
    if (!parent) return 0;
    for (const auto& c : parent->getChildren())
        if (c && c->getName() == name) ++n;
    return n;
}

engine::NodePtr findNamed(const engine::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& c : root->getChildren()) {
        if (!c) continue;
        if (c->getName() == name) return c;
        if (auto n = findNamed(c, name)) return n;
    }
    return nullptr;
}

void tap(const engine::NodePtr& root, const std::string& name) {
    auto item = std::dynamic_pointer_cast<engine::MenuItem>(findNamed(root, name));
    ASSERT_TRUE(item) << name;
    item->activate();
}

}  // namespace

class BossTest : public LevelTimersTest {
protected:
    // Opens area 2's boss level on a board of six rows and keeps it still.
    void playBoss(std::vector<std::pair<int, int>> extra = {}, int running = 20) {
        play(board(6, bossBoard(std::move(extra))), kArea, kBossPlace, running);
        holdBoard();
    }
    // Lets the arrival banner run out so that play runs again.
    void pastBanner() {
        for (double t = 0; t < 3 && (bossBannerRunning || bossIntroFlag); t += 0.01) stepBy(0.01);
        stepBy(0.05);
        ASSERT_TRUE(isGameLayerPause);
    }
};

TEST(BossLevels, OnlyTheLastShownPlaceOfAnAreaAndEverySeaAltarLayerIsABossLevel) {
    for (int area = 1; area <= 24; ++area) {
        AreaLevels n = areaLevels(area);
        largeLevel = area;
        limit_sea = false;
        for (int place = 1; place <= n.shown + n.hidden; ++place) {
            cur_LevNum = place;
            EXPECT_EQ(isBoss(), place == n.shown) << "area " << area << " place " << place;
        }
        limit_sea = true;
        cur_LevNum = 1;
        EXPECT_TRUE(isBoss()) << "sea altar, layer " << area;
    }
    limit_sea = false;
}

TEST(BossLevels, ChargeBarPercentIsAWholeNumberRoundedUp) {
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(BossImpl::barPercent(k, 10), 10 * k) << k;
    EXPECT_EQ(BossImpl::barPercent(7, 10), 70);  // 7 / 10 * 100 in floating point rounds up to 71
    EXPECT_EQ(BossImpl::barPercent(1, 30), 4);
    EXPECT_EQ(BossImpl::barPercent(29, 30), 97);
    EXPECT_EQ(BossImpl::barPercent(30, 30), 100);
}

TEST(BossLevels, BlockColumnsFollowTheLengthOfTheColourList) {
    struct Case {
        int k, b, c1, c2;
    };
    const Case cases[] = {{10, 1, 2, 4}, {10, 4, 2, 7}, {12, 5, 2, 8}, {10, 6, 3, 8}, {10, 9, 6, 8},
                          {4, 5, 3, 7},  {9, 1, -1, 3}, {3, 5, 4, 6},  {1, 9, 8, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(BossImpl::blockColumns(c.k, c.b), std::make_pair(c.c1, c.c2)) << c.k << " colours, boss " << c.b;
}

TEST_F(BossTest, PlacementTakesTheFirstEmptyCellsOfItsColumnsInIndexOrder) {
    playBoss({{14, 0}, {22, 0}});  // holes at row 2 column 5 and row 3 column 4
    struct Case {
        int c1, c2, row, count;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {4, 6, 1, 4, {14, 22, 40, 41}},     // the holes first, then rows 5 and 6
        {4, 6, 3, 3, {22, 40, 41}},         // from row 3 on
        {0, 2, 1, 3, {37, 38, 46}},         // a range past the left edge keeps columns 1-2
        {8, 11, 1, 4, {44, 45, 53, 54}},    // and past the right edge columns 8-9
        {5, 5, 1, 5, {14, 41, 50}},         // only three empty cells: two bubbles are not placed
        {10, 12, 1, 2, {}},                 // no column of the board
    };
    for (const Case& c : cases) {
        auto before = occupied();
        auto placed = BossImpl::genBossLarBlockBub({3}, c.count, c.count, c.c1, c.c2, c.row);
        EXPECT_EQ(placed, c.cells) << c.c1 << ".." << c.c2 << " from row " << c.row;
        EXPECT_EQ(filledSince(before), c.cells);
        for (int cell : placed) {
            EXPECT_EQ(cellCode(cell), 3);
            detachBubSprite(sours.at(cell));  // the next case starts from the same board
            sours.clearCell(cell);
        }
    }
}

TEST_F(BossTest, AHitRedrawsThePipsAndThrowsFourOrFiveBubblesBesideTheBoss) {
    playBoss();
    pastBanner();
    const BossRow& row = InfoBoss::bossOfArea(kArea);
    ASSERT_EQ(boss_hpNum, row.bossHp);
    ASSERT_GE(row.bossHp, 2);
    auto pips = findNamed(shootLayer, "bossHp");
    ASSERT_TRUE(pips);
    EXPECT_EQ(countNamed(pips, "pipFull"), row.bossHp);

    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1) {
            boss_hpNum = row.bossHp;  // once more, from another random draw
            for (int i = 37; i <= 54; ++i) sours.clearCell(i);
        }
        auto before = occupied();
        dealRunFlag = true;
        pot = -1;
        runFlyFlag = false;
        bossEntry(kBossCell);
        EXPECT_EQ(boss_hpNum, row.bossHp - 1);
        pips = findNamed(shootLayer, "bossHp");
        EXPECT_EQ(countNamed(pips, "pipEmpty"), 1);
        EXPECT_EQ(countNamed(pips, "pipFull"), row.bossHp - 1);
        auto thrown = filledSince(before);
        ASSERT_GE(thrown.size(), 4u);
        ASSERT_LE(thrown.size(), 5u);
        const std::vector<int> firstEmpty{40, 41, 42, 49, 50};  // columns 4-6 of rows 5 and 6
        EXPECT_EQ(thrown, std::vector<int>(firstEmpty.begin(), firstEmpty.begin() + thrown.size()));
        std::set<int> clack(row.bossClackSkill.begin(), row.bossClackSkill.end());
        for (int c : thrown) EXPECT_TRUE(clack.count(cellCode(c))) << cellCode(c);
        EXPECT_TRUE(runFlyFlag) << "the skills may act again";
        EXPECT_EQ(gKey, 0);
    }
    EXPECT_EQ(countNamed(shootLayer, "bossFace"), 2);
    auto ani = shootLayer->getChildByTag(tagNums.shootLayer.bossAni);
    ASSERT_TRUE(ani) << "the animated boss stands in for the boss bubble";
    EXPECT_FALSE(ani->isVisible());
    stepBy(0.85);
    EXPECT_TRUE(ani->isVisible()) << "shown again 0.8 s after the hit";
}

TEST_F(BossTest, TheLastHitSpillsTheGoldAndTheLevelIsWonOneTickLater) {
    playBoss();
    pastBanner();
    ASSERT_TRUE(running("ranBossLarTimeScheHandleId"));
    boss_hpNum = 1;
    auto before = occupied();
    dealRunFlag = true;
    pot = -1;
    bossEntry(kBossCell);
    auto spilled = filledSince(before);
    ASSERT_EQ(static_cast<int>(spilled.size()), InfoBoss::bossOutput(kArea));
    for (int c : spilled) {
        EXPECT_EQ(cellCode(c), speBubs.bubGold);
        int col = hexOf(c).col;
        EXPECT_GE(col, 3);
        EXPECT_LE(col, 7);
    }
    EXPECT_FALSE(running("ranBossLarTimeScheHandleId")) << "the charge stops at the defeat";
    EXPECT_FALSE(steelBossFlag);
    EXPECT_EQ(drop_Lar_Nums, 1);
    EXPECT_EQ(gKey, 1);
    EXPECT_FALSE(all_lev_suc_flag);
    scheFlag = true;
    gameLayerMove();
    EXPECT_TRUE(all_lev_suc_flag) << "won on the next main tick";
    EXPECT_FALSE(shootLayer->getChildByTag(tagNums.shootLayer.bossAni)) << "the face stays, unanimated";
}

TEST_F(BossTest, ASeaAltarBossSpillsNoGold) {
    playBoss();
    pastBanner();
    limit_sea = true;
    boss_hpNum = 1;
    auto before = occupied();
    dealRunFlag = true;
    bossEntry(kBossCell);
    EXPECT_TRUE(filledSince(before).empty());
    EXPECT_EQ(gKey, 1);
    limit_sea = false;
}

TEST_F(BossTest, AHitNeverPlacesAShotThatPassesThroughNorEmptiesAnUnchosenCell) {
    // Faults mended: the pet fire and dye balls, the steel ball and the
    // deep-sea bomb were set into the board as a bubble of the last colour,
    // and a landing without a free cell emptied "cell -1".
    playBoss();
    pastBanner();
    for (int code : {45, 30, 60, 46, 2}) {
        boss_hpNum = 5;
        for (int i = 37; i <= 54; ++i) sours.clearCell(i);
        auto before = occupied();
        shotColor = code;
        dealRunFlag = code != 2;  // a plain shot whose landing found no free cell
        pot = code == 2 ? -1 : 20;  // the previous shot's cell
        bossEntry(kBossCell);
        for (int i = 1; i <= static_cast<int>(before.size()); ++i)
            if (before[static_cast<size_t>(i - 1)] != 0) {
                EXPECT_EQ(cellCode(i), before[static_cast<size_t>(i - 1)]) << "shot " << code << ", cell " << i;
            }
        for (int c : filledSince(before)) {
            EXPECT_NE(cellCode(c), code) << "shot " << code << " was placed";
            EXPECT_GE(hexOf(c).col, 4);
            EXPECT_LE(hexOf(c).col, 6);
        }
    }
}

TEST_F(BossTest, TheChargeFillsOnceAStageAndTheBlockFollowsOneSecondLater) {
    playBoss();
    pastBanner();
    const BossRow& row = InfoBoss::bossOfArea(kArea);
    const int T = row.bossLarTime[0];
    std::vector<int> shown;
    auto before = occupied();
    for (int k = 1; k <= T; ++k) {
        stepBy(1.0);
        shown.push_back(static_cast<int>(bossBarPer));
    }
    // The tick phase is not known: take the percentages in the order they came.
    ASSERT_EQ(shown.back(), 100);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
    EXPECT_TRUE(filledSince(before).empty()) << "nothing before the second after the full bar";
    EXPECT_EQ(drop_Lar_Nums, 1);
    stepBy(1.05);
    auto block = filledSince(before);
    EXPECT_EQ(static_cast<int>(block.size()), row.bossLarNums[0]);
    EXPECT_EQ(drop_Lar_Nums, 2);
    EXPECT_LE(boss_xpNum, 1) << "the next stage charges from zero";
    stepBy(3.0);
    EXPECT_EQ(static_cast<int>(filledSince(before).size()), row.bossLarNums[0]) << "one block per stage";
}

TEST_F(BossTest, AShotInFlightWhenTheBlockIsDueChargesTheStageAgain) {
    playBoss();
    pastBanner();
    const int T = InfoBoss::bossOfArea(kArea).bossLarTime[0];
    for (int k = 0; k < 8 * T && bossBarPer < 100; ++k) stepBy(0.25);
    ASSERT_EQ(bossBarPer, 100);
    auto before = occupied();
    runFlyFlag = false;
    stepBy(1.05);
    EXPECT_TRUE(filledSince(before).empty());
    EXPECT_EQ(drop_Lar_Nums, 1);
    EXPECT_EQ(boss_xpNum, 0);
    runFlyFlag = true;
    stepBy(1.0);
    EXPECT_LE(bossBarPer, 10) << "the bar starts the stage again";
}

TEST_F(BossTest, BoxxXpNumStartsAtZeroOnEveryLevel) {
    boss_xpNum = 7;
    bossBarPer = 70;
    playBoss();
    EXPECT_EQ(boss_xpNum, 0);
    EXPECT_EQ(bossBarPer, 0);
}

TEST_F(BossTest, SmallSkillCandidatesSkipTheLowestNineCellsAndStopAboveTheScreen) {
    playBoss();
    // The lowest bubble is cell 36 (row 4): candidates from cell 27 upward.
    auto c = BossImpl::chooseBossSearch();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.front(), 27);
    for (int i : c) EXPECT_LE(i, 27);
    for (size_t i = 1; i < c.size(); ++i) EXPECT_LT(c[i], c[i - 1]);
    // A target is an empty neighbour of a candidate inside the rows in use.
    sours.clearCell(18);
    int t = BossImpl::judgelinkBossSep({27});
    EXPECT_EQ(t, 18);
    EXPECT_EQ(BossImpl::judgelinkBossSep({26}), 0) << "no empty neighbour";
}

TEST_F(BossTest, AVolleyEndsWhenAShotFliesBeforeItsNextThrow) {
    // Row 2's odd columns empty: every candidate of rows 1 and 3 has an empty neighbour.
    playBoss({{10, 0}, {12, 0}, {14, 0}, {16, 0}, {18, 0}});
    pastBanner();
    auto before = occupied();
    drop_Sep_Nums = 2;
    BossImpl::dropBossSep();
    ASSERT_EQ(filledSince(before).size(), 1u);
    runFlyFlag = false;  // a shot is fired before the second throw
    stepBy(0.3);
    EXPECT_EQ(filledSince(before).size(), 1u) << "only the first bubble comes";
    EXPECT_EQ(drop_Sep_Nums, 0);
    runFlyFlag = true;
}

TEST_F(BossTest, EverySplashAndTheRedFlashRemoveOnlyTheirOwnNode) {
    playBoss();
    pastBanner();
    // The red flash first, then a splash under the same tag: the splash's own
    // removal must take the splash, not the flash.
    Effect::bossRedEffect();
    stepBy(0.1);
    Effect::bossSepDropEffect(100, 300);
    stepBy(0.1);
    Effect::bossSepDropEffect(200, 300);
    auto underTag = [] {
        int n = 0;
        for (const auto& c : shootLayer->getChildren())
            if (c && c->getTag() == tagNums.shootLayer.bossSep) ++n;
        return n;
    };
    EXPECT_EQ(underTag(), 3);
    stepBy(0.65);  // 0.85 s: the flash has gone (0.8 s), both splashes stay
    EXPECT_EQ(countNamed(shootLayer, "bossRed"), 0);
    EXPECT_EQ(countNamed(shootLayer, "bossSep"), 2);
    stepBy(0.1);  // 0.95 s: the first splash took itself away at 0.9 s
    EXPECT_EQ(countNamed(shootLayer, "bossSep"), 1);
    stepBy(0.1);
    EXPECT_EQ(underTag(), 0) << "nothing is left faded on the board";
}

TEST_F(BossTest, DelayedBossStepsWaitWhilePlayIsHeldAndNeverActAfterTheEnd) {
    playBoss();
    pastBanner();
    int ran = 0;
    Util::pauseBub();
    BossImpl::bossDelay(0.2f, [&ran] { ++ran; }, "test");
    stepBy(1.0);
    EXPECT_EQ(ran, 0) << "held play";
    resumeBub();
    stepBy(0.1);
    EXPECT_EQ(ran, 1);
    BossImpl::bossDelay(0.2f, [&ran] { ++ran; }, "test");
    all_lev_fail_flag = true;
    stepBy(0.5);
    EXPECT_EQ(ran, 1) << "the level has ended";
    all_lev_fail_flag = false;
    BossImpl::bossDelay(0.2f, [&ran] { ++ran; }, "test");
    SceneSwitch::levLarScene();
    stepBy(0.5);
    EXPECT_EQ(ran, 1) << "the scene is gone";
}

TEST_F(BossTest, TheBannerHoldsPlayFor155SecondsThenTheChargeStarts) {
    useLevelText(60, board(6, bossBoard()));
    open(60, kArea, kBossPlace, 20);
    double t = 0;
    for (; t < 10 && !bossBannerRunning; t += 0.01) stepBy(0.01);
    ASSERT_TRUE(bossBannerRunning);
    EXPECT_FALSE(isGameLayerPause);
    EXPECT_EQ(countNamed(twoLayer, "bossBanner"), 5);
    EXPECT_TRUE(BossImpl::bossDump()["banner"].get<bool>());
    EXPECT_FALSE(running("ranBossLarTimeScheHandleId"));
    stepBy(1.5);
    EXPECT_FALSE(isGameLayerPause) << "still held at 1.5 s";
    EXPECT_EQ(countNamed(twoLayer, "bossBanner"), 5);
    stepBy(0.1);
    EXPECT_TRUE(isGameLayerPause);
    EXPECT_FALSE(bossBannerRunning);
    EXPECT_EQ(countNamed(twoLayer, "bossBanner"), 0);
    EXPECT_TRUE(running("ranBossLarTimeScheHandleId"));
    EXPECT_TRUE(openCard().is_null()) << "no card outside running number 3";
}

TEST_F(BossTest, TheFirstBossCardOpensAtRunningNumberThreeAndItsOkBringsTheSteelGift) {
    setInfoInt("x_intro_boss", 0);
    setInfoInt("x_fresh_steelBall", 0);
    saveInfoSep();
    playBoss({}, 3);
    stepBy(1.7);
    auto card = openCard();
    ASSERT_FALSE(card.is_null());
    EXPECT_EQ(card["kind"], "bossCard");
    EXPECT_FALSE(isGameLayerPause) << "the card holds play";
    EXPECT_FALSE(isTwoLayer);
    EXPECT_TRUE(running("ranBossLarTimeScheHandleId"));
    tap(twoLayer, "cardOk");
    EXPECT_EQ(infoInt("x_intro_boss"), 1);
    EXPECT_TRUE(isGameLayerPause);
    EXPECT_TRUE(isTwoLayer);
    stepBy(0.35);
    EXPECT_EQ(infoInt("x_fresh_steelBall"), 1) << "the steel gift opened 0.3 s after the card";
    EXPECT_TRUE(twoLayer->getChildByTag(tagNums.twoLayer.fresh_steel1));
    EXPECT_FALSE(isGameLayerPause);
    int held = infoInt("x_steel_num");
    tap(twoLayer, "giftOk");
    tap(twoLayer, "giftOk");  // a second OK is ignored
    stepBy(0.55);
    EXPECT_EQ(infoInt("x_steel_num"), held + 2);
    EXPECT_TRUE(findNamed(twoLayer, "steelButton")) << "the steel-charge button is built";
    tap(twoLayer, "giftSteelUse");
    EXPECT_TRUE(isGameLayerPause);
    EXPECT_EQ(infoInt("x_steel_num"), held + 1);
    EXPECT_EQ(bub1, 60) << "a deep-sea bomb in the launcher";
}

TEST_F(BossTest, LeavingWithACardOpenRestoresTheHudAndDropsTheDueGift) {
    setInfoInt("x_intro_boss", 0);
    setInfoInt("x_fresh_steelBall", 0);
    saveInfoSep();
    playBoss({}, 3);
    stepBy(1.7);
    ASSERT_FALSE(openCard().is_null());
    tap(twoLayer, "cardOk");
    all_lev_fail_flag = true;  // the level ends before the gift is due
    stepBy(0.5);
    EXPECT_EQ(infoInt("x_fresh_steelBall"), 0) << "no gift once the level has ended";
    all_lev_fail_flag = false;

    playBoss({}, 3);
    setInfoInt("x_intro_boss", 0);
    bossIntroFlag = true;
    stepBy(1.8);
    ASSERT_FALSE(openCard().is_null());
    EXPECT_FALSE(isTwoLayer);
    SceneSwitch::levLarScene();
    EXPECT_TRUE(isTwoLayer) << "the card went with its scene";
    EXPECT_EQ(playHoldCount, 0);
}

// The coin flights and bursts of play, the first-time wave gift, the
// new-bubble card choice and the unlock cards after a win, on the headless
// play scene with a stepped clock.
#include <fstream>
#include <sstream>

#include "board/GameLayer.h"
#include "board/PlayButtons.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "foundation/InfoIntro.h"
#include "foundation/Util.h"
#include "specials/Cards.h"
#include "specials/Effect.h"
#include "specials/Gifts.h"
#include "specials/IntroCards.h"
#include "specials/PlayEffects.h"
#include "timers_fixture.h"

using namespace game;

namespace {

// Searches depth first: a child is tested before its own descendants, and the first match wins.
// The root's own name is not tested, and a null root gives null.
engine::NodePtr findNamed(const engine::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& c : root->getChildren()) {
        if (!c) continue;
        if (c->getName() == name) return c;
        if (auto n = findNamed(c, name)) return n;
    }
    return nullptr;
}

void tap(const std::string& name) {
    auto item = std::dynamic_pointer_cast<engine::MenuItem>(findNamed(twoLayer, name));
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(item) << name;
    item->activate();
}

long long shownGold() {
    // -1 marks a missing label, so that it cannot be mistaken for a balance of 0.
    return mainGoldLabel_two ? std::stoll(mainGoldLabel_two->getString()) : -1;
}

// Gives the raw text of the file, so callers search for the exact spelling of a key and value,
// without spaces. A file that cannot be opened gives an empty string.
std::string savedRecord(const fs::path& dir) {
    std::ifstream in(dir / "info.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(PlayEffects, CoinFlightTimeFollowsTheHeightBands) {
    // Distances are measured down from the top of the screen. The pair 99 and 100 pins a band's
    // edge: 100 already belongs to the slower band.
    const std::pair<double, float> cases[] = {{50, 0.4f},  {99, 0.4f},  {100, 0.5f}, {250, 0.5f}, {300, 0.6f},
                                              {350, 0.6f}, {450, 0.7f}, {500, 0.9f}, {650, 0.9f}};
    for (auto [below, t] : cases) EXPECT_FLOAT_EQ(Effect::coinFlightTime(screenHeight - below), t) << below;
}

TEST(PlayEffects, BurstsKeepTheBaseColoursAndTheFireBubbleAndShowTheEmptyBubbleOtherwise) {
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(burstColour(c), c);
    EXPECT_EQ(burstColour(79), 79);
    // 33 is the empty bubble, the fallback for any code without a burst of its own; 0, 9 and 80
    // probe just outside the accepted codes.
    for (int c : {0, 9, 25, 27, 34, 40, 72, 80, 201}) EXPECT_EQ(burstColour(c), 33) << c;
}

TEST_F(LevelTimersTest, TheFirstCoinHomeTakesEveryCoinAndCountsEachOne) {
    play(board(4));
    holdBoard();
    long long before = shownGold();
    collGoldEff(200, screenHeight - 50);   // 0.4 s
    collGoldEff(200, screenHeight - 650);  // 0.9 s
    ASSERT_EQ(Effect::liveEffects()["coins"].size(), 2u);
    // Between the two flight times of 0.4 and 0.9 s, so only the higher coin has arrived by
    // itself.
    stepBy(0.45);
    EXPECT_TRUE(Effect::liveEffects()["coins"].empty());
    EXPECT_EQ(shownGold(), before + 2 * goldBase);
    // 1.05 s in total, past the moment when the second coin would have landed on its own.
    stepBy(0.6);
    EXPECT_EQ(shownGold(), before + 2 * goldBase) << "the second coin is not counted twice";
}

TEST_F(LevelTimersTest, WaveGiftSavesItsFlagGrantsTwoBallsAndMakesThePlayerFireOne) {
    setInfoInt("x_fresh_wavesBall", 0);
    setInfoInt("x_waveNum", 3);
    saveInfoSep();
    play(board(4));
    holdBoard();
    ASSERT_FALSE(findNamed(twoLayer, "waveButton")) << "no wave button before the gift";
    freshAni_waveBeforeFail1();
    EXPECT_EQ(infoInt("x_fresh_wavesBall"), 1);
    // The flag reaches the disk before OK is tapped, so a player who quits with the dialog open is
    // not offered the gift again.
    EXPECT_NE(savedRecord(dir_).find("\"x_fresh_wavesBall\":1"), std::string::npos) << "saved when the dialog opens";
    EXPECT_FALSE(isGameLayerPause);
    EXPECT_EQ(guideShowing(), "waveDialog");
    tap("giftOk");
    tap("giftOk");  // ignored: one flight only
    stepBy(0.55);
    // 3 + 2 = 5. A second flight started by the repeated tap would have made it 7.
    EXPECT_EQ(infoInt("x_waveNum"), 5);
    EXPECT_TRUE(findNamed(twoLayer, "waveButton"));
    EXPECT_EQ(guideShowing(), "waveUse");
    EXPECT_FALSE(isGameLayerPause) << "held until the forced use";
    tap("giftWaveUse");
    // True means that play runs. The forced shot opens the gate and costs one ball, 5 - 1 = 4.
    EXPECT_TRUE(isGameLayerPause);
    EXPECT_EQ(infoInt("x_waveNum"), 4);
    EXPECT_TRUE(guideShowing().is_null());
    freshAni_waveBeforeFail1();
    EXPECT_TRUE(guideShowing().is_null()) << "never a second dialog";
    EXPECT_TRUE(isGameLayerPause);
}

TEST_F(LevelTimersTest, WaveGiftDueWhenTheLevelIsLeftLeavesNoGateClosed) {
    setInfoInt("x_fresh_wavesBall", 0);
    saveInfoSep();
    play(board(4));
    freshAni_waveBeforeFail1();
    tap("giftOk");
    // The level is left right after OK, while the gift is still in flight, so the hold has to be
    // released by something other than the forced shot.
    SceneSwitch::levLarScene();
    // Longer than the 0.55 s after which the gift has landed in the test above, so a callback
    // surviving the scene change would have run by now.
    stepBy(0.6);
    EXPECT_EQ(playHoldCount, 0);
    EXPECT_TRUE(isTwoLayer);
}

TEST_F(LevelTimersTest, ANewBubbleCardComesOncePerCodeThatHasASaveFlag) {
    const int once[] = {72, 79, 80, 81, 82};
    for (int c : once) setInfoInt("x_intro_bub" + std::to_string(c), 0);
    for (int c : once) {
        // Asking has a side effect: a true answer also sets the flag, so a caller must keep the
        // result and not ask twice.
        EXPECT_TRUE(isNeedIntro(c)) << c;
        EXPECT_EQ(infoInt("x_intro_bub" + std::to_string(c)), 1);
        EXPECT_FALSE(isNeedIntro(c)) << c << " a second time";
    }
    for (int c : {9, 12, 17, 20, 27, 28, 32, 35, 38, 41, 1, 40, 201})
        EXPECT_FALSE(isNeedIntro(c)) << c << " has no flag in the save record";
}

TEST_F(LevelTimersTest, UnlockCardsComeAtTheirRunningNumbersOnceBeforeTheSuccessScreen) {
    const std::pair<int, const char*> due[] = {{15, "x_intro_bomb"}, {29, "x_intro_steel"}, {46, "x_intro_ice"},
                                               {63, "x_intro_bubV"}};
    for (auto [n, flag] : due) setInfoInt(flag, 0);
    for (int n : {1, 14, 16, 30, 62, 64}) EXPECT_EQ(unlockCardDue(n), "") << n;
    // Unlike isNeedIntro(), asking here uses nothing up: 15 is still due when the win is played
    // below.
    for (auto [n, flag] : due) EXPECT_EQ(unlockCardDue(n), flag) << n;

    play(board(4), 2, 1, 15);
    holdBoard();
    introOnly_speBubs();
    auto card = openCard();
    ASSERT_FALSE(card.is_null());
    EXPECT_EQ(card["kind"], "unlockCard");
    EXPECT_EQ(card["key"], "bomb");
    EXPECT_FALSE(findNamed(twoLayer, "success"));
    tap("cardOk");
    // Confirmed by the time OK has been handled, which is what makes the card a one-time event.
    EXPECT_EQ(infoInt("x_intro_bomb"), 1);
    EXPECT_TRUE(findNamed(twoLayer, "success")) << "the success screen follows the card";
    EXPECT_EQ(unlockCardDue(15), "") << "a second win at 15 goes straight to the success screen";
}

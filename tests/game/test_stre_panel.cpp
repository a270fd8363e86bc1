// The strengthening panel: buying the six upgrades with gold, what a bought
// upgrade changes in play, and where each twin returns on close.
#include <unistd.h>

#include "node_find.h"
#include "board/GameImpl.h"
#include "board/RateImpl.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "extras/StreImpl.h"
#include "flow_fixture.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoProp.h"
#include "foundation/InfoStre.h"
#include "levelflow/LevLarLayer.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/MapLayout.h"
#include "levelflow/PopImpl.h"

using namespace game;

namespace {

class StrePanel : public FlowTest {
protected:
    // The tests read the strength file before buying anything, so it has to be in place by the end
    // of this set-up.
    void SetUp() override {
        FlowTest::SetUp();
        loadStreFirst();
        finishGuide();
    }
    // True means the tap was delivered, not that the game accepted it: a refused purchase still
    // returns true, and the test then looks for the refusal sound. The short step lets the game
    // run on before the caller checks anything.
    bool tapName(const std::string& name) {
        bool found = false;
        std::string why = engine::runScriptCommand("tapname", {name}, found);
        step(0.05);
        return found && why.empty();
    }
    // Opens the map-side panel from the world map's strengthen button.
    void openFromMap(int gold) {
        // The gold is saved before the map opens, so that info.txt already holds it when a test
        // compares the file around a purchase.
        setInfoInt("x_gold", gold);
        saveInfoSep();
        openMap();
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call would still run.
        ASSERT_TRUE(tapName("strengthen"));
        step(0.4);
        ASSERT_TRUE(StreImpl::isOpen());
    }
    // With exceptions off, unreadable JSON gives a discarded value instead of throwing. contains()
    // is false on that, so savedActive then reports -1.
    nlohmann::json savedStrength() const { return nlohmann::json::parse(read(kStrengthFile), nullptr, false); }
    // Returns -1 when the entry or its x_active is missing, which keeps that case apart from 0
    // (not bought) and 1 (bought).
    int savedActive(int n) const {
        auto j = savedStrength();
        auto k = std::to_string(n);
        return j.contains(k) ? j[k].value("x_active", -1) : -1;
    }
    // Null if no node has the name or if the node isn't a label. The map must be open, since
    // mapUILayer is dereferenced.
    engine::Label* rowText(int n) const {
        return dynamic_cast<engine::Label*>(findNamed(*mapUILayer, "streText" + std::to_string(n)));
    }
};

}  // namespace

struct PriceCase {
    int n, gold;
    bool buys;
};

class StrePrices : public StrePanel, public ::testing::WithParamInterface<PriceCase> {};

// The parameters fix the price from both sides. For entry 1, 420 gold must buy and 419 must not,
// so a price one higher fails the first case and one lower fails the second.
TEST_P(StrePrices, PricesAreExactAndAShortTapSpendsAndSavesNothing) {
    const PriceCase c = GetParam();
    openFromMap(c.gold);
    // Both files are read after the panel opens, because opening it saves the test's gold.
    // Comparing whole texts also catches a write to some other field.
    const std::string infoBefore = read("info.txt"), streBefore = read(kStrengthFile);
    // Drops the sounds made while opening, so what is found later comes from the purchase tap.
    clearSounds();
    ASSERT_TRUE(tapName("streBuy" + std::to_string(c.n)));
    if (c.buys) {
        EXPECT_EQ(savedInt("x_gold"), c.gold - streColumn(c.n).gold);
        EXPECT_EQ(savedActive(c.n), 1);
        EXPECT_TRUE(played("buyGoldGems")) << "the purchase sound";
        auto* t = rowText(c.n);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getColor().r, 255);
        EXPECT_EQ(t->getColor().b, 0) << "a bought upgrade's text turns yellow";
        EXPECT_FALSE(findNamed(*mapUILayer, "streBuy" + std::to_string(c.n))) << "its buy button is gone";
    } else {
        EXPECT_EQ(read("info.txt"), infoBefore);
        EXPECT_EQ(read(kStrengthFile), streBefore);
        EXPECT_TRUE(played("menuUnable")) << "the refusal sound";
        EXPECT_TRUE(findNamed(*mapUILayer, "streBuy" + std::to_string(c.n)));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StrePrices,
                         ::testing::Values(PriceCase{1, 420, true}, PriceCase{1, 419, false},
                                           PriceCase{3, 560, true}, PriceCase{6, 559, false}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. Entry 1 occurs twice, so the gold is part of the name:
                             // entry1_gold420 and entry1_gold419.
                             return "entry" + std::to_string(info.param.n) + "_gold" + std::to_string(info.param.gold);
                         });

TEST_F(StrePanel, OlderPricesInTheFileAreRewrittenAtStart) {
    auto j = savedStrength();
    for (int n = 2; n <= 6; ++n) j[std::to_string(n)]["con"]["gold"] = 100;
    write(kStrengthFile, j.dump());
    loadStreFirst();
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(streColumn(n).gold, 560) << n;
    // 300 gold would cover the old price of 100 but not 560, so a refusal proves that the panel
    // charges the rewritten price.
    openFromMap(300);
    clearSounds();
    ASSERT_TRUE(tapName("streBuy2"));
    EXPECT_TRUE(played("menuUnable"));
    EXPECT_EQ(savedActive(2), 0);
}

TEST_F(StrePanel, ABlockingPopupMakesBuyingSilentAndTheBackButtonRefuse) {
    openFromMap(5000);
    // With 5000 gold, money can't be the reason for the refusal. The purchase is called directly
    // and its silence checked before the back button is tapped, as that tap does make a sound.
    hpBuyFlag = false;
    clearSounds();
    StreImpl::bugBack(1);
    EXPECT_FALSE(isStrength(1));
    EXPECT_TRUE(engine::Audio::instance().recentEffects().empty()) << "ignored without sound";
    ASSERT_TRUE(tapName("streBack"));
    EXPECT_TRUE(StreImpl::isOpen());
    EXPECT_TRUE(played("menuUnable"));
    // The flag is global and would go on blocking purchases after this test.
    hpBuyFlag = true;
}

TEST_F(StrePanel, APurchaseSurvivesReopeningAndTheBareMapGetsItsItemsBack) {
    openFromMap(1000);
    EXPECT_FALSE(tcFlag);
    ASSERT_TRUE(itemStrength);
    EXPECT_FALSE(itemStrength->isVisible()) << "the map items hide under the panel";
    ASSERT_TRUE(tapName("streBuy4"));
    ASSERT_TRUE(tapName("streBack"));
    EXPECT_FALSE(StreImpl::isOpen());
    EXPECT_TRUE(tcFlag);
    EXPECT_TRUE(itemStrength->isVisible());
    ASSERT_TRUE(tapName("strengthen"));
    step(0.4);
    // Reopening must show the saved state: the button of entry 4 is gone while that of entry 5,
    // never bought, is still there.
    EXPECT_FALSE(findNamed(*mapUILayer, "streBuy4"));
    EXPECT_TRUE(findNamed(*mapUILayer, "streBuy5"));
    EXPECT_EQ(rowText(4)->getColor().g, 255);
}

TEST_F(StrePanel, ACrashBetweenThePurchaseWritesNeverTakesTheGoldWithoutTheUpgrade) {
    openFromMap(1000);
    const std::string dir = path("");
    // The child stops for good right after the purchase's first completed write.
    EXPECT_EXIT(
        {
            engine::FileUtils::instance().setAfterWriteHook([](const std::string&) { ::_exit(0); });
            StreImpl::bugBack(1);
            ::_exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    engine::FileUtils::instance().setAfterWriteHook({});
    auto info = nlohmann::json::parse(read("info.txt"), nullptr, false);
    const int gold = info.value("x_gold", -1);
    const int active = savedActive(1);
    // The forbidden state is 580 gold on disk with entry 1 not bought. The next check is stricter
    // and fixes the order of the writes.
    EXPECT_FALSE(gold == 1000 - 420 && active != 1) << "gold " << gold << ", bought " << active;
    EXPECT_EQ(active, 1) << "the upgrade is written first";
}


TEST_F(StrePanel, FromTheLevelStartPanelItReturnsToThePanelWithItsButtonEnabled) {
    win(1, 1, 1);
    win(1, 2, 1);
    win(1, 3, 1);
    bossWon(1);
    setInfoInt("x_intro_lar2", 1);
    setInfoInt("x_fresh_wavesBall", 1);
    setInfoInt("x_wave_top", 1);
    setInfoInt("x_score_top", 1);
    setInfoInt("x_gold", 2000);
    openMap();
    ASSERT_TRUE(tapName("#" + std::to_string(tagNums.mapLayer.torch + 2)));
    step(1.5);
    ASSERT_TRUE(sepIsFlag);
    ASSERT_TRUE(hdSecSpr);
    Point b = MapLayout::listBubble(1);
    // The listed position doesn't include the vertical offset of hdSecSpr, so it is added to reach
    // the bubble where it stands now.
    tap(static_cast<float>(b.x), static_cast<float>(b.y + hdSecSpr->getPositionY()));
    step(0.8);
    ASSERT_TRUE(entryPlayLayer);
    ASSERT_TRUE(tapName("strengthen"));
    step(0.4);
    ASSERT_TRUE(StreImpl::isOpen());
    EXPECT_EQ(PopImpl::strFlag, "sepPaper");
    // Searched in levMenuLayer because the map has a button of the same name. The pointer is kept
    // across the close to check that this same button is enabled again.
    auto* panelButton = dynamic_cast<engine::MenuItem*>(findNamed(*levMenuLayer, "strengthen"));
    ASSERT_TRUE(panelButton);
    EXPECT_FALSE(panelButton->isEnabled());
    ASSERT_TRUE(tapName("streBuy2"));
    ASSERT_TRUE(tapName("streBack"));
    EXPECT_FALSE(StreImpl::isOpen());
    EXPECT_TRUE(entryPlayLayer) << "the level-start panel stays as it was";
    EXPECT_TRUE(panelButton->isEnabled());
    // Here closing leads back to the level-start panel, so the map button must stay hidden,
    // whereas on the bare map it reappears.
    EXPECT_FALSE(itemStrength->isVisible()) << "the map buttons stay hidden over the panel";
    EXPECT_TRUE(tcFlag);
    EXPECT_EQ(savedInt("x_gold"), 2000 - 560);
}

// Holding and resuming play, and the guarded node operations.
#include "foundation_fixture.h"

#include "engine/Label.h"
#include "engine/Scene.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"

using namespace game;

namespace {
// The flags read opposite to their names: true means running. All three must be true, so a single
// flag left false already counts as a hold.
bool playRuns() { return isGameLayerPause && isShootLayerPause && bubPause; }
// Adding 0.5 before the cast rounds to the nearest hundredth. A product that lands just under a
// whole number, such as 289.99998 for 2.9 seconds, still gives 290 steps instead of 289.
void step(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i)
        engine::Director::instance().step(0.01f);
}
}  // namespace

TEST_F(FoundationTest, NestedHoldsResumeOnlyWhenTheLastOverlayCloses) {
    ASSERT_TRUE(playRuns());
    Util::pauseBub();  // e.g. the pause screen
    Util::pauseBub();  // and a card over it
    EXPECT_FALSE(playRuns());
    resumeBub();       // the card closes
    EXPECT_FALSE(playRuns());
    resumeBub();       // the pause screen closes
    EXPECT_TRUE(playRuns());
    // The hold count must stop at zero. If it fell to -1 here, the next pauseBub would only bring
    // it back to 0 and play would go on running under an open overlay.
    resumeBub();       // a stray resume does not start a hold debt
    Util::pauseBub();
    EXPECT_FALSE(playRuns());
    resumeBub();
    EXPECT_TRUE(playRuns());
}

TEST_F(FoundationTest, ResumeEndsARunningFreezeThreeSecondsLater) {
    twoLayer = engine::Layer::create();
    jBjLayer = engine::Layer::create();
    auto scene = engine::Scene::create("play");
    scene->addChild(twoLayer);
    scene->addChild(jBjLayer);
    engine::Director::instance().runWithScene(scene);
    twoLayer->addChild(engine::Node::create(), 0, tagNums.twoLayer.iceAdd);
    jBjLayer->addChild(engine::Node::create(), 0, tagNums.jBjLayer.iceAir);

    isIceFlag = false;  // a freeze holds
    Util::pauseBub();
    Util::pauseBub();
    resumeBub();
    // Four seconds is longer than the three-second delay, so a countdown wrongly started by the
    // first resume would show up in the next check.
    step(4.f);
    EXPECT_FALSE(isIceFlag);  // still held by the other overlay: no resume yet
    resumeBub();
    // 2.9 seconds and then 0.2 more bracket the three-second mark, with a tenth of a second on
    // either side to absorb rounding in the summed steps.
    step(2.9f);
    EXPECT_FALSE(isIceFlag);
    step(0.2f);
    EXPECT_TRUE(isIceFlag);
    EXPECT_TRUE(isPetIceFlag);
    EXPECT_EQ(twoLayer->getChildByTag(tagNums.twoLayer.iceAdd), nullptr);
    EXPECT_EQ(jBjLayer->getChildByTag(tagNums.jBjLayer.iceAir), nullptr);
}

TEST_F(FoundationTest, NodeGuardsDoNothingOnAbsentNodes) {
    auto parent = engine::Node::create();
    auto child = engine::Node::create();
    parent->addChild(child, 0, 7);
    Util::removeSepNodeUtil(parent, nullptr);
    Util::removeSepNodeUtil(nullptr, child);
    Util::stopAllActionsUtil(nullptr);
    Util::removeByTagUtil(parent, 8);
    Util::removeByTagUtil(nullptr, 7);
    Util::removeAllChildrenUtil(nullptr);
    // The new node has no parent, so a guard that tests only for null would let it through.
    Util::removeSepNodeUtil(parent, engine::Node::create());  // not its child
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    Util::removeByTagUtil(parent, 7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(FoundationTest, HiddenLabelKeepsItsOldText) {
    auto label = engine::Label::create("1", "", 20);
    Util::labelSetStringUtil(label, 5);
    EXPECT_EQ(label->getString(), "5");
    label->setVisible(false);
    // The text is skipped, not stored for later: the label still holds 5 after this call.
    Util::labelSetStringUtil(label, 9);
    EXPECT_EQ(label->getString(), "5");
    Util::labelSetStringUtil(nullptr, 9);
}

TEST_F(FoundationTest, DevlogPrintsOnlyWithTheLogSwitch) {
    testing::internal::CaptureStdout();
    devlog("kel quiet");
    limit_log = true;
    devlog("kel loud");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "kel loud\n");
}

// Particle descriptions and systems on the Director's clock, and the scroll
// view's dragging.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Menu.h"
#include "engine/Widgets.h"
#include "media_test_util.h"

using namespace engine;
using namespace mediatest;

namespace {

// A file that cannot be read becomes empty text, which parseParticleConfig refuses, so a missing
// data file fails the test's assertion instead of dereferencing nothing.
std::string readFile(const std::string& path) {
    auto t = FileUtils::instance().readFile(path);
    return t ? *t : std::string();
}

TEST(MediaParticles, DescriptionGivesItsValuesAndDefaults) {
    ParticleConfig cfg;
    ASSERT_TRUE(parseParticleConfig(readFile(dataPath("burst.plist")), "burst.plist", cfg));
    EXPECT_EQ(cfg.maxParticles, 30);
    EXPECT_FLOAT_EQ(cfg.duration, 0.2f);
    EXPECT_FLOAT_EQ(cfg.life, 0.3f);
    EXPECT_FLOAT_EQ(cfg.lifeVar, 0.f);
    EXPECT_FLOAT_EQ(cfg.gravity.y, -10.f);
    EXPECT_FLOAT_EQ(cfg.gravity.x, 0.f);
    EXPECT_EQ(cfg.startColor, (Color4{255, 128, 0, 255}));
    // Colour channels are read one by one: alpha comes from the file while red, below, keeps its
    // default.
    EXPECT_EQ(cfg.endColor.a, 0);
    EXPECT_EQ(cfg.endColor.r, 255);  // not given: the default
    // Compared with a fresh config instead of a number, so the check still holds when the default
    // is changed.
    EXPECT_FLOAT_EQ(cfg.speedVar, ParticleConfig{}.speedVar);
    EXPECT_TRUE(cfg.additive);
    EXPECT_EQ(cfg.textureFile, "quads.png");
}

TEST(MediaParticles, MalformedDescriptionsAreRefused) {
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // The bad real ends in the letter O, not a zero: a reader that stopped at the first wrong
    // character would take it for 9. The case cut short lacks its closing tags.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not XML", "maxParticles=3"},
        {"cut short", head + "<dict><key>speed</key><real>3</real>"},
        {"no dict", head + "<array><real>1</real></array></plist>"},
        {"a word for a number", head + "<dict><key>speed</key><string>fast</string></dict></plist>"},
        {"a bad real", head + "<dict><key>angle</key><real>9O</real></dict></plist>"},
        {"a key without a value", head + "<dict><key>speed</key></dict></plist>"},
    };
    for (const auto& [why, xml] : cases) {
        ParticleConfig cfg;
        // A mark set before the call. A parser that reset the config or filled it in before
        // finding the error would lose the 7.
        cfg.maxParticles = 7;
        EXPECT_FALSE(parseParticleConfig(xml, "bad.plist", cfg)) << why;
        EXPECT_EQ(cfg.maxParticles, 7) << why;  // untouched on failure
    }
}

// The Director is a single instance shared by all tests in the process, so it is reset both before
// and after each one, and a scene left by one test cannot reach the next.
class MediaDirector : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        scene_ = Scene::create("media");
        Director::instance().runWithScene(scene_);
    }
    void TearDown() override { Director::instance().reset(); }
    // Plays time in whole frames of 1/60 s without waiting for a real clock. The last frame may
    // overshoot a little; run(0.1f) takes about six.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) Director::instance().step(1.f / 60.f);
    }
    ScenePtr scene_;
};

TEST_F(MediaDirector, ParticleBurstEmitsThenRemovesItselfWhenDone) {
    // Measured first, so that the checks count only what the particle system adds and do not
    // depend on how many entries were there already.
    const size_t entriesBefore = Director::instance().getScheduler().size();
    auto ps = ParticleSystem::create(dataPath("burst.plist"));
    ps->setAutoRemoveOnFinish(true);
    scene_->addChild(ps);
    EXPECT_EQ(Director::instance().getScheduler().size(), entriesBefore + 1);
    run(0.1f);
    EXPECT_GT(ps->particleCount(), 0u);
    EXPECT_LE(ps->particleCount(), 30u);
    EXPECT_TRUE(ps->isActive());

    // Drawing a live burst (additive, with its texture) is safe.
    auto r = Renderer::createOffscreen();
    r->beginFrame();
    Director::instance().drawScene(*r);
    r->endFrame();

    // The test gives up its own reference and keeps a weak one. The system can then expire only if
    // the scene and the scheduler have let go of it too.
    std::weak_ptr<ParticleSystem> weak = ps;
    ps.reset();
    run(1.0f);  // 0.2 s of emission, 0.3 s of life
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(Director::instance().getScheduler().size(), entriesBefore);
}

TEST_F(MediaDirector, ParticleSystemStopsWhenRemovedAndNeverTouchesAFreedNode) {
    const size_t entriesBefore = Director::instance().getScheduler().size();
    ParticleConfig cfg;
    cfg.duration = -1.f;  // forever
    auto ps = ParticleSystem::createWithConfig(cfg);
    scene_->addChild(ps);
    run(0.2f);
    // The count is taken while ps still holds the node. After removal the system is alive but
    // outside the tree, and an unchanged count shows that nothing steps it.
    const size_t count = ps->particleCount();
    EXPECT_GT(count, 0u);
    ps->removeFromParent();
    EXPECT_EQ(Director::instance().getScheduler().size(), entriesBefore);
    run(0.2f);
    EXPECT_EQ(ps->particleCount(), count);  // no longer simulated

    // Freed while running: the sanitizer build catches any later touch.
    scene_->addChild(ps);
    // The test's reference goes first, so that removing the children drops the last one and frees
    // the node between two steps.
    ps.reset();
    scene_->removeAllChildren();
    run(0.2f);
    EXPECT_EQ(Director::instance().getScheduler().size(), entriesBefore);
}

TEST_F(MediaDirector, ParticleCountStaysWithinItsMaximumAtAnyRate) {
    ParticleConfig cfg;
    cfg.duration = -1.f;
    cfg.maxParticles = 20;
    // At 1/60 s a step this asks for about 166,667 new particles each time, against room for 20.
    cfg.emissionRate = 1e7f;  // far more than fit
    cfg.life = 0.1f;
    cfg.lifeVar = 0.f;
    auto ps = ParticleSystem::createWithConfig(cfg);
    scene_->addChild(ps);
    size_t most = 0;
    // Thirty steps are half a second, five times the life of a particle, so the system has to
    // refill several times.
    for (int i = 0; i < 30; ++i) {
        Director::instance().step(1.f / 60.f);
        most = std::max(most, ps->particleCount());
    }
    // Equal, not merely at most: the limit has to be reached as well as kept.
    EXPECT_EQ(most, 20u);
    EXPECT_GT(ps->particleCount(), 0u);  // dying particles are replaced
}

TEST_F(MediaDirector, AMissingDescriptionGivesASystemThatEmitsNothing) {
    // A missing file still gives a node that can be added and stepped like any other, so callers
    // need no null check for it.
    auto ps = ParticleSystem::create("lz/no_such_burst.plist");
    scene_->addChild(ps);
    run(0.3f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(missingCount("particle", "lz/no_such_burst.plist"), 1u);
}

TEST_F(MediaDirector, ABrokenDescriptionIsReportedOnlyTheFirstTime) {
    const std::string plist = (scratchDir() / "broken_burst.plist").string();
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before create reads it.
    std::ofstream(plist) << "<plist><dict><key>angle</key></dict></plist>";
    auto first = ParticleSystem::create(plist);
    // Capturing starts after the first create, whose message is expected. Only the second one has
    // to be silent.
    testing::internal::CaptureStderr();
    auto second = ParticleSystem::create(plist);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(first->isActive());
    EXPECT_FALSE(second->isActive());
    EXPECT_EQ(missingCount("particle", plist), 1u);
    std::filesystem::remove(plist);
}

TEST_F(MediaDirector, ScrollViewDragsWithinItsBoundsAndIgnoresSmallMoves) {
    auto view = ScrollView::create({100.f, 100.f});
    view->setPosition(50.f, 50.f);
    view->setContainerWidth(300.f);
    scene_->addChild(view);
    // The lowest offset is the view's width less the content's: 100 - 300 = -200. The highest is
    // 0.
    EXPECT_FLOAT_EQ(view->minOffset(), -200.f);

    auto& d = Director::instance();
    d.touchBegan({100.f, 100.f});
    d.touchMoved({95.f, 100.f});  // under 10 units: still a tap
    EXPECT_FLOAT_EQ(view->getContentOffset(), 0.f);
    d.touchMoved({70.f, 100.f});
    // Once the drag starts, the whole way from the touch counts, 70 - 100 = -30. The 10 units of
    // tolerance are not taken off.
    EXPECT_FLOAT_EQ(view->getContentOffset(), -30.f);
    d.touchMoved({-400.f, 100.f});
    EXPECT_FLOAT_EQ(view->getContentOffset(), -200.f);
    d.touchMoved({-380.f, 100.f});
    // Moving back 20 units scrolls at once, from -200 to -180. Measured from where the touch began
    // it would be -480, still held at the limit, so each move adds to the current offset.
    EXPECT_FLOAT_EQ(view->getContentOffset(), -180.f);
    d.touchEnded({-380.f, 100.f});

    d.touchBegan({100.f, 100.f});
    d.touchMoved({600.f, 100.f});
    EXPECT_FLOAT_EQ(view->getContentOffset(), 0.f);
    d.touchEnded({600.f, 100.f});

    // A touch outside the view does not scroll it.
    d.touchBegan({300.f, 300.f});
    // Dragged to the left on purpose: the offset is at its upper limit of 0, so a drag to the
    // right would prove nothing.
    d.touchMoved({200.f, 300.f});
    d.touchEnded({200.f, 300.f});
    EXPECT_FLOAT_EQ(view->getContentOffset(), 0.f);

    view->setContentOffset(-500.f);
    EXPECT_FLOAT_EQ(view->getContentOffset(), -200.f);
    view->setContainerWidth(150.f);  // shrinking the content pulls the offset back in
    // The new lowest offset is 100 - 150 = -50, so the old -200 no longer fits.
    EXPECT_FLOAT_EQ(view->getContentOffset(), -50.f);
}

TEST_F(MediaDirector, AScreenHandlerBehindTheScrollViewStillGetsItsTouches) {
    // A strip in a scroll view whose screen layer tells taps from drags with a
    // swallowing handler of priority 1: the view scrolls and the layer hears all.
    auto screen = Layer::create();
    int began = 0, ended = 0;
    screen->setTouchEnabled(true);
    screen->setTouchPriority(1);
    screen->setSwallowTouches(true);
    // The comma counts the touch and then returns true, which claims it, so that the layer also
    // gets the end of it.
    screen->onTouchBegan([&](const Touch&) { return ++began, true; });
    screen->onTouchEnded([&](const Touch&) { ++ended; });
    scene_->addChild(screen);
    auto view = ScrollView::create({400.f, 200.f});
    view->setContainerWidth(750.f);
    screen->addChild(view);

    auto& d = Director::instance();
    d.touchBegan({200.f, 100.f});
    d.touchMoved({120.f, 100.f});
    d.touchEnded({120.f, 100.f});
    // The drag is 120 - 200 = -80, well inside the limit of 400 - 750 = -350, so no clamping hides
    // a wrong distance.
    EXPECT_FLOAT_EQ(view->getContentOffset(), -80.f);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(MediaDirector, ATapInsideAScrollViewReachesItsMenu) {
    auto r = Renderer::createOffscreen();
    setCurrentRenderer(r.get());
    auto view = ScrollView::create({200.f, 100.f});
    view->setContainerWidth(400.f);
    scene_->addChild(view);
    int taps = 0;
    auto item = MenuItemImage::create(dataPath("quads.png"), dataPath("quads.png"), [&](MenuItem&) { ++taps; });
    item->setPosition(50.f, 50.f);
    auto menu = Menu::create({item});
    // With the menu, the view and the offset all at 0, the item's position is also its place on
    // the screen, where the touch lands.
    menu->setPosition(0.f, 0.f);
    view->getContainer()->addChild(menu);

    auto& d = Director::instance();
    d.touchBegan({50.f, 50.f});
    // Three units are below the distance that starts a scroll, so the touch stays a tap, the item
    // fires once and the offset does not move.
    d.touchMoved({53.f, 50.f});
    d.touchEnded({53.f, 50.f});
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(view->getContentOffset(), 0.f);
    setCurrentRenderer(nullptr);
}

}  // namespace

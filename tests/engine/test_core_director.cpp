/*
 * Checks how the Director moves scenes on its stack and hands touches to menus, layers and scroll
 * views, by calling it directly with points and time steps. Probe layers write what they hear into
 * a log and test buttons count their taps, so order and delivery can be compared as plain lists
 * and numbers. Many cases change the tree in the middle of a call or a touch, where ownership
 * matters: tests drop their own handles first and watch through weak pointers. The Director is a
 * single shared object and is reset around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

using namespace engine;

namespace {

class CoreDirector : public ::testing::Test {
protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
    Director& d = Director::instance();
};

// Logs a plus on entering and a minus on leaving, after the base class has done its part. The log
// is held by reference, so the vector must outlive each enter and exit; the test empties the scene
// stack before its vector goes.
struct LoggingScene : Scene {
    LoggingScene(std::string n, std::vector<std::string>& log) : Scene(std::move(n)), log_(log) {}
    void onEnter() override {
        Scene::onEnter();
        log_.push_back(sceneName() + "+");
    }
    void onExit() override {
        Scene::onExit();
        log_.push_back(sceneName() + "-");
    }
    std::vector<std::string>& log_;
};

}  // namespace

TEST_F(CoreDirector, SceneStackEntersAndExitsTheScenesAffected) {
    std::vector<std::string> log;
    auto a = std::make_shared<LoggingScene>("A", log), b = std::make_shared<LoggingScene>("B", log),
         c = std::make_shared<LoggingScene>("C", log);
    d.replaceScene(a);  // on an empty stack: runs it
    d.pushScene(b);
    // Replaces just the top scene, so the stack is A and C, still two deep. A stays covered and is
    // not entered in between.
    d.replaceScene(c);
    EXPECT_EQ(d.getSceneStack().size(), 2u);
    EXPECT_EQ(d.getRunningScene(), c);
    d.popScene();
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_FALSE(d.isEnded());
    // Taking off the last scene ends the Director, where the earlier pop merely uncovered A.
    d.popScene();
    EXPECT_TRUE(d.isEnded());
    EXPECT_EQ(d.getRunningScene(), nullptr);
    // The scene that goes is exited before the one that comes is entered, and A is entered a
    // second time when C is popped off it.
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-", "B+", "B-", "C+", "C-", "A+", "A-"}));
    d.popScene();  // nothing left: harmless
    d.pushScene(nullptr);
}

TEST_F(CoreDirector, AReplacedSceneLivesUntilTheCallThatReplacedItReturns) {
    auto first = Scene::create("first");
    d.runWithScene(first);
    auto actor = Node::create();
    first->addChild(actor);
    std::weak_ptr<Scene> gone = first;
    bool aliveDuringCall = false;
    // The callback replaces the scene that owns the node whose action is running it. If the old
    // scene were freed at once, the node would vanish while its own action is still on the call
    // stack.
    actor->runAction(callFuncN([&](Node* self) {
        d.replaceScene(Scene::create("second"));
        aliveDuringCall = !gone.expired() && self->getParent() != nullptr;
    }));
    // Without these resets the test itself would keep the scene and the node alive and prove
    // nothing.
    first.reset();
    actor.reset();
    d.step(0.1f);
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_EQ(d.getRunningScene()->sceneName(), "second");
    d.step(0.1f);
    EXPECT_TRUE(gone.expired());
}

namespace {

// claim is what the layer answers to a touch beginning; swallow and priority are passed on to the
// layer as they are.
struct Probe {
    std::string name;
    bool claim;
    bool swallow;
    int priority;
};

struct TouchLog {
    std::vector<std::string> began, moved, ended;
};

// The handlers keep their own copy of the probe, which may be a temporary, but just a reference to
// the log. The log must therefore live as long as touches can reach the layer.
LayerPtr probeLayer(const Probe& p, TouchLog& log) {
    auto l = Layer::create();
    l->setTouchEnabled(true);
    l->setTouchPriority(p.priority);
    l->setSwallowTouches(p.swallow);
    l->onTouchBegan([&log, p](const Touch&) {
        log.began.push_back(p.name);
        return p.claim;
    });
    l->onTouchMoved([&log, p](const Touch&) { log.moved.push_back(p.name); });
    l->onTouchEnded([&log, p](const Touch&) { log.ended.push_back(p.name); });
    return l;
}

}  // namespace

TEST_F(CoreDirector, TouchesGoByPriorityThenTopmostAndStopAtASwallowingClaim) {
    struct Row {
        const char* what;
        std::vector<Probe> layers;  // in the order added, so later ones draw on top
        std::vector<std::string> began, claimed;
    };
    // A lower priority number is asked first, and among equals the layer added last. In the first
    // row urgent has -1 and goes first, then high, which lies above low. Layers that answer true
    // make up the claimed list, and they alone hear the moves and the end.
    const Row rows[] = {
        {"nobody claims: lower priority first, then topmost",
         {{"low", false, true, 0}, {"high", false, true, 0}, {"urgent", false, true, -1}},
         {"urgent", "high", "low"}, {}},
        {"a swallowing claim ends the search",
         {{"low", true, true, 0}, {"high", true, true, 0}},
         {"high"}, {"high"}},
        {"a claim that does not swallow lets the next one try",
         {{"low", true, true, 0}, {"high", true, false, 0}},
         {"high", "low"}, {"high", "low"}},
        {"a refusing layer does not stop the search",
         {{"low", true, true, 5}, {"high", false, true, 0}},
         {"high", "low"}, {"low"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Drops the layers of the row before, whose handlers refer to a log that no longer exists.
        d.reset();
        auto scene = Scene::create();
        d.runWithScene(scene);
        TouchLog log;
        // The probes do not look at the point, so the places touched below have no effect on who
        // claims.
        for (const auto& p : row.layers) scene->addChild(probeLayer(p, log));
        d.touchBegan({10, 10});
        d.touchMoved({20, 20});
        d.touchEnded({30, 30});
        EXPECT_EQ(log.began, row.began);
        EXPECT_EQ(log.moved, row.claimed);
        EXPECT_EQ(log.ended, row.claimed);
    }
}

TEST_F(CoreDirector, OnlyVisibleEnabledLayersOfTheRunningSceneTakeTouches) {
    TouchLog log;
    auto below = Scene::create("below"), top = Scene::create("top");
    d.runWithScene(below);
    below->addChild(probeLayer({"belowScene", true, true, 0}, log));
    d.pushScene(top);
    auto hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    // With priority -5 the hidden and the disabled layer would be asked before ok and swallow the
    // touch, so a missing check shows up in the log at once.
    hiddenParent->addChild(probeLayer({"hidden", true, true, -5}, log));
    top->addChild(hiddenParent);
    auto off = probeLayer({"disabled", true, true, -5}, log);
    off->setTouchEnabled(false);
    top->addChild(off);
    top->addChild(probeLayer({"ok", true, true, 0}, log));
    d.touchBegan({1, 1});
    d.touchEnded({1, 1});
    EXPECT_EQ(log.began, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(log.ended, (std::vector<std::string>{"ok"}));
}

namespace {

// A menu item that counts its own taps. The cast in the callback below is valid because that
// callback is set on Button objects alone.
struct Button : MenuItem {
    int taps = 0;
};

// The anchor is the middle, so the button reaches 50 to each side and 25 up and down. At (240,
// 400) it covers x 190 to 290 and y 375 to 425.
std::shared_ptr<Button> button(Vec2 at) {
    auto b = std::make_shared<Button>();
    b->setContentSize({100, 50});
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPosition(at);
    b->setCallback([](MenuItem& m) { ++static_cast<Button&>(m).taps; });
    return b;
}

}  // namespace

TEST_F(CoreDirector, MenusTakeTouchesBeforeLayersAndTapOnlyWhenReleasedOnTheItem) {
    auto scene = Scene::create();
    d.runWithScene(scene);
    TouchLog log;
    // Both the drawing order and the priority favour this layer, which shows that menus come first
    // whatever the numbers say.
    scene->addChild(probeLayer({"layer", true, true, -1000}, log), 10);  // drawn above, more urgent
    auto menu = Menu::create();
    // under and over share x 210 to 290, so a touch at 250 hits both and the item added later must
    // win.
    auto under = button({240, 400}), over = button({260, 400}), off = button({240, 100});
    menu->addItem(under);
    menu->addItem(over);
    menu->addItem(off);
    off->setEnabled(false);
    scene->addChild(menu);

    d.touchBegan({250, 400});  // both items are there: the top one takes it
    EXPECT_TRUE(over->isSelected());
    EXPECT_FALSE(under->isSelected());
    d.touchMoved({250, 700});  // dragged off: not pressed
    EXPECT_FALSE(over->isSelected());
    // Coming back onto the item presses it again, as the touch was never released.
    d.touchMoved({250, 401});
    EXPECT_TRUE(over->isSelected());
    d.touchEnded({250, 401});
    EXPECT_EQ(over->taps, 1);
    EXPECT_EQ(under->taps, 0);
    EXPECT_TRUE(log.began.empty()) << "the menu swallowed the touch";

    d.touchBegan({250, 400});
    d.touchEnded({250, 700});  // released elsewhere
    EXPECT_EQ(over->taps, 1);
    EXPECT_FALSE(over->isSelected());

    d.touchBegan({240, 100});  // a disabled item does not take the touch
    d.touchEnded({240, 100});
    EXPECT_EQ(off->taps, 0);
    // The single entry is from this last touch: no enabled item was hit, so the menu let it
    // through to the layer.
    EXPECT_EQ(log.began, (std::vector<std::string>{"layer"}));
}

namespace {

// A wide scroll view whose content holds one button at (100, 100).
std::pair<ScrollViewPtr, std::shared_ptr<Button>> viewWithButton(Scene& scene) {
    // The content is 1000 wide in a view of 480, so there is room to scroll. The scene and the
    // container keep the view and the menu alive after the return.
    auto view = ScrollView::create({480, 200});
    view->setContainerWidth(1000);
    auto menu = Menu::create();
    auto b = button({100, 100});
    menu->addItem(b);
    view->getContainer()->addChild(menu);
    scene.addChild(view);
    return {view, b};
}

}  // namespace

TEST_F(CoreDirector, AScrollViewSeesDragsThatStartOnItsButtonsAndCanTakeThemOver) {
    auto scene = Scene::create();
    d.runWithScene(scene);
    auto [view, b] = viewWithButton(*scene);

    d.touchBegan({100, 100});
    EXPECT_TRUE(b->isSelected()) << "the button still gets the touch";
    d.touchMoved({40, 100});
    EXPECT_LT(view->getContentOffset(), 0.f) << "and the view scrolls with it";
    // Everyone except the view loses the touch, so the button is released while the view goes on
    // scrolling.
    d.cancelOtherClaims(view.get());
    EXPECT_FALSE(b->isSelected());
    d.touchMoved({50, 100});
    // The button has moved along with the content and is still under this point, so position alone
    // would count it as a tap.
    d.touchEnded({50, 100});
    EXPECT_EQ(b->taps, 0) << "a drag taken over by the view is no tap";
}

TEST_F(CoreDirector, ADragThatStartsOnAButtonInAScrollViewScrollsAndIsNoTap) {
    auto scene = Scene::create();
    d.runWithScene(scene);
    auto [view, b] = viewWithButton(*scene);

    d.touchBegan({100, 100});
    ASSERT_TRUE(b->isSelected());
    // The content follows the finger, so the button stays under it.
    d.touchMoved({40, 100});
    // The finger went from 100 to 40, which is -60. The button's centre is then at 40 too, so it
    // is the drag and not a miss that releases it.
    EXPECT_FLOAT_EQ(view->getContentOffset(), -60.f);
    EXPECT_FALSE(b->isSelected()) << "the drag let go of the button";
    // Unlike a menu item outside a scroll view, the button is not pressed again by moving back:
    // the drag has ended its part in the touch.
    d.touchMoved({45, 100});
    EXPECT_FALSE(b->isSelected());
    d.touchEnded({45, 100});
    EXPECT_EQ(b->taps, 0);

    d.touchBegan({45, 100});  // a tap right after is still a tap
    d.touchEnded({45, 100});
    EXPECT_EQ(b->taps, 1);
}

TEST_F(CoreDirector, AClaimTakenOverDuringAMoveHearsNothingMoreOfIt) {
    auto scene = Scene::create();
    d.runWithScene(scene);
    std::vector<std::string> heard;
    auto keeper = Layer::create();
    keeper->setTouchEnabled(true);
    keeper->setTouchPriority(-1);
    keeper->setSwallowTouches(false);
    keeper->onTouchBegan([](const Touch&) { return true; });
    Layer* keeperPtr = keeper.get();
    // The layer is captured as a plain pointer, since a shared one stored in the layer's own
    // handler would keep it alive for good. Priority -1 makes it hear the move first, so the other
    // layer loses its claim before that same move reaches it.
    keeper->onTouchMoved([this, keeperPtr](const Touch& t) { d.cancelOtherClaims(keeperPtr, t.id); });
    auto other = Layer::create();
    other->setTouchEnabled(true);
    other->onTouchBegan([](const Touch&) { return true; });
    other->onTouchMoved([&](const Touch&) { heard.push_back("moved"); });
    other->onTouchEnded([&](const Touch&) { heard.push_back("ended"); });
    other->onTouchCancelled([&](const Touch&) { heard.push_back("cancelled"); });
    scene->addChild(other);
    scene->addChild(keeper);

    d.touchBegan({10, 10});
    d.touchMoved({20, 10});
    d.touchMoved({30, 10});
    d.touchEnded({30, 10});
    // One cancel is all it hears: not the move that caused it, no second cancel on the next move,
    // and no end.
    EXPECT_EQ(heard, (std::vector<std::string>{"cancelled"}));
}

TEST_F(CoreDirector, AButtonScaledToNothingTakesNoTouch) {
    auto scene = Scene::create();
    d.runWithScene(scene);
    auto menu = Menu::create();
    auto b = button({240, 400});
    b->setScale(0.f);  // about to pop in
    menu->addItem(b);
    scene->addChild(menu);
    // The first point is the button's centre. The second would lie inside its 100 by 50 box if it
    // were taken as a local coordinate, which a scale of zero makes impossible to compute
    // properly.
    for (Vec2 p : {Vec2{240, 400}, Vec2{10, 10}}) {
        d.touchBegan(p);
        d.touchEnded(p);
    }
    EXPECT_EQ(b->taps, 0);
    // The same button at full size does take a tap, so the zero above comes from the scale and not
    // from the setup.
    b->setScale(1.f);
    d.touchBegan({240, 400});
    d.touchEnded({240, 400});
    EXPECT_EQ(b->taps, 1);
}

// A button that is hidden, or under a hidden node, takes no touch, also when it
// is hidden while held; one that is visible under a covering layer still does,
// and its handler decides whether it acts.
TEST_F(CoreDirector, OnlyButtonsVisibleInTheTreeTakeTouches) {
    auto scene = Scene::create();
    d.runWithScene(scene);
    TouchLog log;
    scene->addChild(probeLayer({"cover", true, true, 0}, log), 10);
    auto holder = Node::create();
    auto menu = Menu::create();
    auto b = button({240, 400});
    menu->addItem(b);
    holder->addChild(menu);
    scene->addChild(holder);
    auto tapAt = [&] {
        d.touchBegan({240, 400});
        d.touchEnded({240, 400});
    };
    struct Case {
        const char* name;
        std::function<void()> hide, show;
    };
    // Hides the button at three depths: itself, its menu and the node holding the menu. Visibility
    // has to be checked up the whole tree, not just on the item.
    const Case cases[] = {
        {"item hidden", [&] { b->setVisible(false); }, [&] { b->setVisible(true); }},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
        {"ancestor hidden", [&] { holder->setVisible(false); }, [&] { holder->setVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        tapAt();
        EXPECT_EQ(b->taps, 0);
        c.show();
        // Here the press is valid and the button goes away before the release, so visibility must
        // be checked again when the touch ends.
        d.touchBegan({240, 400});
        c.hide();  // hidden while held
        d.touchEnded({240, 400});
        EXPECT_EQ(b->taps, 0);
        // The next case hides something else and needs the rest visible again.
        c.show();
    }
    // The cover layer took the touches the hidden button did not, so the log is emptied before the
    // last tap.
    log.began.clear();
    tapAt();
    EXPECT_EQ(b->taps, 1) << "visible under the cover";
    EXPECT_TRUE(log.began.empty());
}

TEST_F(CoreDirector, AReplacedSceneStopsItsActionsWhileACoveredOneOnlyPauses) {
    auto scene = Scene::create("old");
    d.runWithScene(scene);
    // A node of the old scene kept by the game, and one whose action holds it.
    auto kept = Node::create();
    scene->addChild(kept);
    kept->runAction(repeatForever(rotateBy(1.f, 90.f)));
    std::weak_ptr<Node> selfHeld;
    {
        auto loop = Node::create();
        scene->addChild(loop);
        // The callback holds the node that runs it: node, action and callback form a ring that
        // reference counts cannot free. Dropping the action when the scene goes is what breaks it.
        loop->runAction(repeatForever(sequence({delayTime(0.1f), callFunc([loop] { loop->setVisible(true); })})));
        selfHeld = loop;
    }
    auto next = Scene::create("next");
    auto waiting = Node::create();
    next->addChild(waiting);
    // The scene is not running yet, so this action does not start to turn before the replacement.
    waiting->runAction(rotateBy(1.f, 90.f));

    scene.reset();
    d.replaceScene(next);
    d.step(0.1f);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(selfHeld.expired()) << "nothing keeps a node of a scene that is gone";

    // Read rather than assumed, so the checks below do not depend on how much the step above
    // turned it.
    const float turned = waiting->getRotation();
    d.pushScene(Scene::create("popup"));
    d.step(0.25f);
    EXPECT_EQ(waiting->getRotation(), turned) << "covered: paused";
    d.popScene();
    d.step(0.25f);
    // A quarter second at 90 degrees per second is 22.5. The covered time is not caught up, which
    // would give 45.
    EXPECT_NEAR(waiting->getRotation(), turned + 22.5f, 1e-3f) << "uncovered: goes on";
}

TEST_F(CoreDirector, ASceneChangeMidTouchReleasesButtonsWithoutEndingTheTouch) {
    auto a = Scene::create("a");
    d.runWithScene(a);
    TouchLog log;
    a->addChild(probeLayer({"aim", true, false, 0}, log));
    auto menu = Menu::create();
    // Menus are asked first, so a swallowing one would keep the touch from the aim layer. This way
    // both hold a claim when the scene is covered.
    menu->setSwallowTouches(false);
    auto b = button({100, 100});
    menu->addItem(b);
    a->addChild(menu);
    d.touchBegan({100, 100});
    ASSERT_TRUE(b->isSelected());
    ASSERT_EQ(log.began, (std::vector<std::string>{"aim"}));
    d.pushScene(Scene::create("popup"));
    EXPECT_FALSE(b->isSelected());
    d.popScene();
    // The scene runs again and the point is on the button, but the claims were dropped when it was
    // covered, so neither the layer nor the button hears the release.
    d.touchEnded({100, 100});
    EXPECT_TRUE(log.ended.empty()) << "a touch of a scene that stopped never ends there";
    EXPECT_EQ(b->taps, 0);
}

TEST_F(CoreDirector, ATapMayReplaceTheSceneThatHoldsTheMenu) {
    auto scene = Scene::create("old");
    d.runWithScene(scene);
    auto menu = Menu::create();
    auto b = button({100, 100});
    // Replaces the scene while the menu inside it is still handling the release. With the handles
    // dropped below, no variable here keeps the menu alive during that call.
    b->setCallback([this](MenuItem&) { d.replaceScene(Scene::create("new")); });
    menu->addItem(b);
    scene->addChild(menu);
    menu.reset();
    b.reset();
    scene.reset();
    d.touchBegan({100, 100});
    d.touchEnded({100, 100});
    EXPECT_EQ(d.getRunningScene()->sceneName(), "new");
    // A frame must also pass after the swap, with the old scene let go.
    d.step(0.f);
}

TEST_F(CoreDirector, ImageButtonsShowTheirStateAndTakeTheNormalPicturesSize) {
    for (const char* name : {"core_btn_n.png", "core_btn_p.png", "core_btn_d.png"}) {
        auto f = std::make_shared<SpriteFrame>();
        f->name = name;
        // Index 9 is the letter after core_btn_. The normal picture gets another size than the
        // other two, so the size check shows which one the item used. The frames go into the cache
        // by name, so no image files are needed.
        f->originalSize = name[9] == 'n' ? Size{80, 40} : Size{90, 45};
        SpriteFrameCache::instance().addSpriteFrame(f);
    }
    auto plain = MenuItemImage::create("core_btn_n.png", "core_btn_p.png");
    auto withDisabled = MenuItemImage::create("core_btn_n.png", "core_btn_p.png", nullptr, "core_btn_d.png");
    EXPECT_EQ(plain->getContentSize(), (Size{80, 40}));

    // Joins the names of the visible child sprites and marks a tinted one as grey. Two pictures
    // showing at once would give a longer string and fail the comparison.
    auto shown = [](const MenuItemImage& item) {
        std::string out;
        for (const auto& c : item.getChildren()) {
            auto s = std::dynamic_pointer_cast<Sprite>(c);
            if (s && s->isVisible()) out += s->getFrameName() + (s->getColor() == Color3{} ? "" : " grey");
        }
        return out;
    };
    EXPECT_EQ(shown(*plain), "core_btn_n.png");
    plain->selected();
    EXPECT_EQ(shown(*plain), "core_btn_p.png");
    plain->unselected();
    // With no disabled picture, the normal one is shown in a darker colour; the other item has its
    // own picture and gets no tint.
    plain->setEnabled(false);
    EXPECT_EQ(shown(*plain), "core_btn_n.png grey");
    withDisabled->setEnabled(false);
    EXPECT_EQ(shown(*withDisabled), "core_btn_d.png");
    withDisabled->setEnabled(true);
    EXPECT_EQ(shown(*withDisabled), "core_btn_n.png");
}

TEST_F(CoreDirector, BackKeyRunsTheGamesHandler) {
    int backs = 0;
    // No handler is set yet, so this press must do nothing, and it must not be kept for the
    // handler set afterwards.
    d.keyBack();
    d.setBackKeyHandler([&] { ++backs; });
    d.keyBack();
    EXPECT_EQ(backs, 1);
}

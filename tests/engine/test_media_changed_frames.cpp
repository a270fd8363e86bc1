// A frame drawn only where it changed must show exactly what drawing the
// whole frame shows: both ways side by side, byte for byte, frame by frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

using namespace engine;

namespace {

// A picture of 4 x 4 blocks, opaque, half transparent and transparent.
TexturePtr blocks(int w, int h, int seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const int bx = x / 4, by = y / 4;
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>((bx * 37 + seed * 50) % 256);
            p[1] = static_cast<uint8_t>((by * 53 + 20) % 256);
            p[2] = static_cast<uint8_t>((bx + by + seed) * 29 % 256);
            const int k = (bx + 2 * by + seed) % 4;
            p[3] = k == 0 ? 0 : k == 1 ? 100 : 255;
        }
    }
    return Texture::fromSurface(s, "blocks" + std::to_string(seed));
}

// The first row that differs, or -1.
int firstDifferentRow(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -2;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return y;
    }
    return -1;
}

long long changedPixels(const Renderer& r) {
    long long n = 0;
    for (const SDL_Rect& a : r.changedAreas()) n += static_cast<long long>(a.w) * a.h;
    return n;
}

class ChangedFrames : public ::testing::TestWithParam<SDL_Point> {
protected:
    void SetUp() override {
        Director::instance().reset();
        whole_ = Renderer::createOffscreen(GetParam().x, GetParam().y);
        changed_ = Renderer::createOffscreen(GetParam().x, GetParam().y);
        ASSERT_TRUE(whole_ && changed_);
        scene_ = Scene::create("test");
        Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        scene_.reset();
        Director::instance().reset();
    }

    // Draws the scene both ways and compares; returns whether the tracked
    // renderer drew anything.
    bool frame(const std::string& what) {
        whole_->beginFrame();
        Director::instance().drawScene(*whole_);
        whole_->endFrame();
        const bool drew =
            changed_->drawChanged([this] { Director::instance().drawScene(*changed_); });
        EXPECT_EQ(firstDifferentRow(whole_->outputSurface(), changed_->outputSurface()), -1) << what;
        return drew;
    }

    std::unique_ptr<Renderer> whole_, changed_;
    ScenePtr scene_;
};

TEST_P(ChangedFrames, MatchWholeFramesThroughEveryKindOfChange) {
    auto sheet = blocks(64, 48, 1);
    auto back = LayerColor::create(Color4{20, 60, 90, 255});
    scene_->addChild(back, -5);
    auto a = Sprite::createWithTexture(sheet);
    a->setPosition(100, 300);
    scene_->addChild(a, 1);
    auto b = Sprite::createWithTexture(blocks(40, 40, 2));
    b->setPosition(120, 320);  // overlaps a
    scene_->addChild(b, 2);
    auto parent = Node::create();
    parent->setPosition(300, 500);
    scene_->addChild(parent, 3);
    auto child = Sprite::createWithTexture(blocks(32, 24, 3));
    parent->addChild(child);
    auto scroll = ScrollView::create(Size{120, 80});
    scroll->setPosition(40, 60);
    scroll->setContainerWidth(400);
    scene_->addChild(scroll, 4);
    auto inside = Sprite::createWithTexture(sheet);
    inside->setPosition(20, 10);
    scroll->getContainer()->addChild(inside);

    EXPECT_TRUE(frame("first"));
    EXPECT_FALSE(frame("nothing changed")) << "a frame where nothing changed is not drawn";

    // Each step changes one thing, checked against the whole frame.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"move", [&] { a->setPosition(110, 305); }},
        {"opacity", [&] { b->setOpacity(120); }},
        {"colour", [&] { b->setColor(Color3{255, 100, 50}); }},
        {"hide", [&] { a->setVisible(false); }},
        {"show", [&] { a->setVisible(true); }},
        {"z order swap", [&] { scene_->reorderChild(a, 5); }},
        {"parent moves its child", [&] { parent->setPosition(280, 520); }},
        {"quarter turn", [&] { child->setRotation(90); }},
        {"free rotation", [&] { child->setRotation(33); }},
        {"scale and flip", [&] { a->setScale(1.5f, 0.75f); a->setFlipX(true); }},
        {"picture swap", [&] { b->setTexture(blocks(40, 40, 4)); }},
        {"sheet frame stored turned", [&] {
             auto f = std::make_shared<SpriteFrame>();
             f->name = "part";
             f->texture = sheet;
             f->rect = Rect{8, 8, 24, 16};
             f->rotated = true;
             f->originalSize = Size{24, 16};
             a->setSpriteFrame(f);
         }},
        {"scroll", [&] { scroll->setContentOffset(-60); }},
        {"removed", [&] { b->removeFromParent(); }},
        {"added below the others", [&] { auto n = Sprite::createWithTexture(sheet); n->setPosition(105, 300); scene_->addChild(n, 0); }},
        {"fill fades", [&] { back->setOpacity(200); }},
    };
    for (const auto& [name, change] : steps) {
        change();
        EXPECT_TRUE(frame(name)) << name << " changed nothing on screen";
    }
}

TEST_P(ChangedFrames, RedrawOnlyAroundWhatChanged) {
    auto back = LayerColor::create(Color4{20, 60, 90, 255});
    scene_->addChild(back, -5);
    auto a = Sprite::createWithTexture(blocks(32, 32, 1));
    a->setPosition(200, 400);
    scene_->addChild(a);
    auto far = Sprite::createWithTexture(blocks(32, 32, 2));
    far->setPosition(50, 50);
    scene_->addChild(far);
    frame("first");
    const long long all = static_cast<long long>(GetParam().x) * GetParam().y;
    EXPECT_GE(changedPixels(*changed_), all) << "the first frame is drawn whole";

    a->setPosition(204, 400);
    EXPECT_TRUE(frame("small move"));
    // Old and new place of a 32 x 32 picture, with a pixel of margin: far
    // below the whole frame, and nowhere near the other picture.
    EXPECT_GT(changedPixels(*changed_), 0);
    EXPECT_LT(changedPixels(*changed_), 60 * 60);

    // A board that sinks a hundredth of a pixel a frame shows the same
    // texels in the same pixels: nothing to draw until it crosses a pixel.
    a->setPosition(204.01f, 400.f);
    EXPECT_FALSE(frame("a move far below a pixel"));

    changed_->invalidate();
    EXPECT_TRUE(frame("invalidated"));
    EXPECT_GE(changedPixels(*changed_), all);

    // A whole-frame draw in between (a screenshot) leaves the next tracked frame whole too.
    changed_->beginFrame();
    Director::instance().drawScene(*changed_);
    changed_->endFrame();
    EXPECT_TRUE(frame("after an untracked frame"));
    EXPECT_GE(changedPixels(*changed_), all);
}

// The design size, and a wider output with bars at the sides.
INSTANTIATE_TEST_SUITE_P(Outputs, ChangedFrames, ::testing::Values(SDL_Point{480, 800}, SDL_Point{600, 800}),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace

// Offscreen, upright pictures and fills are written straight into the output
// rather than through SDL's triangles: the picture must come out the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

// A 40 x 24 picture of 4 x 4 blocks in many colours, opaque, half
// transparent and fully transparent, so that sampling, modulation and
// blending all show.
std::shared_ptr<Texture> patternTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const int bx = x / 4, by = y / 4;
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(bx * 37 % 256);
            p[1] = static_cast<uint8_t>((by * 53 + 20) % 256);
            p[2] = static_cast<uint8_t>((bx + by) * 29 % 256);
            const int k = (bx + 2 * by) % 4;
            p[3] = k == 0 ? 0 : k == 1 ? 100 : 255;
        }
    }
    return Texture::fromSurface(s, "pattern");
}

Affine place(float sx, float sy, float tx, float ty) { return Affine{sx, 0, 0, sy, tx, ty}; }

struct Case {
    const char* name;
    Rect src;
    bool rotated;
    Rect dst;
    Affine world;
    Color3 tint{};
    float opacity = 1.f;
    bool flipX = false, flipY = false, additive = false;
    bool clipped = false;  // drawn inside a clip rectangle
    // How far SDL's own sampling strays, in pixels: its triangles stretch a
    // quarter-turned picture, and it cuts a shrunk rectangle to whole pixels.
    int reach = 1;
};

// n discs side by side in cells of size x size, drawn in 6 x 6 blocks: opaque
// inside, half transparent at the rim, transparent around, each cell in its
// own colours.
std::shared_ptr<Texture> discSheet(int n, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n * size, size, 32, SDL_PIXELFORMAT_RGBA32);
    const float c = size * 0.5f;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const int cell = x / size, bx = x % size / 6, by = y / 6;
            const float dx = bx * 6 + 3 - c, dy = by * 6 + 3 - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(40 + cell * 60 + bx * 6);
            p[1] = static_cast<uint8_t>(200 - cell * 50 + by * 4);
            p[2] = static_cast<uint8_t>(40 + (bx + by) * 7);
            p[3] = d > c - 3.f ? 0 : d > c - 9.f ? 120 : 255;
        }
    }
    return Texture::fromSurface(s, "discs");
}

// A picture of one kind of alpha everywhere or framed: opaque inside, a
// half-transparent band, transparent in the middle.
std::shared_ptr<Texture> framePicture(int w, int h, bool hollow) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = static_cast<uint8_t>(((x / 8) ^ (y / 8)) * 16 & 0xFF);
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            p[3] = !hollow ? 255 : edge < 20 ? 255 : edge < 34 ? static_cast<uint8_t>(edge * 5) : 0;
        }
    }
    return Texture::fromSurface(s, hollow ? "frame" : "backdrop");
}

std::vector<uint8_t> drawCase(Renderer& r, Texture& tex, const Case& c) {
    r.beginFrame();
    // A backdrop to blend over: opaque, with a half-transparent band.
    r.fillRect(Rect(0, 0, kDesignWidth, kDesignHeight), Affine{}, Color4{30, 60, 90, 255});
    r.fillRect(Rect(0, 0, kDesignWidth, 10), place(1, 30, 0, 150), Color4{200, 20, 20, 128});
    if (c.clipped) r.pushClip(Rect(110, 110, 60, 45));
    r.setAdditiveBlend(c.additive);
    r.drawTexture(tex, c.src, c.rotated, c.dst, c.world, c.tint, c.opacity, c.flipX, c.flipY);
    r.setAdditiveBlend(false);
    if (c.clipped) r.popClip();
    r.endFrame();
    std::vector<uint8_t> px(static_cast<size_t>(r.outputWidth() * r.outputHeight() * 4));
    EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), r.outputWidth() * 4), 0)
        << SDL_GetError();
    return px;
}

TEST(MediaDirectBlit, UprightPicturesMatchSdlTriangles) {
    auto direct = Renderer::createOffscreen();
    auto triangles = Renderer::createOffscreen();
    ASSERT_TRUE(direct && triangles);
    triangles->setDirectBlit(false);
    setCurrentRenderer(direct.get());
    auto tex = patternTexture();
    ASSERT_TRUE(tex);

    const Rect whole(0, 0, 40, 24);
    const Case cases[] = {
        {"unscaled", whole, false, whole, place(1, 1, 100, 600)},
        {"scaled up at a fractional spot", whole, false, whole, place(2.5f, 2.5f, 50.3f, 300.7f)},
        {"scaled unevenly", whole, false, whole, place(0.6f, 1.7f, 300.2f, 100.4f), {}, 1.f, false, false, false, false, 2},
        {"flipped across", whole, false, whole, place(1.5f, 1.5f, 200, 400), {}, 1.f, true},
        {"flipped up and down", whole, false, whole, place(1.25f, 1.25f, 210.5f, 500), {}, 1.f, false, true},
        {"tinted and half opaque", whole, false, whole, place(2, 2, 120, 200), {200, 120, 40}, 0.5f},
        {"sub-rectangle of a sheet", Rect(8, 4, 20, 12), false, Rect(0, 0, 20, 12), place(3, 3, 60, 60)},
        {"turned frame shown upright", Rect(4, 0, 16, 12), true, Rect(0, 0, 16, 12), place(2, 2, 300, 300), {}, 1.f,
         false, false, false, false, 2},
        {"node turned a quarter", whole, false, whole, Affine{0, 2, -2, 0, 250, 650}, {}, 1.f, false, false, false, false,
         2},
        {"added light", whole, false, whole, place(2, 2, 150, 150), {255, 200, 100}, 0.8f, false, false, true},
        {"cut by the output's edge", whole, false, whole, place(2, 2, -30, 780)},
        {"shrunk as board bubbles are", whole, false, whole, place(0.7f, 0.7f, 100.3f, 400.6f), {}, 1.f, false,
         false, false, false, 2},
        {"shrunk and flipped across", whole, false, whole, place(0.7f, 0.7f, 220.6f, 410.2f), {}, 1.f, true, false,
         false, false, 2},
        {"sub-rectangle cut by a clip", Rect(6, 2, 30, 20), false, Rect(0, 0, 30, 20),
         place(1.3f, 1.3f, 95.4f, 120.8f), {90, 200, 250}, 0.9f, false, false, false, true},
        {"inside a clip", whole, false, whole, place(2, 2, 100, 100), {}, 1.f, false, false, false, true},
    };
    const int w = direct->outputWidth(), h = direct->outputHeight();
    Case nothing = cases[0];
    nothing.opacity = 0.f;
    const auto backdrop = drawCase(*direct, *tex, nothing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = drawCase(*direct, *tex, c);
        const auto b = drawCase(*triangles, *tex, c);
        ASSERT_EQ(a.size(), b.size());
        // Blending may round a channel differently by a step or two, and the
        // two ways of sampling may pick a neighbouring texel where blocks meet
        // or at the picture's border: each pixel must match SDL's at the same
        // place or within the case's reach. A picture drawn elsewhere,
        // mirrored, tinted wrongly or not at all fails this.
        auto close = [&](size_t i, int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return false;
            const size_t j = static_cast<size_t>((y * w + x) * 4);
            for (int k = 0; k < 4; ++k)
                if (std::abs(a[i + k] - b[j + k]) > 3) return false;
            return true;
        };
        int changed = 0, off = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>((y * w + x) * 4);
                if (a[i] != backdrop[i] || a[i + 1] != backdrop[i + 1] || a[i + 2] != backdrop[i + 2]) ++changed;
                bool near = close(i, x, y);
                for (int dy = -c.reach; dy <= c.reach && !near; ++dy)
                    for (int dx = -c.reach; dx <= c.reach && !near; ++dx) near = close(i, x + dx, y + dy);
                if (!near) ++off;
            }
        }
        EXPECT_EQ(off, 0);
        EXPECT_GT(changed, 0);  // the picture was drawn at all
    }
    setCurrentRenderer(nullptr);
}

// A whole frame laid out like the play scene: a stretched opaque backdrop, a
// board of shrunk sheet pictures reaching far above the output and cut by its
// right edge, a hollow frame over it, tinted, faded and flipped pictures and
// text. Skipping the transparent runs (and the fill under the opaque
// backdrop) must not change a single pixel of what
// the direct path draws pixel by pixel (which the test above ties to SDL's
// triangles, picture by picture), and the frame must still be close to
// SDL's own.
TEST(MediaDirectBlit, PlaySceneLikeFrameIsTheSameWithTransparentRunsSkipped) {
    auto runs = Renderer::createOffscreen();
    auto each = Renderer::createOffscreen();
    auto triangles = Renderer::createOffscreen();
    ASSERT_TRUE(runs && each && triangles);
    each->setSkipTransparentRuns(false);
    triangles->setDirectBlit(false);
    setCurrentRenderer(runs.get());

    auto root = Node::create();
    auto backdrop = Sprite::createWithTexture(framePicture(64, 96, false));
    backdrop->setAnchorPoint({0.f, 0.f});
    backdrop->setScale(kDesignWidth / 64.f, kDesignHeight / 96.f);
    root->addChild(backdrop);

    auto sheet = discSheet(3, 72);
    ASSERT_TRUE(sheet);
    auto board = Node::create();
    board->setPosition(0.f, -145.f);
    root->addChild(board);
    for (int row = 0; row < 60; ++row) {
        for (int col = 0; col < 9; ++col) {
            auto f = std::make_shared<SpriteFrame>();
            const int cell = (row + col) % 3;
            f->name = "disc" + std::to_string(cell);
            f->texture = sheet;
            f->rect = Rect(static_cast<float>(cell * 72), 0.f, 72.f, 72.f);
            f->originalSize = Size(72.f, 72.f);
            auto b = Sprite::createWithSpriteFrame(f);
            b->setScale(0.7f);
            // Apart by a little more than their size: where two shrunk
            // pictures overlap, SDL's stray sampling of each adds up.
            b->setPosition(35.3f + col * 52.3f + (row % 2) * 26.1f, 940.2f - row * 52.6f + 1800.f);
            if ((row * 9 + col) % 17 == 0) b->setFlipX(true);
            if ((row * 9 + col) % 23 == 0) b->setOpacity(128);
            if ((row * 9 + col) % 29 == 0) b->setColor({255, 120, 60});
            board->addChild(b);
        }
    }
    auto frame = Sprite::createWithTexture(framePicture(640, 960, true));
    frame->setPosition(kDesignWidth / 2, kDesignHeight / 2);
    root->addChild(frame);
    auto faded = Sprite::createWithTexture(sheet);
    faded->setPosition(240.5f, 90.25f);
    faded->setScale(1.25f, 0.8f);
    faded->setOpacity(90);
    root->addChild(faded);
    auto text = Label::create("12345", "", 28.f);
    text->setPosition(400.f, 760.f);
    root->addChild(text);

    auto grab = [](Renderer& r, Node& n) {
        r.beginFrame();
        n.visit(r, Affine{}, 1.f);
        r.endFrame();
        std::vector<uint8_t> px(static_cast<size_t>(r.outputWidth() * r.outputHeight() * 4));
        EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), r.outputWidth() * 4), 0);
        return px;
    };
    // Nothing drawn: the output is filled as SDL fills it.
    auto empty = Node::create();
    EXPECT_TRUE(grab(*runs, *empty) == grab(*triangles, *empty));

    const auto a = grab(*runs, *root);
    const auto b = grab(*each, *root);
    const auto t = grab(*triangles, *root);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), t.size());
    const int w = runs->outputWidth(), h = runs->outputHeight();
    int differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0);
    // A first picture over the whole output with holes in it: the fill under
    // it is still needed (the last frame must not show through).
    auto holes = Node::create();
    auto hollow = Sprite::createWithTexture(frame->getTexture());
    hollow->setPosition(kDesignWidth / 2, kDesignHeight / 2);
    holes->addChild(hollow);
    EXPECT_TRUE(grab(*runs, *holes) == grab(*each, *holes));
    // Against SDL: as above, a pixel must match at its place or within the
    // two pixels SDL's sampling of shrunk pictures strays. Where two such
    // pictures meet, each strayed its own way and no single neighbour
    // matches; a missing, misplaced or miscoloured layer fails far more.
    auto close = [&](size_t i, int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const size_t j = static_cast<size_t>((y * w + x) * 4);
        for (int k = 0; k < 4; ++k)
            if (std::abs(a[i + k] - t[j + k]) > 4) return false;
        return true;
    };
    int off = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>((y * w + x) * 4);
            bool near = close(i, x, y);
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) near = close(i, x + dx, y + dy);
            if (!near) ++off;
        }
    }
    EXPECT_LT(off, w * h / 200);
    setCurrentRenderer(nullptr);
}

}  // namespace

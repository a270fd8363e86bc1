// Offscreen, upright pictures and fills are written straight into the output
// rather than through SDL's triangles: the picture must come out the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/Renderer.h"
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

}  // namespace

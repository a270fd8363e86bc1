// Pictures whose pixels decode when first drawn, or ahead of it on the
// worker thread: their size is known at once and they draw as pictures
// decoded at load do.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "media_test_util.h"

using namespace engine;
using namespace mediatest;

namespace {

// A picture file of one colour, as PNG or JPEG.
std::string writePicture(const std::string& name, int w, int h, Rgba c, bool jpeg) {
    if (!jpeg) return writeSolidPng(scratchDir(), name, w, h, c);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
    const std::string path = (scratchDir() / name).string();
    IMG_SaveJPG(s, path.c_str(), 95);
    SDL_FreeSurface(s);
    return path;
}

struct Case {
    const char* name;
    bool jpeg;
    bool prefetched;
};

class LazyPictures : public ::testing::TestWithParam<Case> {};

TEST_P(LazyPictures, SizeAtOnceAndPixelsOnFirstDraw) {
    const Case c = GetParam();
    const std::string file = writePicture(std::string("lazy_") + c.name + (c.jpeg ? ".jpg" : ".png"), 37, 21,
                                          kGreen, c.jpeg);
    auto r = Renderer::createOffscreen(120, 200);
    setCurrentRenderer(r.get());
    auto sprite = Sprite::create(file);
    TexturePtr tex = sprite->getTexture();
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->isDecoded()) << "made, laid out, not yet drawn";
    EXPECT_EQ(tex->width(), 37);
    EXPECT_EQ(tex->height(), 21);
    EXPECT_EQ(sprite->getContentSize(), (Size{37, 21}));
    if (c.prefetched) {
        tex->prefetch();
        for (int i = 0; i < 500 && !tex->isDecoded(); ++i) {
            Texture::adoptPrefetched(5.0);
            if (!tex->isDecoded()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(tex->isDecoded()) << "the worker decoded it and the frame took it over";
    }
    sprite->setAnchorPoint({0.f, 0.f});
    const std::string shot = renderToPng(*r, *sprite, scratchDir() / (std::string("lazy_") + c.name + "_shot.png"));
    EXPECT_TRUE(tex->isDecoded());
    Image img(shot);
    ASSERT_TRUE(img.ok());
    // Design space is 480 x 800 over a 120 x 200 output: the picture's
    // bottom-left corner is the output's, four design units to a pixel.
    EXPECT_TRUE(near(img.at(4, 197), kGreen, 12));
    EXPECT_TRUE(near(img.at(60, 100), kBlack));
    setCurrentRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, LazyPictures,
                         ::testing::Values(Case{"png", false, false}, Case{"jpeg", true, false},
                                           Case{"png_prefetched", false, true}, Case{"jpeg_prefetched", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LazyPictures, APrefetchThatIsOvertakenByADrawIsDecodedOnce) {
    const std::string file = writePicture("lazy_overtaken.png", 300, 300, kRed, false);
    TexturePtr tex = TextureCache::instance().getLazy(file);
    ASSERT_TRUE(tex);
    tex->prefetch();
    // Needed at once: decoded here (or taken from the worker), never lost.
    ASSERT_TRUE(tex->surface());
    EXPECT_TRUE(tex->isDecoded());
    EXPECT_EQ(tex->surface()->w, 300);
    Texture::adoptPrefetched(5.0);  // nothing left to take over
    EXPECT_TRUE(tex->surface());
}

}  // namespace

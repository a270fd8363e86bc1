// Every manifest entry exists after a build and loads through the engine.
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "asset_test_util.h"
#include "offscreen_suite.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

using namespace assettest;
using assetgen::ManifestEntry;

namespace {

// Checks that what the manifest promises comes back from the engine's loaders: sizes, frame lists,
// glyphs and particle settings, with SDL_mixer standing in for sounds and music. The suite sets
// the asset root once, so manifest paths go to the caches as they stand, while calls made straight
// to SDL or the file system wrap the path in built(). The texture and frame caches live as long as
// the suite, so a test may meet entries that an earlier one loaded.
class AssetLoad : public assettest::OffscreenSuite {};

TEST_F(AssetLoad, EveryPictureLoadsAtItsManifestSize) {
    auto pics = entriesOf("pic");
    // With no pictures listed, the loop would pass without checking anything.
    ASSERT_FALSE(pics.empty());
    for (auto* e : pics) {
        SCOPED_TRACE(e->path);
        auto tex = engine::TextureCache::instance().get(e->path);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width(), e->w);
        EXPECT_EQ(tex->height(), e->h);
    }
}

// Each sheet is checked right after it is loaded: frame names may repeat
// across sheets (a boss frame is on the board sheet and on its own).
TEST_F(AssetLoad, EverySheetHoldsItsFramesAtTheirSizesWithoutOverlap) {
    auto& cache = engine::SpriteFrameCache::instance();
    for (const std::string& sheet : manifest().sheets()) {
        SCOPED_TRACE(sheet);
        auto frames = manifest().framesOf(sheet);
        // The count must match exactly, so a frame the sheet has and the manifest lacks fails as
        // well.
        ASSERT_EQ(cache.addSpriteFramesWithFile(sheet), static_cast<int>(frames.size()));
        // Starts afresh for each sheet, since rectangles can only collide on the same page.
        std::vector<engine::Rect> rects;
        for (auto* e : frames) {
            SCOPED_TRACE(e->name);
            auto f = cache.getSpriteFrame(e->name);
            ASSERT_TRUE(f);
            ASSERT_TRUE(f->texture);
            EXPECT_EQ(f->rect.size, (engine::Size{static_cast<float>(e->w), static_cast<float>(e->h)}));
            EXPECT_LE(f->rect.origin.x + f->rect.size.width, static_cast<float>(f->texture->width()));
            EXPECT_LE(f->rect.origin.y + f->rect.size.height, static_cast<float>(f->texture->height()));
            for (auto& r : rects) {
                // Two frames are apart when one ends at or before the start of the other on either
                // axis. Touching is allowed: a frame 72 wide at x 0 and its neighbour at x 72
                // pass.
                bool apart = f->rect.origin.x >= r.origin.x + r.size.width || r.origin.x >= f->rect.origin.x + f->rect.size.width ||
                             f->rect.origin.y >= r.origin.y + r.size.height || r.origin.y >= f->rect.origin.y + f->rect.size.height;
                EXPECT_TRUE(apart) << "overlaps another frame";
            }
            rects.push_back(f->rect);
        }
    }
}

TEST_F(AssetLoad, EveryAnimationBuildsFromItsSheet) {
    auto& cache = engine::SpriteFrameCache::instance();
    for (auto* e : entriesOf("anim")) {
        SCOPED_TRACE(e->name);
        ASSERT_GT(cache.addSpriteFramesWithFile(e->path), 0);
        std::vector<engine::SpriteFramePtr> frames;
        for (auto& name : e->recipe) frames.push_back(cache.getSpriteFrame(name));
        // EXPECT, not ASSERT, so one run reports each missing frame of the animation.
        for (auto& f : frames) EXPECT_TRUE(f);
        auto anim = engine::Animation::create(frames, static_cast<float>(e->seconds));
        EXPECT_EQ(anim->frames().size(), e->recipe.size());
        // The manifest's seconds are the time of one frame, not of the whole animation: 4 names at
        // 0.1 give 0.4. A name listed twice counts twice.
        EXPECT_FLOAT_EQ(anim->duration(), static_cast<float>(e->seconds * e->recipe.size()));
    }
}

TEST_F(AssetLoad, ThePackagedFontRendersChineseAndHasItsLicence) {
    const std::string font = "res/zt/BradBunR.ttf";
    ASSERT_TRUE(std::filesystem::exists(built(font)));
    EXPECT_GT(std::filesystem::file_size(built("res/zt/BradBunR.LICENSE.txt")), 100u);
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* f = TTF_OpenFont(built(font).c_str(), 24);
    ASSERT_TRUE(f);
    // Asked glyph by glyph, because a text with a missing glyph still renders, with a substitute
    // shape in its place.
    for (Uint32 cp : {0x6CE1u /*泡*/, 0x6D77u /*海*/, 0x91D1u /*金*/, 0x786Eu /*确*/}) EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << cp;
    TTF_CloseFont(f);
    auto label = engine::Label::create("泡泡海洋 第12关", font, 24);
    ASSERT_TRUE(label->getTexture());
    // Six of the characters are Chinese, about 24 pixels wide each, so a width of 100 or less
    // means that part of the line was lost.
    EXPECT_GT(label->getTexture()->width(), 100);
}

TEST_F(AssetLoad, EveryBitmapFontHasAGlyphForEachOfItsCharacters) {
    auto fonts = entriesOf("bmfont");
    ASSERT_EQ(fonts.size(), 3u);
    for (auto* e : fonts) {
        SCOPED_TRACE(e->path);
        auto text = engine::FileUtils::instance().readFile(engine::FileUtils::instance().fullPath(e->path));
        ASSERT_TRUE(text);
        auto font = engine::parseBMFont(*text, e->path);
        ASSERT_TRUE(font);
        ASSERT_EQ(font->pages.size(), 1u);
        // The description names its page relative to its own folder, whereas the cache wants a
        // path from the asset root.
        std::string page = (std::filesystem::path(e->path).parent_path() / font->pages[0]).string();
        auto tex = engine::TextureCache::instance().get(page);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width(), font->scaleW);
        EXPECT_GT(font->lineHeight, 0.f);
        for (char ch : e->recipe[1]) {
            SCOPED_TRACE(std::string(1, ch));
            // Glyphs are keyed by character code. The cast keeps a byte above 127 from turning
            // into a negative key where char is signed.
            auto g = font->glyphs.find(static_cast<unsigned char>(ch));
            ASSERT_NE(g, font->glyphs.end());
            EXPECT_GT(g->second.rect.size.width, 0.f);
            EXPECT_GT(g->second.xadvance, 0.f);
            EXPECT_LE(g->second.rect.origin.x + g->second.rect.size.width, static_cast<float>(font->scaleW));
        }
    }
}

TEST_F(AssetLoad, EveryParticleBurstParsesWithItsTextureBesideIt) {
    std::map<int, engine::Color4> colours;
    for (auto* e : entriesOf("particle")) {
        SCOPED_TRACE(e->path);
        auto text = engine::FileUtils::instance().readFile(engine::FileUtils::instance().fullPath(e->path));
        ASSERT_TRUE(text);
        // Declared inside the loop so that no setting of the previous file can hide one that this
        // file leaves out.
        engine::ParticleConfig cfg;
        ASSERT_TRUE(engine::parseParticleConfig(*text, e->path, cfg));
        EXPECT_GT(cfg.maxParticles, 0);
        EXPECT_GT(cfg.duration, 0.f);  // a burst, not an endless emitter
        EXPECT_GT(cfg.startSize, 0.f);
        ASSERT_FALSE(cfg.textureFile.empty());
        EXPECT_TRUE(engine::TextureCache::instance().get((std::filesystem::path(e->path).parent_path() / cfg.textureFile).string()));
        colours[std::stoi(e->recipe[1])] = cfg.startColor;
    }
    // Counts distinct colour numbers, as two bursts with the same number share one entry.
    ASSERT_EQ(colours.size(), 10u);
    // The bursts of the eight base colours are eight different colours.
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) {
            auto x = colours[a], y = colours[b];
            // Sums the distance over the three channels: (200,40,40) and (40,200,40) are 320
            // apart, while a shift of 20 in each channel gives 60 and fails.
            EXPECT_GT(std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b), 60) << a << " vs " << b;
        }
}

TEST_F(AssetLoad, EverySoundAndMusicDecodes) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The mixer must be open before the loads below, because Mix_LoadWAV converts each sound to
    // the format of the open device.
    ASSERT_EQ(Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_MP3);
    size_t n = 0;
    for (auto& e : manifest().entries) {
        if (e.type != "sound" && e.type != "music") continue;
        SCOPED_TRACE(e.path);
        ++n;
        if (e.type == "sound") {
            Mix_Chunk* c = Mix_LoadWAV(built(e.path).c_str());
            ASSERT_TRUE(c) << Mix_GetError();
            EXPECT_GT(c->alen, 0u);
            Mix_FreeChunk(c);
        } else {
            Mix_Music* m = Mix_LoadMUS(built(e.path).c_str());
            EXPECT_TRUE(m) << Mix_GetError();
            if (m) Mix_FreeMusic(m);
        }
    }
    Mix_CloseAudio();
    EXPECT_GT(n, 0u);
}

}  // namespace

// Sheet frame lists (both key styles), the caches, and what a missing
// picture or frame gives.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Sprite.h"
#include "media_test_util.h"

using namespace engine;
using namespace mediatest;

namespace {

// Loads frame lists and pictures through the shared caches and checks the frames, sprites and
// animations they hand out, along with what comes back when something is missing or malformed. A
// list fills the frame cache, sprites then look their frames up there by name, and frames carry
// the texture they are cut from. The caches are singletons whose contents and miss counts outlast
// a test within one process, so the tests for misses use names of their own.
TEST(MediaSheets, FrameListsOfBothKeyStylesGiveTheirFrames) {
    auto& cache = SpriteFrameCache::instance();
    // The result is the number of frames in the list just added, not the total in the cache: three
    // q_ names here, then two old_ names.
    EXPECT_EQ(cache.addSpriteFramesWithFile(dataPath("sheet_frames.plist")), 3);
    EXPECT_EQ(cache.addSpriteFramesWithFile(dataPath("sheet_oldkeys.plist")), 2);
    EXPECT_TRUE(cache.isLoaded(dataPath("sheet_frames.plist")));

    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // A rotated frame's rect gives its upright size. The rows q_rot.png and old_plain.png start at
    // the same sheet position, one as 20 x 10 turned and the other as a plain 10 x 20.
    const Case cases[] = {
        {"q_up.png", {0, 0, 20, 10}, false, {0, 0}, {20, 10}},
        {"q_rot.png", {32, 0, 20, 10}, true, {0, 0}, {20, 10}},
        {"q_trim.png", {0, 0, 20, 10}, false, {3, -1}, {30, 16}},
        {"old_up.png", {0, 0, 20, 10}, false, {1.5f, -2}, {24, 14}},  // a negative original size counts as its size
        {"old_plain.png", {32, 0, 10, 20}, false, {0, 0}, {10, 20}},  // no original size: the rect's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = cache.getSpriteFrame(c.name);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->name, c.name);
        EXPECT_EQ(f->rect.origin, c.rect.origin);
        EXPECT_EQ(f->rect.size, c.rect.size);
        EXPECT_EQ(f->rotated, c.rotated);
        EXPECT_EQ(f->offset, c.offset);
        EXPECT_EQ(f->originalSize, c.original);
        ASSERT_TRUE(f->texture);
        EXPECT_EQ(f->texture->width(), 64);
        EXPECT_EQ(f->texture->height(), 32);
    }
    // Both sheets name the same picture: it is loaded once.
    EXPECT_EQ(cache.getSpriteFrame("q_up.png")->texture, cache.getSpriteFrame("old_up.png")->texture);
}

TEST(MediaSheets, WithoutMetadataThePictureIsThePlistsNameWithPng) {
    auto& cache = SpriteFrameCache::instance();
    EXPECT_EQ(cache.addSpriteFramesWithFile(dataPath("quads.plist")), 1);
    auto f = cache.getSpriteFrame("beside.png");
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->texture);
    // The width of 64 shows that a real picture was found from the list's own name, quads.plist
    // giving quads.png.
    EXPECT_EQ(f->texture->width(), 64);
    EXPECT_EQ(f->originalSize, (Size{10, 5}));
}

TEST(MediaSheets, MalformedOrMissingListsAddNoFrames) {
    auto& cache = SpriteFrameCache::instance();
    // Covers broken content, a path with no file and a file of another kind. They must all end
    // alike: a count of 0 and a list that isn't marked as loaded.
    const char* files[] = {"bad_truncated.plist", "bad_rect.plist", "bad_noframes.plist", "no_such_sheet.plist",
                           "digits.fnt"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(cache.addSpriteFramesWithFile(dataPath(file)), 0);
        EXPECT_FALSE(cache.isLoaded(dataPath(file)));
    }
    // A bad entry spoils the whole list, not just itself.
    EXPECT_FALSE(cache.hasSpriteFrame("bad_ok.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("bad_rect.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("bad_a.png"));
}

TEST(MediaSheets, AMissingFrameIsLoggedOnceAndGivesAnEmptySprite) {
    const std::string name = "frame_that_is_not_there.png";
    EXPECT_FALSE(SpriteFrameCache::instance().getSpriteFrame(name));
    EXPECT_FALSE(SpriteFrameCache::instance().getSpriteFrame(name));
    // Creation still returns a sprite, only without texture, size or frame name, so callers can
    // use it without a null check. This is the third request for the name, and the count below
    // must stay at 1.
    auto s = Sprite::createWithSpriteFrameName(name);
    EXPECT_FALSE(s->getTexture());
    EXPECT_EQ(s->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(s->getFrameName(), "");
    EXPECT_EQ(missingCount("frame", name), 1u);
}

TEST(MediaSheets, AMissingPictureIsLoggedOnceAndGivesAnEmptySprite) {
    const std::string name = "picture_that_is_not_there.png";
    auto& textures = TextureCache::instance();
    EXPECT_FALSE(textures.get(name));
    EXPECT_FALSE(textures.get(name));
    EXPECT_FALSE(textures.has(name));
    auto s = Sprite::create(name);
    EXPECT_FALSE(s->getTexture());
    EXPECT_EQ(s->getFileName(), "");
    EXPECT_EQ(missingCount("picture", name), 1u);
    const auto& asked = textures.requested();
    // The name was asked for more than once, directly and through the sprite, yet the list of
    // requests holds it a single time.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), name), 1);

    // A missing sprite is still safe to draw.
    auto r = Renderer::createOffscreen();
    r->beginFrame();
    s->visit(*r, Affine{}, 1.f);
    r->endFrame();
}

TEST(MediaSheets, APictureThatDoesNotDecodeIsReportedAndReadOnlyOnce) {
    const std::string png = (scratchDir() / "broken_picture.png").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // cache reads the file.
    std::ofstream(png) << "not a picture";
    EXPECT_FALSE(TextureCache::instance().get(png));
    // Capturing starts after the first failed load, which may write its report. The two later
    // requests must print nothing, as the failure is remembered.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TextureCache::instance().get(png));
    EXPECT_FALSE(Sprite::create(png)->getTexture());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(missingCount("picture", png), 1u);
    std::filesystem::remove(png);
}

TEST(MediaSheets, SpriteCreatePrefersAFrameOverAFileOfTheSameName) {
    auto& cache = SpriteFrameCache::instance();
    ASSERT_GT(cache.addSpriteFramesWithFile(dataPath("sheet_frames.plist")), 0);
    auto fromFrame = Sprite::create("q_up.png");
    // Exactly one of the two names tells where a sprite came from: the frame name for a sheet
    // frame, the file name for a picture file.
    EXPECT_EQ(fromFrame->getFrameName(), "q_up.png");
    EXPECT_EQ(fromFrame->getContentSize(), (Size{20, 10}));

    auto fromFile = Sprite::create(dataPath("quads.png"));
    EXPECT_EQ(fromFile->getFrameName(), "");
    EXPECT_EQ(fromFile->getFileName(), dataPath("quads.png"));
    EXPECT_EQ(fromFile->getContentSize(), (Size{64, 32}));
    EXPECT_EQ(fromFile->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
}

TEST(MediaSheets, AnimationCacheKeepsAnimationsByName) {
    auto& cache = SpriteFrameCache::instance();
    ASSERT_GT(cache.addSpriteFramesWithFile(dataPath("sheet_frames.plist")), 0);
    auto anim = Animation::create({cache.getSpriteFrame("q_up.png"), nullptr, cache.getSpriteFrame("q_rot.png")}, 0.1f, 2);
    EXPECT_EQ(anim->frames().size(), 2u);  // the hole is dropped
    // Two remaining frames of 0.1 s played twice make 0.4 s. Counting the null entry would give
    // 0.6 s.
    EXPECT_FLOAT_EQ(anim->duration(), 0.4f);
    AnimationCache::instance().addAnimation(anim, "media_test_anim");
    // The cache must hand back the same object, not an equal copy.
    EXPECT_EQ(AnimationCache::instance().getAnimation("media_test_anim"), anim);
    EXPECT_FALSE(AnimationCache::instance().getAnimation("media_no_anim"));
    EXPECT_EQ(missingCount("animation", "media_no_anim"), 1u);
}

}  // namespace

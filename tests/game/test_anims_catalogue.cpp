// The animation catalogue against the packaged sheets: start-up registers
// every listed animation with all its frames, taken from its own sheet.
#include <SDL.h>

#include <set>

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "foundation/GameStart.h"
#include "foundation/Util.h"
#include "foundation_fixture.h"
#include "specials/Anims.h"

using namespace game;

namespace {

// Runs the start-up registration and the name-based builders against the real packaged sheets. The
// sprite frame and animation caches are process-wide singletons, so they are emptied before and
// after each test, and the asset root is pointed at the build tree only while a test runs. What a
// test finds in the caches was therefore loaded by that test.
class AnimsTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        useOffscreenRenderer();
        // Read before the next line replaces it; TearDown needs the old root to put back.
        savedRoot_ = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(BUILD_ROOT);
        // Frames left by other tests must not stand in for the sheets' own.
        engine::SpriteFrameCache::instance().clear();
        engine::AnimationCache::instance().clear();
        // A fatal failure here skips the test body, but gtest still calls TearDown, so the caches
        // and the asset root are restored even without built assets.
        ASSERT_TRUE(fs::exists(fs::path(BUILD_ROOT) / "res/tx/st.plist"))
            << "the generated assets are missing: build the bubblesea_assets target";
    }
    void TearDown() override {
        engine::AnimationCache::instance().clear();
        engine::SpriteFrameCache::instance().clear();
        engine::FileUtils::instance().setAssetRoot(savedRoot_);
        FoundationTest::TearDown();
    }
    std::string savedRoot_;
};

// Cuts the six characters of ".plist", so "st.plist" becomes "st". The name must end in that
// suffix, as nothing here checks it.
std::string stem(const std::string& plist) { return plist.substr(0, plist.size() - 6); }

}  // namespace

TEST_F(AnimsTest, StartUpRegistersEveryListedAnimationFromItsOwnSheet) {
    GameStart::initGameRes();
    auto& cache = engine::AnimationCache::instance();
    // The set folds duplicates together, so a size below the list's own means a repeated name.
    const std::set<std::string> listed(animName().begin(), animName().end());
    EXPECT_EQ(listed.size(), animName().size()) << "a name is listed twice";
    for (const auto& name : animName()) {
        SCOPED_TRACE(name);
        auto rowIt = Anims.find(name);
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(rowIt, Anims.end()) << "listed but without a catalogue row";
        const AnimRow& row = rowIt->second;
        auto anim = cache.getAnimation(name);
        ASSERT_TRUE(anim);
        EXPECT_FLOAT_EQ(anim->delayPerUnit(), 0.3f);
        EXPECT_FALSE(anim->flipX);
        EXPECT_FALSE(anim->flipY);
        EXPECT_FALSE(row.flipX || row.flipY);
        // Every frame loaded, in the row's order, from the row's own picture.
        ASSERT_EQ(anim->frames().size(), row.sf.size());
        // The fatal size check above keeps this index valid for both lists.
        for (size_t i = 0; i < row.sf.size(); ++i) {
            ASSERT_TRUE(anim->frames()[i]->texture);
            EXPECT_EQ(anim->frames()[i]->name, row.sf[i]);
            // The name alone would not catch a frame taken from another sheet that has a picture
            // of the same name, so the texture path is compared too: a row with "st.plist" must
            // give "res/tx/st.png".
            EXPECT_EQ(anim->frames()[i]->texture->path(), "res/tx/" + stem(row.plist) + ".png");
        }
    }
    // The sheets hold exactly the rows' frames: none packaged but left unplayed.
    engine::SpriteFrameCache::instance().clear();
    // The expected count is of distinct names because a row may play a picture more than once: the
    // marker "st" plays eight frames from five pictures, st_2 to st_6.
    for (const auto& name : animName()) {
        const AnimRow& row = Anims.at(name);
        const std::set<std::string> distinct(row.sf.begin(), row.sf.end());
        EXPECT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("res/tx/" + row.plist),
                  static_cast<int>(distinct.size()))
            << name;
    }
}

TEST_F(AnimsTest, RowsStartWhereTheirUsersExpectAndTheMarkerRunsForthAndBack) {
    const std::pair<const char*, const char*> firstFrames[] = {
        {"fresh", "fresh_1.png"},      {"seaTimeAni", "sl1.png"},      {"seaAltar", "sa1.png"},
        {"petCw", "pao_01.png"},       {"petFh", "pet_01.png"},        {"petGift_pet", "ds_an_01.png"},
        {"qibing", "qibing_01.png"},   {"huorbub", "huorbub_01.png"},  {"tipWave", "tipWave_1.png"},
        {"tipSteel", "tipSteel_1.png"}, {"ani_101", "101.png"},        {"ani_2401", "2401.png"}};
    for (const auto& [name, first] : firstFrames) {
        auto it = Anims.find(name);
        ASSERT_NE(it, Anims.end()) << name;
        ASSERT_FALSE(it->second.sf.empty()) << name;
        EXPECT_EQ(it->second.sf.front(), first) << name;
    }

    // The two end pictures appear once per cycle. After the closing st_3 a repeat starts at st_2
    // again, so neither turning point is held for two frames.
    auto st = Util::buildAnimViaName("st");
    ASSERT_TRUE(st);
    std::vector<std::string> played;
    for (const auto& f : st->frames()) played.push_back(f->name);
    EXPECT_EQ(played, (std::vector<std::string>{"st_2.png", "st_3.png", "st_4.png", "st_5.png", "st_6.png",
                                                "st_5.png", "st_4.png", "st_3.png"}));
    // A two-frame boss cycles in 0.6 s.
    auto boss = Util::buildAnimViaName("ani_201");
    ASSERT_TRUE(boss);
    // Two frames at the catalogue's 0.3 s each; the tolerance absorbs float rounding.
    EXPECT_NEAR(boss->duration(), 0.6f, 1e-5);

    // A pet name without a row builds nothing, and nothing is asked of the caches.
    const size_t askedBefore = engine::SpriteFrameCache::instance().requested().size();
    // Both the build and the cached lookup must come back empty. The request count taken
    // beforehand would grow if either had asked the sprite frame cache for a picture.
    EXPECT_FALSE(Util::buildAnimViaName("xiaolong"));
    EXPECT_FALSE(Util::getAnimViaName("xiaolong"));
    EXPECT_EQ(engine::SpriteFrameCache::instance().requested().size(), askedBefore);
}

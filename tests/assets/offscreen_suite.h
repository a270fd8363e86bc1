#pragma once
// A test suite that draws the generated assets into one offscreen 480 x 800
// target, with the asset root at the build tree.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "asset_test_util.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace assettest {

class OffscreenSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        useDummyDrivers();
        SDL_Init(SDL_INIT_VIDEO);
        renderer_ = engine::Renderer::createOffscreen(480, 800);
        engine::setCurrentRenderer(renderer_.get());
        engine::FileUtils::instance().setAssetRoot(ASSET_BUILD_ROOT);
    }
    static void TearDownTestSuite() {
        engine::SpriteFrameCache::instance().clear();
        engine::TextureCache::instance().clear();
        engine::setCurrentRenderer(nullptr);
        renderer_.reset();
    }

    static inline std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace assettest

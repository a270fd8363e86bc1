// The play scene drawn only where it changed shows, frame by frame, exactly
// what drawing every frame whole shows: the level's rise, the launcher,
// flights, pops, falls, scores and the win screens.
#include <cstring>

#include <SDL.h>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "play_fixture.h"

using namespace game;

namespace {

class PlayChangedFrames : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        whole_ = engine::Renderer::createOffscreen(480, 800);
        changed_ = engine::Renderer::createOffscreen(480, 800);
    }
    void TearDown() override {
        whole_.reset();
        changed_.reset();
        PlayTest::TearDown();
    }

    // Steps one frame, draws it both ways and compares the pixels.
    void frame() {
        auto& d = engine::Director::instance();
        d.step(1.f / 60);
        whole_->beginFrame();
        d.drawScene(*whole_);
        whole_->endFrame();
        drawn_ += changed_->drawChanged([&] { d.drawScene(*changed_); }) ? 1 : 0;
        long long px = 0;
        for (const SDL_Rect& a : changed_->changedAreas()) px += static_cast<long long>(a.w) * a.h;
        if (px > 0 && px < 480 * 800) ++partial_;
        const SDL_Surface* a = whole_->outputSurface();
        const SDL_Surface* b = changed_->outputSurface();
        for (int y = 0; y < a->h; ++y) {
            if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                            static_cast<const uint8_t*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4)) {
                ADD_FAILURE() << "frame " << frames_ << " differs from row " << y;
                break;
            }
        }
        ++frames_;
    }
    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9 && !HasFailure(); t += 1.0 / 60) frame();
    }

    std::unique_ptr<engine::Renderer> whole_, changed_;
    int frames_ = 0, drawn_ = 0, partial_ = 0;
};

TEST_F(PlayChangedFrames, MatchWholeFramesThroughALevelWon) {
    useFixture(1, "play_key_behind_group.txt");
    open(1, 2, 2, 5);
    frames(3);  // the rise and the launcher's first bubble
    ASSERT_TRUE(touchFlag && readyGoFlag);
    shoot(90);
    frames(3);
    shoot(90);  // on to the key: the level is won
    frames(4);
    EXPECT_GT(partial_, 10) << "most changed frames redraw only part of the screen";
    EXPECT_GT(drawn_, partial_);
}

}  // namespace

/*
 * Tests two host classes in this process: the desktop host's call log, and the conversion of SDL
 * pointer events into engine touches. The first test makes host calls under a fixed clock and
 * reads the log back as JSON. The input tests hand built SDL events straight to PointerInput, with
 * a touch-enabled layer in the running scene writing what reaches it into a list of strings.
 * Director, clock and writable path are shared through the engine, so each setup puts its own in
 * place first.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "foundation/InfoConst.h"
#include "host/DesktopHost.h"
#include "host/Input.h"

namespace fs = std::filesystem;

namespace {

// Expects one complete JSON value per line: a blank or broken line makes parse throw, which fails
// the calling test. A file that cannot be opened gives an empty list, caught by the caller's size
// check.
std::vector<nlohmann::json> readLog(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(DesktopHost, RecordsHostCallsAsJsonLinesAndAnswersTheScreenRequestOnTheNextFrame) {
    fs::path dir = fs::temp_directory_path() / ("bubblesea-host-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::FileUtils::instance().setWritablePath(dir.string());
    auto clock = std::make_shared<engine::ManualClock>(1767182400);  // 2025-12-31, noon UTC
    engine::setClock(clock);

    int asked = 0;
    // The callback stands in for the screen query. It counts its calls through a captured
    // reference, so the test can tell when the host asks and how often.
    host::DesktopHost h(4, 1, [&] {
        ++asked;
        return std::pair<int, int>{600, 1000};
    });
    EXPECT_EQ(h.getAdsServerConfig(), 4);
    h.showAdsWithScene("zanting");
    h.testTallySelfEvent("lev12");
    h.testAndroidActiveCount(game::sdkType.activeUser);
    h.hostCommand(game::sdkType.moregame);
    h.hostCommand(game::sdkType.phoneMetrics);
    EXPECT_EQ(asked, 0) << "the screen report must wait for the next frame";
    h.beginFrame();
    h.beginFrame();  // one request, one answer
    EXPECT_EQ(asked, 1);

    auto log = readLog(h.logPath());
    // Five calls made above plus the answer written during beginFrame make six; getAdsServerConfig
    // leaves no line. The assertion stops the test here on a mismatch, as the loop below indexes
    // the log by position.
    ASSERT_EQ(log.size(), 6u);
    // The inner braces build JSON arrays, so even a single argument is compared as a one-element
    // array. In the last entry, 202512311 is the clock's date, 20251231, followed by a 1, and then
    // come the width and height from the callback.
    const std::vector<std::pair<std::string, nlohmann::json>> want = {
        {"showAdsWithScene", {"zanting"}},
        {"testTallySelfEvent", {"lev12"}},
        {"testAndroidActiveCount", {game::sdkType.activeUser}},
        {"hostCommand", {game::sdkType.moregame}},
        {"hostCommand", {game::sdkType.phoneMetrics}},
        {"androidFbLoginSuc", {202512311LL, 600, 1000}},
    };
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log[i]["time"], 1767182400) << i;
        EXPECT_EQ(log[i]["call"], want[i].first) << i;
        EXPECT_EQ(log[i]["args"], want[i].second) << i;
    }
    engine::setClock(nullptr);
    fs::remove_all(dir);
}

// A layer that records every touch it gets, in design coordinates.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        renderer_ = engine::Renderer::createOffscreen(480, 800);
        ASSERT_TRUE(renderer_);
        auto scene = engine::Scene::create("input");
        auto layer = engine::Layer::create();
        layer->setTouchEnabled(true);
        layer->onTouchBegan([this](const engine::Touch& t) {
            note("began", t);
            return true;
        });
        layer->onTouchMoved([this](const engine::Touch& t) { note("moved", t); });
        layer->onTouchEnded([this](const engine::Touch& t) { note("ended", t); });
        layer->onTouchCancelled([this](const engine::Touch& t) { log_.push_back("cancelled"); });
        scene->addChild(layer);
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().step(0.f);
        // PointerInput gets a plain pointer, so renderer_ must outlive it; TearDown therefore
        // resets input_ first and shuts SDL down last.
        input_ = std::make_unique<host::PointerInput>(nullptr, renderer_.get());
    }
    void TearDown() override {
        engine::Director::instance().reset();
        input_.reset();
        renderer_.reset();
        SDL_Quit();
    }
    // Rounds to whole numbers so that tests can compare exact strings despite float coordinates.
    void note(const char* what, const engine::Touch& t) {
        char buf[64];
        snprintf(buf, sizeof buf, "%s %.0f %.0f", what, t.location.x, t.location.y);
        log_.push_back(buf);
    }
    // Fills the union member that matches the type. The motion event's button state stays zero, so
    // a drag can't be recognised from that event alone, only from the press before it.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Finger positions are fractions of the surface, from 0 to 1, unlike the mouse's pixels. The
    // default touch id is an ordinary device, distinct from SDL_MOUSE_TOUCHID.
    static SDL_Event finger(Uint32 type, float x, float y, SDL_TouchID touch = 7, SDL_FingerID id = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<host::PointerInput> input_;
    std::vector<std::string> log_;
};

// The surface is 800 high and y is flipped: 0 becomes 800, 200 becomes 600 and 800 becomes 0,
// while x is unchanged.
TEST_F(InputTest, MouseBecomesTouchesInDesignSpaceWithYUp) {
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 240, 0));
    input_->handle(mouse(SDL_MOUSEMOTION, 120, 200));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, 0, 800));
    input_->handle(mouse(SDL_MOUSEMOTION, 10, 10));  // no button held: no touch
    EXPECT_EQ(log_, (std::vector<std::string>{"began 240 800", "moved 120 600", "ended 0 0"}));
}

// On 480 by 800, the finger at (0.5, 0.25) lands at x 240 and y 800 - 200 = 600.
TEST_F(InputTest, TouchReachesTheGameOnceThoughSdlCopiesItAsMouse) {
    // SDL sends a finger and a synthesised mouse copy of it; only one touch may result.
    input_->handle(finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 240, 200, SDL_TOUCH_MOUSEID));
    input_->handle(finger(SDL_FINGERMOTION, 0.25f, 0.5f));
    input_->handle(mouse(SDL_MOUSEMOTION, 120, 400, SDL_TOUCH_MOUSEID));
    input_->handle(finger(SDL_FINGERDOWN, 0.9f, 0.9f, 7, 2));  // a second finger is not a second touch
    input_->handle(finger(SDL_FINGERUP, 0.25f, 0.5f));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, 120, 400, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(log_, (std::vector<std::string>{"began 240 600", "moved 120 400", "ended 120 400"}));
}

// The reverse case: the copies carry SDL_MOUSE_TOUCHID and must add nothing to the log.
TEST_F(InputTest, MouseReachesTheGameOnceThoughSdlCopiesItAsTouch) {
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 240, 400));
    input_->handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    input_->handle(finger(SDL_FINGERUP, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, 240, 400));
    EXPECT_EQ(log_, (std::vector<std::string>{"began 240 400", "ended 240 400"}));
}

TEST_F(InputTest, CancelEndsAHeldTouchOnlyOnce) {
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    input_->cancel();
    input_->cancel();
    input_->handle(mouse(SDL_MOUSEBUTTONUP, 10, 10));  // already over
    // Guards the index below; the two entries are the press and one cancellation.
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[1], "cancelled");
}

}  // namespace

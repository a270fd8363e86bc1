/*
 * Gives each test built on it the same starting state: an empty writable folder, a hand-set clock
 * and reset game globals. SetUp puts the clock and the folder in place before it resets the game
 * and starts its modules, and TearDown resets the game again and deletes the folder. The file
 * helpers work inside that folder, so they are of use only between the two.
 */
#pragma once
// A clean game in a fresh writable directory, with a clock set by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "foundation/Host.h"
#include "foundation/InfoConst.h"
#include "foundation/Main.h"

namespace fs = std::filesystem;

class FoundationTest : public ::testing::Test {
protected:
    // 2026-12-31 12:00:00 UTC
    static constexpr int64_t kNow = 1798718400;

    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        clock_ = std::make_shared<engine::ManualClock>(kNow);
        engine::setClock(clock_);
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("bubblesea-f1-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::FileUtils::instance().setWritablePath(dir_.string());
        engine::Director::instance().reset();
        game::resetGame();
        game::Main::initModules();
    }

    void TearDown() override {
        engine::Director::instance().reset();
        game::setHostApi(nullptr);
        game::resetGame();
        engine::setClock(nullptr);
        std::error_code ec;
        // The error_code form does not throw, so a folder that can't be removed does not fail the
        // test.
        fs::remove_all(dir_, ec);
    }

    // Draws into one 480 x 800 offscreen target shared by every test of the run.
    static void useOffscreenRenderer() {
        static std::unique_ptr<engine::Renderer> renderer = [] {
            SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return engine::Renderer::createOffscreen(480, 800);
        }();
        engine::setCurrentRenderer(renderer.get());
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write(const std::string& name, const std::string& text) const {
        // A failed ASSERT_TRUE returns from this helper only; the calling test runs on, marked as
        // failed.
        ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomic(path(name), text));
    }

    std::string read(const std::string& name) const {
        auto t = engine::FileUtils::instance().readFile(path(name));
        // The marker text lets a test tell an unreadable file from an empty one.
        return t ? *t : std::string("<missing>");
    }

    // Names of the files in the writable directory that start with a prefix.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        return out;
    }

    std::shared_ptr<engine::ManualClock> clock_;
    fs::path dir_;
};

#pragma once
// A level for the timer and button tests: a board far from the warning
// zone, the first-time cards already seen, and helpers that read the sounds
// played and the running registry timers.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelTimers.h"
#include "board/PlayButtons.h"
#include "engine/Audio.h"
#include "foundation/InfoIntro.h"
#include "play_fixture.h"

class LevelTimersTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        for (int code : game::InfoIntro::newBubbleCodes())
            game::setInfoInt("x_intro_bub" + std::to_string(code), 1);
        game::saveInfoSep();
    }

    // A board of `lines` rows: base colours, with the given codes at cell indexes.
    static std::string board(int lines, const std::vector<std::pair<int, int>>& at = {}) {
        std::vector<int> cells(static_cast<size_t>(lines * 9));
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = 1 + static_cast<int>(i % 4);
        for (auto [idx, code] : at) cells[static_cast<size_t>(idx - 1)] = code;
        std::string balls;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i) balls += ',';
            balls += std::to_string(cells[i]);
        }
        return R"({"levballs":{"lines":)" + std::to_string(lines) + R"(,"oneline":9,"balls":[)" + balls + "]}}";
    }

    // Opens a level of that board and waits until the first bubble is on the launcher.
    void play(const std::string& text, int area = 2, int place = 1, int running = 20) {
        useLevelText(60, text);
        open(60, area, place, running);
        ASSERT_TRUE(untilReady());
    }

    // Keeps the board where it is: no descent and no lose test (as during a push).
    static void holdBoard() {
        game::waveFlag = false;
        game::speNums.moveDis = 0;
    }

    static void stepBy(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) engine::Director::instance().step(0.01f);
    }

    static int played(const std::string& effect) {
        const auto& list = engine::Audio::instance().recentEffects();
        return static_cast<int>(std::count(list.begin(), list.end(), game::REPATHEF + effect));
    }
    static void clearSounds() { engine::Audio::instance().clearRecent(); }

    static bool running(const char* handleName) { return game::runningTimersDump().contains(handleName); }
    static double intervalOf(const char* handleName) {
        auto t = game::runningTimersDump();
        return t.contains(handleName) ? t[handleName].get<double>() : -1;
    }
};

#pragma once
// Small helpers shared by the board rule tests: a board from a list of codes
// and a clean slate of the scores and tallies the rules touch.
#include <pthread.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "board/Board.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/RateImpl.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include <gtest/gtest.h>

namespace boardtest {

inline void cleanSlate() {
    game::InfoLevs::init();
    game::resetBoard();
    game::resetPoints();
    game::curScores = 0;
    game::seaAltarScore = 0;
    game::conNum = 1;
    game::speNums.scoreSingle = 100;
    game::infoAll = {};
    game::wavePropNum = 0;
    game::all_lev_fail_flag = false;
    game::limit_sea = false;
    game::retryLev = 20;
    game::seqTable.clear();
    game::compareColor = 0;
}

// A board of `lines` rows filled from `balls` (row by row, 0 = empty),
// placed at its start position.
inline void boardOf(int lines, const std::vector<int>& balls) {
    cleanSlate();
    game::LevelFile lf;
    lf.lines = lines;
    lf.balls = balls;
    game::GameImpl::fillBoard(lf);
}

// `rows` rows of nine cells, each cell taken from `row` (9 codes).
inline std::vector<int> repeatRow(int rows, const std::vector<int>& row) {
    std::vector<int> out;
    for (int r = 0; r < rows; ++r) out.insert(out.end(), row.begin(), row.end());
    return out;
}

inline int codeAt(int idx) {
    auto b = game::sours.at(idx);
    return b ? b->bubColor : 0;
}

// Runs fn on a thread with a small stack (256 KB), where a walk that recursed
// once per bubble of a tall board would overflow.
inline void runOnSmallStack(std::function<void()> fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto body = [](void* p) -> void* {
        (*static_cast<std::function<void()>*>(p))();
        return nullptr;
    };
    pthread_create(&thread, &attr, body, &fn);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Sizes that are exact in binary, so that equal distances are exactly equal.
class BoardExactGrid : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {game::bub_width, game::bub_height, game::_x_py};
        game::bub_width = 48;
        game::bub_height = 40;
        game::_x_py = 12;
        cleanSlate();
    }
    void TearDown() override {
        game::bub_width = saved_[0];
        game::bub_height = saved_[1];
        game::_x_py = saved_[2];
        cleanSlate();
    }
    std::array<double, 3> saved_{};
};

}  // namespace boardtest

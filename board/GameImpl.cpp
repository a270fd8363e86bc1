/*
 * Carries a level's result into the save record and keeps the gold, lives and advert timers that
 * live there. Util::saveAll folds through culateScore and then writes, while updateGoldDiam and
 * updateHp change the record and write it themselves. Lives come back by comparing the clock with
 * a saved stamp, which the countdown texts read without changing.
 */
#include "board/GameImpl.h"

#include <algorithm>
#include <cstdio>

#include "board/GameLayer.h"
#include "board/Points.h"
#include "engine/Platform.h"
#include "foundation/Bridge.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "levelflow/LevLarLayer.h"

namespace game {

namespace {

void capGold() {
    if (infoInt("x_gold") > goldNumLimit) setInfoInt("x_gold", goldNumLimit);
}

}  // namespace

void GameImpl::culateScore() {
    if (limit_sea) return;
    const int area = largeLevel, p = cur_LevNum;
    if (all_lev_suc_flag) starNums(curScores);
    if (mainScoreLabel_two && mainScoreLabel_two->isVisible())
        mainScoreLabel_two->setString(std::to_string(curScores));
    // The level's amounts are added and infoAll is left as it is, so a second fold of the same
    // level adds them again; levelFoldCount lets callers notice that. The sum is taken in long
    // long, before the cap.
    setInfoInt("x_gold", static_cast<long long>(infoInt("x_gold")) + infoAll.gold);
    capGold();
    setInfoInt("x_energy", static_cast<long long>(infoInt("x_energy")) + infoAll.energy);
    setInfoInt("x_waveNum", static_cast<long long>(infoInt("x_waveNum")) + infoAll.waveNum);
    if (area >= 1 && p >= 1) {
        setAreaEntry(area, "curScore", p, curScores);
        if (curScores > areaEntry(area, "maxScore", p)) {
            setAreaEntry(area, "maxScore", p, curScores);
            if (mainBestLabel_two) mainBestLabel_two->setString(std::to_string(curScores));
        }
    }
    std::string today = InfoGame::todayText();
    if (!infoSours.contains("x_today") || !infoSours["x_today"].is_string() ||
        infoSours["x_today"].get<std::string>() != today) {
        // The new date is stored whether or not the activity count is sent.
        if (infoSours.contains("x_active_flag") && infoInt("x_active_flag") == 0)
            androidActiveCount(sdkType.activeUser);
        infoSours["x_today"] = today;
    }
    if (area >= 1 && p >= 1) {
        if (all_lev_suc_flag) setAreaEntry(area, "finishInfo", p, 1);
        auto& m = areaRecord(area);
        int nine = m.contains("x_nineopen") && m["x_nineopen"].is_number() ? m["x_nineopen"].get<int>() : 0;
        // Filled while the stored value is missing, not a number or 0; a non-zero value stays.
        if (nine == 0) m["x_nineopen"] = x_nineopen;
        if (infoAll.starNum > areaEntry(area, "starNum", p)) setAreaEntry(area, "starNum", p, infoAll.starNum);
    }
}

void Util::saveAll() {
    // Counted per level, so that the return paths can keep to one fold.
    if (levelFoldGeneration != playGeneration) {
        levelFoldGeneration = playGeneration;
        levelFoldCount = 0;
    }
    ++levelFoldCount;
    GameImpl::culateScore();
    saveInfoSep();
}

void GameImpl::useCleanScoreTool(int i) {
    if (i == 1) {
        // With a step of 50, 100 becomes 150, and a repeated call with 1 stacks to 200; the other
        // branch sets 2 * 50 whatever came before.
        speNums.scoreSingle += speNums.addScore;
        scoreAddFlag = true;
    } else {
        speNums.scoreSingle = 2 * speNums.addScore;
        scoreAddFlag = false;
    }
}

void updateGoldDiam(long long gold) {
    // Only the upper end is clamped; a negative amount is simply taken off.
    setInfoInt("x_gold", std::min<long long>(static_cast<long long>(infoInt("x_gold")) + gold, goldNumLimit));
    saveInfoSep();
}

void updateHp(int k, const std::string& str) {
    const int M = speNums.hpTwo;
    const int64_t now = engine::nowSeconds();
    const int64_t since = static_cast<int64_t>(infoInt("x_HP_second"));
    if (str == "upd" && now < since) return;
    int hp = infoInt("x_HP");
    bool changed = false;
    if (k == hpNeedTimes.addHP) {
        if (hp >= M) return;
        setInfoInt("x_HP", hp + 1);
        changed = true;
    } else if (k == hpNeedTimes.delHP) {
        if (hp <= 0) return;
        setInfoInt("x_HP", hp - 1);
        // The regeneration clock starts when lives drop just below full. Further losses keep the
        // running stamp, so time already waited is not lost.
        if (hp - 1 == M - 1) setInfoInt("x_HP_second", now);
        changed = true;
    } else if (k == hpNeedTimes.updHP) {
        if (hp >= M || now < since) return;
        int64_t T = hpNeedTimes.of(std::max(hp, 0) + 1);
        if (now - since < T) return;
        // The stamp moves on by T, not to now, so spare time counts towards the next life. With
        // since 1000, T 600 and now 1900, one life is added and the stamp becomes 1600, leaving
        // 300 seconds already served. Each call adds one life at most.
        setInfoInt("x_HP_second", since + T);
        setInfoInt("x_HP", hp + 1);
        changed = true;
    }
    if (!changed) return;
    saveInfoSep();
    if (str != "suc") {
        if (mainGameFlag) Util::calSaveLoadScore();
        else saveInfoSep();
    }
    LevLarLayer::upHpItem();
}

std::string countdownText(int64_t s) {
    if (s <= 0) return "00 : 00";
    char buf[32];
    // Minutes are not folded into hours: 125 gives "02 : 05" and 3725 gives "62 : 05".
    std::snprintf(buf, sizeof buf, "%02lld : %02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
    return buf;
}

std::string GameImpl::getHpTimeStr() {
    int hp = infoInt("x_HP");
    if (hp >= speNums.hpTwo) return "00 : 00";
    const int64_t since = static_cast<int64_t>(infoInt("x_HP_second"));
    int64_t gone = engine::nowSeconds() - since;
    int64_t T = hpNeedTimes.of(std::max(hp, 0) + 1);
    // A clock set back before the stamp and a life that is already due both read as zero; updateHp
    // is what grants the life.
    if (gone < 0 || gone >= T) return "00 : 00";
    return countdownText(T - gone);
}

int64_t GameImpl::adRemainSeconds() {
    const int64_t stamp = static_cast<int64_t>(infoInt("x_ad_second"));
    int64_t left = scheTime.adScheTime - (engine::nowSeconds() - stamp);
    // Exactly 0 seconds left still answers 0, and -1 comes a second later; countdownText shows
    // both as "00 : 00".
    return left >= 0 ? left : -1;
}

std::string GameImpl::getAdTimeStr() { return countdownText(adRemainSeconds()); }

}  // namespace game

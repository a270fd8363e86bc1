/*
 * Keeps the points, combo, energy and wave-ball counts of a level. A removal calls conTimeChange
 * first, scores its bubbles through addScore and getThisLinkScore, then asks isConTime whether
 * comboBonus applies. Changes reach the HUD through hooks that may be unset, so they are tested
 * before the call.
 */
#include "board/Points.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/BoardScan.h"
#include "board/SaveLink.h"
#include "engine/Platform.h"

namespace game {

void resetPoints() {
    thisScore = 0;
    conTimeArray = {0, 0};
    barGamePer = 0;
    isGold = isEnergy = isInScore = false;
    isEmpty = all_isFireFlag = false;
}

void addPoints(int& score, long long amount) {
    long long sum = static_cast<long long>(score) + amount;
    score = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// With P = 10, five linked bubbles score 10, 10, 10, 20 and 30, in all 80; five dropped ones score
// 10 to 50, in all 150.
long long scoreOf(int i, std::string_view kind, int P) {
    if (kind == "link") return i <= 3 ? P : static_cast<long long>(i - 2) * P;
    if (kind == "drop") return static_cast<long long>(i) * P;
    if (kind == "inScore") return speNums.inScore;
    return 0;
}

void addScore(int i, std::string_view kind, int count) {
    long long amount = scoreOf(i, kind, speNums.scoreSingle);
    addPoints(curScores, amount);
    addPoints(seaAltarScore, amount);
    // Progress is worked out once, at the last bubble; a count of -2 skips it.
    if (count == -2 || i != count) return;
    if (controlTwoCurScoreHook) controlTwoCurScoreHook();
    int left = GameImpl::noEmptySoursNum();
    if (startSoursLen > 0) {
        // Rounding up keeps the bar below 100 while a bubble stands: 13 left of 40 is 32.5, taken
        // as 33, which gives 67.
        barGamePer = 100 - static_cast<int>(std::ceil(static_cast<double>(left) / startSoursLen * 100));
    } else {
        // A level that started with no bubble: all is cleared while none stands.
        barGamePer = left == 0 ? 100 : 0;
    }
}

void getThisLinkScore(int i) { addPoints(thisScore, scoreOf(i, "link", speNums.scoreSingle)); }

void conTimeChange() {
    conTimeArray[0] = conTimeArray[1];
    conTimeArray[1] = engine::nowSeconds();
}

int comboPushHeight(int combo) { return speNums.v + speNums.upV * (std::min(combo, 5) - 1); }

// Raises conNum, so call it once for a removal, after conTimeChange. A clock set back gives a
// negative gap and restarts the combo.
bool isConTime() {
    conNum += 1;
    int64_t gap = conTimeArray[1] - conTimeArray[0];
    if (gap >= 0 && gap <= speNums.conTime) {
        if (conBallHook) conBallHook(comboPushHeight(conNum));
        return true;
    }
    conNum = 1;
    return false;
}

long long comboBonus() { return static_cast<long long>(std::min(conNum, 5)) * thisScore; }

void goldAdd() { infoAll.gold += goldBase; }

int energyPerWave(int upgradeValue) {
    // An upgrade worth 6 or more would ask for no energy at all and hand out a
    // wave ball for every energy, or divide the bar by zero: one is the floor.
    return std::max(1, speNums.energyNum - upgradeValue);
}

void energyAdd() {
    int E = energyPerWave(SaveLink::energyUpgradeValue());
    infoAll.energy += 1;
    int saved = SaveLink::savedEnergy();
    if (saved + infoAll.energy >= E) {
        infoAll.waveNum += 1;
        // The level's own energy can go below zero: with E = 10, 6 saved and 4 earned, it becomes
        // -6, and the sum with the saved energy is 0.
        infoAll.energy -= E;
        energyAllDeal();
    }
    int per = static_cast<int>(std::ceil(static_cast<double>(infoAll.energy + saved) / E * 100));
    barPer = per;
    if (per >= 0 && per <= 100 && changBarPerHook) changBarPerHook(per);
}

int energyAllDeal() {
    int n = SaveLink::savedWaveNum() + infoAll.waveNum + wavePropNum;
    if (energyAllDealHook) energyAllDealHook(n);
    return n;
}

void waveSub() {
    // Bought balls go first, then those earned in the level, then the saved ones.
    if (wavePropNum >= 1) {
        wavePropNum -= 1;
        energyAllDeal();
    } else if (infoAll.waveNum >= 1) {
        infoAll.waveNum -= 1;
        energyAllDeal();
    } else if (SaveLink::savedWaveNum() >= 1) {
        SaveLink::setSavedWaveNum(SaveLink::savedWaveNum() - 1);
        energyAllDeal();
    }
    SaveLink::saveInfo();
}

bool isWaveEnough() {
    return wavePropNum >= 1 || infoAll.waveNum >= 1 || SaveLink::savedWaveNum() + infoAll.waveNum >= 1;
}

// Also stores the stars; the lowest answer is 1.
int starNums(int score) {
    auto [s2, s3] = SaveLink::starThresholds();
    int stars = score >= s3 ? 3 : score >= s2 ? 2 : 1;
    infoAll.starNum = stars;
    stars_tmp = stars;
    return stars;
}

int getSepLargeAllStars() { return SaveLink::areaStarsSum(largeLevel); }

}  // namespace game

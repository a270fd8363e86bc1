#pragma once
// Points, combos, stars, gold, energy and wave balls of a level. All points
// go through addScore; curScores, conNum and seaAltarScore live in
// foundation/InfoConst.h.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace game {

inline int thisScore = 0;                            // points of the current removal, no bonus
inline std::array<int64_t, 2> conTimeArray{0, 0};   // older, newer removal stamp (whole seconds)
inline int barGamePer = 0;                           // share of the starting bubbles cleared

// Collection marks of the level (cleared when a level starts) and of the shot.
inline bool isGold = false, isEnergy = false, isInScore = false;
inline bool isEmpty = false, all_isFireFlag = false;

// What the play scene hangs on the scoring rules; each may stay empty.
inline std::function<void()> controlTwoCurScoreHook;  // a scoring sequence ended: run the ticker
inline std::function<void(int h)> conBallHook;       // push the board up by h (combo)
inline std::function<void(int waves)> energyAllDealHook;  // show the wave balls held
inline std::function<void(int per)> changBarPerHook;      // animate the energy bar

// Puts every value above back to its level-start state.
void resetPoints();

// Adds points to a score, stopping at the largest int instead of wrapping.
void addPoints(int& score, long long amount);

// Points of one bubble at place i of a sequence of the kind, with P per bubble.
long long scoreOf(int i, std::string_view kind, int P);
// Adds the points of place i; a count of -2 is a call outside any sequence,
// and i == count ends the sequence.
void addScore(int i, std::string_view kind, int count);
void getThisLinkScore(int i);

void conTimeChange();
bool isConTime();
// Height of the combo push for a combo count.
int comboPushHeight(int combo);
// The bonus of the current removal when it continues a combo.
long long comboBonus();

void goldAdd();
// Energy needed for one wave ball with the energy upgrade's value; never below 1.
int energyPerWave(int upgradeValue);
void energyAdd();
int energyAllDeal();
void waveSub();
bool isWaveEnough();

// Stars of a won level from its points (thresholds of its table row).
int starNums(int score);
int getSepLargeAllStars();

}  // namespace game

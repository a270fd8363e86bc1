#pragma once
// What the board rules read and write of the save records and the per-level
// tables, gathered in one place so that the rules stay small.
#include <utility>

namespace game::SaveLink {

// Upgrades the board rules look at.
enum class Upgrade { bombRes, vRes1, steelDis, iceTime, waveRes, eneryRes };

bool upgradeBought(Upgrade u);
// The energy upgrade's effect value; 0 while it is not bought.
int energyUpgradeValue();

int savedEnergy();
int savedWaveNum();
void setSavedWaveNum(int n);
void saveInfo();

// (s2, s3) of the current level's table row, the row capped at 192.
std::pair<int, int> starThresholds();
// The best stars of every place of an area added up.
int areaStarsSum(int area);
// Sets "x_unlock_bub" + code to 1 where the record holds 0 there; a field the
// record lacks stays absent.
void setUnlockMark(int code);

}  // namespace game::SaveLink

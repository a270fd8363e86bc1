/*
 * Translates the board rules' questions into lookups in the save record and the level tables.
 * Upgrades go through one mapping from enum to table entry. Fields read directly from the record
 * are checked for presence and type first, so a missing one counts as 0 or is left alone.
 */
#include "board/SaveLink.h"

#include <algorithm>
#include <string>

#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoScore.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"

namespace game::SaveLink {

static int entryOf(Upgrade u) {
    switch (u) {
        case Upgrade::bombRes: return strengthSeq.bombRes;
        case Upgrade::vRes1: return strengthSeq.vRes1;
        case Upgrade::steelDis: return strengthSeq.steelDis;
        case Upgrade::iceTime: return strengthSeq.iceTime;
        case Upgrade::waveRes: return strengthSeq.waveRes;
        case Upgrade::eneryRes: return strengthSeq.eneryRes;
    }
    return 0;
}

bool upgradeBought(Upgrade u) { return isStrength(entryOf(u)); }
int energyUpgradeValue() { return getStrengthEveryData(strengthSeq.eneryRes); }

int savedEnergy() { return infoInt("x_energy"); }
int savedWaveNum() { return infoInt("x_waveNum"); }
void setSavedWaveNum(int n) { setInfoInt("x_waveNum", n); }
void saveInfo() { saveInfoSep(); }

static int currentTableRow() { return getRetryLevByCurLevNum(); }

std::pair<int, int> starThresholds() {
    int row = std::min(currentTableRow(), 192);
    const ScoreToStar& s = InfoScore::scoreToStar(row);
    return {s.s2, s.s3};
}

int areaStarsSum(int area) {
    if (area < 1 || area > 24) return 0;
    auto rec = infoSours.find("maxLev_" + std::to_string(area));
    if (rec == infoSours.end() || !rec->is_object()) return 0;
    auto stars = rec->find("starNum");
    if (stars == rec->end() || !stars->is_array()) return 0;
    int sum = 0;
    // Places count from 1, and clamping keeps an out-of-range entry from distorting the sum: 3, 5
    // and -1 give 3 + 3 + 0 = 6.
    for (int place = 1; place <= static_cast<int>(stars->size()); ++place)
        sum += std::clamp(areaEntry(area, "starNum", place), 0, 3);
    return sum;
}

void setUnlockMark(int code) {
    std::string key = "x_unlock_bub" + std::to_string(code);
    auto it = infoSours.find(key);
    if (it == infoSours.end() || !it->is_number()) return;
    // A mark that is already nonzero keeps its value. Only the record in memory changes here;
    // writing it out is left to the caller.
    if (it->get<double>() == 0) *it = 1;
}

}  // namespace game::SaveLink

/*
 * Decides from saved progress whether an area or place may be entered, and turns a tap on the map
 * into the opening of an area's list. The progress, star and life checks all give way to
 * limit_off. touchSecLar finds the tapped island, stores it in largeLevel and, when it is both
 * reached and unlocked, hands over to openArea, which closes the touch flag and opens the list
 * once the torch has swelled.
 */
#include "levelflow/LevLarImpl.h"

#include <string>

#include "board/Schedule.h"
#include "engine/Actions.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/Util.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/PopImpl.h"

namespace game::LevLarImpl {

bool isLarLevSeqPass(int area) {
    if (area <= 1 || limit_off) return true;
    if (area > speMaxNums.allLev) return false;
    // A missing or malformed record counts as not won: area 3 stays closed until maxLev_2 holds
    // x_nineopen equal to 1.
    auto it = infoSours.find("maxLev_" + std::to_string(area - 1));
    if (it == infoSours.end() || !it->is_object()) return false;
    auto v = it->find("x_nineopen");
    return v != it->end() && v->is_number() && v->get<double>() == 1;
}

int areaStars(int area) {
    AreaLevels c = areaLevels(area);
    int sum = 0;
    for (int p = 1; p <= c.shown + c.hidden; ++p) sum += areaEntry(area, "starNum", p);
    return sum;
}

bool isPassLargeLevByStars(int area) {
    if (area <= 1 || limit_off) return true;
    // Hidden places count here but not in the map's star counter, so this sum can exceed the
    // figure shown on the island.
    return areaStars(area - 1) >= unlockStarOf(area);
}

int nextLargeLevNeedStars(int area) { return unlockStarOf(area) - areaStars(area - 1); }

bool isPassSmallLev(int place) {
    if (limit_off) return true;
    if (place <= 1) return isLarLevSeqPass(largeLevel);
    return areaEntry(largeLevel, "finishInfo", place - 1) == 1;
}

bool isHP() { return limit_off || infoInt("x_HP") >= 1; }

int allLevNums() {
    bool hiddenOpen = Util::isOpenHideLev();
    int sum = 0;
    for (int a = 1; a <= speMaxNums.allLev; ++a) {
        AreaLevels c = areaLevels(a);
        sum += c.shown + (hiddenOpen ? c.hidden : 0);
    }
    return sum;
}

bool all_top_limit() {
    return tcFlag && larEndFlag && hpBuyFlag && infoInt("x_fresh_hj") == 1 &&
           infoInt("x_fresh_every") == 1 && infoInt("x_fresh_play") == 1;
}

namespace {

bool inBox(float x, float y, int area) {
    Point c = larPots["island" + std::to_string(area)];
    double tx = larPots.num("touch_x"), ty = larPots.num("touch_y");
    // Islands are drawn 60 above their table points, so the box is centred there too; its edges
    // count as inside.
    return c.x - tx <= x && x <= c.x + tx && c.y + 60 - ty <= y && y <= c.y + 60 + ty;
}

void openArea(int area) {
    tallyEntry("largeLev" + std::to_string(area));
    larLevTouchFlag = false;
    if (area == 1 && infoInt("x_fresh_hj") == 0) {
        setInfoInt("x_fresh_hj", 1);
        Util::removeByTagUtil(mapLayer, tagNums.mapLayer.fresh_hj);
        saveInfoSep();
    }
    Audio::soundSelect();
    stopSepSche(larLevHandleId);
    if (mapLayer) {
        if (auto t = mapLayer->getChildByTag(tagNums.mapLayer.torch + area)) {
            t->runAction(engine::sequence({engine::scaleTo(0.15f, 1.5f),
                                           engine::scaleTo(0.1f, 0.7f)}));
        }
    }
    // The delay equals the length of the torch's swell, 0.15 + 0.1 s.
    performWithDelay(0.25f, [] { LevEveryImpl::islandSepEntry(); }, "LevEveryImpl.islandSepEntry");
}

}  // namespace

void touchSecLar(float x, float y) {
    if (!tcFlag) return;
    // The map layer scrolls sideways; taking off its position turns the screen x into a map x.
    float mx = x - (mapLayer ? mapLayer->getPositionX() : 0.f);
    for (int i = 1; i <= speMaxNums.allLev; ++i) {
        if (!inBox(mx, y, i)) continue;
        if (!(larLevTouchFlag && hpBuyFlag && seaLevTouchFlag)) continue;
        // islandSepEntry takes no argument and opens the current area, so this must be set before
        // openArea.
        largeLevel = i;
        bool reached = isLarLevSeqPass(i);
        bool unlocked = isPassLargeLevByStars(i);
        if (i > 1 && reached && !unlocked && tcFlag) {
            Audio::soundSelect();
            PopImpl::noEnoughStars();
            return;
        }
        if (reached && unlocked) {
            openArea(i);
            return;
        }
    }
}

}  // namespace game::LevLarImpl

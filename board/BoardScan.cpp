/*
 * Answers questions about the current board and level: which bubbles and colours are in view,
 * where a special bubble is, which props were chosen. The view scans walk the table from its last
 * cell upward and stop at the first bubble above their limit, which works because a lower index
 * never lies lower on screen. Most functions only read the shared globals, but the boss check and
 * the prop checks also change flags or counts.
 */
#include "board/BoardScan.h"

#include <algorithm>
#include <string>

#include "engine/Platform.h"
#include "foundation/InfoGame.h"
#include "levelflow/LevLarImpl.h"

namespace game {

double screenHeightOfCell(int idx) {
    Hex h = hexOf(idx);
    // Taking off gStartY - startY, the distance descended so far, leaves startY - row *
    // bub_height.
    return new_XY(h.row, h.col).y - (gStartY - startY);
}

std::vector<BubblePtr> getEyeBubs() {
    std::vector<BubblePtr> out;
    double limit = std::min(800.0, startY);
    for (int i = sours.size(); i >= 1; --i) {
        BubblePtr b = sours.at(i);
        if (!b) continue;
        // Reaching the limit ends the walk, since the remaining cells are in the same row or
        // higher. A bubble exactly at the limit is left out here, whereas distinctCodesUpTo keeps
        // it.
        if (screenHeightOfCell(i) >= limit) break;
        out.push_back(b);
    }
    return out;
}

// Distinct codes of the bubbles at or below the given screen height, from the bottom up.
static std::vector<int> distinctCodesUpTo(double limit) {
    std::vector<int> out;
    for (int i = sours.size(); i >= 1; --i) {
        BubblePtr b = sours.at(i);
        if (!b) continue;
        if (screenHeightOfCell(i) > limit) break;
        if (std::find(out.begin(), out.end(), b->bubColor) == out.end()) out.push_back(b->bubColor);
    }
    return out;
}

std::vector<int> searchEye_allBubs() {
    double m = std::min(800.0, startY);
    // When the reference line is at 800 or above, two bubble heights are held back from the top;
    // below that the whole board counts.
    if (m == 800.0) m = 800.0 - 2 * bub_height;
    return distinctCodesUpTo(m);
}

std::vector<int> searchEye_introBubs() {
    // The margin applies even when the whole board is in view, which leaves out rows 1 to 3.
    return distinctCodesUpTo(std::min(800.0, startY) - 4 * bub_height);
}

std::vector<int> searchEye_baseBubs() {
    std::vector<int> out;
    for (int c : searchEye_allBubs())
        if (c >= 1 && c <= 8) out.push_back(c);
    return out;
}

int searchLastNotZero_Pot() {
    for (int i = sours.size(); i >= 1; --i)
        if (sours.peek(i)) return i;
    return 0;
}

int GameImpl::noEmptySoursNum() {
    int n = 0;
    for (int i = 1; i <= sours.size(); ++i)
        if (sours.peek(i)) ++n;
    return n;
}

int GameImpl::genRanBub() {
    std::vector<int> base = searchEye_baseBubs();
    if (base.empty()) return speBubs.empty;
    // The list holds each colour once, so a colour with one bubble in view is as likely as one
    // with twenty.
    return base[engine::Random::instance().range(0, static_cast<int>(base.size()) - 1)];
}

static BubblePtr lastOfColour(bool (*pred)(int)) {
    for (int i = sours.size(); i >= 1; --i) {
        BubblePtr b = sours.at(i);
        if (b && pred(b->bubColor)) return b;
    }
    return nullptr;
}

BubblePtr GameImpl::search_uglyBubs() { return lastOfColour(isNewUgly); }
BubblePtr GameImpl::search_fireBubs() { return lastOfColour(isNewFire); }
bool GameImpl::isHaveFire() { return search_fireBubs() != nullptr; }
BubblePtr GameImpl::searchKeyBub() { return lastOfColour(isBubKey); }

bool isKeyInView() {
    BubblePtr key = GameImpl::searchKeyBub();
    if (!key) return false;
    int idx = cellOf(key);
    // cellOf gives 0 for a bubble that is no longer on the board, and that must not be turned into
    // a height.
    return idx > 0 && screenHeightOfCell(idx) <= 800.0 - 2 * bub_height;
}

bool scanBossEye(bool bossLevel) {
    if (!bossIntroFlag || !bossLevel || !isKeyInView()) return false;
    // The flag is spent only once the key is in view on a boss level, so earlier calls can be
    // repeated and later ones answer false.
    bossIntroFlag = false;
    return true;
}

bool scanKeyEye() { return isKeyInView(); }

Point scoreAwayPosition(double x, double layerY) {
    double h = layerY - (gStartY - startY);
    // Pulls the position in from the edges by 150: x = 60 becomes 210, x = 600 becomes 450, and a
    // height of 760 becomes 610.
    if (x < 100) x += 150;
    else if (x > 540) x -= 150;
    if (h > 750) h -= 150;
    return {x, h};
}

int goodTips(int n) {
    if (n >= 14) return 6;
    if (n >= 12) return 5;
    if (n >= 10) return 4;
    if (n >= 8) return 3;
    if (n >= 6) return 2;
    return 1;
}

static bool emptyFirstSlotOf(int code) {
    for (size_t i = 0; i < propSelected.size(); ++i) {
        if (propSelected[i] == code) {
            // Only the count is zeroed. The code stays in propSelected, so asking again still
            // answers true.
            propUsedNums[i] = 0;
            return true;
        }
    }
    return false;
}

bool is42Score() { return emptyFirstSlotOf(42); }
bool is43Time() { return emptyFirstSlotOf(43); }
bool is44Time() { return emptyFirstSlotOf(44); }

bool is37Wave() {
    for (size_t i = 0; i < propSelected.size(); ++i) {
        if (isWave(propSelected[i])) {
            // Copies the count without using it up; when no wave prop was chosen, wavePropNum
            // keeps its earlier value.
            wavePropNum = propUsedNums[i];
            return true;
        }
    }
    return false;
}

bool GameImpl::isDoor() { return !limit_sea && isDoorLevel(retryLev); }

bool GameImpl::isShowSeaAltar() {
    int area = static_cast<int>(showUIControl.num("fourthUI"));
    return LevLarImpl::isLarLevSeqPass(area) && areaEntry(3, "curScore", 2) > 0;
}

bool isFreshClick() {
    return retryLev == 1 &&
           (infoInt("x_fresh_click1") == 0 || infoInt("x_fresh_click2") == 0 || infoInt("x_fresh_rebound") == 0);
}

bool isPassLev() {
    return largeLevel == speMaxNums.allLev && cur_LevNum == areaLevels(speMaxNums.allLev).shown;
}

}  // namespace game

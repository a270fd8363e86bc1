/*
 * Finds the bubbles that match a shot and takes them off the board with their points. The flood
 * fill sets isFind, getStabBub turns the marks into a list, and the removal calls empty those
 * cells and leave the list in seqTable. Set compareColor and clear old marks before a fill,
 * because a marked bubble stops the walk.
 */
#include "board/LinkImpl.h"

#include "board/BoardScan.h"
#include "board/Points.h"

namespace game {

bool LinkImpl::canRemove(int c) {
    int S = compareColor;
    if (c == S || c == speBubs.mul) return true;
    if (isBase(S) && c == S + 8) return true;
    if (isSplit(S) && c == S - 8) return true;
    if (GameImpl::isLimitBub(c) && GameImpl::isEqualLimitBub(S, c)) return true;
    return false;
}

int LinkImpl::recursionLink2(int row, int col) {
    return floodFrom(row, col, [](Bubble& b) {
        // Testing and marking in one step means a bubble is counted once and the fill ends on
        // closed rings.
        if (b.isFind || !canRemove(b.bubColor)) return false;
        b.isFind = 1;
        return true;
    });
}

std::vector<BubblePtr> LinkImpl::getStabBub() {
    std::vector<BubblePtr> out;
    for (int i = 1; i <= sours.size(); ++i) {
        Bubble* b = sours.peek(i);
        if (b && b->isFind && b->bubColor != speBubs.plate2) out.push_back(sours.at(i));
    }
    return out;
}

void LinkImpl::clearFindMarks() {
    for (int i = 1; i <= sours.size(); ++i)
        if (Bubble* b = sours.peek(i)) b->isFind = 0;
}

// Empties each listed cell and scores it as place m of n, then adds the combo bonus.
static void takeOffAndScore(const std::vector<BubblePtr>& list, bool collect) {
    seqTable = list;
    conTimeChange();
    thisScore = 0;
    int n = static_cast<int>(list.size());
    for (int m = 1; m <= n; ++m) {
        const BubblePtr& b = list[m - 1];
        // The cell must be empty before addScore, which at the last bubble (m == n) counts what is
        // left on the board for the progress bar.
        sours.clearCell(cellOf(b));
        addScore(m, "link", n);
        getThisLinkScore(m);
        if (!collect) continue;
        if (b->bubColor == speBubs.bubGold) {
            goldAdd();
            isGold = true;
        } else if (b->bubColor == speBubs.energy) {
            energyAdd();
            isEnergy = true;
        }
    }
    if (isConTime()) {
        long long bonus = comboBonus();
        addPoints(curScores, bonus);
        addPoints(seaAltarScore, bonus);
    }
}

bool LinkImpl::removeStabBubs(const std::vector<BubblePtr>& group, bool magicShot) {
    if (all_lev_fail_flag) return false;
    seqTable.clear();
    if (group.size() >= 3 || magicShot) {
        takeOffAndScore(group, false);
        return true;
    }
    // The removal times stay as they are, so a removal that still falls within conTime of the last
    // one counts as combo 2.
    conNum = 1;
    return false;
}

bool LinkImpl::bombRemoveStabBubs(const std::vector<BubblePtr>& list) {
    if (all_lev_fail_flag) return false;
    seqTable.clear();
    if (list.empty()) return false;
    takeOffAndScore(list, true);
    return true;
}

bool LinkImpl::fallCheckWanted(bool removed) {
    if (all_lev_suc_flag) return false;
    return removed || isGold || isEnergy || isInScore || isEmpty || all_isFireFlag;
}

}  // namespace game

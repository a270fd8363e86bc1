/*
 * Takes bubbles that have lost their hold off the board. A flood from the anchor row sets isSearch
 * on everything still hanging; one pass over the table then gathers the unmarked bubbles and wipes
 * the marks, and the gathered ones are cleared, scored and collected. A fallen door closes its
 * pair and starts a second pass.
 */
#include "board/DropImpl.h"

#include <algorithm>

#include "board/BoardScan.h"
#include "board/Points.h"

namespace game {

int DropImpl::anchorRow() {
    int last = searchLastNotZero_Pot();
    if (last == 0) return 1;
    // A lowest bubble in row 20 gives row 5; one in row 12 would give -3 and is held at 1.
    return std::max(1, hexOf(last).row - 15);
}

int DropImpl::recursionDrop2(int row, int col) {
    return floodFrom(row, col, [](Bubble& b) {
        // Refusing a marked bubble keeps it from being counted again when several anchor cells
        // lead to it.
        if (b.isSearch) return false;
        b.isSearch = 1;
        return true;
    });
}

static void closeDoors() {
    if (DropImpl::closeDoorsHook) {
        DropImpl::closeDoorsHook();
        return;
    }
    for (int i = 1; i <= sours.size(); ++i)
        if (BubblePtr b = sours.at(i); b && b->bubColor == speBubs.bubDoor) sours.clearCell(i);
}

static std::vector<BubblePtr> fallCheck(bool doorsMayClose) {
    int anchor = DropImpl::anchorRow();
    extendSours(cellIndex(anchor, colNum));
    for (int c = 1; c <= colNum; ++c)
        if (sours.peek(cellIndex(anchor, c))) DropImpl::recursionDrop2(anchor, c);

    std::vector<BubblePtr> falling;
    bool doorFell = false;
    for (int i = 1; i <= sours.size(); ++i) {
        Bubble* b = sours.peek(i);
        if (!b) continue;
        if (!b->isSearch && !isBubKey(b->bubColor)) {
            // A fallen door closes its pair once the rest has fallen; it is not
            // a falling bubble itself, so no list is ever walked twice.
            if (b->bubColor == speBubs.bubDoor) doorFell = true;
            else falling.push_back(sours.at(i));
        }
        // The marks have to be gone before the next check, whose flood would otherwise stop at
        // them.
        b->isSearch = 0;
    }

    int n = static_cast<int>(falling.size());
    for (int m = 1; m <= n; ++m) {
        const BubblePtr& b = falling[m - 1];
        if (b->bubColor == speBubs.energy) isEnergy = true;
        sours.clearCell(cellOf(b));
        addScore(m, "drop", n);
    }
    for (const BubblePtr& b : falling) {
        if (b->bubColor == speBubs.bubGold) {
            goldAdd();
            isGold = true;
        } else if (b->bubColor == speBubs.energy) {
            energyAdd();
        }
    }

    if (doorFell && doorsMayClose) {
        closeDoors();
        // Passing false ends the recursion here: this second pass closes no doors.
        std::vector<BubblePtr> more = fallCheck(false);
        falling.insert(falling.end(), more.begin(), more.end());
    }
    return falling;
}

std::vector<BubblePtr> DropImpl::recursionStart() { return fallCheck(true); }

}  // namespace game

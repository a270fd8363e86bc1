/*
 * Decides when a level is lost or won and runs the closing steps of both. isFail compares the
 * lowest bubble with the lines of linePot, in screen height, and on a loss goes through fail to
 * the result layer. keyDeal opens the win: it takes the key off and shows the points, then suc
 * scores the bubbles left and hands over to seaLayerWon or introOnly_speBubs. all_lev_suc_flag and
 * all_lev_fail_flag steer the shared steps, so they are set before removeRunningBubble is called.
 */
#include "board/LevelEnd.h"
#include "extras/PlayCopy.h"

#include "board/BoardScan.h"
#include "board/GameImpl.h"
#include "board/GameLayer.h"
#include "board/Launcher.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/RateImpl.h"
#include "board/Removal.h"
#include "board/ResImpl.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "extras/PetImpl.h"
#include "foundation/Audio.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoSpeed.h"
#include "foundation/Util.h"
#include "levelflow/SucFailLayer.h"
#include "specials/PlayEffects.h"
#include "specials/Gifts.h"
#include "specials/HudTips.h"

namespace game {

namespace {
// The heights are art units times 0.7 and land a hair off their design
// values; a bubble exactly on a line belongs to it.
constexpr double kSlack = 1e-9;

// Puts the plain line wLine0 back, which startWarning hides for as long as the warning lasts.
void endWarning() {
    Util::removeByTagUtil(gameBgLayer, tagNums.gameBgLayer.wLine);
    warnLineFlag = false;
    stopSepSche(nearFailSoundScheHandleId);
    if (gameBgLayer)
        if (auto line = gameBgLayer->getChildByTag(tagNums.gameBgLayer.wLine0)) line->setVisible(true);
}

void startWarning() {
    if (gameBgLayer)
        if (auto line = gameBgLayer->getChildByTag(tagNums.gameBgLayer.wLine0)) line->setVisible(false);
    warnLineAmi();
    freshAni_waveBeforeFail1();
    Effect::warnWaveTipsAni();
    Effect::warnPetTipsAni();
}

void clearList(std::vector<engine::NodePtr>& list) {
    for (auto& n : list) {
        if (!n) continue;
        n->stopAllActions();
        n->removeFromParent();
    }
    list.clear();
}
}  // namespace

// Cells are numbered row by row from 1, so the first filled one found from the end lies in the
// lowest row.
std::optional<double> getBottomDis() {
    for (int i = sours.size(); i >= 1; --i)
        if (sours.peek(i)) return screenHeightOfCell(i);
    return std::nullopt;
}

// A loss needs the height at or under lastFail, or at or under e once lastDelFlag is set; a won
// level is never lost here. An empty board returns false with the fail flag cleared.
bool isFail() {
    all_lev_fail_flag = false;
    std::optional<double> h = getBottomDis();
    if (compareColor == 35) lastDelFlag = true;
    if (!h) return false;
    if (!all_lev_suc_flag &&
        (*h <= linePot.lastFail + kSlack || (*h <= linePot.e + kSlack && lastDelFlag))) {
        all_lev_fail_flag = true;
        // With the fail flag set, removeRunningBubble does not advance the launcher itself, so
        // jumpBub runs just once.
        removeRunningBubble();
        jumpBub();
        fail();
        return true;
    }
    if (downFlag && waveFlag && all_fire_down_flag)
        speNums.moveDis = InfoSpeed::zoneDescent(dSpeed, *h, speNums.moveDis, PetImpl::getLastSpeed(1.0));
    // A height of exactly d or a hair above, such as d + 5e-10, still warns.
    if (*h <= linePot.d + kSlack) {
        if (!warnLineFlag && !all_lev_suc_flag) startWarning();
    } else if (warnLineFlag) {
        endWarning();
    }
    return all_lev_fail_flag;
}

void fail() {
    // The sea altar ends its countdown first and does not go through failSucCom.
    if (limit_sea) {
        stopSepSche(timeSeaAltarScheHandleId);
        timeSeaAltarScheHandleId = 0;
        SucFailLayer::fail10Back();
        return;
    }
    failSucCom();
    SucFailLayer::fail10Back();
}

void failSucCom() {
    // The reset comes before the save, so the saved state already includes it.
    ResImpl::resetProp();
    Util::saveAll();
    GameImpl::useCleanScoreTool(2);
}

void keyDeal(const BubblePtr& key) {
    // Set first: it keeps removeRunningBubble from loading the next bubble and isFail from
    // declaring a loss.
    all_lev_suc_flag = true;
    if (timeSeaAltarScheHandleId) {
        stopSepSche(timeSeaAltarScheHandleId);
        timeSeaAltarScheHandleId = 0;
    }
    removeRunningBubble();

    // Where the key flight starts: the touched key, else the key still on the
    // board, else where the key stood when the level loaded.
    Point k{bossInit_x, bossInit_y};
    BubblePtr from = key ? key : GameImpl::searchKeyBub();
    if (from) {
        int idx = cellOf(from);
        if (idx > 0) k = new_XY(hexOf(idx).row, hexOf(idx).col);
        else if (from->node) k = {from->node->getPositionX(), from->node->getPositionY()};
    }
    // A touched key leaves its cell before the loop below, so it shows no points and suc does not
    // count it.
    if (key) {
        int idx = cellOf(key);
        if (idx > 0) sours.clearCell(idx);
        detachBubSprite(key);
    }

    // The points shown rise by 100 per bubble in cell order: three bubbles show 100, 200 and 300.
    int i = 0;
    for (int c = 1; c <= sours.size(); ++c) {
        Bubble* b = sours.peek(c);
        if (!b) continue;
        ++i;
        Point at = new_XY(hexOf(c).row, hexOf(c).col);
        scoreAway(at.x, at.y, static_cast<long long>(i) * 100, 0.2f);
        particleEffect(at.x, at.y, b->bubColor);
    }

    if (!isBoss()) {
        collKeyEff(k.x, k.y + startY - gStartY);
        suc();
    } else {
        playDelay(1.f, suc, "suc");
    }
}

void suc() {
    stopSchedule();
    // The total is needed before the first addScore call, which takes both the running number and
    // the total.
    int n = 0;
    for (int c = 1; c <= sours.size(); ++c)
        if (sours.peek(c)) ++n;
    int i = 0;
    for (int c = 1; c <= sours.size(); ++c) {
        BubblePtr b = sours.at(c);
        if (!b) continue;
        ++i;
        addScore(i, "drop", n);
        if (b->bubColor == 34) {
            soundBubSpeGold();
            Point at = new_XY(hexOf(c).row, hexOf(c).col);
            collGoldEff(at.x, at.y + startY - gStartY);
            goldAdd();
        }
        // Only the display goes: the table keeps its entries until the next load.
        if (b->node) b->node->removeFromParent();
    }
    if (limit_sea) {
        // The layer's card or the complete screen, 1 s after the last points.
        playDelay(1.f, seaLayerWon, "seaLayerWon");
        return;
    }
    if (cur_LevNum == areaLevels(largeLevel).shown) x_nineopen = 1;
    suc_lockSpe();
    playDelay(1.f, introOnly_speBubs, "introOnly_speBubs");
}

void removeRunningBubble() {
    if (!runningBubble) return;
    GameImpl::removeRunningBubbleFlyMid();
    if (!all_lev_suc_flag && !all_lev_fail_flag) jumpBub();
}

void GameImpl::removeRunningBubbleFlyMid() {
    if (!runningBubble) return;
    runningBubble->stopAllActions();
    runningBubble->removeFromParent();
    runningBubble = nullptr;
}

void removeShootLayerEffect() {
    clearList(effectShootTable);
    clearList(effectChrashTable);
}

void removeTwoLayerEffect() { clearList(effectTwoTable); }

void removeTwoLayerLongEffect() { clearList(effectTwoTableLong); }

void resetSearch() {
    // Only marks of 1 are cleared; other values stay.
    for (int i = 1; i <= sours.size(); ++i)
        if (Bubble* b = sours.peek(i); b && b->isSearch == 1) b->isSearch = 0;
}

}  // namespace game

/*
 * Turns a touch into a shot and carries that shot until it sticks, is used up or leaves the play
 * area. The touch handlers keep the aim angle and shootFlag, and a release that passes the gates
 * goes to launchShot, which resets the per-shot state. Each shootAndLink step then adds (py_x,
 * py_y) to (dx, dy) and lets isLink search the board. resolveContact and ceilingLanding report
 * through stabFlag, disBubF and the contact flags, and a set stabFlag leads through linkStart to
 * dealRunBub, which fills the landing cell.
 */
#include "board/Shoot.h"
#include "board/ShotTrace.h"

#include <cmath>

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/Launcher.h"
#include "board/LevelEnd.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/RateImpl.h"
#include "board/Removal.h"
#include "board/ResImpl.h"
#include "board/Schedule.h"
#include "foundation/Adaptation.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "specials/BoardPushes.h"
#include "specials/DoorImpl.h"
#include "specials/IceHold.h"
#include "specials/PlayEffects.h"
#include "specials/SpecialImpl.h"
#include "specials/UglyImpl.h"
#include "specials/BombImpl.h"

namespace game {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Both codes get the narrower cone and the clamp on release, while launchShot gives the special
// launch sound to 30 alone.
bool isSteelShot(int c) { return c == 30 || c == 60; }

double shotSpeed() { return limit_sea ? speNums.speedSea : speNums.speed; }
}  // namespace

// ---- aiming ----

std::optional<double> isHeadAngle(double x, double y) {
    double ox = x - bubpos.x, oy = y - bubpos.y;
    // Touches arrive in single precision: a point that rounds to the launch
    // point is on it, and has no direction.
    constexpr double onPoint = 1e-3;
    if (std::abs(ox) < onPoint && std::abs(oy) < onPoint) return std::nullopt;
    // The one-argument arc tangent of the quotient: a touch below the launch
    // point aims away from it, and one level with it lies at +-90.
    if (oy == 0) return ox > 0 ? 90.0 : -90.0;
    return std::atan(ox / oy) * 180.0 / kPi;
}

// Turns the arrow's angle, 0 for upright and positive to the right, into a direction counted from
// the right-hand horizontal. A touch 10 right and 10 above the launch point gives 45 in
// isHeadAngle and also 45 here; 10 left and 10 above gives -45 and 135.
std::optional<double> getAngles(double x, double y, int /*color*/) {
    auto a = isHeadAngle(x, y);
    if (!a) return std::nullopt;
    return 90.0 - *a;
}

// True means the point is refused, so callers negate it. The limits themselves are accepted: 55 to
// 125 for a steel shot, 20 to 160 for the rest.
bool isAngle(double x, double y, int color) {
    auto r = getAngles(x, y, color);
    if (!r) return true;
    if (isSteelShot(color)) return *r < 55 || *r > 125;
    return *r < 20 || *r > 160;
}

// The step always has the length of shotSpeed, however far away the finger is. The colour passed
// on is 0 because getAngles ignores it, so the cone has to be checked by the caller.
std::optional<engine::Vec2> angleOffset(double x, double y) {
    auto r = getAngles(x, y, 0);
    if (!r) return std::nullopt;
    double rad = *r * kPi / 180.0;
    return engine::Vec2{static_cast<float>(shotSpeed() * std::cos(rad)),
                        static_cast<float>(shotSpeed() * std::sin(rad))};
}

namespace {

// Refuses touches outside play and while removed or falling bubbles are still listed. In normal
// play touchFlag must also be set: addHeadSprite raises it with a new arrow and launchShot drops
// it, so one arrow allows one launch.
bool touchGate() {
    if (all_lev_suc_flag || all_lev_fail_flag || !readyGoFlag) return false;
    if (!seqTable.empty() || !tmpSB.empty()) return false;
    return isFreshClick() || (isTwoLayer && touchFlag);
}

// One shot at a time: nothing may launch while a shot flies or the result of
// the last one still waits for the main tick.
bool shotIdle() { return !runningBubble && !gLinked && !gBomb && !gKey && !DoorImpl::exitPending(); }

// Set by an accepted touch-down and dropped on release or cancel. Moves and releases without it
// are ignored.
bool touchClaimed = false;

// The pointers are emptied as well, because shootTouchMoved tests headHh before turning it.
void removeArrow() {
    if (headHh) headHh->removeFromParent();
    if (headSteel) headSteel->removeFromParent();
    headHh = nullptr;
    headSteel = nullptr;
}

}  // namespace

void shootRun() {
    if (!shootLayer) return;
    // A claim left from an earlier registration must not let a release count here without its own
    // touch-down.
    touchClaimed = false;
    shootLayer->onTouchBegan(shootTouchBegan);
    shootLayer->onTouchMoved(shootTouchMoved);
    shootLayer->onTouchEnded(shootTouchEnded);
    shootLayer->onTouchCancelled([](const engine::Touch&) { touchClaimed = false; });
    shootLayer->setTouchEnabled(true);
}

bool shootTouchBegan(const engine::Touch& t) {
    if (!touchGate()) return false;
    if (auto a = isHeadAngle(t.location.x, t.location.y)) {
        angle_retain = *a;
        angleRecorded = true;
    }
    // isEmpty and all_isFireFlag may still be set from the last shot's contacts. They are cleared
    // before the level-start check, so even a touch refused there resets them.
    isEmpty = false;
    all_isFireFlag = false;
    dye_flag = false;
    steelBossFlag = true;
    steelMulFlag = true;
    if (levelStartFlag == 1) return false;
    // The first verdict on the touch: the level not failed, bubPause and waveFlag set, and the
    // point inside the cone of the waiting bubble. shootTouchEnded can still change it.
    shootFlag = !(all_lev_fail_flag || !bubPause || isAngle(t.location.x, t.location.y, bub1) || !waveFlag);
    if (retryLev == 1 && isFreshClick()) shootFlag = true;
    touchClaimed = true;
    return true;
}

void shootTouchMoved(const engine::Touch& t) {
    if (!touchClaimed || !touchGate()) return;
    auto a = isHeadAngle(t.location.x, t.location.y);
    if (!a) return;
    // The angle is recorded even outside the cone; only the arrow's turning is limited to it.
    angle_retain = *a;
    angleRecorded = true;
    if (!isAngle(t.location.x, t.location.y, bub1) && headHh) headHh->setRotation(static_cast<float>(*a));
}

void shootTouchEnded(const engine::Touch& t) {
    if (!touchClaimed) return;
    // Dropped before the gate is asked again, so a release refused there still ends the touch.
    touchClaimed = false;
    if (!touchGate()) return;
    double x = t.location.x, y = t.location.y;
    if (isSteelShot(bub1)) {
        auto r = getAngles(x, y, bub1);
        // On the launch point itself there is no direction to clamp.
        shootFlag = r.has_value();
        // A steel release outside the cone is not refused but moved to a fixed point on the same
        // side. With r = 40 the shot aims at (369.6, 249.2), the right-hand point.
        if (r && *r < 55) {
            x = kSteelRightClampX;
            y = kSteelRightClampY;
        } else if (r && *r > 125) {
            x = kSteelLeftClampX;
            y = kSteelLeftClampY;
        }
    } else {
        if (bub1 == speBubs.petFire) {
            // The fire ball is aimed at the cell under the finger, empty or not.
            auto cell = SpecialImpl::petFireTarget(x, y);
            shootFlag = cell.has_value();
            if (cell) {
                fireBublleLine = cell->row;
                fireBublleCol = cell->col;
                Point at = new_XY(cell->row, cell->col);
                fireEff_x = at.x;
                fireEff_y = at.y;
            }
        }
        // Runs after the fire target is chosen, so a valid target cell does not excuse a direction
        // outside the cone.
        if (isAngle(x, y, bub1)) shootFlag = false;
    }
    // The guided step judges the point after clamping, and a false answer ends the release without
    // a launch.
    if (retryLev == 1 && firstPendingFreshStep() >= 0) {
        if (!freshRelease({static_cast<float>(x), static_cast<float>(y)})) return;
    }
    if (shootFlag && waveFlag && shotIdle()) launchShot(x, y);
}

bool launchShot(double x, double y) {
    // Checked before anything is changed, so a failed launch leaves the state of the previous shot
    // untouched.
    auto step = angleOffset(x, y);
    if (!step || !jBjLayer) return false;
    int c = bub1;
    if (c == 30) soundBubSteelShoot();
    else if (c == 29) soundIceShoot();
    else soundBubShoot();

    shotColor = c;
    // Rows count from 1, so a row of 0 means no target and the ball flies like an ordinary shot.
    isfireBubble = isCanStartBezier = (c == speBubs.petFire && fireBublleLine > 0);
    ShotTrace::clear();
    // Position, step and colour must be set before the node is made, since placeShotNode reads dx,
    // dy and shotColor.
    dx = bubpos.x;
    dy = bubpos.y;
    py_x = step->x;
    py_y = step->y;
    seqTable.clear();
    tmpSB.clear();
    disBubF = nullptr;
    touchFlag = false;
    dealRunFlag = false;
    lastDelFlag = true;
    runFlyFlag = false;
    bestScoreTmp = 0;
    thisScore = 0;
    all_shoot_steel_compare_num = sours.size();
    all_petSpeEff_flag = true;
    if (c == 46 || c == 25) infoAll.dyeBaseBub = GameImpl::genRanBub();

    runningBubble = launcherBubSprite(c, 1);
    placeShotNode();
    jBjLayer->addChild(runningBubble, 2);

    removeShootLayerEffect();
    removeTwoLayerEffect();
    ResImpl::resetCurBubLevel();
    controlShootByXYSchedule();
    removeArrow();
    jBjLayer->removeChildByTag(tagNums.jBjLayer.bub1);
    return true;
}

// Rebuilds the arrow for the waiting bubble and opens touchFlag for the next shot. A base colour
// such as 3 uses jt3.png, other codes share jtno.png. A steel shot gets the cone picture and an
// upright arrow; the others take up the last recorded angle.
void addHeadSprite() {
    removeArrow();
    if (!twoLayer) return;
    std::string frame = isBase(bub1) ? "jt" + std::to_string(bub1) + ".png" : "jtno.png";
    headHh = engine::Sprite::createWithSpriteFrameName(frame);
    headHh->setAnchorPoint({0.5f, 0.f});
    headHh->setScale(static_cast<float>(adrate));
    headHh->setPosition(static_cast<float>(bubpos.x), static_cast<float>(bubpos.y - 5));
    if (isSteelShot(bub1)) {
        headSteel = engine::Sprite::create(REPATH + "steelAngle.png");
        headSteel->setAnchorPoint({0.5f, 0.f});
        headSteel->setPosition(static_cast<float>(bubpos.x), static_cast<float>(bubpos.y - 40));
        twoLayer->addChild(headSteel, 1);
    } else if (angleRecorded) {
        headHh->setRotation(static_cast<float>(angle_retain));
    }
    twoLayer->addChild(headHh, 2);
    touchFlag = true;
}

// ---- flight ----

bool GameImpl::fireDisImpl() {
    if (!twoLayer) return false;
    auto fire = twoLayer->getChildByTag(tagNums.twoLayer.fireFall);
    if (!fire) return false;
    double fx = fire->getPositionX() - dx, fy = fire->getPositionY() - dy;
    if (fx * fx + fy * fy > tBallDis) return false;
    particleEffect(fire->getPositionX(), fire->getPositionY() + (gStartY - startY), 79);
    fire->stopAllActions();
    fire->removeFromParent();
    stopSepSche(manyFireScheHandleId);
    removeRunningBubble();
    fireFreezeStart();
    return true;
}

void shootAndLink() {
    if (!isShootLayerPause || !runningBubble) return;
    if (all_lev_suc_flag || all_lev_fail_flag) {
        isfireBubble = false;
        removeRunningBubble();
        return;
    }
    // The fire ball follows its own curve: walls and bubbles on the way do nothing.
    if (isfireBubble) {
        SpecialImpl::petFireBall();
        return;
    }
    dx += py_x;
    dy += py_y;
    // Only the sideways step is reversed at a wall, so the shot keeps climbing at the same rate.
    if (dx <= bub_width || dx + bub_width >= screenWidth) {
        soundRebound();
        py_x = -py_x;
    }
    // These shots never reach isLink, which holds the falling-fire test for ordinary shots, so the
    // test is made here.
    if (isSteel(shotColor) || GameImpl::isPetDye(shotColor)) {
        if (GameImpl::fireDisImpl()) return;
        placeShotNode();
        if (isSteel(shotColor)) SpecialImpl::steelBall();
        else SpecialImpl::petDyeBall();
    } else if (isLink()) {
        SpecialImpl::uglyBall();
        linkStart();
        return;
    } else if (runningBubble) {
        placeShotNode();
    }
    if (all_lev_suc_flag || all_lev_fail_flag) removeRunningBubble();
    // A shot that left the play area without meeting anything is lost.
    if (runningBubble && dy > screenHeight * 3) removeRunningBubble();
}

void placeShotNode() {
    if (!runningBubble) return;
    // The bomb's picture sits off its centre: its node is drawn 5 units up and right.
    const double off = GameImpl::isBomb(shotColor) ? 5 : 0;
    runningBubble->setPosition(static_cast<float>(dx + off), static_cast<float>(dy + off));
}

// Depths are measured downward from startY. The distance stays squared, as tBallDis is compared
// with it directly: gaps of 30 across and 40 down give 2500.
Distance getDistance(const Bubble& b, int idx) {
    Hex h = hexOf(idx);
    Distance d;
    d.bubDepth = h.row * bub_height;
    d.shotDepth = startY - dy;
    double bx = new_XY(h.row, h.col).x - dx, by = d.bubDepth - d.shotDepth;
    d.dist2 = bx * bx + by * by;
    // False once the bubble lies more than two rows above the shot. For row 3 and a shot 5.5 rows
    // deep, 3 + 2 < 5.5, so it is out of reach.
    d.notStopped = !(d.bubDepth + 2 * bub_height < d.shotDepth);
    (void)b;
    return d;
}

namespace {

void ceilingLanding() {
    // No touched bubble: dealRunBub takes this as the sign to choose a cell with firstLine_impl.
    disBubF = nullptr;
    vBallFirstColor = 0;
    compareColor = shotColor;
    dy = startY - bub_height / 2;
    if (isIce(shotColor) || shotColor == 48) {
        soundIceScreen();
        removeRunningBubble();
        iceBall();
        return;
    }
    stabFlag = true;
}

// The scan stops at the first bubble in range, which need not be the closest, so its neighbours
// are compared and the nearest one decides the outcome. Only Stick sets stabFlag here; Gold,
// Energy, Score, Empty and Fire clear the touched cell and leave the shot flying.
void resolveContact(int idx, Distance d) {
    int best = idx;
    for (const BubblePtr& n : getAroundExistByPots(idx)) {
        int ni = cellOf(n);
        if (ni <= 0) continue;
        Distance nd = getDistance(*n, ni);
        if (nd.dist2 < d.dist2) {
            d = nd;
            best = ni;
        }
    }
    BubblePtr touched = sours.at(best);
    disBubF = touched;
    vBallFirstColor = touched->bubColor;
    compareColor = shotColor;
    const int tc = touched->bubColor;
    switch (SpecialImpl::contactOutcome(tc, shotColor, d.shotDepth - d.bubDepth)) {
        case SpecialImpl::Contact::Freeze:
            soundIceScreen();
            removeRunningBubble();
            iceBall();
            break;
        case SpecialImpl::Contact::Key:
            if (isBoss()) {
                bossEntry(best);
            } else {
                soundKey();
                gKeyBub = touched;
                // The win is only noted here; shotIdle blocks new launches while gKey is set.
                gKey = 1;
            }
            break;
        case SpecialImpl::Contact::Down:
            soundBubSpeDown();
            removeRunningBubble();
            SpecialImpl::downContact(best);
            break;
        case SpecialImpl::Contact::Gold:
            soundBubSpeGold();
            link_com1(best, tc);
            goldAdd();
            isGold = true;
            break;
        case SpecialImpl::Contact::Energy:
            soundBubEnergy();
            link_com1(best, tc);
            energyAdd();
            isEnergy = true;
            break;
        case SpecialImpl::Contact::Score:
            soundAddScore();
            link_com1(best, tc);
            addScore(1, "inScore", 1);
            isInScore = true;
            break;
        case SpecialImpl::Contact::Empty:
            soundBubEmpty();
            link_com1(best, tc);
            isEmpty = true;
            break;
        case SpecialImpl::Contact::Fire:
            soundBubEmpty();
            link_com1(best, tc);
            all_isFireFlag = true;
            break;
        case SpecialImpl::Contact::Bounce:
            soundRebound();
            py_x = -py_x;
            break;
        case SpecialImpl::Contact::Stick:
            stabFlag = true;
            break;
    }
}

}  // namespace

bool isLink() {
    if (GameImpl::fireDisImpl()) return false;
    bool anyBubble = false;
    // Cells are numbered row by row from the top, so counting down meets the lowest bubbles first.
    // Once one is too far above the shot, the remaining ones are too, and the loop can break.
    for (int i = sours.size(); i >= 1; --i) {
        Bubble* b = sours.peek(i);
        if (!b) continue;
        anyBubble = true;
        if (all_lev_fail_flag) return false;
        Distance d = getDistance(*b, i);
        if (!d.notStopped) break;
        if (d.dist2 <= tBallDis) {
            resolveContact(i, d);
            break;
        }
        if (dy >= startY - bub_height / 2) {
            ceilingLanding();
            break;
        }
    }
    // With nothing on the board the ceiling still stops the shot.
    if (!anyBubble && dy >= startY - bub_height / 2) ceilingLanding();
    return stabFlag;
}

void link_com1(int idx, int color) {
    // The bubble is fetched before its cell is cleared, since its sprite still has to be detached.
    BubblePtr b = sours.at(idx);
    sours.clearCell(idx);
    Point at = new_XY(hexOf(idx).row, hexOf(idx).col);
    if (b) detachBubSprite(b);
    if (color == 34) {
        particleEffect(at.x, at.y, 33);
        collGoldEff(dx, dy);
    } else if (color == 36) {
        energyEffect(at.x, at.y);
        particleEffect(at.x, at.y, 33);
    } else if (color == 33) {
        particleEffect(at.x, at.y, 33);
    } else if (color == 79) {
        particleEffect(at.x, at.y, 79);
    }
}

void linkStart() { dealRunBub(); }

bool dealRunBub() {
    dealRunFlag = true;
    removeRunningBubble();
    int touchedIdx = disBubF ? cellOf(disBubF) : 0;
    // Lands beside the touched bubble if that still has a cell, otherwise in the ceiling row. A
    // pot below 1 afterwards means no cell was found, and the shot is dropped.
    Snap s = touchedIdx > 0 ? new_dis(touchedIdx, dx, dy) : firstLine_impl(dx, dy);
    if (pot < 1) {
        pot = -1;
        return false;
    }
    if (BubblePtr old = tmpRemoveExistBub()) detachBubSprite(old);
    if (shootLayerBatch) shootLayerBatch->removeChildByTag(tagNums.shootLayer.shoot + pot);
    bombEff_x = s.x;
    bombEff_y = s.y;
    // The door check only for a landing row inside the board.
    if (DoorImpl::doorPass(s.row, s.col)) return false;
    BubblePtr b = GameImpl::getBub(shotColor, pot);
    sours.set(pot, b);
    attachBubSprite(b, {s.x, s.y});
    lastDelFlag = false;
    set_x6_y6(s.row, s.col);
    link_impl();
    return false;
}

// Rows and columns both start at 1: row 3, column 2 gives pot = 2 * colNum + 2. lineNum only grows
// here, to cover the lowest filled row.
void set_x6_y6(int row, int col) {
    y6_q = row;
    x6_q = col;
    lineNum = std::max(lineNum, row);
    pot = (row - 1) * colNum + col;
    extendSours(pot);
}

}  // namespace game

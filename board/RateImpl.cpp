/*
 * Deals colour codes into the two launcher slots. Level start copies the serve list and builds the
 * candidate pools; each later swap moves the waiting code forward and draws a new one. The sources
 * are tried in a fixed order, and flags shared through the header remember which are spent.
 * initRate must run before the first deal, with the board and retryLev already set, because the
 * pools are read from both.
 */
#include "board/RateImpl.h"

#include <optional>

#include "board/BoardScan.h"
#include "board/LevelFile.h"
#include "board/SaveLink.h"
#include "engine/Platform.h"
#include "foundation/InfoRate.h"

namespace game {

namespace {

int uniform(int lo, int hi) { return engine::Random::instance().range(lo, hi); }

// One of the base colours in view, or a plain 1 to 8 when none is.
int visibleOrAnyBase() {
    std::vector<int> base = searchEye_baseBubs();
    if (base.empty()) return uniform(1, 8);
    return base[uniform(0, static_cast<int>(base.size()) - 1)];
}

// The next served entry, taken; nothing once the list is used up.
std::optional<int> takeServed() {
    // A zero entry counts as taken, so gaps are skipped: 5, 0, 3 deals 5, then 3, and the third
    // call finds nothing and raises the flag.
    if (zeroShootFlag) return std::nullopt;
    for (int& e : shootTmps) {
        if (e != 0) {
            int c = e;
            e = 0;
            return c;
        }
    }
    zeroShootFlag = true;
    return std::nullopt;
}

// Upgraded codes land in the default branch, so passing a slot through here repeatedly changes it
// once at most.
int strengthened(int code) {
    using U = SaveLink::Upgrade;
    switch (code) {
        case 31: return SaveLink::upgradeBought(U::bombRes) ? 61 : code;
        case 26: return SaveLink::upgradeBought(U::vRes1) ? 56 : code;
        case 30: return SaveLink::upgradeBought(U::steelDis) ? 60 : code;
        case 29: return SaveLink::upgradeBought(U::iceTime) ? 59 : code;
        case 37: return SaveLink::upgradeBought(U::waveRes) ? 67 : code;
        default: return code;
    }
}

}  // namespace

int rateBand() { return InfoRate::bandOfRunningNumber(retryLev); }

void initRate() {
    InfoRate::init();
    zeroShootFlag = false;
    speShootFlag = false;
    upFlag = false;
    lastUseTime = engine::nowSeconds();
    warnLineFlag = false;
    shootTmps = allLevelData.serve;
    // speColor must come first: colorSame appends the list it fills.
    speColor();
    colorSame();
}

void speColor() { shootSpeBall = InfoRate::shootSpeBall(rateBand()); }

void colorSame() {
    shootComBall = searchEye_baseBubs();
    if (shootComBall.empty()) {
        shootComBall = {speBubs.mul};
        return;
    }
    for (int c : shootSpeBall)
        if (!isBubKey(c)) shootComBall.push_back(c);
}

int shootRandom() {
    const auto& set = InfoRate::srb1();
    int x = uniform(1, 100 * set.num);
    int len = static_cast<int>(shootComBall.size());
    const ShootRow& row = InfoRate::shootTableAlls_up1().rowOrFallback(rateBand(), len);
    for (size_t pos = 0; pos < row.size(); ++pos) {
        // The first threshold above x wins: with 40, 70, 100, an x of 40 or 55 picks place 1,
        // counted from 0. A place beyond the candidates falls through to a base colour in view.
        if (x < row[pos]) {
            if (pos < shootComBall.size()) return shootComBall[pos];
            break;  // the walk stops here even without a candidate
        }
    }
    std::vector<int> base = searchEye_baseBubs();
    if (base.empty()) return speBubs.mul;
    return base[uniform(0, static_cast<int>(base.size()) - 1)];
}

void strChColor() {
    bub1 = strengthened(bub1);
    bub2 = strengthened(bub2);
}

void rateValue() {
    int64_t now = engine::nowSeconds();
    if (now - lastUseTime > InfoRate::srb1().delay) {
        lastUseTime = now;
        upFlag = true;
    } else {
        upFlag = false;
    }
}

void upRate(int dealt) {
    if (dealt == speBubs.mul || GameImpl::isBomb(dealt)) rateValue();
}

// Only the first threshold table is ever drawn from, whatever the switch says.
void changRate() {}

int getShBub() {
    std::optional<int> served = takeServed();
    if (limit_sea) {
        int c = served ? *served : visibleOrAnyBase();
        strChColor();
        return c;
    }
    if (rateBand() == 0) return served ? *served : visibleOrAnyBase();
    int c;
    if (served) {
        c = *served;
    } else if (!speShootFlag && !shootSpeBall.empty()) {
        c = shootSpeBall[uniform(0, static_cast<int>(shootSpeBall.size()) - 1)];
        speShootFlag = true;
    } else {
        c = shootRandom();
    }
    upRate(c);
    changRate();
    // Works on the slots, not on c: a new code is upgraded by a call made after it is stored.
    strChColor();
    return c;
}

void startReadyBubOneTime() {
    initRate();
    bub1 = getShBub();
    bub2 = getShBub();
    strChColor();
}

void change2Bub() {
    if (zeroShootFlag) colorSame();
    bub1 = bub2;
    bub2 = getShBub();
}

void suc_lockSpe() {
    // Marks everything from the first reached entry on, which relies on levels listed in
    // descending order: with 30, 20, 10 and retryLev 20, entries 1 and 2 are marked.
    for (int i = 0; i < unlockNums; ++i) {
        if (speUnlockLev[i] > retryLev) continue;
        for (int j = i; j < unlockNums; ++j) SaveLink::setUnlockMark(speUnlockBub[j]);
        return;
    }
}

}  // namespace game

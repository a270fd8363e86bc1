/*
 * Fills the layout tables with design-space points stored under string keys, and supplies lookups
 * that fall back to zero for a missing key. init puts the play constants and tallies back to their
 * defaults, then runs four builders. Each builder clears a table before filling it, so a second
 * init drops entries added since the first and cannot leave stale keys. No builder reads another's
 * result, so their order is free.
 */
#include "foundation/InfoLevs.h"

#include <string>

namespace game {

std::string bubFrameName(int code) { return std::to_string(code) + ".png"; }

// Uses find rather than the map's own operator[], which would insert the missing key and could not
// be called on a const table. The point comes back by value, so changing it leaves the table
// alone. A misspelt key looks the same as a stored (0, 0); call has() to tell them apart.
Point PointTable::operator[](const std::string& key) const {
    auto it = pots.find(key);
    return it == pots.end() ? Point{} : it->second;
}

// Searches nums only. The two maps are separate, and has() looks in pots alone, so
// smaPots.has("touch_x") is false although num("touch_x") gives 65.
double PointTable::num(const std::string& key) const {
    auto it = nums.find(key);
    return it == nums.end() ? 0.0 : it->second;
}

namespace {

// Scales both axes by adrate. Tables below mix points passed through here with points written
// directly in design units, so check which kind a line uses before copying its numbers.
Point art(double x, double y) { return {x * adrate, y * adrate}; }

// Positions given from the right or top edge of the design space.
Point fromTop(double x, double y) { return {x, screenHeight - y}; }

// Adds five rows, 52 apart going down, to a table the caller has already cleared; clearing it
// afterwards would lose them. x0 and y0 are plain design units, not scaled by adrate. With y0 =
// 380 the rows stand at 380, 328, 276, 224 and 172.
void rivalList(PointTable& t, double x0, double y0) {
    for (int i = 1; i <= 5; ++i) {
        double y = y0 - (i - 1) * 52;
        t.pots["rank" + std::to_string(i)] = {x0, y};
        t.pots["head" + std::to_string(i)] = {x0 + 50, y};
        t.pots["name" + std::to_string(i)] = {x0 + 140, y};
        t.pots["bScore" + std::to_string(i)] = {x0 + 270, y};
    }
}

void buildSmaPots() {
    smaPots = {};
    double y = 2400;
    for (int i = 1; i <= 25; ++i) {
        smaPots.pots["bub" + std::to_string(i)] = {240, y};
        // The step is chosen by the row just placed, so the wider gaps follow rows 16 and 17:
        // bub16 is at 720, bub17 at 594 and bub18 at 454, after which the step is 112 again.
        y -= i == 16 ? 126 : i == 17 ? 140 : 112;
    }
    smaPots.nums["touch_x"] = 65;
    smaPots.nums["touch_y"] = 65;
}

void buildLevUI() {
    levUI = {};
    // Every x is an offset from the middle, so the layout stays centred if screenWidth changes.
    // The first three points hang from the top edge; the others keep a fixed height above the
    // bottom.
    double cx = screenWidth / 2;
    levUI.pots["gold"] = fromTop(cx - 110, 40);
    levUI.pots["hp"] = fromTop(cx + 110, 40);
    levUI.pots["time"] = fromTop(cx + 130, 85);
    levUI.pots["playok"] = {cx + 185, 170};
    levUI.pots["set"] = {cx - 180, 50};
    levUI.pots["str"] = {cx - 90, 50};
    levUI.pots["pet"] = {cx, 50};
    levUI.pots["moregame"] = {cx + 90, 50};
    levUI.pots["about"] = {cx + 180, 50};
}

void buildPlaySepUI() {
    playSepUI = {};
    auto& p = playSepUI.pots;
    p["level"] = art(300, 1010);
    p["levelLt"] = art(400, 1010);
    p["cha"] = art(610, 1060);
    // Star and prop columns are both centred on x = 320 before scaling. Each goldDiam and
    // goldDiamLt pair lies 20 to either side of its propBj and 80 below it: for i = 2, 300 and 340
    // around 320.
    for (int i = 1; i <= 3; ++i) {
        p["starBub" + std::to_string(i)] = art(200 + (i - 1) * 120, 910);
        p["propBj" + std::to_string(i)] = art(160 + (i - 1) * 160, 700);
        p["goldDiam" + std::to_string(i)] = art(140 + (i - 1) * 160, 620);
        p["goldDiamLt" + std::to_string(i)] = art(180 + (i - 1) * 160, 620);
    }
    p["selectPropLt"] = art(320, 800);
    p["prop"] = art(60, 60);
    p["propNum"] = art(100, 20);
    p["play"] = art(320, 150);
    p["pet"] = art(120, 150);
    p["upgrade"] = art(520, 150);
    p["streng"] = art(520, 260);
    p["delOneHp"] = art(380, 170);
    p["delHeart"] = art(420, 200);
    rivalList(playSepUI, 70, 380);
    playSepUI.nums["scaleProp"] = 1.5;
    playSepUI.nums["scaleHead"] = 1.2;
}

void buildScreens() {
    sucPromptUI = {};
    {
        auto& p = sucPromptUI.pots;
        p["complete"] = {240, 660};
        p["completeLt"] = {240, 620};
        p["cha"] = {430, 700};
        p["fish"] = {98, 640};
        p["hp"] = {368, 614};
        p["next"] = {340, 110};
        p["restart"] = {140, 110};
        p["score"] = {150, 500};
        p["scoreNum"] = {300, 500};
        p["scoreMax"] = {150, 460};
        p["scoreMaxNum"] = {300, 460};
        p["bestScore"] = {150, 420};
        p["bestScoreNum"] = {300, 420};
        // The 150.0 keeps the sum a double; with a plain 150 it would be an int expression, which
        // braces refuse to narrow into a double coordinate.
        for (int i = 1; i <= 3; ++i) p["starBub" + std::to_string(i)] = {150.0 + (i - 1) * 100, 560};
        rivalList(sucPromptUI, 60, 360);
    }
    failPromptUI = {};
    {
        auto& p = failPromptUI.pots;
        p["failure"] = {240, 660};
        p["failureLt"] = {240, 620};
        p["cha"] = {430, 700};
        p["fish"] = {98, 640};
        p["percent"] = {150, 458};
        p["percentNum"] = {300, 458};
        p["pet"] = {120, 200};
        // This table has no "next" key, so asking for one here yields (0, 0).
        p["restart"] = {240, 110};
        p["score"] = {150, 502};
        p["scoreNum"] = {300, 502};
        p["stre"] = {360, 200};
        p["streng"] = {360, 250};
        p["upgrade"] = {120, 250};
        p["failTip"] = {240, 300};
        for (int i = 1; i <= 3; ++i) p["starBub" + std::to_string(i)] = {150.0 + (i - 1) * 100, 560};
        rivalList(failPromptUI, 60, 400);
    }
    pausePromptUI = {};
    {
        auto& p = pausePromptUI.pots;
        p["pauseLt"] = {240, 660};
        p["menu"] = {110, 110};
        p["option"] = {380, 660};
        p["percent"] = {150, 585};
        p["percentNum"] = {300, 585};
        p["restart"] = {240, 110};
        p["resume"] = {370, 110};
        rivalList(pausePromptUI, 60, 450);
    }
    seaAltarUI = {};
    for (int i = 1; i <= 3; ++i) {
        seaAltarUI.pots["propBj" + std::to_string(i)] = art(160 + (i - 1) * 160, 420);
        seaAltarUI.pots["goldDiam" + std::to_string(i)] = art(140 + (i - 1) * 160, 340);
        seaAltarUI.pots["goldDiamLt" + std::to_string(i)] = art(180 + (i - 1) * 160, 340);
    }
    seaAltarUI.pots["prop"] = art(60, 60);

    twoLayerUI = {};
    {
        auto& p = twoLayerUI.pots;
        // The whole HUD sits in the strip below the fail line, beside the
        // launcher, so that it never hides a cell the player aims at: the
        // counters stacked on a dark plate at the right, the wave and
        // steel-charge buttons either side of the launcher base, pause in the
        // corner. Captions stand at these points, numbers at "...Num".
        p["plate"] = {388, 36};
        // Rows are 14 apart, from 57 down to 15, so one more row below would land at 1, on the
        // bottom edge.
        p["level"] = {362, 57};
        p["levelNum"] = {384, 57};
        p["score"] = {362, 43};
        p["scoreNum"] = {384, 43};
        p["bscore"] = {362, 29};
        p["bscoreNum"] = {384, 29};
        p["gold"] = {362, 15};
        p["goldNum"] = {384, 15};
        p["wave"] = {166, 30};
        p["energy"] = {166, 62};
        p["shop"] = {316, 30};
        p["pause"] = {458, 34};
    }
    freshPot = {};
    {
        auto& p = freshPot.pots;
        p["hj"] = {120, 300};
        p["every"] = {240, 400};
        // Same points as "play" and "propBj1" in playSepUI, but written out again: moving those
        // leaves these behind, so change them together.
        p["play"] = art(320, 150);
        p["play2"] = art(320, 150);
        p["click1"] = {240, 400};
        p["click2"] = {160, 400};
        p["rebound"] = {60, 300};
        p["prop"] = art(160, 700);
        p["propScore"] = art(160, 700);
        p["useProp"] = {420, 60};
    }
    feePot = {};
    feePot.pots["sure"] = {240, 260};
    feePot.pots["closePY"] = {20, 20};

    larPots = {};
    for (int a = 1; a <= 24; ++a) {
        // Islands run left to right along a gentle wave across the scrolling map.
        double x = 160 + (a - 1) * 260;
        // Odd areas stand at 480 and even ones at 320, while x runs from 160 for area 1 to 6140
        // for area 24.
        double y = 400 + ((a % 2) ? 80 : -80);
        larPots.pots["island" + std::to_string(a)] = {x, y};
    }
    larPots.pots["seaAltar"] = {260, 640};
    larPots.nums["star"] = 90;
    larPots.nums["touch_x"] = 90;
    larPots.nums["touch_y"] = 70;

    larSepPots = {};
    for (int a = 1; a <= 24; ++a) larSepPots.pots["boss" + std::to_string(a)] = {360, 560};

    firstLinePot = {};
    for (int c = 1; c <= 9; ++c)
        firstLinePot.pots["pot_" + std::to_string(c)] = {c * bub_width - _x_py, bub_height / 2};

    showUIControl = {};
    showUIControl.nums["fourthUI"] = 3;
}

}  // namespace

namespace InfoLevs {

void init() {
    // Replaces the whole struct, so working values such as moveDis return to their defaults along
    // with the constants.
    speNums = SpeNums{};
    infoAll = InfoAll{};
    buildSmaPots();
    buildLevUI();
    buildPlaySepUI();
    buildScreens();
}

}  // namespace InfoLevs
}  // namespace game

#include "levelflow/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"

namespace game::MapLayout {

namespace {

// The generated picture lays the 24 islands out in four rows of six, winding
// left to right and back, each nudged a little so the sea looks natural.
Point picIsland(int area) {
    int i = std::clamp(area, 1, 24) - 1, row = i / 6, col = i % 6;
    if (row % 2) col = 5 - col;
    // Columns close enough that a star counter right of the third island
    // stays inside the map's frame at the map's rest position.
    double x = 120.0 + col * 190.0 + ((i * 37) % 50) - 25.0;
    double y = 860.0 - row * 215.0 + ((i * 53) % 40) - 20.0;
    return {x, y};
}

// The torch's foot stands on the grass, a little above the island's middle.
constexpr double kTorchLift = 18;

std::string n(int i) { return std::to_string(i); }

}  // namespace

Point picToMap(double px, double py) { return {px * kPicScaleX + kPicLeft, 800.0 + kPicLift - py * kPicScaleY}; }

Point torch(int area) {
    Point p = picIsland(area);
    Point m = picToMap(p.x, p.y);
    return {m.x, m.y + kTorchLift};
}

Point island(int area) {
    Point t = torch(area);
    return {t.x, t.y - 60};
}

engine::Rect tapBox(int area) {
    Point c = torch(area);
    return {static_cast<float>(c.x - kTouchX), static_cast<float>(c.y - kTouchY),
            static_cast<float>(2 * kTouchX), static_cast<float>(2 * kTouchY)};
}

Road road(int m) {
    m = std::clamp(m, 1, 23);
    Point a = island(m), b = island(m + 1);
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    Road r;
    r.pot = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    r.angle = -std::atan2(dy, dx) * 180.0 / 3.14159265358979;  // clockwise, y up
    // The road picture is 120 art pixels long; it should leave the torches free.
    r.stretch = std::max(0.3, (len - 70) / 120.0);
    return r;
}

Point freshHj() {
    Point t = torch(1);
    return {t.x + 28, t.y + 40};
}

Point listBubble(int i) {
    // A zigzag column: odd places left, even places right, 80 apart, so
    // that the star bar of the third place clears the map's bottom buttons.
    double x = (i % 2) ? 165 : 315;
    double y = 320 - (i - 1) * 80;
    return {x, y};
}

void install() {
    for (int a = 1; a <= 24; ++a) larPots.pots["island" + n(a)] = island(a);
    larPots.pots["seaAltar"] = kSeaAltar;
    larPots.nums["star"] = kStarDrop;
    larPots.nums["touch_x"] = kTouchX;
    larPots.nums["touch_y"] = kTouchY;
    for (int m = 1; m <= 23; ++m) {
        Road r = road(m);
        roadPots[m] = RoadPot{r.pot, r.angle};
    }

    // The boss portrait on the area panel, relative to the panel's centre.
    for (int a = 1; a <= 24; ++a) larSepPots.pots["boss" + n(a)] = {108, 48};

    auto& u = levUI.pots;
    u["gold"] = {118, 766};
    u["hp"] = {352, 766};
    u["time"] = {390, 724};
    u["set"] = {42, 40};
    u["str"] = {108, 40};
    u["pet"] = {174, 40};
    u["moregame"] = {372, 40};
    u["about"] = {438, 40};
    u["playok"] = {520, 275};  // the gift stands at playok - (80, 85)

    auto& p = playSepUI.pots;
    p["paper"] = {240, 405};
    p["level"] = {205, 640};
    p["levelNum"] = {262, 640};
    p["cha"] = {414, 652};
    for (int i = 1; i <= 3; ++i) p["starBub" + n(i)] = {180.0 + (i - 1) * 60, i == 2 ? 598.0 : 590.0};
    p["selectPropLt"] = {240, 544};
    p["propBj2"] = {172, 480};
    p["propBj3"] = {308, 480};
    p["goldDiam2"] = {158, 423};
    p["goldDiam3"] = {294, 423};
    p["goldDiamLt2"] = {178, 423};
    p["goldDiamLt3"] = {314, 423};
    for (int i = 1; i <= 5; ++i) {
        double y = 392 - (i - 1) * 35;
        p["rank" + n(i)] = {110, y};
        p["head" + n(i)] = {150, y};
        p["name" + n(i)] = {215, y};
        p["bScore" + n(i)] = {330, y};
    }
    p["pet"] = {118, 172};
    p["upgrade"] = {118, 112};
    p["streng"] = {378, 112};
    p["play"] = {268, 188};
    p["delOneHp"] = {330, 196};
    p["delHeart"] = {355, 198};
}

}  // namespace game::MapLayout

/*
 * Reports the open level as JSON and lets a script open levels and shoot. registerPlayAutomation
 * ties playDump to the dump and adds the two commands. The level command goes back to the map,
 * sets the area and place, then switches scene; the aim command feeds touches to the director, so
 * a scripted shot takes the path of a finger. The dump reads the shared play state directly and
 * gives null when no level is running.
 */
#include "board/PlayDump.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/GameLayer.h"
#include "board/LinkImpl.h"
#include "board/PlayButtons.h"
#include "board/RateImpl.h"
#include "board/Shoot.h"
#include "board/ShotTrace.h"
#include "engine/Automation.h"
#include "engine/Director.h"
#include "engine/Script.h"
#include "foundation/InfoRes.h"
#include "foundation/Main.h"
#include "foundation/Scene.h"
#include "foundation/Util.h"
#include "specials/SpecialsDump.h"

#include "specials/BossImpl.h"
#include "specials/Effect.h"

namespace game {

namespace {

bool inLevel() {
    auto scene = engine::Director::instance().getRunningScene();
    // The running scene alone is looked at, so a scene pushed over the play scene counts as no
    // level.
    return scene && scene->sceneName() == "play" && shootLayer;
}

// Scripts that open level after level must not pile play scenes up: the
// open level (and anything above the map) goes first, as leaving it would.
void leaveToTheMap() {
    // Without a map in the stack this loop would pop every scene, which is why the level command
    // looks for the map first.
    auto& d = engine::Director::instance();
    while (d.getRunningScene() && d.getRunningScene()->sceneName() != "map") d.popScene();
    playHoldCount = 0;  // the level's overlays went with its scene
}

}  // namespace

nlohmann::json playDump() {
    if (!inLevel()) return nullptr;
    nlohmann::json cells = nlohmann::json::array();
    // sours counts from 1 and the JSON array from 0, so cell i is found at cells[i - 1]; an empty
    // cell is written as 0 to keep the places aligned.
    for (int i = 1; i <= sours.size(); ++i) {
        Bubble* b = sours.peek(i);
        cells.push_back(b ? b->bubColor : 0);
    }
    nlohmann::json serve = nlohmann::json::array();
    // Zero entries are left out, so a position in serve need not match the one in shootTmps.
    if (!zeroShootFlag)
        for (int c : shootTmps)
            if (c != 0) serve.push_back(c);
    nlohmann::json shot = nullptr;
    if (runningBubble)
        shot = {{"x", dx}, {"y", dy}, {"stepX", py_x}, {"stepY", py_y}, {"color", shotColor}};
    // Names the results put off to a later tick; while the list has entries, the board shown is
    // about to change.
    nlohmann::json pending = nlohmann::json::array();
    if (gLinked) pending.push_back("gLinked");
    if (gBomb) pending.push_back("gBomb");
    if (gKey) pending.push_back("gKey");
    // The won flag is tested before the lost flag, so with both set the state reads won.
    nlohmann::json out = {
        {"lineNum", lineNum},
        {"cells", cells},
        {"current", bub1},
        {"next", bub2},
        {"serve", serve},
        {"shot", shot},
        {"points", curScores},
        {"combo", conNum},
        {"stars", infoAll.starNum},
        {"gold", infoAll.gold},
        {"energy", infoAll.energy},
        {"waves", infoAll.waveNum},
        {"layerY", shootLayer->getPositionY()},
        {"descent", gStartY - startY},
        {"state", all_lev_suc_flag ? "won" : all_lev_fail_flag ? "lost" : "playing"},
        {"pending", pending},
        {"reactions", ShotTrace::steps()},
    };
    addSpecialsDump(out);
    addButtonsDump(out);
    out["boss"] = BossImpl::bossDump();
    out["effects"] = Effect::liveEffects();
    return out;
}

void openLevelByFileId(int fileId) {
    // A shown level's file id is its table row: find its area and place, so
    // that the HUD, the tables and the tutorial see the level they expect.
    if (fileId >= 1 && fileId <= speMaxNums.baseLevs) {
        // If areaShownBefore(2) is 20 and area 2 shows 30 levels, file id 25 passes 20 < 25 <= 50
        // and becomes area 2, place 5. An id outside the shown levels leaves the area and place as
        // they were.
        for (int a = 1; a <= speMaxNums.allLev; ++a) {
            int before = areaShownBefore(a);
            if (fileId > before && fileId <= before + areaLevels(a).shown) {
                largeLevel = a;
                cur_LevNum = fileId - before;
                retryLev = runningNumberOf(a, cur_LevNum, Util::isOpenHideLev());
                break;
            }
        }
    }
    SceneSwitch::intoGameScene(fileId);
}

void registerPlayAutomation() {
    addDumpMember("play", playDump);
    engine::registerScriptCommand("level", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "level takes one level file id";
        auto id = engine::parseScriptNumber(args[0]);
        // Checked while still a double: a fraction would be cut off silently by the cast to int
        // below, and the upper bound keeps that cast in range.
        if (!id || *id != std::floor(*id) || *id < 1 || *id > 1e6)
            return "level id must be a whole number from 1 to 1000000, not " + engine::scriptWord(args[0]);
        // Start-up pushes the world map at 0.7 s; a level opened before it
        // would end up hidden under the map.
        const auto& stack = engine::Director::instance().getSceneStack();
        // The map may lie anywhere in the stack, since leaveToTheMap pops down to it.
        if (std::none_of(stack.begin(), stack.end(), [](const auto& s) { return s && s->sceneName() == "map"; }))
            return "level: the world map is not up yet (start-up shows it after 0.7 s; wait first)";
        leaveToTheMap();
        openLevelByFileId(static_cast<int>(*id));
        return "";
    });
    engine::registerScriptCommand("aim", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "aim takes one angle in degrees";
        auto deg = engine::parseScriptNumber(args[0]);
        if (!deg) return "aim angle must be a decimal number, not " + engine::scriptWord(args[0]);
        if (!inLevel()) return "aim: no level is open (open one with 'level ID')";
        // Angles run from the x axis: 0 gives a point 200 units along x from bubpos, 90 one 200
        // units along y.
        double rad = *deg * 3.14159265358979323846 / 180.0;
        engine::Vec2 p{static_cast<float>(bubpos.x + 200 * std::cos(rad)),
                       static_cast<float>(bubpos.y + 200 * std::sin(rad))};
        // Shared, so that copies of the callback count the same frames after this command has
        // returned.
        auto frame = std::make_shared<int>(0);
        // Press, move and release on three successive frames, as a finger would.
        engine::Director::instance().getScheduler().schedule(
            [frame, p](float) {
                auto& d = engine::Director::instance();
                int f = (*frame)++;
                if (f == 0) d.touchBegan(p);
                else if (f == 1) d.touchMoved(p);
                else d.touchEnded(p);
            },
            0.f, 2, 0.f, "script.aim");
        return "";
    });
}

}  // namespace game

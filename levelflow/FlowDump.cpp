/*
 * Builds the JSON picture of the open screens, map scroll, current place and prop slots from the
 * game's global layers and variables. flow() first collects the popups over the map and over play
 * in two lists, then walks the scene stack and inserts each list after its scene. It only reads
 * state, and registerDump() hooks it into the dump.
 */
#include "levelflow/FlowDump.h"

#include "board/BoardScan.h"
#include "board/ResImpl.h"
#include "engine/Director.h"
#include "extras/PetScreen.h"
#include "foundation/InfoConst.h"
#include "foundation/Main.h"
#include "levelflow/LevEveryImpl.h"
#include "levelflow/LevSepImpl.h"
#include "specials/Cards.h"
#include "specials/Gifts.h"

namespace game::FlowDump {

namespace {

// A layer can still be held by its global after it has left the tree; without a parent it does not
// count as open.
bool shown(const engine::NodePtr& n) { return n && n->getParent() && n->isVisibleInTree(); }

// Named popups of a layer (children with a name that are visible), in draw order.
void popupsOf(const engine::NodePtr& layer, nlohmann::json& out, const std::vector<std::string>& names) {
    if (!layer) return;
    // The children form the outer loop, so the result follows their order and not that of names.
    // Only direct children are looked at.
    for (const auto& c : layer->getChildren())
        for (const auto& n : names)
            if (c && c->isVisible() && c->getName() == n) out.push_back(n);
}

}  // namespace

nlohmann::json flow() {
    // The map's own screens and popups stand right above the map in the stack.
    nlohmann::json overMap = nlohmann::json::array();
    if (shown(sepIsLayer)) overMap.push_back("levelList");
    if (shown(levMenuLayer)) overMap.push_back("levelStart");
    popupsOf(mapUILayer, overMap, {"noEnoughStars", "settings", "about", "storyCard", "streTcLayer",
                                   "seaAltarUnlock", "seaAltarEntry", "seaTimeTip"});
    // The sea altar's unlocked notice sits over its unlock screen.
    if (mapUILayer) popupsOf(mapUILayer->getChildByTag(tagNums.mapUILayer.unlockSeal), overMap, {"seaUnlocked"});
    popupsOf(sepPaper, overMap, {"propTip"});
    nlohmann::json screens = nlohmann::json::array();
    // The pet screen and its popups, and the in-play pet popups.
    PetSys::openPetScreens(mapUILayer, overMap);
    PetSys::openPetScreens(sepPaper, overMap);
    nlohmann::json overPlay = nlohmann::json::array();
    popupsOf(twoLayer, overPlay, {"streTouchLayer", "seaAltarPause", "seaAltarQuit", "seaLayerPassed",
                                  "seaAltarComplete", "seaAltarFailed"});
    PetSys::openPetScreens(twoLayer, overPlay);
    // Pet popups can also hang one level deeper, under a visible child of the play layer.
    if (twoLayer)
        for (const auto& c : twoLayer->getChildren())
            if (c && c->isVisible()) PetSys::openPetScreens(c, overPlay);
    for (const auto& s : engine::Director::instance().getSceneStack()) {
        if (!s) continue;
        screens.push_back(s->sceneName());
        // Map popups are listed even while another scene covers the map; play popups need their
        // scene to be the running one. With play running over the map the order is "map", its
        // popups, "play", its popups.
        if (s->sceneName() == "map")
            for (const auto& o : overMap) screens.push_back(o);
        if (s->sceneName() == "play" && s == engine::Director::instance().getRunningScene())
            for (const auto& o : overPlay) screens.push_back(o);
    }
    nlohmann::json props = nlohmann::json::array();
    // The four arrays run in parallel, one index per prop slot.
    for (int k = 0; k < 3; ++k)
        props.push_back({{"offered", propColor[k]},
                         {"bought", propSelected[k]},
                         {"goldHeld", goldSec[k]},
                         {"balls", propUsedNums[k]}});
    return {{"screens", screens},
            {"mapOffset", mapLayer ? mapLayer->getPositionX() : 0.f},
            {"area", largeLevel},
            {"place", cur_LevNum},
            {"props", props},
            {"card", openCard()},
            {"guide", guideShowing()}};
}

void registerDump() {
    addDumpMember("flow", flow);
    // The pets member is registered here as well, so one call sets up both.
    addDumpMember("pets", PetSys::petsDump);
}

}  // namespace game::FlowDump

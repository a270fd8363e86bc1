/*
 * Brings the game up, resets it, and collects the state that the automation dump shows. A start
 * stores the director, initialises the modules, registers the dump, seeds the random source and
 * only then enters the game. Two lists, reset hooks and named dump members, let other modules take
 * part without being known here. Both lists outlive a reset, so modules need to register just once
 * per process.
 */
#include "foundation/Main.h"

#include <map>
#include <vector>

#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "foundation/Adaptation.h"
#include "foundation/GameStart.h"
#include "foundation/Host.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoStre.h"
#include "foundation/Scene.h"
#include "foundation/Util.h"

namespace game {

namespace {

// A static inside the function exists from the first call on, so a module may register even while
// its own globals are being constructed, whatever the order of the source files.
std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::vector<std::pair<std::string, std::function<nlohmann::json()>>>& dumpMembers() {
    static std::vector<std::pair<std::string, std::function<nlohmann::json()>>> m;
    return m;
}

// The values are copied when the dump is taken. Every inner pair starts with a string, which is
// what makes nlohmann build an object here and not an array of arrays.
nlohmann::json globalsDump() {
    return {
        {"largeLevel", largeLevel},
        {"cur_LevNum", cur_LevNum},
        {"retryLev", retryLev},
        {"limit_sea", limit_sea},
        {"channel_info", channel_info},
        {"isGameLayerPause", isGameLayerPause},
        {"isShootLayerPause", isShootLayerPause},
        {"bubPause", bubPause},
        {"playHoldCount", playHoldCount},
        {"isIceFlag", isIceFlag},
        {"isPetIceFlag", isPetIceFlag},
        {"downFlag", downFlag},
        {"waveFlag", waveFlag},
        {"readyGoFlag", readyGoFlag},
        {"changeBubFlag", changeBubFlag},
        {"touchFlag", touchFlag},
        {"lastDelFlag", lastDelFlag},
        {"dealRunFlag", dealRunFlag},
        {"runFlyFlag", runFlyFlag},
        {"tcFlag", tcFlag},
        {"hpBuyFlag", hpBuyFlag},
        {"isTwoLayer", isTwoLayer},
        {"larEndFlag", larEndFlag},
        {"seaLevTouchFlag", seaLevTouchFlag},
        {"mainGameFlag", mainGameFlag},
        {"sepIsFlag", sepIsFlag},
        {"playLayerFlag", playLayerFlag},
        {"entryPlayLayer", entryPlayLayer},
        {"entrySucFailLayer", entrySucFailLayer},
        {"entrySepUI", entrySepUI},
        {"larLevTouchFlag", larLevTouchFlag},
        {"sepLevFlag", sepLevFlag},
        {"sepLevTouchFlag", sepLevTouchFlag},
        {"playGameFlag", playGameFlag},
        {"next_lev_touch_flag", next_lev_touch_flag},
        {"noEnoughStarFlag", noEnoughStarFlag},
        {"adrateX", adrateX},
        {"adrateY", adrateY},
        {"adrateSX", adrateSX},
        {"adrateSY", adrateSY},
        {"bub_width", bub_width},
        {"bub_height", bub_height},
    };
}

nlohmann::json audioDump() {
    auto& a = engine::Audio::instance();
    // Starting from an explicit array makes an empty list of effects show as [] and not as null.
    nlohmann::json sounds = nlohmann::json::array();
    for (const auto& s : a.recentEffects()) sounds.push_back(s);
    return {{"soundFlag", soundFlag},
            {"musicFlag", musicFlag},
            {"music", a.currentMusic().empty() ? nlohmann::json() : nlohmann::json(a.currentMusic())},
            {"sounds", sounds}};
}

void registerDump() {
    // A second run() in the same process must not register the "game" section again.
    static bool done = false;
    if (done) return;
    done = true;
    // The lambda reads infoSours at each dump, so the dump follows later loads and resets; storing
    // the value here would freeze it.
    addDumpMember("save", [] { return infoSours; });
    addDumpMember("strength", [] { return infoStrength; });
    addDumpMember("globals", globalsDump);
    addDumpMember("audio", audioDump);
    engine::registerDumpSection("game", gameDump);
}

}  // namespace

// Hooks run in the order they were added, and one added twice runs twice. A hook must not add
// another, since growing the vector would break the loop in resetGame.
void addResetHook(std::function<void()> hook) { resetHooks().push_back(std::move(hook)); }

// A known name gets its function replaced in place, so the latest registration wins and no name
// appears twice.
void addDumpMember(const std::string& name, std::function<nlohmann::json()> fn) {
    for (auto& m : dumpMembers())
        if (m.first == name) {
            m.second = std::move(fn);
            return;
        }
    dumpMembers().emplace_back(name, std::move(fn));
}

nlohmann::json gameDump() {
    nlohmann::json out = nlohmann::json::object();
    // An empty function shows as null, so its name still appears in the dump.
    for (const auto& [name, fn] : dumpMembers()) out[name] = fn ? fn() : nlohmann::json();
    return out;
}

namespace Main {

void initModules(bool resetGlobals) {
    if (resetGlobals) InfoConst::init();
    InfoRes::init();
    InfoLevs::init();
    GameStart::init();
    Util::init();
    Util::requireScript();
}

void run() {
    director = &engine::Director::instance();
    initModules(/*resetGlobals=*/false);
    Adaptation::init();
    SceneSwitch::init();
    registerDump();
    // Seeding comes before GameStart::entry so that draws made from there on use the new seed.
    engine::Random::instance().seed(static_cast<uint64_t>(engine::nowSeconds()));
    GameStart::entry();
}

}  // namespace Main

void startGame() { Main::run(); }

void resetGame() {
    InfoConst::init();
    InfoRes::init();
    InfoLevs::init();
    Adaptation::init();
    Util::init();
    infoSours = nlohmann::json::object();
    infoUnsaved.reset();
    // Null, unlike the empty object given to infoSours, marks the strengthening record as not
    // loaded. updateStre and saveStreSep then do nothing, so a purchase or save before the next
    // load cannot put an empty record over strength.txt.
    infoStrength = nlohmann::json();
    sceneGameIs = nullptr;
    cache = nullptr;
    // Hooks come last, so they find the globals above already back at their start values.
    for (auto& h : resetHooks()) h();
}

}  // namespace game

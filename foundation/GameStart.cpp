#include "foundation/GameStart.h"

#include "engine/Platform.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/Scene.h"
#include "foundation/Util.h"
#include "specials/Anims.h"

namespace game::GameStart {

namespace {
void timeLine(const char* n) {
    devlog(std::string("keltime ") + n + " = " + std::to_string(engine::nowSeconds()));
}
}  // namespace

const char* const* sharedSheets() {
    static const char* const sheets[] = {"ppAll",   "szAll", "jtAll", "chAll",   "luxian",
                                         "bossAll", "ltLev", "ltSea", "bossEye", nullptr};
    return sheets;
}

void resetDailyAdverts() {
    int today = engine::today().code();
    if (infoInt("ad_date", 0) < today) {
        setInfoInt("ad_date", today);
        setInfoInt("ad_times", 5);
        setInfoInt("x_adok_times", 5);
        setInfoInt("x_adok_flag", 1);
    }
}

void requestServer() {
    getPhoneMetrics();
    resetDailyAdverts();
}

void entry() {
    cache = &engine::SpriteFrameCache::instance();
    timeLine("001");
    Util::loadSSA();
    timeLine("002");
    Audio::initAudio();
    timeLine("003");
    requestServer();
    timeLine("004");
    performWithDelay(0.5f, [] { SceneSwitch::gameLogoScene(); }, "Scene.gameLogoScene");
}

void initGameRes() {
    musicEnterGame();
    if (loadResourseFlag) {
        loadResourseFlag = false;
        // Sheets first: an animation may take its frames from a shared sheet.
        loadSharedSheets();
        auto& anims = engine::AnimationCache::instance();
        for (const auto& name : animName()) {
            // Every listed name has a catalogue row; a frame its sheet lacks is
            // logged by the frame cache and left out of the animation.
            if (auto anim = Util::buildAnimViaName(name)) anims.addAnimation(anim, name);
        }
        // Their pictures decode on the worker while the map waits for a tap.
        auto& frames = engine::SpriteFrameCache::instance();
        for (const char* const* s = sharedSheets(); *s; ++s) frames.prefetch(REPATHTOTAL + *s + ".plist");
    }
    SceneSwitch::levLarScene();
}

void loadSharedSheets() {
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* const* s = sharedSheets(); *s; ++s) frames.addSpriteFramesWithFile(REPATHTOTAL + *s + ".plist");
}

void init() {}

}  // namespace game::GameStart

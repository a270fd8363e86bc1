// Start-up from the entry module to the world map, the scene switches and
// the audio functions' switches.
#include "foundation_fixture.h"

#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Texture.h"
#include "foundation/Audio.h"
#include "foundation/GameStart.h"
#include "foundation/InfoGame.h"
#include "foundation/Scene.h"
#include "specials/Anims.h"

using namespace game;

namespace {
std::vector<std::string> sceneNames() {
    std::vector<std::string> out;
    for (const auto& s : engine::Director::instance().getSceneStack()) out.push_back(s->sceneName());
    return out;
}
void step(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i)
        engine::Director::instance().step(0.01f);
}
}  // namespace

TEST_F(FoundationTest, FirstStartWalksFromLogoToMap) {
    // The host may name its channel before it starts the game.
    androidComImpl("operator", "kel", "wendoral", "kel", "kel", "kel");
    startGame();
    EXPECT_EQ(channel_info, "wendoral");
    // Both records exist before anything is shown.
    EXPECT_NE(read("info.txt"), "<missing>");
    EXPECT_NE(read("strength.txt"), "<missing>");
    // A new record's advert date lies in the past: reset to today, not yet saved.
    EXPECT_EQ(infoSours["ad_date"], 20261231);
    EXPECT_EQ(nlohmann::json::parse(read("info.txt"))["ad_date"], 20171018);
    EXPECT_TRUE(sceneNames().empty());

    step(0.49f);
    EXPECT_TRUE(sceneNames().empty());
    step(0.02f);
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"logo"}));
    step(0.25f);
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"logo", "map"}));
    EXPECT_TRUE(mapLayer && mapUILayer);
    EXPECT_EQ(engine::Audio::instance().currentMusic(), "res/ef/music_bground.mp3");
    for (const auto& n : animName()) EXPECT_TRUE(engine::AnimationCache::instance().has(n)) << n;
    EXPECT_EQ(animName().size(), 45u);

    // A level and back: exactly one scene pushed and popped.
    SceneSwitch::intoGameScene(12);
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"logo", "map", "play"}));
    EXPECT_EQ(engine::Audio::instance().currentMusic(), "res/ef/music_comgame.mp3");
    SceneSwitch::levLarScene();
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"logo", "map"}));
    SceneSwitch::levLarScene();  // nothing above the map: the map stays
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"logo", "map"}));

    nlohmann::json dump = engine::dumpState();
    ASSERT_TRUE(dump.contains("game"));
    EXPECT_EQ(dump["game"]["save"]["x_gold"], 100);
    EXPECT_EQ(dump["game"]["globals"]["largeLevel"], largeLevel);
    // Coming back from a level keeps its track until a result sound changes it.
    EXPECT_EQ(dump["game"]["audio"]["music"], "res/ef/music_comgame.mp3");
    EXPECT_TRUE(dump["game"]["strength"].contains("10"));
}

TEST_F(FoundationTest, PlaySceneFactoryBuildsTheLevel) {
    int asked = 0;
    SceneSwitch::setPlaySceneFactory([&](int id) {
        asked = id;
        return engine::Scene::create("play");
    });
    SceneSwitch::intoGameScene(10008);
    EXPECT_EQ(asked, 10008);
    SceneSwitch::setPlaySceneFactory(nullptr);
}

TEST_F(FoundationTest, AdvertResetOnlyWhenTheStoredDateIsOlder) {
    struct Case {
        int stored;
        bool reset;
    };
    for (auto c : {Case{20261230, true}, Case{20261231, false}, Case{20270105, false}}) {
        SCOPED_TRACE(c.stored);
        infoSours = InfoGame::newRecord(kNow, "12/31/26");
        infoSours["ad_date"] = c.stored;
        infoSours["x_adok_times"] = 1;
        infoSours["x_adok_flag"] = 0;
        GameStart::resetDailyAdverts();
        EXPECT_EQ(infoSours["ad_date"], c.reset ? 20261231 : c.stored);
        EXPECT_EQ(infoSours["x_adok_times"], c.reset ? 5 : 1);
        EXPECT_EQ(infoSours["x_adok_flag"], c.reset ? 1 : 0);
    }
}

TEST_F(FoundationTest, SoundSwitchesGateEffectsAndTracks) {
    auto& a = engine::Audio::instance();
    a.stopMusic();
    a.clearRecent();
    soundFlag = false;
    soundSuccess();  // no effect, but back to the world-map track
    EXPECT_TRUE(a.recentEffects().empty());
    EXPECT_EQ(a.currentMusic(), "res/ef/music_bground.mp3");

    soundFlag = true;
    soundCon(7);
    soundCon(2);
    soundCon(1);
    EXPECT_EQ(a.recentEffects(),
              (std::vector<std::string>{"res/ef/sound_con5.mp3", "res/ef/sound_con2.mp3"}));

    musicFlag = false;
    musicAfterBossAni();
    EXPECT_EQ(a.currentMusic(), "res/ef/music_bground.mp3");
    pauseBackMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    resumeBackMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(effectFiles().size(), 52u);
    EXPECT_EQ(musicFiles().size(), 3u);
}

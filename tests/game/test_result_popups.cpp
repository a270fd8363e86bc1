// The popups over the world map: settings with its two switches, about,
// and the sea altar's unlocked notice.
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "flow_fixture.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "levelflow/MapPopups.h"
#include "levelflow/PopImpl.h"

using namespace game;

namespace {

class MapPopups : public FlowTest {
protected:
    void tapButton(const std::string& name) {
        bool found = false;
        EXPECT_EQ(engine::runScriptCommand("tapname", {name}, found), "") << name;
        EXPECT_TRUE(found);
        step(0.05);
    }
    std::string music() const { return engine::Audio::instance().currentMusic(); }
};

}  // namespace

TEST_F(MapPopups, SettingsSwitchMusicAndSoundAndSaveOnlyOnClose) {
    finishGuide();
    openMap();
    musicEnterGame();
    PopImpl::setEntry();
    step(0.4);
    EXPECT_FALSE(tcFlag);
    ASSERT_TRUE(itemSet);
    EXPECT_FALSE(itemSet->isVisible()) << "the map items hide under the popup";
    tapButton("musicSwitch");
    EXPECT_FALSE(musicFlag);
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
    tapButton("musicSwitch");
    EXPECT_TRUE(musicFlag);
    EXPECT_NE(music().find("music_bground"), std::string::npos);
    tapButton("soundSwitch");
    EXPECT_FALSE(soundFlag);
    EXPECT_EQ(savedInt("x_sound_flag"), 1) << "nothing is saved while the popup is open";
    tapButton("back");
    EXPECT_TRUE(tcFlag);
    EXPECT_TRUE(itemSet->isVisible());
    EXPECT_EQ(savedInt("x_sound_flag"), 0);
    EXPECT_EQ(savedInt("x_music_flag"), 1);
}

TEST_F(MapPopups, AboutAndSeaAltarNoticeHoldTheirGatesUntilOk) {
    finishGuide();
    openMap();
    PopImpl::aboutEntry();
    EXPECT_FALSE(tcFlag);
    ASSERT_TRUE(mapUILayer->getChildByTag(tagNums.mapUILayer.about));
    tapButton("an_sure1.png");
    EXPECT_TRUE(tcFlag);
    EXPECT_FALSE(mapUILayer->getChildByTag(tagNums.mapUILayer.about));

    // The notice opens over the unlock screen; its OK closes both and opens the sea altar.
    auto unlockScreen = engine::Layer::create();
    mapUILayer->addChild(unlockScreen, 5, tagNums.mapUILayer.unlockSeal);
    setInfoInt("x_seaAltar_unlock", 1);  // as the unlock screen's button leaves it
    unlockSeaByGold_top();
    EXPECT_FALSE(hpBuyFlag);
    tapButton("seaUnlockedOk");
    EXPECT_TRUE(hpBuyFlag);
    EXPECT_FALSE(mapUILayer->getChildByTag(tagNums.mapUILayer.unlockSeal));
    EXPECT_FALSE(seaLevTouchFlag) << "the sea-altar screen is open";
    EXPECT_TRUE(mapUILayer->getChildByTag(tagNums.mapUILayer.popAltar)) << "the entry screen";

    // With the unlock screen already gone, OK refuses with its sound and still opens the screen.
    seaLevTouchFlag = true;
    unlockSeaByGold_top();
    clearSounds();
    tapButton("seaUnlockedOk");
    EXPECT_TRUE(played("sound_menuUnable"));
    EXPECT_TRUE(hpBuyFlag);
    EXPECT_FALSE(seaLevTouchFlag);
}

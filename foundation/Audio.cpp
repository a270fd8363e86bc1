/*
 * Maps the game's sound functions to files and plays them through the engine's single audio
 * object. Short sounds go through effect and looped music through track, and these two helpers are
 * where the switches are checked, so callers need no check of their own. The two file lists serve
 * preloading only; playing a sound does not consult them. The end-of-level sounds combine both
 * paths: an effect first, then a change of track.
 */
#include "foundation/Audio.h"

#include "engine/Audio.h"
#include "foundation/InfoConst.h"

namespace game {

namespace {

// Borrowed from the engine and not deleted here. It is filled by Audio::init or by the first use,
// whichever comes first.
engine::Audio* audio = nullptr;

// Fetching on demand means that a sound asked for before Audio::init still finds the engine's
// object instead of a null pointer.
engine::Audio& engineAudio() {
    if (!audio) audio = &engine::Audio::instance();
    return *audio;
}

// The switch is read at each call, so a change applies from the next effect on. The folder prefix
// is added here, so callers pass a bare file name.
void effect(const char* file) {
    if (soundFlag) engineAudio().playEffect(REPATHEF + file);
}

// The switch is tested before the stop: with music off, a track request returns without touching
// the engine. With music on, the current track is stopped first and the new one loops until it is
// stopped or replaced. Asking for the track already playing therefore stops it and issues a new
// play call.
void track(const char* file) {
    if (!musicFlag) return;
    stopBackMusic();
    engineAudio().playMusic(REPATHEF + file, true);
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<std::string>& musicFiles() {
    static const std::vector<std::string> f{"music_bground.mp3", "music_boss.mp3",
                                            "music_comgame.mp3"};
    return f;
}

// A new effect needs its name here as well as in its own function; left out of this list, it is
// not preloaded by initAudio.
const std::vector<std::string>& effectFiles() {
    static const std::vector<std::string> f{
        "sound_achieveOneAch.mp3", "sound_addScore.mp3", "sound_bomb.mp3",
        "sound_bombCome.mp3", "sound_bossAttacked.mp3", "sound_bossCome.mp3",
        "sound_bossLarSkill.mp3", "sound_bossSmallSkill.mp3", "sound_bubComClack.mp3",
        "sound_bubComShoot.mp3", "sound_bubDel.mp3", "sound_bubSpeBlack.mp3",
        "sound_bubSpeDown.mp3", "sound_bubSpeDye.mp3", "sound_bubSpeEmpty.mp3",
        "sound_bubSpeEnergy.mp3", "sound_bubSpeGold.mp3", "sound_bubSpeSplit.mp3",
        "sound_bubSpeSteelBombClack.mp3", "sound_bubSpeSteelShoot.mp3", "sound_bubSpeStone.mp3",
        "sound_bubSpeWave.mp3", "sound_bubSpeWood.mp3", "sound_bubVCome.mp3",
        "sound_buyGoldGems.mp3", "sound_con2.mp3", "sound_con3.mp3", "sound_con4.mp3",
        "sound_con5.mp3", "sound_doorActive.mp3", "sound_failure.mp3",
        "sound_getMaxScoreOneClick.mp3", "sound_getStars.mp3", "sound_hdAchStre.mp3",
        "sound_iceCome.mp3", "sound_iceScreen.mp3", "sound_iceShoot.mp3", "sound_key.mp3",
        "sound_levStart.mp3", "sound_maxBestScore.mp3", "sound_menu1.mp3", "sound_menu2.mp3",
        "sound_menu3.mp3", "sound_menu4.mp3", "sound_menu5.mp3", "sound_menuUnable.mp3",
        "sound_nearFailLine.mp3", "sound_nextBubJump.mp3", "sound_rebound.mp3",
        "sound_select.mp3", "sound_steelCome.mp3", "sound_success.mp3"};
    return f;
}

namespace Audio {
void init() { audio = &engine::Audio::instance(); }
// Preloading ignores both switches, so sounds switched on later in the run have been preloaded
// too. GameStart::entry calls this before it asks the host for the screen metrics.
void initAudio() {
    for (const auto& f : musicFiles()) engineAudio().preloadMusic(REPATHEF + f);
    for (const auto& f : effectFiles()) engineAudio().preloadEffect(REPATHEF + f);
}
void musicComLev() { track("music_comgame.mp3"); }
void soundMenu2() { effect("sound_menu2.mp3"); }
void soundMenuUnable() { effect("sound_menuUnable.mp3"); }
void soundSelect() { effect("sound_select.mp3"); }
}  // namespace Audio

void musicEnterGame() { track("music_bground.mp3"); }
void musicAfterBossAni() { track("music_boss.mp3"); }
// Has no switch test, so a track can be stopped even after musicFlag was cleared.
void stopBackMusic() { engineAudio().stopMusic(); }
void pauseBackMusic() { engineAudio().pauseMusic(); }
// Does not look at musicFlag; the onResume branch in Bridge.cpp tests it before calling.
void resumeBackMusic() { engineAudio().resumeMusic(); }

// Tests from the top down, so large combos share the last sound: 7 plays the same effect as 5, 3
// plays its own, and 1 or 0 plays nothing.
void soundCon(int n) {
    if (n >= 5) soundCon5();
    else if (n == 4) soundCon4();
    else if (n == 3) soundCon3();
    else if (n == 2) soundCon2();
}

void soundMenu1() { effect("sound_menu1.mp3"); }
void soundMenu3() { effect("sound_menu3.mp3"); }
void soundMenu4() { effect("sound_menu4.mp3"); }
void soundMenu5() { effect("sound_menu5.mp3"); }
void soundAchieveOneAch() { effect("sound_achieveOneAch.mp3"); }
void soundBubShoot() { effect("sound_bubComShoot.mp3"); }
void soundBubSteelShoot() { effect("sound_bubSpeSteelShoot.mp3"); }
void soundIceShoot() { effect("sound_iceShoot.mp3"); }
void soundANextBubJump() { effect("sound_nextBubJump.mp3"); }
void soundBombCome() { effect("sound_bombCome.mp3"); }
void soundSteelCome() { effect("sound_steelCome.mp3"); }
void soundIceCome() { effect("sound_iceCome.mp3"); }
void soundRebound() { effect("sound_rebound.mp3"); }
void soundComClack() { effect("sound_bubComClack.mp3"); }
void soundBubWood() { effect("sound_bubSpeWood.mp3"); }
void soundBubStone() { effect("sound_bubSpeStone.mp3"); }
void soundBubDel() { effect("sound_bubDel.mp3"); }
void soundCon2() { effect("sound_con2.mp3"); }
void soundCon3() { effect("sound_con3.mp3"); }
void soundCon4() { effect("sound_con4.mp3"); }
void soundCon5() { effect("sound_con5.mp3"); }
void soundGetMaxScoreOneClick() { effect("sound_getMaxScoreOneClick.mp3"); }
void soundBubEmpty() { effect("sound_bubSpeEmpty.mp3"); }
void soundBubEnergy() { effect("sound_bubSpeEnergy.mp3"); }
void soundBubSpeGold() { effect("sound_bubSpeGold.mp3"); }
void soundAddScore() { effect("sound_addScore.mp3"); }
void soundBubSpeDown() { effect("sound_bubSpeDown.mp3"); }
void soundBubSpeBlack() { effect("sound_bubSpeBlack.mp3"); }
void soundBubVCome() { effect("sound_bubVCome.mp3"); }
void soundKey() { effect("sound_key.mp3"); }
void soundIceScreen() { effect("sound_iceScreen.mp3"); }
void soundDoorActive() { effect("sound_doorActive.mp3"); }
void soundBubSplit() { effect("sound_bubSpeSplit.mp3"); }
void soundBubDye() { effect("sound_bubSpeDye.mp3"); }
// The file name differs from the function's here, so search by file name when replacing a sound.
void soundBubSteelClack() { effect("sound_bubSpeSteelBombClack.mp3"); }
void soundBubSpeWave() { effect("sound_bubSpeWave.mp3"); }
void soundBomb() { effect("sound_bomb.mp3"); }
void soundBossCome() { effect("sound_bossCome.mp3"); }
void soundBossAttacked() { effect("sound_bossAttacked.mp3"); }
// This and soundBossLar are the pair for the small and the large boss skill, as their file names
// show.
void soundBossSep() { effect("sound_bossSmallSkill.mp3"); }
void soundBossLar() { effect("sound_bossLarSkill.mp3"); }
void soundNearFailLine() { effect("sound_nearFailLine.mp3"); }
void soundLevStart() { effect("sound_levStart.mp3"); }
// The effect starts before the track changes, and the two obey separate switches: with only
// musicFlag off the effect still plays and no track starts.
void soundSuccess() {
    effect("sound_success.mp3");
    musicEnterGame();
}
// Same order as soundSuccess, so a lost level also ends with the music_bground track requested
// again.
void soundFailure() {
    effect("sound_failure.mp3");
    musicEnterGame();
}
void soundGetStars() { effect("sound_getStars.mp3"); }
void soundMaxBestScore() { effect("sound_maxBestScore.mp3"); }
void soundHDAchStre() { effect("sound_hdAchStre.mp3"); }
void soundBuyGoldGems() { effect("sound_buyGoldGems.mp3"); }

}  // namespace game

#pragma once
// The game's sounds: three looped tracks and 52 effects under "res/ef/", one
// function per sound. Effects play only while soundFlag is set; track
// functions act only while musicFlag is set. Pausing and resuming the
// background music act whatever the switches say.
#include <string>
#include <vector>

namespace game {

// File names in preload order.
const std::vector<std::string>& musicFiles();
const std::vector<std::string>& effectFiles();

namespace Audio {
// Takes the engine's audio for the run.
void init();
// Preloads the tracks, then the effects, each in list order.
void initAudio();
void musicComLev();
void soundMenu2();
void soundMenuUnable();
void soundSelect();
}  // namespace Audio

void musicEnterGame();
void musicAfterBossAni();
void stopBackMusic();
void pauseBackMusic();
void resumeBackMusic();

// The effect of a combo of n (2 to 5 and more); nothing below 2.
void soundCon(int n);

void soundMenu1();
void soundMenu3();
void soundMenu4();
void soundMenu5();
void soundAchieveOneAch();
void soundBubShoot();
void soundBubSteelShoot();
void soundIceShoot();
void soundANextBubJump();
void soundBombCome();
void soundSteelCome();
void soundIceCome();
void soundRebound();
void soundComClack();
void soundBubWood();
void soundBubStone();
void soundBubDel();
void soundCon2();
void soundCon3();
void soundCon4();
void soundCon5();
void soundGetMaxScoreOneClick();
void soundBubEmpty();
void soundBubEnergy();
void soundBubSpeGold();
void soundAddScore();
void soundBubSpeDown();
void soundBubSpeBlack();
void soundBubVCome();
void soundKey();
void soundIceScreen();
void soundDoorActive();
void soundBubSplit();
void soundBubDye();
void soundBubSteelClack();
void soundBubSpeWave();
void soundBomb();
void soundBossCome();
void soundBossAttacked();
void soundBossSep();
void soundBossLar();
void soundNearFailLine();
void soundLevStart();
void soundSuccess();
void soundFailure();
void soundGetStars();
void soundMaxBestScore();
void soundHDAchStre();
void soundBuyGoldGems();

}  // namespace game

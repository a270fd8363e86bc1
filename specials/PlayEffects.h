#pragma once
// The effects, reactions and guidance that a level of plain colours meets:
// bursts, coin and key flights, the warning line, the combo push, the timed
// gold collection, boss hits, the level-1 guide pointers and the card step
// after a win. The richer special bubbles build on these.
namespace game {

// A burst at a board-layer position in the colour of a code.
void particleEffect(double x, double y, int code);
// The particles a code bursts in: the base colours and the fire bubble keep
// their own, every other code bursts as the empty bubble 33.
int burstColour(int code);
namespace Effect {
// The clash ring on the board's clash batch; the colour plays no part.
void clashEff(double x, double y, int code);
}  // namespace Effect
void collGoldEff(double x, double y);
void collKeyEff(double x, double y);
void energyEffect(double x, double y);
void bombEffect();
void warnLineAmi();
void conBall(int h);
void conChangeSD();
// Collects the gold bubbles that have come low on the screen.
void goldBall();
inline bool goldRemove_flag = false;
inline bool emptyRemove_flag = false;
inline int gold_start = 0;
inline int empty_start = 0;
void resetGold();
void resetEmpty();
void blackBall();

bool isBoss();
// One hit on the boss bubble.
void bossEntry(int bossIdx);

// The boss-arrival banner: holds play for 1.55 s while its five pieces come
// in, then opens the first-boss card or lets play go, and starts the charge.
void bossComeEffect();
inline bool bossBannerRunning = false;
// The key introduction card of level 1: holds play until its OK button.
void intro_key();

void freshAni_click1();
void freshAni_click2();
void freshAni_rebound();

// After a won level: the unlock card due at this running number, else the success screen.
void introOnly_speBubs();

}  // namespace game

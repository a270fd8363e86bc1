#pragma once
// The launcher colour generator: which colour code enters the launcher.
// A level serves its own list first, then (from running number 4 on) one
// special of its difficulty band, then weighted draws from the odds tables;
// the sea altar and running numbers 1 to 3 pick among the base colours in
// view instead. Draws come from engine::Random, so a seeded source repeats.
#include <cstdint>
#include <vector>

namespace game {

// Launcher slots: the current bubble (fired next) and the waiting one.
inline int bub1 = 0;
inline int bub2 = 0;

// Generator state, rebuilt at every level start.
inline std::vector<int> shootTmps;     // the served list; a taken entry becomes 0
inline bool zeroShootFlag = false;     // the served list is used up
inline bool speShootFlag = false;      // the band special has been dealt
inline std::vector<int> shootSpeBall;  // the band's special list
inline std::vector<int> shootComBall;  // candidates: visible base colours, then the specials
inline bool upFlag = false;            // rate switch state
inline int64_t lastUseTime = 0;
inline bool warnLineFlag = false;      // the warning-line animation is showing

// The difficulty band of the level being played (0 below band 1).
int rateBand();

void startReadyBubOneTime();
void change2Bub();
int getShBub();
void initRate();
void speColor();
void colorSame();
int shootRandom();
void strChColor();
void suc_lockSpe();
void upRate(int dealt);
void rateValue();
void changRate();

}  // namespace game

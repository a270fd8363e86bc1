#pragma once
// The level-start panel between an area's level list and play: the level's
// number and best stars, two prop slots bought with gold and refunded, the
// pet in use, the strengthen button, the rival list, close and play. Play
// spends a life, saves, and 1.2 s later pushes the play scene of the level.
#include "engine/Scene.h"

namespace game {

inline engine::LayerPtr levMenuLayer;  // the panel's layer in mapUILayer (z -1)
inline engine::NodePtr sepPaper;       // the panel, parent of all its parts

namespace LevSepImpl {

void initLevMenu();
void changePet();
void addLev();
void addStar();
void addPet();
void addStreng();
void setChaFlag();
// The close button may act (false for 0.3 s after a buy or refund).
bool chaFlag();

// The gold arithmetic of the slots (index n = 1..3 of the slot lists). Each
// change of the gold is saved at once.
void buyProp(int n, int price);
void refundProp(int n, int price);
// Gives back what every slot with a gold offer holds; then empties the slots.
void refundAll();

// Taps, as the panel's buttons call them (n = 2 or 3).
void tapSlot(int n);
void LevCallBackMenu();
void goSepLevScene();

}  // namespace LevSepImpl

// The strengthened code of an offered prop when its upgrade is bought.
int propStrength(int code);
// Fills the slot state for the current level and builds slots 2 and 3.
void add3PropBubs();
void intoGameDelay();

}  // namespace game

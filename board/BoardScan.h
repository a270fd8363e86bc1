#pragma once
// Scans of what is in view, colour-code predicates and small play tests over
// the board table. Every scan walks the table from its last cell to its
// first, which meets the bubbles from the bottom of the board upward.
#include <array>
#include <vector>

#include "board/Board.h"

namespace game {

// ---- colour predicates ----
inline bool isBase(int c) { return c >= 1 && c <= 8; }
inline bool isSplit(int c) { return c >= 9 && c <= 16; }
inline bool isDye(int c) { return c >= 17 && c <= 24; }
inline bool isBubV(int c) { return c == 26 || c == 56; }
inline bool isIce(int c) { return c == 29 || c == 59; }
inline bool isSteel(int c) { return c == 30 || c == 60; }
inline bool isWave(int c) { return c == 37 || c == 67; }
inline bool isScore(int c) { return c == 39 || c == 42; }
inline bool isBubKey(int c) { return isKeyCode(c); }

namespace GameImpl {
inline bool isBombBefore(int c) { return c == 31 || c == 61; }
inline bool isBomb(int c) { return c == 31 || c == 61 || c == 47; }
inline bool isPetFire(int c) { return c == 45; }
inline bool isPetDye(int c) { return c == 46; }
inline bool isPetBomb(int c) { return c == 47; }
inline bool isPetIce(int c) { return c == 48; }
inline bool isLimitBub(int c) { return c >= 70 && c <= 77; }
// A limit bubble matches shots of its base colour.
inline bool isEqualLimitBub(int shot, int cell) { return shot + 69 == cell; }
inline bool isNewSplit(int c) { return c == 78; }
inline bool isNewFire(int c) { return c == 79; }
inline bool isNewBomb(int c) { return c == 80; }
inline bool isNewUgly(int c) { return c == 81; }
}  // namespace GameImpl

// ---- scans ----
// Screen height of a cell's centre: its layer y less the descended distance.
double screenHeightOfCell(int idx);
std::vector<BubblePtr> getEyeBubs();
std::vector<int> searchEye_allBubs();
std::vector<int> searchEye_introBubs();
std::vector<int> searchEye_baseBubs();
int searchLastNotZero_Pot();

namespace GameImpl {
int noEmptySoursNum();
// A base colour drawn uniformly from those in view; 33 when none is in view.
int genRanBub();
BubblePtr search_uglyBubs();
bool isHaveFire();
BubblePtr search_fireBubs();
// The key or boss bubble with the highest cell index, or nullptr.
BubblePtr searchKeyBub();
}  // namespace GameImpl

// True when the key (or boss) bubble stands at most two rows below the top
// edge of the screen; the play tick opens the boss banner or the key card on it.
bool isKeyInView();

// The boss-arrival banner is due: on a boss level, once per level
// (bossIntroFlag), when the boss comes into view. Clears the flag.
bool scanBossEye(bool bossLevel);
// The key introduction card is due (the caller checks the tutorial state).
bool scanKeyEye();

// Where a floating score for a bubble at layer (x, y) shows on screen: kept
// inside the screen's edges.
Point scoreAwayPosition(double x, double layerY);

// Number of the praise picture for a removed group of n bubbles.
int goodTips(int n);

// ---- prop slots (index 0-2 for slots 1-3) ----
inline std::array<int, 3> propSelected{};  // bought colour code, 0 none
inline std::array<int, 3> propUsedNums{};  // balls still to serve
bool is42Score();
bool is43Time();
bool is44Time();
bool is37Wave();

// ---- state tests ----
namespace GameImpl {
inline bool isbuyHpFlag() { return hpBuyFlag; }
bool isDoor();
// The sea-altar button shows: its area is reached and place 2 of area 3 has a score.
bool isShowSeaAltar();
}  // namespace GameImpl
// The level-1 shooting tutorial is not finished.
bool isFreshClick();
inline bool isOpenSet() { return aboutFlag && helpFlag; }
bool isPassLev();

}  // namespace game

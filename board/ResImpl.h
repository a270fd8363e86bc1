#pragma once
// Per-level resets: every piece of play state goes back to its start value
// at a fixed moment (before each level, after each level load, at each
// launch, when the prop slots empty, when the world map is built).
#include <array>

namespace game {

// Prop slots besides propSelected (board/BoardScan.h): gold paid per slot
// (negative) and the code offered per slot.
inline std::array<int, 3> goldSec{};
inline std::array<int, 3> propColor{};

namespace ResImpl {
void initShootVariable();
void initAfterLoadLevs();
void initInfoAll();
void resetCurBubLevel();
void resetProp();
void initLarLev();
}  // namespace ResImpl

}  // namespace game

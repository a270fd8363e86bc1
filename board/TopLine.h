// The ledge the board hangs from, and what a boss level shows on it.
#pragma once

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace game {

// The boss charge bar on the top line; empty outside boss levels.
inline engine::ProgressTimerPtr bossBarGo;

// Puts the top line on the board layer above the ceiling row (the boss
// ledge with its health pips and charge bar on a boss level). Called by the
// board layer's builder once the level is loaded.
void addTopLine();
// Redraws the boss health pips on the top line from `boss_hpNum`.
void addBossHpSpr();
// Builds the boss charge bar on the top line at `bossBarPer`.
void bossXpbar();

}  // namespace game

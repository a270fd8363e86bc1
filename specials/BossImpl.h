#pragma once
// The boss of a boss level: its hit with the counter-attack and the gold
// spill, the small skill (volleys of single throws on a timer) and the big
// skill (a block of bubbles each time the charge bar fills), the animated
// boss, its face, and the pips and charge bar on the top line. Every bubble
// the boss throws flies from where the boss was loaded and is on the board
// from the moment it leaves.
#include <functional>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Widgets.h"
#include "foundation/InfoBoss.h"

namespace game {

// The charge bar on the top line of a boss level (nullptr elsewhere).
inline engine::ProgressTimerPtr bossBarGo;
// The big skill has fired and the bar waits for its next tick.
inline bool bossLarFirePending = false;

namespace BossImpl {

// The row play reads for the current boss (the layer's twin in the sea altar).
const BossRow& currentBoss();

// True when the boss's skills may act now: play runs, no shot is being
// resolved, the board is not frozen and the level has not ended.
bool mayAct();

// Runs fn t seconds later, only while the level that asked is still built and
// has not ended; while play is held the call waits until play runs again.
void bossDelay(float t, std::function<void()> fn, const char* name);

// The placement rule shared by the counter-attack, the gold spill and the big
// skill: a random count in lo..hi, each bubble in the first empty cell from
// `row` on whose column lies in c1..c2. Answers the cells filled.
std::vector<int> genBossLarBlockBub(const std::vector<int>& colours, int lo, int hi, int c1, int c2, int row);

// Columns of a big-skill block for a colour list of length k and the boss column b.
std::pair<int, int> blockColumns(int k, int b);

// The cell of the boss bubble, 0 when there is none.
int bossCell();

// Percentage the bar shows after `xp` whole seconds of a `total`-second stage.
int barPercent(int xp, int total);

// ---- small skill ----
void dropBossSep();
std::vector<int> chooseBossSearch();
int judgelinkBossSep(const std::vector<int>& candidates);
bool addBossSepSpr(int target);

// ---- big skill ----
void ran_boss_ran();
void dropBossLar();

// The boss of the level for the dump (null on other levels).
nlohmann::json bossDump();

// ---- top line ----
// The top line of a boss level with its pips and charge bar (at load).
void buildBossTopLine();

}  // namespace BossImpl

void aniBoss();
void addBossAni();
void addBossHpSpr();
void bossXpbar();
void changBossXpBarPer();

// The boss-level card shown at the end of the first boss banner.
void intro_boss();

}  // namespace game

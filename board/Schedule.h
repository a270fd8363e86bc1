#pragma once
// Everything of play that runs over time: the timer registry that
// stopSchedule empties, the level start (the board rising into place, the
// ready-go banners, the start of play), the main tick that drives a level,
// the score ticker, the idle animations of the board and the world-map timers
// of lives and the advert gift.
#include <utility>
#include <vector>

#include "engine/Scheduler.h"
#include "engine/Sprite.h"

namespace game {

using engine::ScheduleHandle;

// ---- the timer registry (stopped together by stopSchedule) ----
inline ScheduleHandle gameLayerHandleId = 0;
inline ScheduleHandle goldAutoCrackHandleId = 0;
inline ScheduleHandle levelStartHandleId = 0;
inline ScheduleHandle twoCurScoreHandleId = 0;
inline ScheduleHandle ranShakeBubHandleId = 0;
inline ScheduleHandle ranEmptyBubHandleId = 0;
inline ScheduleHandle introScheHandleId = 0;
inline ScheduleHandle smaLevHandleId = 0;
inline ScheduleHandle larLevHandleId = 0;
inline ScheduleHandle emptyLetterFlyScheHandleId = 0;
inline ScheduleHandle ranDoorScheHandleId = 0;
inline ScheduleHandle ranBossSepScheHandleId = 0;
inline ScheduleHandle ranBossLarTimeScheHandleId = 0;
inline ScheduleHandle nearFailSoundScheHandleId = 0;
inline ScheduleHandle nearLast10SecScheHandleId = 0;
inline ScheduleHandle timeSeaAltarScheHandleId = 0;
inline ScheduleHandle fireScheHandleId = 0;
inline ScheduleHandle manyFireScheHandleId = 0;
inline ScheduleHandle petSkillCdHandleId = 0;

// Not in the registry: the removal animation and the four world-map timers.
inline ScheduleHandle seqScheHandleId = 0;
inline ScheduleHandle hpScheHandleId = 0;
inline ScheduleHandle hpRevTimeScheHandleId = 0;
inline ScheduleHandle adScheHandleId = 0;
inline ScheduleHandle adRevTimeScheHandleId = 0;

// ---- level start and main tick state ----
inline int levelStartFlag = 0;         // 1 while the board rises and the banners run
inline double gameLayerX = 0, gameLayerY = 0;  // board layer position before the last descent step
inline engine::SpritePtr sprBallCur;  // the first current bubble, made when the rise ends

void unschedule(ScheduleHandle handle);
// Stops every timer of the registry; the handle variables keep their values.
void stopSchedule();

void controlGameLayer();
void gameLayerStart();
void afterGo_lt();
void afterReady_lt();
void gameLayerMoveShce();
void gameLayerMove();
// Runs the result the previous tick deferred, in priority order: the group
// removal, the bomb removal, the key win. False when none was pending.
bool resolveDeferredResult();
void controlShootByXYSchedule();
void goldAutoCrackSchedule();
void empty_letterFly();

// The score ticker: counts the score label up to curScores, 100 a tick.
void controlTwoCurScore();
void twoCurScoreSche();

void randomShakeSche();
void randomEmptySche();
void randShake();
void EmptyChange();
// (cell index, reach left) pairs of the wobble's neighbourhood walk.
using SList = std::vector<std::pair<int, int>>;
void getSList2(SList& list, int row, int col, int reach);
bool notInlist(const SList& list, int idx);
void shakBubble(int col, int row, int reach);

// ---- world-map timers (lives and advert gift), never stopped ----
namespace Schedule {
void hpSchedule();
void adSchedule();
}  // namespace Schedule
void hpImpl();
void adImpl();
void updateAd();

}  // namespace game

#pragma once
// The slower timers of a level: the introduction poll, the boss's two skill
// timers, the two repeats of the warning sound, the sea-altar countdown, the
// fire bubble's falling fire with its sparks, and the pet skill cool-down.
// Each keeps its handle in the registry of board/Schedule.h, so stopSchedule
// stops all of them.
#include <nlohmann/json.hpp>

#include "engine/Scheduler.h"

namespace game {

// Fall time of the latest falling fire in seconds, and the one-shot timer of its end.
inline double timeFMove = 0;
inline engine::ScheduleHandle delFireSprScheId = 0;

// Small-skill volleys that found play running, and charge bars that filled.
inline int bossSepVolleys = 0;
inline int bossLarSkills = 0;

// The smallest interval a timer of play is given: the main tick's.
inline constexpr double kMinTimerInterval = 0.01;

// Starts the level timers due at the start of play: the introduction poll,
// the boss small-skill timer on a boss level, the fire timer when the board
// holds a fire bubble.
void startLevelTimers();

void introSchedule();
void introImplSche();

void randomBossSepSche();
void randomBossLarTimeSche();
void ranBossSep();
void ranBossLarCountTime();

void nearFailLinesche();
void soundRepeat();
void nearLast10SecSche();
void soundRepeat_sea();

// The countdown of a sea-altar layer (a running one is stopped first).
void backTimeSchedule_seaAltar();
void backToTimeSche_seaAltar();
// The sea-altar pause stops the countdown keeping the part of a second already
// counted; resuming lets the next tick come when that second completes.
void pauseSeaCountdown();
void resumeSeaCountdown();
// The countdown display and the countdown, as the layer banner starts them.
void seaAltarCountdownStart();

// Fall time of a falling fire shed at screen height y: 150 units a second
// down to the warning line, never less than the smallest timer interval.
double fireFallTime(double y);

namespace Schedule {
void fireCrackSche();
void dealFireSche();
void manyFireEffSche();
void manyFireImpl();
void deleteFireSpr();
void petSkillCdSche();
void petSkillImpl();
}  // namespace Schedule

namespace GameImpl {
// Removes the falling fire with its sparks timer and the timer of its end.
void removeFireFall();
// Shows the cool-down seconds by the pet; 0 removes the number.
void petSkillCdFont(int seconds);
}  // namespace GameImpl

// The registry timers that are running: handle name -> interval in seconds.
nlohmann::json runningTimersDump();

}  // namespace game

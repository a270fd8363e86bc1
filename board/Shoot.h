#pragma once
// Aiming and launching by touch, and the flight of the shot: one step per
// main tick, the side walls, the contact test against the board and the
// landing of a sticking shot in its cell.
#include <optional>
#include <vector>

#include "board/Board.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace game {

// ---- shot state ----
inline engine::SpritePtr runningBubble;  // the shot on the launcher layer, or nothing
inline int shotColor = 0;                // colour code of the shot in flight
inline double py_x = 0, py_y = 0;        // step per main tick
inline BubblePtr disBubF;                // the touched board bubble
inline int vBallFirstColor = 0;
inline bool stabFlag = false;
inline int y6_q = 0, x6_q = 0;           // row and column of the landing cell
inline double bombEff_x = 0, bombEff_y = 0;
inline BubblePtr gKeyBub;                // the key bubble the shot touched
inline int gKey = 0;                     // key win deferred to the next main tick
inline bool dye_flag = false;
inline int bestScoreTmp = 0;
inline int all_shoot_steel_compare_num = 0;
inline bool all_petSpeEff_flag = true;
inline std::vector<BubblePtr> tmpSB;     // falling copies between take-off and display

// Pet fire target.
inline bool isfireBubble = false, isCanStartBezier = false;
inline int fireBublleLine = 0, fireBublleCol = 0;
inline double fireEff_x = 0, fireEff_y = 0;

// ---- aiming ----
inline double angle_retain = 0;      // arrow angle, kept between touches and levels
inline bool angleRecorded = false;
inline engine::SpritePtr headHh;     // the aim arrow on the HUD
inline engine::SpritePtr headSteel;  // the steel cone picture

inline constexpr double kSteelRightClampX = 528 * 0.7, kSteelRightClampY = 356 * 0.7;
inline constexpr double kSteelLeftClampX = 195 * 0.7, kSteelLeftClampY = 226 * 0.7;

// Arrow angle of a touch point; nullopt exactly on the launch point.
std::optional<double> isHeadAngle(double x, double y);
// Aim direction r (90 straight up); nullopt exactly on the launch point.
std::optional<double> getAngles(double x, double y, int color);
// True when the point gives no direction inside the cone of that colour.
bool isAngle(double x, double y, int color);
// Step per tick toward the point's direction; nullopt without a direction.
std::optional<engine::Vec2> angleOffset(double x, double y);

void shootRun();
void addHeadSprite();
bool shootTouchBegan(const engine::Touch& t);
void shootTouchMoved(const engine::Touch& t);
void shootTouchEnded(const engine::Touch& t);
// The launch from a release point (already clamped); false when no direction.
bool launchShot(double x, double y);

// ---- flight and contact ----
void shootAndLink();
bool isLink();
struct Distance {
    bool notStopped = true;
    double bubDepth = 0;
    double dist2 = 0;
    double shotDepth = 0;
};
Distance getDistance(const Bubble& b, int idx);
void link_com1(int idx, int color);
void linkStart();
// Puts the shot's node where the shot is (a bomb's picture sits off centre).
void placeShotNode();
bool dealRunBub();
void set_x6_y6(int row, int col);

namespace GameImpl {
// The falling-fire hit test of a flight step: true when the fire took the shot.
bool fireDisImpl();
}  // namespace GameImpl

}  // namespace game

#pragma once
// The shots that end in no ordinary group: the bomb balls' blast rings, the
// steel ball and deep-sea bomb that pierce what they touch, the pet dye ball
// that recolours what it touches, and the pet fire ball's curve to the cell
// the player aimed at.
#include <optional>

#include "board/Board.h"

namespace game {

inline int steelNum = 0;        // hits of the current steel ball
inline bool bomb_Key = false;   // a blast reached a key or boss bubble (then disBubF)

namespace SpecialImpl {

// Rings of a blast: 2 is the centre and its neighbours, 3 and 4 one and two
// rings more; any other size marks the centre alone.
int blastSize(int type);
// Marks the blast around (row, col): type 0 bomb ball, 1 pet bomb, 2 pet fire.
// Rings spread only through occupied cells.
void bombBall(int row, int col, int type);
// The marking of a blast of size n around (row, col), keys and bosses noted.
void markBlast(int row, int col, int n);
// A key or boss in the blast wins the level or hits the boss at once;
// otherwise the blast removal waits for the next main tick (gBomb).
void bombAfterImpl();
// Notes a key or boss bubble reached by a blast.
void bombIsKey(const BubblePtr& b);
// The coin and energy flights of a blast removal's gold and energy bubbles,
// and the closing of a door pair among them (run on seqTable before display).
void blastFlights();

// The steel ball and deep-sea bomb: one flight step.
void steelBall();
// The end of a steel ball: points for its hits, the fall check.
void steelEnd();
// The examination of one flight step: true when a bubble was hit.
bool steelImpl();

// The pet dye ball: one flight step.
void petDyeBall();

// The cell under a release point for the pet fire ball, as (row, column).
std::optional<Hex> petFireTarget(double x, double y);
// The pet fire ball: one flight step of its 0.5 s curve.
void petFireBall();
// Seconds of the fire ball's curve.
inline constexpr double kFireCurveTime = 0.5;

}  // namespace SpecialImpl
}  // namespace game

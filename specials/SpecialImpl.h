#pragma once
// What the special shot kinds do in a shot: the outcome of a shot's first
// contact by the touched kind, the placement step with its fixed order of
// cases, the multicolour ball's marking and the magic colour ball's sweep.
namespace game::SpecialImpl {

// The outcome of a contact, first row that applies (see contactOutcome).
enum class Contact { Freeze, Key, Down, Gold, Energy, Score, Empty, Fire, Bounce, Stick };

// The contact table: touched colour code, shot colour code and the height
// difference of shot and touched bubble. A bomb sticks at a key, a down or a
// score bubble; a side bounce needs a difference below speNums.reHeight and
// never happens at a door.
Contact contactOutcome(int touched, int shot, double heightDiff);
const char* contactName(Contact c);

// Colours the multicolour ball joins (isMulSpeFist).
bool isMulSpeFist(int c);
// Colours the magic colour ball's sweep takes (isBubVCanRemove).
bool isBubVCanRemove(int c);
// A split colour's base colour; any other colour unchanged.
int getMulColorSplit(int c);
// A limit colour's base colour; any other colour unchanged.
int geetMulColorLimit(int c);

// The multicolour marking at the landing cell: the cell, every neighbouring
// group of two or more that it completes (a lone multicolour neighbour passes
// the search on), and the six-neighbour pairs. Leaves compareColor at the
// last flood's colour.
void mulBall(int row, int col);
void mulBallAround6(int row, int col);

// The magic colour sweep: marks, from the bottom of the board up, every
// bubble of the touched colour or magic colour ball in view, and stops at the
// first such bubble above the screen. Nothing without a sweepable touched bubble.
void bubVImpl();

// The placement step after a shot is placed at (y6_q, x6_q): bomb blast,
// black ball, multicolour marking, magic sweep, steel tip, group search,
// wobble, down-neighbour check, then the removal waits for the next main tick.
void placementStep();

}  // namespace game::SpecialImpl

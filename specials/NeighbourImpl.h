#pragma once
// What the special bubbles around a placed shot do once its group has been
// removed (or not): a dye bubble recolours its surroundings, a question or
// cotton bubble takes a colour, a split or new split bubble fills the empty
// cells around it, a limit bubble counts the hit, a board bomb explodes, and
// during a pet-ice freeze a shot that removed nothing shatters what it
// touched. At most one of them acts per shot, chosen by chooseReaction.
#include <string_view>

#include "board/Board.h"

namespace game {

enum class Reaction { none, dye, question, cotton, split, limit, newSplit, boardBomb, petIce };
// The name a reaction is noted under in the shot trace ("dye", "newSplit", ...).
std::string_view reactionName(Reaction r);

struct ReactionChoice {
    Reaction kind = Reaction::none;
    Reaction followUp = Reaction::none;  // dye or split after a question or cotton bubble turned
    BubblePtr subject;                   // the question or cotton bubble, or the touched bubble
};

// The single reaction of the removal tick. Cases 1-4 look at the landing
// cell's neighbours as they are now, cases 5-8 at the touched bubble (none
// after a shot that reached the ceiling line).
ReactionChoice chooseReaction(int landing, const BubblePtr& touched, int shot, bool removed, bool dyeFlag,
                              bool petIceHolds);

// The reaction step of the removal tick for the shot just resolved: runs the
// chosen reaction and notes it. Answers whether it counts as a removal (then
// the fall check runs).
bool neighbourReaction(bool removed);

// The dye reaction around the first dye neighbour of a landing cell; false
// when it has none. Sets dye_flag when it recoloured anything.
bool dyeBall(int landing);
// The split reaction around the first split neighbour of a landing cell.
bool splitBall(int landing);
// A question bubble takes a random colour in view.
void quesBall(const BubblePtr& ques);

namespace SpecialImpl {
// A cotton bubble takes a random colour in view and stays in its cell.
void cottonBall(const BubblePtr& cotton);
// One hit on a limit bubble: its counter drops and is redrawn; at 0 it turns to stone.
void limitBall(const BubblePtr& limit);
// The new split bubble fills its empty neighbours with the fill colour.
void splitBallNew(const BubblePtr& newSplit, int fill);
// The board bomb explodes; its neighbours go (stone, bombs and the pet fire
// ball are spared, cotton turns, a key or boss counts as reached, a door
// closes its pair).
void newBombBall(const BubblePtr& bomb);
// The pet-ice shatter of the touched bubble and its neighbours.
void petIceBall(const BubblePtr& touched);
}  // namespace SpecialImpl

// Draws (or redraws) the hit counter on a limit bubble's picture.
void drawLimitCounter(const BubblePtr& limit);

// Puts a new bubble of a colour into a cell in place of what stood there,
// with its picture at the cell's centre; answers it.
BubblePtr replaceInCell(int idx, int color);

}  // namespace game

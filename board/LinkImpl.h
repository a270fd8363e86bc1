#pragma once
// The colour group of a placed shot: the flood fill from the landing cell,
// the colour-match rule, and the removal of a group or of a blast with its
// points and combo. The pop animation, banners and sounds belong to the play
// scene, which walks seqTable.
#include <vector>

#include "board/Board.h"

namespace game {

inline int compareColor = 0;            // the shot's colour the group is matched against
inline std::vector<BubblePtr> seqTable;  // the bubbles being removed, in cell order
inline int gLinked = 0;                  // group result deferred to the next main tick
inline int gBomb = 0;                    // blast removal deferred to the next main tick

namespace LinkImpl {

// Whether a bubble of colour c joins the group of the shot colour compareColor.
bool canRemove(int c);
// Marks (isFind) every bubble reachable from (row, col) through matching
// colours; answers how many it marked. Walks with its own stack, so a board
// of any height is safe.
int recursionLink2(int row, int col);
// Every marked bubble in cell order, stone bubbles left out.
std::vector<BubblePtr> getStabBub();
// Clears every group mark (done for the whole board at each launch).
void clearFindMarks();
// Removes a group: with 3 or more bubbles, or any count for a magic colour
// shot, the cells are emptied, each bubble scores, the combo is counted and
// seqTable holds the group. Fewer resets the combo. Nothing while the level is
// lost. Answers whether it removed.
bool removeStabBubs(const std::vector<BubblePtr>& group, bool magicShot);
// Removes what a blast marked (every listed bubble, however few), collecting
// gold and energy bubbles among them. Nothing while the level is lost.
bool bombRemoveStabBubs(const std::vector<BubblePtr>& list);
// Whether the group result ends with a fall check: the level is not won, and
// something was removed, or the level has collected gold, energy or a score
// bubble, or this shot popped an empty or fire bubble.
bool fallCheckWanted(bool removed);

}  // namespace LinkImpl
}  // namespace game

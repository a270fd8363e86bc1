#pragma once
// The fall check: every bubble that no longer hangs from the anchor row
// (15 rows above the lowest bubble) falls, except keys and bosses. Falling
// bubbles leave the table at once and score; gold and energy among them are
// collected. The hop-and-fade of the falling copies is the play scene's.
#include <functional>
#include <vector>

#include "board/Board.h"

namespace game {

namespace DropImpl {

// The row the reach flood starts from, at least 1.
int anchorRow();
// Marks (isSearch) every bubble reachable from (row, col), whatever its
// colour; answers how many it marked. Walks with its own stack.
int recursionDrop2(int row, int col);
// The fall check. Answers the bubbles that fell, in cell order, already off
// the board, scored and collected.
std::vector<BubblePtr> recursionStart();

// Closes the door pair when a door bubble falls. The door module sets it; by
// default the door cells are emptied. The fall check runs again afterwards.
inline std::function<void()> closeDoorsHook;

}  // namespace DropImpl
}  // namespace game

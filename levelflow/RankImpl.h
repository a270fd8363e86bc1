#pragma once
// The rival list: five places ranking a score among the fixed rival scores
// of the current level's table row, drawn on the level-start panel, the pause
// screen and the result screens.
#include <string>

#include "engine/Node.h"

namespace game::RankImpl {

// screen: "sep", "pause", "suc" or "fail" (selects the positions).
void sort_sepLev_rank(long long score, const std::string& screen, const engine::NodePtr& parent);

}  // namespace game::RankImpl

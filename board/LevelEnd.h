#pragma once
// How a level ends: the lose test with its descent zones and warning, the
// key win with the tally of the bubbles left, the loss, the commit both
// share, the removal of the shot and the clean-up of short effects.
#include <optional>

#include "board/Board.h"

namespace game {

// Height of the lowest bubble (highest occupied cell), nothing on an empty board.
std::optional<double> getBottomDis();
bool isFail();
void fail();
void suc();
void keyDeal(const BubblePtr& key);
void failSucCom();
void removeRunningBubble();
namespace GameImpl {
void removeRunningBubbleFlyMid();
}
void removeShootLayerEffect();
void removeTwoLayerEffect();
void removeTwoLayerLongEffect();
void resetSearch();

}  // namespace game

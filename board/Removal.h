#pragma once
// The play scene's side of a placed shot: the shot-kind branches and the
// group search after a placement, the deferred group and blast results run
// by the main tick, the pop animation with its banners, and the fall check
// with the hop of the falling copies.
#include <string>
#include <vector>

#include "board/Board.h"

namespace game {

inline int seq_count = 0, sco_count = 0, seq_addScore = 0;

// The wobble of the bubbles around a newly placed one.
void shakeAround(int idx);
void link_impl();
void lastDelLinkBubs();
void bombDelLinkBubs();
void seqDelSchedule();
void seqImpl_sours();
void seqImpl();
// The fall check with its display: takes the detached bubbles off (scored by
// the rules) and lets their copies hop and fade.
void runFallCheck();
void dropEff(const std::vector<BubblePtr>& fallen);
void removeShootLayerEffect1();

// Floating points at a board-layer position, shown on the HUD, faded out over `fade` seconds.
void scoreAway(double x, double y, long long points, float fade);
// The score prop's "+" figures at a board-layer position; they move with the board.
void scoreAway_add(double x, double y, long long points, float fade);

}  // namespace game

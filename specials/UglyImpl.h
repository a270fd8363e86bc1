#pragma once
// The ugly bubble: on every shot that sticks, before the shot is placed, the
// lowest ugly bubble spits a bubble of a random colour in view into an empty
// cell beside the bubbles in view.
namespace game::SpecialImpl {

// The spit of the ugly bubble with the highest cell index, when there is one
// and at least 3 bubbles are in view below the top two rows. Answers the cell
// it filled, 0 when it spat nothing.
int uglyBall();

}  // namespace game::SpecialImpl

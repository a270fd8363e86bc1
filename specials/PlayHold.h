#pragma once
// Delayed steps of a shot that belong to the level that asked for them: they
// count only time in which play runs, and never act once that level is won,
// lost or replaced. Also the tag of the moves that carry a new bubble into
// its cell, which the board's wobbles must leave alone.
#include <functional>

namespace engine {
class Node;
}

namespace game {

// Runs fn once play has run for t seconds (time under a pause or a card does
// not count), unless the level has ended or another level was built first.
void playStepAfter(float t, std::function<void()> fn, const char* name = "playStepAfter");

// Action tag of a move that brings a bubble to its cell's centre (the ugly
// spit, a door exit, a boss throw). Wobbles skip a node running one.
inline constexpr int kIntoCellActionTag = 0x1CE11;
bool movingIntoCell(const engine::Node& node);

}  // namespace game

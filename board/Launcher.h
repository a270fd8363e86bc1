#pragma once
// The launcher queue: the current bubble at the launch point and the waiting
// bubble beside it, loaded when a level starts and moved up after every shot.
#include "engine/Sprite.h"

namespace game {

// A launcher bubble sprite of a colour; count 2 places it at the waiting point.
engine::SpritePtr launcherBubSprite(int color, int count);

void initTwoBalls();
void initAddTwo();
void jumpBub();
void addTwo();

}  // namespace game

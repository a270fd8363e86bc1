#pragma once
// The three in-play tips (wave, steel charge, pet), each removed 4 s after it
// shows, and the pet animations of the HUD.
#include <string>

#include "engine/Scene.h"

namespace game {

namespace Effect {
void warnWaveTipsAni();
void warnSteelTipsAni();
void warnPetTipsAni();

// The looping animation of a pet's key name at a position, tag petAniHaveEvy
// (an earlier one is removed first); nothing when the animation is unknown.
void petEveryPetAni(const engine::LayerPtr& layer, const std::string& ename, float x, float y);
// The pet-ready animation of a ball pet, tag petCwAni.
void petEveryPetBubAni(const engine::LayerPtr& layer, const std::string& ename, float x, float y);
}  // namespace Effect

// caiwei's animation on the HUD (tag petFhAni) and its pet-ready animation (tag petCwAni).
void petCaiWeiAni();
void petCaiweiBubAni();

// A looping frame animation of the catalogue, started from its first frame;
// nullptr when the catalogue has no such animation.
engine::NodePtr loopingCatalogueAnim(const std::string& name, const std::string& firstFrame);

}  // namespace game

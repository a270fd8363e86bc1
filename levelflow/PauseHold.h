#pragma once
// The one hold on play that a pause session keeps. The pause button, the
// pause screen and its confirmations each ask play to stop; holds nest
// (Util::pauseBub), so the session takes a single one, however often the
// pause screen is reopened, and gives it back once on resume.
#include <string>

#include "engine/Scene.h"

namespace game::PauseHold {

// Takes the session's hold unless it is taken already.
void hold();
// Gives the hold back (play runs again once no other overlay holds it).
void release();
// Forgets the hold without resuming: the play scene is being left.
void forget();
bool held();

// A full-screen layer that takes every touch no button of it takes.
engine::LayerPtr coverLayer(const std::string& name);

}  // namespace game::PauseHold

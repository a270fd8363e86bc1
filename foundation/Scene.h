#pragma once
// The three scene switches of the game: the logo scene (bottom of the stack
// for the whole run), the world map scene (pushed once and kept) and the play
// scene (pushed for each level). Named SceneSwitch beside engine::Scene.
#include <functional>

#include "engine/Scene.h"

namespace game {

// The world map scene, once built.
inline engine::ScenePtr sceneGameIs;

namespace SceneSwitch {

// Builds the play scene of a level file id. The play scene module sets it;
// without one an empty scene named "play" is pushed.
using PlaySceneFactory = std::function<engine::ScenePtr(int fileId)>;
void setPlaySceneFactory(PlaySceneFactory factory);

// Replaces the running scene by the logo and 0.2 s later starts initGameRes.
void gameLogoScene();
// First call: builds and pushes the world map. Later calls pop the scene above
// the map (only when there is one) and redraw the map.
void levLarScene();
// Pushes the play scene of level file `fileId` and starts the level music.
void intoGameScene(int fileId);

void init();

}  // namespace SceneSwitch
}  // namespace game

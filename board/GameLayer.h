#pragma once
// The play scene: its four layers (background, board, launcher, HUD) built
// afresh for every level, the HUD counters and the level-1 shooting
// tutorial. Registers itself as the scene switch's play scene factory.
#include <functional>
#include <vector>

#include "board/Board.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace game {

// ---- HUD handles (forgotten at every level start) ----
inline std::shared_ptr<engine::Label> mainScoreLabel_two;
inline std::shared_ptr<engine::Label> mainBestLabel_two;
inline std::shared_ptr<engine::Label> mainGoldLabel_two;
inline engine::ProgressTimerPtr barGo;

// The board's sprite batch (bubbles, tag shoot + cell) and the clash rings.
inline engine::SpriteBatchNodePtr shootLayerBatch;
inline engine::SpriteBatchNodePtr clashBubBatch;

// Registries of short-lived effect nodes (Parts of the level end clear them).
inline std::vector<engine::NodePtr> effectShootTable;    // board layer
inline std::vector<engine::NodePtr> effectShootTable1;   // falling copies
inline std::vector<engine::NodePtr> effectChrashTable;   // clash rings
inline std::vector<engine::NodePtr> effectTwoTable;      // HUD, cleared at each launch
inline std::vector<engine::NodePtr> effectTwoTableLong;  // HUD, cleared by the sweep

// Bumped for every level built: a delayed call made for one level does
// nothing once another level's layers have replaced it.
inline int playGeneration = 0;

// Runs fn after t seconds while the level that asked is still the one
// built and its HUD layer still exists (a weak reference, never a dangling one).
void playDelay(float t, std::function<void()> fn, const char* name = "playDelay");

// The sprite of a board or launcher bubble: the colour's frame at the art scale.
engine::SpritePtr makeBubSprite(int code);
// Gives a board bubble its sprite in the batch at its cell centre.
void attachBubSprite(const BubblePtr& b, Point at);
// Takes a board bubble's sprite off the batch.
void detachBubSprite(const BubblePtr& b);

engine::LayerPtr initGameBgLayer();
engine::LayerPtr initMainShootLayer(int fileId);
engine::LayerPtr initJumpBjLayer();
engine::LayerPtr initTwoLayer();
void twoOther();
void mainLevPic();
void mainGoldPic(long long amount);
void mainScorePic(long long amount);
void mainBestScorePic(long long amount);
void bar();
void changBarPer();
void barGame();
void changBarGamePer();

// ---- level-1 shooting tutorial ----
// Index 0-2 of the first pending step, -1 when none.
int firstPendingFreshStep();
// The tap box of a step, in design space, edges included.
engine::Rect freshTapBox(int step);
void freshClick1_2();
// A release during the tutorial: completes the pending step when the point
// lies in its box. Answers whether the shot may go on.
bool freshRelease(engine::Vec2 p);

// Builds the play scene of a level file (the four layers in their order).
engine::ScenePtr createPlayScene(int fileId);
// Hooks the play scene into the scene switch and the scoring rules.
void registerPlayScene();

}  // namespace game

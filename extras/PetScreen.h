#pragma once
// The pet screen (the strip of six pets and the chosen pet's panel), the pet
// popups (feed, pet food, level-up; and the in-play twins of the first two)
// and the one-time pet introduction over the map.
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Types.h"

namespace game {

namespace PetSys {
// Over the map UI layer (the world map and the level-start panel).
void petEntry();
// Over the given layer (the play scene's top layer from a result screen), or
// over the map UI layer when none is given.
void petEntrys(const engine::LayerPtr& parentLayer = nullptr);
// Shows pet i's panel; an owned pet becomes the pet in use (saved).
void addPetInfos(int pet);
// Rebuilds the six frames of the strip with the choice mark on the chosen pet.
void addAllPet();
// Redraw the pet food count, and a pet's level and cool-down text, on the panel.
void feeUpGradeChange();
void levUpGradeChange(int pet);
// The open pet screen, or nullptr.
engine::LayerPtr screen();

// Tap or drag on the strip: a touch counts as a tap while it stays within 50
// units sideways of where it began.
struct StripTouch {
    engine::Vec2 start{};
    bool tap = false;
    void began(engine::Vec2 p);
    void moved(engine::Vec2 p);
};
// The pet whose frame holds a release at screen point p, for a view whose
// lower-left corner is at viewOrigin and whose content is scrolled by offset;
// 0 for a point outside the view or between frames.
int stripPetAt(engine::Vec2 p, engine::Vec2 viewOrigin, float offset);
// Where pet i's frame stands in the strip's content.
engine::Vec2 framePoint(int pet);

// "pets" of the automation dump: every record, the pet in use and the pet food.
nlohmann::json petsDump();
// Names of the pet screen and the pet popups under a layer, in draw order.
void openPetScreens(const engine::NodePtr& layer, nlohmann::json& out);
}  // namespace PetSys

namespace PetImpl {
// The feed popup and the buy-pet-food popup on the pet screen.
void top_feed(int pet);
void feedTopInner(int pet);
// The level-up popup on `parent` (the pet screen, the level-start panel's
// paper or a result screen); it redraws the pet screen's panel when over it.
void top_upgrade(const engine::NodePtr& parent, int pet);
// Moves the choice mark of the strip to pet k's frame.
void updateChooseSpr(int pet);
// Percent of full stamina the stamina bars fill to (rounded up).
float staminaPercent(int pet);
}  // namespace PetImpl

namespace PopImpl {
// The in-play feed popup over a layer: holds play and blocks popups until closed.
void petFeedTop(const engine::LayerPtr& layer);
// The in-play buy-pet-food popup.
void feedTopInner(const engine::LayerPtr& layer, int pet);
// Closes whichever in-play pet popup is open over a layer, giving back every
// gate and hold it took (a layer that ends under it does this).
void closePetTopsOn(const engine::LayerPtr& layer);
// The one-time pet introduction over the map UI layer.
void petIntroTop();
}  // namespace PopImpl

namespace LevLarLayer {
// At the end of the map UI build: the pet introduction, once, when the sea
// altar's button is shown.
void isTopPetTips();
}

}  // namespace game

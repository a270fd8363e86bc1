#pragma once
// The world map's small effects: the current-area marker, the newcomer guide
// pointers of the map, the level list and the level-start panel, the sea-altar
// button's glow, the coin flights between the gold counter and a prop slot,
// and the area story card.
#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace game {

// A sprite playing a catalogue animation for ever. When the catalogue has no
// frames for the name, the frames are read from the animation's own sheet
// ("res/tx/" + sheet) in the order given.
engine::SpritePtr loopAnimSprite(const std::string& name, const std::string& sheet,
                                 const std::vector<std::string>& frames);

// The current-area marker (animation "st") on mapLayer at (x, y), tag mapLayer.fire.
void stAmi(double x, double y);

namespace Effect {
// The guide pointer at area 1 on the map (tag mapLayer.fresh_hj).
void freshAni_hj();
// The sea-altar button's looping glow at (x, y) on the map (tag mapLayer.seaAltarBubbtom).
void seaAltarButtomAni(double x, double y);
}  // namespace Effect

// The guide pointer on the level list's first bubble (tag hdSecSpr.fresh_every).
void freshAni_everyLev(const engine::NodePtr& column, double x, double y);
// The guide pointer on the level-start panel's play button (tag papers.fresh_play).
void freshAni_sepLev(const engine::NodePtr& paper, double x, double y);

// Coins flying in 0.3 s on mapUILayer, from the gold counter to a slot and back.
void goldFlyEffEntry_goldToSutff(double toX, double toY);
void goldFlyEffEntry_stuffToGold(double fromX, double fromY);

// The area story card, offered when an area's level list opens: once per area
// from area 2 on, the closing story of the area before. larEndFlag is clear
// while it is open.
void introOnly_storyEnd();

}  // namespace game

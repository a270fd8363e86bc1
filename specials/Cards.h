#pragma once
// The in-play introduction cards (the key, the first boss, the props that a
// won level unlocks) in their common form: the dim picture, the card picture,
// left-aligned texts from the foundation's tables and one OK button. An open
// card clears isTwoLayer and holds play; its OK lets go of both.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "foundation/InfoLevs.h"

namespace game {

// The tag of an open in-play card on twoLayer.
inline constexpr int kInPlayCardTag = tagNums.twoLayer.card;

// A card named `name` (its kind) on the dim picture, with the card picture
// from "res/bj/". The caller adds its texts and OK, then the card to twoLayer.
engine::NodePtr introCardBase(const std::string& picture, const std::string& name);
// The lines of a text table entry ("key", "boss", "bomb" ...) on the card,
// left-aligned, from (x, y) downward.
void introCardTexts(const engine::NodePtr& card, std::string_view key, float size, float x, float y);
// Opens a built card on twoLayer: clears isTwoLayer and holds play.
void openInPlayCard(const engine::NodePtr& card, const std::string& kind, const std::string& key);
// Closes the open in-play card of that kind: isTwoLayer and play come back.
void closeInPlayCard(const std::string& name);

// The unlock card of the prop a won level at this running number unlocks
// with its flag still 0, or "" when none is due.
std::string unlockCardDue(int running);
// The unlock card: its texts, save flag and ball; OK opens the success screen.
void intro_speBubs_unlock(std::string_view texts, const std::string& flag, int ball);

// The open card's kind and key, or null.
nlohmann::json openCard();

}  // namespace game

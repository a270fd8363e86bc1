#pragma once
// The page both settings screens draw, over the world map and over the pause
// screen: the framed background, a row per switch (music above sound) and the
// two-position switch of each row.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace game::SettingsPage {

// The background, the page and its outer frame, scaled to the screen; the
// three pictures of `device` ("ipad", "iphone5") where it has its own.
engine::NodePtr page(const std::string& device);
// A row at height y: its bar, the icon holder with "music_t.png" or
// "sound_t.png", and the word picture "music.png" or "sound.png".
engine::NodePtr row(const std::string& name, float y);
// Redraws the row's switch: the current state a plain picture at its own
// place (on left, off right), the other state a button at the other place.
// The button is named name + "Switch".
void drawSwitch(const engine::NodePtr& row, bool on, std::function<void()> flip, const std::string& name);

}  // namespace game::SettingsPage

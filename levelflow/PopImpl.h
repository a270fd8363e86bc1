#pragma once
// The map items (bars, bottom buttons, advert gift, area torches), hidden and
// shown by the screens that cover the world map, and the small notices the
// map and the level-start panel open.
#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace game {

// ---- map items (built by LevLarLayer; each may be absent) ----
inline engine::NodePtr itemGoldAdd, itemHPAdd, timeHPAdd;
inline engine::NodePtr itemPet, itemStrength, itemSet, itemMoregame, itemAbout;
inline engine::NodePtr itemAdOkAdd, timeAdAdd;

// Every area torch takes the visibility flag.
void hideOrShowAllTc(bool flag);
void hideOrShowIslandsTc(bool flag);

namespace PopImpl {

// Who opened the strengthening panel: "mapUILayer" or "sepPaper".
inline std::string strFlag;

void showOrHideUIGH(bool flag);
void showOrHideUIItem(bool flag);
void showorHideUIAll(bool flag);
void showOrHideAllItem(bool flag);

// The not-enough-stars notice for the current area.
void noEnoughStars();

}  // namespace PopImpl

// The first-time tip of the last prop bought (wave ball or score prop).
void topWaveScore();
// Marks the tip of top_waveScore_color seen (and saves) when it was not yet.
bool isWaveScoreFlag();

}  // namespace game

namespace game::PopImpl {
// The settings popup: built once, hidden, with the map UI layer; its content
// (title, switch rows, back, version) is built at every opening and removed
// at every close. The switches are saved only on close.
inline engine::LayerPtr setTcLayer;
inline engine::NodePtr musicBar, soundBar;
void addSetTcLayer();
void setEntry();
void addSetTcImpl();
void musicMenu();
void soundMenu();
void musicImpl();
void soundImpl();
// The about popup.
void aboutEntry();
}  // namespace game::PopImpl

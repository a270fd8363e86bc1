#pragma once
// An area's level list: a full-screen view over the world map with the
// area panel (title, picture, boss, story, reward ball, stars, close) and a
// vertically dragged column of level bubbles, one per listed place.
#include "engine/Scene.h"

namespace game {

inline engine::LayerPtr sepIsLayer;   // the list's layer, built once and reused
inline engine::LayerPtr hdSecSpr;     // the column, rebuilt at every opening
inline engine::NodePtr sepMainUI;     // the area panel, rebuilt at every opening
inline engine::NodePtr bjSecFGSpr;    // the back panel

namespace LevEveryImpl {

// Opens the list of the current area.
void islandSepEntry();
// Closes the list back to the world map.
void jumpToIsland12Layer();
// A tap on the column at screen point (x, y).
void touchSecSma(float x, float y);
// Opens the level-start panel of place k of the current area when it is open.
void gotoPlay(int k);
// The displayed number of place k of the current area.
int getCurLev(int k);

void addSepLarBJLayer();
void addHDGai();
void addSepUI();
void addHDSecLevLayer();
void addLevsIntro();
// Builds area's list in advance and leaves it closed (the map UI's build).
void buildClosedList(int area);

// The list pulse timer (every 2 s): the first not-won shown place swells.
void smaLevShakeSche();

// The place whose bubble contains the column point, 0 for none.
int placeAt(float x, float y, float columnX, float columnY, int listed);

}  // namespace LevEveryImpl
}  // namespace game

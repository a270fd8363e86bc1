#pragma once
// The drawing recipes. A recipe is the list of words after the size on a
// manifest line; its first word names the drawing, the rest are arguments.
#include <string>
#include <vector>

#include "Raster.h"

namespace assetgen {

// Draws recipe r into a new canvas of w x h. False with a reason for an
// unknown recipe or bad arguments.
bool drawRecipe(const std::vector<std::string>& r, int w, int h, Canvas& out, std::string& error);

// Shared by the recipes.
RGBA baseColour(int code);  // the eight bubble colours, 1..8
RGBA hueNamed(const std::string& name);
void glossyBall(Canvas& c, float cx, float cy, float r, RGBA col);
void drawBubble(Canvas& c, int code, float cx, float cy, float r);
bool isBubbleCode(int code);
// Creatures: kind 0..7 (fish, crab, octopus, puffer, jelly, turtle, squid,
// whale), and for bosses kind / 8 picks what they wear; frame/frames give the
// animation phase; boss adds brows and the headwear.
void drawCreature(Canvas& c, int kind, RGBA body, float cx, float cy, float size, int frame, int frames, bool boss,
                  bool dark);
void drawFace(Canvas& c, float cx, float cy, float size, int frame, int frames, bool boss);
void drawIcon(Canvas& c, const std::string& symbol, float cx, float cy, float size, RGBA col);

// World-map layout shared by the map picture and its roads: island centres in
// picture pixels of the 1280 x 960 map.
Vec islandCentre(int area);

}  // namespace assetgen

#pragma once
// Which areas of the world map can be entered, which places of an area can be
// started, whether a life is left, when the map's buttons may act, and the
// world-map tap that applies these rules to a tap on an island.
namespace game::LevLarImpl {

// Area i is reached: area 1 always, else once area i - 1's boss level is won.
bool isLarLevSeqPass(int area);
// Best stars over every place of an area, hidden places included.
int areaStars(int area);
// Area a is unlocked by the stars of area a - 1 (area 1 always).
bool isPassLargeLevByStars(int area);
// Stars area a still misses (may be 0 or negative once unlocked).
int nextLargeLevNeedStars(int area);
// Place k of the current area (largeLevel) is open.
bool isPassSmallLev(int place);
bool isHP();
// The running number of the last listed level of the game: 192 or 268.
int allLevNums();
// The map-button gate.
bool all_top_limit();
// A tap on the world map at screen point (x, y).
void touchSecLar(float x, float y);

}  // namespace game::LevLarImpl

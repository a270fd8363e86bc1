#pragma once
// Every level file the game opens, with the numbers the rules and the designs
// need: the shown campaign levels, the hidden levels of areas 1 to 12 and the
// three boards of each sea-altar layer.
#include <string>
#include <vector>

namespace levels {

enum class LevelKind { Shown, Hidden, Sea };

struct LevelSpec {
    int fileId = 0;
    LevelKind kind = LevelKind::Shown;
    int area = 0;     // 1-24; 0 for a sea-altar layer
    int place = 0;    // place in the area's list
    int layer = 0;    // sea-altar layer 1-12
    int variant = 0;  // sea-altar board 1-3
    // The running number the rules compare against. A shown level counts the
    // hidden levels of earlier areas only while its area's hidden levels are
    // open; the files are judged with them closed, the way a campaign meets
    // them first.
    int running = 0;
    int band = 0;       // difficulty band of the running number, 0 below band 1
    int tableRow = 0;   // shown row (a hidden level shares its shown twin's)
    bool boss = false;  // last shown level of an area, every sea-altar layer
    int bossCode = 0;   // area (or layer) x 100 + 1 on a boss level
    bool breather = false;  // first shown level of an area after area 1
    // Where the level sits on the campaign's difficulty slope, 0 to 1.
    double slope = 0;
};

// All 304 level files: shown 1-192, hidden 10001-10076, sea 1011-1123.
const std::vector<LevelSpec>& allLevels();
// What a file id describes, or nullptr when the game opens no such file.
const LevelSpec* levelById(int fileId);
std::string levelFileBase(int fileId);  // "leva_<id>.txt"

// Base colours a board may show at once on a level of this band: the design's
// budget, never above the five that the launcher's odds tables cover.
int colourBudget(int band);
// The same for one level: a sea-altar layer has no band and picks among the
// colours in view, so its budget grows with the layer instead.
int colourBudget(const LevelSpec& spec);

}  // namespace levels

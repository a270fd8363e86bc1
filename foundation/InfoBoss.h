#pragma once
// The boss of every area and every sea-altar layer: hit points, the small and
// big skills, the counter-attack and the gold spill. Built once; never written.
#include <vector>

namespace game {

// One boss. The three big-skill lists have one entry per stage.
struct BossRow {
    int bossHp = 0;                            // hits taken before the level is won
    int bossSepTime = 0;                       // seconds between two small-skill volleys
    int bossSepNums = 0;                       // most bubbles one volley throws
    std::vector<int> bossSepSkill;             // colours the small skill can throw
    std::vector<int> bossSepRate;              // ascending thresholds (1-100), one per colour
    std::vector<int> bossLarTime;              // seconds the charge bar takes, per stage
    std::vector<std::vector<int>> bossLarSkill;  // colours of each stage's block
    std::vector<int> bossLarNums;              // bubbles of each stage's block
    std::vector<int> bossClackSkill;           // colours of the counter-attack

    int stages() const { return static_cast<int>(bossLarTime.size()); }
};

namespace InfoBoss {

inline constexpr int areaRows = 24;
inline constexpr int seaRows = 24;  // a run reads layers 1 to 12 only

void init();

// Row "boss_" + area of the main tables; outside 1-24 the nearest row.
const BossRow& bossOfArea(int area);
// Row "boss_" + layer of the `_sea` twins; outside 1-24 the nearest row.
const BossRow& bossOfLayer(int layer);
// The row play reads: n is the area, or the layer while the sea altar runs
// (limit_sea), which reads the twin.
const BossRow& boss(int n);

// Gold bubbles spilled when the boss of an area is beaten ("lar_" + area).
int bossOutput(int area);
// The spill play throws: a sea-altar boss spills none.
int goldSpill(int n);

// Flight times of the bubbles of a block, a counter-attack or a gold spill.
const std::vector<double>& bossTime();

// Colour of a small-skill throw for a draw r of 1-100: the entry with the
// highest index whose threshold is at or below r; 0 when r is below every
// threshold (the bubble factory makes a multicolour ball of it).
int sepSkillColour(const BossRow& row, int r);

}  // namespace InfoBoss

}  // namespace game

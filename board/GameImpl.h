#pragma once
// Folding a level's result into the save record, the points-per-bubble
// switch of the score prop, gold with its cap, lives with their regeneration
// and the two countdown texts of the world map.
#include <cstdint>
#include <string>

namespace game {

namespace GameImpl {
// The fold of the running level into infoSours, in memory only.
void culateScore();
// 1 raises the points per bubble by 50 (score prop); any other value resets them to 100.
void useCleanScoreTool(int i);
std::string getHpTimeStr();
std::string getAdTimeStr();
// Seconds until the advert gift is ready again; -1 once the cool-down is over.
int64_t adRemainSeconds();
}  // namespace GameImpl

namespace Util {
// The fold, then the record is written.
void saveAll();
}  // namespace Util

// How many times Util::saveAll folded the level built as playGeneration
// levelFoldGeneration (the count starts again with the next level's first fold).
inline int levelFoldCount = 0;
inline int levelFoldGeneration = -1;

// Two-digit minutes and seconds joined by " : ".
std::string countdownText(int64_t seconds);

void updateGoldDiam(long long gold);
// k: 1 add, 2 spend, 3 regenerate; tag "suc", "del" or "upd".
void updateHp(int k, const std::string& str);

}  // namespace game

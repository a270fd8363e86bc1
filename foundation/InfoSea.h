#pragma once
// The sea altar's tables, by layer 1-12: the countdown of each layer, the run
// reward for the layers passed, the three level files a layer is drawn from,
// and the text of the card that follows a won layer.
#include <array>
#include <string>

namespace game::InfoSea {

// Gold it takes to unlock the sea altar.
inline constexpr int lockSeaGold = 960;

// Seconds of a layer's countdown ("sea_" + layer); outside 1-12 the nearest layer.
int seaBackTimes(int layer);
// Reward units for `passed` layers (1-12); 0 for none. One unit is `goldBase` gold.
int seaOverReward(int passed);
// The three level file ids of a layer: 1000 + 10 x layer + 1..3.
std::array<int, 3> seaLevels(int layer);
// The card text after layer n: congratulation, encouragement, and the newly
// opened levels of area n's scene. Chinese, and its English twin.
const std::string& seaOverStory_zh(int layer);
const std::string& seaOverStory(int layer);

}  // namespace game::InfoSea

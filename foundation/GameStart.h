#pragma once
// The start-up sequence: save records, audio, the host's screen report, the
// day's advert gifts, then the logo at 0.5 s and the world map 0.2 s later.
#include "engine/Texture.h"

namespace game {

// The sprite-frame cache, taken at start-up.
inline engine::SpriteFrameCache* cache = nullptr;

namespace GameStart {

void entry();
// Sends the screen-metrics request and resets the day's advert gifts.
void requestServer();
// When ad_date is before today: today's date and five fresh gifts (not saved here).
void resetDailyAdverts();
// Map music, the shared sheets and animations (first call only), the world map.
void initGameRes();
// Loads the shared sprite sheets into the frame cache. Everything that can
// look up one of their frames (the map, its lists, play) comes after it.
void loadSharedSheets();
// The nine shared sprite sheets, in load order.
const char* const* sharedSheets();
void init();

}  // namespace GameStart
}  // namespace game

#pragma once
// The strengthening panel: six one-time upgrades bought with gold. One set of
// rules builds two twins: `streEntry` over the world map's UI layer (opened
// from the map's strengthen button or the level-start panel's) and
// `streEntry_fail` over the play scene's top layer (opened from the failure
// screen). Both hold `tcFlag` false while open.
#include <functional>
#include <string>

namespace game {

// The map-side panel. `reenable` runs on close when the level-start panel
// opened it (`PopImpl::strFlag` "sepPaper"): it enables that panel's
// strengthen button again.
void streEntry(std::function<void()> reenable = {});
// The play-side panel over the failure screen; `reenable` runs on close when
// `StreImpl::strFlag` is "twoLayer" (the failure screen's button).
void streEntry_fail(std::function<void()> reenable = {});

namespace StreImpl {
// Play-side opener mark: "twoLayer" once opened from the failure screen.
inline std::string strFlag;
// True while either panel is up.
bool isOpen();
// The buy step of upgrade n (1-6), as its row's button runs it. Exposed for
// the automation script and tests; a refused buy plays the refusal sound.
void bugBack(int n);
}  // namespace StreImpl

}  // namespace game

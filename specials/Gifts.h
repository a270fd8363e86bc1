#pragma once
// The two first-time gifts of play. The first warning ever brings two wave
// balls, the first boss card two steel charges: a dialog holds play, its OK
// flies the ball to its button, the button is built, and the player is made
// to use one at once through a pointer button over it.
#include <nlohmann/json.hpp>

namespace game {

// The wave-ball gift: acts only while x_fresh_wavesBall is 0.
void freshAni_waveBeforeFail1();
// The steel-charge gift: acts only while x_fresh_steelBall is 0.
void freshAni_steelBeforeFail1();

// The guide pointer or gift step showing in play, or null.
nlohmann::json guideShowing();

}  // namespace game

#pragma once
// The two confirmations behind the pause screen's menu and restart buttons:
// leave the level for the world map, or start it again from its level-start
// panel. Their close buttons bring the pause screen back.
namespace game {

// The leave-level confirmation.
void intro_menu();

namespace IntroLayer {
// The restart-level confirmation.
void intro_menu_restart();
}  // namespace IntroLayer

}  // namespace game

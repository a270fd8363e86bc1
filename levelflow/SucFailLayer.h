#pragma once
// The overlays that hold or end a campaign level and the ways back out of
// it: the pause screen with its settings panel, the success and failure
// screens with their shared pet area, and the return paths that pop the play
// scene to the world map or to a level-start panel.
#include <nlohmann/json.hpp>

namespace game {

// Opens the pause screen (also reopened by the confirmations' close buttons).
void pausePrompt();
// Opens the in-play settings panel over the pause screen.
void setEntry_pause();
// Opens the success screen of the level just won.
void sucPrompt();
// The success screen's "next".
void nextBack_sucPrompt();
// Opens the failure screen of the level just lost.
void failPrompt();

namespace SucFailLayer {

using game::failPrompt;
using game::sucPrompt;

// Adds the HUD's pause button to twoLayer.
void pauseEntry();
// Stops play and opens the failure screen 0.2 s later.
void fail10Back();
// Stops whichever star step of the success screen is still pending.
void stopScheAfterSuc();
// The pet area of a result screen: the pet button, and the pet picture with
// its level-up button (redrawn by changePet when a pet popup closes).
void addPet();
void changePet();
// The failure screen's strengthen button.
void addStreng();
// Pops the play scene for the level-start panel of the same level (or of
// the next one after "next").
void gotoPlayUtil();
// Pops the play scene for the world map; folds the level first unless it
// has been folded already.
void mainBack_pause();

// How many times the running (or last) level's tallies went into the save.
int foldsThisLevel();
// The dump's "result" member: null before the first level ends.
nlohmann::json resultDump();
// Registers "result" in the dump and the "tapname" script command.
void registerDump();

}  // namespace SucFailLayer
}  // namespace game

#pragma once
// The entry module: initialises every module in its fixed order, seeds the
// random source and hands over to GameStart.entry. The host calls startGame()
// (foundation/Host.h).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Director;
}

namespace game {

// The scene director, stored before anything else.
inline engine::Director* director = nullptr;

namespace Main {
// The whole start: module initialisation, seeding, GameStart.entry.
void run();
// InfoConst, InfoRes, InfoLevs, GameStart and Util, then the ten batches.
// The globals of InfoConst already hold their start values when the process
// (or resetGame) starts; run() keeps them, so that host messages that came
// before the start (the channel, the sound switches) are not lost.
void initModules(bool resetGlobals = true);
}  // namespace Main

// Adds a function that resetGame() runs, for modules with state of their own.
void addResetHook(std::function<void()> hook);

// Adds a member to the "game" object of the automation dump.
void addDumpMember(const std::string& name, std::function<nlohmann::json()> fn);
// The "game" object as the dump shows it.
nlohmann::json gameDump();

}  // namespace game

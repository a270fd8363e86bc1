#pragma once
// The automation driver: scripts of touches, waits, screenshots and dumps run
// in game time, and the JSON dump of the running game. The game adds its own
// script commands and its own members of the dump.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Node;

// A script command: gets its words after the command name; returns "" when it
// went well, else the message printed as "script:LINE: message".
using ScriptCommand = std::function<std::string(const std::vector<std::string>& args)>;
void registerScriptCommand(const std::string& name, ScriptCommand cmd);

// Adds a member to the dump object, e.g. "game".
using DumpSection = std::function<nlohmann::json()>;
void registerDumpSection(const std::string& name, DumpSection section);

// The whole dump: time, scenes (bottom first, by name), tree, and the
// registered sections.
nlohmann::json dumpState();
// One node and its children, as they appear in the dump's tree.
nlohmann::json dumpNode(const Node& node);

}  // namespace engine

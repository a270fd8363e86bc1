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
// went well, else the message printed as "script:LINE: message". Registering
// an empty function removes the command; built-in names are not overridden.
using ScriptCommand = std::function<std::string(const std::vector<std::string>& args)>;
void registerScriptCommand(const std::string& name, ScriptCommand cmd);

// Adds a member to the dump object, e.g. "game"; an empty function removes it.
// "time", "scenes" and "tree" are the dump's own and cannot be replaced.
using DumpSection = std::function<nlohmann::json()>;
void registerDumpSection(const std::string& name, DumpSection section);

// The whole dump: time, scenes (bottom first, by name), tree, and the
// registered sections.
nlohmann::json dumpState();
// One node and its children, as they appear in the dump's tree: "type",
// "tag", "z", "x"/"y" (the anchor point in design space), "localX"/"localY"
// (the position in the parent), "scaleX", "scaleY", "rotation", "opacity",
// "visible", "width"/"height" (content size), the node's dumpExtra members
// (e.g. "frame", "file", "text") and "children".
nlohmann::json dumpNode(const Node& node);

}  // namespace engine

namespace engine {

// Runs a command the game registered. Sets `found` to false (and returns "")
// when no command of that name exists.
std::string runScriptCommand(const std::string& name, const std::vector<std::string>& args, bool& found);
bool hasScriptCommand(const std::string& name);

// Writes dumpState() as JSON to `path` (atomically). "" on success, else the reason.
std::string writeDump(const std::string& path);

// Renders the running scene with the current renderer and saves it as a
// 480 x 800 PNG: straight from an offscreen renderer, or, in a window, read
// back from the letterboxed design area and scaled to 480 x 800. The current
// renderer draws it because textures belong to the renderer that made them.
// "" on success, else the reason.
std::string saveScreenshot(const std::string& path);

}  // namespace engine

#pragma once
// The "assets" member of the automation dump: every picture and sprite frame
// the game asked for since start, and every asset reported missing. Asset
// coverage checks read it from the dump of a scripted run.
//
//   "assets": {"pictures": [name...], "frames": [name...],
//              "missing": [{"kind": "picture", "name": "..."}, ...]}
namespace engine {

// Adds the member to the dump; calling it again changes nothing.
void registerAssetDump();

}  // namespace engine

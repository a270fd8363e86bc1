#pragma once
// The level designer: every board is drawn from a shape (which cells hold a
// bubble) and a colouring (which base colour each holds), most of them
// mirrored left to right, then dressed with the special kinds the campaign
// has met so far, the key or the boss, and a short served list. Everything
// comes from one seed, so the same seed writes the same bytes.
#include <cstdint>
#include <map>
#include <string>

#include "tools/levels/LevelCatalog.h"
#include "tools/levels/LevelRules.h"

namespace levels {

inline constexpr uint64_t kDefaultSeed = 0x5EAB0B1ull;

// Designs one level; `after` is the design of the level played just before
// it (empty for none), which the new one must not repeat.
AuthoredLevel designLevel(const LevelSpec& spec, uint64_t seed, const std::string& after);
// Designs every level of the catalogue, keyed by file id.
std::map<int, AuthoredLevel> designAll(uint64_t seed);
// The file text of a level, one board row per line.
std::string levelText(const AuthoredLevel& level);
// Writes every file into dir; answers the number written, or -1 on an error.
int writeAll(const std::string& dir, uint64_t seed, std::string* error);

}  // namespace levels

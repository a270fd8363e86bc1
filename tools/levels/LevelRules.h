#pragma once
// The rules every authored level file must keep, and the checker that reports
// each breach with its file and cell. The generator designs by these rules;
// the tests and the level_check tool run the checker over the written files.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelFile.h"
#include "tools/levels/LevelCatalog.h"

namespace levels {

// The special bubble kinds a designed board may hold, each met first at a
// running number of its own, one new kind per level.
struct BoardKind {
    std::string name;
    int firstRunning = 0;
    int lowCode = 0, highCode = 0;  // the codes of the kind
    bool has(int code) const { return code >= lowCode && code <= highCode; }
};
const std::vector<BoardKind>& boardKinds();
// The kind of a board code; nullptr for base colours, keys, bosses and codes
// that may not stand on an authored board at all.
const BoardKind* kindOfCode(int code);
// The running number a level's kinds are judged by (a sea-altar layer counts
// as the stretch of the campaign where it opens up).
int kindsRunning(const LevelSpec& spec);

// The base colour a code stands for (split, dye and limit codes too); 0 else.
int baseOfCode(int code);

// Launcher balls a served list may hold at a running number (besides base colours).
bool servableSpecial(int code, const LevelSpec& spec);

struct Breach {
    std::string file;  // "leva_<id>.txt"
    int row = 0;       // 0 when the breach is not about one cell
    int col = 0;
    std::string what;
    std::string text() const;
};

// A parsed file with the one member the game ignores and the designs carry:
// the name of the board's shape and colouring.
struct AuthoredLevel {
    game::LevelFile level;
    std::string design;
};
// Parses a level file's text with the game's own reader. nullopt with a reason.
std::optional<AuthoredLevel> readAuthored(std::string_view text, std::string* error);

// Every breach of one file.
std::vector<Breach> checkLevel(const LevelSpec& spec, std::string_view text);
std::vector<Breach> checkLevel(const LevelSpec& spec, const AuthoredLevel& level);

// Breaches between files: consecutive levels alike, and two special kinds met
// for the first time on one shown level. Files absent from the map are skipped.
std::vector<Breach> checkCampaign(const std::map<int, AuthoredLevel>& byId);

// Checks every file of the catalogue in a folder (missing ones included).
std::vector<Breach> checkFolder(const std::string& dir);

}  // namespace levels

#pragma once
// Level files "data/leva_<id>.txt" and loading one into the board. A file is
// checked whole before anything of it is used; a bad one is logged with its
// name and treated like a missing one, which leaves an empty board.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Board.h"

namespace game {

struct LevelFile {
    int lines = 0;
    int oneline = 9;
    std::vector<int> balls;  // colour codes row by row; may be shorter than lines * oneline
    std::vector<int> serve;  // the launcher's served list; 0 entries are skipped
};

// The record of the level being played (the generator reads its served list).
inline LevelFile allLevelData;

// The most rows a level file may hold: far beyond any authored level, it keeps
// a damaged file from building a board taller than the table can grow.
inline constexpr int kMaxLevelLines = 1000;

// Colour codes a level's board may hold, and those the launcher may be served.
bool isKnownBoardCode(int code);
bool isShootableCode(int code);

// The level file name of a file id.
std::string levelFileName(int fileId);
// Parses and checks a level file's text; nullopt with a reason when it is bad.
std::optional<LevelFile> parseLevelFile(std::string_view text, std::string* error = nullptr);
// Reads and checks "data/leva_<id>.txt"; nullopt (logged) when missing or bad.
std::optional<LevelFile> readLevelFile(int fileId);
// Whether level file id can be played: the screens that lead into a level ask
// before they spend a life on it, so that a missing or bad file never opens
// as an empty board (the log names the file).
bool isLevelPlayable(int fileId);

// Called for every bubble the load puts on the board, with its cell centre,
// so that the play scene can make its sprite.
using BubbleMade = std::function<void(const BubblePtr&, Point)>;

// One picture of a counter or a bar: a frame name and its place.
struct FramePlace {
    std::string frame;
    double x = 0, y = 0;
};

namespace GameImpl {

// A new board bubble record; a colour of 0 makes a multicolour ball (25).
BubblePtr getBub(int color, int idx);
// A new launcher bubble record (no cell, no limit fields).
BubblePtr getShootBub(int color);
// Hits of a limit bubble of that code on the current level (retryLev).
int getLimitBubNum(int color);
// One hit on a limit bubble: (the same bubble, 1) while hits remain, else
// (a stone bubble for its cell, 2). The caller puts a stone into the cell.
std::pair<BubblePtr, int> updateLimibBub(const BubblePtr& bub);

// The hit counter drawn on a limit bubble: digit frames with their x offset
// from the bubble's centre (none from 100 hits on).
std::vector<FramePlace> limitDigits(int hitsLeft);
// The boss health pips on their container: n pieces, the first n - h empty.
std::vector<FramePlace> bossPipFrames(int pieces, int hpLeft);

// Fills the board from a checked level record: the board globals, the cells
// and the start position. Resets the level's score first.
void fillBoard(const LevelFile& level, const BubbleMade& made = {});
// Loads level file id into a new board. False (logged) when the file is
// missing or bad: the board is then empty, with no rows.
bool loadSpriteByLevel(int fileId, const BubbleMade& made = {});

}  // namespace GameImpl
}  // namespace game

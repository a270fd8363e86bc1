#pragma once
// The board model: the table of cells that hangs from the top of the play
// scene, its hexagonal geometry and the neighbour queries every rule walks.
// Nothing here draws: a cell holds a small Bubble record, and the play scene
// may hang its sprite on it. The rules never need the sprite.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/InfoRes.h"

namespace engine {
class Sprite;
}

namespace game {

struct Bubble {
    int bubType = 1;
    int bubColor = 25;
    int seq = 0;         // cell index
    int isFind = 0;      // in the colour group of the current shot
    int isSearch = 0;    // reached by the current fall check
    int isLimitBub = 0;  // 1 for a limit bubble
    int limitNum = 0;    // hits left of a limit bubble
    std::shared_ptr<engine::Sprite> node;  // filled by the play scene, may stay empty
};
using BubblePtr = std::shared_ptr<Bubble>;

// Cell indices start at 1; an empty cell holds nullptr (the design's 0).
// Entries are never removed, and the table only grows.
class BubTable {
public:
    // The table never grows past this many cells: far beyond any real board
    // (a level of 1000 rows), it keeps a wild index from exhausting memory.
    static constexpr int kMaxCells = 9 * 1000;

    int size() const { return static_cast<int>(cells_.size()); }
    bool inTable(int idx) const { return idx >= 1 && idx <= size(); }
    // The bubble of a cell; nullptr when the cell is empty or lies beyond the end.
    BubblePtr at(int idx) const { return inTable(idx) ? cells_[idx - 1] : nullptr; }
    // The same without taking a share, for the walks over the whole board.
    Bubble* peek(int idx) const { return inTable(idx) ? cells_[idx - 1].get() : nullptr; }
    // Appends empty cells up to idx (up to kMaxCells).
    void extend(int idx);
    // Grows the table as needed and stores the bubble (nullptr empties the cell).
    void set(int idx, BubblePtr b);
    void clearCell(int idx) {
        if (inTable(idx)) cells_[idx - 1] = nullptr;
    }
    void reset() { cells_.clear(); }

private:
    std::vector<BubblePtr> cells_;
};

// ---- the board of the level being played ----
inline BubTable sours;
inline BubTable& curBubLevel = sours;  // the same table under its play-time name
inline int lineNum = 0;                // rows in use; grows with placements below
inline int colNum = 9;
// gStartY (the reference line's layer y, fixed for the level) and startY (the
// reference line on screen, moved by the descent) live in foundation/InfoConst.h.
inline int pot = -1;        // cell chosen for the bubble being placed, -1 none
inline int startSoursLen = 0;  // occupied cells when the level was loaded
inline BubblePtr qqBall;       // question or cotton bubble met by existQues / existCotton

struct Hex {
    int col = 0;
    int row = 0;
};
struct Snap {
    double x = 0, y = 0;
    int col = 0, row = 0;
};

// The cell a bubble stands in: its seq when that still holds it, else a
// search of the table; 0 when it is not on the board.
int cellOf(const BubblePtr& b);

// Puts the board globals back to an empty board (a fresh level before its load).
void resetBoard();

// ---- geometry ----
inline int cellIndex(int row, int col) { return (row - 1) * colNum + col; }
Point new_XY(int row, int col);
// (column, row) of a cell index; grows the table to the index first.
Hex new_hex(int idx);
// Row and column of an index without touching the table.
Hex hexOf(int idx);
void extendSours(int idx);
bool isComLC(int row, int col);
// The six neighbour cells of (row, col) in the fixed order, inside or not.
std::array<Hex, 6> sixAround(int row, int col);

// Marks the connected bubbles from (row, col) outward, with an explicit stack
// so that a tall board cannot overflow the call stack. `take(bubble)` says
// whether a bubble joins (and marks it); returns how many joined.
template <class Take>
int floodFrom(int row, int col, Take take) {
    int marked = 0;
    std::vector<Hex> stack;
    auto visit = [&](int r, int c) {
        if (!isComLC(r, c)) return;
        Bubble* b = sours.peek(cellIndex(r, c));
        if (!b || !take(*b)) return;
        ++marked;
        stack.push_back({c, r});
    };
    visit(row, col);
    while (!stack.empty()) {
        Hex h = stack.back();
        stack.pop_back();
        for (const Hex& n : sixAround(h.row, h.col)) visit(n.row, n.col);
    }
    return marked;
}

// ---- neighbour queries ----
// nullopt: outside the board or beyond the table's end; nullptr: an empty cell.
std::optional<BubblePtr> getBalls(int row, int col);
// nullopt: outside; the index for an empty cell; -1 occupied or beyond the end.
std::optional<int> getNoBalls(int row, int col);
std::vector<BubblePtr> getAroundSixByPots(int idx);
std::optional<std::vector<BubblePtr>> getAroundSixByLC(int row, int col);
std::vector<BubblePtr> getAroundExistByPots(int idx);
std::vector<int> getAroundNoSixByPots(int idx);
std::vector<int> getAroundNoExistByPots(int idx);

// ---- snapping a stopped shot ----
// Next to the touched bubble's cell; sets pot (-1 and all zeros when nothing is free).
Snap new_dis(int touchedIdx, double shotX, double shotScreenY);
// Into row 1 at the ceiling line; sets pot to the column (-1 when row 1 is full).
Snap firstLine_impl(double shotX, double shotScreenY);
// Empties the chosen cell before the new bubble goes in; answers what stood
// there so that the scene can take its sprite away.
BubblePtr tmpRemoveExistBub();

// ---- neighbour kind tests ----
bool existDye(int idx);
bool existSplit(int idx);
bool existQues(int idx);
namespace GameImpl {
bool existCotton(int idx);
}
// The first down bubble (41) next to the cell in neighbour order, taken off
// the board; nullptr when there is none. The caller runs the down effect.
BubblePtr isAroundDown(int idx);

}  // namespace game

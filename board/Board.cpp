/*
 * Maps cell indices to rows, columns and positions on a staggered grid, finds the neighbours of a
 * cell, and picks the free cell where a stopped shot comes to rest. The neighbour queries all
 * build on sixAround, so its fixed order decides which bubble is found first and which cell wins a
 * tie. The two snap functions leave their choice in the global pot, which tmpRemoveExistBub then
 * reads, so a snap has to come before it. Several queries grow the shared table sours as they
 * look.
 */
#include "board/Board.h"

#include <algorithm>
#include <string>

#include "board/BoardScan.h"

namespace game {

// Clamping before the size test means an index past the cap grows the table only to kMaxCells, and
// a smaller index never shrinks it.
void BubTable::extend(int idx) {
    idx = std::min(idx, kMaxCells);
    if (idx > size()) cells_.resize(static_cast<size_t>(idx));
}

// An index outside 1 to kMaxCells is dropped without a report. The bubble's own seq is not touched
// here, so keeping it in step is up to the caller.
void BubTable::set(int idx, BubblePtr b) {
    if (idx < 1 || idx > kMaxCells) return;
    extend(idx);
    cells_[idx - 1] = std::move(b);
}

int cellOf(const BubblePtr& b) {
    if (!b) return 0;
    // Identity is compared by pointer, so a stale seq that now names another bubble's cell falls
    // through to the full search.
    if (sours.at(b->seq) == b) return b->seq;
    for (int i = 1; i <= sours.size(); ++i)
        if (sours.at(i) == b) return i;
    return 0;
}

void resetBoard() {
    sours.reset();
    // With lineNum at 0, isComLC rejects every cell, so the row and column queries find nothing
    // until the rows are set again.
    lineNum = 0;
    colNum = 9;
    gStartY = 0;
    startY = 0;
    pot = -1;
    startSoursLen = 0;
    qqBall = nullptr;
}

Point new_XY(int row, int col) {
    double x = col * bub_width - _x_py;
    // Even rows sit half a bubble to the right. The y is in layer coordinates, measured down from
    // gStartY, and does not follow the descent.
    if (row % 2 == 0) x += bub_width / 2;
    return {x, gStartY - row * bub_height};
}

Hex hexOf(int idx) {
    if (idx < 1 || colNum < 1) return {0, 0};
    // Rounds up so that the last column stays in its row: with 9 columns, index 9 gives row 1 and
    // column 9, and index 10 gives row 2 and column 1.
    int row = (idx + colNum - 1) / colNum;
    int col = idx % colNum;
    if (col == 0) col = colNum;
    return {col, row};
}

Hex new_hex(int idx) {
    extendSours(idx);
    return hexOf(idx);
}

void extendSours(int idx) { sours.extend(idx); }

bool isComLC(int row, int col) { return row >= 1 && row <= lineNum && col >= 1 && col <= colNum; }

std::array<Hex, 6> sixAround(int row, int col) {
    // The stagger decides which columns touch above and below: row 3, column 5 meets columns 4 and
    // 5 there, while row 2, column 5 meets columns 6 and 5. This must agree with the shift in
    // new_XY.
    int k = (row % 2 != 0) ? 1 : -1;
    return {{{col - k, row - 1},
             {col, row - 1},
             {col - 1, row},
             {col + 1, row},
             {col - k, row + 1},
             {col, row + 1}}};
}

std::optional<BubblePtr> getBalls(int row, int col) {
    if (!isComLC(row, col)) return std::nullopt;
    int idx = cellIndex(row, col);
    if (!sours.inTable(idx)) return std::nullopt;
    return sours.at(idx);
}

std::optional<int> getNoBalls(int row, int col) {
    if (!isComLC(row, col)) return std::nullopt;
    int idx = cellIndex(row, col);
    if (sours.inTable(idx) && !sours.at(idx)) return idx;
    return -1;
}

// Empty neighbours come back as nullptr entries while cells outside the board are left out, so the
// result can hold fewer than six and a position in it does not tell the direction.
std::vector<BubblePtr> getAroundSixByPots(int idx) {
    std::vector<BubblePtr> out;
    if (idx < 1) return out;
    Hex h = new_hex(idx);
    for (const Hex& n : sixAround(h.row, h.col))
        if (auto b = getBalls(n.row, n.col)) out.push_back(*b);
    return out;
}

std::optional<std::vector<BubblePtr>> getAroundSixByLC(int row, int col) {
    if (!isComLC(row, col)) return std::nullopt;
    return getAroundSixByPots(cellIndex(row, col));
}

std::vector<BubblePtr> getAroundExistByPots(int idx) {
    std::vector<BubblePtr> out;
    for (auto& b : getAroundSixByPots(idx))
        if (b) out.push_back(b);
    return out;
}

std::vector<int> getAroundNoSixByPots(int idx) {
    std::vector<int> out;
    if (idx < 1) return out;
    Hex h = new_hex(idx);
    for (const Hex& n : sixAround(h.row, h.col))
        if (auto v = getNoBalls(n.row, n.col)) out.push_back(*v);
    return out;
}

std::vector<int> getAroundNoExistByPots(int idx) {
    std::vector<int> out;
    for (int v : getAroundNoSixByPots(idx))
        if (v != -1) out.push_back(v);
    return out;
}

Snap new_dis(int touchedIdx, double shotX, double shotScreenY) {
    pot = -1;
    if (touchedIdx < 1) return {};
    // Depth below the moving reference line. It compares directly with row * bub_height, so the
    // descent needs no further correction.
    double depth = startY - shotScreenY;
    Hex h = new_hex(touchedIdx);
    bool found = false;
    double best = 0;
    Hex chosen;
    // No limit below the last row: a shot may snap into the row under it.
    for (const Hex& n : sixAround(h.row, h.col)) {
        if (n.row < 1 || n.col < 1 || n.col > colNum) continue;
        int idx = cellIndex(n.row, n.col);
        // The table cannot grow to such a cell, and at() would answer nullptr for it, making it
        // look free.
        if (idx > BubTable::kMaxCells) continue;
        extendSours(idx);
        if (sours.at(idx)) continue;
        double cx = new_XY(n.row, n.col).x;
        double dxs = shotX - cx, dys = depth - n.row * bub_height;
        double d = dxs * dxs + dys * dys;
        if (!found || d < best) {  // strictly nearer: ties keep the earlier neighbour
            found = true;
            best = d;
            chosen = n;
        }
    }
    if (!found) return {};
    pot = cellIndex(chosen.row, chosen.col);
    // The returned point is in layer coordinates, although the shot's height came in as a screen
    // height.
    Point c = new_XY(chosen.row, chosen.col);
    return {c.x, c.y, chosen.col, chosen.row};
}

// Reference point of a row-1 cell for the ceiling snap, as (x, depth below
// the reference line). The layout table holds the depth itself; a table that
// was never built falls back to the cell's own centre.
static Point firstLineRef(int col) {
    std::string key = "pot_" + std::to_string(col);
    if (firstLinePot.has(key)) return firstLinePot[key];
    return {new_XY(1, col).x, bub_height / 2};
}

// Works on a board with no rows yet, since it does not consult lineNum. In row 1 the cell index
// equals the column, so the chosen column goes straight into pot.
Snap firstLine_impl(double shotX, double shotScreenY) {
    pot = -1;
    double depth = startY - shotScreenY;
    bool found = false;
    double best = 0;
    int chosen = 0;
    for (int i = 1; i <= colNum; ++i) {
        extendSours(i);
        if (sours.at(i)) continue;
        Point ref = firstLineRef(i);
        double dxs = shotX - ref.x, dys = depth - ref.y;
        double d = dxs * dxs + dys * dys;
        if (!found || d < best) {
            found = true;
            best = d;
            chosen = i;
        }
    }
    if (!found) return {};
    pot = chosen;
    Point c = new_XY(1, chosen);
    return {c.x, c.y, chosen, 1};
}

BubblePtr tmpRemoveExistBub() {
    if (pot < 1) return nullptr;
    BubblePtr old = sours.at(pot);
    sours.clearCell(pot);
    return old;
}

namespace {
template <class Pred>
BubblePtr firstAround(int idx, Pred pred) {
    // Neighbours are tried in sixAround order, so with several matches the earliest in that order
    // is returned.
    for (auto& b : getAroundExistByPots(idx))
        if (pred(b->bubColor)) return b;
    return nullptr;
}
}  // namespace

bool existDye(int idx) { return firstAround(idx, isDye) != nullptr; }
bool existSplit(int idx) { return firstAround(idx, isSplit) != nullptr; }

bool existQues(int idx) {
    // Every call overwrites qqBall, with nullptr on a miss, and existCotton writes the same
    // global, so use the result before calling either again.
    qqBall = firstAround(idx, [](int c) { return c == speBubs.ques; });
    return qqBall != nullptr;
}

bool GameImpl::existCotton(int idx) {
    qqBall = firstAround(idx, [](int c) { return c == speBubs.bubCottonNew; });
    return qqBall != nullptr;
}

BubblePtr isAroundDown(int idx) {
    if (idx < 1) return nullptr;
    Hex h = new_hex(idx);
    for (const Hex& n : sixAround(h.row, h.col)) {
        auto b = getBalls(n.row, n.col);
        if (b && *b && (*b)->bubColor == speBubs.down) {
            // Only one bubble is taken per call. The local b still holds a share, so the bubble
            // outlives the emptied cell.
            sours.clearCell(cellIndex(n.row, n.col));
            return *b;
        }
    }
    return nullptr;
}

}  // namespace game

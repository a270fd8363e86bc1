/*
 * Designs each level's board and opening balls from a seed, and writes the results as level files.
 * designLevel drives one Designer through a fixed sequence: plan, kinds, palette, shape, paint,
 * key surroundings, specials, key, pairing and last the balls to serve, each step reading what the
 * earlier ones left in the shared board. All choices draw from one random source per level, so
 * adding, dropping or reordering a draw changes everything that level decides afterwards.
 * designAll walks the catalogue and passes each design's name on, so that neighbouring levels do
 * not look alike.
 */
#include "tools/levels/LevelDesign.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <set>
#include <vector>

#include "board/Board.h"
#include "board/BoardScan.h"
#include "foundation/InfoRes.h"

namespace levels {

namespace {

using game::Hex;

// splitmix64: small, and the same numbers on every standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int range(int lo, int hi) {  // lo..hi inclusive
        // Needs lo <= hi: with hi one below lo the modulo would divide by zero. For the same
        // reason pick must not be given an empty list.
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // Keeps the top 53 bits and divides by 2 to the 53rd, which gives an exact double from 0 up to
    // but not including 1.
    double unit() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(range(0, static_cast<int>(v.size()) - 1))]; }

private:
    uint64_t s_;
};

// ---------------------------------------------------------------- geometry
// x runs 1..9 on odd rows and 1.5..9.5 on even rows (shifted half a bubble);
// the mirror axis is x = 5, so an even row's ninth cell has no mirror and
// mirrored shapes leave it empty.
double xOf(int row, int col) { return col + (row % 2 == 0 ? 0.5 : 0.0); }
// On odd rows column 3 pairs with 7; on even rows column 2 (x = 2.5) pairs with 7 (x = 7.5).
// Column 9 of an even row would give 0, off the board, so hasMirror has to be asked first.
int mirrorCol(int row, int col) { return row % 2 ? 10 - col : 9 - col; }
bool hasMirror(int row, int col) { return row % 2 || col <= 8; }

struct Board {
    int lines = 0;
    std::vector<int> cells;  // colour codes; 0 empty
    explicit Board(int r) : lines(r), cells(static_cast<size_t>(r) * 9, 0) {}
    bool inside(int row, int col) const { return row >= 1 && row <= lines && col >= 1 && col <= 9; }
    // Unchecked, so the cell must be on the board; get is the one that takes any position and
    // answers -1 outside.
    int& at(int row, int col) { return cells[static_cast<size_t>((row - 1) * 9 + col - 1)]; }
    int get(int row, int col) const {
        return inside(row, col) ? cells[static_cast<size_t>((row - 1) * 9 + col - 1)] : -1;
    }
};

// Sets a cell and, on a mirrored design, its mirror.
void setSym(Board& b, int row, int col, int code, bool mirrored) {
    b.at(row, col) = code;
    if (mirrored && hasMirror(row, col)) b.at(row, mirrorCol(row, col)) = code;
}

// ------------------------------------------------------------------ shapes
using Mask = std::vector<std::vector<bool>>;  // [row][col], 1-based

// A shape only says which cells are filled. drawShape may add to it, because the plug round the
// key and the bridges of anchorShape come on top.
struct Shape {
    std::string name;
    // inside(row, x, ax, lines): ax = |x - 5|
    std::function<bool(int, double, double, int)> inside;
};

const std::vector<Shape>& shapes() {
    // The first three entries are picked by position for the opening levels, so new shapes belong
    // at the end. The names go into the design text, which designLevel compares to avoid a repeat.
    static const std::vector<Shape> all = {
        {"wall", [](int, double, double, int) { return true; }},
        {"funnel",
         [](int r, double, double ax, int R) {
             // The half width shrinks from 4.6 at the top row to 0.6 at the last: with 9 rows, row
             // 5 reaches 2.6 to each side.
             return ax <= std::max(0.6, 4.6 - (r - 1) * 4.0 / std::max(1, R - 1));
         }},
        {"pyramid",
         [](int r, double, double ax, int R) {
             return r <= 1 || ax <= 0.6 + (r - 1) * 4.0 / std::max(1, R - 1);
         }},
        {"diamond",
         [](int r, double, double ax, int R) {
             double yc = (R + 2) / 2.0;
             return r == 1 || ax / 4.6 + std::abs(r - yc) / (yc - 1) <= 1.05;
         }},
        {"hourglass",
         [](int r, double, double ax, int R) {
             double yc = (R + 1) / 2.0;
             return ax <= 0.9 + 3.8 * std::abs(r - yc) / std::max(1.0, yc - 1);
         }},
        {"heart",
         [](int r, double x, double, int R) {
             // The heart curve (X² + Y² - 1)³ <= X²Y³, with Y running from 1.05 at the top row to
             // -1.15 at the last. The cleft leaves the middle of row 1 empty until drawShape fills
             // it.
             double X = (x - 5) / 4.4, Y = 1.05 - 2.2 * (r - 1) / std::max(1, R - 1);
             double a = X * X + Y * Y - 1;
             return a * a * a - X * X * Y * Y * Y <= 0;
         }},
        {"arrow",
         [](int r, double, double ax, int R) {
             // With 20 rows the head starts at row 8: rows 3 to 7 are a narrow shaft, row 8
             // reaches 5.0 to each side, and the width then tapers to about 0.75 at row 20.
             int head = std::max(3, R * 2 / 5);
             if (r <= 2) return true;
             if (r < head) return ax <= 1.1;
             return ax <= 4.6 * (1.0 - double(r - head) / (R - head + 1)) + 0.4;
         }},
        {"curtains",
         [](int r, double x, double, int R) {
             if (r <= 2) return true;
             // three strands; the middle one hangs longest
             auto strand = [&](double at, int len) { return std::abs(x - at) <= 0.75 && r <= len; };
             return strand(5, R) || strand(2, R * 3 / 4) || strand(8, R * 3 / 4);
         }},
        {"twins",
         [](int r, double, double ax, int R) {
             if (r <= 2) return true;
             double yc = (R + 3) / 2.0, half = (R - 1) / 2.0;
             return std::abs(ax - 2.5) / 2.2 + std::abs(r - yc) / half <= 1.1;
         }},
        {"sawtooth",
         [](int r, double, double ax, int R) {
             double phase = std::fmod(ax, 3.0);
             double tooth = std::abs(phase - 1.5) * 2.0;  // 0 at the points, 3 between
             // Columns with |x - 5| of 1.5 or 4.5 reach the last row, while those at 0 or 3 stop
             // three rows short.
             return r <= R - static_cast<int>(tooth + 0.5);
         }},
        {"swag",
         [](int r, double, double ax, int R) {
             // a drape that hangs low at the sides and rises to the middle
             return r <= 2 || r <= R - static_cast<int>((4.6 - ax) * (R / 3.0) / 4.6);
         }},
    };
    return all;
}

// --------------------------------------------------------------- colourings
struct Colouring {
    std::string name;
    // A mirrored colouring must work from ax alone, never x, or the two halves would get different
    // regions. designLevel copies this flag to the Designer, where it governs every later step.
    bool mirrored = true;
    // region(row, x, ax, lines, scale): neighbouring regions get different colours
    std::function<int(int, double, double, int, double)> region;
};

int fl(double v) { return static_cast<int>(std::floor(v)); }

const std::vector<Colouring>& colourings() {
    // Entries 3, 0 and 1 are picked by position for the first three levels, so the order matters
    // here too.
    static const std::vector<Colouring> all = {
        {"stripes", true,
         [](int r, double, double ax, int, double s) {
             // Each band of rows has two ids, an even one for the middle and the next odd one for
             // the cells beyond 2.6, so the sides differ from the centre.
             return fl((r - 1) / std::max(1.0, s * 0.7)) * 2 + (ax > 2.6 ? 1 : 0);
         }},
        {"chevrons", true,
         [](int r, double, double ax, int, double s) { return fl((r + ax * 0.9) / std::max(1.2, s * 0.8)); }},
        {"rings", true,
         [](int r, double, double ax, int R, double s) {
             double dy = (r - (R + 1) / 2.0) * 0.87;
             return fl(std::sqrt(ax * ax + dy * dy) / std::max(1.1, s * 0.6));
         }},
        {"columns", true,
         [](int r, double, double ax, int, double s) {
             return fl((ax + 0.5) / 1.5) + 3 * fl((r - 1) / std::max(2.0, s * 1.6));
         }},
        {"checker", true,
         [](int r, double, double ax, int, double s) {
             int w = std::max(1, static_cast<int>(s * 0.7));
             return fl((ax + 0.5) / (w + 0.5)) + 2 * fl((r - 1) / std::max(1.0, s * 0.6));
         }},
        {"waves", true,
         [](int r, double, double ax, int, double s) {
             return fl((r + 1.6 * std::sin(ax * 1.1)) / std::max(1.2, s * 0.75));
         }},
        {"zigzag", true,
         [](int r, double, double ax, int, double s) {
             double tri = std::abs(std::fmod(ax, 3.0) - 1.5);
             return fl((r + tri * 1.4) / std::max(1.2, s * 0.7));
         }},
        {"lattice", true,
         [](int r, double, double ax, int, double s) {
             double k = std::max(1.3, s * 0.8);
             return fl((r + ax) / k) + fl((r - ax + 10) / k);
         }},
        {"spiral", false,
         [](int r, double x, double, int R, double s) {
             double dx = x - 5, dy = (r - (R + 1) / 2.0) * 0.87;
             // Turns the angle into a share from 0 to 1. Three times that share plus the scaled
             // distance makes the regions wind outward.
             double ang = std::atan2(dy, dx) / (2 * 3.14159265358979) + 0.5;
             double rad = std::sqrt(dx * dx + dy * dy);
             return fl(ang * 3 + rad / std::max(1.2, s * 0.7));
         }},
        {"diagonals", false,
         [](int r, double x, double, int, double s) { return fl((r + x * 0.6) / std::max(1.2, s * 0.7)); }},
    };
    return all;
}

// ------------------------------------------------------------------ helpers
std::vector<std::pair<int, int>> around(const Board& b, int row, int col) {
    std::vector<std::pair<int, int>> out;
    for (const auto& n : game::sixAround(row, col))
        if (b.inside(n.row, n.col)) out.push_back({n.row, n.col});
    return out;
}

// Cells connected (through occupied cells) to row 1.
std::vector<bool> reachFromTop(const Board& b) {
    std::vector<bool> seen(b.cells.size(), false);
    std::vector<std::pair<int, int>> stack;
    for (int c = 1; c <= 9; ++c)
        if (b.get(1, c) > 0) stack.push_back({1, c});
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        size_t i = static_cast<size_t>((r - 1) * 9 + c - 1);
        // A cell can be pushed by several neighbours before its turn comes; this check expands it
        // once.
        if (seen[i]) continue;
        seen[i] = true;
        for (auto [nr, nc] : around(b, r, c))
            if (b.get(nr, nc) > 0) stack.push_back({nr, nc});
    }
    return seen;
}

// Gives every row a bubble and hangs every loose part from the top by a
// bridge straight up, so that the fall check's flood reaches everything.
void anchorShape(Board& b, bool mirrored) {
    for (int r = 1; r <= b.lines; ++r) {
        bool any = false;
        for (int c = 1; c <= 9; ++c) any |= b.get(r, c) > 0;
        // Odd rows get column 5, right on the axis. Even rows have no cell there, so column 4 is
        // used and, when mirrored, column 5 beside it.
        if (!any) setSym(b, r, r % 2 ? 5 : 4, 1, mirrored);
    }
    // Each pass hangs the first loose cell found, with whatever is joined to it, and then floods
    // again, since one bridge may tie up several parts. The count bounds the loop.
    for (int guard = 0; guard < 200; ++guard) {
        auto seen = reachFromTop(b);
        int loose = -1;
        for (size_t i = 0; i < b.cells.size(); ++i)
            if (b.cells[i] > 0 && !seen[i]) {
                loose = static_cast<int>(i);
                break;
            }
        if (loose < 0) return;
        int r = loose / 9 + 1, c = loose % 9 + 1;
        // climb toward the middle until an occupied cell is met
        while (r > 1) {
            // Takes the first two neighbours as the cells above and prefers the one nearer the
            // axis; at the edge, where one is off the board, the next line takes the other.
            auto ups = game::sixAround(r, c);
            Hex up = std::abs(xOf(r - 1, ups[0].col) - 5) < std::abs(xOf(r - 1, ups[1].col) - 5) ? ups[0] : ups[1];
            if (up.col < 1 || up.col > 9) up = up.col < 1 ? ups[1] : ups[0];
            r = up.row;
            c = up.col;
            // Read before the cell is filled; afterwards it would be true every time and the
            // bridge would stop after one step.
            bool was = b.get(r, c) > 0;
            setSym(b, r, c, 1, mirrored);
            if (was) break;
        }
    }
}
bool isKeyish(int code) { return code == 40 || game::isBubKey(code); }

// ------------------------------------------------------------------ design
struct Plan {
    int lines = 8;
    int colours = 3;
    double scale = 3;       // size of a colour region, in bubbles
    int mixKinds = 0;       // known special kinds mixed in
    double density = 0.0;   // share of cells given to specials
};

// Turns the slope into board size, colours, region size and share of specials. The three opening
// levels return early with no specials at all.
Plan planFor(const LevelSpec& s, Rng& rng) {
    Plan p;
    double t = s.slope;
    if (s.kind == LevelKind::Shown && s.running <= 3) {
        p.lines = 6 + s.running;  // 7, 8, 9
        p.colours = 3;
        p.scale = 3.6;
        return p;
    }
    // From 8 rows at slope 0 to 26 at slope 1, give or take one; slope 0.5 gives 16 to 18 before
    // the adjustments below.
    p.lines = static_cast<int>(std::lround(8 + t * 18)) + rng.range(-1, 1);
    // Replaces the campaign size. Layer 12 gets 22 to 24 rows, and the boss row below adds one
    // more.
    if (s.kind == LevelKind::Sea) p.lines = 10 + s.layer + rng.range(0, 2);
    if (s.breather) p.lines -= 3;
    if (s.boss) p.lines += 1;
    p.lines = std::clamp(p.lines, 7, 28);

    int budget = colourBudget(s);
    p.colours = budget;
    if (s.band == 1 && s.running < 10) p.colours = 3;
    if (s.band == 3 && s.running < 38) p.colours = 4;
    if (s.breather) p.colours = std::max(3, p.colours - 1);
    // The floor of three colours for a breather must not lift the level over its budget.
    p.colours = std::min(p.colours, budget);

    p.scale = 3.6 - 1.6 * t + rng.unit() * 0.5;
    if (s.breather) p.scale += 0.8;
    // The random part is below 1, so slope 0 mixes in nothing, while slope 0.5 gives two or three
    // kinds.
    p.mixKinds = std::min(4, static_cast<int>(t * 4.2 + rng.unit()));
    if (s.breather) p.mixKinds = std::min(p.mixKinds, 1);
    p.density = 0.04 + 0.10 * t;
    if (s.breather) p.density *= 0.5;
    return p;
}

// How many cells (before mirroring) a kind takes on a level.
int pairsOf(const BoardKind& k, const Plan& p, int cells, Rng& rng) {
    if (k.name == "fire" || k.name == "ugly") return 1;
    // Halved because on a mirrored board each placed cell brings its twin, then shared among the
    // kinds. 150 cells at density 0.09 with two kinds give 3, and the random extra makes that 3 or
    // 4.
    int n = std::max(1, static_cast<int>(cells * p.density / 2 / std::max(1, p.mixKinds)));
    if (k.name == "down" || k.name == "board bomb" || k.name == "score" || k.name == "new split")
        n = std::min(n, 2);
    return std::clamp(n + rng.range(0, 1), 1, 6);
}

struct Designer {
    const LevelSpec& spec;
    Rng rng;
    Plan plan;
    Board board{1};
    bool mirrored = true;
    std::vector<int> palette;
    std::vector<int> limitCodes;
    int keyRow = 0, keyCol = 5;

    // Keeps a reference to the level's spec, which must outlive the Designer. The plan, the limit
    // codes and the mirrored flag are filled in by designLevel before the steps that read them.
    Designer(const LevelSpec& s, uint64_t seed) : spec(s), rng(seed) {}

    bool nearKey(int r, int c) const {
        if (r == keyRow && c == keyCol) return true;
        for (const auto& n : game::sixAround(keyRow, keyCol))
            if (n.row == r && n.col == c) return true;
        return false;
    }

    void choosePalette() {
        std::vector<int> pool{1, 2, 3, 4, 5, 6, 7, 8};
        for (int lc : limitCodes) {
            // Limit codes lie 69 above their base colour, so 70 stands for colour 1. Their colours
            // go in first, so that each limit bubble has its own colour on the board.
            int base = lc - 69;
            if (std::find(palette.begin(), palette.end(), base) == palette.end()) palette.push_back(base);
        }
        // Draws again on a repeat. This ends because the plan asks for five colours at most out of
        // a pool of eight.
        while (static_cast<int>(palette.size()) < plan.colours) {
            int c = pool[static_cast<size_t>(rng.range(0, 7))];
            if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
        }
    }

    void drawShape(const Shape& shape) {
        board = Board(plan.lines);
        for (int r = 1; r <= plan.lines; ++r)
            for (int c = 1; c <= 9; ++c) {
                // A cell without a mirror stays empty on a mirrored design, or the halves would
                // not match.
                if (mirrored && !hasMirror(r, c)) continue;
                double x = xOf(r, c);
                if (shape.inside(r, x, std::abs(x - 5), plan.lines)) board.at(r, c) = 1;
            }
        // The key (or boss) and its six neighbours always stand.
        keyRow = spec.boss ? 1 : (plan.lines >= 9 && rng.chance(0.6) ? 3 : 1);
        // A plug of bubbles round and below the key: the player digs through
        // a few rows before a shot can reach it, whatever the shape.
        int cover = 2 + static_cast<int>(std::lround(spec.slope * 4));
        for (int r = std::max(1, keyRow - 1); r <= std::min(plan.lines, keyRow + cover); ++r)
            for (int c = 1; c <= 9; ++c)
                if (std::abs(xOf(r, c) - 5) <= (r <= keyRow + 2 ? 2.0 : 1.0) && (!mirrored || hasMirror(r, c)))
                    board.at(r, c) = 1;
        // Must come after the plug, which may join parts that would otherwise need a bridge or be
        // a loose part itself.
        anchorShape(board, mirrored);
    }

    // Paints the shape; a small shape can miss colours of the palette, so a
    // finer scale is tried until every colour shows.
    void paint(const Colouring& col) {
        int n = static_cast<int>(palette.size());
        std::vector<int> steps;
        // Steps that share no factor with the number of colours: with four colours, 1 and 3.
        // Multiplying by such a step visits every colour, so regions numbered one after the other
        // differ; step 2 would use half the palette.
        for (int st = 1; st < n; ++st)
            if (std::gcd(st, n) == 1) steps.push_back(st);
        const Board shape = board;
        double scale = plan.scale;
        // Each try makes the regions a fifth smaller. If the sixth still misses a colour its paint
        // stays, and designLevel then tries other colourings.
        for (int attempt = 0; attempt < 6; ++attempt, scale *= 0.8) {
            board = shape;
            int step = rng.pick(steps), off = rng.range(0, n - 1);
            std::set<int> used;
            for (int r = 1; r <= board.lines; ++r)
                for (int c = 1; c <= 9; ++c) {
                    if (board.get(r, c) <= 0) continue;
                    double x = xOf(r, c);
                    int id = col.region(r, x, std::abs(x - 5), board.lines, scale);
                    // The second modulo is for negative ids, which the waves can give in row 1: id
                    // -1 with step 1, offset 0 and four colours becomes 3 and not -1.
                    int k = ((id * step + off) % n + n) % n;
                    board.at(r, c) = palette[static_cast<size_t>(k)];
                    used.insert(k);
                }
            if (static_cast<int>(used.size()) == n) return;
        }
    }

    // The rows round the key get small clusters of their own: no single shot
    // then cuts the whole top and drops the board below it. Cells are painted
    // in pairs, each pair in a colour its painted neighbours do not have.
    void guardKey() {
        int n = static_cast<int>(palette.size());
        // Reaches two rows below the key at slope 0 and five at slope 1, or to the last row of a
        // short board.
        int depth = std::min(board.lines, keyRow + 2 + static_cast<int>(std::lround(spec.slope * 3)));
        std::vector<bool> done(board.cells.size(), false);
        auto idx = [](int r, int c) { return static_cast<size_t>((r - 1) * 9 + c - 1); };
        auto mark = [&](int r, int c) {
            done[idx(r, c)] = true;
            if (mirrored && hasMirror(r, c)) done[idx(r, mirrorCol(r, c))] = true;
        };
        // Only unpainted base bubbles within the depth qualify. The key is not placed yet, so its
        // cell is painted like the others.
        auto free = [&](int r, int c) { return r <= depth && game::isBase(board.get(r, c)) && !done[idx(r, c)]; };
        int turn = rng.range(0, n - 1);
        for (int r = depth; r >= 1; --r)  // bottom up: each layer shuns the one below
            for (int c = 1; c <= 9; ++c) {
                if (!free(r, c)) continue;
                // The right half is skipped because setSym paints it along with the left.
                if (mirrored && hasMirror(r, c) && xOf(r, c) > 5) continue;
                std::pair<int, int> mate{0, 0};
                // The first free neighbour becomes the partner. A cell with none is painted alone,
                // and pairUp may recolour it later.
                for (auto [nr, nc] : around(board, r, c))
                    if (free(nr, nc) && !(nr == r && mirrored && nc == mirrorCol(r, c) && xOf(r, c) != 4.5)) {
                        mate = {nr, nc};
                        break;
                    }
                // the colour that meets the fewest painted neighbours
                std::map<int, int> meets;
                auto look = [&](int rr, int cc) {
                    // Counts neighbours that are already repainted, or lie below the depth and
                    // keep their paint. One in the row below weighs three times as much, because a
                    // colour running on downward would join the clusters into a column.
                    for (auto [nr, nc] : around(board, rr, cc))
                        if (done[idx(nr, nc)] || nr > depth) meets[board.get(nr, nc)] += nr > rr ? 3 : 1;
                };
                look(r, c);
                if (mate.first) look(mate.first, mate.second);
                int pick = 0, fewest = 1 << 20;
                // Starts at a different colour each time, so that equal counts do not keep giving
                // the same one. The starting value of fewest is beyond any real count, so a colour
                // is always picked.
                for (int k = 0; k < n; ++k) {
                    int cand = palette[static_cast<size_t>((turn + k) % n)];
                    if (meets[cand] < fewest) {
                        fewest = meets[cand];
                        pick = cand;
                    }
                }
                ++turn;
                setSym(board, r, c, pick, mirrored);
                mark(r, c);
                if (mate.first) {
                    setSym(board, mate.first, mate.second, pick, mirrored);
                    mark(mate.first, mate.second);
                }
            }
    }

    int coloursShown() const {
        std::set<int> seen;
        for (int v : board.cells)
            if (game::isBase(v)) seen.insert(v);
        return static_cast<int>(seen.size());
    }

    // Cells a special may take: left half and middle only on a mirrored
    // design (the mirror follows), never the key's surroundings.
    // Blocking kinds stay out of the shaft below the key, so that the way to
    // it can always be dug.
    std::vector<std::pair<int, int>> openCells(int fromRow, bool blocker) const {
        std::vector<std::pair<int, int>> out;
        // At slope 0.5 with the key in row 1 this is row 9; down to there the blocking kinds keep
        // out of the cells within 1.6 of the axis.
        int shaft = keyRow + 3 + static_cast<int>(std::lround(spec.slope * 4)) + 3;
        for (int r = std::max(1, fromRow); r <= board.lines; ++r)
            for (int c = 1; c <= 9; ++c) {
                // Requiring a base colour also keeps a later kind from overwriting a special
                // placed before it.
                if (!game::isBase(board.get(r, c)) || nearKey(r, c)) continue;
                if (blocker && r <= shaft && std::abs(xOf(r, c) - 5) <= 1.6) continue;
                if (mirrored && (!hasMirror(r, c) || xOf(r, c) > 5)) continue;
                // The left cell may be clear of the key while its twin is not, and setSym would
                // fill both.
                if (mirrored && nearKey(r, mirrorCol(r, c))) continue;
                out.push_back({r, c});
            }
        return out;
    }

    int codeFor(const BoardKind& k) {
        // Dye and split codes are an offset plus a colour on this board: colour 3 gives dye 19 and
        // split 11. The limit pick needs a non-empty list, which holds because kindsFor hands out
        // the limit kind only after filling it.
        if (k.name == "dye") return 16 + rng.pick(palette);
        if (k.name == "split") return 8 + rng.pick(palette);
        if (k.name == "limit") return rng.pick(limitCodes);
        return k.lowCode;
    }

    void placeKind(const BoardKind& k, int count) {
        // single-bubble kinds sit on the middle line, lower half of the board
        bool single = k.name == "fire" || k.name == "ugly";
        int from = single ? board.lines / 2 : 2;
        // kinds no group removes, and kinds that refill the cells round them
        bool blocker = k.name == "wood" || k.name == "stone" || k.name == "black" || k.name == "limit" ||
                       k.name == "split" || k.name == "new split";
        auto open = openCells(from, blocker);
        // Only cells at x = 5 remain, which is column 5 of the odd rows. Such a cell is its own
        // mirror, so just one bubble appears.
        if (single)
            open.erase(std::remove_if(open.begin(), open.end(),
                                      [&](auto rc) { return xOf(rc.first, rc.second) != 5; }),
                       open.end());
        for (int i = 0; i < count && !open.empty(); ++i) {
            size_t j = static_cast<size_t>(rng.range(0, static_cast<int>(open.size()) - 1));
            auto [r, c] = open[j];
            // A used cell leaves the list, so a kind never lands twice on one spot. When the list
            // runs out, fewer than count are placed.
            open.erase(open.begin() + static_cast<long>(j));
            setSym(board, r, c, codeFor(k), mirrored);
        }
    }

    void dress(const std::vector<const BoardKind*>& kinds, bool debut) {
        int cells = 0;
        for (int v : board.cells) cells += v > 0;
        for (const BoardKind* k : kinds) {
            int n = pairsOf(*k, plan, cells, rng);
            // a kind met for the first time shows itself plainly
            if (debut && k->name != "fire" && k->name != "ugly") n = std::max(n, 3);
            placeKind(*k, n);
        }
    }

    // A base bubble with no partner of its colour takes the colour of a base
    // neighbour (its mirror too), so that one shot can clear it.
    void pairUp() {
        // Recolouring one bubble can strand a neighbour that relied on it, so the board is swept
        // again until nothing changes, six times at most.
        for (int pass = 0; pass < 6; ++pass) {
            bool changed = false;
            for (int r = 1; r <= board.lines; ++r)
                for (int c = 1; c <= 9; ++c) {
                    int v = board.get(r, c);
                    if (!game::isBase(v)) continue;
                    bool partner = false;
                    int baseNb = 0;
                    std::pair<int, int> other{0, 0};
                    for (auto [nr, nc] : around(board, r, c)) {
                        int o = board.get(nr, nc);
                        // A partner need not be a base bubble: another kind counts if its base
                        // colour matches, except a dye.
                        if (o > 0 && baseOfCode(o) == v && !game::isDye(o)) partner = true;
                        if (game::isBase(o) && !baseNb) baseNb = o;
                        if (o > 0 && !isKeyish(o) && !other.first) other = {nr, nc};
                    }
                    if (partner) continue;
                    changed = true;
                    // With no base neighbour to copy, the first neighbour that is not a key or
                    // boss becomes a bubble of this colour instead, which gives up a special to
                    // make the pair.
                    if (baseNb) setSym(board, r, c, baseNb, mirrored);
                    else if (other.first) setSym(board, other.first, other.second, v, mirrored);
                }
            if (!changed) return;
        }
    }

    void placeKey() {
        board.at(keyRow, keyCol) = spec.boss ? spec.bossCode : 40;
    }

    std::vector<int> serve() {
        std::vector<int> out;
        if (spec.kind == LevelKind::Shown && spec.running == 1) {
            // the first lessons: straight up into the middle, then to the left,
            // then off the wall to the right
            int last = board.lines;
            auto colourAt = [&](double wantX) {
                int best = 0;
                double bestD = 99;
                // Goes up from the last row and stops at the first row with a base bubble, taking
                // the one nearest the wanted x. The palette's first colour serves if there is
                // none.
                for (int r = last; r >= 1 && !best; --r)
                    for (int c = 1; c <= 9; ++c)
                        if (game::isBase(board.get(r, c)) && std::abs(xOf(r, c) - wantX) < bestD) {
                            bestD = std::abs(xOf(r, c) - wantX);
                            best = board.get(r, c);
                        }
                return best ? best : palette[0];
            };
            return {colourAt(5), colourAt(3), colourAt(8)};
        }
        // open with the colours hanging lowest in the middle
        for (int r = board.lines; r >= 1 && out.size() < 2; --r) {
            std::vector<std::pair<double, int>> row;
            for (int c = 1; c <= 9; ++c)
                if (game::isBase(board.get(r, c))) row.push_back({std::abs(xOf(r, c) - 5), board.get(r, c)});
            // Nearest to the axis first. Colours already chosen are passed over, so a row of one
            // colour leaves the second place to a row further up.
            std::sort(row.begin(), row.end());
            for (auto [d, v] : row)
                if (out.size() < 2 && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
        }
        // the first level after each new launcher ball lets the player try it
        if (spec.kind == LevelKind::Shown) {
            // The new ball goes second, behind the first colour, or first if no colour was found:
            // level 30 serves a colour, then ball 30, then the other colour.
            for (auto [run, ball] : {std::pair{16, 31}, {30, 30}, {47, 29}, {64, 26}})
                if (spec.running == run) out.insert(out.begin() + std::min<long>(1, out.size()), ball);
        }
        return out;
    }
};

// Kinds a level mixes in: on the level where a kind is met first, that kind
// alone; elsewhere up to plan.mixKinds of the kinds met before.
std::vector<const BoardKind*> kindsFor(const LevelSpec& s, const Plan& plan, Rng& rng,
                                       std::vector<int>& limitCodes) {
    const int run = kindsRunning(s);
    std::vector<const BoardKind*> known;
    const BoardKind* limit = nullptr;
    for (const auto& k : boardKinds()) {
        if (k.name == "limit") {
            limit = &k;
            continue;
        }
        // Returns at once, so a debut level carries no limit bubbles either and leaves limitCodes
        // empty.
        if (s.kind == LevelKind::Shown && k.firstRunning == run) return {&k};
        if (k.firstRunning < run) known.push_back(&k);
    }
    std::vector<const BoardKind*> out;
    if (limit && s.kind != LevelKind::Sea) {
        if (const auto* row = game::limitBubRow(s.running)) {
            // Takes a limit colour only when it has a positive count and the start count for this
            // level equals that count.
            for (size_t i = 0; i < row->bub.size() && i < row->num.size(); ++i)
                if (row->num[i] > 0 && game::limitBubStartCount(s.running, row->bub[i]) == row->num[i])
                    limitCodes.push_back(row->bub[i]);
            if (!limitCodes.empty()) {
                // a colour budget keeps the limit colours few
                if (static_cast<int>(limitCodes.size()) > plan.colours - 1)
                    limitCodes.resize(static_cast<size_t>(std::max(1, plan.colours - 1)));
                if (s.running == limit->firstRunning) return {limit};
                out.push_back(limit);
            }
        }
    }
    for (int i = 0; i < plan.mixKinds && !known.empty(); ++i) {
        // later kinds come up more often than the first, plainer ones
        size_t j = static_cast<size_t>(std::min(static_cast<int>(known.size()) - 1,
                                                static_cast<int>(std::sqrt(rng.unit()) * known.size())));
        // The square root favours the end of the list: three draws in four fall in the later half.
        // Erasing the pick keeps a kind from being mixed in twice.
        out.push_back(known[j]);
        known.erase(known.begin() + static_cast<long>(j));
    }
    return out;
}

uint64_t mix(uint64_t seed, int id) {
    // Each level gets a source of its own from the seed and its file id, so its draws do not
    // depend on how many the levels before it made.
    Rng r(seed ^ (static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull));
    return r.next();
}

}  // namespace

// Gives the same board for the same spec, seed and previous design. The parameter after takes the
// design text of the level before, in the form "shape / colouring", and neither part is used again
// here.
AuthoredLevel designLevel(const LevelSpec& spec, uint64_t seed, const std::string& after) {
    // A missing limit row for level 20 is taken as the sign that the rule tables are not loaded
    // yet; kindsFor reads them.
    if (!game::limitBubRow(20)) game::InfoRes::init();
    Designer d(spec, mix(seed, spec.fileId));
    d.plan = planFor(spec, d.rng);
    auto kinds = kindsFor(spec, d.plan, d.rng, d.limitCodes);
    d.choosePalette();

    std::string prevShape = after.substr(0, after.find(" / "));
    std::string prevColour = after.find(" / ") == std::string::npos ? "" : after.substr(after.find(" / ") + 3);
    const Shape* shape = nullptr;
    const Colouring* colour = nullptr;
    if (spec.kind == LevelKind::Shown && spec.running <= 3) {
        // the first boards are plain: a wall, then a funnel, then the boss's pyramid
        shape = &shapes()[static_cast<size_t>(spec.running == 1 ? 0 : spec.running == 2 ? 1 : 2)];
        colour = &colourings()[static_cast<size_t>(spec.running == 1 ? 3 : spec.running == 2 ? 0 : 1)];
    }
    while (!shape || shape->name == prevShape) shape = &d.rng.pick(shapes());
    // Unmirrored colourings are refused before running number 10 and half the time after that.
    // Sea-altar boards keep a running number of 0, so they always come out mirrored.
    while (!colour || colour->name == prevColour ||
           (!colour->mirrored && (spec.running < 10 || d.rng.chance(0.5))))
        colour = &d.rng.pick(colourings());
    // Has to be set before drawShape, which leaves cells empty according to it.
    d.mirrored = colour->mirrored;

    d.drawShape(*shape);
    d.paint(*colour);
    // A colouring too coarse for a small shape shows too few colours: take
    // another one (never the previous level's).
    for (const auto& other : colourings()) {
        if (d.coloursShown() >= static_cast<int>(d.palette.size())) break;
        // An unmirrored colouring cannot go on a shape drawn for mirroring, as the board's other
        // steps still copy left to right. The reverse is allowed.
        if (&other == colour || other.name == prevColour || (!other.mirrored && d.mirrored)) continue;
        colour = &other;
        d.paint(*colour);
    }
    // The order counts: the key's surroundings are repainted while everything is still base
    // coloured, the specials then replace some of those bubbles, and the key goes in before
    // pairUp, since it may cover the one partner a neighbour had.
    d.guardKey();
    bool debut = spec.kind == LevelKind::Shown && kinds.size() == 1 &&
                 kinds[0]->firstRunning == kindsRunning(spec);
    d.dress(kinds, debut);
    d.placeKey();
    d.pairUp();

    AuthoredLevel out;
    out.level.lines = d.board.lines;
    out.level.oneline = 9;
    out.level.balls = d.board.cells;
    // Read from the finished board, so the balls served match colours that are really there.
    out.level.serve = d.serve();
    out.design = shape->name + " / " + colour->name;
    return out;
}

std::map<int, AuthoredLevel> designAll(uint64_t seed) {
    std::map<int, AuthoredLevel> out;
    std::string after;
    const LevelSpec* prev = nullptr;
    for (const auto& s : allLevels()) {
        // Compares only with the entry just before in the catalogue. Where the kind changes, or a
        // hidden or sea board starts a new area or layer, nothing is carried over and any shape
        // may come up.
        bool follows = prev && prev->kind == s.kind &&
                       (s.kind == LevelKind::Shown ||
                        (s.kind == LevelKind::Hidden && prev->area == s.area) ||
                        (s.kind == LevelKind::Sea && prev->layer == s.layer));
        auto level = designLevel(s, seed, follows ? after : std::string());
        after = level.design;
        out.emplace(s.fileId, std::move(level));
        prev = &s;
    }
    return out;
}

std::string levelText(const AuthoredLevel& lv) {
    std::string s = "{\"design\":\"" + lv.design + "\",\n\"levballs\":{\"lines\":" +
                    std::to_string(lv.level.lines) + ",\"oneline\":9,\"balls\":[\n";
    for (size_t i = 0; i < lv.level.balls.size(); ++i) {
        s += std::to_string(lv.level.balls[i]);
        // Breaks the line after every ninth cell, so the text shows one board row per line.
        if (i + 1 < lv.level.balls.size()) s += (i % 9 == 8) ? ",\n" : ",";
    }
    s += "\n]},\n\"serveballs\":{\"balls\":[";
    for (size_t i = 0; i < lv.level.serve.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(lv.level.serve[i]);
    }
    s += "]}}\n";
    return s;
}

// Returns the number of files written, or -1 with a reason at the first failure; files renamed
// before that stay in place.
int writeAll(const std::string& dir, uint64_t seed, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot make " + dir + ": " + ec.message();
        return -1;
    }
    int n = 0;
    for (const auto& [id, level] : designAll(seed)) {
        // write beside, then rename: a build stopped midway leaves no half file
        std::string path = dir + "/" + levelFileBase(id), tmp = path + ".tmp";
        {
            // The inner block closes the stream before the rename below, so the file is complete
            // under its temporary name first.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << levelText(level);
            if (!out) {
                if (error) *error = "cannot write " + tmp;
                return -1;
            }
        }
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            if (error) *error = "cannot rename " + tmp + ": " + ec.message();
            return -1;
        }
        ++n;
    }
    return n;
}

}  // namespace levels

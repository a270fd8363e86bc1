#pragma once
// A simple, honest player for the authored levels, on the real play scene:
// before each shot it traces every aim of the cone with the game's own
// geometry (cell centres, contact distance, walls), and takes the aim whose
// landing removes or drops the most bubbles; with none, the aim that lands
// closest to the key. Ties are broken by a seeded random source.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "board/Board.h"
#include "board/BoardScan.h"
#include "board/RateImpl.h"
#include "board/Shoot.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoRes.h"

namespace autoplay {

struct Forecast {
    bool ok = false;     // the aim is inside the cone
    bool key = false;    // the shot meets the key (or the boss) first
    int landing = 0;     // cell the shot would come to rest in
    int removed = 0;
    int dropped = 0;
    double keyDistance = 1e9;
};

// The colour codes of the board, one row of spare cells below its last row.
class BoardCopy {
public:
    BoardCopy() {
        rows_ = std::max(game::lineNum, 1) + 1;
        cells_.assign(static_cast<size_t>(rows_) * 9, 0);
        for (int i = 1; i <= game::sours.size() && i <= rows_ * 9; ++i)
            if (game::Bubble* b = game::sours.peek(i)) cells_[static_cast<size_t>(i - 1)] = b->bubColor;
    }
    int rows() const { return rows_; }
    int get(int row, int col) const {
        if (row < 1 || row > rows_ || col < 1 || col > 9) return -1;
        return cells_[static_cast<size_t>((row - 1) * 9 + col - 1)];
    }
    void set(int row, int col, int code) {
        if (get(row, col) >= 0) cells_[static_cast<size_t>((row - 1) * 9 + col - 1)] = code;
    }
    int lastRow() const {
        for (int i = static_cast<int>(cells_.size()); i >= 1; --i)
            if (cells_[static_cast<size_t>(i - 1)] > 0) return (i - 1) / 9 + 1;
        return 0;
    }

private:
    int rows_ = 0;
    std::vector<int> cells_;
};

inline bool joins(int cell, int shot) {
    if (cell == shot || cell == 25) return true;
    if (game::isSplit(cell) && cell - 8 == shot) return true;
    return game::GameImpl::isLimitBub(cell) && cell - 69 == shot;
}

// Removal and fall of a shot of colour `shot` resting at (row, col).
inline void judge(BoardCopy b, int row, int col, int shot, Forecast& f) {
    if (!game::isBase(shot)) return;
    b.set(row, col, shot);
    std::vector<std::pair<int, int>> group{{row, col}}, stack{{row, col}};
    std::vector<bool> seen(static_cast<size_t>(b.rows()) * 9 + 9, false);
    auto mark = [&](int r, int c) { return seen[static_cast<size_t>((r - 1) * 9 + c - 1)]; };
    seen[static_cast<size_t>((row - 1) * 9 + col - 1)] = true;
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        for (const auto& n : game::sixAround(r, c)) {
            int v = b.get(n.row, n.col);
            if (v <= 0 || mark(n.row, n.col) || !joins(v, shot)) continue;
            seen[static_cast<size_t>((n.row - 1) * 9 + n.col - 1)] = true;
            group.push_back({n.row, n.col});
            stack.push_back({n.row, n.col});
        }
    }
    if (group.size() < 3) return;
    for (auto [r, c] : group)
        if (b.get(r, c) != 28) {
            b.set(r, c, 0);
            ++f.removed;
        }
    // The fall check's flood from its anchor row, 15 rows above the lowest.
    int last = b.lastRow();
    if (last == 0) return;
    int anchor = std::max(1, last - 15);
    std::fill(seen.begin(), seen.end(), false);
    for (int c = 1; c <= 9; ++c)
        if (b.get(anchor, c) > 0) stack.push_back({anchor, c});
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        if (b.get(r, c) <= 0 || mark(r, c)) continue;
        seen[static_cast<size_t>((r - 1) * 9 + c - 1)] = true;
        for (const auto& n : game::sixAround(r, c)) stack.push_back({n.row, n.col});
    }
    for (int r = 1; r <= b.rows(); ++r)
        for (int c = 1; c <= 9; ++c) {
            int v = b.get(r, c);
            if (v > 0 && !mark(r, c) && !game::isBubKey(v)) ++f.dropped;
        }
}

// Traces a shot of the current bubble released toward `aim` (design space).
inline Forecast forecast(engine::Vec2 aim) {
    Forecast f;
    const int shot = game::bub1;
    if (game::isAngle(aim.x, aim.y, shot)) return f;
    auto step = game::angleOffset(aim.x, aim.y);
    if (!step) return f;
    f.ok = true;
    BoardCopy b;
    double x = game::bubpos.x, y = game::bubpos.y, vx = step->x, vy = step->y;
    const double depthOf1 = game::bub_height;
    int touchedRow = 0, touchedCol = 0;
    for (int n = 0; n < 4000 && !touchedRow; ++n) {
        x += vx;
        y += vy;
        if (x <= game::bub_width || x + game::bub_width >= game::screenWidth) vx = -vx;
        const double shotDepth = game::startY - y;
        bool ceiling = y >= game::startY - game::bub_height / 2;
        for (int r = b.rows(); r >= 1 && !touchedRow; --r) {
            double depth = r * depthOf1;
            if (depth + 2 * game::bub_height < shotDepth) break;
            for (int c = 9; c >= 1; --c) {
                int v = b.get(r, c);
                if (v <= 0) continue;
                double dxc = game::new_XY(r, c).x - x, dyc = depth - shotDepth;
                if (dxc * dxc + dyc * dyc > game::tBallDis) continue;
                // pass-through kinds pop and the shot flies on
                if (v == 34 || v == 36 || v == 39 || v == 33 || v == 79) {
                    b.set(r, c, 0);
                    continue;
                }
                if (std::abs(shotDepth - depth) < game::speNums.reHeight && v != 38 && !game::isBubKey(v)) {
                    vx = -vx;
                    continue;
                }
                touchedRow = r;
                touchedCol = c;
                break;
            }
        }
        if (!touchedRow && ceiling) {
            // rests in row 1 at the nearest free column
            double best = 1e9;
            for (int c = 1; c <= 9; ++c)
                if (b.get(1, c) == 0 && std::abs(game::new_XY(1, c).x - x) < best) {
                    best = std::abs(game::new_XY(1, c).x - x);
                    f.landing = c;
                }
            if (f.landing) judge(b, 1, f.landing, shot, f);
            return f;
        }
        if (y > game::screenHeight * 3) return f;
    }
    if (!touchedRow) return f;
    int touched = b.get(touchedRow, touchedCol);
    if (game::isBubKey(touched)) {
        f.key = true;
        return f;
    }
    // the free neighbour nearest the shot
    double best = 1e9;
    int lr = 0, lc = 0;
    const double shotDepth = game::startY - y;
    for (const auto& n : game::sixAround(touchedRow, touchedCol)) {
        if (b.get(n.row, n.col) != 0) continue;
        double dxc = game::new_XY(n.row, n.col).x - x, dyc = n.row * depthOf1 - shotDepth;
        if (dxc * dxc + dyc * dyc < best) {
            best = dxc * dxc + dyc * dyc;
            lr = n.row;
            lc = n.col;
        }
    }
    if (!lr) return f;
    f.landing = (lr - 1) * 9 + lc;
    judge(b, lr, lc, shot, f);
    return f;
}

// The aim the policy takes: the most removed and dropped, else the key's way.
class Player {
public:
    explicit Player(uint64_t seed) : rng_(seed) {}

    engine::Vec2 choose() {
        int keyRow = 0, keyCol = 0;
        for (int i = 1; i <= game::sours.size(); ++i)
            if (game::Bubble* b = game::sours.peek(i); b && game::isBubKey(b->bubColor)) {
                keyRow = (i - 1) / 9 + 1;
                keyCol = (i - 1) % 9 + 1;
            }
        struct Option {
            engine::Vec2 aim;
            double value;     // bubbles removed and dropped; the key above all
            double distance;  // from the landing cell to the key
        };
        std::vector<Option> options;
        for (double deg = 12; deg <= 168; deg += 1.5) {
            double rad = deg * 3.14159265358979323846 / 180.0;
            engine::Vec2 aim{static_cast<float>(game::bubpos.x + 200 * std::cos(rad)),
                             static_cast<float>(game::bubpos.y + 200 * std::sin(rad))};
            Forecast f = forecast(aim);
            if (!f.ok) continue;
            double distance = 1e9;
            if (f.landing && keyRow) {
                int lr = (f.landing - 1) / 9 + 1, lc = (f.landing - 1) % 9 + 1;
                game::Point a = game::new_XY(lr, lc), k = game::new_XY(keyRow, keyCol);
                distance = std::hypot(a.x - k.x, a.y - k.y);
            }
            options.push_back({aim, f.key ? 1e6 : f.removed + f.dropped, distance});
        }
        if (options.empty()) return {static_cast<float>(game::bubpos.x), static_cast<float>(game::bubpos.y + 200)};
        // the most removed and dropped; among equals (none removed included)
        // the one that lands closest to the key; a seeded draw settles the rest
        double top = -1, near = 1e18;
        for (const auto& o : options) top = std::max(top, o.value);
        for (const auto& o : options)
            if (o.value == top) near = std::min(near, o.distance);
        std::vector<engine::Vec2> best;
        for (const auto& o : options)
            if (o.value == top && o.distance <= near + 1e-6) best.push_back(o.aim);
        std::uniform_int_distribution<size_t> pick(0, best.size() - 1);
        return best[pick(rng_)];
    }

private:
    std::mt19937_64 rng_;
};

}  // namespace autoplay

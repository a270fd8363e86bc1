/*
 * Plays levels of the game without a person and turns the results into tables. For each shot, a
 * forecaster copies the live board, traces a set of aims over the copy and counts what each would
 * clear, and the player picks among the best. A session starts a fresh game on a fixed clock and
 * an offscreen renderer, feeds the chosen aim in as touches and steps the engine frame by frame
 * until the level ends or a limit is hit. The forecast and the session both read the game's global
 * state, so games run one after another in a process, each closed by stopGame before the next
 * startGame. Play records can then be written as tab-separated text, read back and summed by area
 * or by sea layer.
 */
#include "tools/levels/Autoplay.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

#include "board/Board.h"
#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"
#include "board/Points.h"
#include "board/RateImpl.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "foundation/GameStart.h"
#include "foundation/Host.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoSea.h"
#include "foundation/Main.h"
#include "foundation/InfoStre.h"
#include "foundation/Scene.h"
#include "foundation/Util.h"
#include "specials/BombImpl.h"
#include "specials/SpecialImpl.h"

namespace levels {

namespace fs = std::filesystem;

// These words go into the report, and readReport accepts exactly these four, so a new ending has
// to be added in both places. Stuck leaves the switch to reach the last return, which gives the
// function a value on every path.
const char* endName(PlayRecord::End e) {
    switch (e) {
        case PlayRecord::End::Won: return "won";
        case PlayRecord::End::Lost: return "lost";
        case PlayRecord::End::Unfinished: return "unfinished";
        case PlayRecord::End::Stuck: break;
    }
    return "stuck";
}

// ------------------------------------------------------------ the forecast
namespace {

// With ok true and the other fields at zero, the shot is allowed but gains nothing. A landing of 0
// means that no resting cell was worked out, as when the shot meets the key or is a steel ball.
struct Forecast {
    bool ok = false;   // the aim is inside the cone
    bool key = false;  // the shot meets the key (or the boss) first
    int landing = 0;   // cell the shot would come to rest in
    int removed = 0;
    int dropped = 0;
};

// The colour codes of the board, one row of spare cells below its last row.
class BoardCopy {
public:
    // Cells count from 1, nine to a row, and a place without a bubble stays 0. The spare row gives
    // a shot that hangs below the lowest bubbles a cell to land in.
    BoardCopy() {
        rows_ = std::max(game::lineNum, 1) + 1;
        cells_.assign(static_cast<size_t>(rows_) * 9, 0);
        for (int i = 1; i <= game::sours.size() && i <= rows_ * 9; ++i)
            if (game::Bubble* b = game::sours.peek(i)) cells_[static_cast<size_t>(i - 1)] = b->bubColor;
    }
    int rows() const { return rows_; }
    // Gives -1 outside the grid and 0 for an empty cell, so a test for <= 0 catches both. Callers
    // lean on this to look at neighbours without checking bounds first.
    int get(int row, int col) const {
        if (row < 1 || row > rows_ || col < 1 || col > 9) return -1;
        return cells_[static_cast<size_t>((row - 1) * 9 + col - 1)];
    }
    void set(int row, int col, int code) {
        // A write outside the grid is dropped, because get answers -1 there.
        if (get(row, col) >= 0) cells_[static_cast<size_t>((row - 1) * 9 + col - 1)] = code;
    }
    // Scans back from the last cell. If the last occupied cell is number 19, its row is 18 / 9 + 1
    // = 3. An empty board gives 0.
    int lastRow() const {
        for (int i = static_cast<int>(cells_.size()); i >= 1; --i)
            if (cells_[static_cast<size_t>(i - 1)] > 0) return (i - 1) / 9 + 1;
        return 0;
    }

private:
    int rows_ = 0;
    std::vector<int> cells_;
};

// Board codes that join a group of the shot's colour.
bool joins(int cell, int shot) {
    // Code 25 joins a group of whatever colour is asked for.
    if (cell == shot || cell == 25) return true;
    // Split and limit cells carry their colour with an offset of 8 or 69, which is taken off
    // before comparing. baseOf uses the same two offsets, so they must change together.
    if (game::isSplit(cell) && cell - 8 == shot) return true;
    return game::GameImpl::isLimitBub(cell) && cell - 69 == shot;
}

using Cell = std::pair<int, int>;

// Row 2, column 3 becomes index 11. There is no bounds check here, so callers first make sure
// through get that the cell is inside the grid.
size_t cellAt(int r, int c) { return static_cast<size_t>((r - 1) * 9 + c - 1); }

// The connected cells from (row, col) whose codes `take` accepts.
template <class Take>
std::vector<Cell> floodOf(const BoardCopy& b, int row, int col, std::vector<bool>& seen, Take take) {
    std::vector<Cell> group, stack;
    // The order of the tests matters: get rules out cells beyond the edge before cellAt is used as
    // an index into seen.
    if (b.get(row, col) <= 0 || seen[cellAt(row, col)] || !take(b.get(row, col))) return group;
    // A cell is marked when it is pushed, not when it is popped, so it enters the group once even
    // if several neighbours reach it.
    seen[cellAt(row, col)] = true;
    group.push_back({row, col});
    stack.push_back({row, col});
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        for (const auto& n : game::sixAround(r, c)) {
            int v = b.get(n.row, n.col);
            if (v <= 0 || seen[cellAt(n.row, n.col)] || !take(v)) continue;
            seen[cellAt(n.row, n.col)] = true;
            group.push_back({n.row, n.col});
            stack.push_back({n.row, n.col});
        }
    }
    return group;
}

// Reduces a split or limit code to its plain colour, so that differently coded bubbles of one
// colour compare equal. Other codes come back unchanged.
int baseOf(int c) {
    if (game::isSplit(c)) return c - 8;
    if (game::GameImpl::isLimitBub(c)) return c - 69;
    return c;
}

// Takes the listed cells off (stone stays), then counts what the fall check
// of its anchor row, 15 rows above the lowest, would drop.
void removeAndDrop(BoardCopy& b, const std::vector<Cell>& cells, Forecast& f) {
    // Cells already empty are skipped, so a cell listed twice counts once. The shot's own cell
    // counts too, since judge puts the shot on the board before calling this.
    for (auto [r, c] : cells)
        if (b.get(r, c) > 0 && b.get(r, c) != 28) {
            b.set(r, c, 0);
            ++f.removed;
        }
    // The lowest row is looked up after the removal, because clearing the bottom bubbles can move
    // it up and the anchor row with it. With a last row of 20 the anchor is row 5; with 16 or
    // fewer it is row 1.
    int last = b.lastRow();
    if (last == 0) return;
    int anchor = std::max(1, last - 15);
    std::vector<bool> seen(static_cast<size_t>(b.rows()) * 9 + 9, false);
    std::vector<Cell> stack;
    for (int c = 1; c <= 9; ++c)
        if (b.get(anchor, c) > 0) stack.push_back({anchor, c});
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        // The stack may hold cells outside the grid, empty ones and repeats. They are sorted out
        // here on popping, again with get ahead of the index.
        if (b.get(r, c) <= 0 || seen[cellAt(r, c)]) continue;
        seen[cellAt(r, c)] = true;
        for (const auto& n : game::sixAround(r, c)) stack.push_back({n.row, n.col});
    }
    // Whatever the flood from the anchor row did not reach would fall, rows above the anchor
    // included. These cells are counted but left on the copy, and a key among them adds nothing to
    // the count.
    for (int r = 1; r <= b.rows(); ++r)
        for (int c = 1; c <= 9; ++c) {
            int v = b.get(r, c);
            if (v > 0 && !seen[cellAt(r, c)] && !game::isBubKey(v)) ++f.dropped;
        }
}

// Blast rings of size n around (row, col), through occupied cells only.
std::vector<Cell> blastOf(const BoardCopy& b, int row, int col, int n) {
    std::vector<Cell> out{{row, col}};
    // Sizes outside 2 to 4 leave just the centre cell.
    if (n < 2 || n > 4) return out;
    std::vector<bool> seen(static_cast<size_t>(b.rows()) * 9 + 9, false);
    seen[cellAt(row, col)] = true;
    std::vector<Cell> ring{{row, col}};
    // Size n adds n - 1 rings. Size 2 takes the centre and up to 6 neighbours; size 3 goes one
    // ring further out, starting from the occupied cells of the first ring, so a gap can shield
    // what lies behind it.
    for (int step = 1; step < n; ++step) {
        std::vector<Cell> next;
        for (auto [r, c] : ring)
            for (const auto& nb : game::sixAround(r, c)) {
                if (b.get(nb.row, nb.col) <= 0 || seen[cellAt(nb.row, nb.col)]) continue;
                seen[cellAt(nb.row, nb.col)] = true;
                next.push_back({nb.row, nb.col});
                out.push_back({nb.row, nb.col});
            }
        ring = std::move(next);
    }
    return out;
}

// What a shot of code `shot` placed at (row, col) removes and drops, by its
// kind: a colour group, a bomb's blast (a key in it wins), the multicolour
// ball's groups, the magic ball's sweep of the touched colour.
void judge(BoardCopy b, int row, int col, int shot, int touched, Forecast& f) {
    // The board is passed by value, so placing the shot and clearing cells does not touch the copy
    // that the caller traced on.
    std::vector<bool> seen(static_cast<size_t>(b.rows()) * 9 + 9, false);
    if (game::GameImpl::isBomb(shot)) {
        b.set(row, col, shot);
        std::vector<Cell> blast = blastOf(b, row, col, game::SpecialImpl::blastSize(game::GameImpl::isPetBomb(shot)));
        for (auto [r, c] : blast)
            if (game::isBubKey(b.get(r, c))) f.key = true;
        // With a key in the blast the counts stay as they are, since choose ranks a key above them
        // anyway.
        if (!f.key) removeAndDrop(b, blast, f);
        return;
    }
    if (shot == 25) {
        b.set(row, col, shot);
        std::vector<Cell> marked{{row, col}};
        // The shot's cell is marked first. Its code 25 joins every colour, so otherwise a
        // neighbour's flood would run through it into groups on the other side and list it again.
        seen[cellAt(row, col)] = true;
        for (const auto& n : game::sixAround(row, col)) {
            int v = b.get(n.row, n.col);
            if (v <= 0 || !game::SpecialImpl::isMulSpeFist(v)) continue;
            int colour = baseOf(v);
            // The flood runs on a trial copy of the marks, kept if the group is accepted. A group
            // that is too small thus leaves its cells free for a later neighbour's flood.
            std::vector<bool> trial = seen;
            auto g = floodOf(b, n.row, n.col, trial, [&](int x) { return joins(x, colour); });
            // The ball supplies the third member: two joined neighbours of one colour are enough,
            // while a single one is left alone.
            if (g.size() < 2) continue;
            seen = trial;
            marked.insert(marked.end(), g.begin(), g.end());
        }
        // One accepted group already gives 1 + 2 = 3, so this fails just when no neighbouring
        // colour qualified.
        if (marked.size() >= 3) removeAndDrop(b, marked, f);
        return;
    }
    if (game::isBubV(shot)) {
        b.set(row, col, shot);
        std::vector<Cell> marked{{row, col}};
        // touched is 0 when the shot came to rest at the ceiling. Then nothing is swept and the
        // ball goes alone, for a count of 1.
        if (touched > 0 && game::SpecialImpl::isBubVCanRemove(touched)) {
            for (int r = 1; r <= b.rows(); ++r)
                for (int c = 1; c <= 9; ++c) {
                    int v = b.get(r, c);
                    // This also matches the shot's own cell, which is in the list already;
                    // removeAndDrop counts it once because the cell is empty the second time.
                    if (v > 0 && (baseOf(v) == baseOf(touched) || game::isBubV(v))) marked.push_back({r, c});
                }
        }
        removeAndDrop(b, marked, f);
        return;
    }
    // Any other kind that is not a plain colour lands without clearing anything in the forecast.
    if (!game::isBase(shot)) return;
    b.set(row, col, shot);
    auto group = floodOf(b, row, col, seen, [&](int x) { return joins(x, shot); });
    // The group includes the shot, so two matching bubbles on the board complete it.
    if (group.size() >= 3) removeAndDrop(b, group, f);
}

// Pass-through kinds: the shot takes them and flies on.
bool passThrough(int code) { return code == 34 || code == 36 || code == 39 || code == 33 || code == 79; }

// Traces a shot of the current bubble released toward `aim`, step by step
// as the flight does: walls, contact distance, rebound height, ceiling.
Forecast forecast(engine::Vec2 aim) {
    Forecast f;
    const int shot = game::bub1;
    // An aim refused here, or one without a step below, returns with ok still false, and choose
    // drops it.
    if (game::isAngle(aim.x, aim.y, shot)) return f;
    auto step = game::angleOffset(aim.x, aim.y);
    if (!step) return f;
    f.ok = true;
    BoardCopy b;
    const double h = game::bub_height;
    double x = game::bubpos.x, y = game::bubpos.y, vx = step->x, vy = step->y;
    int touchedRow = 0, touchedCol = 0;
    // Depth is measured down from startY, so the centre of row r lies at depth r * h and can be
    // compared directly with the shot's.
    double shotDepth = 0;
    // A squared distance, with no root taken; it is compared with tBallDis as it is.
    auto dist2 = [&](int r, int c) {
        double dxc = game::new_XY(r, c).x - x, dyc = r * h - shotDepth;
        return dxc * dxc + dyc * dyc;
    };
    const bool steel = game::isSteel(shot);
    const double steelReach =
        game::speNums.steelTop + game::getStrengthEveryData(game::strengthSeq.steelDis) * h;
    // The step limit ends a flight that finds no rest. The forecast then comes back as allowed but
    // without a gain.
    for (int n = 0; n < 4000 && !touchedRow; ++n) {
        x += vx;
        y += vy;
        // A steel ball does not come to rest on a bubble: it flies until the ceiling or its own
        // reach. The bubbles it pierced were counted on the way, so the empty list serves just to
        // count what now hangs loose.
        if (steel && (y >= game::startY - h / 2 || y >= steelReach)) {
            removeAndDrop(b, {}, f);
            return f;
        }
        // The sideways speed is turned as soon as the ball's edge reaches a wall; the upward speed
        // is kept.
        if (x <= game::bub_width || x + game::bub_width >= game::screenWidth) vx = -vx;
        shotDepth = game::startY - y;
        bool any = false, stop = false;
        // The scan runs from the bottom row up and right to left, so the first contact found is
        // not always the closest one. That is why the neighbours are compared after a hit.
        for (int r = b.rows(); r >= 1 && !stop; --r) {
            for (int c = 9; c >= 1 && !stop; --c) {
                int v = b.get(r, c);
                if (v <= 0) continue;
                any = true;
                // This cell lies more than two rows above the shot, and the rest of the scan goes
                // higher still, so nothing further can be in contact. With the shot at depth 10 *
                // h, the scan stops at row 7.
                if (r * h + 2 * h < shotDepth) {
                    stop = true;
                    break;
                }
                if (dist2(r, c) <= game::tBallDis) {
                    // the nearest of the touched bubble and its neighbours
                    int br = r, bc = c;
                    for (const auto& nb : game::sixAround(r, c))
                        if (b.get(nb.row, nb.col) > 0 && dist2(nb.row, nb.col) < dist2(br, bc)) {
                            br = nb.row;
                            bc = nb.col;
                        }
                    int tv = b.get(br, bc);
                    stop = true;
                    if (steel) {
                        // Pierces it: one bubble a step, the key wins.
                        if (game::isBubKey(b.get(r, c))) {
                            f.key = true;
                            return f;
                        }
                        // Clears the cell that made contact, not the nearest one worked out above.
                        // The flight goes on with the next step, so a row of bubbles is taken one
                        // by one.
                        b.set(r, c, 0);
                        ++f.removed;
                        break;
                    }
                    // a bomb ball takes no key: it lands beside it
                    if (game::isBubKey(tv) && !game::GameImpl::isBomb(shot)) {
                        f.key = true;
                        return f;
                    }
                    if (passThrough(tv)) {
                        // The bubble leaves the copy, so the rest of the flight and the landing no
                        // longer see it. It is not added to the removed count.
                        b.set(br, bc, 0);
                    } else if (std::abs(shotDepth - br * h) < game::speNums.reHeight && tv != 38) {
                        // A touch nearly level with the bubble's centre is a hit from the side, so
                        // the shot bounces like off a wall instead of sticking. Code 38 is the
                        // exception and holds the shot at any height.
                        vx = -vx;
                    } else {
                        // Setting the row ends the flight loop; the landing cell is worked out
                        // after it.
                        touchedRow = br;
                        touchedCol = bc;
                    }
                    break;
                }
                // At the ceiling, an occupied cell that is not in contact ends the scan. Clearing
                // any is what lets the ceiling branch below run although the board is not empty.
                if (y >= game::startY - h / 2 && !steel) {
                    stop = true;
                    any = false;  // the ceiling takes it below
                    break;
                }
            }
        }
        if (!touchedRow && !any && y >= game::startY - h / 2) {
            // rests in row 1 at the nearest free column
            double best = 1e9;
            for (int c = 1; c <= 9; ++c)
                if (b.get(1, c) == 0 && std::abs(game::new_XY(1, c).x - x) < best) {
                    best = std::abs(game::new_XY(1, c).x - x);
                    // In row 1 the cell number equals the column. If the row has no free cell,
                    // landing stays 0 and nothing is judged.
                    f.landing = c;
                }
            if (f.landing) judge(b, 1, f.landing, shot, 0, f);
            return f;
        }
        // Gives up on a shot that has flown far past the board.
        if (y > game::screenHeight * 3) return f;
    }
    if (!touchedRow) return f;
    // the free neighbour nearest the shot, as the landing snap takes it
    double best = 1e18;
    int lr = 0, lc = 0;
    for (const auto& n : game::sixAround(touchedRow, touchedCol)) {
        if (n.row < 1 || n.col < 1 || n.col > 9 || b.get(n.row, n.col) > 0) continue;
        // A cell below the spare row gets 1e17, less than the starting 1e18 but more than a real
        // distance. It is picked just when no cell inside the grid is free, and the check after
        // the loop then gives up.
        double d = n.row > b.rows() ? 1e17 : dist2(n.row, n.col);
        if (d < best) {
            best = d;
            lr = n.row;
            lc = n.col;
        }
    }
    if (!lr || lr > b.rows()) return f;
    // Row 3, column 4 gives 2 * 9 + 4 = 22. choose undoes it: 21 / 9 + 1 = 3 and 21 % 9 + 1 = 4.
    f.landing = (lr - 1) * 9 + lc;
    judge(b, lr, lc, shot, b.get(touchedRow, touchedCol), f);
    return f;
}

}  // namespace

// ---------------------------------------------------------------- policy
struct AutoPlayer::Impl {
    // Kept apart from the engine's random numbers, so breaking a tie here does not shift the draws
    // the game makes.
    std::mt19937_64 rng;
};

AutoPlayer::AutoPlayer(uint64_t seed) : impl_(std::make_unique<Impl>()) { impl_->rng.seed(seed); }
AutoPlayer::~AutoPlayer() = default;

engine::Vec2 AutoPlayer::choose() {
    int keyRow = 0, keyCol = 0;
    // If the board holds several keys, the last one found is the target. Without one, keyRow stays
    // 0 and distance plays no part.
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
    // Tries 157 aims, one degree apart, each a point 200 units from the shooter; 90 degrees is
    // straight up.
    for (double deg = 12; deg <= 168; deg += 1.0) {
        double rad = deg * 3.14159265358979323846 / 180.0;
        engine::Vec2 aim{static_cast<float>(game::bubpos.x + 200 * std::cos(rad)),
                         static_cast<float>(game::bubpos.y + 200 * std::sin(rad))};
        Forecast f = forecast(aim);
        if (!f.ok) continue;
        // Stands for an unknown distance. Such options lose a tie against one with a known
        // landing, and tie among themselves.
        double distance = 1e9;
        if (f.landing && keyRow) {
            int lr = (f.landing - 1) / 9 + 1, lc = (f.landing - 1) % 9 + 1;
            game::Point a = game::new_XY(lr, lc), k = game::new_XY(keyRow, keyCol);
            distance = std::hypot(a.x - k.x, (lr - keyRow) * game::bub_height);
        }
        // The 1e6 lifts a key hit above what clearing bubbles can add up to.
        options.push_back({aim, f.key ? 1e6 : f.removed + f.dropped, distance});
    }
    // With every aim refused, a shot straight up is still returned. If the game refuses that too,
    // play counts the refusal.
    if (options.empty())
        return {static_cast<float>(game::bubpos.x), static_cast<float>(game::bubpos.y + 200)};
    // the most removed and dropped; among equals (none removed included) the
    // one that lands closest to the key; the seeded draw settles the rest
    double top = -1, near = 1e18;
    // top is copied from one of the values, so the exact comparisons below are sound and at least
    // one option matches. best is therefore not empty, and size() - 1 cannot wrap around.
    for (const auto& o : options) top = std::max(top, o.value);
    for (const auto& o : options)
        if (o.value == top) near = std::min(near, o.distance);
    std::vector<engine::Vec2> best;
    for (const auto& o : options)
        if (o.value == top && o.distance <= near + 1e-6) best.push_back(o.aim);
    std::uniform_int_distribution<size_t> pick(0, best.size() - 1);
    return best[pick(impl_->rng)];
}

// --------------------------------------------------------------- session
namespace {

// 2026-12-31 12:00:00 UTC: a fixed clock, so that timers and gifts repeat.
constexpr int64_t kNow = 1798718400;

engine::Renderer* offscreenRenderer() {
    // Built on first use and shared by all later games in the process, so SDL is set up once.
    static std::unique_ptr<engine::Renderer> renderer = [] {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return engine::Renderer::createOffscreen(480, 800);
    }();
    return renderer.get();
}

void step(double seconds) {
    // The small margin absorbs rounding in the summed frame times. A call with 0.1 should run 6
    // frames, and without it a sum just short of 0.1 would add a seventh.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine::Director::instance().step(1.f / 60);
}

// The level is over: won, lost, or (on a sea-altar layer) out of time, which
// ends the layer without raising the lost flag.
bool levelOver() {
    return game::all_lev_suc_flag || game::all_lev_fail_flag || (game::limit_sea && game::seaAltarBackTime < 0);
}

// The limit here and in the next two waits is game time, not real time: 20 means at most about
// 1200 frames. The state is tested before each step, so a game that is ready at once loses no
// frame.
bool untilReady(double limit) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
        if (game::touchFlag && game::readyGoFlag && game::levelStartFlag == 0) return true;
        engine::Director::instance().step(1.f / 60);
    }
    return false;
}

bool untilAimable(double limit) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
        // A finished level also answers true, so the caller has to check levelOver before it
        // shoots.
        if (levelOver()) return true;
        if (game::touchFlag && game::waveFlag && game::bubPause && game::isTwoLayer) return true;
        engine::Director::instance().step(1.f / 60);
    }
    return false;
}

bool untilSettled(double limit) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
        // Steps before testing, so at least one frame passes after the touch before the shot can
        // count as settled.
        engine::Director::instance().step(1.f / 60);
        if (!game::runningBubble && !game::gLinked && !game::gKey && game::seqTable.empty() &&
            (game::touchFlag || levelOver()))
            return true;
        // the countdown may run out with a shot still on its way, which then never lands
        if (game::limit_sea && game::seaAltarBackTime < 0) return true;
    }
    return false;
}

// A whole tap at one point with no frame stepped in between, so the release aims exactly where the
// press did.
void touchAt(engine::Vec2 p) {
    auto& d = engine::Director::instance();
    d.touchBegan(p);
    d.touchMoved(p);
    d.touchEnded(p);
}

}  // namespace

PlaySession::PlaySession(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {
    std::string base = (fs::temp_directory_path() / "bubblesea-autoplay-XXXXXX").string();
    std::vector<char> buf(base.begin(), base.end());
    // mkdtemp writes the generated name over the X characters, so it needs a writable buffer that
    // ends in a NUL.
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot make a save directory under " + base);
    saveDir_ = buf.data();
}

PlaySession::~PlaySession() {
    std::error_code ec;
    // The error_code form does not throw for a failed removal, which matters in a destructor.
    if (!saveDir_.empty()) fs::remove_all(saveDir_, ec);
}

void PlaySession::startGame(uint64_t seed) {
    // The fixed zone and the manual clock together make date and time calculations come out the
    // same on each machine.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::setClock(std::make_shared<engine::ManualClock>(kNow));
    std::error_code ec;
    // Emptying the directory keeps saved progress and gold of one play from leaking into the next.
    // The writable path is set before the game modules start.
    fs::remove_all(saveDir_, ec);
    fs::create_directories(saveDir_, ec);
    engine::FileUtils::instance().setWritablePath(saveDir_);
    engine::Director::instance().reset();
    game::resetGame();
    game::Main::initModules();
    engine::setCurrentRenderer(offscreenRenderer());
    engine::FileUtils::instance().setAssetRoot(assetRoot_);
    // As start-up does before the world map: the map's lists, which a won or
    // lost level returns to, draw frames of the shared sheets.
    game::GameStart::loadSharedSheets();
    game::InfoGame::saveScoreFirst();
    // The lessons, cards, tips and first-time gifts hold play until tapped:
    // this player has seen them all.
    for (const char* f : {"x_fresh_click1", "x_fresh_click2", "x_fresh_rebound", "x_intro_key", "x_intro_boss",
                          "x_intro_bomb", "x_intro_steel", "x_intro_ice", "x_intro_bubV", "x_intro_bub72",
                          "x_intro_bub79", "x_intro_bub80", "x_intro_bub81", "x_intro_bub82", "x_intro_click",
                          "x_intro_rebound", "x_fresh_hj", "x_fresh_every", "x_fresh_wavesBall", "x_fresh_steelBall"})
        game::setInfoInt(f, 1);
    game::saveInfoSep();
    game::registerPlayScene();
    // Seeded after the set-up and before the map is created, so random draws from here on depend
    // on the seed and not on what came before.
    engine::Random::instance().seed(seed);
    auto map = engine::Scene::create("map");
    game::sceneGameIs = map;
    engine::Director::instance().runWithScene(map);
}

// The director is reset first, and then the global layer pointers are cleared so that none keeps
// pointing into the finished game. Scores and gold have to be read before this call.
void PlaySession::stopGame() {
    engine::Director::instance().reset();
    game::shootLayer = game::jBjLayer = game::twoLayer = game::gameBgLayer = nullptr;
    game::setHostApi(nullptr);
    game::resetGame();
    engine::setClock(nullptr);
}

PlayRecord PlaySession::play(const LevelSpec& spec, int seed, int maxShots) {
    PlayRecord o;
    // The engine's list of missing assets keeps growing across plays. Remembering its length lets
    // finish report just the entries this play added.
    const size_t missingBefore = engine::missingAssets().size();
    missing_.clear();
    o.fileId = spec.fileId;
    o.seed = seed;
    // Gives each pair of seed and file its own stream: seed 2 with file 7 becomes 2000013. The
    // same pair repeats the same play.
    const uint64_t mixed = static_cast<uint64_t>(seed) * 1000003ull + static_cast<uint64_t>(spec.fileId);
    startGame(mixed);
    const bool sea = spec.kind == LevelKind::Sea;
    if (sea) {
        // As the entry screen's play does for a run on this layer, with no
        // time prop bought: the layer's reset then sets its countdown.
        game::limit_sea = true;
        game::seaAltarSeq = spec.layer;
        game::largeLevel = spec.layer;
        game::seaAltarScore = 0;
        game::seaAddTimeAllLevFlag = false;
        game::seaAddTimeAll = 0;
        // Start-up has built every animation by the time a run begins; the
        // countdown's clock takes its first frame from that sheet.
        game::Util::buildAnimViaName("seaTimeAni");
    } else {
        game::largeLevel = spec.area;
        game::cur_LevNum = spec.place;
        game::retryLev = spec.running;
    }
    game::SceneSwitch::intoGameScene(spec.fileId);
    AutoPlayer player(mixed ^ 0xA11CEull);
    // Every way out of play goes through here, so that the game is closed and limit_sea is cleared
    // again. hung decides between Stuck and Unfinished, and just when the level was neither won
    // nor lost.
    auto finish = [&](bool hung) {
        // Time running out outranks the win flag: a layer with both set is recorded as lost.
        const bool timedOut = sea && game::seaAltarBackTime < 0;
        o.end = game::all_lev_suc_flag && !timedOut  ? PlayRecord::End::Won
                : game::all_lev_fail_flag || timedOut ? PlayRecord::End::Lost
                : !hung                               ? PlayRecord::End::Unfinished
                                                      : PlayRecord::End::Stuck;
        // Read before the extra three seconds are stepped. A countdown below zero is stored as -1.
        if (sea) o.secondsLeft = std::max(-1, game::seaAltarBackTime);
        if (o.end == PlayRecord::End::Won || o.end == PlayRecord::End::Lost) step(3);  // the win counts what is left, and pays
        o.score = game::curScores;
        o.gold = game::infoAll.gold;
        stopGame();
        game::limit_sea = false;
        const auto& missing = engine::missingAssets();
        for (size_t i = missingBefore; i < missing.size(); ++i)
            missing_.push_back(missing[i].first + ": " + missing[i].second);
        return o;
    };
    if (!untilReady(20)) return finish(true);
    int refused = 0;
    // A sea-altar layer is played until its countdown ends it, as a player would.
    while ((sea || o.shots < maxShots) && refused < 100) {
        // a push of the board refuses shots: wait for it as a player would
        if (!untilAimable(30)) return finish(true);
        if (levelOver()) break;
        touchAt(player.choose());
        // No bubble in flight right after the touch means the game did not take the shot. The
        // short wait lets the board change before the next try.
        if (!game::runningBubble) {
            ++refused;
            step(0.1);
            continue;
        }
        refused = 0;
        ++o.shots;
        bool settled = untilSettled(30);
        // Tested ahead of settled, so a level that ended while its last shot was pending is not
        // recorded as stuck.
        if (levelOver()) break;
        if (!settled) return finish(true);
    }
    return finish(refused >= 100);
}

// ----------------------------------------------------------------- lists
std::vector<int> campaignLevels(const std::string& list) {
    std::vector<int> out;
    // Keeps the order of the request and drops ids that are unknown, belong to a sea layer or are
    // listed already.
    auto add = [&](int id) {
        if (const auto* s = levelById(id); s && s->kind != LevelKind::Sea &&
                                           std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    };
    if (list == "all") {
        for (const auto& s : allLevels()) add(s.fileId);
        return out;
    }
    std::stringstream ss(list);
    std::string part;
    while (std::getline(ss, part, ',')) {
        // A part is one id or a range with both ends included: "3-5,9" asks for 3, 4, 5 and 9. A
        // range written backwards adds nothing.
        auto dash = part.find('-');
        int a = std::atoi(part.substr(0, dash).c_str());
        int b = dash == std::string::npos ? a : std::atoi(part.substr(dash + 1).c_str());
        for (int id = a; id <= b; ++id) add(id);
    }
    return out;
}

std::vector<int> seaLayerFiles(const std::string& layers) {
    // Thirteen entries let layers 1 to 12 be used as indexes directly.
    std::vector<bool> wanted(13, layers == "all");
    if (layers != "all") {
        std::stringstream ss(layers);
        std::string part;
        while (std::getline(ss, part, ',')) {
            auto dash = part.find('-');
            int a = std::atoi(part.substr(0, dash).c_str());
            int b = dash == std::string::npos ? a : std::atoi(part.substr(dash + 1).c_str());
            // Clamping keeps the index inside the vector: "10-20" marks 10, 11 and 12.
            for (int l = std::max(a, 1); l <= std::min(b, 12); ++l) wanted[static_cast<size_t>(l)] = true;
        }
    }
    std::vector<int> out;
    // The result follows the order of the level table, not of the request, and naming a layer
    // twice does not repeat its files. The layer is used as an index unchecked, so sea levels must
    // stay within 0 to 12.
    for (const auto& s : allLevels())
        if (s.kind == LevelKind::Sea && wanted[static_cast<size_t>(s.layer)]) out.push_back(s.fileId);
    return out;
}

std::vector<LayerSummary> summariseLayers(const std::vector<PlayRecord>& plays) {
    // An ordered map, so the summaries come out by rising layer number. Layers without a play do
    // not appear.
    std::map<int, LayerSummary> byLayer;
    std::map<int, std::vector<int>> left;
    for (const auto& p : plays) {
        const LevelSpec* spec = levelById(p.fileId);
        if (!spec || spec->kind != LevelKind::Sea) continue;
        LayerSummary& l = byLayer[spec->layer];
        l.layer = spec->layer;
        ++l.plays;
        if (p.end == PlayRecord::End::Won) {
            ++l.won;
            left[spec->layer].push_back(p.secondsLeft);
        }
    }
    std::vector<LayerSummary> out;
    for (auto& [layer, l] : byLayer) {
        auto& s = left[layer];
        if (!s.empty()) {
            std::sort(s.begin(), s.end());
            // With an even count the two middle values are averaged in whole numbers: 10 and 15
            // give 12. A layer without a win keeps its default median.
            l.medianSecondsLeft = s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
        }
        out.push_back(l);
    }
    return out;
}

std::string layerSummaryText(const std::vector<LayerSummary>& layers) {
    std::string s = "layer  countdown  plays  won  median seconds left (won plays)\n";
    char line[160];
    for (const auto& l : layers) {
        // Without a win there is no median to show, so a dash takes the same column width.
        if (l.won)
            std::snprintf(line, sizeof line, "%5d  %9d  %5d  %3d  %8d\n", l.layer, game::InfoSea::seaBackTimes(l.layer),
                          l.plays, l.won, l.medianSecondsLeft);
        else
            std::snprintf(line, sizeof line, "%5d  %9d  %5d  %3d  %8s\n", l.layer, game::InfoSea::seaBackTimes(l.layer),
                          l.plays, l.won, "-");
        s += line;
    }
    for (const auto& l : layers)
        if (!l.won) s += "never won: layer " + std::to_string(l.layer) + "\n";
    return s;
}

// ---------------------------------------------------------------- report
std::string reportText(const std::vector<PlayRecord>& plays) {
    // readReport knows the header by its leading "file" and tab, and reads the columns by
    // position. A change of order or a new column has to be made there too.
    std::string s = "file\tarea\tplace\ttable_row\tseed\tend\tshots\tscore\tgold\tseconds_left\n";
    for (const auto& p : plays) {
        const LevelSpec* spec = levelById(p.fileId);
        // A file id that is not in the level table still gets its line, with zeros for area, place
        // and table row, but readReport turns such a line down.
        s += std::to_string(p.fileId) + "\t" + std::to_string(spec ? spec->area : 0) + "\t" +
             std::to_string(spec ? spec->place : 0) + "\t" + std::to_string(spec ? spec->tableRow : 0) + "\t" +
             std::to_string(p.seed) + "\t" + endName(p.end) + "\t" + std::to_string(p.shots) + "\t" +
             std::to_string(p.score) + "\t" + std::to_string(p.gold) + "\t" + std::to_string(p.secondsLeft) + "\n";
    }
    return s;
}

bool readReport(const std::string& text, std::vector<PlayRecord>* out, std::string* error) {
    std::stringstream in(text);
    std::string line;
    int n = 0;
    // Cleared before reading. After a failure it holds the plays from the lines ahead of the bad
    // one.
    out->clear();
    while (std::getline(in, line)) {
        // Counts blank and header lines as well, so the number in an error message matches the
        // line in the text.
        ++n;
        if (line.empty() || line.rfind("file\t", 0) == 0) continue;
        std::stringstream f(line);
        PlayRecord p;
        // Area, place and table row are read to get past them and then dropped; the summaries look
        // them up again by file id.
        int area = 0, place = 0, row = 0;
        std::string end;
        if (!(f >> p.fileId >> area >> place >> row >> p.seed >> end >> p.shots >> p.score >> p.gold) ||
            !levelById(p.fileId)) {
            if (error) *error = "line " + std::to_string(n) + " is no play: " + line;
            return false;
        }
        // reports written before the sea altar was played end at the gold
        if (!(f >> p.secondsLeft)) p.secondsLeft = -1;
        if (end == "won") p.end = PlayRecord::End::Won;
        else if (end == "lost") p.end = PlayRecord::End::Lost;
        else if (end == "unfinished") p.end = PlayRecord::End::Unfinished;
        else if (end == "stuck") p.end = PlayRecord::End::Stuck;
        else {
            if (error) *error = "line " + std::to_string(n) + " ends in \"" + end + "\"";
            return false;
        }
        out->push_back(p);
    }
    return true;
}

std::vector<AreaSummary> summarise(const std::vector<PlayRecord>& plays) {
    std::map<int, AreaSummary> byArea;
    std::map<int, std::vector<long long>> scores;
    std::map<int, std::pair<int, bool>> levels;  // file id -> (area, won once)
    for (const auto& p : plays) {
        const LevelSpec* spec = levelById(p.fileId);
        if (!spec) continue;
        AreaSummary& a = byArea[spec->area];
        a.area = spec->area;
        ++a.plays;
        auto& lv = levels[p.fileId];
        lv.first = spec->area;
        if (p.end == PlayRecord::End::Won) {
            ++a.won;
            lv.second = true;
            scores[spec->area].push_back(p.score);
        }
    }
    // Each level counts once here however often it was played. The map is ordered by file id, so
    // neverWon lists rise by id.
    for (const auto& [id, lv] : levels) {
        AreaSummary& a = byArea[lv.first];
        ++a.levels;
        if (lv.second) ++a.levelsWon;
        else a.neverWon.push_back(id);
    }
    std::vector<AreaSummary> out;
    for (auto& [area, a] : byArea) {
        auto& s = scores[area];
        if (!s.empty()) {
            std::sort(s.begin(), s.end());
            // Same median rule as for the layers: won scores of 100 and 250 give 175.
            a.medianScore = s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
        }
        out.push_back(a);
    }
    return out;
}

std::string summaryText(const std::vector<AreaSummary>& areas) {
    std::string s = "area  levels  won once  plays  win rate  median score (won plays)\n";
    int levels = 0, levelsWon = 0, plays = 0, won = 0;
    char line[200];
    for (const auto& a : areas) {
        // The rate is taken over plays, not levels, and the test for zero plays avoids a division
        // by zero.
        std::snprintf(line, sizeof line, "%4d  %6d  %8d  %5d  %7.0f%%  %12lld\n", a.area, a.levels, a.levelsWon,
                      a.plays, a.plays ? 100.0 * a.won / a.plays : 0.0, a.medianScore);
        s += line;
        levels += a.levels;
        levelsWon += a.levelsWon;
        plays += a.plays;
        won += a.won;
    }
    // The overall rate comes from the summed counts, not from averaging the rows: 1 of 2 and 9 of
    // 10 give 10 of 12, or 83%, not 70%. Medians cannot be combined like that, so this row has
    // none.
    std::snprintf(line, sizeof line, "all   %6d  %8d  %5d  %7.0f%%\n", levels, levelsWon, plays,
                  plays ? 100.0 * won / plays : 0.0);
    s += line;
    for (const auto& a : areas)
        for (int id : a.neverWon) s += "never won: " + levelFileBase(id) + "\n";
    return s;
}

}  // namespace levels

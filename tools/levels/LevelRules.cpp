/*
 * Checks authored levels against the campaign's rules and gathers every breach found instead of
 * stopping at the first. checkFolder drives it: each catalogue level is read, parsed by
 * readAuthored and judged alone by checkLevel, and those that parsed then go together to
 * checkCampaign, which compares neighbours in play order. The rules for special kinds rest on one
 * table, boardKinds, and on baseOfCode, which folds coloured specials back to their base colour.
 * The link check fills and resets the game's global board, so a board in use elsewhere would be
 * lost, and two checks must not run at once.
 */
#include "tools/levels/LevelRules.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "board/BoardScan.h"
#include "board/DropImpl.h"
#include "foundation/InfoRate.h"
#include "foundation/InfoRes.h"

namespace levels {

namespace {

// Row 20 serves as the probe for whether the tables exist, so init runs only when they are absent.
// checkLevel calls this first because limitBubStartCount is asked about hit counts later.
void ensureTables() {
    // The limit counts are built by the game's start-up; a tool has none.
    if (!game::limitBubRow(20)) game::InfoRes::init();
}

}  // namespace

// Each entry holds a name, the running number from which checkLevel accepts the kind, and its
// first and last code. The list is static, so the pointers kindOfCode hands out stay valid.
const std::vector<BoardKind>& boardKinds() {
    static const std::vector<BoardKind> kinds = {
        {"wood", 5, 27, 27},       {"gold", 7, 34, 34},       {"question", 10, 32, 32},
        {"stone", 12, 28, 28},     {"dye", 17, 17, 24},       {"limit", 20, 70, 77},
        {"split", 23, 9, 16},      {"score", 26, 39, 39},     {"empty", 32, 33, 33},
        {"down", 36, 41, 41},      {"energy", 54, 36, 36},    {"black", 57, 35, 35},
        {"new split", 60, 78, 78}, {"fire", 66, 79, 79},      {"board bomb", 72, 80, 80},
        {"ugly", 82, 81, 81},      {"cotton", 86, 82, 82},
    };
    return kinds;
}

// Answers null for a code outside the table; checkLevel reports such a code unless it is empty, a
// base colour, the key or a boss.
const BoardKind* kindOfCode(int code) {
    for (const auto& k : boardKinds())
        if (k.has(code)) return &k;
    return nullptr;
}

// Sea levels get a running number derived from their layer, so the same table can judge them:
// layer 3 gives 8 + 18 = 26, just enough for the score kind.
int kindsRunning(const LevelSpec& spec) {
    return spec.kind == LevelKind::Sea ? 8 + 6 * spec.layer : spec.running;
}

// The coloured specials keep the order of the base colours, so a fixed offset recovers the colour:
// split 11, dye 19 and limit 72 all give 3. Zero means the code carries no colour.
int baseOfCode(int code) {
    if (game::isBase(code)) return code;
    if (game::isSplit(code)) return code - 8;
    if (game::isDye(code)) return code - 16;
    if (game::GameImpl::isLimitBub(code)) return code - 69;
    return 0;
}

// Judges special codes only; checkLevel handles base colours itself. The running limits are
// inclusive, so code 31 is refused at 13 and allowed at 14.
bool servableSpecial(int code, const LevelSpec& spec) {
    if (spec.kind == LevelKind::Sea || spec.band == 0) return false;
    switch (code) {
        case 25: return true;                  // every band deals it
        case 31: return spec.running >= 14;    // the launcher balls, from their unlocks
        case 30: return spec.running >= 28;
        case 29: return spec.running >= 45;
        case 26: return spec.running >= 62;
        case 35: return spec.band >= 5;
        default: return false;
    }
}

// Row 0 stands for the whole level and leaves the position out. A breach about an entire row has
// column 0 and prints as "row 4 col 0".
std::string Breach::text() const {
    std::string s = file;
    if (row > 0) s += " row " + std::to_string(row) + " col " + std::to_string(col);
    return s + ": " + what;
}

// The text is parsed twice: the game's own parser decides whether the level is readable, then a
// second pass fetches the design name.
std::optional<AuthoredLevel> readAuthored(std::string_view text, std::string* error) {
    auto level = game::parseLevelFile(text, error);
    if (!level) return std::nullopt;
    AuthoredLevel out;
    out.level = std::move(*level);
    // With exceptions off, a failed parse gives a discarded value, which is not an object, so the
    // design stays empty and checkLevel reports it.
    auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_object() && root.contains("design") && root["design"].is_string())
        out.design = root["design"].get<std::string>();
    return out;
}

namespace {

// Row and column count from 1 over a flat list, so row 2 column 1 is index 9. It only points at
// the balls, so the level must outlive it.
struct Grid {
    int lines = 0;
    const std::vector<int>* balls = nullptr;
    int at(int row, int col) const {
        // Outside is -1 and empty is 0; the checks below rely on the difference, since a wall must
        // not pass for a gap a shot can enter.
        if (row < 1 || row > lines || col < 1 || col > 9) return -1;  // outside
        size_t i = static_cast<size_t>((row - 1) * 9 + col - 1);
        return i < balls->size() ? (*balls)[i] : 0;
    }
};

// Marks the bubbles the game's fall check reaches from its anchor row, on the
// real board model; answers the cells it did not reach.
std::vector<int> unlinkedCells(const game::LevelFile& level) {
    game::resetBoard();
    game::GameImpl::fillBoard(level);
    int anchor = game::DropImpl::anchorRow();
    // The search starts from each bubble standing in the anchor row, and whatever hangs on to one
    // of them gets its isSearch mark.
    for (int c = 1; c <= game::colNum; ++c)
        if (game::sours.peek(game::cellIndex(anchor, c))) game::DropImpl::recursionDrop2(anchor, c);
    std::vector<int> out;
    for (int i = 1; i <= game::sours.size(); ++i) {
        game::Bubble* b = game::sours.peek(i);
        if (!b) continue;
        if (!b->isSearch) out.push_back(i);
        // The mark is cleared once read, so none is left on the bubble for a later search.
        b->isSearch = 0;
    }
    game::resetBoard();
    game::sours.reset();
    return out;
}

}  // namespace

// Unreadable text yields a single breach, as there is no board to judge further.
std::vector<Breach> checkLevel(const LevelSpec& spec, std::string_view text) {
    std::string why;
    auto level = readAuthored(text, &why);
    if (!level) return {{levelFileBase(spec.fileId), 0, 0, "the game cannot read it: " + why}};
    return checkLevel(spec, *level);
}

// The first pass over the cells collects the palette, keys and bosses, and the later checks depend
// on those lists being complete.
std::vector<Breach> checkLevel(const LevelSpec& spec, const AuthoredLevel& authored) {
    ensureTables();
    const game::LevelFile& lv = authored.level;
    const std::string file = levelFileBase(spec.fileId);
    std::vector<Breach> out;
    auto breach = [&](int row, int col, std::string what) {
        out.push_back({file, row, col, std::move(what)});
    };
    if (static_cast<int>(lv.balls.size()) != lv.lines * 9)
        breach(0, 0, "holds " + std::to_string(lv.balls.size()) + " balls for " +
                         std::to_string(lv.lines) + " rows of 9");
    if (authored.design.empty()) breach(0, 0, "names no design");
    Grid g{lv.lines, &lv.balls};
    const int run = kindsRunning(spec);

    std::set<int> palette;
    std::vector<std::pair<int, int>> keys, bosses;
    for (int row = 1; row <= lv.lines; ++row) {
        bool any = false;
        for (int col = 1; col <= 9; ++col) {
            int c = g.at(row, col);
            if (c == 0) continue;
            any = true;
            // Keys and bosses leave the loop here, before the kind table, which does not list the
            // key's code 40 and would get it reported as forbidden.
            if (c == 40) {
                keys.push_back({row, col});
                continue;
            }
            if (game::isBubKey(c)) {
                bosses.push_back({row, col});
                continue;
            }
            // Specials count towards the palette too, so a dye 20 alone brings in colour 4, both
            // for the colour budget and for the served balls.
            if (int base = baseOfCode(c)) palette.insert(base);
            if (game::isBase(c)) continue;
            const BoardKind* kind = kindOfCode(c);
            if (!kind) {
                breach(row, col, "code " + std::to_string(c) + " may not stand on a board");
                continue;
            }
            if (run < kind->firstRunning)
                breach(row, col, kind->name + " bubble before running number " +
                                     std::to_string(kind->firstRunning));
            // Sea levels may hold no limit bubbles at all, even from layer 2 on, where the running
            // number 20 would satisfy the table.
            if (game::GameImpl::isLimitBub(c) &&
                (spec.kind == LevelKind::Sea || game::limitBubStartCount(spec.running, c) <= 0))
                breach(row, col, "limit bubble " + std::to_string(c) + " has no hit count here");
        }
        if (!any) breach(row, 0, "row is empty");
    }

    // The key, or the boss of a boss level, and how it is covered.
    // Empty cells a shot can fly into from below the board.
    std::vector<bool> open(lv.balls.size() + 9, false);
    {
        std::vector<std::pair<int, int>> stack;
        for (int col = 1; col <= 9; ++col)
            if (g.at(lv.lines, col) == 0) stack.push_back({lv.lines, col});
        // Flood fill from the empty cells of the lowest row. An empty pocket closed in by bubbles
        // is never reached and so does not count as open.
        while (!stack.empty()) {
            auto [r, c] = stack.back();
            stack.pop_back();
            size_t i = static_cast<size_t>((r - 1) * 9 + c - 1);
            // The cell value must be tested first: outside cells answer -1 and stop here, before
            // their meaningless index is used on the open list.
            if (g.at(r, c) != 0 || open[i]) continue;
            open[i] = true;
            for (const auto& n : game::sixAround(r, c)) stack.push_back({n.row, n.col});
        }
    }
    auto isOpen = [&](int r, int c) { return g.at(r, c) == 0 && open[static_cast<size_t>((r - 1) * 9 + c - 1)]; };
    // Covered: every neighbour stands, and none of theirs is open to a shot,
    // so at least two layers must be cleared first.
    auto covered = [&](int row, int col) {
        // An outside neighbour answers -1 and so counts as standing, which lets a boss in row 1 be
        // covered from the sides and below alone.
        for (const auto& n : game::sixAround(row, col)) {
            if (g.at(n.row, n.col) == 0) return false;
            for (const auto& m : game::sixAround(n.row, n.col))
                if (isOpen(m.row, m.col)) return false;
        }
        return true;
    };
    if (spec.boss) {
        for (auto [r, c] : keys) breach(r, c, "key bubble on a boss level");
        if (bosses.size() != 1) breach(0, 0, std::to_string(bosses.size()) + " boss bubbles");
        for (auto [r, c] : bosses) {
            int code = g.at(r, c);
            if (code != spec.bossCode)
                breach(r, c, "boss " + std::to_string(code) + ", expected " + std::to_string(spec.bossCode));
            if (r != 1) breach(r, c, "boss not in row 1");
            if (!covered(r, c)) breach(r, c, "boss not covered by two layers");
        }
    } else {
        for (auto [r, c] : bosses) breach(r, c, "boss bubble on a level without a boss");
        if (keys.size() != 1) breach(0, 0, std::to_string(keys.size()) + " key bubbles");
        for (auto [r, c] : keys) {
            // The key belongs in the top third, but never tighter than two rows: 12 rows allow row
            // 4, while 5 rows give 5 / 3 = 1 and still allow row 2.
            if (r > std::max(2, lv.lines / 3)) breach(r, c, "key too low: row " + std::to_string(r));
            if (!covered(r, c)) breach(r, c, "key not covered by two layers");
        }
    }

    if (static_cast<int>(palette.size()) > colourBudget(spec))
        breach(0, 0, std::to_string(palette.size()) + " base colours, the level allows " +
                         std::to_string(colourBudget(spec)));

    // A base bubble needs a partner of its colour: one shot then clears it.
    for (int row = 1; row <= lv.lines; ++row)
        for (int col = 1; col <= 9; ++col) {
            int c = g.at(row, col);
            if (!game::isBase(c)) continue;
            bool partner = false;
            for (const auto& n : game::sixAround(row, col)) {
                int o = g.at(n.row, n.col);
                // A split or limit bubble of the same colour is a partner, a dye is not: colour 3
                // is content beside split 11 but not beside dye 19. The test for o > 0 drops empty
                // and outside cells.
                if (o > 0 && baseOfCode(o) == c && !game::isDye(o)) partner = true;
            }
            if (!partner) breach(row, col, "lone bubble of colour " + std::to_string(c));
        }

    // Board indexes count from 1, hence the subtraction: index 10 becomes row 2, column 1.
    for (int idx : unlinkedCells(lv))
        breach((idx - 1) / 9 + 1, (idx - 1) % 9 + 1, "not linked to the anchor row");

    for (size_t i = 0; i < lv.serve.size(); ++i) {
        int c = lv.serve[i];
        std::string at = "served ball " + std::to_string(i + 1) + " (" + std::to_string(c) + ")";
        if (c == 0) breach(0, 0, at + " is empty");
        else if (game::isBase(c)) {
            // Only a colour already on the board may be served; a served special must pass both
            // the game's own shootable test and the level's unlocks.
            if (!palette.count(c)) breach(0, 0, at + " is a colour the board lacks");
        } else if (!game::isShootableCode(c) || !servableSpecial(c, spec))
            breach(0, 0, at + " cannot be served on this level");
    }
    return out;
}

namespace {

// Share of positions holding exactly the same code, empty cells included. Boards of different size
// score 0, and so does a mirrored or recoloured copy where its codes differ.
double sameCells(const game::LevelFile& a, const game::LevelFile& b) {
    if (a.lines != b.lines || a.balls.size() != b.balls.size() || a.balls.empty()) return 0;
    size_t same = 0;
    for (size_t i = 0; i < a.balls.size(); ++i) same += a.balls[i] == b.balls[i];
    return static_cast<double>(same) / a.balls.size();
}

}  // namespace

std::vector<Breach> checkCampaign(const std::map<int, AuthoredLevel>& byId) {
    std::vector<Breach> out;
    // Neighbours in play order: shown levels 1-192, hidden levels within an
    // area, the three boards of a sea-altar layer.
    const LevelSpec* prev = nullptr;
    for (const auto& s : allLevels()) {
        bool follows = prev && prev->kind == s.kind &&
                       (s.kind == LevelKind::Shown ||
                        (s.kind == LevelKind::Hidden && prev->area == s.area) ||
                        (s.kind == LevelKind::Sea && prev->layer == s.layer));
        if (follows) {
            auto a = byId.find(prev->fileId), b = byId.find(s.fileId);
            if (a != byId.end() && b != byId.end()) {
                std::string file = levelFileBase(s.fileId);
                // Two unnamed designs are not called equal; checkLevel already reports each
                // missing name.
                if (!a->second.design.empty() && a->second.design == b->second.design)
                    out.push_back({file, 0, 0, "same design as " + levelFileBase(prev->fileId)});
                // On a 12-row board of 108 cells, 87 equal cells (0.806) are reported and 86
                // (0.796) are not.
                if (sameCells(a->second.level, b->second.level) > 0.8)
                    out.push_back({file, 0, 0, "board nearly the same as " + levelFileBase(prev->fileId)});
            }
        }
        // Moves on even when a level is absent from the map, so the levels on either side of a gap
        // are not compared with each other.
        prev = &s;
    }
    // Special kinds arrive one per shown level.
    std::map<std::string, int> debut;
    for (int id = 1; id <= 192; ++id) {
        auto it = byId.find(id);
        if (it == byId.end()) continue;
        std::set<std::string> fresh;
        for (int c : it->second.level.balls)
            if (const BoardKind* k = kindOfCode(c); k && !debut.count(k->name)) fresh.insert(k->name);
        // Recorded before the count is judged, so a kind is new only once and later levels are not
        // blamed for it again.
        for (const auto& name : fresh) debut[name] = id;
        if (fresh.size() > 1) {
            std::string names;
            for (const auto& n : fresh) names += (names.empty() ? "" : ", ") + n;
            out.push_back({levelFileBase(id), 0, 0, "meets several new kinds at once: " + names});
        }
    }
    return out;
}

std::vector<Breach> checkFolder(const std::string& dir) {
    std::vector<Breach> out;
    std::map<int, AuthoredLevel> byId;
    for (const auto& s : allLevels()) {
        std::string name = levelFileBase(s.fileId);
        std::ifstream in(dir + "/" + name, std::ios::binary);
        if (!in) {
            out.push_back({name, 0, 0, "missing"});
            continue;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        std::string why;
        auto level = readAuthored(text, &why);
        if (!level) {
            out.push_back({name, 0, 0, "the game cannot read it: " + why});
            continue;
        }
        // Must run before the level is moved into the map below. Levels with breaches still go in,
        // so the campaign check sees all that could be read.
        auto found = checkLevel(s, *level);
        out.insert(out.end(), found.begin(), found.end());
        byId.emplace(s.fileId, std::move(*level));
    }
    auto cross = checkCampaign(byId);
    out.insert(out.end(), cross.begin(), cross.end());
    return out;
}

}  // namespace levels

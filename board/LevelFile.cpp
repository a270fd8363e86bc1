/*
 * Turns a level's JSON text into a checked LevelFile and builds the board from it. readLevelFile
 * finds and reads the file, parseLevelFile has readBoard and readServe check the two lists, and a
 * refusal at any step comes back as nullopt. loadSpriteByLevel then stores the record in
 * allLevelData and has fillBoard write the globals and cells, calling the callback for each
 * bubble. The remaining functions make bubble records, count hits on limit bubbles and choose
 * frames for counters and the boss bar.
 */
#include "board/LevelFile.h"

#include <nlohmann/json.hpp>

#include "board/BoardScan.h"
#include "board/Points.h"
#include "engine/Files.h"
#include "engine/Platform.h"

namespace game {

// 0 is not a known code; readBoard accepts it separately as an empty cell.
bool isKnownBoardCode(int code) {
    if (code >= 1 && code <= 48) return true;
    if (code == 56 || code == 59 || code == 60 || code == 61 || code == 67) return true;
    if (code >= 70 && code <= 82) return true;
    return isKeyCode(code);
}

bool isShootableCode(int code) {
    if (isBase(code)) return true;
    switch (code) {
        case 25: case 26: case 29: case 30: case 31: case 35: case 37:
        case 45: case 46: case 47: case 48:
        case 56: case 59: case 60: case 61: case 67:
            return true;
        default:
            return false;
    }
}

std::string levelFileName(int fileId) { return "data/leva_" + std::to_string(fileId) + ".txt"; }

namespace {

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// A JSON integer that fits an int (a float such as 3.0 is not one).
std::optional<int> asInt(const nlohmann::json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    // The unsigned form is tested first, because a value above the int64 range would change when
    // read as signed. 3000000000 is refused here, as it exceeds INT32_MAX.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    auto s = v.get<int64_t>();
    if (s < INT32_MIN || s > INT32_MAX) return std::nullopt;
    return static_cast<int>(s);
}

// out may be partly filled when this returns false; parseLevelFile then drops it.
bool readBoard(const nlohmann::json& root, LevelFile& out, std::string* error) {
    auto it = root.find("levballs");
    if (it == root.end() || !it->is_object()) return fail(error, "no levballs object");
    const auto& lb = *it;
    auto lines = lb.contains("lines") ? asInt(lb["lines"]) : std::nullopt;
    if (!lines || *lines < 1 || *lines > kMaxLevelLines) return fail(error, "lines must be 1 to 1000");
    auto oneline = lb.contains("oneline") ? asInt(lb["oneline"]) : std::nullopt;
    if (!oneline || *oneline != 9) return fail(error, "oneline must be 9");
    auto bl = lb.find("balls");
    if (bl == lb.end() || !bl->is_array()) return fail(error, "no balls list");
    // With 3 lines of 9, the list needs at least 19 entries to reach the last row; 18 are refused,
    // and from 28 on the surplus is ignored.
    out.lines = *lines;
    out.oneline = *oneline;
    // A short last row is a level as authored; rows with no entry at all are a
    // damaged count that would hang the board far above the screen.
    if (bl->size() <= static_cast<size_t>(*lines - 1) * *oneline)
        return fail(error, "lines " + std::to_string(*lines) + " does not match the " +
                               std::to_string(bl->size()) + " ball entries");
    // Entries beyond lines x oneline are never read, so they are not judged.
    size_t used = std::min(bl->size(), static_cast<size_t>(*lines) * *oneline);
    out.balls.reserve(used);
    bool anyBubble = false;
    for (size_t i = 0; i < used; ++i) {
        auto c = asInt((*bl)[i]);
        if (!c || (*c != 0 && !isKnownBoardCode(*c)))
            return fail(error, "ball " + std::to_string(i + 1) + " is no known colour code");
        anyBubble = anyBubble || *c != 0;
        out.balls.push_back(*c);
    }
    // A board with no bubble can be neither won nor lost.
    if (!anyBubble) return fail(error, "the board holds no bubble");
    return true;
}

// A missing serveballs or balls is accepted, a wrong type is not. Unlike the board's list, this
// one has no size limit and is checked to its end.
bool readServe(const nlohmann::json& root, LevelFile& out, std::string* error) {
    auto it = root.find("serveballs");
    if (it == root.end()) return true;  // plays as an empty served list
    if (!it->is_object()) return fail(error, "serveballs is no object");
    auto bl = it->find("balls");
    if (bl == it->end()) return true;
    if (!bl->is_array()) return fail(error, "serveballs.balls is no list");
    for (size_t i = 0; i < bl->size(); ++i) {
        auto c = asInt((*bl)[i]);
        if (!c || (*c != 0 && !isShootableCode(*c)))
            return fail(error, "served ball " + std::to_string(i + 1) + " cannot be shot");
        out.serve.push_back(*c);
    }
    return true;
}

}  // namespace

std::optional<LevelFile> parseLevelFile(std::string_view text, std::string* error) {
    // The last argument turns exceptions off, so damaged text gives a discarded value to test
    // instead of a throw.
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        fail(error, "not JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        fail(error, "not a JSON object");
        return std::nullopt;
    }
    LevelFile out;
    if (!readBoard(root, out, error) || !readServe(root, out, error)) return std::nullopt;
    return out;
}

std::optional<LevelFile> readLevelFile(int fileId) {
    std::string name = levelFileName(fileId);
    auto& files = engine::FileUtils::instance();
    std::string path = files.fullPath(name);
    auto text = path.empty() ? std::nullopt : files.readFile(path);
    if (!text) {
        engine::logLine("level file " + name + " is missing");
        return std::nullopt;
    }
    std::string why;
    auto level = parseLevelFile(*text, &why);
    if (!level) engine::logLine("level file " + name + " is bad (" + why + "), played as missing");
    return level;
}

bool isLevelPlayable(int fileId) { return readLevelFile(fileId).has_value(); }

BubblePtr GameImpl::getBub(int color, int idx) {
    auto b = std::make_shared<Bubble>();
    b->bubColor = color == 0 ? speBubs.mul : color;
    b->seq = idx;
    if (isLimitBub(b->bubColor)) {
        b->isLimitBub = 1;
        b->limitNum = getLimitBubNum(b->bubColor);
    }
    return b;
}

BubblePtr GameImpl::getShootBub(int color) {
    auto b = std::make_shared<Bubble>();
    b->bubColor = color == 0 ? speBubs.mul : color;
    return b;
}

int GameImpl::getLimitBubNum(int color) { return limitBubStartCount(retryLev, color); }

// From limitNum 2, the first hit leaves 1 and returns the same bubble; the second reaches 0 and
// returns a new stone with the same seq but no node. A null bubble comes back with 1.
std::pair<BubblePtr, int> GameImpl::updateLimibBub(const BubblePtr& bub) {
    if (!bub) return {bub, 1};
    bub->limitNum -= 1;
    if (bub->limitNum > 0) return {bub, 1};
    BubblePtr stone = getBub(speBubs.plate2, bub->seq);
    stone->node = nullptr;
    return {stone, 2};
}

std::vector<FramePlace> GameImpl::limitDigits(int hitsLeft) {
    // Negative counts draw as 0. 37 gives num_3 at -10 and num_7 at 10.
    int h = std::max(hitsLeft, 0);
    auto digit = [](int d) { return "num_" + std::to_string(d) + ".png"; };
    if (h < 10) return {{digit(h), 0, 0}};
    if (h < 100) return {{digit(h / 10), -10, 0}, {digit(h % 10), 10, 0}};
    return {};
}

std::vector<FramePlace> GameImpl::bossPipFrames(int pieces, int hpLeft) {
    std::vector<FramePlace> out;
    for (int i = 1; i <= pieces; ++i) {
        // Pips empty from the left: with 5 pieces and 2 left the frames are 2, 4, 4, 3, 5. The
        // last piece is tested first, so a bar of one piece uses frames 5 and 6.
        bool full = i > pieces - hpLeft;
        int frame = i == pieces ? (full ? 5 : 6) : i == 1 ? (full ? 1 : 2) : (full ? 3 : 4);
        out.push_back({"boss_hp_" + std::to_string(frame) + ".png", (15 + (i - 1) * 33) * adrate,
                       15 * adrate});
    }
    return out;
}

static void startPosition(int lines) {
    // Rows beyond showLine raise the start by one bubble height each, 2 extra rows by two; a
    // shorter level starts no lower. startY begins equal to gStartY, and their difference is the
    // shift later added to cell heights.
    int r = std::max(lines - speNums.showLine, 0);
    gStartY = r * bub_height + 800 + bub_height / 2;
    startY = gStartY;
}

void GameImpl::fillBoard(const LevelFile& level, const BubbleMade& made) {
    startSoursLen = 0;
    curScores = 0;
    thisScore = 0;
    sours.reset();
    pot = -1;
    lineNum = level.lines;
    colNum = level.oneline;
    startPosition(lineNum);
    int n = 0;
    for (int row = 1; row <= lineNum; ++row) {
        for (int col = 1; col <= colNum; ++col) {
            ++n;
            // A short last row ends the fill here; its remaining cells are not set.
            if (n > static_cast<int>(level.balls.size())) return;
            int c = level.balls[n - 1];
            if (c == 0) {
                sours.set(n, nullptr);
                continue;
            }
            ++startSoursLen;
            BubblePtr b = getBub(c, n);
            Point at = new_XY(row, col);
            // keyDeal falls back on this place when the key is no longer found.
            if (isBubKey(c)) {
                bossInit_x = at.x;
                bossInit_y = at.y;
            }
            // The cell is filled before the callback, which can then already find the bubble on
            // the board.
            sours.set(n, b);
            if (made) made(b, at);
        }
    }
}

bool GameImpl::loadSpriteByLevel(int fileId, const BubbleMade& made) {
    auto level = readLevelFile(fileId);
    if (!level) {
        // No board to build: an empty one with no rows, so that every query
        // answers "outside" and the play scene can leave the level.
        fillBoard(LevelFile{}, made);
        allLevelData = LevelFile{};
        return false;
    }
    allLevelData = *level;
    fillBoard(*level, made);
    return true;
}

}  // namespace game

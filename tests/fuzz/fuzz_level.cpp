// Fuzz target for the level-file loader: any text either is refused or
// builds a board that the group search, the fall check, the scans and the
// snapping can walk without fault, and on which a few shots of plain and
// special balls fly, land and resolve.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "board/Board.h"
#include "board/BoardScan.h"
#include "board/DropImpl.h"
#include "board/LevelFile.h"
#include "board/LinkImpl.h"
#include "board/LevelEnd.h"
#include "board/Removal.h"
#include "board/Schedule.h"
#include "board/Shoot.h"
#include "engine/Sprite.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"

namespace {

// Calls abort instead of using assert, so a broken rule still stops the run in builds with NDEBUG,
// and libFuzzer reports it as a crash on the current input.
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "level fuzz: %s\n", what);
        std::abort();
    }
}

// One shot of code `code` at `deg` degrees through the real flight step, then
// the deferred results the main tick would run.
void shoot(int code, double deg) {
    using namespace game;
    LinkImpl::clearFindMarks();
    runningBubble = engine::Sprite::create();
    shotColor = compareColor = code;
    disBubF = nullptr;
    stabFlag = false;
    dealRunFlag = false;
    // The table size at the moment of firing, so it is taken afresh for each shot.
    all_shoot_steel_compare_num = sours.size();
    dx = bubpos.x;
    dy = bubpos.y;
    const double rad = deg * 3.14159265358979323846 / 180.0;
    // The speed is split into its x and y parts: at 60 degrees the ball moves half the speed
    // sideways and about 0.87 of it upward per step.
    py_x = speNums.speed * std::cos(rad);
    py_y = speNums.speed * std::sin(rad);
    // Ends as soon as the flight step clears runningBubble; the 400-step cap stops a ball that
    // never lands from hanging the run.
    for (int t = 0; t < 400 && runningBubble; ++t) shootAndLink();
    GameImpl::removeRunningBubbleFlyMid();
    for (int k = 0; k < 3 && !all_lev_suc_flag; ++k) resolveDeferredResult();
    // These are globals, so results left over from this shot would otherwise be carried into the
    // next one.
    gLinked = gBomb = gKey = 0;
    seqTable.clear();
    check(sours.size() <= BubTable::kMaxCells, "a shot grew the table past its bound");
}

// Fires up to four shots at 60, 80, 100 and 120 degrees, stopping early once the level is won. The
// first kind depends only on the bubble count, so an input always replays the same way: with 10
// bubbles, first is 4 and the shots are steel, black, 1 and mul.
void playShots() {
    static const int kinds[] = {1, game::speBubs.mul, game::speBubs.bomb, game::speBubs.bubV,
                                game::speBubs.steel, game::speBubs.black};
    game::all_lev_suc_flag = game::all_lev_fail_flag = false;
    game::isShootLayerPause = true;
    const int first = game::startSoursLen % 6;
    for (int s = 0; s < 4 && !game::all_lev_suc_flag; ++s) shoot(kinds[(first + s) % 6], 60 + 20 * s);
    game::all_lev_suc_flag = false;
}

void walkLevel(std::string_view text) {
    auto level = game::parseLevelFile(text);
    if (!level) return;
    check(level->oneline == 9, "accepted a column count other than 9");
    check(level->lines >= 1 && level->lines <= game::kMaxLevelLines, "accepted a bad row count");
    // Fewer entries are fine; two rows, for example, allow at most 18.
    check(level->balls.size() <= static_cast<size_t>(level->lines) * 9, "kept unused entries");
    for (int c : level->serve) check(c == 0 || game::isShootableCode(c), "serves a code that cannot be shot");

    game::allLevelData = *level;
    game::GameImpl::fillBoard(*level);
    check(game::startSoursLen <= static_cast<int>(level->balls.size()), "counted more bubbles than entries");
    int last = game::searchLastNotZero_Pot();
    // A board with no bubble has no cell to start from, so the group search and snapping are
    // skipped.
    if (last > 0) {
        // Uses the last bubble's own colour, so the group search starts on a cell that matches.
        game::compareColor = game::sours.at(last)->bubColor;
        game::Hex h = game::hexOf(last);
        game::LinkImpl::recursionLink2(h.row, h.col);
        game::LinkImpl::getStabBub();
        game::LinkImpl::clearFindMarks();
        // Depth grows downward from startY, so this point lies 5 units below the level of the last
        // bubble's row.
        game::new_dis(last, 240, game::startY - h.row * game::bub_height - 5);
        check(game::pot == -1 || game::pot <= game::sours.size(), "snapped beyond the table");
    }
    game::firstLine_impl(240, game::startY - game::bub_height / 2);
    game::searchEye_baseBubs();
    game::getEyeBubs();
    game::DropImpl::recursionStart();
    check(game::sours.size() <= game::BubTable::kMaxCells, "the table outgrew its bound");
    // The calls above work on the shared board, so it is filled again to let the shots start from
    // the level as loaded.
    game::GameImpl::fillBoard(*level);
    playShots();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A local static is initialised once per process, while libFuzzer calls this function for
    // every input.
    static bool ready = [] {
        game::InfoLevs::init();
        return true;
    }();
    (void)ready;
    walkLevel(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

#ifndef BUBBLESEA_LIBFUZZER
// Without libFuzzer: every seed file given on the command line (or found in
// the given folders), then a fixed-seed run of mutations of them (3000, or
// the bare number given).
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> seeds;
    int mutations = 3000;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A folder or file whose name is all digits is taken as the count, so it must be given
        // with a path, such as ./123.
        if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
            mutations = std::atoi(arg.c_str());  // a bare number: how many mutations
            continue;
        }
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg)) {
            // The order of directory entries is unspecified, and it decides the seed order and so
            // which mutations are made.
            for (const auto& e : std::filesystem::directory_iterator(arg)) files.push_back(e.path());
        } else {
            files.push_back(arg);
        }
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            seeds.push_back(ss.str());
        }
    }
    // Also keeps the modulo by seeds.size() below from dividing by zero.
    if (seeds.empty()) seeds.push_back(R"({"levballs":{"lines":2,"oneline":9,"balls":[1,1,1]}})");
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());

    std::mt19937 rng(20261231u);
    const std::string alphabet = "{}[],:\"0123456789-.e levballsonlineserve";
    for (int n = 0; n < mutations; ++n) {
        std::string s = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            // Earlier edits can empty the string, so its size is tested before the modulo.
            size_t at = s.empty() ? 0 : rng() % s.size();
            switch (rng() % 4) {
                case 0: if (!s.empty()) s[at] = alphabet[rng() % alphabet.size()]; break;
                case 1: s.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                // erase cuts the count to what is left, so removing 4 at the last character
                // removes one.
                case 2: if (!s.empty()) s.erase(at, 1 + rng() % 4); break;
                // Inserts a whole number from -100 to 4899, which reaches negative and oversized
                // values.
                default: s.insert(at, std::to_string(static_cast<int>(rng() % 5000) - 100)); break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::printf("level fuzz: %zu seeds, %d mutations, no fault\n", seeds.size(), mutations);
    return 0;
}
#endif

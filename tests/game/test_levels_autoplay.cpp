// The authored levels played to their end by a simple player on the real play
// scene. Each played level must end, won or lost: a board that can neither be
// won nor lost would hang a player. The early levels, where the campaign
// teaches, must be won. BUBBLESEA_AUTOPLAY="1-192,10001" plays other levels.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/Points.h"
#include "foundation/InfoGame.h"
#include "foundation/Util.h"
#include "level_autoplayer.h"
#include "play_fixture.h"
#include "tools/levels/LevelCatalog.h"

namespace {

struct Outcome {
    enum { Won, Lost, Stuck } end = Stuck;
    int shots = 0;
    long long score = 0;
    int gold = 0;
};

const char* endName(const Outcome& o) {
    return o.end == Outcome::Won ? "won" : o.end == Outcome::Lost ? "lost" : "stuck";
}

std::vector<int> levelsToPlay() {
    std::vector<int> out;
    const char* env = std::getenv("BUBBLESEA_AUTOPLAY");
    std::string spec = env && *env ? env : "1,2,3,4,5,8,12,20,10001";
    std::stringstream ss(spec);
    std::string part;
    while (std::getline(ss, part, ',')) {
        auto dash = part.find('-');
        int a = std::atoi(part.substr(0, dash).c_str());
        int b = dash == std::string::npos ? a : std::atoi(part.substr(dash + 1).c_str());
        for (int id = a; id <= b; ++id)
            if (const auto* s = levels::levelById(id); s && s->kind != levels::LevelKind::Sea) out.push_back(id);
    }
    return out;
}

}  // namespace

class LevelAutoplay : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Cards, tips and first-time gifts hold play until tapped: seen already.
        for (const char* f : {"x_intro_boss", "x_intro_bomb", "x_intro_steel", "x_intro_ice", "x_intro_bubV",
                              "x_intro_bub72", "x_intro_bub79", "x_intro_bub80", "x_intro_bub81",
                              "x_intro_bub82", "x_intro_click", "x_intro_rebound", "x_fresh_hj",
                              "x_fresh_every"})
            game::setInfoInt(f, 1);
        game::saveInfoSep();
    }

    bool untilAimable(double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (game::all_lev_suc_flag || game::all_lev_fail_flag) return true;
            if (game::touchFlag && game::waveFlag && game::bubPause && game::isTwoLayer) return true;
            engine::Director::instance().step(1.f / 60);
        }
        return false;
    }

    Outcome play(const levels::LevelSpec& spec) {
        std::ifstream in(std::string(BUILD_ROOT) + "/data/" + levels::levelFileBase(spec.fileId));
        std::stringstream text;
        text << in.rdbuf();
        useLevelText(spec.fileId, text.str());
        open(spec.fileId, spec.area, spec.place, spec.running);
        autoplay::Player player(0xA11CE + static_cast<uint64_t>(spec.fileId));
        Outcome o;
        if (!untilReady(20)) return o;
        int refused = 0;
        while (o.shots < 400 && refused < 100) {
            // a push of the board refuses shots: wait for it as a player would
            if (!untilAimable(30)) return o;
            touchAt(player.choose());
            if (!game::runningBubble) {
                ++refused;
                run(0.1);
                continue;
            }
            refused = 0;
            ++o.shots;
            bool settled = untilSettled(30);
            if (game::all_lev_suc_flag || game::all_lev_fail_flag) break;
            if (!settled) return o;
        }
        o.end = game::all_lev_suc_flag ? Outcome::Won : game::all_lev_fail_flag ? Outcome::Lost : Outcome::Stuck;
        run(3);  // the win counts the bubbles left and the tallies
        o.score = game::curScores;
        o.gold = game::infoAll.gold;
        return o;
    }
};

TEST_F(LevelAutoplay, PlayedLevelsEndAndTheFirstOnesAreWon) {
    for (int id : levelsToPlay()) {
        const levels::LevelSpec* spec = levels::levelById(id);
        TearDown();
        SetUp();
        Outcome o = play(*spec);
        std::printf("autoplay %-16s %-5s shots %3d score %7lld gold %4d\n",
                    levels::levelFileBase(id).c_str(), endName(o), o.shots, o.score, o.gold);
        EXPECT_NE(o.end, Outcome::Stuck) << levels::levelFileBase(id) << " neither won nor lost";
        if (spec->kind == levels::LevelKind::Shown && spec->running <= 3) {
            EXPECT_EQ(o.end, Outcome::Won) << levels::levelFileBase(id) << " is a teaching level";
        }
    }
}

// Plays the campaign's levels with the autoplayer and writes a report, one
// line per play, plus a summary per area:
//   level_autoplay_all [--root DIR] [--levels LIST] [--seeds N] [--jobs N]
//                      [--out FILE] [--summary FILE] [--sea [LAYERS]]
// DIR holds res/ and data/ (default: the build tree this tool was built in);
// LIST is "all" (default) or ids and ranges like "1-15,10001"; every level is
// played with seeds 1 to N (default 5). The plays run in N worker processes
// (the game keeps its state in globals, one play at a time per process).
// Exits 1 when a shown or hidden level is won in none of its seeds.
// --sea plays the sea-altar boards instead (of the layers in LAYERS, "all" or
// like "1-4,9"; default all) under their countdowns, and prints per layer the
// wins and the median seconds left; it exits 1 when a layer's three boards
// together are won in no seed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levels/Autoplay.h"

namespace {

struct Job {
    int fileId, seed;
};

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One worker: the jobs k, k + n, k + 2n ... into its own report file.
int work(const std::string& root, const std::vector<Job>& jobs, int k, int n, const std::string& out) {
    levels::PlaySession session(root);
    std::vector<levels::PlayRecord> plays;
    bool missing = false;
    for (size_t i = static_cast<size_t>(k); i < jobs.size(); i += static_cast<size_t>(n)) {
        const levels::LevelSpec* spec = levels::levelById(jobs[i].fileId);
        plays.push_back(session.play(*spec, jobs[i].seed));
        const auto& p = plays.back();
        std::fprintf(stderr, "autoplay %-16s seed %d %-5s shots %3d score %7lld gold %4d left %4d\n",
                     levels::levelFileBase(p.fileId).c_str(), p.seed, levels::endName(p.end), p.shots, p.score,
                     p.gold, p.secondsLeft);
        for (const auto& m : session.lastMissing()) {
            std::fprintf(stderr, "autoplay %s seed %d: missing %s\n", levels::levelFileBase(p.fileId).c_str(), p.seed,
                         m.c_str());
            missing = true;
        }
    }
    // A missing asset fails the run (the worker's failure), after the report is written.
    return writeFile(out, levels::reportText(plays)) && !missing ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = BUILD_ROOT, list = "all", out = "autoplay-report.tsv", summaryOut;
    int seeds = 5, jobs = 4;
    bool sea = false;
    std::string layers = "all";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "level_autoplay_all: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--root") root = next();
        else if (a == "--levels") list = next();
        else if (a == "--seeds") seeds = std::atoi(next().c_str());
        else if (a == "--jobs") jobs = std::atoi(next().c_str());
        else if (a == "--out") out = next();
        else if (a == "--summary") summaryOut = next();
        else if (a == "--sea") {
            sea = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') layers = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--root DIR] [--levels LIST] [--seeds N] [--jobs N] [--out FILE] "
                         "[--summary FILE] [--sea [LAYERS]]\n",
                         argv[0]);
            return 2;
        }
    }
    if (seeds < 1 || jobs < 1) {
        std::fprintf(stderr, "level_autoplay_all: --seeds and --jobs need 1 or more\n");
        return 2;
    }
    std::vector<Job> all;
    for (int id : sea ? levels::seaLayerFiles(layers) : levels::campaignLevels(list))
        for (int s = 1; s <= seeds; ++s) all.push_back({id, s});
    if (all.empty()) {
        std::fprintf(stderr, "level_autoplay_all: no %s in \"%s\"\n", sea ? "sea-altar layer" : "campaign level",
                     sea ? layers.c_str() : list.c_str());
        return 2;
    }
    jobs = std::min<int>(jobs, static_cast<int>(all.size()));

    auto started = std::chrono::steady_clock::now();
    std::vector<pid_t> pids;
    std::vector<std::string> parts;
    for (int k = 0; k < jobs; ++k) {
        parts.push_back(out + ".part" + std::to_string(k));
        pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("level_autoplay_all: fork");
            return 1;
        }
        if (pid == 0) std::_Exit(work(root, all, k, jobs, parts.back()));
        pids.push_back(pid);
    }
    bool failed = false;
    for (pid_t pid : pids) {
        int status = 0;
        if (::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    std::vector<levels::PlayRecord> plays;
    for (const auto& part : parts) {
        std::vector<levels::PlayRecord> some;
        std::string why;
        if (!levels::readReport(readFile(part), &some, &why)) {
            std::fprintf(stderr, "level_autoplay_all: %s: %s\n", part.c_str(), why.c_str());
            failed = true;
        }
        plays.insert(plays.end(), some.begin(), some.end());
        std::remove(part.c_str());
    }
    if (failed || plays.size() != all.size()) {
        std::fprintf(stderr, "level_autoplay_all: a worker failed (%zu of %zu plays reported)\n", plays.size(),
                     all.size());
        return 1;
    }
    std::sort(plays.begin(), plays.end(), [](const auto& a, const auto& b) {
        return a.fileId != b.fileId ? a.fileId < b.fileId : a.seed < b.seed;
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!writeFile(out, levels::reportText(plays))) {
        std::fprintf(stderr, "level_autoplay_all: cannot write %s\n", out.c_str());
        return 1;
    }
    if (sea) {
        auto byLayer = levels::summariseLayers(plays);
        char timing[160];
        std::snprintf(timing, sizeof timing, "%zu plays of %zu boards in %.1f s with %d workers; report in %s\n",
                      plays.size(), plays.size() / static_cast<size_t>(seeds), seconds, jobs, out.c_str());
        std::string summary = levels::layerSummaryText(byLayer) + timing;
        std::fputs(summary.c_str(), stdout);
        if (!summaryOut.empty()) writeFile(summaryOut, summary);
        for (const auto& l : byLayer)
            if (l.won == 0) return 1;
        return 0;
    }
    auto areas = levels::summarise(plays);
    char timing[160];
    std::snprintf(timing, sizeof timing, "%zu plays of %zu levels in %.1f s with %d workers; report in %s\n",
                  plays.size(), plays.size() / static_cast<size_t>(seeds), seconds, jobs, out.c_str());
    std::string summary = levels::summaryText(areas) + timing;
    std::fputs(summary.c_str(), stdout);
    if (!summaryOut.empty()) writeFile(summaryOut, summary);
    for (const auto& a : areas)
        if (!a.neverWon.empty()) return 1;
    return 0;
}

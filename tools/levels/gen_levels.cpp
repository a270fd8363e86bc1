// Writes every level file of the game into the folder given on the command
// line: gen_levels <data-dir> [seed]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/levels/LevelDesign.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data-dir> [seed]\n", argv[0]);
        return 2;
    }
    uint64_t seed = levels::kDefaultSeed;
    if (argc > 2) seed = std::strtoull(argv[2], nullptr, 0);
    std::string why;
    int n = levels::writeAll(argv[1], seed, &why);
    if (n < 0) {
        std::fprintf(stderr, "gen_levels: %s\n", why.c_str());
        return 1;
    }
    // A designed file that breaks a rule fails the build here, not in play.
    auto breaches = levels::checkFolder(argv[1]);
    for (const auto& b : breaches) std::fprintf(stderr, "gen_levels: %s\n", b.text().c_str());
    if (!breaches.empty()) return 1;
    std::printf("gen_levels: %d level files in %s\n", n, argv[1]);
    return 0;
}

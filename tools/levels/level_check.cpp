// Checks the level files of a folder against the design rules and prints
// every breach with its file and cell: level_check <data-dir> [--show <id>...]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levels/LevelRules.h"

namespace {

// A board as text: one letter or mark per cell, even rows shifted.
void show(const std::string& dir, int id) {
    // A file that cannot be opened yields empty text, which is left to the parser to judge.
    std::ifstream in(dir + "/" + levels::levelFileBase(id));
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    auto lv = levels::readAuthored(ss.str(), &why);
    if (!lv) {
        std::printf("%s: %s\n", levels::levelFileBase(id).c_str(), why.c_str());
        return;
    }
    std::printf("%s  %s  (%d rows, served", levels::levelFileBase(id).c_str(), lv->design.c_str(),
                lv->level.lines);
    for (int c : lv->level.serve) std::printf(" %d", c);
    std::printf(")\n");
    for (int r = 0; r < lv->level.lines; ++r) {
        // Rows count from 0 here, so the second, fourth and so on are shifted. A cell takes four
        // characters with its gap, and the two spaces move the row by half a cell.
        std::string line = (r % 2) ? "  " : "";
        for (int c = 0; c < 9; ++c) {
            // The balls lie row after row, nine to a row: row 2, column 3 is index 21. Cells past
            // the end of a short list show as empty.
            size_t i = static_cast<size_t>(r * 9 + c);
            int v = i < lv->level.balls.size() ? lv->level.balls[i] : 0;
            std::string cell;
            // Codes 1 to 8 become A to H, so 3 prints as C. Codes without a mark print as numbers,
            // with 9 padded to keep the columns aligned.
            if (v == 0) cell = " .";
            else if (v <= 8) cell = std::string(" ") + static_cast<char>('A' + v - 1);
            else if (v == 40) cell = " K";
            else if (v > 100) cell = " @";
            else {
                cell = v < 10 ? " " : "";
                cell += std::to_string(v);
            }
            line += cell + "  ";
        }
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data-dir> [--show <id>...]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    // Showing boards skips the rule check and returns 0, even if a board could not be parsed.
    if (argc > 2 && std::string(argv[2]) == "--show") {
        for (int i = 3; i < argc; ++i) show(dir, std::atoi(argv[i]));
        return 0;
    }
    auto breaches = levels::checkFolder(dir);
    for (const auto& b : breaches) std::printf("%s\n", b.text().c_str());
    // The file count is the size of the catalogue, not the number of files found in the folder.
    std::printf("%zu breach%s in %zu level files\n", breaches.size(), breaches.size() == 1 ? "" : "es",
                levels::allLevels().size());
    return breaches.empty() ? 0 : 1;
}

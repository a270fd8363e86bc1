/*
 * Keeps a single list of step names, created on first use, that note appends to and clear empties.
 */
#include "board/ShotTrace.h"

namespace game::ShotTrace {

namespace {
std::vector<std::string>& log() {
    static std::vector<std::string> steps;
    return steps;
}
}  // namespace

void clear() { log().clear(); }
void note(std::string_view step) { log().emplace_back(step); }
const std::vector<std::string>& steps() { return log(); }

}  // namespace game::ShotTrace

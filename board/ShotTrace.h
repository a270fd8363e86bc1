#pragma once
// What the last resolved shot did, in order: the names of the placement-step
// cases and of the neighbour reaction that ran for it. Kept for the
// automation dump ("reactions") and for tests that check one shot's road.
#include <string>
#include <string_view>
#include <vector>

namespace game::ShotTrace {

// Forgets the previous shot; called at every launch.
void clear();
// Appends one step name ("bomb", "multicolour", "dye", ...).
void note(std::string_view step);
const std::vector<std::string>& steps();

}  // namespace game::ShotTrace

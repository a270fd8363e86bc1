#pragma once
// The animation catalogue: per name, the animation's own sprite sheet (under
// "res/tx/"), the seconds per frame, two flip flags and the frame names in
// playing order; and the names start-up registers in the animation cache.
#include <map>
#include <string>
#include <vector>

namespace game {

struct AnimRow {
    std::string plist;
    float delay = 0.3f;
    bool flipX = false;
    bool flipY = false;
    std::vector<std::string> sf;
};

// Rows are added by the effects module when it builds the catalogue.
inline std::map<std::string, AnimRow> Anims;

const std::vector<std::string>& animName();

}  // namespace game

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

// Every row of the catalogue, by animation name. Built once from plain data;
// the frames of each row are exactly the frames of its packaged sheet.
const std::map<std::string, AnimRow>& animCatalogue();

// The catalogue the game reads. It starts as animCatalogue(); a name without
// a row builds nothing.
inline std::map<std::string, AnimRow> Anims = animCatalogue();

const std::vector<std::string>& animName();

}  // namespace game

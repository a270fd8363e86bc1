#include "specials/Anims.h"

namespace game {

const std::vector<std::string>& animName() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"seaWave", "st", "warnLine"};
        for (int a = 1; a <= 24; ++a) n.push_back("ani_" + std::to_string(a * 100 + 1));
        for (const char* s : {"fresh", "seaTimeAni", "seaAltar", "petCw", "petFh", "petGift_pet",
                              "baoci", "guigui", "huor", "momo", "qibing", "baocibub", "guiguibub",
                              "huorbub", "momobub", "qibingbub", "tipWave", "tipSteel"})
            n.push_back(s);
        return n;
    }();
    return names;
}

}  // namespace game

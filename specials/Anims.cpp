/*
 * Builds the table of animation rows in code and lists the same animations by name. build fills
 * the map through row and numbered; animCatalogue runs it once, on the first call, and hands out
 * that one map. animName is a separate list written by hand, so a name added to or dropped from
 * one must be changed in the other too.
 */
#include "specials/Anims.h"

namespace game {

namespace {

// stem + n + ".png" for n = first..last: numbered("baoci_0", 1, 4) gives baoci_01.png .. baoci_04.png.
std::vector<std::string> numbered(const std::string& stem, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(stem + std::to_string(i) + ".png");
    return out;
}

// The delay and flips keep AnimRow's defaults, so rows made here have 0.3 s per frame and no flip.
AnimRow row(const std::string& sheet, std::vector<std::string> frames) {
    AnimRow r;
    r.plist = sheet + ".plist";
    r.sf = std::move(frames);
    return r;
}

// Frames per boss, areas 1 to 24: code.png, code_1.png, ... code_(n-1).png.
constexpr int kBossFrames[24] = {3, 2, 4, 2, 2, 2, 3, 2, 2, 3, 2, 3,
                                 3, 2, 4, 3, 2, 4, 3, 2, 4, 3, 2, 4};

std::map<std::string, AnimRow> build() {
    std::map<std::string, AnimRow> m;
    m["seaWave"] = row("seaWave", {"seaWave_1.png", "seaWave_2.png"});
    // Forth and back through the middle frames, so the loop has no jump.
    m["st"] = row("st", {"st_2.png", "st_3.png", "st_4.png", "st_5.png", "st_6.png", "st_5.png",
                         "st_4.png", "st_3.png"});
    m["warnLine"] = row("warnLine", {"warnLine0.png", "warnLine1.png"});
    for (int area = 1; area <= 24; ++area) {
        // Area 1 has the code 101 and 3 frames: 101.png, 101_1.png and 101_2.png. The bare code is
        // the first frame, so the suffixes stop one short of the count.
        const std::string code = std::to_string(area * 100 + 1);
        std::vector<std::string> frames{code + ".png"};
        for (int i = 1; i < kBossFrames[area - 1]; ++i) frames.push_back(code + "_" + std::to_string(i) + ".png");
        m["ani_" + code] = row("ani_" + code, std::move(frames));
    }
    m["fresh"] = row("fresh", numbered("fresh_", 1, 4));
    m["seaTimeAni"] = row("seaTimeAni", numbered("sl", 1, 4));
    m["seaAltar"] = row("seaAltar", numbered("sa", 1, 4));
    m["petCw"] = row("petCw", numbered("pao_0", 1, 3));
    m["petFh"] = row("petFh", numbered("pet_0", 1, 4));
    m["petGift_pet"] = row("petGift_pet", numbered("ds_an_0", 1, 4));
    for (const char* pet : {"baoci", "guigui", "huor", "momo", "qibing"}) {
        const std::string p = pet;
        // Two rows per pet: baoci runs from baoci_01.png to baoci_04.png, baocibub from
        // baocibub_01.png to baocibub_03.png.
        m[p] = row(p, numbered(p + "_0", 1, 4));
        m[p + "bub"] = row(p + "bub", numbered(p + "bub_0", 1, 3));
    }
    m["tipWave"] = row("tipWave", numbered("tipWave_", 1, 3));
    m["tipSteel"] = row("tipSteel", numbered("tipSteel_", 1, 3));
    return m;
}

}  // namespace

const std::map<std::string, AnimRow>& animCatalogue() {
    // A local static is built when first asked for, so it is ready for Anims, which is copied from
    // it during static initialisation. Later changes to Anims don't reach this map.
    static const std::map<std::string, AnimRow> rows = build();
    return rows;
}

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

/*
 * Holds the pet catalogue as one table built on first use, and answers lookups by pet number or
 * key name. Name lookups share one linear search and turn a miss into a null pointer, a zero or an
 * empty text. The table is not changed after it is built, so the pointers and references handed
 * out stay valid while the program runs.
 */
#include "foundation/InfoPet.h"

#include <algorithm>
#include <array>
#include <vector>

namespace game {

namespace {

struct PetRow {
    PetInfo info;
    PetSkill skill;
    std::string des;
    PetUpgradeText upgrade;
};

// One row as written: plain values, turned into a PetRow at first use. (An
// initializer list of PetRows, strings and all, makes GCC's optimiser warn of
// strings it takes for uninitialised.)
struct RawRow {
    const char* ename;
    // Positions matter: rows() copies these by index into the named fields, so reordering them
    // here means changing the indices there as well.
    std::array<int, 7> numbers;  // scene, gold, starNum, delege, midLev, maxLev, color
    PetSkill skill;
    const char* des;
    const char* up1;
    const char* up2;
};

// Skill numbers and effect texts are separate data and must be kept in step. For guigui, factors
// 0.7, 0.6 and 0.5 match the texts' 30%, 40% and 50% slower descent.
const std::vector<PetRow>& rows() {
    // Pet 1 first. Pets 3 to 6 are owned from the first start; their prices
    // are carried for completeness and read by no rule.
    static const RawRow raw[] = {
        {"baoci", {3, 880, 1, 6, 10, 20, 47}, {{2, 2, 3}, {2, 3, 3}, 74},
         "制造一颗强力炸弹，发射后对泡泡进行爆炸摧毁",
         "炸弹爆炸范围+1圈。", "可同时累计携带3个强力炸弹"},
        {"momo", {5, 980, 2, 8, 10, 20, 46}, {{2, 2, 3}, {4, 8, 8}, 74},
         "制造一颗超级染色炮，发射后将路径上的所有泡泡都变成同一种颜色",
         "染色炮的染色范围+4行。", "可同时累计携带3个超级染色炮"},
        {"caiwei", {7, 0, 3, 8, 10, 20, 26}, {{2, 2, 3}, {6, 8, 8}, 76},
         "制造一颗魔力彩球，发射会消除掉范围内所有同种颜色的泡泡",
         "魔力彩球的消除范围+2行。", "可同时累计携带3个魔力彩球"},
        {"guigui", {7, 1488, 3, 8, 10, 20, 0}, {{0.7, 0.6, 0.5}, {0, 0, 0}, 0},
         "带上该宠物后，能使所有关卡下落速度降低30%",
         "关卡下落速度降低40%。", "关卡下落速度降低50%。"},
        {"qibing", {9, 1288, 3, 10, 10, 20, 48}, {{2, 2, 3}, {6, 10, 10}, 76},
         "制造一颗绝对冰球，发射后所有泡泡会被冻结，普通发射变为敲击",
         "绝对冰球的冰冻时间+4秒。", "可同时累计携带3个绝对冰球。"},
        {"huor", {11, 1288, 3, 10, 10, 20, 45}, {{2, 2, 3}, {2, 3, 3}, 78},
         "制造一颗狙击火球，可以发射到你点击的任意位置并爆炸，无视阻碍",
         "狙击火球的爆炸范围+1圈。", "可同时累计携带3个狙击火球。"},
    };
    // The lambda runs once, when rows() is first called. It can read raw without a capture because
    // raw is static.
    static const std::vector<PetRow> table = [] {
        std::vector<PetRow> t;
        for (const RawRow& r : raw) {
            PetRow row;
            row.info.ename = r.ename;
            const auto& n = r.numbers;
            row.info.scene = n[0];
            row.info.gold = n[1];
            row.info.starNum = n[2];
            row.info.delege = n[3];
            row.info.midLev = n[4];
            row.info.maxLev = n[5];
            row.info.color = n[6];
            row.skill = r.skill;
            row.des = r.des;
            row.upgrade.up1 = r.up1;
            row.upgrade.up2 = r.up2;
            t.push_back(std::move(row));
        }
        return t;
    }();
    return table;
}

const PetRow* rowByName(std::string_view ename) {
    for (const auto& r : rows())
        if (r.info.ename == ename) return &r;
    return nullptr;
}

// Named objects, because the lookups return references: a temporary empty string would be gone
// before the caller could read it.
const std::string kNoText;
const PetUpgradeText kNoUpgrade;

}  // namespace

namespace InfoPet {

// Lookups also work before this call; it only builds the table early and resets the run-time
// values.
void init() {
    (void)rows();
    pet_cur_i = 1;
    topFUFlag = false;
}

const PetInfo* petInfos(int pet) {
    // Numbers start at 1 and the vector at 0, so pet 6 reads index 5. A seventh row would be found
    // by name but not here or by petSeq until petCount is raised.
    if (pet < 1 || pet > petCount) return nullptr;
    return &rows()[pet - 1].info;
}

int petSeq(std::string_view ename) {
    for (int i = 0; i < petCount; ++i)
        if (rows()[i].info.ename == ename) return i + 1;
    return 0;
}

const PetSkill* petSkill(std::string_view ename) {
    const PetRow* r = rowByName(ename);
    return r ? &r->skill : nullptr;
}

double skillAt(std::string_view ename, int stage) {
    const PetSkill* s = petSkill(ename);
    // Stage 5 reads index 2 and stage -1 reads index 0, so a stray stage cannot leave the array.
    return s ? s->skill[std::clamp(stage, 0, 2)] : 0;
}

int scopeAt(std::string_view ename, int stage) {
    const PetSkill* s = petSkill(ename);
    // Zero is ambiguous here: guigui's own scope is 0 too.
    return s ? s->scope[std::clamp(stage, 0, 2)] : 0;
}

const std::string& petZhIntro(std::string_view ename) {
    const PetRow* r = rowByName(ename);
    return r ? r->des : kNoText;
}

const PetUpgradeText& petUpgrade(std::string_view ename) {
    const PetRow* r = rowByName(ename);
    return r ? r->upgrade : kNoUpgrade;
}

const BeikeIntro& beikeIntro() {
    // " x5" is display text, not derived from petConst.getBKNum, so a new pack size has to be
    // entered in both.
    static const BeikeIntro intro{"补充仙贝", "宠物：可以恢复2点宠物体力", " x5"};
    return intro;
}

}  // namespace InfoPet

}  // namespace game

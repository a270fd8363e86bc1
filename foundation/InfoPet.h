#pragma once
// The catalogue of the six pets: key names, availability, prices, stamina,
// evolution levels, pet balls, skill numbers by stage, the prices of levels,
// evolutions and pet food, and the texts of the pet screen and popups. Built
// once; never written. The player's own pet records live in the save.
#include <array>
#include <string>
#include <string_view>

namespace game {

struct PetInfo {
    std::string ename;  // key name: keys the other pet tables, names pictures and animation
    int scene = 0;      // area whose last shown level makes the pet available
    int gold = 0;       // price (only pets 1 and 2 are sold)
    int starNum = 0;    // rating, 1 to 3 stars
    int delege = 0;     // full pet stamina
    int midLev = 10;    // level of the first evolution
    int maxLev = 20;    // level of the second evolution, the highest level
    int color = 0;      // colour code of the pet ball, 0 for none
};

// Per evolution stage 0, 1, 2.
struct PetSkill {
    std::array<double, 3> skill{};  // pet balls per level; for guigui the descent factor
    std::array<int, 3> scope{};     // reach of the pet ball
    int cd = 0;                     // base skill cool-down in seconds; 0 for none
};

// The values of a pet record's `state`. The names run against the meanings;
// the numbers are what the save holds.
struct PetState {
    int unlock = 0;  // not yet available
    int lock = 1;    // available
    int get = 2;     // owned
};
inline constexpr PetState petState{};

struct PetConst {
    int goldLev1 = 88;       // one level up, levels 1 to 10
    int goldLev2 = 99;       // one level up, levels 11 to 20
    int upgrade1Gold = 488;  // first evolution, at level 10
    int upgrade2Gold = 688;  // second evolution, at level 20
    int upgrade0 = 0, upgrade1 = 1, upgrade2 = 2;
    int clickUp1 = 1, clickUp2 = 1;
    int buyBkGold = 360;  // one pack of pet food
    int getBKNum = 5;     // pet food in one pack
    std::string_view bcName = "baoci", mmName = "momo", cwName = "caiwei", ggName = "guigui",
                     qbName = "qibing", hrName = "huor";
};
inline constexpr PetConst petConst{};

struct PetUpgradeText {
    std::string up1;  // effect of the first evolution
    std::string up2;  // effect of the second evolution
};

struct BeikeIntro {
    std::string name, des, num;
};

namespace InfoPet {

inline constexpr int petCount = 6;

// Run-time values of the pet screen and its popups.
inline int pet_cur_i = 1;
inline bool topFUFlag = false;

// Builds the tables and puts the run-time values back to their start.
void init();

// Row "pet_" + n; nullptr outside 1-6.
const PetInfo* petInfos(int pet);
// Pet number of a key name, 0 for a name that is no pet.
int petSeq(std::string_view ename);
// Skill row of a key name; nullptr for a name that is no pet.
const PetSkill* petSkill(std::string_view ename);
// Skill value and reach at an evolution stage (clamped to 0-2); 0 for no pet.
double skillAt(std::string_view ename, int stage);
int scopeAt(std::string_view ename, int stage);

// Pet screen texts per key name; the empty text for a name that is no pet.
const std::string& petZhIntro(std::string_view ename);
const PetUpgradeText& petUpgrade(std::string_view ename);

inline const std::string needUpgrade1 = "10级进化效果：";
inline const std::string needUpgrade2 = "20级进化效果：";
inline const std::string okUpgrade = "已进化";
inline const std::string upgradeHeading = "进化后";  // the design's `upgrade` text; not shown

const BeikeIntro& beikeIntro();

}  // namespace InfoPet

}  // namespace game

#pragma once
// The strengthening record "strength.txt": ten one-time upgrades, of which only
// the bought marks carry progress; prices and effects are stamped from the
// built-in columns at every start.
#include <nlohmann/json.hpp>

namespace game {

// Absent (null) until start-up has loaded it.
inline nlohmann::json infoStrength;

inline const std::string kStrengthFile = "strength.txt";

// Entry numbers of the upgrades. Entries 1-6 are sold by the strengthening
// panel and each changes play; the three launcher-odds names sit on unsold
// entries (the odds are computed before the record is read).
struct StrengthSeq {
    int bombRes = 1;   // effect 1: one more blast ring
    int vRes1 = 2;     // effect 1: strengthened magic colour ball
    int steelDis = 3;  // effect 3: three more rows of steel reach
    int iceTime = 4;   // effect 4: four more seconds of freeze
    int eneryRes = 5;  // effect 2: two less energy per wave ball
    int waveRes = 6;   // effect 90: a wave push 90 units longer
    int mulRate = 7;
    int bombRate = 8;
    int iceRate = 9;
    int goldSale = 10;
};
inline constexpr StrengthSeq strengthSeq{};

// The ball shown on each strengthening row (entries 1-6).
inline constexpr int streBub_seq[6] = {31, 26, 30, 29, 36, 37};

struct StreColumn {
    int gold;
    int effect;
    int before;
};
// Built-in columns of entries 1-10 (index 0 unused).
StreColumn streColumn(int entry);

// Stamps the built-in columns into every entry of a loaded record, keeping
// only bought marks of 1; damaged entries are rebuilt unbought. True when an
// entry or a bought mark was damaged (not for price columns that changed).
bool refreshStrengthRecord(nlohmann::json& record);

void loadStreFirst();
void saveStreFirst();
// Marks entry i (1-10) bought and saves.
void updateStre(int i);
bool isStrength(int i);
int getStrengthEveryData(int i);
void calSaveLoadStre();
void loadStre();
bool isAllStreOver();

namespace Util {
bool saveStreSep();
}  // namespace Util

}  // namespace game

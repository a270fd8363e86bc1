/*
 * Keeps the upgrade record in the global infoStrength and mirrors it to strength.txt. The start-up
 * load either builds ten unbought entries and saves them, or takes the file's record and restamps
 * its prices and effects. After that, purchases set a mark and save at once, while queries read
 * the record in memory. A record that is not an object counts as not loaded, and then queries find
 * nothing and nothing is written.
 */
#include "foundation/InfoStre.h"

#include "foundation/SaveFile.h"

namespace game {

using json = nlohmann::json;

namespace {

json entryOf(int i, int active) {
    StreColumn c = streColumn(i);
    return json{{"con", {{"gold", c.gold}}},
                {"x_effect", c.effect},
                {"x_active", active},
                {"x_before", c.before}};
}

bool loaded() { return infoStrength.is_object(); }

// The pointer leads into infoStrength itself, so it must not be held across a load or reset that
// replaces the record.
const json* entry(int i) {
    if (i < 1 || i > 10 || !loaded()) return nullptr;
    auto it = infoStrength.find(std::to_string(i));
    return it != infoStrength.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

StreColumn streColumn(int entry) {
    static const StreColumn cols[] = {{0, 0, 0},   {420, 1, 0}, {560, 1, 0},  {560, 3, 0},
                                      {560, 4, 0}, {560, 2, 0}, {560, 90, 0}, {560, 0, 0},
                                      {560, 0, 0}, {560, 0, 0}, {560, 0, 0}};
    return entry >= 1 && entry <= 10 ? cols[entry] : cols[0];
}

void saveStreFirst() {
    ReadResult read = Util::readRecordFile(Util::getWritePathUtil() + kStrengthFile);
    // A damaged file must go aside before the defaults are saved below, or they would overwrite
    // the player's marks. Missing and Empty files hold nothing to keep.
    if (read.status == ReadStatus::Damaged) keepDamagedAside(kStrengthFile, "damaged");
    if (read.status != ReadStatus::Ok) {
        infoStrength = json::object();
        for (int i = 1; i <= 10; ++i) infoStrength[std::to_string(i)] = entryOf(i, 0);
        Util::saveStreSep();
        return;
    }
    infoStrength = std::move(read.record);
    // The refresh reaches the file only with the next purchase; a copy of the
    // file as it was goes aside now, while it is still there to copy.
    if (refreshStrengthRecord(infoStrength)) keepCopyAside(kStrengthFile, "repaired");
}

bool refreshStrengthRecord(json& record) {
    bool repaired = false;
    if (!record.is_object()) record = json::object();
    for (int i = 1; i <= 10; ++i) {
        // Indexing a missing key inserts a null entry, which is why null below means a new entry
        // and not damage.
        json& e = record[std::to_string(i)];
        if (!e.is_object() || !e.contains("con")) {
            if (!e.is_null()) repaired = true;
            e = json::object();
        }
        // Only a bought mark of 1 counts; anything else reads as not bought.
        auto a = e.find("x_active");
        int active = (a != e.end() && a->is_number() && a->get<double>() == 1) ? 1 : 0;
        // A mark of 2 or of true becomes 0 and reports a repair; an absent mark becomes 0 without
        // one.
        if (a != e.end() && !(a->is_number() && (a->get<double>() == 0 || a->get<double>() == 1)))
            repaired = true;
        if (!e["con"].is_object()) e["con"] = json::object();
        StreColumn c = streColumn(i);
        e["con"]["gold"] = c.gold;
        e["x_effect"] = c.effect;
        e["x_before"] = c.before;
        e["x_active"] = active;
    }
    return repaired;
}

void loadStreFirst() { saveStreFirst(); }

// Buying the same entry again changes nothing but still rewrites the file. An entry that is no
// object is rebuilt from the built-in columns first.
void updateStre(int i) {
    if (i < 1 || i > 10 || !loaded()) return;
    json& e = infoStrength[std::to_string(i)];
    if (!e.is_object()) e = entryOf(i, 0);
    e["x_active"] = 1;
    Util::saveStreSep();
}

bool isStrength(int i) {
    const json* e = entry(i);
    if (!e) return false;
    auto a = e->find("x_active");
    return a != e->end() && a->is_number() && a->get<double>() == 1;
}

// An unbought entry gives 0, except goldSale, which gives 1 until bought. Once bought, the stamped
// effect counts: entry 3 gives 3, entry 6 gives 90.
int getStrengthEveryData(int i) {
    if (isStrength(i)) {
        auto v = entry(i)->find("x_effect");
        return v != entry(i)->end() && v->is_number() ? v->get<int>() : 0;
    }
    return i == strengthSeq.goldSale ? 1 : 0;
}

void calSaveLoadStre() {
    Util::saveStreSep();
    loadStre();
}

// A missing or bad file gives an empty object here, which still counts as loaded: each entry then
// reads as unbought, and updateStre creates the one it marks.
void loadStre() {
    ReadResult read = Util::readRecordFile(Util::getWritePathUtil() + kStrengthFile);
    infoStrength = read.record;
}

bool isAllStreOver() {
    for (int i = 1; i <= 10; ++i)
        if (!isStrength(i)) return true;
    return false;
}

namespace Util {
bool saveStreSep() {
    if (!loaded()) return false;
    return saveFile(infoStrength, kStrengthFile);
}
}  // namespace Util

}  // namespace game

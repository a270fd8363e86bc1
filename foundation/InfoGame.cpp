#include "foundation/InfoGame.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/Platform.h"
#include "foundation/InfoRes.h"
#include "foundation/SaveFile.h"
#include "foundation/Util.h"

#include "foundation/InfoPet.h"

namespace game {

using json = nlohmann::json;

namespace {

constexpr const char* kAreaLists[] = {"curScore", "maxScore", "starNum", "finishInfo",
                                      "activities"};

int placesOf(int area) {
    AreaLevels l = areaLevels(area);
    return l.shown + l.hidden;
}

json newArea(int area) {
    json a = json::object();
    int n = placesOf(area);
    for (const char* list : kAreaLists) a[list] = json::array();
    for (const char* list : kAreaLists)
        for (int p = 0; p < n; ++p) a[list].push_back(0);
    a["x_nineopen"] = 0;
    a["x_starNum"] = 0;
    return a;
}

json petDefault() {
    return json{{"state", 0}, {"use", 0}, {"level", 1}, {"upgrade", 0},
                {"delege", 0}, {"clickUp1", 0}, {"clickUp2", 0}};
}

// A whole number within [lo, hi] from a numeric JSON value.
long long clampWhole(const json& v, double lo, double hi) {
    double d = v.get<double>();
    if (std::isnan(d)) d = lo;
    d = std::clamp(d, lo, hi);
    return static_cast<long long>(d);
}

// Members the load had to mend (wrong type, out of range), counted so that a
// record that needed mending is kept aside before it is rewritten.
struct Repairs {
    int count = 0;
    void note() { ++count; }
};

// Puts the clamped whole number of `v` into it; notes a repair when that changed it.
void clampInto(json& v, double lo, double hi, Repairs& rep) {
    long long w = clampWhole(v, lo, hi);
    if (!(v.is_number_integer() && v.get<long long>() == w)) rep.note();
    v = w;
}

bool isNum(const json& o, const std::string& key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number();
}

bool has(const json& o, const std::string& key) { return o.contains(key); }

// Scalar members whose value must be a number; anything else is dropped so that
// the member takes its default below.
const std::vector<std::string>& scalarMembers() {
    static const std::vector<std::string> keys = [] {
    std::vector<std::string> keys = {
        "x_jumpseatime", "x_unlock_bub26", "x_unlock_bub29", "x_unlock_bub30", "x_unlock_bub31",
        "x_unlock_bub35", "x_unlock_bub36", "x_gold", "x_energy", "x_waveNum", "x_steel_num",
        "x_deepSeaBombNum", "x_haveBeiKe", "x_HP", "x_HP_second", "x_seaAltar_unlock",
        "x_passAllLevs_lt", "x_seaAltar_lev", "x_seaTips", "x_intro_time", "x_login_seanum",
        "x_intro_key", "x_intro_boss", "x_intro_bomb", "x_intro_steel", "x_intro_ice",
        "x_intro_bubV", "x_intro_bub72", "x_intro_bub79", "x_intro_bub80", "x_intro_bub81",
        "x_intro_bub82", "x_intro_click", "x_intro_rebound", "x_fresh_hj", "x_fresh_every",
        "x_fresh_play", "x_fresh_click1", "x_fresh_click2", "x_fresh_rebound",
        "x_fresh_wavesBall", "x_fresh_steelBall", "x_score_top", "x_wave_top", "x_pet_tips",
        "x_getLift_first_flag", "x_bubble_evaluate", "x_bubble_evaluateNO9",
        "x_bubble_evaluateNO16", "x_active_count", "x_sound_flag", "x_music_flag",
        "x_active_flag", "x_sysDate", "ad_date", "ad_times", "x_adok_times", "x_adok_flag",
        "x_ad_second", "x_success_count", "x_failed_count"};
    for (int n = 1; n <= 24; ++n) keys.push_back("x_intro_lar" + std::to_string(n));
    return keys;
    }();
    return keys;
}

// Leaders of the members the migration adds in pairs: a wrong-typed leader
// takes its own default here, so that its valid partner is not reset with it.
const std::pair<const char*, int> kPairLeads[] = {
    {"ad_times", 5}, {"x_adok_times", 5}, {"x_success_count", 0}};

// Drops members of the wrong type, so that the steps below give them their
// defaults, each member alone.
void dropWrongTypes(json& r, Repairs& rep) {
    for (const auto& k : scalarMembers()) {
        if (!has(r, k) || r[k].is_number()) continue;
        rep.note();
        r.erase(k);
        for (const auto& [lead, def] : kPairLeads)
            if (k == lead) r[k] = def;
    }
    if (has(r, "x_today") && !r["x_today"].is_string()) {
        rep.note();
        r.erase("x_today");
    }
    for (int n = 1; n <= 24; ++n) {
        std::string key = "maxLev_" + std::to_string(n);
        if (has(r, key) && !r[key].is_object()) {
            rep.note();
            r.erase(key);
        }
    }
    if (has(r, "petInfos")) {
        json& p = r["petInfos"];
        if (p.is_object()) {
            // A number-keyed table that was stored as an object: take "1".."6".
            json list = json::array();
            for (int i = 1; i <= 6; ++i) {
                auto it = p.find(std::to_string(i));
                list.push_back(it != p.end() ? *it : json());
            }
            p = list;
        } else if (!p.is_array()) {
            rep.note();
            r.erase("petInfos");
        }
    }
}

// Members of a new record that no reader needs: the special-ball unlock marks,
// the rating prompts and two unused introduction marks.
bool readByNothing(const std::string& key) {
    return key.starts_with("x_unlock_bub") || key.starts_with("x_bubble_evaluate") ||
           key == "x_intro_click" || key == "x_intro_rebound";
}

void migrateArea(json& r, int n, Repairs& rep) {
    std::string key = "maxLev_" + std::to_string(n);
    if (!has(r, key)) r[key] = json::object();
    json& a = r[key];
    for (const char* list : kAreaLists)
        if (!has(a, list) || !a[list].is_array()) {
            if (has(a, list)) rep.note();
            a[list] = json::array();
        }
    for (const char* k : {"x_nineopen", "x_starNum"})
        if (!isNum(a, k)) {
            if (has(a, k)) rep.note();
            a[k] = 0;
        }
    int places = placesOf(n);
    // An entry that is there but no number is damage; one past the list's end
    // is an older record's shorter area.
    auto missing = [&rep](const json& list, int p) {
        if (static_cast<int>(list.size()) < p) return true;
        if (list[p - 1].is_number()) return false;
        if (!list[p - 1].is_null()) rep.note();
        return true;
    };
    auto put = [](json& list, int p, const json& v) {
        while (static_cast<int>(list.size()) < p) list.push_back(nullptr);
        list[p - 1] = v;
    };
    // The lists by reference: one member look-up each, not one per place.
    json& cur = a["curScore"];
    json& best = a["maxScore"];
    json& stars = a["starNum"];
    json& finish = a["finishInfo"];
    json& copy = a["activities"];
    for (int p = 1; p <= places; ++p) {
        for (json* list : {&cur, &best, &stars})
            if (missing(*list, p)) put(*list, p, 0);
        if (missing(finish, p)) {
            put(finish, p, 0);
        } else {
            clampInto(finish[p - 1], 0, 1, rep);  // the copy takes the checked flag
            put(copy, p, finish[p - 1]);
        }
        if (missing(copy, p)) put(copy, p, 0);
    }
    // Ranges of what the map and the level flow use as counts and flags.
    clampInto(a["x_nineopen"], 0, 1, rep);
    for (int p = 1; p <= places; ++p) {
        clampInto(stars[p - 1], 0, 3, rep);
        clampInto(finish[p - 1], 0, 1, rep);  // the entries that were missing
        clampInto(cur[p - 1], 0, 1e12, rep);
        clampInto(best[p - 1], 0, 1e12, rep);
    }
}

void migratePets(json& r, Repairs& rep) {
    if (!has(r, "petInfos")) r["petInfos"] = json::array();
    json& pets = r["petInfos"];
    for (int i = 1; i <= 6; ++i) {
        if (static_cast<int>(pets.size()) < i) pets.push_back(nullptr);
        json& p = pets[i - 1];
        if (!p.is_object()) {
            if (!p.is_null()) rep.note();
            p = petDefault();
        }
        json def = petDefault();
        for (auto it = def.begin(); it != def.end(); ++it)
            if (!isNum(p, it.key())) {
                if (has(p, it.key())) rep.note();
                p[it.key()] = it.value();
            }
    }
    for (int i = 3; i <= 6; ++i) {
        json& p = pets[i - 1];
        if (clampWhole(p["state"], -1e9, 1e9) != 2) {
            p["state"] = 2;
            p["upgrade"] = 0;
            p["delege"] = petFullStamina(i);
        }
    }
    for (int i = 1; i <= 6; ++i) {
        json& p = pets[i - 1];
        clampInto(p["state"], 0, 2, rep);
        clampInto(p["use"], 0, 1, rep);
        clampInto(p["level"], 1, 20, rep);
        clampInto(p["upgrade"], 0, 2, rep);
        clampInto(p["delege"], 0, petFullStamina(i), rep);
        clampInto(p["clickUp1"], 0, 1, rep);
        clampInto(p["clickUp2"], 0, 1, rep);
        // An older level-up took a pet past level 10 without its evolution:
        // keep the level paid for and count the first evolution as done.
        if (p["level"].get<int>() > 10 && p["clickUp1"].get<int>() == 0) {
            p["clickUp1"] = 1;
            if (p["upgrade"].get<int>() < 1) p["upgrade"] = 1;
        }
    }
}

void clampScalars(json& r, Repairs& rep) {
    struct Range {
        const char* key;
        double lo, hi;
    };
    static const Range ranges[] = {
        {"x_gold", 0, goldNumLimit}, {"x_HP", 0, 10},          {"x_seaAltar_lev", 0, 12},
        {"x_energy", 0, 1e9},        {"x_waveNum", 0, 1e9},    {"x_steel_num", 0, 1e9},
        {"x_haveBeiKe", 0, 1e9},     {"x_adok_times", 0, 1e9}, {"x_HP_second", 0, 1e13},
        {"x_ad_second", 0, 1e13},
        {"x_success_count", 0, kResultCountMax}, {"x_failed_count", 0, kResultCountMax},
    };
    for (const auto& rg : ranges)
        if (isNum(r, rg.key)) clampInto(r[rg.key], rg.lo, rg.hi, rep);
    // Every other number member is a whole number: flags, counters and dates.
    for (const auto& k : scalarMembers())
        if (isNum(r, k) && !r[k].is_number_integer()) clampInto(r[k], -1e15, 1e15, rep);
}

}  // namespace

int petFullStamina(int pet) {
    if (pet < 1 || pet > 6) return 0;
    if (const PetInfo* row = InfoPet::petInfos(pet)) return row->delege;
    static const int full[] = {0, 8, 8, 8, 8, 10, 10};
    return full[pet];
}

int infoInt(const std::string& key, int def) {
    auto it = infoSours.find(key);
    if (it == infoSours.end() || !it->is_number()) return def;
    return static_cast<int>(clampWhole(*it, -2147483647.0, 2147483647.0));
}

void setInfoInt(const std::string& key, long long value) {
    if (!infoSours.is_object()) infoSours = json::object();
    infoSours[key] = value;
}

int addResultCount(const std::string& key) {
    int n = std::clamp(infoInt(key), 0, kResultCountMax - 1) + 1;
    setInfoInt(key, n);
    return n;
}

json& areaRecord(int area) {
    if (!infoSours.is_object()) infoSours = json::object();
    json& a = infoSours["maxLev_" + std::to_string(area)];
    if (!a.is_object()) a = json::object();
    return a;
}

int areaEntry(int area, const std::string& list, int place) {
    auto it = infoSours.find("maxLev_" + std::to_string(area));
    if (it == infoSours.end() || !it->is_object()) return 0;
    auto l = it->find(list);
    if (l == it->end() || !l->is_array() || place < 1 || place > static_cast<int>(l->size()))
        return 0;
    const json& v = (*l)[place - 1];
    return v.is_number() ? static_cast<int>(clampWhole(v, -2147483647.0, 2147483647.0)) : 0;
}

void setAreaEntry(int area, const std::string& list, int place, long long value) {
    if (place < 1 || place > 1000) return;
    json& a = areaRecord(area);
    json& l = a[list];
    if (!l.is_array()) l = json::array();
    while (static_cast<int>(l.size()) < place) l.push_back(0);
    l[place - 1] = value;
}

json& petRecord(int pet) {
    if (!infoSours.is_object()) infoSours = json::object();
    json& pets = infoSours["petInfos"];
    if (!pets.is_array()) pets = json::array();
    pet = std::clamp(pet, 1, 6);
    while (static_cast<int>(pets.size()) < pet) pets.push_back(petDefault());
    if (!pets[pet - 1].is_object()) pets[pet - 1] = petDefault();
    return pets[pet - 1];
}

bool saveInfoSep() {
    bool ok = saveFile(infoSours, kInfoFile);
    if (ok)
        infoUnsaved.reset();
    else
        infoUnsaved = infoSours;
    return ok;
}

namespace InfoGame {

std::string todayText() {
    std::time_t t = static_cast<std::time_t>(engine::nowSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    size_t n = std::strftime(buf, sizeof buf, "%x", &tm);
    return std::string(buf, n);
}

json newRecord(int64_t now, const std::string& today) {
    json r = json::object();
    for (int n = 1; n <= 24; ++n) r["maxLev_" + std::to_string(n)] = newArea(n);
    for (const auto& k : scalarMembers()) r[k] = 0;
    r.erase("x_deepSeaBombNum");  // only older records carry it
    r["x_gold"] = 100;
    r["x_haveBeiKe"] = 4;
    r["x_HP"] = speNums.hpMax;
    r["x_HP_second"] = now;
    r["x_getLift_first_flag"] = 1;
    r["x_sound_flag"] = 1;
    r["x_music_flag"] = 1;
    r["x_today"] = today;
    r["x_sysDate"] = 20140707;
    r["ad_date"] = 20171018;
    r["ad_times"] = 5;
    r["x_adok_times"] = 5;
    r["x_adok_flag"] = 1;
    json pets = json::array();
    for (int i = 1; i <= 6; ++i) {
        json p = petDefault();
        if (i >= 3) {
            p["state"] = 2;
            p["delege"] = petFullStamina(i);
        }
        pets.push_back(p);
    }
    r["petInfos"] = pets;
    return r;
}

bool updateInfoPartValue(json& r, int64_t now, const std::string& today) {
    Repairs rep;
    if (!r.is_object()) r = json::object();
    dropWrongTypes(r, rep);
    // 1. steel charges under their current name.
    if (!has(r, "x_steel_num")) r["x_steel_num"] = 0;
    if (isNum(r, "x_deepSeaBombNum") && r["x_deepSeaBombNum"].get<double>() != 0) {
        r["x_steel_num"] = r["x_deepSeaBombNum"];
        r["x_deepSeaBombNum"] = 0;
    }
    // 2.
    for (const char* k :
         {"x_active_count", "x_active_flag", "x_seaAltar_unlock", "x_intro_time", "x_passAllLevs_lt"})
        if (!has(r, k)) r[k] = 0;
    if (!has(r, "x_sysDate")) r["x_sysDate"] = 20140707;
    // 3. per-area progress.
    for (int n = 1; n <= 24; ++n) migrateArea(r, n, rep);
    // 4. pets.
    migratePets(r, rep);
    // 5.
    for (const char* k :
         {"x_haveBeiKe", "x_seaAltar_lev", "x_sound_flag", "x_music_flag", "x_fresh_wavesBall",
          "x_fresh_steelBall", "x_login_seanum", "x_score_top", "x_wave_top", "x_seaTips",
          "x_jumpseatime", "x_intro_bub72", "x_intro_bub79", "x_intro_bub80", "x_intro_bub81",
          "x_intro_bub82", "x_pet_tips"})
        if (!has(r, k)) r[k] = std::string(k) == "x_haveBeiKe" ? 4 : 0;
    // 6.
    if (!has(r, "x_getLift_first_flag") || r["x_getLift_first_flag"].get<double>() == 0)
        r["x_getLift_first_flag"] = 1;
    // 7. advert and result counters come in pairs.
    if (!has(r, "ad_times")) {
        r["ad_times"] = 5;
        r["ad_date"] = 20171018;
    }
    if (!has(r, "x_adok_times")) {
        r["x_adok_times"] = 5;
        r["x_adok_flag"] = 1;
        r["x_ad_second"] = 0;
    }
    if (!has(r, "x_success_count")) {
        r["x_success_count"] = 0;
        r["x_failed_count"] = 0;
    }
    // Members every reader expects that older records may lack: their new-record
    // values. Marks that nothing reads stay absent, as older versions left them.
    static const json fresh = newRecord(0, "");
    for (auto it = fresh.begin(); it != fresh.end(); ++it) {
        if (has(r, it.key()) || readByNothing(it.key())) continue;
        if (it.key() == "x_HP_second")
            r[it.key()] = now;
        else if (it.key() == "x_today")
            r[it.key()] = today;
        else
            r[it.key()] = it.value();
    }
    clampScalars(r, rep);
    return rep.count > 0;
}

void saveScoreFirst() {
    devlog("score saveScoreFirst");
    int64_t now = engine::nowSeconds();
    ReadResult read = Util::readRecordFile(Util::getWritePathUtil() + kInfoFile);
    if (read.status == ReadStatus::Damaged) keepDamagedAside(kInfoFile, "damaged");
    if (read.status != ReadStatus::Ok) {
        infoSours = newRecord(now, todayText());
    } else {
        infoSours = std::move(read.record);
        // The file as it was goes aside before the mended record replaces it.
        if (updateInfoPartValue(infoSours, now, todayText())) keepDamagedAside(kInfoFile, "repaired");
    }
    saveInfoSep();
}

}  // namespace InfoGame

namespace GameImpl {

void loadScoreFirst() { InfoGame::saveScoreFirst(); }

bool loadInfo() {
    // The file lacks changes whose save failed; re-reading it would drop them
    // for good, since the next save that gets through writes the memory.
    if (infoUnsaved) {
        devlog("kel loadInfo: info.txt is behind a failed save, keeping that save");
        infoSours = *infoUnsaved;
        return true;
    }
    ReadResult read = Util::readRecordFile(Util::getWritePathUtil() + kInfoFile);
    if (read.status != ReadStatus::Ok) {
        devlog("kel loadInfo: info.txt unreadable, keeping the record in memory");
        return false;
    }
    // Every reader goes through the typed accessors, which check each member.
    infoSours = std::move(read.record);
    return true;
}

}  // namespace GameImpl
}  // namespace game

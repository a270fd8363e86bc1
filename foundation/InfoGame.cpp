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

bool isNum(const json& o, const std::string& key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number();
}

bool has(const json& o, const std::string& key) { return o.contains(key); }

// Scalar members whose value must be a number; anything else is dropped so that
// the member takes its default below.
std::vector<std::string> scalarMembers() {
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
}

// Drops members of the wrong type, so that the steps below give them their defaults.
void dropWrongTypes(json& r) {
    for (const auto& k : scalarMembers())
        if (has(r, k) && !r[k].is_number()) r.erase(k);
    if (has(r, "x_today") && !r["x_today"].is_string()) r.erase("x_today");
    for (int n = 1; n <= 24; ++n) {
        std::string key = "maxLev_" + std::to_string(n);
        if (has(r, key) && !r[key].is_object()) r.erase(key);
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

void migrateArea(json& r, int n) {
    std::string key = "maxLev_" + std::to_string(n);
    if (!has(r, key)) r[key] = json::object();
    json& a = r[key];
    for (const char* list : kAreaLists)
        if (!has(a, list) || !a[list].is_array()) a[list] = json::array();
    if (!isNum(a, "x_nineopen")) a["x_nineopen"] = 0;
    if (!isNum(a, "x_starNum")) a["x_starNum"] = 0;
    int places = placesOf(n);
    auto missing = [](const json& list, int p) {
        return static_cast<int>(list.size()) < p || !list[p - 1].is_number();
    };
    auto put = [](json& list, int p, const json& v) {
        while (static_cast<int>(list.size()) < p) list.push_back(nullptr);
        list[p - 1] = v;
    };
    for (int p = 1; p <= places; ++p) {
        for (const char* list : {"curScore", "maxScore", "starNum"})
            if (missing(a[list], p)) put(a[list], p, 0);
        if (missing(a["finishInfo"], p))
            put(a["finishInfo"], p, 0);
        else
            put(a["activities"], p, a["finishInfo"][p - 1]);
        if (missing(a["activities"], p)) put(a["activities"], p, 0);
    }
    // Ranges of what the map and the level flow use as counts and flags.
    a["x_nineopen"] = clampWhole(a["x_nineopen"], 0, 1);
    for (int p = 1; p <= places; ++p) {
        a["starNum"][p - 1] = clampWhole(a["starNum"][p - 1], 0, 3);
        a["finishInfo"][p - 1] = clampWhole(a["finishInfo"][p - 1], 0, 1);
        a["curScore"][p - 1] = clampWhole(a["curScore"][p - 1], 0, 1e12);
        a["maxScore"][p - 1] = clampWhole(a["maxScore"][p - 1], 0, 1e12);
    }
}

void migratePets(json& r) {
    if (!has(r, "petInfos")) r["petInfos"] = json::array();
    json& pets = r["petInfos"];
    for (int i = 1; i <= 6; ++i) {
        if (static_cast<int>(pets.size()) < i) pets.push_back(nullptr);
        json& p = pets[i - 1];
        if (!p.is_object()) p = petDefault();
        json def = petDefault();
        for (auto it = def.begin(); it != def.end(); ++it)
            if (!isNum(p, it.key())) p[it.key()] = it.value();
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
        p["state"] = clampWhole(p["state"], 0, 2);
        p["use"] = clampWhole(p["use"], 0, 1);
        p["level"] = clampWhole(p["level"], 1, 20);
        p["upgrade"] = clampWhole(p["upgrade"], 0, 2);
        p["delege"] = clampWhole(p["delege"], 0, petFullStamina(i));
        p["clickUp1"] = clampWhole(p["clickUp1"], 0, 1);
        p["clickUp2"] = clampWhole(p["clickUp2"], 0, 1);
        // An older level-up took a pet past level 10 without its evolution:
        // keep the level paid for and count the first evolution as done.
        if (p["level"].get<int>() > 10 && p["clickUp1"].get<int>() == 0) {
            p["clickUp1"] = 1;
            if (p["upgrade"].get<int>() < 1) p["upgrade"] = 1;
        }
    }
}

void clampScalars(json& r) {
    struct Range {
        const char* key;
        double lo, hi;
    };
    static const Range ranges[] = {
        {"x_gold", 0, goldNumLimit}, {"x_HP", 0, 10},          {"x_seaAltar_lev", 0, 12},
        {"x_energy", 0, 1e9},        {"x_waveNum", 0, 1e9},    {"x_steel_num", 0, 1e9},
        {"x_haveBeiKe", 0, 1e9},     {"x_adok_times", 0, 1e9}, {"x_HP_second", 0, 1e13},
        {"x_ad_second", 0, 1e13},
    };
    for (const auto& rg : ranges)
        if (isNum(r, rg.key)) r[rg.key] = clampWhole(r[rg.key], rg.lo, rg.hi);
    // Every other number member is a whole number: flags, counters and dates.
    for (const auto& k : scalarMembers())
        if (isNum(r, k) && !r[k].is_number_integer()) r[k] = clampWhole(r[k], -1e15, 1e15);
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

void updateInfoPartValue(json& r, int64_t now, const std::string& today) {
    if (!r.is_object()) r = json::object();
    dropWrongTypes(r);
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
    for (int n = 1; n <= 24; ++n) migrateArea(r, n);
    // 4. pets.
    migratePets(r);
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
    json fresh = newRecord(now, today);
    for (auto it = fresh.begin(); it != fresh.end(); ++it)
        if (!has(r, it.key()) && !readByNothing(it.key())) r[it.key()] = it.value();
    clampScalars(r);
}

void saveScoreFirst() {
    devlog("score saveScoreFirst");
    int64_t now = engine::nowSeconds();
    ReadResult read = Util::readRecordFile(Util::getWritePathUtil() + kInfoFile);
    if (read.status == ReadStatus::Damaged) keepDamagedAside(kInfoFile);
    if (read.status != ReadStatus::Ok) {
        infoSours = newRecord(now, todayText());
    } else {
        infoSours = std::move(read.record);
        updateInfoPartValue(infoSours, now, todayText());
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

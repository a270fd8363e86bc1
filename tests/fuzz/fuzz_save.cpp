// Fuzz target for the save-record loader: any bytes read as "info.txt" or
// "strength.txt" must give a complete, well-typed record that writes out and
// reads back unchanged and needing no repair, without crashing. The corpus
// holds real files of a played save (info_played.txt, strength_written.txt).
//
// Built as a libFuzzer target with clang; otherwise as a plain program that
// runs the seeds of a corpus folder and a fixed number of mutations of them
// with a fixed seed: fuzz_save <corpus-dir> [mutations].
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/InfoGame.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoStre.h"
#include "foundation/SaveFile.h"

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "save loader broke an invariant: %s\n", what);
        std::abort();
    }
}

void checkMainRecord(const nlohmann::json& r) {
    require(r.is_object(), "record is an object");
    const auto& pets = r["petInfos"];
    require(pets.is_array() && pets.size() >= 6, "six pet records");
    for (int i = 0; i < 6; ++i) {
        const auto& p = pets[i];
        for (const char* k : {"state", "use", "level", "upgrade", "delege"})
            require(p.contains(k) && p[k].is_number_integer(), "pet member is a whole number");
        int level = p["level"].get<int>(), up = p["upgrade"].get<int>();
        require(level >= 1 && level <= 20 && up >= 0 && up <= 2, "pet level and stage in range");
    }
    int sea = r["x_seaAltar_lev"].get<int>();
    require(sea >= 0 && sea <= 12, "sea-altar layer in range");
    for (int a = 1; a <= 24; ++a) {
        const auto& area = r["maxLev_" + std::to_string(a)];
        require(area.is_object(), "area record is an object");
        int places = game::areaLevels(a).shown + game::areaLevels(a).hidden;
        for (const char* name : {"curScore", "maxScore", "starNum", "finishInfo", "activities"}) {
            const auto& list = area[name];
            require(list.is_array() && static_cast<int>(list.size()) >= places, "area list covers every place");
            for (int p = 0; p < places; ++p) require(list[p].is_number(), "entry is a number");
        }
    }
}

constexpr int64_t kNow = 1798718400;  // 2026-12-31 12:00 UTC

// Built once: a new record, what a file that is no record gives.
const nlohmann::json& newRecord() {
    static const nlohmann::json r = game::InfoGame::newRecord(kNow, "12/31/26");
    return r;
}

void runOne(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    game::ReadResult read = game::parseRecord(text);
    require(read.record.is_object(), "reader gives an object");
    if (read.status != game::ReadStatus::Ok) {
        // The game then starts from the new record, checked once at start-up.
        require(read.record.empty(), "a refused file gives an empty record");
        return;
    }

    nlohmann::json main = read.record;
    game::InfoGame::updateInfoPartValue(main, kNow, "12/31/26");
    checkMainRecord(main);
    // What the loader writes reads back unchanged, and the next start finds
    // nothing in it to mend (the migration itself may still refresh copies).
    std::string out = game::encodeSaveText(main);
    game::ReadResult back = game::parseRecord(out);
    require(back.status == game::ReadStatus::Ok, "written record reads back");
    require(game::encodeSaveText(back.record) == out, "written record is stable");
    require(!game::InfoGame::updateInfoPartValue(back.record, kNow, "12/31/26"), "written record needs no repair");

    nlohmann::json stre = std::move(read.record);
    game::refreshStrengthRecord(stre);
    for (int i = 1; i <= 10; ++i) {
        const auto& e = stre[std::to_string(i)];
        require(e["x_active"] == 0 || e["x_active"] == 1, "bought mark is 0 or 1");
        require(e["con"]["gold"] == game::streColumn(i).gold, "price from the built-in column");
    }
    require(!game::refreshStrengthRecord(stre), "refreshed strength record needs no repair");
}

}  // namespace

// Everything that lasts for the run is built here, once, not per input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    checkMainRecord(newRecord());
    std::string text = game::encodeSaveText(newRecord());
    runOne(reinterpret_cast<const uint8_t*>(text.data()), text.size());  // also builds the loader's tables
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runOne(data, size);
    return 0;
}

#ifndef BUBBLESEA_LIBFUZZER
namespace {

std::string mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937& rng) {
    static const char* tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "true", "-1",
                                   "1e308", "99999999999999999999", "\"petInfos\"",
                                   "\"maxLev_3\"", "\"x_seaAltar_lev\"", "\\u0000", "0.5"};
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits; ++i) {
        size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 5) {
            case 0:
                if (!s.empty() && pos < s.size()) s[pos] = static_cast<char>(rng() % 256);
                break;
            case 1:
                if (!s.empty() && pos < s.size()) s.erase(pos, 1 + rng() % 8);
                break;
            case 2: s.insert(pos, tokens[rng() % (sizeof tokens / sizeof *tokens)]); break;
            case 3: s.resize(pos); break;
            case 4: {
                const std::string& other = seeds[rng() % seeds.size()];
                size_t from = other.empty() ? 0 : rng() % other.size();
                s.insert(pos, other.substr(from, rng() % 64));
                break;
            }
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus-dir> [mutations]\n", argv[0]);
        return 2;
    }
    int mutations = argc > 2 ? std::atoi(argv[2]) : 3000;
    std::vector<std::string> seeds;
    for (const auto& e : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        seeds.push_back(ss.str());
    }
    LLVMFuzzerInitialize(&argc, &argv);
    seeds.push_back(game::encodeSaveText(newRecord()));
    for (const auto& s : seeds) runOne(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    std::mt19937 rng(20261231);
    for (int i = 0; i < mutations; ++i) {
        std::string m = mutate(seeds[rng() % seeds.size()], seeds, rng);
        runOne(reinterpret_cast<const uint8_t*>(m.data()), m.size());
    }
    std::printf("fuzz_save: %zu seeds, %d mutations, no fault\n", seeds.size(), mutations);
    return 0;
}
#endif

#pragma once
// The main save record "info.txt": created with every default at the first
// start and completed (migrated) at every later one; re-read on demand.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The main save record, held in memory for the whole run.
inline nlohmann::json infoSours = nlohmann::json::object();

inline const std::string kInfoFile = "info.txt";

// Typed access to members of the main record. A missing or non-numeric member
// reads as `def`.
int infoInt(const std::string& key, int def = 0);
void setInfoInt(const std::string& key, long long value);
// The per-area object "maxLev_<area>" (created when missing).
nlohmann::json& areaRecord(int area);
// Entry `place` (1-based) of one of the area's per-place lists; 0 when absent.
int areaEntry(int area, const std::string& list, int place);
void setAreaEntry(int area, const std::string& list, int place, long long value);
// The pet record of pet i (1-6), created when missing.
nlohmann::json& petRecord(int pet);

// The most levels won, or lost, that the record counts: far below the int
// limit, so that adding one never overflows.
inline constexpr int kResultCountMax = 1000000000;
// Adds one to a result counter, stopping at kResultCountMax; gives the new count.
int addResultCount(const std::string& key);

// Writes infoSours to "info.txt". When the write fails, the record it tried to
// write is kept in infoUnsaved until a save gets through.
bool saveInfoSep();
inline std::optional<nlohmann::json> infoUnsaved;

// Full pet stamina of pets 1-6 (as the pet table gives it).
int petFullStamina(int pet);

namespace InfoGame {
// Builds a new record: every member at its new-record value, `now` as the
// life clock and `today` as the date text.
nlohmann::json newRecord(int64_t now, const std::string& today);
// Completes an older record in place (the migration steps), then checks types
// and ranges of every member used as an index or count, each member alone.
// True when a member had to be mended (wrong type or out of range).
bool updateInfoPartValue(nlohmann::json& record, int64_t now, const std::string& today);
// Creates or migrates the record from "info.txt" and writes it.
void saveScoreFirst();
// Today's local date text in the locale's date form.
std::string todayText();
}  // namespace InfoGame

namespace GameImpl {
void loadScoreFirst();
// Replaces infoSours by the content of "info.txt". A file that is missing or
// cannot be read keeps the record in memory (callers expect a complete record).
// After a failed save the file is behind: the record of that save stands in for it.
// False when the record in memory was kept as it was. No migration runs: the
// file was written by this run's own saves.
bool loadInfo();
}  // namespace GameImpl

}  // namespace game

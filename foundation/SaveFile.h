#pragma once
// Save storage: the writable directory, the reader that never fails, and the
// writer of the save files' text form (compact JSON on one line, members in
// ascending byte order, number-keyed tables as arrays, an empty table "[]").
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// What a read found, for the callers that must tell a missing file from a bad one.
enum class ReadStatus { Ok, Missing, Empty, Damaged };

struct ReadResult {
    nlohmann::json record = nlohmann::json::object();  // always an object
    ReadStatus status = ReadStatus::Missing;
};

// The save files' text form of a value.
std::string encodeSaveText(const nlohmann::json& value);
// Parses text as a record: an object with null members dropped. Damaged when it
// does not parse, nests deeper than any save record can, or is no object;
// Empty for blank text and for an empty table.
ReadResult parseRecord(const std::string& text);

namespace Util {
std::string getWritePathUtil();
// Reads one JSON file into a record; an absent or bad file gives an empty record.
// Paths that are not absolute resolve under the packaged resources.
nlohmann::json loadFile(const std::string& path);
ReadResult readRecordFile(const std::string& path);
}  // namespace Util

// Encodes the record and writes it atomically to the writable directory + name.
// A damaged file there that could not be kept aside is first kept aside; while
// that fails the write is refused.
bool saveFile(const nlohmann::json& record, const std::string& name);

// Moves a damaged save file aside as "<name>.bad-<epoch seconds>" (a further
// "-n" when that exists), so that the player's data is not lost when defaults
// or a mended record replace it, and says so on standard error (`why`: what
// was wrong with it, "damaged" or "repaired"). Returns the new path, or ""
// when nothing could be kept (saveFile then tries again before it writes that
// name).
std::string keepDamagedAside(const std::string& name, const std::string& why = "damaged");
// The same, but the file stays where it is and a copy goes aside: for a file
// that is mended in memory and rewritten only later.
std::string keepCopyAside(const std::string& name, const std::string& why);

}  // namespace game

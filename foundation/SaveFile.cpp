/*
 * Turns records into save text and back, and guards damaged files against being overwritten.
 * Reading classifies a file as missing, empty, damaged or good, and hands out an object in each
 * case. Writing goes through saveFile, which first consults a shared set of paths whose old
 * content could not be put aside. The two keep-aside functions fill that set when they fail, and
 * saveFile retries before it replaces such a file. The set lives in memory and is gone when the
 * process ends.
 */
#include "foundation/SaveFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/Files.h"
#include "engine/Platform.h"

namespace game {

namespace {

using json = nlohmann::json;

// No save record nests deeper than three levels; anything far deeper is damage
// (and would make the encoder recurse without bound).
constexpr int kMaxDepth = 32;

void encodeString(const std::string& s, std::string& out) {
    out += '"';
    // The byte must be unsigned: as a signed char, the bytes of UTF-8 text from 128 up would be
    // negative, fall under the c < 32 test and be escaped one by one.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 32) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u00%02x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void encodeNumber(double d, std::string& out) {
    // JSON has no infinity or NaN, so both are stored as 0.
    if (!std::isfinite(d)) {
        out += '0';
        return;
    }
    // Whole values lose their decimal point: 3.0 is written as 3 and reads back as an integer, so
    // readers should test is_number and not is_number_float. Below 1e15 the cast to long long is
    // exact; 1e15 itself falls through and is written as 1e+15.
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        out += std::to_string(static_cast<long long>(d));
        return;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", d);
    out += buf;
}

void encode(const json& v, std::string& out, int depth) {
    // Values below the limit are replaced by an empty table, so the text stays valid JSON but
    // their content is not saved.
    if (depth > kMaxDepth) {
        out += "[]";
        return;
    }
    switch (v.type()) {
        case json::value_t::object:
            // An empty object and an empty array share one text form, so an empty object reads
            // back as an array. Code that expects an object must check the type after a load.
            if (v.empty()) {
                out += "[]";
                return;
            }
            out += '{';
            {
                bool first = true;
                // nlohmann keeps members in a std::map: std::string compares as
                // unsigned bytes, which is the byte order the files use.
                for (auto it = v.begin(); it != v.end(); ++it) {
                    if (!first) out += ',';
                    first = false;
                    encodeString(it.key(), out);
                    out += ':';
                    encode(it.value(), out, depth + 1);
                }
            }
            out += '}';
            return;
        case json::value_t::array:
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                encode(v[i], out, depth + 1);
            }
            out += ']';
            return;
        case json::value_t::string: encodeString(v.get_ref<const std::string&>(), out); return;
        case json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
        case json::value_t::number_integer: out += std::to_string(v.get<long long>()); return;
        case json::value_t::number_unsigned:
            out += std::to_string(v.get<unsigned long long>());
            return;
        case json::value_t::number_float: encodeNumber(v.get<double>(), out); return;
        default: out += "null"; return;
    }
}

// Removes null members from objects at each level. Nulls inside arrays stay, because removing them
// would shift the positions of the later elements.
void dropNulls(json& v, int depth) {
    if (depth > kMaxDepth) return;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end();) {
            if (it.value().is_null()) {
                // erase returns the next member, so the iterator advances by itself only in the
                // other branch.
                it = v.erase(it);
            } else {
                dropNulls(it.value(), depth + 1);
                ++it;
            }
        }
    } else if (v.is_array()) {
        for (auto& e : v) dropNulls(e, depth + 1);
    }
}

bool isBlank(const std::string& s) {
    for (unsigned char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

}  // namespace

std::string encodeSaveText(const json& value) {
    std::string out;
    encode(value, out, 0);
    return out;
}

ReadResult parseRecord(const std::string& text) {
    ReadResult r;
    if (isBlank(text)) {
        r.status = ReadStatus::Empty;
        return r;
    }
    bool tooDeep = false;
    // Once the flag is set, the callback rejects everything that follows, so a deeply nested file
    // does not build a deep value. The flag is tested separately because a rejected part alone
    // need not make the whole result discarded.
    json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    json parsed = json::parse(text, limit, /*allow_exceptions=*/false);
    if (tooDeep || parsed.is_discarded()) {
        r.status = ReadStatus::Damaged;
        return r;
    }
    // This test must come before the object test: [] is how an empty record is saved and counts as
    // Empty, while [1] is Damaged.
    if ((parsed.is_array() || parsed.is_object()) && parsed.empty()) {
        r.status = ReadStatus::Empty;
        return r;
    }
    if (!parsed.is_object()) {
        r.status = ReadStatus::Damaged;
        return r;
    }
    dropNulls(parsed, 0);
    r.record = std::move(parsed);
    // Dropping nulls can leave nothing: {"a":null} ends as Empty, not Ok.
    r.status = r.record.empty() ? ReadStatus::Empty : ReadStatus::Ok;
    return r;
}

namespace Util {

std::string getWritePathUtil() { return engine::FileUtils::instance().writablePath(); }

ReadResult readRecordFile(const std::string& path) {
    auto& fu = engine::FileUtils::instance();
    std::string full = path;
    if (!std::filesystem::path(path).is_absolute()) full = fu.fullPath(path);
    // The default result is an empty record with status Missing.
    if (full.empty() || !fu.exists(full)) return {};
    auto text = fu.readFile(full);
    // A file that exists but cannot be read counts as Damaged, not Missing, so callers try to keep
    // it aside before they write defaults.
    if (!text) {
        ReadResult r;
        r.status = ReadStatus::Damaged;
        return r;
    }
    return parseRecord(*text);
}

json loadFile(const std::string& path) { return readRecordFile(path).record; }

}  // namespace Util

namespace {
// Damaged save files that could not be moved aside yet (full paths). Each is
// the player's only copy of that record, so no save may replace it first.
std::set<std::string>& notKeptAside() {
    static std::set<std::string> paths;
    return paths;
}
}  // namespace

bool saveFile(const json& record, const std::string& name) {
    const std::string path = Util::getWritePathUtil() + name;
    if (notKeptAside().count(path)) {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link with a missing target still counts as
        // present. A failed query does not report not_found either, so the file is treated as
        // still there.
        bool gone = std::filesystem::symlink_status(path, ec).type() ==
                    std::filesystem::file_type::not_found;
        if (gone) {
            notKeptAside().erase(path);  // gone: nothing left to keep
        } else if (keepDamagedAside(name).empty()) {
            engine::logLine("not writing " + path + ": the damaged file there is not kept yet");
            return false;
        }
    }
    return engine::FileUtils::instance().writeFileAtomic(path, encodeSaveText(record));
}

namespace {

std::string asideName(const std::string& from) {
    namespace fs = std::filesystem;
    std::string base = from + ".bad-" + std::to_string(engine::nowSeconds());
    std::string to = base;
    std::error_code ec;
    // If the plain name is taken, as when the same file is kept twice within one second, the
    // suffix counts up from -2.
    for (int n = 2; fs::exists(to, ec) && n < 1000; ++n) to = base + "-" + std::to_string(n);
    return to;
}

void reportKept(const std::string& name, const std::string& why, const std::string& to) {
    engine::logLine("save: " + name + " was " + why + "; the file as it was is kept as " + to);
}

}  // namespace

std::string keepDamagedAside(const std::string& name, const std::string& why) {
    std::string from = Util::getWritePathUtil() + name;
    std::string to = asideName(from);
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (!ec) {
        notKeptAside().erase(from);
        reportKept(name, why, to);
        return to;
    }
    // Rename failed (e.g. another file system): fall back to a copy.
    auto data = engine::FileUtils::instance().readFile(from);
    // After a copy the damaged original stays in place, but its content now exists twice, so the
    // path leaves the set and the next save may replace it.
    if (data && engine::FileUtils::instance().writeFileAtomic(to, *data)) {
        notKeptAside().erase(from);
        reportKept(name, why, to);
        return to;
    }
    engine::logLine("save: " + name + " was " + why + " and could not be kept aside (" + from + ")");
    // From here on saveFile refuses this path until the file is kept aside or has disappeared.
    notKeptAside().insert(from);
    return "";
}

// Used when the mended record is not saved at once: the original must stay in place, since it is
// still the file the next start would read.
std::string keepCopyAside(const std::string& name, const std::string& why) {
    std::string from = Util::getWritePathUtil() + name;
    std::string to = asideName(from);
    auto data = engine::FileUtils::instance().readFile(from);
    if (data && engine::FileUtils::instance().writeFileAtomic(to, *data)) {
        reportKept(name, why, to);
        return to;
    }
    // The original is still in place; the next save must not replace it unkept.
    engine::logLine("save: " + name + " was " + why + " and could not be copied aside (" + from + ")");
    notKeptAside().insert(from);
    return "";
}

}  // namespace game

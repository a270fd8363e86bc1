/*
 * Turns manifest text into a list of entries and answers questions about that list. loadManifest
 * reads the whole file and hands it to parseManifest, which splits each line into words, checks
 * them in a fixed order and lets parseSize fill the numeric fields. A bad line adds one message
 * and is skipped, so a single run can report the faults of many lines. The sheet queries scan the
 * stored entries, which keep manifest order.
 */
#include "Manifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

std::vector<std::string> Manifest::sheets() const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    // The set only filters out repeats; the vector holds the result, because the set would sort
    // the paths.
    for (auto& e : entries)
        if (e.type == "frame" && seen.insert(e.path).second) out.push_back(e.path);
    return out;
}

// The pointers refer into entries, so they go stale once entries grows or the Manifest is
// destroyed.
std::vector<const ManifestEntry*> Manifest::framesOf(const std::string& sheet) const {
    std::vector<const ManifestEntry*> out;
    for (auto& e : entries)
        if (e.type == "frame" && e.path == sheet) out.push_back(&e);
    return out;
}

std::string joinRecipe(const std::vector<std::string>& r, size_t from) {
    std::string s;
    for (size_t i = from; i < r.size(); ++i) s += (i > from ? " " : "") + r[i];
    return s;
}

static bool parseSize(const std::string& tok, ManifestEntry& e) {
    // stoi and stod throw when there is no number or it is out of range; the empty catch lets that
    // end in the false below.
    try {
        if (tok == "-") return true;
        // Must come before the 'x' test, because "30px" also contains an 'x'. The parse has to
        // stop exactly at the suffix, so "3apx" fails.
        if (tok.size() > 2 && tok.substr(tok.size() - 2) == "px") {
            size_t a = 0;
            e.w = std::stoi(tok, &a);
            return a == tok.size() - 2 && e.w > 0 && e.w <= 512;
        }
        size_t x = tok.find('x');
        if (x != std::string::npos) {
            size_t a = 0, b = 0;
            e.w = std::stoi(tok.substr(0, x), &a);
            e.h = std::stoi(tok.substr(x + 1), &b);
            return a == x && b == tok.size() - x - 1 && e.w > 0 && e.h > 0 && e.w <= 4096 && e.h <= 4096;
        }
        if (tok.size() > 1 && tok.back() == 's') {
            size_t a = 0;
            e.seconds = std::stod(tok, &a);
            return a == tok.size() - 1 && e.seconds > 0 && e.seconds <= 600;
        }
    } catch (...) {
    }
    return false;
}

// Entries are appended to out, and the good ones stay there even when false is returned.
bool parseManifest(const std::string& text, Manifest& out, std::string& error) {
    static const std::set<std::string> types = {"pic", "frame", "anim", "bmfont", "particle", "copy", "sound", "music"};
    std::istringstream in(text);
    std::string lineText;
    int lineNo = 0;
    std::set<std::string> targets;
    std::ostringstream errs;
    while (std::getline(in, lineText)) {
        ++lineNo;
        // Without this, a blank line ending in CRLF would be read as an entry with an empty type.
        if (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
        size_t first = lineText.find_first_not_of(" \t");
        if (first == std::string::npos || lineText[first] == '#') continue;
        std::istringstream ls(lineText);
        ManifestEntry e;
        e.line = lineNo;
        std::string target, size;
        ls >> e.type >> target >> size;
        for (std::string t; ls >> t;) e.recipe.push_back(t);
        if (!types.count(e.type)) {
            errs << "line " << lineNo << ": unknown type '" << e.type << "'\n";
            continue;
        }
        if (target.empty() || size.empty() || e.recipe.empty()) {
            errs << "line " << lineNo << ": expected '<type> <target> <size> <recipe>'\n";
            continue;
        }
        size_t colon = target.find(':');
        bool named = e.type == "frame" || e.type == "anim";
        if (named != (colon != std::string::npos)) {
            errs << "line " << lineNo << ": " << (named ? "expected sheet.plist:name" : "unexpected ':'") << "\n";
            continue;
        }
        e.path = named ? target.substr(0, colon) : target;
        if (named) e.name = target.substr(colon + 1);
        if (e.path.rfind("res/", 0) != 0 || e.path.find("..") != std::string::npos || (named && e.name.empty())) {
            errs << "line " << lineNo << ": bad target '" << target << "'\n";
            continue;
        }
        if (!parseSize(size, e)) {
            errs << "line " << lineNo << ": bad size '" << size << "'\n";
            continue;
        }
        // Animations must be unique by name alone, across all sheets, while frames are unique by
        // sheet and name together. The first of two duplicates is kept.
        if (!targets.insert(e.type == "anim" ? "anim:" + e.name : target).second) {
            errs << "line " << lineNo << ": duplicate '" << target << "'\n";
            continue;
        }
        out.entries.push_back(std::move(e));
    }
    error = errs.str();
    return error.empty();
}

bool loadManifest(const std::string& path, Manifest& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open manifest " + path;
        return false;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    return parseManifest(ss.str(), out, error);
}

}  // namespace assetgen

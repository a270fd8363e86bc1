/*
 * Reads a property list from XML into a tree of Value objects and offers tolerant ways to look
 * values up. parse() finds the top dictionary, then readDict and readValue call each other down
 * the tree, and the first failure stops the whole read with its message in the caller's error
 * string. Points and rectangles are parsed separately from brace-delimited strings, which must
 * pass a brace check before their numbers are collected. A small path helper stands at the end.
 */
#include "Plist.h"

#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine::plist {

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The whole trimmed text must be a finite number: " 12 " gives 12, while "12px" stops strtod
// before the end and gives nothing.
std::optional<double> toNumber(const std::string& raw) {
    const std::string s = trim(raw);
    if (s.empty()) return std::nullopt;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (errno == ERANGE || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool readValue(const pugi::xml_node& n, Value& out, std::string& error, int depth);

// Keys and values are siblings in the XML, so the loop alternates: a key is remembered, and the
// next element becomes its value. Two keys in a row, a value with no key before it, or a key left
// over at the end fail the read.
bool readDict(const pugi::xml_node& n, Value& out, std::string& error, int depth) {
    out.kind = Value::Kind::Dict;
    std::string key;
    // Kept apart from the key text because an empty key element is still a key.
    bool haveKey = false;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (std::strcmp(c.name(), "key") == 0) {
            if (haveKey) {
                error = "key \"" + key + "\" has no value";
                return false;
            }
            key = c.child_value();
            haveKey = true;
            continue;
        }
        if (!haveKey) {
            error = std::string("<") + c.name() + "> without a key";
            return false;
        }
        Value v;
        if (!readValue(c, v, error, depth + 1)) return false;
        // A repeated key replaces the earlier value.
        out.dict[key] = std::move(v);
        haveKey = false;
    }
    if (haveKey) {
        error = "key \"" + key + "\" has no value";
        return false;
    }
    return true;
}

bool readValue(const pugi::xml_node& n, Value& out, std::string& error, int depth) {
    // Bounds the recursion so that deep nesting cannot exhaust the stack. The top dictionary is at
    // depth 0, so a value at depth 64 is still read and one at 65 is refused.
    if (depth > 64) {
        error = "nested too deep";
        return false;
    }
    const std::string name = n.name();
    if (name == "dict") return readDict(n, out, error, depth);
    if (name == "array") {
        out.kind = Value::Kind::Array;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            Value v;
            if (!readValue(c, v, error, depth + 1)) return false;
            out.array.push_back(std::move(v));
        }
        return true;
    }
    if (name == "string") {
        out.kind = Value::Kind::String;
        // Stored untrimmed; the number and bool conversions trim for themselves.
        out.text = n.child_value();
        return true;
    }
    if (name == "integer" || name == "real") {
        out.kind = name == "integer" ? Value::Kind::Integer : Value::Kind::Real;
        out.text = n.child_value();
        auto v = toNumber(out.text);
        if (!v) {
            error = "<" + name + "> is not a number: \"" + out.text + "\"";
            return false;
        }
        out.number = *v;
        return true;
    }
    if (name == "true" || name == "false") {
        out.kind = Value::Kind::Bool;
        out.boolean = name == "true";
        return true;
    }
    if (name == "data" || name == "date") {
        out.kind = name == "data" ? Value::Kind::Data : Value::Kind::Date;
        // The content stays as raw text; nothing is decoded or checked here.
        out.text = n.child_value();
        return true;
    }
    error = "unknown element <" + name + ">";
    return false;
}

}  // namespace

// Null means either that the key is absent or that this value is not a dictionary. The pointer
// refers into this value's own map, so it must not outlive that entry.
const Value* Value::find(const std::string& key) const {
    if (kind != Kind::Dict) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::optional<double> Value::asNumber() const {
    switch (kind) {
        case Kind::Integer:
        case Kind::Real: return number;
        case Kind::Bool: return boolean ? 1.0 : 0.0;
        case Kind::String: return toNumber(text);
        default: return std::nullopt;
    }
}

std::optional<bool> Value::asBool() const {
    if (kind == Kind::Bool) return boolean;
    // Numbers come first, so the string "2" is true and "0" is false. Only text that is not a
    // number reaches the word comparison below, which is case-sensitive: "True" gives no answer.
    if (auto n = asNumber()) return *n != 0.0;
    if (kind == Kind::String) {
        const std::string t = trim(text);
        if (t == "true") return true;
        if (t == "false") return false;
    }
    return std::nullopt;
}

std::optional<Value> parse(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        error = std::string("XML error at offset ") + std::to_string(res.offset) + ": " + res.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "empty document";
        return std::nullopt;
    }
    // The plist wrapper is optional: a bare dict root is accepted as well. With a wrapper, its
    // first element child is taken; if it has none, root becomes a null node and the check below
    // rejects it.
    if (std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node first;
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) {
                first = c;
                break;
            }
        }
        root = first;
    }
    if (!root || std::strcmp(root.name(), "dict") != 0) {
        error = "no top-level <dict>";
        return std::nullopt;
    }
    Value v;
    if (!readDict(root, v, error, 0)) return std::nullopt;
    return v;
}

namespace {

// Splits "{a,b}" into its numbers; nested braces are stripped by the caller.
std::optional<std::vector<double>> numbersIn(const std::string& s) {
    std::vector<double> out;
    std::string cur;
    for (char ch : s) {
        // Dropping braces flattens the nesting: "{{1,2},{3,4}}" yields 1, 2, 3, 4.
        if (ch == '{' || ch == '}' || std::isspace(static_cast<unsigned char>(ch))) continue;
        if (ch == ',') {
            auto v = toNumber(cur);
            if (!v) return std::nullopt;
            out.push_back(*v);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last number has no comma after it, so it is converted here. An empty item fails too, as
    // in "{1,}".
    auto v = toNumber(cur);
    if (!v) return std::nullopt;
    out.push_back(*v);
    return out;
}

bool balanced(const std::string& s, int wantOpen) {
    int depth = 0, opens = 0;
    for (char ch : s) {
        if (ch == '{') {
            ++depth;
            ++opens;
        } else if (ch == '}') {
            // Fails as soon as a brace closes before it opens, so "}{" is refused although its
            // counts match.
            if (--depth < 0) return false;
        }
    }
    return depth == 0 && opens == wantOpen;
}

}  // namespace

std::optional<Vec2> parsePoint(const std::string& s) {
    if (!balanced(s, 1)) return std::nullopt;
    auto n = numbersIn(s);
    if (!n || n->size() != 2) return std::nullopt;
    return Vec2{static_cast<float>((*n)[0]), static_cast<float>((*n)[1])};
}

std::optional<Rect> parseRect(const std::string& s) {
    // Three opening braces are expected: the outer pair, the origin and the size.
    if (!balanced(s, 3)) return std::nullopt;
    auto n = numbersIn(s);
    if (!n || n->size() != 4) return std::nullopt;
    return Rect{static_cast<float>((*n)[0]), static_cast<float>((*n)[1]), static_cast<float>((*n)[2]),
                static_cast<float>((*n)[3])};
}

}  // namespace engine::plist

namespace engine::media {

std::string dirOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "a/b.plist" gives "a/", and
    // a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine::media

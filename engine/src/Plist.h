#pragma once
// A reader for the XML property lists our tools write (sheets, particles).
// Internal to the engine.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine::plist {

struct Value {
    enum class Kind { String, Integer, Real, Bool, Dict, Array, Data, Date };
    Kind kind = Kind::String;
    std::string text;  // String, Data, Date; the literal for Integer and Real
    double number = 0.0;
    bool boolean = false;
    std::map<std::string, Value> dict;
    std::vector<Value> array;

    const Value* find(const std::string& key) const;
    // A number from an integer, real, boolean or numeric string.
    std::optional<double> asNumber() const;
    std::optional<bool> asBool() const;
};

// Parses the document's top <dict> (inside <plist>, or the root). On failure
// returns nullopt and sets error to a short reason.
std::optional<Value> parse(const std::string& xml, std::string& error);

// "{x,y}" -> Vec2; "{{x,y},{w,h}}" -> Rect. nullopt when malformed.
std::optional<Vec2> parsePoint(const std::string& s);
std::optional<Rect> parseRect(const std::string& s);

}  // namespace engine::plist

namespace engine::media {
// The folder part of a path with its trailing '/', or "" for a bare name.
std::string dirOf(const std::string& path);
}  // namespace engine::media

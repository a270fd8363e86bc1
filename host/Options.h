#pragma once
// The desktop host's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    bool headless = false;
    std::optional<std::string> saveDir;
    std::optional<uint64_t> seed;
    std::optional<int64_t> clockStart;  // epoch seconds
    std::optional<std::string> script;
    std::optional<std::string> channel;
    int ads = 0;
    int metricsFlag = 0;
    std::optional<std::string> assetRoot;  // default: the executable's folder
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // "" when the command line is good
};

ParseResult parseOptions(const std::vector<std::string>& args);  // args without argv[0]
std::string usageText();

}  // namespace host

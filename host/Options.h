#pragma once
// The desktop host's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The latest --clock start: 9999-12-30 23:59:59 UTC, which leaves every time
// zone and a day of play inside the four-digit years the calendar codes hold.
inline constexpr int64_t kLastClockStart = 253402214399;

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
    // How a window is drawn: "auto" (our own renderer unless a real GPU is
    // there), "gpu" (SDL's accelerated renderer) or "software" (our own).
    // Unset: BUBBLESEA_RENDERER, else "auto".
    std::optional<std::string> renderer;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // "" when the command line is good
};

ParseResult parseOptions(const std::vector<std::string>& args);  // args without argv[0]
std::string usageText();
// True for the values --renderer takes.
bool isRendererChoice(const std::string& s);

}  // namespace host

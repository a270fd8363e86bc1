/*
 * Parses the command line into an Options value and an error text. Each word is split into a name
 * and an optional inline value, then handed to small helpers that share the loop index and the
 * result. Parsing stops at the first error, so callers must look at the error before they use the
 * options.
 */
#include "host/Options.h"

#include <charconv>
#include <limits>

namespace host {

namespace {

template <typename T>
std::optional<T> parseInteger(const std::string& s, T lo, T hi) {
    T v{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole string and lie within the limits: "12x", "+5" and " 5" are
    // refused, and so is a value too large for T. With an unsigned T "-1" is refused as well.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace

// The match is exact, case included. openWindowRenderer() compares against the same words, so a
// new choice has to be added there too.
bool isRendererChoice(const std::string& s) { return s == "auto" || s == "gpu" || s == "software"; }

std::string usageText() {
    return "usage: bubblesea [--headless] [--save-dir DIR] [--seed N] [--clock EPOCH] [--script FILE]\n"
           "                 [--channel NAME] [--ads N] [--metrics-flag 0|1] [--asset-root DIR]\n"
           "                 [--renderer auto|gpu|software] [--help] [--version]\n"
           "  --headless         no window and no sound; game time advances 1/60 s a frame, as fast as possible\n"
           "  --save-dir DIR     folder of the save files (default: the per-user preference folder)\n"
           "  --seed N           seed of the random source\n"
           "  --clock EPOCH      the clock starts at EPOCH seconds and moves with game time\n"
           "  --script FILE      run an automation script\n"
           "  --channel NAME     distribution channel reported to the game\n"
           "  --ads N            advert switch reported to the game (above 0: adverts on; default 0)\n"
           "  --metrics-flag F   flag digit of the screen report (1: leave the layout unscaled; default 0)\n"
           "  --asset-root DIR   folder holding res/ and data/ (default: the executable's folder)\n"
           "  --renderer R       how the window is drawn: auto (default; also BUBBLESEA_RENDERER), gpu\n"
           "                     (SDL's accelerated renderer) or software (our own, no GPU needed)\n"
           "  --help             print this text\n"
           "  --version          print the version\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--save-dir=a=b" gives the value "a=b". Words that do not
        // start with "--" are left whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto flag = [&](bool& target) {
            // "--headless=1" is an error rather than a way to switch the flag on.
            if (inlineValue) {
                r.error = name + " takes no value";
                return;
            }
            target = true;
        };
        // The value of an option: "--name=value" or the next word.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size()) return std::nullopt;
            // Moves the loop's own index, so the value is not read again as an option. The word is
            // taken as it stands, dashes included, which lets "--ads -1" work.
            return args[++i];
        };
        auto text = [&](std::optional<std::string>& target) {
            auto v = value();
            // "--channel=" carries an empty value and is refused like a missing one.
            if (!v || v->empty()) r.error = name + " needs a value";
            else target = *v;
        };

        if (name == "--headless") flag(o.headless);
        else if (name == "--help" || name == "-h") flag(o.help);
        else if (name == "--version") flag(o.version);
        else if (name == "--save-dir") text(o.saveDir);
        else if (name == "--script") text(o.script);
        else if (name == "--channel") text(o.channel);
        else if (name == "--asset-root") text(o.assetRoot);
        else if (name == "--renderer") {
            auto v = value();
            if (!v || !isRendererChoice(*v)) r.error = "--renderer needs auto, gpu or software";
            else o.renderer = *v;
        }
        else if (name == "--seed") {
            auto v = value();
            auto n = v ? parseInteger<uint64_t>(*v, 0, std::numeric_limits<uint64_t>::max()) : std::nullopt;
            if (!n) r.error = "--seed needs a whole number of 0 or more";
            else o.seed = *n;
        } else if (name == "--clock") {
            auto v = value();
            auto n = v ? parseInteger<int64_t>(*v, 0, kLastClockStart) : std::nullopt;
            if (!n)
                r.error = "--clock needs epoch seconds from 0 to " + std::to_string(kLastClockStart) +
                          " (the years 1970 to 9999)";
            else o.clockStart = *n;
        } else if (name == "--ads") {
            auto v = value();
            auto n = v ? parseInteger<int>(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                       : std::nullopt;
            if (!n) r.error = "--ads needs a whole number";
            else o.ads = *n;
        } else if (name == "--metrics-flag") {
            auto v = value();
            auto n = v ? parseInteger<int>(*v, 0, 1) : std::nullopt;
            if (!n) r.error = "--metrics-flag needs 0 or 1";
            else o.metricsFlag = *n;
        } else {
            // Quotes the word as typed, with any "=value" part. No value has been consumed on this
            // path, so i still points at it.
            r.error = "unknown option '" + args[i] + "'";
        }
        // Checked after every option, since the helpers can only report through r.error. Options
        // read before the error remain set; a repeated valued option keeps its last value.
        if (!r.error.empty()) return r;
    }
    return r;
}

}  // namespace host

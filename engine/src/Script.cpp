/*
 * Turns script text into checked lines, then plays them against a target frame by frame.
 * parseScript splits each line into words, checks built-ins against a table and accepts other
 * names if hasScriptCommand knows them. ScriptRunner takes the resulting lines, and each update
 * runs commands until one has to wait or the script ends, fails or quits. The runner indexes
 * arguments without checking them again, so its lines need to have passed parseScript. Touches,
 * keys, files and the clock go through ScriptTarget, whose default implementation forwards to the
 * Director and the automation functions.
 */
#include "engine/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <sstream>

#include "engine/Automation.h"
#include "engine/Director.h"

namespace engine {

namespace {

// A built-in command: its argument names (all numbers unless listed as words).
struct BuiltIn {
    const char* name;
    std::vector<const char*> params;
    bool numeric;  // every argument is a number
};

const std::vector<BuiltIn>& builtIns() {
    static const std::vector<BuiltIn> table = {
        {"wait", {"SECONDS"}, true},
        {"touch", {"X", "Y"}, true},
        {"press", {"X", "Y"}, true},
        {"move", {"X", "Y"}, true},
        {"release", {"X", "Y"}, true},
        {"drag", {"X1", "Y1", "X2", "Y2", "SECONDS"}, true},
        {"key", {"NAME"}, false},
        {"screenshot", {"PATH"}, false},
        {"dump", {"PATH"}, false},
        {"quit", {}, false},
    };
    return table;
}

const BuiltIn* findBuiltIn(const std::string& name) {
    // The pointer returned refers to an element of the static table, which is never changed after
    // it is built, so it stays valid.
    for (const auto& b : builtIns())
        if (name == b.name) return &b;
    return nullptr;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Bytes of one word an error message repeats, and of a whole message.
constexpr size_t kWordShown = 40;
constexpr size_t kMessageShown = 400;

// Escapes control bytes and cuts after `limit` bytes, at a character boundary.
std::string printable(const std::string& s, size_t limit) {
    std::string out;
    size_t i = 0;
    for (; i < s.size() && i < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    // The limit counts bytes read from s, not bytes written: a control byte uses up one but
    // appears as four characters, such as \x09 for a tab.
    if (i < s.size()) {
        // Do not leave half a UTF-8 sequence at the cut.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0xC0) out.pop_back();
        out += "... (" + std::to_string(s.size()) + " bytes)";
    }
    return out;
}

std::string usageOf(const BuiltIn& b) {
    std::string u = b.name;
    for (const char* p : b.params) u += std::string(" ") + p;
    return u;
}

// Checks one built-in line; "" when it is well formed.
std::string checkBuiltIn(const BuiltIn& b, ScriptLine& line) {
    // The count is checked first because the code below, and later the runner, index args and
    // numbers without looking at their sizes.
    if (line.args.size() != b.params.size()) {
        std::ostringstream m;
        m << "'" << b.name << "' takes " << b.params.size() << " argument"
          << (b.params.size() == 1 ? "" : "s") << " (" << usageOf(b) << "), got " << line.args.size();
        return m.str();
    }
    if (b.numeric) {
        for (const auto& a : line.args) {
            auto v = parseScriptNumber(a);
            if (!v)
                return std::string("'") + b.name + "': " + scriptWord(a) +
                       " is not a number (plain decimal, as 12 or -3.5)";
            // numbers runs parallel to args, so the five arguments of a drag put its seconds in
            // numbers[4].
            line.numbers.push_back(*v);
        }
        // SECONDS is the last parameter of both commands, so back() is the duration for either
        // one.
        if ((line.command == "wait" || line.command == "drag") && line.numbers.back() < 0.0)
            return "'" + line.command + "': seconds must not be negative";
        if ((line.command == "wait" || line.command == "drag") && line.numbers.back() > kMaxScriptWait)
            return "'" + line.command + "': at most " + std::to_string(static_cast<int>(kMaxScriptWait)) +
                   " seconds";
    }
    if (line.command == "key" && line.args[0] != "back")
        return "'key': unknown key " + scriptWord(line.args[0]) + " (known: back)";
    return {};
}

// The index i is that of the X value, with Y right after it: a drag starts at pointAt(l, 0) and
// ends at pointAt(l, 2).
Vec2 pointAt(const ScriptLine& l, size_t i) {
    return {static_cast<float>(l.numbers[i]), static_cast<float>(l.numbers[i + 1])};
}

// Game time comes from sums of float frame times; a wait of exactly N frames
// must not slip to N + 1 because of rounding.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// The scan admits one optional sign, digits and at most one point before from_chars sees the text,
// which keeps out words such as "inf" and exponents such as "1e3". Both ".5" and "5." pass, while
// "-" fails for having no digit.
std::optional<double> parseScriptNumber(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0, points = 0;
    for (size_t j = i; j < s.size(); ++j) {
        if (s[j] >= '0' && s[j] <= '9')
            ++digits;
        else if (s[j] == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    double v = 0.0;
    // Reading s[0] is valid here because at least one digit was found, so s is not empty.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);  // from_chars refuses a leading '+'
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    // A value too large for a double comes back as an error code and is refused like any other
    // malformed number.
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string scriptWord(const std::string& word) {
    std::string quoted = "'";
    quoted += printable(word, kWordShown);
    quoted += '\'';
    return quoted;
}

std::string ScriptError::text() const {
    return "script:" + std::to_string(line) + ": " + printable(message, kMessageShown);
}

// Parsing is all or nothing: the first bad line empties the result and reports its number, so a
// script with a mistake near the end does not run its beginning.
ParsedScript parseScript(const std::string& text) {
    ParsedScript out;
    // Editors may start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        // Splitting on whitespace also drops the carriage return of Windows line endings.
        auto words = splitWords(raw);
        // Only a # that begins the first word makes a comment; later in a line it is an ordinary
        // argument.
        if (words.empty() || words[0][0] == '#') continue;
        ScriptLine line;
        line.line = number;
        line.command = words[0];
        line.args.assign(words.begin() + 1, words.end());
        std::string problem;
        // Built-ins are looked up first, so a game command with the same name is never reached.
        if (const BuiltIn* b = findBuiltIn(line.command))
            problem = checkBuiltIn(*b, line);
        else if (!hasScriptCommand(line.command))
            problem = "unknown command " + scriptWord(line.command);
        if (!problem.empty()) {
            out.lines.clear();
            out.error = ScriptError{number, problem};
            return out;
        }
        out.lines.push_back(std::move(line));
    }
    return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, std::unique_ptr<ScriptTarget> target)
    : lines_(std::move(lines)), target_(std::move(target)) {
    if (!target_) target_ = makeDirectorScriptTarget();
}

void ScriptRunner::fail(int line, std::string message) {
    error_ = ScriptError{line, std::move(message)};
    state_ = State::Failed;
}

// One call may run many commands, since only an unfinished wait or drag ends the loop early. Once
// the state has left Running, further calls just return it.
ScriptRunner::State ScriptRunner::update() {
    while (state_ == State::Running) {
        if (pc_ >= lines_.size()) {
            state_ = State::Finished;
            break;
        }
        if (!runCurrent()) break;
        if (state_ == State::Running) {
            ++pc_;
            // Cleared for the next line, so that a wait or drag there takes its own start time.
            started_ = false;
        }
    }
    return state_;
}

// False means the same line must run again on the next update. True means it is done, even when it
// failed; the failure shows in state_, which keeps update from moving on.
bool ScriptRunner::runCurrent() {
    const ScriptLine& l = lines_[pc_];
    const std::string& c = l.command;
    if (c == "wait") {
        if (!started_) {
            started_ = true;
            startTime_ = target_->now();
        }
        // The time is measured from when the line was first reached: started at 2.0, a wait of 0.5
        // ends once the clock shows 2.5. A wait of 0 passes at once.
        return target_->now() + kTimeEpsilon >= startTime_ + l.numbers[0];
    }
    if (c == "drag") {
        Vec2 from = pointAt(l, 0), to = pointAt(l, 2);
        double duration = l.numbers[4];
        if (!started_) {
            started_ = true;
            startTime_ = target_->now();
            target_->touchBegan(from);
            if (duration > 0.0) return false;  // the moves start on the next frame
        }
        // With no duration the code falls through to here on the first call, so began, moved and
        // ended all happen in one update.
        double elapsed = target_->now() - startTime_;
        double f = duration > 0.0 ? elapsed / duration : 1.0;
        // f is the share of the drag completed, so the last move lands exactly on the end point
        // even when a frame overshoots it.
        if (f + kTimeEpsilon >= 1.0) {
            target_->touchMoved(to);
            target_->touchEnded(to);
            return true;
        }
        // For a two-second drag from x 100 to x 300, half a second in gives f = 0.25 and x = 150.
        target_->touchMoved(from + (to - from) * static_cast<float>(f));
        return false;
    }
    if (c == "touch") {
        target_->touchBegan(pointAt(l, 0));
        target_->touchEnded(pointAt(l, 0));
    } else if (c == "press") {
        target_->touchBegan(pointAt(l, 0));
    } else if (c == "move") {
        target_->touchMoved(pointAt(l, 0));
    } else if (c == "release") {
        target_->touchEnded(pointAt(l, 0));
    } else if (c == "key") {
        // The argument needs no look here, as checkBuiltIn accepts only "back".
        target_->keyBack();
    } else if (c == "screenshot" || c == "dump") {
        std::string why = c == "dump" ? target_->dump(l.args[0]) : target_->screenshot(l.args[0]);
        if (!why.empty()) fail(l.line, c + " " + scriptWord(l.args[0]) + ": " + why);
    } else if (c == "quit") {
        state_ = State::Quit;
    } else {
        // found starts out true, so a target has to clear it to report an unknown name; otherwise
        // a non-empty string is the failure.
        bool found = true;
        std::string why = target_->gameCommand(c, l.args, found);
        if (!found)
            fail(l.line, "unknown command " + scriptWord(c));
        else if (!why.empty())
            fail(l.line, why);
    }
    return true;
}

namespace {

// Holds no state of its own: every instance acts on the same Director, and now() is its game time,
// which is what waits and drags are measured in.
class DirectorTarget : public ScriptTarget {
public:
    double now() override { return Director::instance().getTime(); }
    void touchBegan(Vec2 p) override { Director::instance().touchBegan(p); }
    void touchMoved(Vec2 p) override { Director::instance().touchMoved(p); }
    void touchEnded(Vec2 p) override { Director::instance().touchEnded(p); }
    void keyBack() override { Director::instance().keyBack(); }
    std::string screenshot(const std::string& path) override { return saveScreenshot(path); }
    std::string dump(const std::string& path) override { return writeDump(path); }
    std::string gameCommand(const std::string& name, const std::vector<std::string>& args,
                            bool& found) override {
        return runScriptCommand(name, args, found);
    }
};

}  // namespace

std::unique_ptr<ScriptTarget> makeDirectorScriptTarget() {
    return std::make_unique<DirectorTarget>();
}

}  // namespace engine

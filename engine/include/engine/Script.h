#pragma once
// Automation scripts: one command a line, run in game time by the frame loop.
//
//   wait SECONDS                 touch X Y (began and ended at one point)
//   press X Y / move X Y / release X Y
//   drag X1 Y1 X2 Y2 SECONDS     (press, a move every frame along the line, release)
//   key NAME                     (back)
//   screenshot PATH / dump PATH / quit
//
// plus the commands the game registers (registerScriptCommand). Coordinates
// are design space. Blank lines and lines starting with '#' are skipped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

struct ScriptLine {
    int line = 0;                   // 1-based line number in the file
    std::string command;
    std::vector<std::string> args;  // the words after the command, as written
    std::vector<double> numbers;    // the numeric arguments of built-in commands
};

struct ScriptError {
    int line = 0;
    std::string message;
    // "script:LINE: message", control bytes escaped and the whole kept short.
    std::string text() const;
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::optional<ScriptError> error;  // the first bad line; `lines` is then empty
};

// The one number rule of every script command, built-in or the game's: plain
// decimal, an optional sign, digits with at most one point ("12", "-3.5",
// ".5"); no hexadecimal, no exponent, no inf or nan.
std::optional<double> parseScriptNumber(const std::string& word);

// A word of the script as error messages show it: in quotes, cut after a few
// dozen bytes, control bytes written as \xNN, so that a bad line cannot flood
// or drive the terminal.
std::string scriptWord(const std::string& word);

// The longest wait (and drag) a script may ask for, in game seconds.
inline constexpr double kMaxScriptWait = 3600.0;

// Checks every line up front: built-in commands get their argument count and
// numbers checked; any other name must be a registered game command (its
// arguments are the game's to check when it runs).
ParsedScript parseScript(const std::string& text);

// What a script acts on. The default target is the Director, the current
// renderer and the dump; tests substitute their own.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual double now() = 0;  // game seconds
    virtual void touchBegan(Vec2 p) = 0;
    virtual void touchMoved(Vec2 p) = 0;
    virtual void touchEnded(Vec2 p) = 0;
    virtual void keyBack() = 0;
    // "" on success, else the reason (the script stops with it).
    virtual std::string screenshot(const std::string& path) = 0;
    virtual std::string dump(const std::string& path) = 0;
    // A registered game command; sets found = false when there is none.
    virtual std::string gameCommand(const std::string& name, const std::vector<std::string>& args,
                                    bool& found) = 0;
};
std::unique_ptr<ScriptTarget> makeDirectorScriptTarget();

class ScriptRunner {
public:
    enum class State { Running, Finished, Quit, Failed };

    ScriptRunner(std::vector<ScriptLine> lines, std::unique_ptr<ScriptTarget> target);

    // Runs every command that is due at the target's current time, up to the
    // first one that has to wait for game time to pass. The frame loop calls
    // it once a frame, after stepping the Director.
    State update();

    State state() const { return state_; }
    bool done() const { return state_ != State::Running; }
    // 0 when the script quit or ran to its end, 2 when a line failed.
    int exitCode() const { return state_ == State::Failed ? 2 : 0; }
    const std::optional<ScriptError>& error() const { return error_; }

private:
    // True when the command finished; false when it waits for a later frame.
    bool runCurrent();
    void fail(int line, std::string message);

    std::vector<ScriptLine> lines_;
    std::unique_ptr<ScriptTarget> target_;
    size_t pc_ = 0;
    State state_ = State::Running;
    std::optional<ScriptError> error_;
    bool started_ = false;  // the current waiting command has begun
    double startTime_ = 0.0;
};

}  // namespace engine

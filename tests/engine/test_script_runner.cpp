/*
 * Checks automation scripts in two halves: parseScript turns text into lines or into its first
 * error, and ScriptRunner plays those lines over time. Harness joins the two, handing the parsed
 * lines to a runner whose target is a Recorder. That target writes every action to a log and has a
 * clock that moves only when the test moves it. Each frame advances the clock first and then
 * updates the runner, so the results do not depend on real time. Game commands live in a global
 * registry and must be registered before the text that uses them is parsed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Automation.h"
#include "engine/Script.h"

using engine::parseScript;
using engine::ScriptRunner;
using engine::Vec2;

namespace {

TEST(ScriptParse, GoodLinesKeepTheirNumbersAndLineNumbers) {
    auto p = parseScript("# header\n"
                         "\n"
                         "   wait 0.5\r\n"
                         "touch 240 -12.5\n"
                         "drag 1 2 3 4 +0\n"
                         "\t# indented comment\n"
                         "key back\n"
                         "screenshot /tmp/a.png\n"
                         "quit\n");
    // The streamed message is evaluated only when the assertion fails, so error is set whenever it
    // is read here.
    ASSERT_FALSE(p.error) << p.error->text();
    ASSERT_EQ(p.lines.size(), 6u);
    EXPECT_EQ(p.lines[0].line, 3);
    EXPECT_EQ(p.lines[0].numbers, std::vector<double>{0.5});
    EXPECT_EQ(p.lines[1].numbers, (std::vector<double>{240, -12.5}));
    EXPECT_EQ(p.lines[2].numbers, (std::vector<double>{1, 2, 3, 4, 0}));
    EXPECT_EQ(p.lines[3].line, 7);
    EXPECT_EQ(p.lines[4].args, std::vector<std::string>{"/tmp/a.png"});
    EXPECT_EQ(p.lines[5].command, "quit");
}

TEST(ScriptParse, FirstBadLineIsReportedWithItsNumberAndNothingIsKept) {
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", 2, "unknown command 'jump'"},
        {"touch 1\n", 1, "takes 2 arguments"},
        {"press 1 2 3\n", 1, "takes 2 arguments"},
        {"wait\n", 1, "takes 1 argument "},
        {"move 1 y\n", 1, "'y' is not a number"},
        {"release 1e999 0\n", 1, "not a number"},  // overflows to infinity
        {"wait nan\n", 1, "not a number"},
        {"touch 1,5 2\n", 1, "not a number"},
        {"wait -1\n", 1, "must not be negative"},
        {"drag 0 0 1 1 -0.5\n", 1, "must not be negative"},
        {"key escape\n", 1, "unknown key"},
        {"dump\n", 1, "takes 1 argument"},
        {"screenshot a b\n", 1, "takes 1 argument"},
        {"quit 0\n", 1, "takes 0 arguments"},
        {"wait 1\n\n# x\nwait 2 3\nbogus\n", 4, "takes 1 argument"},
        // One decimal rule: no hexadecimal, no exponent, no second point or sign.
        {"wait 0x10\n", 1, "not a number"},
        {"touch 4e0 1\n", 1, "not a number"},
        {"move 1.2.3 0\n", 1, "not a number"},
        {"move +-1 0\n", 1, "not a number"},
        {"wait inf\n", 1, "not a number"},
        {"wait 1e308\n", 1, "not a number"},
        // A wait that could never end in a run.
        {"wait 3600.5\n", 1, "at most 3600 seconds"},
        {"drag 0 0 1 1 99999999999\n", 1, "at most 3600 seconds"},
    };
    for (const auto& c : cases) {
        auto p = parseScript(c.text);
        ASSERT_TRUE(p.error) << c.text;
        EXPECT_EQ(p.error->line, c.line) << c.text;
        EXPECT_NE(p.error->message.find(c.fragment), std::string::npos) << c.text << " -> " << p.error->message;
        // rfind with position 0 can match only at the start, so this tests the prefix of the text.
        EXPECT_EQ(p.error->text().rfind("script:" + std::to_string(c.line) + ": ", 0), 0u);
        // Good lines before the bad one are thrown away as well, so no script can run halfway up
        // to its mistake.
        EXPECT_TRUE(p.lines.empty());
    }
}

TEST(ScriptParse, NumberRuleIsTheSameForTheGamesCommands) {
    using engine::parseScriptNumber;
    const std::pair<const char*, double> good[] = {{"12", 12}, {"-3.5", -3.5}, {"+0", 0}, {".5", 0.5}, {"7.", 7}};
    for (const auto& [text, v] : good) EXPECT_EQ(parseScriptNumber(text), v) << text;
    // The last entry is a digit of another script: only ASCII digits count. Spaces are refused as
    // well, so a caller has to split the words first.
    for (const char* bad : {"", "-", ".", "0x4", "4e0", "1E2", "inf", "nan", " 1", "1 ", "١"})
        EXPECT_FALSE(parseScriptNumber(bad)) << bad;
}

TEST(ScriptParse, ByteOrderMarkIsSkippedAndErrorsShowAShortPrintableWord) {
    auto p = parseScript("\xEF\xBB\xBFwait 1\n");
    ASSERT_FALSE(p.error) << p.error->text();
    EXPECT_EQ(p.lines.at(0).command, "wait");

    // A 10 MB word with control bytes (a terminal escape) comes back short and inert.
    std::string word = "\x1b[2J" + std::string(10 << 20, 'z');
    // The word is tried as an argument and as a command, since each brings a different error
    // message that has to shorten it.
    for (const std::string& text : {"wait " + word + "\n", word + "\n"}) {
        p = parseScript(text);
        ASSERT_TRUE(p.error);
        std::string shown = p.error->text();
        EXPECT_LT(shown.size(), 200u);
        // The doubled backslash looks for the four visible characters \x1b, while the next check
        // makes sure the raw byte itself is gone.
        EXPECT_NE(shown.find("\\x1b[2J"), std::string::npos) << shown;
        EXPECT_EQ(shown.find('\x1b'), std::string::npos);
        EXPECT_NE(shown.find("bytes)"), std::string::npos) << shown;
    }
}

TEST(ScriptParse, RegisteredGameCommandsPassWithAnyArguments) {
    engine::registerScriptCommand("testlevel", [](const std::vector<std::string>&) { return std::string(); });
    auto p = parseScript("testlevel 7 extra words\n");
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.lines[0].args, (std::vector<std::string>{"7", "extra", "words"}));
    // Registering null takes the command away, so the parser refuses the word again and later
    // tests find the registry as it was.
    engine::registerScriptCommand("testlevel", nullptr);
    EXPECT_TRUE(parseScript("testlevel 7\n").error);
}

// Records what the runner does, on a clock the test moves by hand.
struct Recorder : engine::ScriptTarget {
    double t = 0.0;
    std::vector<std::string> log;
    // An empty text means success for both of these. A test sets one to make that command fail.
    std::string screenshotError;
    std::string gameError;

    // One fixed decimal turns positions into text that can be compared exactly, hiding tiny
    // floating point differences in a drag.
    static std::string at(const char* what, Vec2 p) {
        char buf[64];
        snprintf(buf, sizeof buf, "%s %.1f %.1f", what, p.x, p.y);
        return buf;
    }
    double now() override { return t; }
    void touchBegan(Vec2 p) override { log.push_back(at("began", p)); }
    void touchMoved(Vec2 p) override { log.push_back(at("moved", p)); }
    void touchEnded(Vec2 p) override { log.push_back(at("ended", p)); }
    void keyBack() override { log.push_back("back"); }
    std::string screenshot(const std::string& path) override {
        log.push_back("screenshot " + path);
        return screenshotError;
    }
    std::string dump(const std::string& path) override {
        log.push_back("dump " + path);
        return {};
    }
    std::string gameCommand(const std::string& name, const std::vector<std::string>& args, bool& found) override {
        // Only "aim" is known to this target. The log keeps the first argument alone.
        found = name == "aim";
        log.push_back(name + (args.empty() ? "" : " " + args[0]));
        return gameError;
    }
};

struct Harness {
    // A plain pointer for looking at the log. The runner owns the Recorder, so rec is valid only
    // as long as this Harness.
    Recorder* rec;
    ScriptRunner runner;
    // Takes over r, which must come from new and must not be deleted by the test.
    explicit Harness(const std::string& text, Recorder* r = new Recorder)
        : rec(r), runner(lines(text), std::unique_ptr<engine::ScriptTarget>(r)) {}
    static std::vector<engine::ScriptLine> lines(const std::string& text) {
        // Registered before parsing, or the parser would refuse the word. The function given here
        // only makes the name known; the runs below are answered by Recorder::gameCommand.
        engine::registerScriptCommand("aim", [](const std::vector<std::string>&) { return std::string(); });
        auto p = parseScript(text);
        EXPECT_FALSE(p.error) << p.error->text();
        return p.lines;
    }
    // One frame of 1/60 s, then the runner's turn, as in the frame loop.
    ScriptRunner::State frame() {
        rec->t += 1.0 / 60.0;
        return runner.update();
    }
};

TEST(ScriptRun, WaitsInGameTimeThenRunsTheRestInOneFrame) {
    Harness h("wait 0.5\ntouch 10 20\nkey back\ndump d.json\n");
    int frames = 0;
    // Counts the frames that end still running. The wait starts in frame 1 and is over in frame
    // 31, 30/60 s later, and that frame also runs the three other commands.
    while (h.frame() == ScriptRunner::State::Running) {
        ++frames;
        ASSERT_LT(frames, 1000);
    }
    // The wait starts on the first frame and takes exactly 30 frames of 1/60 s.
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(h.rec->log, (std::vector<std::string>{"began 10.0 20.0", "ended 10.0 20.0", "back", "dump d.json"}));
    EXPECT_EQ(h.runner.state(), ScriptRunner::State::Finished);
    EXPECT_EQ(h.runner.exitCode(), 0);
}

TEST(ScriptRun, DragPressesMovesEveryFrameAlongTheLineAndReleasesAtTheEnd) {
    Harness h("drag 0 0 60 30 0.05\n");
    h.frame();  // press
    h.frame();
    h.frame();
    // The drag takes 0.05 s, or three frames after the press: a third of the way is (20, 10), two
    // thirds (40, 20), and the last frame both moves to the end and releases.
    EXPECT_EQ(h.frame(), ScriptRunner::State::Finished);
    EXPECT_EQ(h.rec->log, (std::vector<std::string>{"began 0.0 0.0", "moved 20.0 10.0", "moved 40.0 20.0",
                                                    "moved 60.0 30.0", "ended 60.0 30.0"}));
}

TEST(ScriptRun, ZeroLengthDragIsPressAndReleaseInOneFrame) {
    Harness h("drag 5 5 9 9 0\nquit\n");
    EXPECT_EQ(h.frame(), ScriptRunner::State::Quit);
    // Even with no time to travel there is one move to the end point before the release, and quit
    // runs in the same frame.
    EXPECT_EQ(h.rec->log, (std::vector<std::string>{"began 5.0 5.0", "moved 9.0 9.0", "ended 9.0 9.0"}));
}

TEST(ScriptRun, QuitStopsBeforeTheRest) {
    Harness h("press 1 1\nquit\nrelease 1 1\n");
    EXPECT_EQ(h.frame(), ScriptRunner::State::Quit);
    EXPECT_EQ(h.runner.exitCode(), 0);
    EXPECT_EQ(h.rec->log, std::vector<std::string>{"began 1.0 1.0"});
    EXPECT_EQ(h.frame(), ScriptRunner::State::Quit);  // stays done
    EXPECT_EQ(h.rec->log.size(), 1u);
}

TEST(ScriptRun, FailingCommandStopsTheRunWithItsLineAndExitCode2) {
    {
        auto* rec = new Recorder;
        rec->gameError = "no level 99";
        Harness h("wait 0\naim 99\ntouch 1 1\n", rec);
        // A wait of 0 ends in the frame it starts, so the failing command is reached at once.
        EXPECT_EQ(h.frame(), ScriptRunner::State::Failed);
        EXPECT_EQ(h.runner.exitCode(), 2);
        EXPECT_EQ(h.runner.error()->text(), "script:2: no level 99");
        // The touch after the failure is never sent. Reading rec is fine here because h, which
        // owns it, lives until the end of the block.
        EXPECT_EQ(rec->log, std::vector<std::string>{"aim 99"});
    }
    {
        auto* rec = new Recorder;
        rec->screenshotError = "cannot save the picture";
        Harness h("\nscreenshot /nope/x.png\nquit\n", rec);
        EXPECT_EQ(h.frame(), ScriptRunner::State::Failed);
        EXPECT_EQ(h.runner.error()->line, 2);
        EXPECT_NE(h.runner.error()->message.find("cannot save the picture"), std::string::npos);
    }
}

}  // namespace

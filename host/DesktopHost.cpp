/*
 * Answers the game's host calls on a desktop by appending a JSON line for each recorded call to a
 * log file. One command code also sets metricsPending_, and the next beginFrame() turns that into
 * a call back into the game. Several requests before that frame get one answer.
 */
#include "host/DesktopHost.h"

#include <fstream>

#include "engine/Files.h"
#include "engine/Platform.h"
#include "foundation/InfoConst.h"

namespace host {

DesktopHost::DesktopHost(int ads, int metricsFlag, std::function<std::pair<int, int>()> outputSize)
    : ads_(ads), metricsFlag_(metricsFlag), outputSize_(std::move(outputSize)) {}

std::string DesktopHost::logPath() const {
    return engine::FileUtils::instance().writablePath() + "host-events.log";
}

void DesktopHost::record(const std::string& call, nlohmann::ordered_json args) {
    // Members in the order a reader expects them: when, what, with what.
    nlohmann::ordered_json line;
    line["time"] = engine::nowSeconds();
    line["call"] = call;
    line["args"] = std::move(args);
    // Opened in append mode for each record and closed on return, so lines of earlier runs stay in
    // the file.
    std::ofstream out(logPath(), std::ios::app | std::ios::binary);
    // The replace handler keeps text that is not valid UTF-8 from making dump() throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out && !logFailed_) {
        logFailed_ = true;  // once: a read-only save folder must not flood the log
        engine::logLine("host: cannot append to " + logPath());
    }
}

void DesktopHost::hostCommand(int code) {
    record("hostCommand", nlohmann::ordered_json::array({code}));
    if (code == game::sdkType.phoneMetrics) metricsPending_ = true;
    // The pause, more-games, login and other commands have no desktop
    // counterpart beyond the record above.
}

void DesktopHost::testTallySelfEvent(const std::string& id) {
    record("testTallySelfEvent", nlohmann::ordered_json::array({id}));
}

void DesktopHost::testAndroidActiveCount(int code) {
    record("testAndroidActiveCount", nlohmann::ordered_json::array({code}));
}

void DesktopHost::showAdsWithScene(const std::string& name) {
    record("showAdsWithScene", nlohmann::ordered_json::array({name}));
}

long long DesktopHost::metricsCode() const {
    // For 5 March 2024 with flag 1 this gives 202403051.
    return static_cast<long long>(engine::today().code()) * 10 + metricsFlag_;
}

void DesktopHost::beginFrame() {
    if (!metricsPending_) return;
    // Cleared before the game is called, so a request made inside that call waits for the next
    // frame.
    metricsPending_ = false;
    auto [w, h] = outputSize_ ? outputSize_() : std::pair<int, int>{480, 800};
    long long code = metricsCode();
    record("androidFbLoginSuc", nlohmann::ordered_json::array({code, w, h}));
    game::androidFbLoginSuc(code, w, h);
}

}  // namespace host

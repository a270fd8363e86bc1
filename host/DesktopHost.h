#pragma once
// The desktop host's side of the game's host bridge. Nothing goes over a
// network: adverts, usage events and the more-games page are recorded as
// JSON lines in "host-events.log" in the writable directory.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Host.h"

namespace host {

class DesktopHost : public game::HostApi {
public:
    // outputSize gives the drawing area's size in pixels when the screen
    // report is sent.
    DesktopHost(int ads, int metricsFlag, std::function<std::pair<int, int>()> outputSize);

    void hostCommand(int code) override;
    void testTallySelfEvent(const std::string& id) override;
    void testAndroidActiveCount(int code) override;
    int getAdsServerConfig() override { return ads_; }
    void showAdsWithScene(const std::string& name) override;

    // Called at the start of every frame: answers a screen-metrics request
    // made during the previous frame. The answer waits a frame because the
    // game asks in the middle of its start-up.
    void beginFrame();

    // The date-and-flag code of the screen report: yyyymmdd * 10 + flag.
    long long metricsCode() const;
    std::string logPath() const;

private:
    void record(const std::string& call, nlohmann::ordered_json args);

    int ads_;
    int metricsFlag_;
    std::function<std::pair<int, int>()> outputSize_;
    bool metricsPending_ = false;
    bool logFailed_ = false;
};

}  // namespace host

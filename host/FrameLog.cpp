/*
 * Writes one tab-separated line per frame to a file named in the environment, and does nothing
 * when no file is open. frameStart() must come before frameEnd(), which writes the start time kept
 * in start_.
 */
#include "host/FrameLog.h"

#include <cstdlib>
#include <ctime>

namespace host {

namespace {

double clockSeconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

FrameLog::FrameLog() {
    const char* path = std::getenv("BUBBLESEA_FRAME_LOG");
    if (!path || !*path) return;
    // An existing file is emptied; a failed open leaves the log off.
    out_ = std::fopen(path, "w");
    if (out_) std::fprintf(out_, "frame\tstart\tend\tcpu\tscene\tdrawn\tpixels\n");
}

FrameLog::~FrameLog() {
    if (out_) std::fclose(out_);
}

void FrameLog::frameStart() {
    if (out_) start_ = clockSeconds(CLOCK_REALTIME);
}

void FrameLog::frameEnd(const std::string& scene, bool drawn, long long changedPixels) {
    if (!out_) return;
    const double end = clockSeconds(CLOCK_REALTIME);
    std::fprintf(out_, "%ld\t%.6f\t%.6f\t%.6f\t%s\t%d\t%lld\n", frame_++, start_, end,
                 clockSeconds(CLOCK_PROCESS_CPUTIME_ID), scene.c_str(), drawn ? 1 : 0, drawn ? changedPixels : 0);
    // Flushed here so finished frames survive a killed process.
    std::fflush(out_);
}

}  // namespace host

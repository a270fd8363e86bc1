#pragma once
// A line per frame for the benchmark script: when the frame started and
// ended (wall clock, so that it lines up with the moment the script started
// the process), the process's CPU time, the running scene, whether the
// frame was drawn and how many pixels were redrawn. Off unless BUBBLESEA_FRAME_LOG names a file.
#include <cstdio>
#include <string>

namespace host {

class FrameLog {
public:
    FrameLog();  // opens the file named by BUBBLESEA_FRAME_LOG, if any
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;
    bool on() const { return out_ != nullptr; }
    void frameStart();
    // drawn: something was drawn and presented this frame; changedPixels:
    // the size of the areas redrawn.
    void frameEnd(const std::string& scene, bool drawn, long long changedPixels);

private:
    std::FILE* out_ = nullptr;
    double start_ = 0;
    long frame_ = 0;
};

}  // namespace host

#pragma once
// The background music loops: a small step sequencer with scales, chords,
// melodies, bass lines and drum patterns.

#include <map>
#include <string>

#include "Dsp.h"

namespace assetgen::music {

struct Recipe {
    int bars;  // the loop is this many 4/4 bars; the tempo follows from its length
    double minBpm, maxBpm;
    void (*render)(dsp::Track& t, double secondsPerStep);  // a sixteenth note per step
};

const std::map<std::string, Recipe>& recipes();

}  // namespace assetgen::music

#pragma once
// Ready-made instruments over the building blocks, shared by effects and music.

#include "Dsp.h"

namespace assetgen::inst {

using dsp::Track;

void kick(Track& t, double at, double amp, double pitch = 1.0);
void snare(Track& t, double at, double amp, uint32_t seed = 3);
void hat(Track& t, double at, double amp, bool open = false, uint32_t seed = 9);
void shaker(Track& t, double at, double amp, uint32_t seed = 13);
void tom(Track& t, double at, double freq, double amp);
void clap(Track& t, double at, double amp, uint32_t seed = 17);

// Struck tones: a small glass/celesta bell, a bright chime, metal plate, a music-box tine.
void chime(Track& t, double at, double freq, double amp, double decay = 0.35);
void glass(Track& t, double at, double freq, double amp, double decay = 0.5);
void metal(Track& t, double at, double freq, double amp, double decay = 0.4);
void marimba(Track& t, double at, double freq, double amp, double decay = 0.25);

// A filtered noise burst, optionally sweeping its band between two centres.
void whoosh(Track& t, double at, double len, double fromHz, double toHz, double amp, double q = 1.5,
            uint32_t seed = 21);

// A short sine whose pitch falls quickly: the bubble "bloop".
void bloop(Track& t, double at, double fromHz, double toHz, double len, double amp);

// A plain synth note with a given wave and envelope.
void note(Track& t, double at, double len, dsp::Wave w, double freq, double amp, dsp::Adsr env,
          double lowpass = 0.0);

}  // namespace assetgen::inst

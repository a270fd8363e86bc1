/*
 * Turns a few parameters into ready-made drum, bell and synth sounds by filling in voices or
 * partials and passing them to dsp::addVoice or dsp::addBell. Every function adds to the caller's
 * track at a start time in seconds and keeps no state of its own, so calls can overlap freely.
 * Noise sounds use fixed or passed seeds.
 */
#include "Instruments.h"

namespace assetgen::inst {

using dsp::Adsr;
using dsp::Voice;
using dsp::Wave;

// The pitch factor scales both ends of the sweep but not the click. A factor of 1.4 gives 210 down
// to 63 Hz.
void kick(Track& t, double at, double amp, double pitch) {
    Voice body{.wave = Wave::Sine, .f0 = 150.0 * pitch, .f1 = 45.0 * pitch, .glideTime = 0.12,
               .env = {0.001, 0.32, 0.0, 0.03}, .amp = amp};
    dsp::addVoice(t, at, 0.28, body);
    Voice click{.wave = Wave::Noise, .env = {0.0005, 0.012, 0.0, 0.005}, .amp = amp * 0.35,
                .lp0 = 3000.0, .seed = 31};
    dsp::addVoice(t, at, 0.01, click);
}

void snare(Track& t, double at, double amp, uint32_t seed) {
    Voice tone{.wave = Wave::Triangle, .f0 = 210.0, .f1 = 160.0, .env = {0.001, 0.09, 0.0, 0.02},
               .amp = amp * 0.5};
    dsp::addVoice(t, at, 0.08, tone);
    Voice rattle{.wave = Wave::Noise, .env = {0.001, 0.16, 0.0, 0.04}, .amp = amp * 0.7, .lp0 = 7000.0,
                 .hp0 = 900.0, .seed = seed};
    dsp::addVoice(t, at, 0.14, rattle);
}

void hat(Track& t, double at, double amp, bool open, uint32_t seed) {
    // One value sets both the decay and the held length, so an open hat is just a longer closed
    // one.
    double len = open ? 0.18 : 0.035;
    Voice v{.wave = Wave::Noise, .env = {0.0005, len, 0.0, 0.02}, .amp = amp, .hp0 = 6000.0, .seed = seed};
    dsp::addVoice(t, at, len, v);
}

void shaker(Track& t, double at, double amp, uint32_t seed) {
    Voice v{.wave = Wave::Noise, .env = {0.012, 0.05, 0.0, 0.02}, .amp = amp, .lp0 = 9000.0, .hp0 = 4500.0,
            .seed = seed};
    dsp::addVoice(t, at, 0.06, v);
}

// freq is the pitch the drum settles on; it starts half as high again, so 90 Hz begins at 135.
void tom(Track& t, double at, double freq, double amp) {
    Voice v{.wave = Wave::Sine, .f0 = freq * 1.5, .f1 = freq, .glideTime = 0.06,
            .env = {0.001, 0.3, 0.0, 0.05}, .amp = amp};
    dsp::addVoice(t, at, 0.25, v);
    Voice skin{.wave = Wave::Noise, .env = {0.001, 0.03, 0.0, 0.01}, .amp = amp * 0.2, .lp0 = 2500.0,
               .seed = 41};
    dsp::addVoice(t, at, 0.03, skin);
}

void clap(Track& t, double at, double amp, uint32_t seed) {
    // A clap is a few quick bursts of band-passed noise.
    for (int i = 0; i < 3; ++i) {
        Voice v{.wave = Wave::Noise, .env = {0.0005, 0.02, 0.0, 0.005}, .amp = amp * 0.8, .bp0 = 1400.0,
                .bpQ = 1.2, .seed = seed + uint32_t(i)};
        dsp::addVoice(t, at + i * 0.011, 0.015, v);
    }
    Voice tail{.wave = Wave::Noise, .env = {0.001, 0.15, 0.0, 0.03}, .amp = amp, .bp0 = 1200.0, .bpQ = 1.0,
               .seed = seed + 7};
    dsp::addVoice(t, at + 0.033, 0.12, tail);
}

void chime(Track& t, double at, double freq, double amp, double decay) {
    // Partials are ratio, level and decay. Higher ones are quieter and shorter, so the tone
    // mellows as it rings.
    dsp::addBell(t, at, freq,
                 {{1.0, 1.0, decay}, {2.0, 0.45, decay * 0.6}, {3.0, 0.22, decay * 0.4}, {4.2, 0.12, decay * 0.25}},
                 amp);
}

void glass(Track& t, double at, double freq, double amp, double decay) {
    dsp::addBell(t, at, freq,
                 {{1.0, 1.0, decay}, {2.76, 0.5, decay * 0.5}, {5.4, 0.28, decay * 0.3}, {8.93, 0.14, decay * 0.2}},
                 amp, 0.001);
}

void metal(Track& t, double at, double freq, double amp, double decay) {
    // The ratios are not whole numbers, which gives the clang. At 420 Hz with decay 0.3 the top
    // partial is about 2491 Hz and lasts 0.06.
    dsp::addBell(t, at, freq,
                 {{1.0, 1.0, decay},
                  {1.48, 0.7, decay * 0.8},
                  {2.32, 0.55, decay * 0.6},
                  {3.17, 0.4, decay * 0.45},
                  {4.41, 0.3, decay * 0.3},
                  {5.93, 0.2, decay * 0.2}},
                 amp, 0.0008);
}

void marimba(Track& t, double at, double freq, double amp, double decay) {
    dsp::addBell(t, at, freq, {{1.0, 1.0, decay}, {3.93, 0.25, decay * 0.2}, {9.2, 0.06, decay * 0.08}}, amp,
                 0.003);
}

void whoosh(Track& t, double at, double len, double fromHz, double toHz, double amp, double q, uint32_t seed) {
    Voice v{.wave = Wave::Noise, .env = {len * 0.35, len * 0.6, 0.0, len * 0.2}, .amp = amp, .bp0 = fromHz,
            .bp1 = toHz, .bpQ = q, .seed = seed};
    // Held for 80 percent of len, with the release filling the other 20, so the sound spans len in
    // total.
    dsp::addVoice(t, at, len * 0.8, v);
}

void bloop(Track& t, double at, double fromHz, double toHz, double len, double amp) {
    Voice v{.wave = Wave::Sine, .f0 = fromHz, .f1 = toHz, .env = {0.002, len, 0.0, len * 0.3}, .amp = amp};
    dsp::addVoice(t, at, len, v);
}

void note(Track& t, double at, double len, Wave w, double freq, double amp, Adsr env, double lowpass) {
    Voice v{.wave = w, .f0 = freq, .env = env, .amp = amp, .lp0 = lowpass};
    dsp::addVoice(t, at, len, v);
}

}  // namespace assetgen::inst

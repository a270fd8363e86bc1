#pragma once
// The synthesiser's building blocks: oscillators, envelopes, filters, a noise
// source, voices written into a sample buffer, echo and reverb, and levels.

#include <cstdint>
#include <vector>

namespace assetgen::dsp {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay, sustain level and release, in seconds. The release starts at
// the note's end, so a voice sounds for its duration plus the release.
struct Adsr {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};
double adsrAt(const Adsr& env, double t, double noteLen);

// Deterministic white noise, so that every build writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
    double next();  // uniform in [-1, 1]
private:
    uint32_t state_;
};

class OnePole {
public:
    // Cut-off in Hz; a value at or above Nyquist passes everything.
    double lowpass(double x, double cutoff);
    double highpass(double x, double cutoff);
private:
    double lp_ = 0.0;
};

// Chamberlin state-variable filter, for resonant sweeps (wah, whoosh).
class Svf {
public:
    struct Out { double low, band, high; };
    Out run(double x, double cutoff, double q);
private:
    double low_ = 0.0, band_ = 0.0;
};

// Band-limited (polyBLEP) oscillator with a running phase, so pitch can glide.
class Osc {
public:
    explicit Osc(Wave w, double duty = 0.5, uint32_t seed = 7) : wave_(w), duty_(duty), noise_(seed) {}
    double next(double freq);
private:
    Wave wave_;
    double duty_;
    double phase_ = 0.0;
    double tri_ = 0.0;
    Noise noise_;
};

// One note of a voice. Frequencies glide from f0 to f1 exponentially over the
// note (glideTime, or the whole note when 0). lp (two-pole) and hp (one-pole)
// cut-offs of 0 are off; they can also glide (lp1/hp1, 0 = no glide).
struct Voice {
    Wave wave = Wave::Sine;
    double f0 = 440.0, f1 = 0.0;
    double glideTime = 0.0;
    Adsr env;
    double amp = 0.5;
    double duty = 0.5;
    double vibRate = 0.0, vibDepth = 0.0;  // depth in semitones
    double lp0 = 0.0, lp1 = 0.0;
    double hp0 = 0.0, hp1 = 0.0;
    double bp0 = 0.0, bp1 = 0.0, bpQ = 2.0;  // resonant band-pass instead of the raw wave
    double fm = 0.0, fmRatio = 1.0;          // sine FM: index and modulator ratio
    double drive = 0.0;                      // soft saturation amount
    uint32_t seed = 11;
};

// A buffer of mono samples. When circular, writes past the end wrap to the
// start, so that a music loop's tails land at its beginning.
struct Track {
    std::vector<double> s;
    bool circular = false;
    explicit Track(double seconds, bool circ = false);
    void add(long i, double v);
    double seconds() const { return double(s.size()) / kRate; }
};

void addVoice(Track& t, double start, double len, const Voice& v);

// Inharmonic bell / metal: partials at ratios with their own decay times.
struct Partial { double ratio, amp, decay; };
void addBell(Track& t, double start, double freq, const std::vector<Partial>& partials,
             double amp, double attack = 0.002);

// Karplus-Strong plucked string, for soft marimba/harp-like notes.
void addPluck(Track& t, double start, double len, double freq, double amp, double damping,
              uint32_t seed = 5);

void echo(Track& t, double delay, double feedback, double mix);
// Small Schroeder reverb. For a circular track the effect wraps, keeping the loop seamless.
void reverb(Track& t, double roomSize, double damping, double mix);
void lowpassAll(Track& t, double cutoff);
void highpassAll(Track& t, double cutoff);

// Short raised-cosine fades at the ends, so no sound starts or stops on a step.
void fadeEnds(Track& t, double fadeIn, double fadeOut);

// Loudness: the highest RMS over 50 ms windows, and the peak.
double loudness(const std::vector<double>& s);
double peak(const std::vector<double>& s);
// loudness() as heard: deep content counts less.
double weightedLoudness(const std::vector<double>& s);
// Scales to the target loudness while keeping the peak under the ceiling.
void normalise(std::vector<double>& s, double targetLoudness, double peakCeiling);

double midiToHz(double note);

}  // namespace assetgen::dsp

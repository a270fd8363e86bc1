/*
 * Synthesises mono sound in three stages: voices, bells and plucks are added into a Track, effects
 * then rewrite the whole track, and the level functions measure and scale its samples. Effects
 * only reach what is already in the buffer, so notes have to be added before them. Oscillators,
 * filters and the noise source carry state from one sample to the next, so each signal needs its
 * own object, fed in time order. Pitches and cut-offs may change per sample because the state, not
 * the elapsed time, carries the waveform on.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace assetgen::dsp {

// The release starts from whatever level the note had reached, so a note shorter than its attack
// does not jump. With an attack of 0.1 and a length of 0.05 it falls from 0.5, not from 1.
double adsrAt(const Adsr& env, double t, double noteLen) {
    if (t < 0.0) return 0.0;
    auto held = [&](double u) {
        if (u < env.attack) return env.attack > 0.0 ? u / env.attack : 1.0;
        double d = u - env.attack;
        // Without a decay the level drops straight to sustain. Otherwise the gap to sustain is
        // down to e^-5, about 0.7 %, after decay seconds.
        if (env.decay <= 0.0) return env.sustain;
        // Exponential decay sounds natural for struck and plucked things.
        return env.sustain + (1.0 - env.sustain) * std::exp(-5.0 * d / env.decay);
    };
    if (t < noteLen) return held(t);
    if (env.release <= 0.0) return 0.0;
    double r = (t - noteLen) / env.release;
    if (r >= 1.0) return 0.0;
    // The linear factor takes the exponential tail exactly to zero.
    return held(noteLen) * std::exp(-4.0 * r) * (1.0 - r);
}

// The state must never be 0, since xorshift would then stay at 0; the constructor replaces a zero
// seed with 1.
double Noise::next() {
    // xorshift32: cheap, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The divisor is half the largest 32-bit value, so that value maps to exactly 1 and the
    // smallest state, 1, to just above -1.
    return double(state_) / 2147483647.5 - 1.0;
}

double OnePole::lowpass(double x, double cutoff) {
    if (cutoff >= kRate * 0.5) {
        // Keep the state following the input, so a cut-off sweeping back down continues without a
        // jump.
        lp_ = x;
        return x;
    }
    // The share of the gap closed per sample. At 1000 Hz it is about 0.25, so a step from 0 to 1
    // gives 0.25 first.
    double a = 1.0 - std::exp(-2.0 * kPi * std::max(cutoff, 1.0) / kRate);
    lp_ += a * (x - lp_);
    return lp_;
}

// Subtracts the low part, and so advances the same state as lowpass; use one object for one of the
// two only. At or above Nyquist the result is 0.
double OnePole::highpass(double x, double cutoff) { return x - lowpass(x, cutoff); }

Svf::Out Svf::run(double x, double cutoff, double q) {
    // Two passes per sample keep the filter stable up to about a third of the rate.
    double fc = std::clamp(cutoff, 20.0, kRate / 3.2);
    // The rate is doubled here because the loop runs twice per sample. A higher q means less
    // damping and a sharper resonance.
    double f = 2.0 * std::sin(kPi * fc / (2.0 * kRate));
    double damp = 1.0 / std::max(q, 0.5);
    double high = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        low_ += f * band_;
        high = x - low_ - damp * band_;
        band_ += f * high;
    }
    return {low_, band_, high};
}

namespace {
// Correction for a step of height 2 at phase 0, spread over one sample either side. It runs from 0
// up to 1 before the step and from -1 back to 0 after it, so a jump passes through the middle
// instead of aliasing. A dt of 0 takes neither branch, so nothing divides by it.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double Osc::next(double freq) {
    double dt = std::clamp(freq / kRate, 0.0, 0.5);
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine: out = std::sin(2.0 * kPi * phase_); break;
        case Wave::Saw: out = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt); break;
        case Wave::Square: {
            out = phase_ < duty_ ? 1.0 : -1.0;
            out += polyBlep(phase_, dt);
            // Shifts the phase so that the falling edge sits at 0: with duty 0.25, phase 0.25
            // becomes 1.0 and wraps to 0. The added 1 keeps the fmod argument from going negative.
            out -= polyBlep(std::fmod(phase_ + 1.0 - duty_, 1.0), dt);
            break;
        }
        case Wave::Triangle: {
            // The integral of a band-limited square; the leak keeps it centred.
            double sq = (phase_ < 0.5 ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
            // Half a cycle adds up to 4 * 0.5 = 2, the full swing from -1 to 1, whatever the
            // frequency.
            tri_ = 0.998 * tri_ + 4.0 * dt * sq;
            out = tri_;
            break;
        }
        case Wave::Noise: out = noise_.next(); break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return out;
}

// At least one sample, so the modulo in add never divides by zero.
Track::Track(double seconds, bool circ) : s(size_t(std::max(1.0, std::round(seconds * kRate))), 0.0), circular(circ) {}

// Mixes into what is there. In a plain track, samples outside the buffer are dropped, so callers
// need not clip. In a circular one of 100 samples, index -3 lands on 97.
void Track::add(long i, double v) {
    long n = long(s.size());
    if (circular) {
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    s[size_t(i)] += v;
}

namespace {
// Moves by equal ratios in equal times, as pitch is heard: halfway from 200 to 800 is 400. A
// target of 0 means no glide, and after span the value stays at b.
double glide(double a, double b, double t, double span) {
    if (b <= 0.0 || a <= 0.0 || span <= 0.0) return a;
    double u = std::clamp(t / span, 0.0, 1.0);
    return a * std::pow(b / a, u);
}
}  // namespace

// Each sample passes through source, band-pass, low-pass, high-pass, drive and envelope, in that
// order. The envelope comes last so that the amount of saturation does not change as the note
// fades. Pitch glides over glideTime or the note length, while the filters glide over the note
// plus its release.
void addVoice(Track& t, double start, double len, const Voice& v) {
    double total = len + v.env.release;
    long n = long(total * kRate);
    long first = long(std::lround(start * kRate));
    Osc osc(v.wave, v.duty, v.seed);
    OnePole lp, lp2, hp;
    Svf bp;
    double phase = 0.0, modPhase = 0.0;
    double span = v.glideTime > 0.0 ? v.glideTime : len;
    // Scales the saturated signal so that an input of 1 still gives 1: drive only bends the curve
    // in between.
    double driveNorm = v.drive > 0.0 ? std::tanh(1.0 + v.drive) : 1.0;
    for (long i = 0; i < n; ++i) {
        double tt = double(i) / kRate;
        double f = glide(v.f0, v.f1, tt, span);
        if (v.vibDepth > 0.0) f *= std::pow(2.0, v.vibDepth * std::sin(2.0 * kPi * v.vibRate * tt) / 12.0);
        double x;
        if (v.fm > 0.0) {
            // FM replaces the oscillator, so wave and duty have no effect here. Both phases are
            // accumulated, which keeps the wave continuous while the pitch moves.
            x = std::sin(2.0 * kPi * phase + v.fm * std::sin(2.0 * kPi * modPhase));
            phase += f / kRate;
            modPhase += f * v.fmRatio / kRate;
            phase -= std::floor(phase);
            modPhase -= std::floor(modPhase);
        } else {
            x = osc.next(f);
        }
        if (v.bp0 > 0.0) x = bp.run(x, glide(v.bp0, v.bp1, tt, total), v.bpQ).band;
        if (v.lp0 > 0.0) {
            // Two poles: one alone leaves saws and squares too buzzy.
            double fc = glide(v.lp0, v.lp1, tt, total);
            x = lp2.lowpass(lp.lowpass(x, fc), fc);
        }
        if (v.hp0 > 0.0) x = hp.highpass(x, glide(v.hp0, v.hp1, tt, total));
        if (v.drive > 0.0) x = std::tanh(x * (1.0 + v.drive)) / driveNorm;
        t.add(first + i, x * v.amp * adsrAt(v.env, tt, len));
    }
}

void addBell(Track& t, double start, double freq, const std::vector<Partial>& partials, double amp,
             double attack) {
    long first = long(std::lround(start * kRate));
    for (const Partial& p : partials) {
        double f = freq * p.ratio;
        if (f >= kRate * 0.45) continue;  // above what the file can hold
        // After seven decay times a partial is down to e^-7, below 0.1 % of its level, and can
        // stop unheard.
        long n = long(p.decay * 7.0 * kRate);
        // Stops at the end of a plain track to save work; a circular one needs the full tail so
        // that it can wrap.
        if (!t.circular) n = std::min(n, long(t.s.size()) - first);
        for (long i = 0; i < n; ++i) {
            double tt = double(i) / kRate;
            double e = std::exp(-tt / p.decay) * (attack > 0.0 ? std::min(1.0, tt / attack) : 1.0);
            t.add(first + i, amp * p.amp * e * std::sin(2.0 * kPi * f * tt));
        }
    }
}

// A burst of noise one period long circulates in a delay line and is smoothed on every trip, so
// high harmonics die first. At 440 Hz the line holds 50 samples. A damping nearer 1 rings longer.
void addPluck(Track& t, double start, double len, double freq, double amp, double damping, uint32_t seed) {
    int period = std::max(2, int(std::lround(kRate / freq)));
    std::vector<double> line(static_cast<size_t>(period), 0.0);
    Noise noise(seed);
    OnePole soften;
    for (double& x : line) x = soften.lowpass(noise.next(), freq * 6.0);
    double mean = 0.0;
    for (double x : line) mean += x;
    mean /= period;
    // Remove the offset: the averaging below does not smooth a constant away, so it would linger
    // under the note.
    for (double& x : line) x -= mean;
    long first = long(std::lround(start * kRate));
    long n = long(len * kRate);
    long fadeLen = std::max(1L, long(0.01 * kRate));
    double prev = 0.0;
    for (long i = 0; i < n; ++i) {
        size_t k = size_t(i % period);
        double x = line[k];
        // The string may still be ringing when len runs out, so the last 10 ms ramp down to avoid
        // a click.
        double fade = i > n - fadeLen ? double(n - i) / fadeLen : 1.0;
        t.add(first + i, amp * x * fade);
        line[k] = damping * 0.5 * (x + prev);
        prev = x;
    }
}

namespace {
// Runs a stateful effect over the track. A circular track is fed twice and
// the second pass kept, so the effect's tail from the loop's end reaches its start.
template <typename Fn>
void process(Track& t, Fn&& fn) {
    size_t n = t.s.size();
    std::vector<double> dry = t.s;
    // The first pass only fills the effect's delay lines and filter state; its output is dropped.
    if (t.circular) {
        for (size_t i = 0; i < n; ++i) fn(dry[i]);
        for (size_t i = 0; i < n; ++i) t.s[i] = fn(dry[i]);
    } else {
        for (size_t i = 0; i < n; ++i) t.s[i] = fn(dry[i]);
    }
}
}  // namespace

// Feedback also scales the first echo. With feedback 0.5 and mix 0.4, an impulse of 1 returns as
// 0.2, then 0.1, before the filter dulls each repeat further. Keep feedback below 1 so that the
// echoes die out.
void echo(Track& t, double delay, double feedback, double mix) {
    size_t d = size_t(std::max(1.0, delay * kRate));
    std::vector<double> line(d, 0.0);
    size_t pos = 0;
    OnePole tone;
    process(t, [&](double x) {
        double wet = line[pos];
        line[pos] = tone.lowpass((x + wet) * feedback, 4000.0);
        pos = (pos + 1) % d;
        return x + mix * wet;
    });
}

void reverb(Track& t, double roomSize, double damping, double mix) {
    struct Comb {
        std::vector<double> buf;
        size_t pos = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> buf;
        size_t pos = 0;
    };
    // Delays in samples, tuned to kRate: 558 is about 25 ms. The lengths differ so that the
    // repeats do not pile up at the same moments.
    const int combLens[] = {558, 594, 638, 678, 722, 760};
    const int apLens[] = {278, 220, 171};
    std::vector<Comb> combs;
    for (int len : combLens) combs.push_back({std::vector<double>(size_t(len), 0.0)});
    std::vector<AllPass> aps;
    for (int len : apLens) aps.push_back({std::vector<double>(size_t(len), 0.0)});
    process(t, [&](double x) {
        double in = x * 0.2;
        double sum = 0.0;
        for (Comb& c : combs) {
            double y = c.buf[c.pos];
            // A low-pass inside the loop: higher damping makes the tail lose its treble sooner.
            // roomSize is the loop gain and must stay below 1 for the tail to decay.
            c.store = y * (1.0 - damping) + c.store * damping;
            c.buf[c.pos] = in + c.store * roomSize;
            c.pos = (c.pos + 1) % c.buf.size();
            sum += y;
        }
        // The all-passes run in series on the sum of the combs and thicken its separate echoes
        // into a denser tail.
        for (AllPass& a : aps) {
            double b = a.buf[a.pos];
            double y = -sum + b;
            a.buf[a.pos] = sum + b * 0.5;
            a.pos = (a.pos + 1) % a.buf.size();
            sum = y;
        }
        return x + mix * sum;
    });
}

void lowpassAll(Track& t, double cutoff) {
    OnePole f;
    process(t, [&](double x) { return f.lowpass(x, cutoff); });
}

void highpassAll(Track& t, double cutoff) {
    OnePole f;
    process(t, [&](double x) { return f.highpass(x, cutoff); });
}

// Fades are capped at the track length, and a fade of 0 skips its loop, so there is no division by
// zero. The first and last samples become exactly 0; on a very short track the two fades overlap
// and multiply.
void fadeEnds(Track& t, double fadeIn, double fadeOut) {
    size_t n = t.s.size();
    size_t a = std::min(n, size_t(fadeIn * kRate));
    size_t b = std::min(n, size_t(fadeOut * kRate));
    for (size_t i = 0; i < a; ++i) t.s[i] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(a));
    for (size_t i = 0; i < b; ++i) t.s[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(b));
}

double loudness(const std::vector<double>& s) {
    const size_t win = size_t(0.05 * kRate), hop = win / 2;
    double best = 0.0;
    for (size_t start = 0; start < s.size(); start += hop) {
        size_t end = std::min(s.size(), start + win);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i) sum += s[i] * s[i];
        // Short sounds are measured over the full window, so a tiny click
        // does not count as loud as a long tone.
        best = std::max(best, std::sqrt(sum / double(win)));
        // Any later window would cover only a part of this one.
        if (end == s.size()) break;
    }
    return best;
}

double peak(const std::vector<double>& s) {
    double p = 0.0;
    for (double x : s) p = std::max(p, std::fabs(x));
    return p;
}

double weightedLoudness(const std::vector<double>& s) {
    // The ear hears deep sounds as quieter: measure through a gentle high-pass.
    std::vector<double> w(s.size());
    OnePole hp;
    for (size_t i = 0; i < s.size(); ++i) w[i] = hp.highpass(s[i], 150.0);
    return loudness(w);
}

// Silence is left untouched. The peak limit can win over the loudness target, so a spiky sound may
// end up quieter than asked.
void normalise(std::vector<double>& s, double targetLoudness, double peakCeiling) {
    double loud = weightedLoudness(s);
    double pk = peak(s);
    if (loud <= 0.0 || pk <= 0.0) return;
    // Allow the peaks some headroom past the ceiling, then round them off with
    // a soft knee: sharp sounds keep their weight without clipping.
    double g = std::min(targetLoudness / loud, peakCeiling * 1.5 / pk);
    double knee = peakCeiling * 0.75;
    double room = peakCeiling - knee;
    for (double& x : s) {
        double y = x * g;
        double a = std::fabs(y);
        // Above the knee the curve starts with slope 1, so it joins smoothly, and flattens towards
        // the ceiling. With a ceiling of 0.9 the knee is 0.675, and a peak scaled to 1.35 comes
        // out at about 0.899.
        if (a > knee) y = std::copysign(knee + room * std::tanh((a - knee) / room), y);
        x = y;
    }
}

// Note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz. Fractions give pitches between
// semitones.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace assetgen::dsp

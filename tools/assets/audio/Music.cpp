/*
 * Renders looped-style background tunes from compact text and chord tables. Each renderer walks
 * its bars in order, turns a melody string into timed notes with parseBar, and adds chords, bass
 * and drums for the same bar, with Clock converting bar and sixteenth into seconds. Lead parts
 * that need their own echo or reverb go to a separate track, which is mixed in before the final
 * reverb. The renderers are reached through the table returned by recipes().
 */
#include "Music.h"

#include <sstream>
#include <vector>

#include "Instruments.h"

namespace assetgen::music {

using dsp::Adsr;
using dsp::Track;
using dsp::Voice;
using dsp::Wave;

namespace {

// Semitone offsets within one octave. A melody degree counts from 0, so degree 2 is the third note
// of the scale.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};

// A chord by its root (semitones above the key) and its third.
struct Chord {
    int root;
    bool minor;
    // Builds a root-position triad from base. For key 65 with base 53, the chord {9, true} gives
    // 62, 65 and 69, which is D minor.
    std::vector<int> tones(int base) const { return {base + root, base + root + (minor ? 3 : 4), base + root + 7}; }
};

// Both step and len count sixteenths, and step is measured from the start of the bar.
struct Note {
    int step, len;
    int midi;  // -1 for a rest
};

int degreeToMidi(int key, const std::vector<int>& scale, int degree) {
    int n = int(scale.size());
    // Rounds down for negative degrees, because plain integer division rounds towards zero and
    // would give a negative index. With seven notes, degree -1 gives octave -1 and index 6; in the
    // minor key on 62 that is 62 - 12 + 10 = 60.
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int idx = degree - octave * n;
    return key + 12 * octave + scale[size_t(idx)];
}

// One bar of melody as "degree:sixteenths" tokens; "r" is a rest and a
// trailing '#' raises the note a semitone (the leading note of a minor key).
std::vector<Note> parseBar(const std::string& text, int key, const std::vector<int>& scale) {
    // The step advances for rests too, so "2:4 4:4 7:6 6:2" yields steps 0, 4, 8 and 14. The
    // lengths are not checked against 16, so each bar string must add up by itself. std::stoi
    // throws if a degree or length is not a number.
    std::vector<Note> out;
    std::istringstream in(text);
    std::string tok;
    int step = 0;
    while (in >> tok) {
        size_t colon = tok.find(':');
        std::string deg = tok.substr(0, colon);
        int len = std::stoi(tok.substr(colon + 1));
        int midi = -1;
        if (deg != "r") {
            bool sharp = !deg.empty() && deg.back() == '#';
            if (sharp) deg.pop_back();
            midi = degreeToMidi(key, scale, std::stoi(deg)) + (sharp ? 1 : 0);
        }
        out.push_back({step, len, midi});
        step += len;
    }
    return out;
}

struct Clock {
    double step;  // seconds per sixteenth
    // With a step of 0.125 s, bar 1 and sixteenth 4 give 20 * 0.125 = 2.5 s.
    double at(int bar, double s) const { return (bar * 16 + s) * step; }
};

// Sixteen-step drum pattern: one character per step, '.' for none.
void drumBar(Track& t, const Clock& c, int bar, const std::string& pattern, char hitChar,
             void (*hit)(Track&, double, double), double amp) {
    // Stops at 16 steps or at the end of a shorter pattern. hitChar must be a lower-case letter,
    // since subtracting 32 yields its upper-case form in ASCII; other characters are silent.
    for (int s = 0; s < 16 && s < int(pattern.size()); ++s) {
        if (pattern[size_t(s)] == hitChar) hit(t, c.at(bar, s), amp);
        else if (pattern[size_t(s)] == char(hitChar - 32)) hit(t, c.at(bar, s), amp * 1.4);  // upper case: accent
    }
}

// These wrappers are needed because default arguments are not part of a function's type, so
// inst::kick and the others do not fit the three-parameter pointer that drumBar takes.
void kickHit(Track& t, double at, double amp) { inst::kick(t, at, amp); }
void snareHit(Track& t, double at, double amp) { inst::snare(t, at, amp); }
void hatHit(Track& t, double at, double amp) { inst::hat(t, at, amp); }
void openHatHit(Track& t, double at, double amp) { inst::hat(t, at, amp, true); }
void shakerHit(Track& t, double at, double amp) { inst::shaker(t, at, amp); }
void clapHit(Track& t, double at, double amp) { inst::clap(t, at, amp); }

// --- world map: calm and cheerful, F major, marimba and soft pads ---------

void renderMap(Track& t, double step) {
    // The step comes from the caller, and nearly all positions below are built from it, so the
    // tune follows the tempo. Envelope times are in plain seconds and do not.
    Clock c{step};
    const int key = 65;  // F4
    // One chord for each bar. This table, the melody array and the loop count of 12 must stay the
    // same length, as they are indexed by bar without a check.
    const std::vector<Chord> chords = {{0, false}, {9, true}, {5, false}, {7, false}, {0, false}, {9, true},
                                       {2, true},  {7, false}, {5, false}, {7, false}, {0, false}, {0, false}};
    const char* melody[] = {
        "2:4 4:4 7:6 6:2",     "5:4 4:4 2:8",     "3:4 5:4 7:4 5:4",     "4:12 r:4",
        "2:4 4:4 7:4 9:4",     "8:4 7:2 5:2 4:8", "1:4 3:4 5:4 7:4",     "6:8 4:4 r:4",
        "5:2 7:2 5:2 3:2 5:8", "4:2 6:2 8:2 6:2 4:8", "2:4 1:2 0:2 2:4 4:4", "0:12 r:4",
    };
    for (int bar = 0; bar < 12; ++bar) {
        for (const Note& n : parseBar(melody[bar], key, kMajor)) {
            if (n.midi < 0) continue;
            double at = c.at(bar, n.step);
            // Longer notes ring longer: 4 sixteenths give a decay of 0.47 s and 12 give 0.71.
            inst::marimba(t, at, dsp::midiToHz(n.midi), 0.32, 0.35 + 0.03 * n.len);
            Voice soft{.wave = Wave::Triangle, .f0 = dsp::midiToHz(n.midi), .env = {0.01, 0.2, 0.4, 0.12},
                       .amp = 0.09};
            dsp::addVoice(t, at, n.len * step * 0.9, soft);
        }
        const Chord& ch = chords[size_t(bar)];
        for (int m : ch.tones(key - 12)) {
            Voice pad{.wave = Wave::Triangle, .f0 = dsp::midiToHz(m), .env = {0.35, 0.0, 1.0, 0.6}, .amp = 0.055,
                      .vibRate = 4.5, .vibDepth = 0.05, .lp0 = 1800.0};
            // The pad is let go 0.3 s before the bar ends but takes 0.6 s to fade, so it overlaps
            // the next bar's slow attack and the chords melt together. The step must be long
            // enough to keep this length positive.
            dsp::addVoice(t, c.at(bar, 0), 16 * step - 0.3, pad);
        }
        // A light strum on the offbeats keeps the calm tune cheerful.
        for (int s = 2; s < 16; s += 4) {
            int k = 0;
            for (int m : ch.tones(key - 12)) {
                // k delays each string by 12 ms, which turns the chord into a strum, and also
                // gives the three strings different seeds. They sound an octave above the pad.
                dsp::addPluck(t, c.at(bar, s) + 0.012 * k, step * 1.8, dsp::midiToHz(m + 12), 0.07, 0.996,
                              uint32_t(bar * 16 + s + k));
                ++k;
            }
        }
        // Bass: root then fifth, on the first and third beats.
        int root = key - 24 + ch.root;
        // For the second bar, root is 65 - 24 + 9 = 50, so the bass plays 50 and then 57. Holding
        // 7 of the 8 steps leaves a short gap between notes.
        for (int half = 0; half < 2; ++half) {
            Voice bass{.wave = Wave::Sine, .f0 = dsp::midiToHz(root + (half ? 7 : 0)),
                       .env = {0.01, 0.5, 0.5, 0.12}, .amp = 0.3};
            dsp::addVoice(t, c.at(bar, half * 8), 7 * step, bass);
            // A quiet triangle copy at the same pitch adds overtones, so the sine bass can still
            // be heard on small speakers.
            Voice body = bass;
            body.wave = Wave::Triangle;
            body.amp = 0.1;
            dsp::addVoice(t, c.at(bar, half * 8), 7 * step, body);
        }
        drumBar(t, c, bar, "k.........k.....", 'k', kickHit, 0.35);
        drumBar(t, c, bar, "..s...s...s...s.", 's', shakerHit, 0.18);
        drumBar(t, c, bar, "....c.......c...", 'c', clapHit, 0.12);
    }
    dsp::reverb(t, 0.78, 0.35, 0.35);
}

// --- levels: bright and moving, G major, square lead, offbeat stabs ---------

void renderLevel(Track& t, double step) {
    Clock c{step};
    const int key = 67;  // G4
    const std::vector<Chord> chords = {{0, false}, {7, false}, {9, true}, {5, false}, {0, false}, {7, false},
                                       {5, false}, {7, false}, {9, true}, {5, false}, {0, false}, {7, false},
                                       {9, true},  {5, false}, {2, true}, {7, false}};
    const char* melody[] = {
        "4:2 4:2 2:2 4:4 7:2 r:2 7:2", "6:2 4:2 1:2 4:4 6:2 8:4",  "5:2 7:2 9:4 7:2 5:2 2:4", "3:4 5:2 7:2 5:6 r:2",
        "4:2 4:2 2:2 4:4 7:2 9:4",     "8:2 6:2 4:2 6:4 8:2 11:4", "10:4 9:2 7:2 5:4 3:4",    "4:6 6:2 8:8",
        "9:2 r:2 9:2 7:2 9:4 12:4",    "10:2 r:2 10:2 9:2 7:8",    "7:2 9:2 11:4 9:2 7:2 4:4", "6:4 8:4 11:8",
        "9:2 7:2 5:2 7:2 9:4 7:4",     "10:2 9:2 7:2 5:2 3:8",     "5:4 3:4 1:4 3:4",         "4:8 r:8",
    };
    // The lead has its own track so that the echo below repeats the melody alone and does not blur
    // the bass and drums.
    Track lead(t.seconds(), true);
    for (int bar = 0; bar < 16; ++bar) {
        for (const Note& n : parseBar(melody[bar], key, kMajor)) {
            if (n.midi < 0) continue;
            Voice v{.wave = Wave::Square, .f0 = dsp::midiToHz(n.midi), .env = {0.005, 0.12, 0.55, 0.06},
                    .amp = 0.13, .duty = 0.3, .vibRate = 5.5, .vibDepth = 0.08, .lp0 = 3800.0};
            dsp::addVoice(lead, c.at(bar, n.step), n.len * step * 0.85, v);
            // The chime doubles the melody an octave up but goes straight into t, so it gets no
            // echo.
            inst::chime(t, c.at(bar, n.step), dsp::midiToHz(n.midi + 12), 0.07, 0.15);
        }
        const Chord& ch = chords[size_t(bar)];
        // Offbeat chord stabs and a quiet rising arpeggio.
        std::vector<int> tones = ch.tones(key - 12);
        // Steps 2, 6, 10 and 14 lie halfway between the beats, which gives the stabs their offbeat
        // push.
        for (int s = 2; s < 16; s += 4)
            for (int m : tones)
                inst::note(t, c.at(bar, s), step * 1.2, Wave::Saw, dsp::midiToHz(m), 0.045, {0.003, 0.08, 0.3, 0.05},
                           2600.0);
        // Indexes into the three chord tones, once per beat. In the first bar the notes are 67,
        // 71, 74 and 71.
        const int arp[] = {0, 1, 2, 1};
        for (int s = 0; s < 16; ++s)
            inst::marimba(t, c.at(bar, s), dsp::midiToHz(tones[size_t(arp[s % 4])] + 12), 0.05, 0.12);
        // Bass: eighth notes bouncing between the root and its octave.
        int root = key - 24 + ch.root;
        // The octave falls on every fourth eighth note, at steps 6 and 14. In the first bar that
        // gives 43, 43, 43, 55, and the same again.
        for (int s = 0; s < 16; s += 2) {
            int m = root + ((s / 2) % 4 == 3 ? 12 : 0);
            Voice b{.wave = Wave::Saw, .f0 = dsp::midiToHz(m), .env = {0.004, 0.15, 0.4, 0.04}, .amp = 0.22,
                    .lp0 = 700.0};
            dsp::addVoice(t, c.at(bar, s), step * 1.6, b);
        }
        // Every fourth bar, starting with index 3, gets busier kick and snare patterns to lead
        // into the next phrase.
        bool fill = bar % 4 == 3;
        drumBar(t, c, bar, fill ? "k.....k.k.k.k..." : "k.....k.k.......", 'k', kickHit, 0.42);
        drumBar(t, c, bar, fill ? "....s.......s.ss" : "....s.......s...", 's', snareHit, 0.3);
        drumBar(t, c, bar, "h.h.h.h.h.h.h...", 'h', hatHit, 0.1);
        drumBar(t, c, bar, "..............o.", 'o', openHatHit, 0.09);
    }
    // A delay of three sixteenths, tied to step, keeps the repeats in rhythm at any tempo. It has
    // to run before the mix, while the lead is still separate.
    dsp::echo(lead, step * 3, 0.3, 0.35);
    // lead was created with the duration of t, so the two are added sample by sample. The reverb
    // that follows then covers both.
    for (size_t i = 0; i < t.s.size(); ++i) t.s[i] += lead.s[i];
    dsp::reverb(t, 0.7, 0.4, 0.22);
}

// --- boss: tense and fast, D harmonic minor, driving sixteenth bass ---------

void renderBoss(Track& t, double step) {
    Clock c{step};
    const int key = 62;  // D4
    const std::vector<Chord> chords = {{0, true}, {0, true}, {8, false}, {10, false}, {0, true}, {0, true},
                                       {5, true}, {7, false}, {8, false}, {10, false}, {0, true}, {7, false},
                                       {5, true}, {7, false}, {0, true},  {7, false}};
    // Shared by the bars at index 0, 4 and 14. Its last note, -1#, is degree -1 at 60 raised to
    // 61, a semitone below the key note 62.
    const char* riff = "0:2 0:1 0:1 2:2 0:2 3:2 2:2 0:2 -1#:2";
    const char* melody[] = {
        riff,
        "0:2 4:2 5:2 4:2 3:2 2:2 3:2 4:2",
        "5:4 4:2 5:2 7:4 5:4",
        "6:4 5:2 6:2 8:6 r:2",
        riff,
        "0:2 4:2 5:2 7:2 9:4 7:4",
        "10:4 9:2 7:2 5:4 3:4",
        "4:4 6#:4 8:4 6#:4",
        "12:2 11:2 9:2 7:2 5:4 7:4",
        "13:4 12:2 11:2 10:8",
        "7:2 9:2 11:2 14:2 11:2 9:2 7:4",
        "6#:4 4:4 1:4 -1#:4",
        "3:2 5:2 7:2 10:2 7:2 5:2 3:4",
        "4:2 6#:2 8:2 11:2 8:2 6#:2 4:4",
        riff,
        "4:4 r:2 4:2 6#:4 8:4",
    };
    Track lead(t.seconds(), true);
    for (int bar = 0; bar < 16; ++bar) {
        // kMinor is the natural minor scale; the harmonic minor's raised seventh comes from the
        // '#' marks in the melody strings.
        for (const Note& n : parseBar(melody[bar], key, kMinor)) {
            if (n.midi < 0) continue;
            double f = dsp::midiToHz(n.midi);
            Voice v{.wave = Wave::Saw, .f0 = f, .env = {0.004, 0.1, 0.6, 0.04}, .amp = 0.1, .lp0 = 2600.0,
                    .drive = 0.8};
            dsp::addVoice(lead, c.at(bar, n.step), n.len * step * 0.9, v);
            // Tuned 0.3 percent above the saw, about 5 cents. At 440 Hz that is 441.3, so the two
            // beat slowly and the lead sounds wider.
            Voice sq{.wave = Wave::Square, .f0 = f * 1.003, .env = {0.004, 0.1, 0.5, 0.04}, .amp = 0.06,
                     .duty = 0.5, .lp0 = 2000.0};
            dsp::addVoice(lead, c.at(bar, n.step), n.len * step * 0.9, sq);
        }
        const Chord& ch = chords[size_t(bar)];
        for (int m : ch.tones(key - 12)) {
            Voice pad{.wave = Wave::Saw, .f0 = dsp::midiToHz(m), .env = {0.08, 0.0, 1.0, 0.2}, .amp = 0.04,
                      .lp0 = 900.0};
            // The 0.2 s release starts 0.15 s before the bar ends, so neighbouring chords overlap
            // by only 0.05 s and the changes stay sharp.
            dsp::addVoice(t, c.at(bar, 0), 16 * step - 0.15, pad);
        }
        // Bass: relentless sixteenths, the octave on every fourth.
        int root = key - 24 + ch.root;
        for (int s = 0; s < 16; ++s) {
            // The octave falls on steps 3, 7, 11 and 15. Each note is held for 75 percent of its
            // step, which keeps the sixteenths distinct.
            int m = root + (s % 4 == 3 ? 12 : 0);
            Voice b{.wave = Wave::Saw, .f0 = dsp::midiToHz(m), .env = {0.003, 0.08, 0.35, 0.03}, .amp = 0.2,
                    .lp0 = 850.0, .drive = 0.6};
            dsp::addVoice(t, c.at(bar, s), step * 0.75, b);
        }
        bool fill = bar % 8 == 7;
        drumBar(t, c, bar, "k...k...k...k.k.", 'k', kickHit, 0.45);
        drumBar(t, c, bar, fill ? "....s.......ssss" : "....s.......s...", 's', snareHit, 0.3);
        // The capitals at steps 2, 6, 10 and 14 play at 0.06 * 1.4 = 0.084, accenting the
        // offbeats.
        drumBar(t, c, bar, "hhHhhhHhhhHhhhHh", 'h', hatHit, 0.06);
        if (bar % 4 == 0) inst::tom(t, c.at(bar, 0), 55.0, 0.35);
    }
    // The lead gets this reverb and then passes through the final one with the rest of the mix, so
    // it sits in a larger space than the bass and drums.
    dsp::reverb(lead, 0.6, 0.4, 0.2);
    for (size_t i = 0; i < t.s.size(); ++i) t.s[i] += lead.s[i];
    dsp::reverb(t, 0.6, 0.5, 0.15);
}

}  // namespace

// Built once on the first call and then shared. The first number in each entry equals the count of
// bars its renderer draws, 12, 16 and 16, so both must change together.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"map_calm", {12, 70.0, 120.0, renderMap}},
        {"level_bright", {16, 105.0, 150.0, renderLevel}},
        {"boss_tense", {16, 135.0, 190.0, renderBoss}},
    };
    return table;
}

}  // namespace assetgen::music

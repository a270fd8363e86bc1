/*
 * Synthesises one-shot sound effects as plain functions that add short voices to a track passed in
 * by the caller. Each recipe layers oscillator, noise and instrument sounds, with start times and
 * lengths in seconds. Where echo or reverb is used, it comes last on its track so that it covers
 * everything drawn before it. Recipes that name the len parameter scale or place parts by it,
 * while those that leave it unnamed keep fixed timings. The functions have internal linkage, so
 * callers reach them through the name table returned by recipes().
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Instruments.h"

namespace assetgen::fx {

using dsp::Adsr;
using dsp::Track;
using dsp::Voice;
using dsp::Wave;
using namespace inst;

namespace {

// Takes a double so that fractional notes work: bossArrive passes 33.13 to sit slightly above note
// 33.
double hz(double midi) { return dsp::midiToHz(midi); }

// --- interface -----------------------------------------------------------

void menuClick(Track& t, double) {
    // Pitches here are plain Hz, not note numbers; the square gives the edge of the click and the
    // marimba its short ring.
    note(t, 0.0, 0.02, Wave::Square, 1180.0, 0.35, {0.001, 0.03, 0.0, 0.02}, 5000.0);
    marimba(t, 0.0, 1760.0, 0.3, 0.05);
}

// Two falling notes, 81 then 76. The second starts at 0.05, just after the first has been held for
// 0.04 s.
void menuBack(Track& t, double) {
    note(t, 0.0, 0.04, Wave::Triangle, hz(81), 0.5, {0.002, 0.05, 0.3, 0.03});
    note(t, 0.05, 0.05, Wave::Triangle, hz(76), 0.5, {0.002, 0.06, 0.2, 0.04});
}

void menuSoft(Track& t, double) { marimba(t, 0.0, hz(76), 0.6, 0.12); }

void menuBlip(Track& t, double) {
    // The sweep upwards from 600 to 950 Hz needs a Voice of its own, because note() sets only a
    // start frequency.
    Voice v{.wave = Wave::Triangle, .f0 = 600.0, .f1 = 950.0, .env = {0.002, 0.06, 0.2, 0.03}, .amp = 0.5};
    dsp::addVoice(t, 0.0, 0.06, v);
}

// Mirrors menuBack with a rise instead of a fall: note 83, then 88 five semitones higher.
void menuChirp(Track& t, double) {
    note(t, 0.0, 0.05, Wave::Sine, hz(83), 0.5, {0.002, 0.04, 0.5, 0.02});
    note(t, 0.06, 0.08, Wave::Sine, hz(88), 0.5, {0.002, 0.08, 0.3, 0.05});
}

void refuseBuzz(Track& t, double) {
    // Two low, slightly sour buzzes: clearly "no".
    for (int i = 0; i < 2; ++i) {
        // Each buzz is held for 0.09 s and the next starts at 0.13, so a gap of about 0.04 s keeps
        // the two apart.
        double at = i * 0.13;
        // The square at 138 Hz and the saw at 146 Hz sound together, and their 8 Hz difference
        // makes the rough beating. A decay of 0 with sustain 1 keeps the buzz level until its
        // release.
        note(t, at, 0.09, Wave::Square, 138.0, 0.4, {0.003, 0.0, 1.0, 0.02}, 1400.0);
        note(t, at, 0.09, Wave::Saw, 146.0, 0.3, {0.003, 0.0, 1.0, 0.02}, 1400.0);
    }
}

void selectPing(Track& t, double) {
    chime(t, 0.0, hz(88), 0.5, 0.18);
    marimba(t, 0.0, hz(76), 0.4, 0.1);
}

void listTick(Track& t, double) {
    marimba(t, 0.0, 1900.0, 0.45, 0.03);
    // A very short high-passed noise burst under the marimba adds the dry contact sound of the
    // tick.
    Voice v{.wave = Wave::Noise, .env = {0.001, 0.015, 0.0, 0.005}, .amp = 0.3, .hp0 = 3000.0};
    dsp::addVoice(t, 0.0, 0.01, v);
}

// --- launching and loading -------------------------------------------------

void shootPew(Track& t, double) {
    // The glide takes 0.09 s of the 0.1 s note, so the top pitch is reached just before the note
    // ends. A longer glideTime than the note would cut the sweep short.
    Voice v{.wave = Wave::Triangle, .f0 = 320.0, .f1 = 980.0, .glideTime = 0.09,
            .env = {0.002, 0.12, 0.0, 0.04}, .amp = 0.6};
    dsp::addVoice(t, 0.0, 0.1, v);
    whoosh(t, 0.0, 0.18, 800.0, 3000.0, 0.22, 1.2);
}

// Three layers: a rising saw for the push, a metal strike for the material, and a whoosh that
// starts 0.02 s later so that it does not cover the strike.
void steelLaunch(Track& t, double) {
    Voice v{.wave = Wave::Saw, .f0 = 110.0, .f1 = 420.0, .glideTime = 0.18, .env = {0.003, 0.2, 0.2, 0.08},
            .amp = 0.45, .lp0 = 2200.0};
    dsp::addVoice(t, 0.0, 0.18, v);
    metal(t, 0.0, 640.0, 0.25, 0.15);
    whoosh(t, 0.02, 0.3, 500.0, 2500.0, 0.45, 1.0);
}

void iceShot(Track& t, double) {
    whoosh(t, 0.0, 0.28, 2000.0, 6000.0, 0.45, 1.5);
    Voice v{.wave = Wave::Sine, .f0 = 800.0, .f1 = 1700.0, .glideTime = 0.12, .env = {0.002, 0.15, 0.0, 0.05},
            .amp = 0.35};
    dsp::addVoice(t, 0.0, 0.12, v);
    // The glass strike lands at 0.06, halfway through the 0.12 s pitch sweep, so it sounds on top
    // of the shot and not before it.
    glass(t, 0.06, hz(96), 0.25, 0.18);
}

void hop(Track& t, double) {
    Voice v{.wave = Wave::Sine, .f0 = 280.0, .f1 = 760.0, .glideTime = 0.08, .env = {0.002, 0.12, 0.0, 0.04},
            .amp = 0.6};
    dsp::addVoice(t, 0.0, 0.11, v);
}

void bombArrive(Track& t, double len) {
    // A lit fuse: hiss with crackles over a low warning thump.
    Voice hiss{.wave = Wave::Noise, .env = {0.02, 0.0, 1.0, 0.15}, .amp = 0.25, .hp0 = 3500.0, .seed = 77};
    dsp::addVoice(t, 0.0, len - 0.2, hiss);
    dsp::Noise r(99);
    for (int i = 0; i < 9; ++i) {
        // The inner expression maps a noise value from -1..1 to 0..1, which is then spread over
        // the track. With len 1.0 a value of 0 gives 0.03 + 0.5 * 0.75 = 0.405. The span is
        // positive only for len above 0.25.
        double at = 0.03 + (0.5 + 0.5 * r.next()) * (len - 0.25);
        // Each crackle gets its own seed, 100 to 108, so the nine bursts do not all use the same
        // one.
        Voice pop{.wave = Wave::Noise, .env = {0.0005, 0.01, 0.0, 0.005}, .amp = 0.5, .hp0 = 1500.0,
                  .seed = uint32_t(100 + i)};
        dsp::addVoice(t, at, 0.006, pop);
    }
    tom(t, 0.0, 90.0, 0.6);
}

void steelArrive(Track& t, double) {
    // The kick is raised by a pitch factor of 1.4 and carries the weight, while the two metal
    // strikes at 330 and 1240 Hz supply a low and a high ring.
    kick(t, 0.0, 0.45, 1.4);
    metal(t, 0.0, 330.0, 0.4, 0.25);
    metal(t, 0.0, 1240.0, 0.15, 0.1);
}

void iceArrive(Track& t, double) {
    const double notes[] = {hz(88), hz(91), hz(95)};
    // The three strikes start at 0, 0.06 and 0.12 and climb through notes 88, 91 and 95. Their
    // 0.25 s decay outlasts the spacing, so they blend into a chord.
    for (int i = 0; i < 3; ++i) glass(t, i * 0.06, notes[i], 0.35, 0.25);
    Voice frost{.wave = Wave::Noise, .env = {0.05, 0.2, 0.0, 0.1}, .amp = 0.1, .hp0 = 7000.0};
    dsp::addVoice(t, 0.0, 0.2, frost);
}

// --- flight and landing ------------------------------------------------------

void bounce(Track& t, double) {
    // The fast vibrato of 28 cycles per second gives the falling tone its wobble; over the 0.12 s
    // note that is a little over three cycles.
    Voice v{.wave = Wave::Sine, .f0 = 520.0, .f1 = 420.0, .env = {0.001, 0.12, 0.0, 0.04}, .amp = 0.55,
            .vibRate = 28.0, .vibDepth = 0.8};
    dsp::addVoice(t, 0.0, 0.12, v);
    marimba(t, 0.0, 1300.0, 0.2, 0.02);
}

void clack(Track& t, double) {
    marimba(t, 0.0, 1150.0, 0.5, 0.035);
    // A second, higher strike 12 ms after the first makes the hit sound like two hard objects
    // meeting. A much larger gap would be heard as two separate knocks.
    marimba(t, 0.012, 1580.0, 0.35, 0.03);
    Voice v{.wave = Wave::Noise, .env = {0.0005, 0.01, 0.0, 0.004}, .amp = 0.35, .bp0 = 2500.0, .bpQ = 2.0};
    dsp::addVoice(t, 0.0, 0.008, v);
}

void woodKnock(Track& t, double) {
    // Each triple is frequency ratio, level and decay time. At 720 Hz the overtones fall at 1944
    // and 2952 Hz, and they fade faster than the fundamental, which keeps the knock dull and
    // woody.
    dsp::addBell(t, 0.0, 720.0, {{1.0, 1.0, 0.06}, {2.7, 0.35, 0.025}, {4.1, 0.15, 0.015}}, 0.6, 0.0008);
    Voice v{.wave = Wave::Noise, .env = {0.0005, 0.02, 0.0, 0.005}, .amp = 0.3, .bp0 = 900.0, .bpQ = 3.0};
    dsp::addVoice(t, 0.0, 0.015, v);
}

void stoneKnock(Track& t, double) {
    // The sine drops from 180 to 95 Hz in 0.05 s for the weight of the stone; the band-passed
    // noise below adds the rough surface.
    Voice thud{.wave = Wave::Sine, .f0 = 180.0, .f1 = 95.0, .glideTime = 0.05, .env = {0.001, 0.1, 0.0, 0.03},
               .amp = 0.6};
    dsp::addVoice(t, 0.0, 0.09, thud);
    Voice grit{.wave = Wave::Noise, .env = {0.0008, 0.06, 0.0, 0.02}, .amp = 0.45, .bp0 = 450.0, .bpQ = 1.5,
               .seed = 55};
    dsp::addVoice(t, 0.0, 0.05, grit);
}

void pop(Track& t, double) {
    // A bubble rings with a rising pitch as it bursts.
    Voice ring{.wave = Wave::Sine, .f0 = 650.0, .f1 = 1500.0, .glideTime = 0.04, .env = {0.001, 0.06, 0.0, 0.02},
               .amp = 0.6};
    dsp::addVoice(t, 0.0, 0.05, ring);
    Voice snap{.wave = Wave::Noise, .env = {0.0003, 0.008, 0.0, 0.003}, .amp = 0.35, .hp0 = 2000.0};
    dsp::addVoice(t, 0.0, 0.006, snap);
}

// Climbs a major arpeggio, one scale entry every 0.07 s, starting from the note number base. The
// scale has seven entries and is not range-checked, so steps must stay at 7 or below. For combo3,
// 4 steps from 74 give notes 74, 78, 81 and 86 at 0, 0.07, 0.14 and 0.21 s.
void comboRun(Track& t, int steps, double base) {
    const int scale[] = {0, 4, 7, 12, 16, 19, 24};
    for (int i = 0; i < steps; ++i) {
        chime(t, i * 0.07, hz(base + scale[i]), 0.4, 0.25);
        note(t, i * 0.07, 0.05, Wave::Square, hz(base + scale[i]), 0.12, {0.002, 0.05, 0.2, 0.03}, 3000.0);
    }
}

// Longer combos add a step and also start higher, so each one ends on a higher note: 79 here, then
// 86, 92 and 96.
void combo2(Track& t, double) { comboRun(t, 3, 72); }
void combo3(Track& t, double) { comboRun(t, 4, 74); }
void combo4(Track& t, double) { comboRun(t, 5, 76); }
void combo5(Track& t, double) {
    comboRun(t, 6, 77);
    // The run's sixth note starts at 0.35, so this chord at 0.45 follows it as a closing accent.
    // Its root, 89, is the run's base of 77 plus an octave.
    for (int k : {0, 4, 7}) chime(t, 0.45, hz(89 + k), 0.3, 0.4);
    dsp::echo(t, 0.09, 0.35, 0.4);
}

void bigClear(Track& t, double) {
    whoosh(t, 0.0, 0.4, 600.0, 5000.0, 0.4, 1.2);
    for (int k : {0, 4, 7, 12}) chime(t, 0.25, hz(72 + k), 0.3, 0.6);
    dsp::Noise r(5);
    // Picks sparkle notes at random by mapping the noise value to 0..1, scaling by 6 and rounding
    // down. A value of 0.2 gives 0.6, then 3.6, then 3, so note 99. The eight strikes start
    // between 0.3 and 0.72 s, after the chord at 0.25.
    for (int i = 0; i < 8; ++i) glass(t, 0.3 + i * 0.06, hz(96 + std::floor(6 * (0.5 + 0.5 * r.next()))), 0.15, 0.2);
    dsp::reverb(t, 0.8, 0.3, 0.5);
}

// --- special bubbles -------------------------------------------------------

void emptyPuff(Track& t, double) {
    // The band falls from 900 to 300 Hz, and the sine below falls with it, so that the puff sounds
    // like something deflating.
    whoosh(t, 0.0, 0.2, 900.0, 300.0, 0.55, 1.0);
    Voice v{.wave = Wave::Sine, .f0 = 360.0, .f1 = 200.0, .env = {0.004, 0.12, 0.0, 0.04}, .amp = 0.35};
    dsp::addVoice(t, 0.0, 0.12, v);
}

void energyCharge(Track& t, double len) {
    // Glide, length and closing chime are all fractions of len, so the charge keeps its shape at
    // any duration. With len 1.0 the pitch reaches 1100 Hz at 0.7, the chime sounds at that same
    // moment, and the voice is held until 0.75.
    Voice v{.wave = Wave::Saw, .f0 = 180.0, .f1 = 1100.0, .glideTime = len * 0.7, .env = {0.01, 0.0, 1.0, 0.12},
            .amp = 0.35, .vibRate = 18.0, .vibDepth = 0.5, .bp0 = 400.0, .bp1 = 3500.0, .bpQ = 3.0};
    dsp::addVoice(t, 0.0, len * 0.75, v);
    chime(t, len * 0.7, hz(93), 0.25, 0.12);
}

// Two square notes, 83 then 88. The first stays level and stops at 0.07, exactly where the second
// begins and rings away. purchaseChime calls this twice and relies on it starting at time 0.
void goldCoin(Track& t, double) {
    note(t, 0.0, 0.07, Wave::Square, hz(83), 0.3, {0.001, 0.0, 1.0, 0.01}, 6000.0);
    note(t, 0.07, 0.28, Wave::Square, hz(88), 0.3, {0.001, 0.3, 0.0, 0.05}, 6000.0);
}

void scoreTick(Track& t, double) {
    note(t, 0.0, 0.04, Wave::Triangle, hz(84), 0.45, {0.001, 0.05, 0.3, 0.02});
    note(t, 0.05, 0.06, Wave::Triangle, hz(91), 0.45, {0.001, 0.08, 0.2, 0.04});
    // Starts with the second note and at the same pitch, 91, so it brightens that note without
    // adding a third tick.
    chime(t, 0.05, hz(91), 0.25, 0.12);
}

void downSlide(Track& t, double len) {
    Voice v{.wave = Wave::Triangle, .f0 = 950.0, .f1 = 190.0, .env = {0.003, 0.0, 1.0, 0.08}, .amp = 0.5,
            .vibRate = 9.0, .vibDepth = 0.3};
    // Normally leaves 0.1 s for the 0.08 s release. Below a len of 0.25 the 60 percent branch wins
    // and keeps the length positive: len 1.0 gives 0.9, while len 0.2 gives 0.12 instead of 0.1.
    dsp::addVoice(t, 0.0, std::max(len - 0.1, len * 0.6), v);
}

void blackThud(Track& t, double) {
    // Pitch and low-pass cutoff fall together, from 110 to 48 Hz and from 700 to 200 Hz, so the
    // thud gets darker as it fades.
    Voice body{.wave = Wave::Saw, .f0 = 110.0, .f1 = 48.0, .env = {0.002, 0.4, 0.0, 0.1}, .amp = 0.55,
               .lp0 = 700.0, .lp1 = 200.0, .drive = 1.0};
    dsp::addVoice(t, 0.0, 0.4, body);
    Voice rumble{.wave = Wave::Noise, .env = {0.005, 0.3, 0.0, 0.1}, .amp = 0.35, .lp0 = 300.0, .seed = 61};
    dsp::addVoice(t, 0.0, 0.3, rumble);
}

void magicShimmer(Track& t, double) {
    const int penta[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // Runs up a pentatonic scale from note 84 to 100, one strike every 0.045 s. The loop count
    // must match the eight entries of penta.
    for (int i = 0; i < 8; ++i) glass(t, i * 0.045, hz(84 + penta[i]), 0.25, 0.22);
    Voice pad{.wave = Wave::Sine, .f0 = hz(84), .env = {0.1, 0.0, 1.0, 0.2}, .amp = 0.15, .vibRate = 6.0,
              .vibDepth = 0.25};
    dsp::addVoice(t, 0.0, 0.4, pad);
    dsp::echo(t, 0.11, 0.4, 0.5);
}

void keyJingle(Track& t, double) {
    const double f[] = {2100.0, 2650.0, 2350.0, 2900.0};
    // The pitches go up and down instead of climbing, as loose keys would. The chime at 0.28 takes
    // the next slot in the 0.07 s rhythm.
    for (int i = 0; i < 4; ++i) metal(t, i * 0.07, f[i], 0.25, 0.12);
    chime(t, 0.28, hz(91), 0.3, 0.2);
}

void freeze(Track& t, double len) {
    dsp::Noise r(123);
    for (int i = 0; i < 40; ++i) {
        // Scatters the 40 cracks over the first 70 percent of the track, in no time order, which
        // is fine because each voice is placed on its own. With len 1.0 a noise value of 0 lands
        // at 0.35.
        double at = (0.5 + 0.5 * r.next()) * len * 0.7;
        Voice crack{.wave = Wave::Noise, .env = {0.0005, 0.01, 0.0, 0.005}, .amp = 0.3, .hp0 = 4000.0,
                    .seed = uint32_t(300 + i)};
        dsp::addVoice(t, at, 0.005, crack);
    }
    whoosh(t, 0.0, len * 0.6, 5000.0, 1500.0, 0.3, 1.0);
    const int notes[] = {100, 96, 93, 88, 84};
    // The five falling notes start at fixed times from 0.05 to 0.45 and do not scale with len,
    // unlike the cracks and the whoosh.
    for (int i = 0; i < 5; ++i) glass(t, 0.05 + i * 0.1, hz(notes[i]), 0.25, 0.35);
    dsp::reverb(t, 0.82, 0.2, 0.45);
}

void doorOpen(Track& t, double len) {
    // The hum rises over the whole of its 0.6 * len duration, with frequency modulation at ratio 2
    // for a machine-like tone. Both chimes are tied to len * 0.5, so they ring just before it gets
    // there.
    Voice hum{.wave = Wave::Sine, .f0 = 150.0, .f1 = 420.0, .glideTime = len * 0.6, .env = {0.08, 0.0, 1.0, 0.2},
              .amp = 0.4, .fm = 1.5, .fmRatio = 2.0};
    dsp::addVoice(t, 0.0, len * 0.6, hum);
    whoosh(t, 0.0, len * 0.5, 300.0, 1800.0, 0.3, 2.0);
    chime(t, len * 0.5, hz(84), 0.35, 0.25);
    chime(t, len * 0.5 + 0.06, hz(91), 0.3, 0.25);
    dsp::reverb(t, 0.75, 0.3, 0.35);
}

void splitBurst(Track& t, double) {
    Voice a{.wave = Wave::Sine, .f0 = 620.0, .f1 = 1000.0, .glideTime = 0.2, .env = {0.002, 0.2, 0.0, 0.05},
            .amp = 0.35};
    // Copies the first voice and changes only the target pitch. Both start together at 620 Hz and
    // part over 0.2 s, one up to 1000 and one down to 380, which is how the split is heard.
    Voice b = a;
    b.f1 = 380.0;
    dsp::addVoice(t, 0.03, 0.2, a);
    dsp::addVoice(t, 0.03, 0.2, b);
    // pop ignores its length argument, so the 0.0 has no effect; it draws at time 0, 0.03 s ahead
    // of the two tones.
    pop(t, 0.0);
}

void dyeSplash(Track& t, double) {
    dsp::Noise r(777);
    for (int i = 0; i < 6; ++i) {
        // Gives each drop a start pitch between 380 and 880 Hz, and it then rises to 2.2 times
        // that. A noise value of 0 gives 630 Hz rising to 1386 Hz.
        double f = 380.0 + 500.0 * (0.5 + 0.5 * r.next());
        Voice drop{.wave = Wave::Sine, .f0 = f, .f1 = f * 2.2, .glideTime = 0.035, .env = {0.001, 0.05, 0.0, 0.02},
                   .amp = 0.4};
        dsp::addVoice(t, i * 0.055, 0.045, drop);
    }
    whoosh(t, 0.0, 0.15, 1200.0, 600.0, 0.2, 1.0);
}

void steelClang(Track& t, double) {
    // The low strike rings for longer than the high one, so the clang starts bright and settles to
    // the 420 Hz body.
    metal(t, 0.0, 420.0, 0.45, 0.3);
    metal(t, 0.0, 1130.0, 0.2, 0.12);
    Voice hit{.wave = Wave::Noise, .env = {0.0005, 0.04, 0.0, 0.01}, .amp = 0.5, .lp0 = 5000.0, .seed = 71};
    dsp::addVoice(t, 0.0, 0.03, hit);
    kick(t, 0.0, 0.3, 1.2);
}

void waveSwell(Track& t, double len) {
    // The swell is held for 45 percent of the track and its release takes another 40, so it fades
    // out before the end. With len 2.0 that is 0.9 s held, 0.8 s of release and 0.3 s left over
    // for the reverb.
    double half = len * 0.45;
    Voice up{.wave = Wave::Noise, .env = {half * 0.8, half, 0.3, len * 0.4}, .amp = 0.55, .lp0 = 300.0,
             .lp1 = 3000.0, .seed = 91};
    dsp::addVoice(t, 0.0, half, up);
    Voice rise{.wave = Wave::Sine, .f0 = 150.0, .f1 = 330.0, .env = {half * 0.6, 0.0, 1.0, len * 0.4}, .amp = 0.3};
    dsp::addVoice(t, 0.0, half, rise);
    dsp::reverb(t, 0.7, 0.4, 0.3);
}

// The low boom has a fixed length, while the noise scales with len. bossBigSkill draws this on a
// separate track, because the reverb at the end applies to the whole track it is given.
void bombBlast(Track& t, double len) {
    Voice boom{.wave = Wave::Sine, .f0 = 95.0, .f1 = 32.0, .glideTime = 0.4, .env = {0.001, 0.6, 0.0, 0.1},
               .amp = 0.75, .drive = 1.5};
    dsp::addVoice(t, 0.0, 0.5, boom);
    Voice blast{.wave = Wave::Noise, .env = {0.001, len * 0.7, 0.0, 0.1}, .amp = 0.7, .lp0 = 5000.0,
                .lp1 = 180.0, .drive = 1.0, .seed = 81};
    dsp::addVoice(t, 0.0, len * 0.7, blast);
    dsp::reverb(t, 0.75, 0.5, 0.25);
}

// --- the boss ----------------------------------------------------------------

void bossArrive(Track& t, double len) {
    // Holds the sustained layers to 0.4 s before the end so that their releases, up to 0.35 s,
    // still fit. It needs a len above 0.4, and the second stab and the third tom are placed as
    // fractions of it.
    double body = len - 0.4;
    // Offsets are in semitones. Three saws at about 55.0, 55.4 and 54.7 Hz drift against each
    // other slowly, which thickens the drone as it climbs three semitones.
    for (double detune : {0.0, 0.13, -0.11}) {
        Voice drone{.wave = Wave::Saw, .f0 = hz(33 + detune), .f1 = hz(36 + detune), .env = {0.3, 0.0, 1.0, 0.35},
                    .amp = 0.25, .lp0 = 250.0, .lp1 = 1400.0, .drive = 0.8};
        dsp::addVoice(t, 0.0, body, drone);
    }
    Voice growl{.wave = Wave::Sine, .f0 = 70.0, .f1 = 92.0, .env = {0.2, 0.0, 1.0, 0.3}, .amp = 0.3,
                .vibRate = 7.0, .vibDepth = 0.6, .fm = 3.0, .fmRatio = 1.5};
    dsp::addVoice(t, 0.0, body, growl);
    // Two menacing brass-like stabs on a diminished chord.
    for (double at : {0.0, body * 0.75}) {
        for (int m : {38, 41, 44, 50}) {
            // Four of these sound at once at each stab, on top of the drones and growl, hence the
            // low amplitude of 0.09 for each.
            Voice stab{.wave = Wave::Saw, .f0 = hz(m), .env = {0.01, 0.5, 0.25, 0.3}, .amp = 0.09, .lp0 = 2400.0,
                       .lp1 = 500.0, .drive = 0.5};
            dsp::addVoice(t, at, 0.45, stab);
        }
    }
    tom(t, 0.0, 70.0, 0.7);
    tom(t, 0.45, 70.0, 0.6);
    tom(t, body * 0.75, 60.0, 0.7);
    // Starts at 0.3 and lasts 0.7 of body, so it ends exactly with the held layers.
    whoosh(t, body * 0.3, body * 0.7, 200.0, 2500.0, 0.25, 2.0);
    dsp::reverb(t, 0.8, 0.4, 0.3);
}

void bossHit(Track& t, double) {
    kick(t, 0.0, 0.6, 1.1);
    Voice grunt{.wave = Wave::Square, .f0 = 320.0, .f1 = 120.0, .glideTime = 0.2, .env = {0.003, 0.22, 0.0, 0.05},
                .amp = 0.35, .lp0 = 1800.0, .drive = 1.2};
    // The grunt follows the kick and the smack by 0.02 s, so the blow is heard before the
    // reaction.
    dsp::addVoice(t, 0.02, 0.2, grunt);
    Voice smack{.wave = Wave::Noise, .env = {0.0005, 0.05, 0.0, 0.01}, .amp = 0.4, .bp0 = 1800.0, .bpQ = 1.0};
    dsp::addVoice(t, 0.0, 0.04, smack);
}

void bossThrow(Track& t, double) {
    whoosh(t, 0.0, 0.35, 400.0, 2200.0, 0.55, 1.5);
    Voice v{.wave = Wave::Triangle, .f0 = 520.0, .f1 = 210.0, .env = {0.01, 0.25, 0.0, 0.05}, .amp = 0.3};
    dsp::addVoice(t, 0.05, 0.25, v);
}

void bossBigSkill(Track& t, double len) {
    // Splits the effect into a build-up of 55 percent and a blast that gets the remaining 45. With
    // len 2.0 the blast falls at 1.1 s and bombBlast is told 0.9 s.
    double hit = len * 0.55;
    Voice rise{.wave = Wave::Noise, .env = {hit * 0.9, 0.0, 1.0, 0.02}, .amp = 0.4, .bp0 = 200.0, .bp1 = 4000.0,
               .bpQ = 2.5, .seed = 202};
    dsp::addVoice(t, 0.0, hit, rise);
    Voice pitch{.wave = Wave::Saw, .f0 = 80.0, .f1 = 480.0, .glideTime = hit, .env = {hit * 0.8, 0.0, 1.0, 0.02},
                .amp = 0.2, .lp0 = 1500.0};
    dsp::addVoice(t, 0.0, hit, pitch);
    // bombBlast draws at time 0 and ends with reverb, so it needs a track of its own. Drawn
    // straight into t it would start too early, and its reverb would also wash over the build-up.
    Track tail(len);
    bombBlast(tail, len - hit);
    long off = long(hit * dsp::kRate);
    // Adds the blast to t, moved later by off samples. The bound stops at the end of t, so
    // whatever part of the tail would run past it is dropped.
    for (size_t i = 0; i + size_t(off) < t.s.size(); ++i) t.s[i + size_t(off)] += tail.s[i];
}

void warningAlarm(Track& t, double len) {
    // Allows 0.16 s for each beep though they start every 0.15 s, so the last one fits, and never
    // plays fewer than two, so both pitches are heard. With len 1.0 there are 6 beeps, the last
    // starting at 0.75 and held until 0.87.
    int beeps = std::max(2, int(len / 0.16));
    for (int i = 0; i < beeps; ++i) {
        double f = (i % 2 == 0) ? 880.0 : 660.0;
        note(t, i * 0.15, 0.12, Wave::Square, f, 0.3, {0.004, 0.0, 1.0, 0.02}, 3500.0);
    }
}

// --- screens and rewards ------------------------------------------------------

void fanfare(Track& t, const int* notes, const double* lens, int count, double at, double amp) {
    double time = at;
    for (int i = 0; i < count; ++i) {
        note(t, time, lens[i] * 0.9, Wave::Square, hz(notes[i]), amp, {0.004, 0.08, 0.6, 0.05}, 4000.0);
        note(t, time, lens[i] * 0.9, Wave::Triangle, hz(notes[i] - 12), amp * 0.6, {0.004, 0.08, 0.7, 0.05});
        time += lens[i];
    }
}

void levelStart(Track& t, double) {
    const int notes[] = {67, 72, 76, 79};
    const double lens[] = {0.1, 0.1, 0.1, 0.45};
    fanfare(t, notes, lens, 4, 0.0, 0.22);
    // 0.3 is the sum of the first three lengths, so the kick and hat land on the long last note.
    // Changing lens means moving these two as well.
    kick(t, 0.3, 0.4);
    hat(t, 0.3, 0.2, true);
    dsp::reverb(t, 0.7, 0.3, 0.25);
}

void successJingle(Track& t, double len) {
    const int notes[] = {72, 76, 79, 84, 79, 84};
    const double lens[] = {0.12, 0.12, 0.12, 0.3, 0.12, 0.7};
    fanfare(t, notes, lens, 6, 0.0, 0.2);
    for (int k : {60, 64, 67, 72}) {
        Voice pad{.wave = Wave::Saw, .f0 = hz(k), .env = {0.05, 0.0, 1.0, 0.4}, .amp = 0.08, .lp0 = 1800.0};
        // 0.78 is the start of the last note, the sum of the five lengths before it. The pad is
        // held until len - 0.42 and released over 0.4 s, so it fades just inside the track; len
        // must be above 1.2.
        dsp::addVoice(t, 0.78, len - 1.2, pad);
    }
    chime(t, 0.78, hz(96), 0.25, 0.5);
    kick(t, 0.0, 0.3);
    kick(t, 0.78, 0.35);
    hat(t, 0.78, 0.2, true);
    dsp::reverb(t, 0.78, 0.3, 0.3);
}

void failureFall(Track& t, double len) {
    // A sad falling "wah wah wah waaah".
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // The low-pass opens from 500 to 1500 Hz during each note, which makes the "wah". The last
        // voice below closes its filter instead and sinks two semitones.
        Voice v{.wave = Wave::Saw, .f0 = hz(notes[i]), .env = {0.03, 0.0, 1.0, 0.06}, .amp = 0.35, .lp0 = 500.0,
                .lp1 = 1500.0};
        dsp::addVoice(t, i * 0.38, 0.3, v);
    }
    double last = 3 * 0.38;
    Voice v{.wave = Wave::Saw, .f0 = hz(64), .f1 = hz(62), .env = {0.03, 0.0, 1.0, 0.25}, .amp = 0.35,
            .vibRate = 5.0, .vibDepth = 0.4, .lp0 = 1500.0, .lp1 = 400.0};
    // Fills what remains after the three short notes, less 0.3 s for the release. With len 2.5 it
    // starts at 1.14 and is held for 1.06 s. A len of 1.44 or less would leave nothing to hold.
    dsp::addVoice(t, last, len - last - 0.3, v);
    dsp::reverb(t, 0.7, 0.4, 0.25);
}

void starDing(Track& t, double) {
    chime(t, 0.0, hz(91), 0.45, 0.3);
    chime(t, 0.0, hz(96), 0.25, 0.2);
    glass(t, 0.04, hz(103), 0.12, 0.12);
    dsp::reverb(t, 0.7, 0.3, 0.25);
}

void newRecord(Track& t, double len) {
    const int notes[] = {72, 74, 76, 79, 81, 84, 88};
    const double lens[] = {0.07, 0.07, 0.07, 0.07, 0.07, 0.12, 0.6};
    fanfare(t, notes, lens, 7, 0.0, 0.2);
    Voice cymbal{.wave = Wave::Noise, .env = {0.002, len * 0.6, 0.0, 0.2}, .amp = 0.2, .hp0 = 5000.0};
    // 0.47 is where the long last note starts: five lengths of 0.07 plus one of 0.12. The cymbal
    // and the chord must move with it.
    dsp::addVoice(t, 0.47, len * 0.5, cymbal);
    for (int k : {0, 4, 7}) chime(t, 0.47, hz(84 + k), 0.22, 0.5);
    dsp::reverb(t, 0.8, 0.3, 0.3);
}

void purchaseChime(Track& t, double) {
    goldCoin(t, 0.0);
    // goldCoin has no start time parameter, so the second coin is drawn on a track of equal length
    // and then mixed in 0.12 s later at 80 percent level.
    Track second(t.seconds());
    goldCoin(second, 0.0);
    long off = long(0.12 * dsp::kRate);
    for (size_t i = 0; i + size_t(off) < t.s.size(); ++i) t.s[i + size_t(off)] += 0.8 * second.s[i];
    chime(t, 0.3, hz(96), 0.35, 0.3);
    chime(t, 0.3, hz(91), 0.25, 0.3);
}

void achievementFanfare(Track& t, double) {
    const int notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) chime(t, i * 0.09, hz(notes[i]), 0.35, 0.4);
    for (int k : {72, 76, 79}) {
        Voice pad{.wave = Wave::Triangle, .f0 = hz(k), .env = {0.04, 0.0, 1.0, 0.35}, .amp = 0.15};
        // The pad enters at 0.36, the next slot after the four chimes at 0, 0.09, 0.18 and 0.27,
        // so it carries on their rhythm.
        dsp::addVoice(t, 0.36, 0.4, pad);
    }
    dsp::reverb(t, 0.8, 0.3, 0.35);
}

}  // namespace

// Builds the table on the first call and returns the same map from then on, so references to it
// stay valid. A new effect must match the Recipe signature and be added here under a unique name,
// since a repeated key would be dropped silently. Helpers such as comboRun and fanfare have other
// signatures and stay out.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"menu_click", menuClick},
        {"menu_back", menuBack},
        {"menu_soft", menuSoft},
        {"menu_blip", menuBlip},
        {"menu_chirp", menuChirp},
        {"refuse_buzz", refuseBuzz},
        {"select_ping", selectPing},
        {"list_tick", listTick},
        {"shoot_pew", shootPew},
        {"steel_launch", steelLaunch},
        {"ice_shot", iceShot},
        {"hop", hop},
        {"bomb_arrive", bombArrive},
        {"steel_arrive", steelArrive},
        {"ice_arrive", iceArrive},
        {"bounce", bounce},
        {"clack", clack},
        {"wood_knock", woodKnock},
        {"stone_knock", stoneKnock},
        {"pop", pop},
        {"combo_2", combo2},
        {"combo_3", combo3},
        {"combo_4", combo4},
        {"combo_5", combo5},
        {"big_clear", bigClear},
        {"empty_puff", emptyPuff},
        {"energy_charge", energyCharge},
        {"gold_coin", goldCoin},
        {"score_tick", scoreTick},
        {"down_slide", downSlide},
        {"black_thud", blackThud},
        {"magic_shimmer", magicShimmer},
        {"key_jingle", keyJingle},
        {"freeze", freeze},
        {"door_open", doorOpen},
        {"split_burst", splitBurst},
        {"dye_splash", dyeSplash},
        {"steel_clang", steelClang},
        {"wave_swell", waveSwell},
        {"bomb_blast", bombBlast},
        {"boss_arrive", bossArrive},
        {"boss_hit", bossHit},
        {"boss_throw", bossThrow},
        {"boss_big_skill", bossBigSkill},
        {"warning_alarm", warningAlarm},
        {"level_start", levelStart},
        {"success_jingle", successJingle},
        {"failure_fall", failureFall},
        {"star_ding", starDing},
        {"new_record", newRecord},
        {"purchase_chime", purchaseChime},
        {"achievement_fanfare", achievementFanfare},
    };
    return table;
}

}  // namespace assetgen::fx

/*
 * Builds the game's sound effects, music and ambience from formulas. Each drawing function layers
 * tones, FM notes and filtered noise into the SynthBuffer it is given, with times in seconds from
 * the clip's start, and most end with a low-pass over the finished mix. Layers that start late
 * often get the length len - at, so that they stop together at the clip's end. gameSounds pairs
 * each function with a name and a clip length; that length is written separately from the times
 * inside the function, so the two must be changed together. registerGameSounds passes the table to
 * a clip library.
 */
#include "game/presentation/game_sounds.h"

namespace game {

namespace {

using engine::noteFrequency;
using engine::SynthBuffer;
using Env = SynthBuffer::Envelope;
using Filter = SynthBuffer::Filter;
using Noise = SynthBuffer::NoiseShape;
using Glide = SynthBuffer::Glide;

// Musical notes as MIDI numbers.
constexpr int C3 = 48, C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A3 = 57, A4 = 69, C5 = 72, D5 = 74, E5 = 76,
              G5 = 79, C6 = 84, E6 = 88, G6 = 91, C7 = 96;

void hitWood(SynthBuffer& b) {
    const double len = 0.3;
    // The partials at 2.02 and 3.1 are deliberately not whole multiples of the base, which makes a
    // knock and not a musical note. The glide starts the pitch at 1.25 times 190, about 238, and
    // lets it drop at once.
    b.tone(0.0, 190.0, 0.6, Env{0.002, 0.05, len}, {{1, 1}, {2.02, 0.35, 0.6}, {3.1, 0.2, 0.4}}, Glide{1.25, 0.02});
    b.tone(0.0, 520.0, 0.35, Env{0.001, 0.035, len}, {{1, 1}, {2.3, 0.4, 0.5}, {3.9, 0.2, 0.3}});
    b.noise(0.0, 0.5, Env{0.001, 0.025, 0.2}, Noise{Filter::BandPass, 1400.0, 1.2, 700.0});
    b.noise(0.0, 0.12, Env{0.0005, 0.008, 0.05}, Noise{Filter::HighPass, 3000.0});
    // The low-pass comes after all layers because it is meant for the whole mix; a layer added
    // below it would stay unfiltered.
    b.lowPass(9000.0);
}

void hitStone(SynthBuffer& b) {
    const double len = 0.38;
    b.tone(0.0, 1320.0, 0.45, Env{0.001, 0.07, len}, {{1, 1}, {2.76, 0.45, 0.5}, {5.4, 0.2, 0.3}});
    // Starts 4 ms late and is shortened by as much, so it still ends at 0.38 with the clip.
    b.tone(0.004, 1870.0, 0.25, Env{0.001, 0.05, len - 0.004}, {{1, 1}, {2.4, 0.3, 0.5}});
    b.noise(0.0, 0.4, Env{0.0005, 0.012, 0.08}, Noise{Filter::BandPass, 2500.0, 1.5});
    b.tone(0.0, 150.0, 0.3, Env{0.001, 0.03, 0.2}, {{1, 1}}, Glide{1.5, 0.015});
    b.lowPass(8000.0);
}

void hitMetal(SynthBuffer& b) {
    const double len = 0.88;
    const double f = noteFrequency(C5);
    b.fm(0.0, f, 1.4, 2.5, 0.12, 0.5, Env{0.002, 0.3, len});
    // 2.76 and 5.4 are close to the overtone ratios of a struck free bar, which is what makes this
    // ring like metal. The higher overtone is quieter and dies away sooner.
    b.tone(0.0, f * 2.76, 0.15, Env{0.001, 0.15, len});
    b.tone(0.0, f * 5.4, 0.08, Env{0.001, 0.08, len});
    b.noise(0.0, 0.25, Env{0.0005, 0.01, 0.06}, Noise{Filter::BandPass, 3000.0, 2.0});
    b.lowPass(7000.0);
}

void hitFlesh(SynthBuffer& b) {
    // Falls from 1.8 times 120, or 216, to 120. With so low a tone and mostly low noise, the hit
    // stays dull.
    b.tone(0.0, 120.0, 0.8, Env{0.003, 0.07, 0.28}, {{1, 1}, {2, 0.25, 0.5}}, Glide{1.8, 0.03});
    b.noise(0.0, 0.5, Env{0.002, 0.04, 0.2}, Noise{Filter::LowPass, 500.0});
    b.noise(0.0, 0.12, Env{0.001, 0.015, 0.08}, Noise{Filter::BandPass, 1200.0, 0.8});
}

// A soft bell-like blip: fundamental with faint upper harmonics.
void blip(SynthBuffer& b, double at, int note, double amp, double decay, double length) {
    b.tone(at, noteFrequency(note), amp, Env{0.003, decay, length}, {{1, 1}, {2, 0.2, 0.5}, {3, 0.06, 0.3}});
}

void collect(SynthBuffer& b) {
    // C6 and then G6, a fifth higher. The second starts at 0.06 while the first still sounds until
    // 0.1, so they run together; it ends at 0.22, the length of the clip.
    blip(b, 0.0, C6, 0.5, 0.05, 0.1);
    blip(b, 0.06, G6, 0.5, 0.06, 0.16);
}

void spend(SynthBuffer& b) {
    // Triangle-like (odd partials) and falling: softer than collecting.
    const std::vector<SynthBuffer::Partial> soft{{1, 1}, {3, 1.0 / 9, 0.5}, {5, 1.0 / 25, 0.3}};
    // The partial strengths are 1 / n squared for n = 1, 3 and 5, as in a triangle wave. G5 drops
    // a fourth to D5, which ends at 0.05 + 0.15 = 0.2.
    b.tone(0.0, noteFrequency(G5), 0.5, Env{0.004, 0.04, 0.09}, soft);
    b.tone(0.05, noteFrequency(D5), 0.5, Env{0.004, 0.05, 0.15}, soft);
}

void build(SynthBuffer& b) {
    const double len = 0.94;
    b.tone(0.0, 90.0, 0.4, Env{0.002, 0.06, 0.3}, {{1, 1}, {2, 0.3, 0.5}}, Glide{1.6, 0.02});
    b.noise(0.0, 0.15, Env{0.001, 0.03, 0.15}, Noise{Filter::LowPass, 900.0});
    const int chord[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        // The notes of the chord enter 0.05 apart but end together: the last starts at 0.15 and
        // gets 0.94 - 0.15 = 0.79.
        const double at = 0.05 * i;
        b.fm(at, noteFrequency(chord[i]), 2.0, 1.2, 0.2, 0.22, Env{0.004, 0.35, len - at});
    }
    b.tone(0.0, noteFrequency(C4), 0.18, Env{0.03, 0.4, len});
    b.lowPass(8000.0);
}

// centre sets the colour of the step, and the second band follows it at 1.3 times. With 3200 the
// main band slides down to 1920 and the second sits at 4160; the other grass clip passes 2700 for
// a duller step.
void stepGrass(SynthBuffer& b, double centre) {
    b.noise(0.0, 0.6, Env{0.012, 0.035, 0.13}, Noise{Filter::BandPass, centre, 0.6, centre * 0.6});
    b.noise(0.02, 0.3, Env{0.01, 0.03, 0.1}, Noise{Filter::BandPass, centre * 1.3, 0.8});
    b.noise(0.0, 0.2, Env{0.004, 0.02, 0.08}, Noise{Filter::LowPass, 300.0});
}

void stepSand(SynthBuffer& b, double centre) {
    for (int i = 0; i < 14; ++i) {
        // Fourteen tiny grains scattered over the first 0.1 s. With draws from 0 to 1 the latest
        // grain ends at 0.13, inside the clip's 0.15. The time is drawn in its own statement,
        // before the loudness, so the order of the draws is fixed.
        const double at = 0.1 * b.random();
        b.noise(at, 0.3 + 0.3 * b.random(), Env{0.0005, 0.006, 0.03}, Noise{Filter::BandPass, centre, 0.9});
    }
    b.noise(0.0, 0.35, Env{0.008, 0.04, 0.15}, Noise{Filter::LowPass, 600.0});
    b.lowPass(7000.0);
}

// pitch moves just the knock; the noise layers stay the same, so the two stone steps sound like
// one floor under different footfalls.
void stepStone(SynthBuffer& b, double pitch) {
    b.tone(0.0, pitch, 0.5, Env{0.001, 0.02, 0.11}, {{1, 1}, {2.3, 0.3, 0.4}});
    b.noise(0.0, 0.3, Env{0.0005, 0.006, 0.04}, Noise{Filter::HighPass, 2500.0});
    b.noise(0.0, 0.3, Env{0.001, 0.015, 0.08}, Noise{Filter::BandPass, 900.0, 1.0});
    b.lowPass(8000.0);
}

// A hollow knock of boards: a low body tone and a short thud.
void stepWood(SynthBuffer& b, double pitch) {
    b.tone(0.0, pitch, 0.55, Env{0.001, 0.03, 0.14}, {{1, 1}, {1.9, 0.35, 0.5}, {3.2, 0.12, 0.3}}, Glide{1.15, 0.01});
    b.noise(0.0, 0.3, Env{0.001, 0.012, 0.06}, Noise{Filter::BandPass, 700.0, 1.1});
    b.noise(0.0, 0.12, Env{0.0005, 0.004, 0.02}, Noise{Filter::HighPass, 2200.0});
    b.lowPass(6000.0);
}

// Stones of the cave wall: a deep crack with grit, then rubble settling.
void wallCrumble(SynthBuffer& b) {
    b.tone(0.0, 70.0, 0.6, Env{0.002, 0.12, 0.5}, {{1, 1}, {2.1, 0.4, 0.5}}, Glide{1.7, 0.05});
    b.noise(0.0, 0.55, Env{0.001, 0.08, 0.35}, Noise{Filter::LowPass, 700.0});
    for (int i = 0; i < 10; ++i) {
        // The rubble begins at 0.12, while the crack still sounds. With draws from 0 to 1 the last
        // piece ends at 0.78, within the 0.9 s clip.
        const double at = 0.12 + 0.6 * b.random();
        b.noise(at, 0.15 + 0.2 * b.random(), Env{0.001, 0.015, 0.06}, Noise{Filter::BandPass, 1500.0 + 1500.0 * b.random(), 1.2});
    }
    b.lowPass(5000.0);
}

void eat(SynthBuffer& b) {
    // The gaps, 0.16 and 0.15, are slightly uneven. The last bite ends at 0.43, just before the
    // clip does, so a fourth would need a longer clip.
    const double bites[] = {0.0, 0.16, 0.31};
    for (double at : bites) {
        b.noise(at, 0.6, Env{0.002, 0.03, 0.12}, Noise{Filter::BandPass, 1600.0, 0.9, 900.0});
        for (int i = 0; i < 5; ++i)
            b.noise(at + 0.05 * b.random(), 0.25, Env{0.0005, 0.004, 0.02}, Noise{Filter::BandPass, 3000.0, 1.2});
        b.tone(at, 180.0, 0.25, Env{0.002, 0.03, 0.1});
    }
    b.lowPass(7000.0);
}

void drink(SynthBuffer& b) {
    for (double at : {0.0, 0.25}) {
        // A glide of 0.5 starts at half the pitch, so each gulp rises from 310 to 620, while most
        // glides here fall.
        b.tone(at, 620.0, 0.55, Env{0.01, 0.06, 0.22}, {{1, 1}, {2, 0.12, 0.5}}, Glide{0.5, 0.04});
        b.noise(at + 0.02, 0.1, Env{0.005, 0.03, 0.1}, Noise{Filter::LowPass, 700.0});
    }
}

void upgrade(SynthBuffer& b) {
    const double len = 0.94;
    const int arp[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i) {
        const double at = 0.07 * i;
        b.fm(at, noteFrequency(arp[i]), 2.0, 0.8, 0.15, 0.25, Env{0.003, 0.25, len - at});
    }
    // A slow swell of noise whose band climbs from 3000 to 9000, heard as a shimmer behind the
    // notes. The two plain tones below also fade in slowly, so they support the run without hiding
    // its start.
    b.noise(0.0, 0.08, Env{0.3, 0.25, len}, Noise{Filter::BandPass, 3000.0, 3.0, 9000.0});
    b.tone(0.0, noteFrequency(C5), 0.2, Env{0.15, 0.4, len});
    b.tone(0.0, noteFrequency(G5), 0.12, Env{0.15, 0.4, len});
    b.lowPass(9000.0);
}

// "Not yet": two soft, low, muted notes falling a minor third, the second cut short.
void refuse(SynthBuffer& b) {
    const std::vector<SynthBuffer::Partial> muted{{1, 1}, {2, 0.25, 0.4}, {3, 0.08, 0.3}};
    b.tone(0.0, noteFrequency(E4), 0.5, Env{0.004, 0.06, 0.12}, muted);
    // C4 + 1 is C sharp, three semitones under E4. The note ends at 0.27, just inside the 0.28 s
    // clip.
    b.tone(0.13, noteFrequency(C4 + 1), 0.5, Env{0.004, 0.05, 0.14}, muted, Glide{1.03, 0.02});
    b.noise(0.0, 0.08, Env{0.002, 0.01, 0.04}, Noise{Filter::LowPass, 800.0});
    b.lowPass(3000.0);
}

// Running low: two soft heartbeats, then a quiet falling call, low enough not to startle.
void lowHealth(SynthBuffer& b) {
    for (double at : {0.0, 0.24}) {
        b.tone(at, 62.0, 0.7, Env{0.004, 0.05, 0.16}, {{1, 1}, {2, 0.3, 0.5}}, Glide{1.5, 0.02});
        b.noise(at, 0.2, Env{0.002, 0.03, 0.1}, Noise{Filter::LowPass, 260.0});
    }
    const std::vector<SynthBuffer::Partial> soft{{1, 1}, {2, 0.2, 0.5}, {3, 0.06, 0.3}};
    // The call waits until both heartbeats are over, the second one ending at 0.4. Its own second
    // note ends at 0.92 of 0.95 s.
    b.tone(0.5, noteFrequency(E5), 0.22, Env{0.01, 0.12, 0.2}, soft);
    b.tone(0.66, noteFrequency(C5), 0.22, Env{0.01, 0.15, 0.26}, soft);
    b.lowPass(3500.0);
}

// Back on its feet: a soft rising shimmer, C E G and a high C.
void back(SynthBuffer& b) {
    const double len = 0.8;
    const int rise[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        const double at = 0.08 * i;
        b.fm(at, noteFrequency(rise[i]), 2.0, 0.7, 0.1, 0.22, Env{0.004, 0.2, len - at});
    }
    b.noise(0.0, 0.05, Env{0.2, 0.2, len}, Noise{Filter::BandPass, 4000.0, 3.0, 9000.0});
    b.lowPass(9000.0);
}

void win(SynthBuffer& b) {
    const double len = 1.9;
    const int melody[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) b.fm(0.12 * i, noteFrequency(melody[i]), 1.0, 1.0, 0.1, 0.3, Env{0.004, 0.12, 0.3});
    // The held chord enters while the last melody note, begun at 0.36, still sounds until 0.66, so
    // there is no gap between run and chord. The chord and its bass last 1.9 - 0.55 = 1.35 s.
    const double at = 0.55;
    for (int note : {C5, E5, G5, C6}) b.fm(at, noteFrequency(note), 1.0, 0.9, 0.3, 0.2, Env{0.006, 0.45, len - at});
    b.tone(at, noteFrequency(C3), 0.3, Env{0.01, 0.5, len - at}, {{1, 1}, {2, 0.3, 0.6}});
    b.fm(at + 0.1, noteFrequency(C7), 2.0, 0.5, 0.1, 0.06, Env{0.002, 0.2, 0.8});
    b.lowPass(8000.0);
}

// A world finished: a drum roll under a rising brass-like call (G4 C5 E5, then G5 held on a full
// chord), with a sparkle over the top; longer and grander than a level's win.
void worldComplete(SynthBuffer& b) {
    const double len = 2.4;
    for (int i = 0; i < 14; ++i) {
        const double at = 0.035 * i;
        // The roll grows louder with each stroke, from 0.12 to 0.38, and its last stroke falls at
        // 0.455, just before the call starts at 0.5.
        b.tone(at, 95.0, 0.12 + 0.02 * i, Env{0.002, 0.05, 0.12}, {{1, 1}, {1.6, 0.4, 0.6}});
        b.noise(at, 0.06, Env{0.001, 0.03, 0.08}, Noise{Filter::LowPass, 500.0});
    }
    const std::vector<SynthBuffer::Partial> brass{{1, 1}, {2, 0.5, 0.8}, {3, 0.3, 0.7}, {4, 0.15, 0.6}};
    const int call[] = {G4, C5, E5};
    for (int i = 0; i < 3; ++i) b.tone(0.5 + 0.14 * i, noteFrequency(call[i]), 0.3, Env{0.01, 0.2, 0.2}, brass);
    // This is where a fourth note of the call would fall, 0.5 + 3 * 0.14, so the chord lands in
    // rhythm. The third note rings until 0.98 and overlaps it.
    const double at = 0.92;
    for (int note : {C4, G4, C5, E5, G5}) b.tone(at, noteFrequency(note), 0.2, Env{0.02, 0.9, len - at}, brass);
    b.tone(at, noteFrequency(C3), 0.3, Env{0.01, 0.8, len - at}, {{1, 1}, {2, 0.3, 0.6}});
    b.tone(at, 80.0, 0.45, Env{0.002, 0.25, 0.8}, {{1, 1}, {1.5, 0.3, 0.5}}, Glide{1.4, 0.03});
    // The sparkle steps through the notes 96, 100 and 104 twice, 0.09 s apart. Its last note
    // starts at 1.47 and ends at 1.97, under the held chord.
    for (int i = 0; i < 6; ++i) b.fm(at + 0.1 + 0.09 * i, noteFrequency(C7 + (i % 3) * 4), 2.0, 0.6, 0.05, 0.05, Env{0.002, 0.15, 0.5});
    b.lowPass(9000.0);
}

void fail(SynthBuffer& b) {
    const double len = 1.6;
    const std::vector<SynthBuffer::Partial> soft{{1, 1}, {3, 1.0 / 9, 0.6}, {5, 1.0 / 25, 0.4}};
    const int fall[] = {A4, F4, D4};
    for (int i = 0; i < 3; ++i) b.tone(0.2 * i, noteFrequency(fall[i]), 0.35, Env{0.006, 0.18, 0.35}, soft);
    // The chord takes the beat after the three falling notes, 3 * 0.2, and is made of the same
    // note names, A, D and F. Halving the frequency of D4 below puts the bass an octave under it.
    const double at = 0.6;
    for (int note : {A3, D4, F4}) b.tone(at, noteFrequency(note), 0.25, Env{0.02, 0.5, len - at}, soft);
    b.tone(at, noteFrequency(D4) / 2.0, 0.15, Env{0.05, 0.4, len - at});
    b.lowPass(4000.0);
}

// The worlds' music: eight bars at 100 beats a minute (19.2 s) over C, Am, F, G, C, Em, F, G: a
// soft pad, a plucked bass on the first and third beats, a quiet marimba in eighths and a few
// bell notes on top. It is drawn as a loop, so the last bar's tails ring on into the first.
constexpr double kBeat = 0.6, kBar = 4 * kBeat;
// The clip's length is kBars * kBar, 8 * 2.4 = 19.2 s. Changing the number of bars also means
// changing the chord table, where missing rows would be filled with note 0, and the bell line.
constexpr int kBars = 8;

void music(SynthBuffer& b) {
    struct Chord {
        int bass;
        int tones[3];
    };
    const Chord chords[kBars] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}},
                                 {48, {60, 64, 67}}, {40, {52, 55, 59}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}};
    const std::vector<SynthBuffer::Partial> pad{{1, 1}, {2, 0.12, 0.6}};
    const std::vector<SynthBuffer::Partial> pluck{{1, 1}, {2, 0.3, 0.5}, {3, 0.1, 0.3}};
    const std::vector<SynthBuffer::Partial> marimba{{1, 1}, {4, 0.12, 0.3}};
    const int arp[8] = {0, 1, 2, 1, 3, 2, 1, 2};  // chord tones, 3 = the root an octave up
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar];
        const double at = bar * kBar;
        // Each pad lasts half a second longer than its bar, so it overlaps the next chord and the
        // harmony never drops out.
        for (int note : c.tones) b.tone(at, noteFrequency(note), 0.1, Env{0.35, 2.0, kBar + 0.5}, pad);
        b.tone(at, noteFrequency(c.bass), 0.26, Env{0.005, 0.35, 1.1}, pluck);
        // On the third beat, odd bars move the bass up seven semitones to the fifth and even bars
        // repeat the root: bar 1 plays 45 and then 52.
        b.tone(at + 2 * kBeat, noteFrequency(c.bass + (bar % 2 ? 7 : 0)), 0.2, Env{0.005, 0.35, 1.1}, pluck);
        for (int e = 0; e < 8; ++e) {
            // Everything is lifted one more octave, to keep the marimba above the pad. In bar 0,
            // step 1 gives 64 + 12 = 76, and step 4, the root an octave up, gives 60 + 12 + 12 =
            // 84.
            const int note = (arp[e] == 3 ? c.tones[0] + 12 : c.tones[arp[e]]) + 12;
            // An eighth is half a beat, 0.3 s. Even steps fall on the beat and are played louder
            // than those between.
            b.tone(at + e * kBeat / 2, noteFrequency(note), e % 2 ? 0.04 : 0.06, Env{0.003, 0.16, 0.4}, marimba);
        }
    }
    // (bar, beat, note) of the bell line, on the C major pentatonic and the chords' tones.
    const double bells[][3] = {{0, 0, 76}, {0, 2, 79}, {1, 0, 76}, {1, 1.5, 74}, {1, 2, 72}, {2, 0, 69}, {2, 2, 72},
                               {3, 0, 74}, {3, 2, 71}, {3, 3, 74}, {4, 0, 79}, {4, 2, 76}, {5, 0, 79}, {5, 1.5, 76},
                               {5, 2, 74}, {6, 0, 72}, {6, 2, 69}, {7, 0, 71}, {7, 2, 74}};
    // Bars and beats count from 0, so {1, 1.5, 74} sounds at 2.4 + 0.9 = 3.3 s. The table holds
    // doubles for the sake of the half beats, hence the cast of the note number.
    for (const auto& n : bells)
        b.fm(n[0] * kBar + n[1] * kBeat, noteFrequency(static_cast<int>(n[2])), 2.0, 0.8, 0.25, 0.11,
             Env{0.004, 0.6, 1.6});
    b.lowPass(6000.0);
}

// A bird's call: a few quick whistles gliding down onto their notes, each a little different.
void birdCall(SynthBuffer& b, double at, double pitch, int chirps) {
    for (int i = 0; i < chirps; ++i) {
        // With draws from 0 to 1, each chirp lands between 0.9 and 1.15 times pitch. Chirps are
        // 0.11 s apart and 0.09 s long, so they stay separate.
        const double f = pitch * (0.9 + 0.25 * b.random());
        b.tone(at + 0.11 * i, f, 0.12, Env{0.004, 0.035, 0.09}, {{1, 1}, {2, 0.08, 0.5}}, Glide{1.35, 0.02});
    }
}

// Each world's sound of place under the music, as a loop: a breeze and a brook with birds on
// the meadow; birds, a cooing dove and crickets in the orchard; gusting wind and a far-off hawk
// on the highlands.
void meadowAmbience(SynthBuffer& b) {
    b.noiseBed(0.45, {Filter::LowPass, 320.0, 0.7, 700.0}, 2, 0.6);
    b.noiseBed(0.07, {Filter::BandPass, 2600.0, 1.4}, 7, 0.4);
    // Each row is start time, pitch and number of chirps. The last call ends near 10.9 s, clear of
    // the 12 s loop point.
    const double calls[][3] = {{0.8, 3600, 3}, {2.9, 4300, 2}, {4.4, 3200, 4}, {7.1, 3900, 3}, {8.3, 4600, 2}, {10.6, 3400, 3}};
    for (const auto& c : calls) birdCall(b, c[0], c[1], static_cast<int>(c[2]));
    b.lowPass(6000.0);  // the beds' hiss
}

void orchardAmbience(SynthBuffer& b) {
    b.noiseBed(0.3, {Filter::LowPass, 300.0, 0.7, 600.0}, 3, 0.5);
    const double calls[][3] = {{1.5, 4100, 3}, {5.2, 3500, 4}, {9.4, 4400, 2}};
    for (const auto& c : calls) birdCall(b, c[0], c[1], static_cast<int>(c[2]));
    // The dove calls in pairs, its two notes 0.45 s apart.
    for (double at : {3.0, 3.45, 8.0, 8.45}) b.tone(at, 560.0, 0.1, Env{0.04, 0.15, 0.32}, {{1, 1}, {2, 0.15}}, Glide{1.08, 0.05});
    // Ten cricket trains of three pulses, 1.2 s apart, fill exactly the 12 s of the loop. The last
    // starts at 11.1 and the first of the next round at 12.3, so the rhythm runs on across the
    // seam. Keep the count times the spacing equal to the clip's length.
    for (int train = 0; train < 10; ++train)
        for (int p = 0; p < 3; ++p)
            b.tone(0.3 + 1.2 * train + 0.045 * p, 4700.0, 0.025, Env{0.002, 0.008, 0.02});
    b.lowPass(7000.0);
}

void highlandAmbience(SynthBuffer& b) {
    b.noiseBed(0.55, {Filter::BandPass, 450.0, 0.8, 1300.0}, 3, 0.7);
    b.noiseBed(0.35, {Filter::LowPass, 140.0, 0.7}, 1, 0.5);
    // A long glide, 0.35, makes the cry fall audibly from 2625 to 2100. It ends at 7.1, before the
    // second, fainter cry at 7.3.
    b.tone(6.0, 2100.0, 0.07, Env{0.06, 0.5, 1.1}, {{1, 1}, {2, 0.1, 0.5}}, Glide{1.25, 0.35});
    b.tone(7.3, 2000.0, 0.05, Env{0.05, 0.4, 0.9}, {{1, 1}}, Glide{1.2, 0.3});
    b.lowPass(5000.0);
}

}  // namespace

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Each row gives the name, the length in seconds and the function that
// draws the clip; the rows ending in true are the music and ambience loops. Paired steps such as
// step_sand and step_sand_2 use one function with different pitches.
const std::vector<engine::ClipRecipe>& gameSounds() {
    static const std::vector<engine::ClipRecipe> sounds{
        {"hit_wood", 0.3, 0.8f, hitWood},
        {"hit_stone", 0.38, 0.75f, hitStone},
        {"hit_metal", 0.88, 0.7f, hitMetal},
        {"hit_flesh", 0.28, 0.8f, hitFlesh},
        {"collect", 0.22, 0.6f, collect},
        {"spend", 0.2, 0.5f, spend},
        {"build", 0.94, 0.75f, build},
        {"step_grass", 0.13, 0.4f, [](SynthBuffer& b) { stepGrass(b, 3200.0); }},
        {"step_grass_2", 0.13, 0.4f, [](SynthBuffer& b) { stepGrass(b, 2700.0); }},
        {"step_sand", 0.15, 0.4f, [](SynthBuffer& b) { stepSand(b, 1800.0); }},
        {"step_sand_2", 0.15, 0.4f, [](SynthBuffer& b) { stepSand(b, 1500.0); }},
        {"step_stone", 0.11, 0.45f, [](SynthBuffer& b) { stepStone(b, 260.0); }},
        {"step_stone_2", 0.11, 0.45f, [](SynthBuffer& b) { stepStone(b, 230.0); }},
        {"step_wood", 0.14, 0.45f, [](SynthBuffer& b) { stepWood(b, 190.0); }},
        {"step_wood_2", 0.14, 0.45f, [](SynthBuffer& b) { stepWood(b, 165.0); }},
        {"wall_crumble", 0.9, 0.8f, wallCrumble},
        {"eat", 0.45, 0.6f, eat},
        {"drink", 0.5, 0.6f, drink},
        {"upgrade", 0.94, 0.7f, upgrade},
        {"refuse", 0.28, 0.55f, refuse},
        {"low_health", 0.95, 0.6f, lowHealth},
        {"back", 0.8, 0.6f, back},
        {"win", 1.9, 0.75f, win},
        {"world_complete", 2.4, 0.8f, worldComplete},
        {"music", kBars * kBar, 0.5f, music, true},
        {"ambience_meadow", 12.0, 0.45f, meadowAmbience, true},
        {"ambience_orchard", 12.0, 0.45f, orchardAmbience, true},
        {"ambience_highlands", 14.0, 0.5f, highlandAmbience, true},
        {"fail", 1.6, 0.65f, fail},
    };
    return sounds;
}

bool registerGameSounds(engine::ClipLibrary& library) {
    bool all = true;
    // add is called before all is looked at, so one refused clip turns the result false without
    // keeping the later ones from being added.
    for (const auto& recipe : gameSounds()) all = library.add(recipe) && all;
    return all;
}

}  // namespace game

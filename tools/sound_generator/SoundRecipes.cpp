/*
 * Builds short mono clips from a fixed table of recipes, with no input but the clip's name. A
 * recipe yields a list of voices timed in seconds; Synthesize sizes a float buffer to the latest
 * voice end, Render adds every voice into it, and the sum is scaled to one peak level and rounded
 * to 16-bit samples. EncodeWav then puts a WAV header in front of such samples. Noise is seeded
 * from the name and the voice's place in the list, so reordering voices or renaming a clip can
 * change its samples.
 */
#include "sound_generator/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>

namespace soundgen {
namespace {

// The pitched shapes read a phase in cycles; Noise ignores phase and steps a generator instead. A
// new shape needs its own case in Oscillator, or it renders as silence.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sound inside a clip: a tone gliding from f0 to f1 (or a noise burst) with its envelope.
struct Voice {
    float start = 0.0f;
    float length = 0.1f;
    float f0 = 440.0f;
    float f1 = 440.0f;
    float volume = 0.5f;
    Wave wave = Wave::Sine;
    // Attack and release are linear ramps in seconds, and Render multiplies them. A voice shorter
    // than the two together never reaches its full volume.
    float attack = 0.004f;
    float release = 0.03f;
    // Exponential fall per second after the attack (0 holds the level).
    float decay = 0.0f;
    // Amplitude wobble in Hz (0 for none).
    float tremolo = 0.0f;
    // Noise colour: 1 white, towards 0 darker (a one-pole low-pass).
    float tone = 1.0f;
};

using Voices = std::vector<Voice>;

// Position and duration count in beats, not seconds: at 300 bpm a beat is 0.2 s, so {91, 1, 1.5f}
// starts 0.2 s into the melody and lasts 0.3 s.
struct Note {
    int midi;
    float beat;
    float beats;
};

// Equal temperament around note 69 at 440 Hz; 12 semitones double the pitch, so 81 gives 880 and
// 57 gives 220.
float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A melody at a tempo, as voices of one wave.
Voices Melody(std::initializer_list<Note> notes, float bpm, Wave wave, float volume, float start = 0.0f) {
    const float beat = 60.0f / bpm;
    Voices out;
    for (const Note& n : notes) {
        Voice v;
        v.start = start + n.beat * beat;
        v.length = n.beats * beat;
        v.f0 = v.f1 = Hz(n.midi);
        v.volume = volume;
        v.wave = wave;
        // Capped at half the note so that a short one isn't all fade: 0.4 beats at 300 bpm last
        // 0.08 s and release over 0.04 s.
        v.release = std::min(0.08f, v.length * 0.5f);
        v.decay = 1.5f;
        out.push_back(v);
    }
    return out;
}

// The release takes at most 40% of the length: a 0.05 s blip fades over 0.02 s, while anything
// from 0.075 s up gets the full 0.03 s.
Voice Tone(float start, float length, float f0, float f1, Wave wave, float volume, float decay = 0.0f) {
    Voice v;
    v.start = start;
    v.length = length;
    v.f0 = f0;
    v.f1 = f1;
    v.wave = wave;
    v.volume = volume;
    v.decay = decay;
    v.release = std::min(0.03f, length * 0.4f);
    return v;
}

// Both frequencies are 0, which makes Render skip the glide's division f1 / f0.
Voice Noise(float start, float length, float tone, float volume, float decay = 0.0f, float tremolo = 0.0f) {
    Voice v = Tone(start, length, 0.0f, 0.0f, Wave::Noise, volume, decay);
    v.tone = tone;
    v.tremolo = tremolo;
    return v;
}

// Layers two lists without shifting times, so both start together; a part that should follow the
// other needs its own start offset.
Voices operator+(Voices a, const Voices& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A loop of bars of four beats: a bass on each beat, an arpeggio in eighths over the chords of
// the progression (scale degrees from 0), and a soft hat on the off-beats. Its length is exactly
// the bars, so it repeats without a seam.
Voices MusicLoop(int root, std::initializer_list<int> scale, std::initializer_list<int> progression, float bpm,
                 Wave lead, std::initializer_list<int> pattern) {
    const std::vector<int> steps(scale);
    const std::vector<int> arp(pattern);
    const float beat = 60.0f / bpm;
    // Turns a scale degree into a MIDI note, wrapping past the scale's end into the next octave:
    // root 60 in Major, degree 9 is step 2 (4 semitones) one octave up, 60 + 4 + 12 = 76. Degrees
    // must not be negative, since the index is cast to an unsigned type.
    auto degree = [&](int d) {
        int octave = d / static_cast<int>(steps.size());
        return root + steps[static_cast<std::size_t>(d) % steps.size()] + 12 * octave;
    };
    Voices out;
    int bar = 0;
    for (int chord : progression) {
        const float barStart = static_cast<float>(bar) * 4.0f * beat;
        for (int b = 0; b < 4; ++b) {
            // The bass sits two octaves below the chord's note and stops at 0.9 of the beat,
            // leaving a gap before the next one.
            Voice bass = Tone(barStart + static_cast<float>(b) * beat, beat * 0.9f, Hz(degree(chord) - 24),
                              Hz(degree(chord) - 24), Wave::Triangle, 0.45f, 2.0f);
            out.push_back(bass);
            out.push_back(Noise(barStart + (static_cast<float>(b) + 0.5f) * beat, 0.04f, 0.9f, 0.08f, 30.0f));
        }
        for (int e = 0; e < 8; ++e) {
            // The pattern is added in scale degrees, not semitones, so every chord stays in the
            // scale: chord 4 with offset 7 is degree 11, which from root 60 in Major gives 79. A
            // pattern shorter than eight entries repeats within the bar.
            int d = chord + arp[static_cast<std::size_t>(e) % arp.size()];
            out.push_back(Tone(barStart + static_cast<float>(e) * beat * 0.5f, beat * 0.45f, Hz(degree(d)),
                               Hz(degree(d)), lead, 0.22f, 3.0f));
        }
        ++bar;
    }
    return out;
}

// The voices sit behind a function, so listing the names builds none of them and Synthesize builds
// just the clip it needs.
struct Recipe {
    const char* name;
    std::function<Voices()> voices;
};

// Semitone offsets from the root. Being at namespace scope, these lists can be named in the
// recipes' captureless lambdas.
constexpr auto Major = {0, 2, 4, 5, 7, 9, 11};
constexpr auto Minor = {0, 2, 3, 5, 7, 8, 10};
constexpr auto Dorian = {0, 2, 3, 5, 7, 9, 10};

// Built on the first call and kept for the whole run, so references into it stay valid. The entry
// order is the order of ClipNames, and a lookup takes the first match, so a duplicate name would
// hide the later recipe.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        // Music tracks: four bars or more, looped by the player.
        {"BGM_Title", [] { return MusicLoop(60, Major, {0, 4, 5, 3, 0, 4, 3, 4}, 112, Wave::Triangle, {0, 2, 4, 7, 4, 2, 4, 2}); }},
        {"BGM_BattleFree", [] { return MusicLoop(57, Minor, {0, 5, 2, 6, 0, 5, 6, 4}, 144, Wave::Square, {0, 4, 7, 4, 2, 4, 7, 9}); }},
        {"BGM_FreeSelect", [] { return MusicLoop(65, Major, {0, 3, 1, 4}, 96, Wave::Sine, {0, 4, 2, 4, 7, 4, 2, 4}); }},
        {"BGM_BoardBattle", [] { return MusicLoop(62, Dorian, {0, 3, 0, 6, 0, 3, 4, 6}, 132, Wave::Saw, {0, 2, 4, 2, 7, 2, 4, 6}); }},

        // Effects.
        {"SE_ButtonNormal", [] { return Voices{Tone(0, 0.06f, 880, 880, Wave::Sine, 0.6f, 20)}; }},
        {"SE_ButtonCancel", [] { return Voices{Tone(0, 0.11f, 660, 400, Wave::Square, 0.35f, 10)}; }},
        {"SE_PlayerPoint", [] { return Melody({{84, 0, 0.5f}, {88, 0.5f, 0.5f}, {91, 1, 1.5f}}, 300, Wave::Triangle, 0.5f); }},
        {"SE_EnemyPoint", [] { return Melody({{76, 0, 0.75f}, {72, 0.75f, 1.5f}}, 240, Wave::Square, 0.35f); }},
        {"SE_ShuttleFall", [] { return Voices{Noise(0, 0.16f, 0.08f, 0.8f, 25), Tone(0, 0.14f, 110, 70, Wave::Sine, 0.6f, 18)}; }},
        {"SE_Net", [] { return Voices{Noise(0, 0.35f, 0.35f, 0.6f, 8, 28), Tone(0, 0.2f, 240, 200, Wave::Triangle, 0.2f, 12)}; }},
        {"SE_MedalGet", [] { return Melody({{88, 0, 0.5f}, {91, 0.5f, 0.5f}, {96, 1, 0.5f}, {100, 1.5f, 2}}, 360, Wave::Sine, 0.5f); }},
        {"SE_RacketStrengthen", [] { return Voices{Tone(0, 0.5f, 300, 1200, Wave::Saw, 0.3f, 2)} + Melody({{84, 2, 1}, {91, 3, 2}}, 240, Wave::Triangle, 0.4f); }},
        {"SE_PurchaseCoin", [] { return Melody({{83, 0, 0.4f}, {88, 0.4f, 2}}, 300, Wave::Square, 0.35f); }},
        {"SE_PurchaseDia", [] { return Melody({{91, 0, 3}, {95, 0.25f, 3}, {98, 0.5f, 3}, {103, 0.75f, 3}}, 240, Wave::Sine, 0.3f); }},
        {"SE_HitNormal", [] { return Voices{Noise(0, 0.05f, 0.9f, 0.6f, 60), Tone(0, 0.07f, 1200, 1100, Wave::Sine, 0.5f, 40)}; }},
        {"SE_HitNormal2", [] { return Voices{Noise(0, 0.05f, 0.6f, 0.6f, 60), Tone(0, 0.07f, 1500, 1350, Wave::Triangle, 0.5f, 40)}; }},
        {"SE_HitNormal3", [] { return Voices{Noise(0, 0.06f, 0.75f, 0.6f, 50), Tone(0, 0.08f, 1850, 1600, Wave::Sine, 0.5f, 35)}; }},
        {"SE_HitServe", [] { return Voices{Noise(0, 0.04f, 0.5f, 0.4f, 70), Tone(0, 0.14f, 900, 860, Wave::Sine, 0.5f, 18)}; }},
        {"SE_HitSmash", [] { return Voices{Noise(0, 0.25f, 1.0f, 0.9f, 14), Tone(0, 0.25f, 160, 50, Wave::Sine, 0.8f, 10)}; }},
        {"SE_Shake", [] { return Voices{Noise(0, 0.3f, 0.4f, 0.5f, 0, 18)}; }},
        {"SE_Shake2", [] { return Voices{Tone(0, 0.35f, 330, 330, Wave::Square, 0.3f, 0), Noise(0, 0.35f, 0.2f, 0.3f, 0, 12)}; }},
        {"SE_Move", [] { return Voices{Tone(0, 0.2f, 300, 900, Wave::Triangle, 0.2f, 4), Noise(0, 0.2f, 0.3f, 0.3f, 6)}; }},
        {"SE_Move2", [] { return Voices{Tone(0, 0.2f, 900, 300, Wave::Triangle, 0.2f, 4), Noise(0, 0.2f, 0.5f, 0.3f, 6)}; }},
        {"ME_Gacha", [] {
             Voices roll;
             // Sixteen bursts 0.06 s apart swell from volume 0.2 to 0.65; the last ends at 0.95 s,
             // just before the melody enters at 1.0 s.
             for (int i = 0; i < 16; ++i) roll.push_back(Noise(static_cast<float>(i) * 0.06f, 0.05f, 0.3f, 0.2f + 0.03f * static_cast<float>(i), 40));
             return roll + Melody({{72, 0, 1}, {76, 1, 1}, {79, 2, 1}, {84, 3, 3}}, 200, Wave::Square, 0.35f, 1.0f);
         }},
        {"ME_StartUp", [] { return Melody({{60, 0, 1}, {64, 1, 1}, {67, 2, 1}, {72, 3, 3}}, 220, Wave::Triangle, 0.5f); }},
        {"ME_GameStart", [] {
             // Lead and bass share the tempo and both end at beat 6, which is 2 s at 180 bpm;
             // change one part's tempo and they drift apart.
             return Melody({{67, 0, 0.5f}, {67, 0.5f, 0.5f}, {67, 1, 0.5f}, {71, 1.5f, 1}, {74, 2.5f, 0.5f}, {79, 3, 3}}, 180, Wave::Square, 0.35f) +
                    Melody({{55, 0, 3}, {62, 3, 3}}, 180, Wave::Triangle, 0.35f);
         }},
        {"ME_ResultWin", [] {
             return Melody({{72, 0, 1}, {76, 1, 1}, {79, 2, 1}, {84, 3, 1}, {79, 4, 1}, {84, 5, 4}}, 170, Wave::Triangle, 0.45f) +
                    Melody({{48, 0, 3}, {55, 3, 2}, {60, 5, 4}}, 170, Wave::Square, 0.25f);
         }},
        {"ME_ResultLose", [] { return Melody({{69, 0, 1.5f}, {68, 1.5f, 1.5f}, {67, 3, 1.5f}, {63, 4.5f, 4}}, 140, Wave::Saw, 0.3f); }},
        {"SE_CoinToss", [] { return Voices{Tone(0, 0.5f, 2600, 2450, Wave::Sine, 0.45f, 6), Tone(0, 0.5f, 3900, 3700, Wave::Sine, 0.2f, 9)}; }},
        {"SE_Stamp", [] { return Voices{Tone(0, 0.12f, 90, 60, Wave::Sine, 0.8f, 20), Noise(0.01f, 0.1f, 0.6f, 0.3f, 30)}; }},
        {"SE_Rank_Up", [] { return Melody({{72, 0, 0.5f}, {76, 0.5f, 0.5f}, {79, 1, 0.5f}, {83, 1.5f, 0.5f}, {84, 2, 2}}, 320, Wave::Square, 0.3f); }},
        {"SE_League_Up", [] { return Melody({{67, 0, 1}, {72, 1, 1}, {76, 2, 1}, {79, 3, 3}}, 240, Wave::Saw, 0.25f) + Melody({{60, 3, 3}, {64, 3, 3}}, 240, Wave::Sine, 0.3f); }},
        {"SE_League_Down", [] { return Melody({{70, 0, 1}, {69, 1, 1}, {68, 2, 1}, {67, 3, 3}}, 240, Wave::Triangle, 0.4f); }},
        {"SE_Enemy_Discovery", [] { return Melody({{81, 0, 1}, {76, 1, 1}, {81, 2, 1}, {76, 3, 1}}, 400, Wave::Square, 0.3f); }},
        {"SE_OnlineBattle_Button", [] { return Voices{Tone(0, 0.05f, 1000, 1000, Wave::Square, 0.3f, 20), Tone(0.07f, 0.06f, 1300, 1300, Wave::Square, 0.3f, 20)}; }},
        {"SE_ReBattle_Receive", [] { return Melody({{88, 0, 1.5f}, {84, 1.5f, 3}}, 260, Wave::Sine, 0.5f); }},
        {"SE_Battle_Card_Move", [] { return Voices{Noise(0, 0.12f, 0.7f, 0.4f, 12), Tone(0, 0.12f, 600, 1400, Wave::Sine, 0.1f, 8)}; }},
        {"ME_Online_Battle_Start", [] {
             return Melody({{62, 0, 0.5f}, {66, 0.5f, 0.5f}, {69, 1, 0.5f}, {74, 1.5f, 1}, {73, 2.5f, 0.5f}, {74, 3, 3}}, 190, Wave::Saw, 0.3f) +
                    Melody({{50, 0, 3}, {57, 3, 3}}, 190, Wave::Square, 0.2f);
         }},
    };
    return recipes;
}

// The noise and lowpass references carry state from sample to sample; Render keeps one pair per
// voice. Phase is expected in [0, 1).
float Oscillator(Wave wave, float phase, std::uint32_t& noise, float& lowpass, float tone) {
    switch (wave) {
        case Wave::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
        case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw: return 2.0f * phase - 1.0f;
        case Wave::Noise: {
            // A linear congruential step that relies on unsigned wraparound. The low 8 bits, the
            // least random ones, are dropped, and the remaining 24 fit a float exactly and map to
            // [-1, 1).
            noise = noise * 1664525u + 1013904223u;
            float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
            // Moves the output a fraction of the way to the new value: tone 1 passes it unchanged,
            // while 0.08 goes 8% of the way, which makes the noise duller and also quieter.
            lowpass += tone * (white - lowpass);
            return lowpass;
        }
    }
    return 0.0f;
}

// Adds to the mix rather than overwriting it, so overlapping voices may sum beyond 1 here;
// Synthesize scales the total afterwards.
void Render(const Voice& v, std::vector<float>& mix, std::uint32_t seed) {
    const int first = static_cast<int>(v.start * SampleRate);
    const int count = static_cast<int>(v.length * SampleRate);
    float phase = 0.0f;
    float lowpass = 0.0f;
    std::uint32_t noise = seed;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(first + i);
        // Start and length are converted to samples separately from the buffer's size, so this
        // stops any index that would land past its end.
        if (at >= mix.size()) break;
        const float t = static_cast<float>(i) / SampleRate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        // An exponential glide sounds even across octaves.
        const float f = v.f0 > 0.0f && v.f1 > 0.0f ? v.f0 * std::pow(v.f1 / v.f0, progress) : v.f0;
        float amp = v.volume;
        amp *= std::min(1.0f, t / v.attack);
        // Reaches zero at the voice's end: with length 0.06 and release 0.024 the fade begins at
        // 0.036 s.
        amp *= std::min(1.0f, (v.length - t) / v.release);
        // A decay of 20 leaves about 37% of the level after 0.05 s.
        if (v.decay > 0.0f) amp *= std::exp(-v.decay * t);
        // Swings the level between 0 and full, starting from half.
        if (v.tremolo > 0.0f) amp *= 0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * v.tremolo * t);
        mix[at] += amp * Oscillator(v.wave, phase, noise, lowpass, v.tone);
        // Accumulating phase, rather than computing it from f * t, keeps the waveform continuous
        // while the pitch glides. Dropping the whole cycles keeps it in the range Oscillator
        // expects.
        phase += f / SampleRate;
        phase -= std::floor(phase);
    }
}

}  // namespace

// Taken from the recipe table once, so each name listed here is one Synthesize can find.
const std::vector<std::string>& ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : Recipes()) n.emplace_back(r.name);
        return n;
    }();
    return names;
}

std::vector<std::int16_t> Synthesize(std::string_view name) {
    const auto& recipes = Recipes();
    auto it = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return name == r.name; });
    if (it == recipes.end()) return {};
    const Voices voices = it->voices();
    float end = 0.0f;
    // The clip lasts until its latest voice ends, whatever the list order: the last note of
    // ME_Gacha starts at 1.9 s and lasts 0.9 s, giving 2.8 s.
    for (const Voice& v : voices) end = std::max(end, v.start + v.length);
    std::vector<float> mix(static_cast<std::size_t>(std::ceil(end * SampleRate)), 0.0f);
    std::uint32_t seed = 0x9e3779b9u;
    // Mixes each character into the seed; the unsigned cast gives the same result whether or not
    // char is signed. Each voice then takes the next seed, so layered noises start from different
    // states.
    for (char c : name) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    for (const Voice& v : voices) Render(v, mix, seed++);
    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // Every clip peaks at the same level, so the player's volumes mean the same for each.
    const float gain = peak > 0.0f ? 0.8f / peak : 0.0f;
    std::vector<std::int16_t> out(mix.size());
    // With the peak scaled to 0.8 the largest sample is about 26214, so the narrowing to 16 bits
    // can't overflow. A silent mix has gain 0 and stays all zeros.
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767.0f));
    return out;
}

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // Sized in full up front, because tag and put write at a running index without growing it: the
    // header fields must add up to exactly 44 bytes.
    std::vector<std::uint8_t> out(44 + dataBytes);
    std::size_t at = 0;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    // Writes the low byte first, the order WAV needs, whatever the machine's own byte order.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
    // make 200 data bytes and a value of 236.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(SampleRate, 4);
    // Bytes per second, 22050 * 2 = 44100; then come the bytes per sample frame and the bits per
    // sample. All three must change with the sample format or channel count.
    put(SampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace soundgen

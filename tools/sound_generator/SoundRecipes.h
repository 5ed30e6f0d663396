#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

// Mono 16-bit clips at one rate: enough for blips and jingles, and small in the build folder.
inline constexpr int SampleRate = 22050;

// Every clip the sound player names: the music tracks first, then the effects and jingles, in
// the order of the game's sound names. Kept in step with the sound player's list by hand.
const std::vector<std::string>& ClipNames();

// The clip's samples (empty for a name that is not in ClipNames). The same name always gives
// the same samples.
std::vector<std::int16_t> Synthesize(std::string_view name);

// A RIFF/WAVE file of the samples (PCM, mono, SampleRate).
std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples);

}  // namespace soundgen

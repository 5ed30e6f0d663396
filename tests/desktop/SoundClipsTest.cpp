// The build's synthesised clips: one for every name the sound player uses, each its own sound,
// written as WAV files the desktop's mixer reads.
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <SDL.h>
#include <gtest/gtest.h>

#include "data/SoundName.h"
#include "sound_generator/SoundRecipes.h"

namespace {

// The clips are checked at three stages: as samples straight from the synthesiser, as a list of
// names, and as files on disk. The name list drives the first and last tests, and the middle one
// ties it to the player's enums, so a clip added on one side only fails there. The file test
// synthesises each clip again to know how long its file must be.
TEST(SoundClipsTest, EveryClipIsMadeAudibleAndDistinct) {
    const auto& names = soundgen::ClipNames();
    ASSERT_EQ(names.size(), 38u);  // 4 music tracks, 34 effects and jingles
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const char* name : {"BGM_Title", "BGM_BoardBattle", "SE_ButtonNormal", "SE_HitSmash", "ME_GameStart", "ME_Online_Battle_Start"}) {
        EXPECT_TRUE(unique.contains(name)) << name;
    }

    // Each clip adds a hash of its raw sample bytes. Two clips with the same samples would add one
    // entry between them and leave the set smaller than the name list.
    std::set<std::size_t> fingerprints;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto samples = soundgen::Synthesize(name);
        const double seconds = static_cast<double>(samples.size()) / soundgen::SampleRate;
        EXPECT_GT(seconds, 0.03);
        // Music loops for a while; effects and jingles are short.
        if (name.starts_with("BGM_")) {
            EXPECT_GT(seconds, 4.0);
        } else {
            EXPECT_LT(seconds, 4.0);
        }
        // The loudest sample counts whatever its sign. Full scale for 16 bits is 32767, so the
        // limit asks for about 61 percent of it.
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 20000);
        // A recipe that drew on an unseeded random source or on state left by an earlier call
        // would fail here.
        EXPECT_EQ(soundgen::Synthesize(name), samples);  // the same every build
        fingerprints.insert(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(std::int16_t))));
    }
    EXPECT_EQ(fingerprints.size(), names.size());
    // An unknown name gives an empty clip, not an exception.
    EXPECT_TRUE(soundgen::Synthesize("SE_NoSuchClip").empty());
}

TEST(SoundClipsTest, TheGeneratorMakesExactlyTheSoundPlayersClips) {
    std::set<std::string> player;
    // Both loops cast plain integers to the enums, so the enum values must run from 0 without gaps
    // up to their counts.
    for (int i = 0; i < SoundName::BgmCount; ++i) player.insert(SoundName::Name(static_cast<SoundName::Bgm>(i)));
    for (int i = 0; i < SoundName::SeCount; ++i) player.insert(SoundName::Name(static_cast<SoundName::Se>(i)));
    const auto& names = soundgen::ClipNames();
    // Comparing whole sets catches a missing clip as well as a surplus one.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), player);
}

TEST(SoundClipsTest, TheBuildWroteEveryClipAsAWaveFile) {
    for (const std::string& name : soundgen::ClipNames()) {
        const std::string path = std::string(GAME_SOUND_DIR) + "/" + name + ".wav";
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // SDL allocates the buffer on success, and it must go back through SDL_FreeWAV. The checks
        // in between are EXPECTs, which don't leave the test, so the release is reached even when
        // one fails.
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << path << ": " << SDL_GetError();
        EXPECT_EQ(spec.freq, soundgen::SampleRate);
        EXPECT_EQ(spec.channels, 1);
        // SDL reports the length in bytes, and a mono 16-bit sample takes two: 1000 samples make
        // 2000 bytes.
        EXPECT_EQ(length, soundgen::Synthesize(name).size() * 2) << name;
        SDL_FreeWAV(buffer);
    }
}

}  // namespace

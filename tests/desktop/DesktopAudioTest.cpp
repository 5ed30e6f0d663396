// The journal's sounds on a real mixer (SDL's dummy sound driver): sources start, follow their
// volume and mute, stop, and go silent when destroyed; one-shots overlap; missing clips are
// logged once.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/DesktopAudio.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;

class DesktopAudioTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audio = std::make_unique<desktop::DesktopAudio>(GAME_SOUND_DIR);
        ASSERT_TRUE(audio->Open());
    }
    void TearDown() override {
        audio.reset();
        HostTestFixture::TearDown();
    }

    platform::AudioSource* Source(const char* name, const char* clip, bool loop = false) {
        GameObject* o = GameObject::Create(name);
        auto* s = o->AddComponent<platform::AudioSource>();
        s->SetClip(std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 1.0f}));
        s->SetLoop(loop);
        return s;
    }
    // A frame as the app runs it: the host steps, then the device plays the journal.
    void Frame() {
        Step();
        audio->Play(*host);
    }

    std::unique_ptr<desktop::DesktopAudio> audio;
};

TEST_F(DesktopAudioTest, SourcesPlayFollowTheirVolumeAndStop) {
    platform::AudioSource* music = Source("Bgm", "BGM_BattleFree", true);
    Frame();
    music->Play();
    audio->Play(*host);  // played between frames (after input), and only once
    audio->Play(*host);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_EQ(audio->ChannelVolume(music), 128);  // the mixer's full volume

    music->SetVolume(0.2f);  // a jingle lowers the music without an event
    Frame();
    EXPECT_EQ(audio->ChannelVolume(music), 26);
    music->SetMute(true);
    Frame();
    EXPECT_EQ(audio->ChannelVolume(music), 0);
    EXPECT_TRUE(audio->IsPlaying(music));

    music->Stop();
    audio->Play(*host);
    EXPECT_FALSE(audio->IsPlaying(music));

    music->SetMute(false);
    music->Play();
    audio->Play(*host);
    EXPECT_TRUE(audio->IsPlaying(music));
    platform::Object::Destroy(&music->GetGameObject());
    Frame();
    EXPECT_FALSE(audio->IsPlaying(music));
}

TEST_F(DesktopAudioTest, OneShotsOverlapOnTheirOwnChannels) {
    platform::AudioSource* se = Source("Se", "SE_HitNormal");
    Frame();
    auto hit = std::make_shared<platform::AudioClip>(platform::AudioClip{"SE_HitSmash", 0.25f});
    se->PlayOneShot(hit);
    se->PlayOneShot(hit, 0.5f);
    audio->Play(*host);
    EXPECT_EQ(audio->OneShotsPlaying(), 2);
    EXPECT_FALSE(audio->IsPlaying(se));
}

TEST_F(DesktopAudioTest, MissingAndMisnamedClipsStaySilentWithOneLogLine) {
    platform::AudioSource* missing = Source("Missing", "SE_NotMade");
    platform::AudioSource* escaping = Source("Escaping", "../../etc/passwd");
    Frame();
    for (int i = 0; i < 3; ++i) {
        missing->Play();
        escaping->Play();
        audio->Play(*host);
        Step();
    }
    EXPECT_FALSE(audio->IsPlaying(missing));
    EXPECT_FALSE(audio->IsPlaying(escaping));
    EXPECT_EQ(log.Count("no sound file"), 1);
    EXPECT_EQ(log.Count("is not a clip name"), 1);
}

}  // namespace

namespace {

// Where there is no sound card, ALSA's library has its own say on the terminal before SDL
// answers; only the game's own line is left.
TEST(DesktopAudioNoCardTest, AlsasOwnMessagesStayOffTheTerminal) {
    if (std::filesystem::exists("/proc/asound/card0")) GTEST_SKIP() << "this machine has a sound card";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "alsa-stderr.txt").string();
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    {
        desktop::DesktopAudio audio(GAME_SOUND_DIR);
        audio.Open();
    }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::ifstream in(path);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace

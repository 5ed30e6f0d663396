// The sound player: music, effects, jingles, mutes and volumes.
#include <gtest/gtest.h>

#include "data/PlaySound.h"
#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "data/TapSeCall.h"
#include "platform/AudioJournal.h"
#include "platform/SceneManager.h"
#include "support/HostTestFixture.h"

using platform::AudioSource;
using platform::SceneManager;
using Bgm = SoundName::Bgm;
using Se = SoundName::Se;

class SoundManagerTest : public HostTestFixture {
protected:
    // Title is loaded because play requests are ignored in Main, so a test that wants sound has to
    // start elsewhere.
    void SetUp() override {
        HostTestFixture::SetUp();
        SceneManager::Register("Main", 0, [] {});
        SceneManager::Register("Title", 1, [] {});
        Load("Title");
    }
    // Steps a frame after the request so that the new scene is in place before the caller goes on.
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Step();
    }
    // Finds the effect player by its clip's name and returns null when none matches. The tests use
    // the result unchecked, so they should ask only for effects that have a clip. The player stays
    // owned by the sound manager.
    AudioSource* Effect(Se se) {
        for (const auto& source : SoundManager::SeSources())
            if (source->Clip()->name == SoundName::Name(se)) return source.Get();
        return nullptr;
    }
    AudioSource& Music() { return *SoundManager::BgmSource(); }
    // The fallback of -1 lies outside the 0 to 1 volume range, so a volume that was never stored
    // can't be mistaken for a real one.
    float StoredMusicVolume() { return store.GetFloat(SoundManager::Volume::BgmKey, -1.0f); }
};

TEST_F(SoundManagerTest, ThePlayerIsMadeOnceWithAMusicPlayerAndOneEffectPlayerPerClip) {
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(SoundManager::Instance(), manager);
    platform::GameObject& object = manager->GetGameObject();
    EXPECT_EQ(object.Name(), "SoundManager");
    EXPECT_TRUE(object.KeptAcrossLoads());
    EXPECT_TRUE(Music().Loop());
    EXPECT_EQ(Music().GetGameObject().Name(), "Bgm");
    ASSERT_EQ(SoundManager::SeSources().size(), static_cast<std::size_t>(SoundName::SeCount));
    const platform::Transform* se = object.GetTransform().Find("Se");
    ASSERT_NE(se, nullptr);
    EXPECT_EQ(se->ChildCount(), SoundName::SeCount);
    // The children's order matters too: SE_Net is expected at index 5.
    EXPECT_EQ(se->GetChild(5)->GetGameObject().Name(), "SE_Net");
    EXPECT_FALSE(Effect(Se::SE_Net)->Loop());

    Load("Main");
    // Loading another scene must neither destroy the player nor lead to a second one.
    EXPECT_EQ(SoundManager::Instance(), manager);
}

TEST_F(SoundManagerTest, AnExistingPlayerInTheSceneIsTaken) {
    platform::GameObject* object = platform::GameObject::Create("ScenePlayer");
    auto* placed = object->AddComponent<SoundManager>();
    SoundManager::ResetStatics();  // forget it, as a fresh run that finds it in its scene
    // A newly made player would have a different address, so equality shows that the scene is
    // searched before one is created.
    EXPECT_EQ(SoundManager::Instance(), placed);
}

TEST_F(SoundManagerTest, NothingPlaysInTheRootSceneButMutesAndVolumesChange) {
    Load("Main");
    SoundManager::PlayBgm(Bgm::BGM_Title);
    SoundManager::PlaySe(Se::SE_Net);
    SoundManager::PlaySeOnShot(Se::SE_Stamp);
    // In Title this call would duck the music to 0.2. The unchanged volume of 1.0 below shows that
    // the ducking is skipped together with the sound.
    SoundManager::PlayMe(Se::ME_GameStart, 0.2f);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    EXPECT_EQ(SoundManager::NowBgmName, "");
    for (const auto& source : SoundManager::SeSources()) {
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->OneShotsPlaying(), 0);
    }

    // Mutes and volumes are settings rather than playback, so they reach the players even in this
    // scene.
    SoundManager::Mute::SetSe(true);
    SoundManager::Volume::SetBgm(0.5f);
    EXPECT_TRUE(Effect(Se::SE_Net)->Mute());
    EXPECT_TRUE(SoundManager::Mute::Se());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::Volume::Bgm(), 0.5f);
}

TEST_F(SoundManagerTest, MusicStartsOnceAndNotAgainByTheSameName) {
    SoundManager::PlayBgm(Bgm::BGM_Title);
    ASSERT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip()->name, "BGM_Title");
    EXPECT_EQ(SoundManager::NowBgmName, "BGM_Title");
    // 30 frames are half a second, so a play position above 0.4 s proves that the repeated request
    // did not start the track again.
    Step(30);
    SoundManager::PlayBgm("BGM_Title");
    EXPECT_GT(Music().Time(), 0.4f);  // not restarted

    SoundManager::StopBgm();
    // Stopping keeps the current name, so asking for the same track is ignored even though nothing
    // plays. A different track has to be requested before this one can start again.
    SoundManager::PlayBgm(Bgm::BGM_Title);
    EXPECT_FALSE(Music().IsPlaying());  // the name is still the current one

    // An unknown name must not replace the current one.
    SoundManager::PlayBgm("NoSuchTrack");
    EXPECT_EQ(SoundManager::NowBgmName, "BGM_Title");
    SoundManager::PlayBgm(Bgm::BGM_BoardBattle);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip()->name, "BGM_BoardBattle");
}

TEST_F(SoundManagerTest, EffectsPlayRestartAndStopByName) {
    SoundManager::PlaySe(Se::SE_HitSmash);
    AudioSource* smash = Effect(Se::SE_HitSmash);
    EXPECT_TRUE(smash->IsPlaying());
    // Moves the play position off zero, so that the zero checked next can only come from a
    // restart.
    Step(10);
    SoundManager::PlaySe(Se::SE_HitSmash);
    EXPECT_FLOAT_EQ(smash->Time(), 0.0f);
    SoundManager::PlaySe(Se::SE_Net);
    // With a name only that effect stops; without one, as further down, the other effect stops
    // too.
    SoundManager::StopSe("SE_HitSmash");
    EXPECT_FALSE(smash->IsPlaying());
    EXPECT_TRUE(Effect(Se::SE_Net)->IsPlaying());
    SoundManager::StopSe();
    EXPECT_FALSE(Effect(Se::SE_Net)->IsPlaying());

    SoundManager::Volume::SetSe(0.5f);
    SoundManager::PlaySeOnShot(Se::SE_Stamp);
    // One-shots are counted apart from the player's normal playback, so they can overlap it.
    EXPECT_EQ(Effect(Se::SE_Stamp)->OneShotsPlaying(), 1);
    const auto& events = host->Audio().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().clip, "SE_Stamp");
    // The volume setting applies twice, once on the player and once as the one-shot's scale: 0.5 x
    // 0.5 = 0.25.
    EXPECT_FLOAT_EQ(events.back().volume, 0.25f);  // the effect volume scales the effect player's own
    SoundManager::PlaySe("SE_Unknown");  // ignored
}

TEST_F(SoundManagerTest, AJingleDucksTheMusicAndRaisesItBackWithoutTouchingTheStore) {
    SoundManager::PlayBgm(Bgm::BGM_BattleFree);
    // Both figures are taken after the music starts, so any later difference would come from the
    // jingle.
    const int saves = store.SaveCount();
    const float stored = StoredMusicVolume();

    SoundManager::PlayMe(Se::ME_GameStart, 0.2f);  // 2.5 s long: the rise starts after 2 s
    EXPECT_TRUE(Effect(Se::ME_GameStart)->IsPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.2f);
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.2f);
    // At 2.1 s the rise has run for about 6 frames of 0.02 each, which puts the volume near 0.32,
    // between the two bounds.
    StepSeconds(0.2);
    EXPECT_GT(Music().Volume(), 0.2f);
    EXPECT_LT(Music().Volume(), 0.4f);
    // Roughly 0.68 is still missing, or 34 frames at 0.02, so 40 are enough.
    Step(40);
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);

    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_FLOAT_EQ(StoredMusicVolume(), stored);
    // The setting is kept apart from the ducked player volume, so a settings screen would not show
    // the temporary value.
    EXPECT_FLOAT_EQ(SoundManager::Volume::Bgm(), 1.0f);
}

TEST_F(SoundManagerTest, TheMusicRisesBackToThePlayersStoredVolume) {
    SoundManager::Volume::SetBgm(0.6f);
    // An unknown jingle has no length to wait for, hence the immediate rise.
    SoundManager::PlayMe("NoSuchJingle", 0.2f);  // still ducks; the rise starts next frame
    EXPECT_FLOAT_EQ(Music().Volume(), 0.2f);
    Step();
    EXPECT_FLOAT_EQ(Music().Volume(), 0.22f);
    // From 0.22 to 0.6 takes 19 steps of 0.02. The remaining frames show that the rise stops at
    // the stored volume and does not go on to 1.0.
    Step(25);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.6f);
    EXPECT_FLOAT_EQ(SoundManager::Volume::Bgm(), 0.6f);
}

TEST_F(SoundManagerTest, ASecondJingleDucksAgainAndWaitsForItsOwnLength) {
    SoundManager::PlayMe(Se::ME_GameStart, 0.2f);  // 2.5 s
    StepSeconds(1.0);
    // The first jingle's rise was due 1 s from now. The volume holding at 0.3 for another 3.9 s
    // shows that the second call cancelled that wait and started its own.
    SoundManager::PlayMe(Se::ME_ResultWin, 0.3f);  // 4.5 s: the rise starts 4 s from now
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
    StepSeconds(3.9);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
    StepSeconds(0.2);
    EXPECT_GT(Music().Volume(), 0.3f);
}

TEST_F(SoundManagerTest, ASceneChangeDuringAJinglePutsTheMusicStraightBack) {
    SoundManager::PlayBgm(Bgm::BGM_Title);
    SoundManager::PlayMe(Se::ME_ResultLose, 0.2f);
    StepSeconds(1.0);
    // Loading the same scene again also counts as a scene change. It ends the ducking at once,
    // without the gradual rise.
    SceneManager::LoadScene("Title");
    Step();
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    // Long enough for the abandoned wait to have run out, so a leftover rise or duck would show up
    // here.
    StepSeconds(5.0);
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, StoredSwitchesDecideTheMutesWhenThePlayerIsMade) {
    // The configuration switches win over the stored mute: 0 mutes and 1 does not. In the third
    // case both stored mutes are 1, yet nothing is muted.
    struct Case {
        int configBgm, configSe, storedMute;
        bool musicMuted, effectsMuted;
    };
    const Case cases[] = {
        {0, 1, 0, true, false},
        {1, 0, 1, false, true},
        {1, 1, 1, false, false},
        {0, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.configBgm) + std::to_string(c.configSe));
        RestartHost();
        // Forgets the previous player, so that the next access makes a new one and reads the
        // switches again.
        SoundManager::ResetStatics();
        SaveData::SetConfigBGM(c.configBgm);
        SaveData::SetConfigSE(c.configSe);
        store.SetInt(SoundManager::Mute::BgmKey, c.storedMute);
        store.SetInt(SoundManager::Mute::SeKey, c.storedMute);
        // This is the first request for the player in the round, so all the settings must be
        // written before it.
        EXPECT_EQ(Music().Mute(), c.musicMuted);
        EXPECT_EQ(Effect(Se::SE_Net)->Mute(), c.effectsMuted);
        EXPECT_EQ(SoundManager::Mute::Bgm(), c.musicMuted);
    }
}

TEST_F(SoundManagerTest, SettingsAreStoredAndFlushedExceptTheMusicMute) {
    // Makes the player first, so that any save caused by its creation is not counted below.
    SoundManager::Instance();
    int saves = store.SaveCount();
    SoundManager::Mute::SetBgm(true);
    // The music mute is written to the store and applied, but it is not flushed, unlike the three
    // settings that follow.
    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_EQ(store.GetInt(SoundManager::Mute::BgmKey, 0), 1);
    EXPECT_TRUE(Music().Mute());
    SoundManager::Mute::SetSe(true);
    // Incrementing the expected count in the check requires exactly one flush per setting.
    EXPECT_EQ(store.SaveCount(), ++saves);
    SoundManager::Volume::SetBgm(0.4f);
    EXPECT_EQ(store.SaveCount(), ++saves);
    SoundManager::Volume::SetSe(0.3f);
    EXPECT_EQ(store.SaveCount(), ++saves);
    EXPECT_FLOAT_EQ(Effect(Se::SE_Net)->Volume(), 0.3f);

    SaveData::SetConfigBGM(1);
    SaveData::SetConfigSE(1);
    // Carries the configuration switches over to both mutes, undoing the ones set above.
    SoundManager::ConfigSet();
    EXPECT_FALSE(SoundManager::Mute::Bgm());
    EXPECT_FALSE(SoundManager::Mute::Se());
}

TEST_F(SoundManagerTest, BrokenStoredVolumesReadAsFullVolume) {
    store.SetString(SoundManager::Volume::BgmKey, "loud");
    // Comparisons with NaN are false, so a plain range clamp would let it through; it has to read
    // as 1.0 like the unreadable text.
    store.SetFloat(SoundManager::Volume::SeKey, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(SoundManager::Volume::Bgm(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::Volume::Se(), 1.0f);
    // Out-of-range numbers go to the nearest end: 7 becomes 1 and -2 becomes 0.
    store.SetFloat(SoundManager::Volume::BgmKey, 7.0f);
    EXPECT_FLOAT_EQ(SoundManager::Volume::Bgm(), 1.0f);
    store.SetFloat(SoundManager::Volume::BgmKey, -2.0f);
    EXPECT_FLOAT_EQ(SoundManager::Volume::Bgm(), 0.0f);
}

TEST_F(SoundManagerTest, SceneComponentsPlayWithoutCode) {
    auto* sound = platform::GameObject::Create("Music")->AddComponent<PlaySound>();
    sound->bgm = Bgm::BGM_FreeSelect;
    sound->onEnable = true;
    // The component was already enabled when it was added, before its fields were set, so it is
    // switched off and on again to run the enable step with the track chosen.
    sound->SetEnabled(false);
    sound->SetEnabled(true);
    EXPECT_EQ(SoundManager::NowBgmName, "BGM_FreeSelect");
    sound->Stop();
    EXPECT_FALSE(Music().IsPlaying());

    auto* effect = platform::GameObject::Create("Effect")->AddComponent<PlaySound>();
    effect->se = Se::SE_Move;
    // With only an effect set, Play and Stop act on that effect and need no track.
    effect->Play();
    EXPECT_TRUE(Effect(Se::SE_Move)->IsPlaying());
    effect->Stop();
    EXPECT_FALSE(Effect(Se::SE_Move)->IsPlaying());

    auto* tap = platform::GameObject::Create("Tap")->AddComponent<TapSeCall>();
    tap->se = Se::SE_ButtonNormal;
    tap->once = true;
    tap->OnPointerClick({});
    EXPECT_TRUE(Effect(Se::SE_ButtonNormal)->IsPlaying());
    // Silences the first tap's sound; otherwise it would still be playing and hide whether the
    // second tap started it again.
    SoundManager::StopSe();
    tap->OnPointerClick({});
    EXPECT_FALSE(Effect(Se::SE_ButtonNormal)->IsPlaying());

    auto* unset = platform::GameObject::Create("Unset")->AddComponent<TapSeCall>();
    unset->OnPointerClick({});
    // A tap is recorded even when no effect has been chosen.
    EXPECT_TRUE(unset->called);
}

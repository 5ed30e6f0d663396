// The settings screen's switches, language and tutorial picker, the quality level and the
// background filler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Language.h"
#include "data/SaveData.h"
#include "data/SceneChangeEffectTemplates.h"
#include "match/controller/GameController.h"
#include "match/modes/TutorialManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "services/QualityManager.h"
#include "services/SettingManager.h"
#include "services/SettingScene.h"
#include "services/iOSBackground.h"
#include "support/HostTestFixture.h"

namespace {

// Works the settings screen through taps on its real buttons and checks the stored values against
// what is drawn, then covers the match resolution and the background filler. The fixture registers
// the scene-change covers, a game scene that counts its builds, an empty title and the settings
// scene. Most screen tests build the screen directly with Open; the tutorial test also loads it as
// a scene to check the return. Language, tutorial choice and quality are statics that outlive a
// scene, so tests reset them or rely on them across loads.
class SettingScreenTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        SceneChangeEffect::RegisterCoverTemplates();
        platform::SceneManager::Register("Game", 2, [this] { ++gameBuilt; });
        platform::SceneManager::Register("Title", 1, [] {});
        platform::SceneManager::Register(SettingScene::Name, SettingScene::BuildIndex, [] { SettingScene::Build(); });
    }

    // The step lets the screen start and draw the stored values before a test reads its knobs and
    // colours.
    SettingManager* Open() {
        SettingManager* m = SettingScene::Build();
        Step();
        return m;
    }
    // The sign of the knob's x position is the drawn state: right of centre means on, and exactly
    // 0 counts as off.
    bool KnobOn(platform::ui::RectTransform* knob) const { return knob->AnchoredPosition().x > 0.0f; }
    // Tapping the object found by path tests the wiring of the button as well as the handler
    // behind it.
    void Press(const char* path) {
        platform::GameObject* o = platform::GameObject::Find(path);
        ASSERT_NE(o, nullptr) << path;
        TapObject(*o);
    }

    int gameBuilt = 0;
};

TEST_F(SettingScreenTest, FreshInstallShowsEverySwitchOnAndAPressTurnsItOff) {
    SettingManager* m = Open();
    EXPECT_TRUE(KnobOn(m->seSwitchCircle.Get()));
    EXPECT_TRUE(KnobOn(m->bgmSwitchCircle.Get()));
    EXPECT_TRUE(KnobOn(m->notificationSwitchCircle.Get()));
    // Colour 1 belongs to a switch that is on, colour 0 to one that is off.
    EXPECT_EQ(m->seSwitchChange->GetColor(), m->switchChangeColor[1]);

    Press("SettingCanvas/SeRow/Switch");
    EXPECT_EQ(SaveData::ConfigSE(), 0);
    EXPECT_FALSE(KnobOn(m->seSwitchCircle.Get()));
    Press("SettingCanvas/NotificationRow/Switch");
    EXPECT_EQ(SaveData::ConfigNotificatioin(), 0);
}

TEST_F(SettingScreenTest, AStoredFiveDrawsOffAndBecomesOneAtTheNextPress) {
    // A 5 is neither of the switch's own values 0 and 1. It is drawn as off, so the press turns
    // the switch on and stores 1.
    SaveData::SetConfigBGM(5);
    SettingManager* m = Open();
    EXPECT_FALSE(KnobOn(m->bgmSwitchCircle.Get()));
    EXPECT_EQ(m->bgmSwitchChange->GetColor(), m->switchChangeColor[0]);
    m->BGMChange();
    EXPECT_EQ(SaveData::ConfigBGM(), 1);
    EXPECT_TRUE(KnobOn(m->bgmSwitchCircle.Get()));
}

TEST_F(SettingScreenTest, ThreeLanguagePressesComeBackAlsoFromAFreshInstall) {
    for (const char* system : {"Japanese", "English"}) {
        SCOPED_TRACE(system);
        device.systemLanguage = system;
        // With -1 no language has been chosen yet, so SetLanguage works from the system language
        // and the two passes begin differently.
        SaveData::SetLanguageKey(-1);
        Language::SetLanguage();
        const int start = static_cast<int>(Language::NowLanguage);
        SettingManager* m = Open();
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            Press("SettingCanvas/LanguageRow/LanguageButton");
            shown.push_back(m->languageText->Text());
        }
        // Three languages form a ring, so the third press is back at the start. The key now holds
        // that language instead of -1, because each press stores its choice.
        EXPECT_EQ(static_cast<int>(Language::NowLanguage), start);
        EXPECT_EQ(SaveData::LanguageKey(), start);
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_NE(shown[0], shown[1]);
        EXPECT_NE(shown[1], shown[2]);
        RestartHost();
        // The restart also dropped the cover templates from SetUp, so they are registered again
        // for the next pass.
        SceneChangeEffect::RegisterCoverTemplates();
    }
}

TEST_F(SettingScreenTest, TutorialPickerStartsTheStepAndStaysOpenForTheReturn) {
    SettingManager* m = Open();
    EXPECT_FALSE(m->tutorialDialog->ActiveSelf());
    Press("SettingCanvas/TutorialButton");
    EXPECT_TRUE(m->tutorialDialog->ActiveSelf());
    // This static outlives the screen; it is how the picker knows to be open when the settings
    // scene is built again.
    EXPECT_TRUE(SettingManager::tutorialSet);
    Step();
    Press("SettingCanvas/TutorialDialog/Frame/Step3");
    // The choice reaches the game scene through statics. They are set at the press itself, before
    // the scene change has run its course.
    EXPECT_TRUE(TutorialManager::OnlyTutorial);
    EXPECT_EQ(TutorialManager::StartTutorialType, TutorialManager::TutorialType::Serve);
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::Tutorial);
    StepSeconds(3.0);
    EXPECT_EQ(gameBuilt, 1);
    // The tutorial comes back to the settings screen: the picker is open again.
    platform::SceneManager::LoadScene(SettingScene::Name);
    Step(2);
    // The picker is looked up again because m belongs to the screen that was left.
    platform::GameObject* picker = platform::GameObject::Find("SettingCanvas/TutorialDialog");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->ActiveSelf());
}

TEST_F(SettingScreenTest, QualityLevelsSetTheMatchResolution) {
    struct Case {
        int width, height;
        Quality quality;
        const char* scene;
        int wantWidth, wantHeight, wantAa;
    };
    // Below High, the Game scene is limited to a height of 1024 and the width keeps the ratio:
    // 1080 * 1024 / 1920 = 576. A 720 by 720 screen is already under the limit and is not
    // enlarged. High keeps the full size and sets anti-aliasing to 8 in both scenes, while the
    // title keeps its size at Normal too.
    const std::vector<Case> cases = {
        {1080, 1920, Quality::Normal, "Game", 576, 1024, 0},
        {1080, 1920, Quality::Low, "Game", 576, 1024, 0},
        {720, 720, Quality::Normal, "Game", 720, 720, 0},
        {1080, 1920, Quality::High, "Game", 1080, 1920, 8},
        {1080, 1920, Quality::Normal, "Title", 1080, 1920, 0},
        {1080, 1920, Quality::High, "Title", 1080, 1920, 8},
    };
    for (const Case& c : cases) {
        // An earlier row may have shrunk the screen and left state in the manager, so both are put
        // back before the next quality is set.
        QualityManager::ResetStatics();
        platform::Screen::SetResolution(c.width, c.height, true);
        QualityManager::SetNowQuality(c.quality);
        platform::SceneManager::LoadScene(c.scene);
        Step();
        // Called only after the scene is loaded and stepped, since the result depends on which
        // scene is active.
        QualityManager::QualityChange();
        EXPECT_EQ(platform::Screen::Width(), c.wantWidth) << c.scene << static_cast<int>(c.quality);
        EXPECT_EQ(platform::Screen::Height(), c.wantHeight) << c.scene << static_cast<int>(c.quality);
        EXPECT_EQ(platform::QualitySettings::AntiAliasing(), c.wantAa) << c.scene << static_cast<int>(c.quality);
    }
}

TEST_F(SettingScreenTest, BackgroundFillerFollowsTheViewportOnceTheTitleWasSeen) {
    platform::GameObject* holder = platform::GameObject::Create("Background");
    // The holder has to survive the load of the title below; the camera and the filler are its
    // children and survive with it.
    platform::Object::DontDestroyOnLoad(holder);
    auto* bg = holder->AddComponent<iOSBackground>();
    auto* camera = platform::GameObject::Create("Camera", &holder->GetTransform())->AddComponent<platform::Camera>();
    platform::GameObject* filler = platform::GameObject::Create("Filler", &holder->GetTransform());
    filler->SetActive(false);
    bg->activeCheckCamera = camera;
    bg->activeCheckObject = filler;
    camera->SetViewportRect({0.1f, 0.0f, 0.8f, 1.0f});
    Step();
    EXPECT_FALSE(filler->ActiveSelf()) << "nothing before the title";
    platform::SceneManager::LoadScene("Title");
    // The viewport is the same as before the title, so the visit to that scene alone brings the
    // filler up.
    Step(2);
    EXPECT_TRUE(filler->ActiveSelf());
    struct Case {
        platform::Rect viewport;
        bool shown;
    };
    // The filler shows while the viewport starts at 0 on at least one axis: (0, 0.1) and (0, 0)
    // show it, as (0.1, 0) did above, and (0.1, 0.1) hides it. The hiding row sits between two
    // showing ones, so a switch in both directions is seen.
    for (const Case c : {Case{{0.0f, 0.1f, 1.0f, 0.8f}, true}, Case{{0.1f, 0.1f, 0.8f, 0.8f}, false},
                         Case{{0.0f, 0.0f, 1.0f, 1.0f}, true}}) {
        camera->SetViewportRect(c.viewport);
        Step();
        EXPECT_EQ(filler->ActiveSelf(), c.shown) << c.viewport.x << "," << c.viewport.y;
    }
}

}  // namespace

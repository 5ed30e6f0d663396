// The first scene: the consent step goes straight on to the main scene, whatever the language,
// and a failing step still gets there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SoundManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Label.h"
#include "services/ATTFirst.h"
#include "services/ATTManager.h"
#include "services/AttScene.h"
#include "support/HostTestFixture.h"

namespace {

// Drives the consent scene on a simulated host, with a stub main scene whose builder only counts
// how often it runs. The tests that load a scene step the host a few frames and then read that
// counter, the active scene's name and the error log. The others call ATTManager and its text
// table directly, on objects they build themselves.
class AttSceneTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        platform::SceneManager::Register(AttScene::Name, AttScene::BuildIndex, [] { AttScene::Build(); });
        platform::SceneManager::Register("Main", 0, [this] { ++mainBuilt; });
    }

    int mainBuilt = 0;
};

TEST_F(AttSceneTest, GoesOnToMainInEveryLanguage) {
    for (const char* language : {"Japanese", "English", "ChineseSimplified", "ChineseTraditional", "Korean"}) {
        device.systemLanguage = language;
        // The loop stays on one host, so the counter goes back to zero for each language; without
        // that the second pass would read 2.
        mainBuilt = 0;
        platform::SceneManager::LoadScene(AttScene::Name);
        Step(3);
        EXPECT_EQ(mainBuilt, 1) << language;
        EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "Main") << language;
    }
    EXPECT_FALSE(log.ContainsError("ATTFirst error"));
}

TEST_F(AttSceneTest, FailingStepIsLoggedAndMainLoadsAnyway) {
    platform::SceneManager::Register("Broken", 14, [] {
        // ATTFirst stands alone on its object, so its failure path runs; the error must be logged
        // and main still be built exactly once.
        platform::GameObject::Create("ATTFirst")->AddComponent<ATTFirst>();  // no consent step
    });
    platform::SceneManager::LoadScene("Broken");
    Step(3);
    EXPECT_TRUE(log.ContainsError("ATTFirst error: "));
    EXPECT_EQ(mainBuilt, 1);
}

TEST_F(AttSceneTest, CheckSwitchesThePromptOffAndRunsTheGivenActionOnly) {
    platform::GameObject* object = platform::GameObject::Create("ATTManager");
    auto* att = object->AddComponent<ATTManager>();
    att->iOSManager = platform::GameObject::Create("iOSManager");
    int stored = 0;
    int given = 0;
    // Two counters tell the action stored in the field from the one passed to Check. Check runs
    // only the passed one (given 1, stored 0), and the status callback then runs the stored one.
    att->finishAction = [&] { ++stored; };
    att->Check([&] { ++given; });
    EXPECT_FALSE(att->iOSManager->ActiveSelf());
    EXPECT_EQ(given, 1);
    EXPECT_EQ(stored, 0);
    att->CallbackFunction(3);  // any status
    EXPECT_EQ(stored, 1);
}

TEST_F(AttSceneTest, ExplanationTextsFollowTheSystemLanguage) {
    struct Case {
        const char* language;
        const char* button;
    };
    // Plain "Chinese" shares the simplified texts, and French, which has no texts here, falls back
    // to English.
    const std::vector<Case> cases = {{"Chinese", "继续"},          {"ChineseSimplified", "继续"},
                                     {"Japanese", "次へ"},         {"ChineseTraditional", "繼續"},
                                     {"English", "Continue"},      {"French", "Continue"}};
    for (const Case& c : cases) EXPECT_STREQ(ATTManager::LanguageContent::For(c.language).button, c.button) << c.language;
    EXPECT_STREQ(ATTManager::LanguageContent::For("Japanese").title, "快適なゲームプレイのために");

    device.systemLanguage = "ChineseTraditional";
    ATTManager::LanguageContent content;
    content.title = platform::GameObject::Create("T")->AddComponent<platform::ui::Label>();
    content.SetUp();  // labels that are missing are skipped
    EXPECT_EQ(content.title->Text(), "為了您舒適的遊戲體驗");
}

}  // namespace

// The application root's communication failure dialog and the error-code dialog, drawn as the
// window draws them and pressed with the mouse by their buttons' names.
#include <gtest/gtest.h>

#include "DesktopTestFixture.h"
#include "app/GameBoot.h"
#include "app/MainManager.h"
#include "app/MainScene.h"
#include "match/look/UiLookParts.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/ErrorCodeDialog.h"

namespace {

class RootDialogsLookTest : public DesktopTestFixture {
protected:
    void SetUp() override {
        DesktopTestFixture::SetUp();
        GameBoot::AtLoad();
        platform::SceneManager::Register("Title", 1, [] { ++titles; });
        root = MainScene::Build();
        Step();
    }

    void Click(const char* name) {
        platform::GameObject* o = platform::GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        ClickAt(o->GetComponent<platform::ui::RectTransform>()->ScreenRect().Center());
    }

    static std::string Text(const char* path) {
        platform::GameObject* o = platform::GameObject::Find(path);
        auto* label = o ? o->GetComponent<platform::ui::Label>() : nullptr;
        return label ? label->Text() : "(none)";
    }

    static inline int titles = 0;
    MainManager* root = nullptr;
};

TEST_F(RootDialogsLookTest, TheFailureDialogIsDrawnAndItsRetryButtonSignsInAgain) {
    root->communicationFailureDialog->SetActive(true);
    Step(40);
    EXPECT_EQ(Text("Message"), "通信に失敗しました");
    const desktop::Image image = Draw();
    // The dialog's panel over the middle of the screen.
    EXPECT_TRUE(Near(PixelAt(image, {Width / 2.0f, Height / 2.0f + 30.0f}), UiLookParts::kPanelColor, 0.1f));
    Screenshot("communication_failure_dialog");
    titles = 0;
    Click("RetryButton");
    EXPECT_FALSE(root->communicationFailureDialog->ActiveSelf());
    EXPECT_TRUE(root->loadingObjectParent->ActiveSelf());
    // Offline: the sign-in gives up after its network checks and the title comes anyway.
    StepSeconds(3.0);
    EXPECT_EQ(titles, 1);
}

TEST_F(RootDialogsLookTest, TheFailureDialogsEndButtonQuits) {
    root->communicationFailureDialog->SetActive(true);
    Step(40);
    Click("GameEndButton");
    EXPECT_TRUE(host->QuitRequested());
}

TEST_F(RootDialogsLookTest, TheErrorCodeDialogIsDrawnAndGoesToTheTitleOnce) {
    ErrorCodeDialog* dialog = ErrorCodeDialog::Create(11);
    ASSERT_NE(dialog, nullptr);
    Step(40);
    EXPECT_EQ(Text("ErrorCodeText"), "Error Code : 11");
    Draw();
    Screenshot("error_code_dialog");
    titles = 0;
    Click("Button");
    Click("Button");
    StepSeconds(3.0);
    EXPECT_EQ(titles, 1);
}

}  // namespace

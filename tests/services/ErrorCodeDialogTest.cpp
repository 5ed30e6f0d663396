// The error-code dialog: its label shows the code's number and its button leads to the title once.
#include <gtest/gtest.h>

#include "data/SceneChangeEffectTemplates.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/ErrorCodeDialog.h"
#include "support/HostTestFixture.h"

namespace {

// Creates the error dialog from its registered template and follows its button to a title scene
// that only counts its builds. The templates have to be registered first, since Create gives null
// without the dialog's own. The isFirst flag starts true and the first press clears it, which
// makes a further press do nothing.
class ErrorCodeDialogTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        SceneChangeEffect::RegisterCoverTemplates();
        ErrorCodeDialog::RegisterTemplate();
        platform::SceneManager::Register("Title", 1, [this] { ++titleBuilt; });
    }
    int titleBuilt = 0;
};

TEST_F(ErrorCodeDialogTest, LabelShowsTheNumberOfTheCode) {
    for (int code : {11, 12, 13}) {
        ErrorCodeDialog* dialog = ErrorCodeDialog::Create(code);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->_errorCodeText->Text(), "Error Code : " + std::to_string(code));
        EXPECT_TRUE(dialog->isFirst);
    }
}

TEST_F(ErrorCodeDialogTest, PressingTheButtonTwiceChangesSceneOnce) {
    ErrorCodeDialog* dialog = ErrorCodeDialog::Create(11);
    ASSERT_NE(dialog, nullptr);
    platform::Transform* button = dialog->GetGameObject().GetTransform().Find("Frame/Button");
    ASSERT_NE(button, nullptr);
    Step();
    TapObject(button->GetGameObject());
    EXPECT_FALSE(dialog->isFirst);
    // This direct call acts as the second press while the scene change is still under way; a
    // second load would raise titleBuilt to 2.
    dialog->ChangeScene();
    StepSeconds(3.0);
    EXPECT_EQ(titleBuilt, 1);
}

TEST_F(ErrorCodeDialogTest, MissingTemplateGivesNoDialog) {
    // The restart drops the templates registered in SetUp.
    RestartHost();
    EXPECT_EQ(ErrorCodeDialog::Create(11), nullptr);
}

}  // namespace

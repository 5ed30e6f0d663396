// The online result's report form: when its button shows, and what an empty comment does.
#include <gtest/gtest.h>

#include "data/ServerSave.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "services/support/ReportManager.h"
#include "services/support/ReportPanel.h"
#include "support/HostTestFixture.h"

namespace {

// The manager is wired by hand with only the dialog, the open button and the input field. The last
// test uses the placed template instead, which brings the two result dialogs as well.
class ReportManagerTest : public HostTestFixture {
protected:
    // The input field sits under the dialog, so it is shown and hidden together with it. One frame
    // runs after the wiring is complete.
    void SetUp() override {
        HostTestFixture::SetUp();
        platform::GameObject* object = platform::GameObject::Create("ReportManager");
        report = object->AddComponent<ReportManager>();
        report->reportDialog = platform::GameObject::Create("ReportDialog", &object->GetTransform());
        report->reportOpenButton = platform::GameObject::Create("ReportOpenButton", &object->GetTransform());
        report->inputField =
            platform::GameObject::Create("Input", &report->reportDialog->GetTransform())->AddComponent<platform::ui::InputField>();
        Step();
    }

    ReportManager* report = nullptr;
};

// The button needs both a room id and the server's consent. Switch 0 hides it, 1 shows it to
// everyone, 2 shows it only in beta, and 3 hides it even in beta.
TEST_F(ReportManagerTest, TheReportButtonShowsForAKnownRoomWhenTheServerOffersReports) {
    struct Case {
        int onlineReport;
        bool beta;
        const char* roomId;
        bool shown;
    };
    // For example, switch 2 with room-1 gives false without beta and true with it, while an empty
    // room id gives false under both 1 and 2.
    const Case cases[] = {
        {0, false, "room-1", false}, {0, true, "room-1", false}, {1, false, "room-1", true}, {1, true, "room-1", true},
        {2, false, "room-1", false}, {2, true, "room-1", true},   {0, true, "", false},      {1, false, "", false},
        {1, true, "", false},        {2, true, "", false},       {3, true, "room-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.onlineReport << " beta " << c.beta << " room '" << c.roomId << "'");
        ServerSave::SetOnlineReport(c.onlineReport);
        ServerSave::SetOnlineBeta(c.beta ? 1 : 0);
        ASSERT_EQ(OnlineManager::IsBeta(), c.beta);
        // The form is opened before each row, so finding it hidden afterwards proves that
        // Initialize closed it.
        report->reportDialog->SetActive(true);
        report->Initialize(c.roomId, "rally log");
        EXPECT_EQ(report->reportOpenButton->ActiveSelf(), c.shown);
        EXPECT_FALSE(report->reportDialog->ActiveSelf()) << "the form starts hidden";
        EXPECT_EQ(report->RoomId(), c.roomId);
        EXPECT_EQ(report->PlayLog(), "rally log");
    }
}

// Initialize has to come first because it hands over the room and brings up the open button. The
// refusal is visible only in the log; the form stays open for another try, and the open button
// stays active beside it.
TEST_F(ReportManagerTest, AnEmptyCommentSendsNothingAndTheFormStaysOpen) {
    ServerSave::SetOnlineReport(1);
    report->Initialize("room-1", "");
    report->OpenButton();
    report->SendButton();
    EXPECT_TRUE(log.Contains(ReportManager::EmptyCommentLog));
    EXPECT_TRUE(report->reportDialog->ActiveSelf());
    EXPECT_TRUE(report->reportOpenButton->ActiveSelf());
}

// The template has to be registered before it can be loaded by its path. Real taps then show that
// the placed buttons are connected to the manager's methods.
TEST_F(ReportManagerTest, ThePlacedTemplateOpensAndClosesItsFormWithItsButtons) {
    ReportPanel::RegisterTemplate();
    const platform::Prefab* prefab = platform::Resources::LoadTemplate(ReportPanel::TemplatePath);
    ASSERT_NE(prefab, nullptr);
    platform::GameObject* placed = prefab->Instantiate();
    Step();
    auto* placedReport = placed->GetComponent<ReportManager>();
    ASSERT_NE(placedReport, nullptr);
    ASSERT_TRUE(placedReport->reportDialog && placedReport->reportOpenButton && placedReport->inputField &&
                placedReport->successDialog && placedReport->failureDialog);
    // Until Initialize names a room, the placed button stays hidden.
    EXPECT_FALSE(placedReport->reportOpenButton->ActiveSelf());
    ServerSave::SetOnlineReport(1);
    placedReport->Initialize("room-7", "log");
    ASSERT_TRUE(placedReport->reportOpenButton->ActiveSelf());
    TapObject(*placedReport->reportOpenButton.Get());
    ASSERT_TRUE(placedReport->reportDialog->ActiveSelf());
    // Nothing was typed, so this tap takes the empty comment path. The buttons are looked up below
    // the placed object, not from the scene's root.
    TapObject(placed->GetTransform().Find("ReportDialog/Frame/SendButton")->GetGameObject());
    EXPECT_TRUE(log.Contains(ReportManager::EmptyCommentLog));
    EXPECT_TRUE(placedReport->reportDialog->ActiveSelf());
    TapObject(placed->GetTransform().Find("ReportDialog/Frame/CloseButton")->GetGameObject());
    EXPECT_FALSE(placedReport->reportDialog->ActiveSelf());
    // Nothing was sent, so neither result dialog may have appeared.
    EXPECT_FALSE(placedReport->successDialog->ActiveSelf());
    EXPECT_FALSE(placedReport->failureDialog->ActiveSelf());
}

}  // namespace

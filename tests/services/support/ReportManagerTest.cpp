// The online result's report form: when its button shows, and what an empty comment does.
#include <gtest/gtest.h>

#include "data/ServerSave.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/ui/InputField.h"
#include "services/support/ReportManager.h"
#include "support/HostTestFixture.h"

namespace {

class ReportManagerTest : public HostTestFixture {
protected:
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

TEST_F(ReportManagerTest, TheReportButtonShowsForAKnownRoomWhenTheServerOffersReports) {
    struct Case {
        int onlineReport;
        bool beta;
        const char* roomId;
        bool shown;
    };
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
        report->reportDialog->SetActive(true);
        report->Initialize(c.roomId, "rally log");
        EXPECT_EQ(report->reportOpenButton->ActiveSelf(), c.shown);
        EXPECT_FALSE(report->reportDialog->ActiveSelf()) << "the form starts hidden";
        EXPECT_EQ(report->RoomId(), c.roomId);
        EXPECT_EQ(report->PlayLog(), "rally log");
    }
}

TEST_F(ReportManagerTest, AnEmptyCommentSendsNothingAndTheFormStaysOpen) {
    ServerSave::SetOnlineReport(1);
    report->Initialize("room-1", "");
    report->OpenButton();
    report->SendButton();
    EXPECT_TRUE(log.Contains(ReportManager::EmptyCommentLog));
    EXPECT_TRUE(report->reportDialog->ActiveSelf());
    EXPECT_TRUE(report->reportOpenButton->ActiveSelf());
}

}  // namespace

// The attribution start once per process after the first scene woke, with one customer id per
// install, and the analytics device identifier.
#include <gtest/gtest.h>

#include "platform/OutsideServices.h"
#include "platform/SceneManager.h"
#include "platform/SimulatedAttribution.h"
#include "services/AppsFlyerManager.h"
#include "services/DeviceIdentifierCustom.h"
#include "support/HostTestFixture.h"

namespace {

// Runs the attribution start against a simulated service that journals the calls it receives. The
// fixture puts a hand-made settings object in place of the shipped asset and registers two empty
// scenes, so that scene loads can trigger the hook. Tests enter through the load hook or call
// Initialize directly, then compare the journal and the store. The last test turns to the
// analytics identifier, which draws on the same device and store.
class AttributionTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        platform::OutsideServices::SetAttribution(&attribution);
        device.deviceUniqueIdentifier = "device-A";
        auto settings = std::make_shared<QM::AppsFlyerManager>();
        settings->_appsFlyerKey = "sdk-key";
        settings->_appId.android = "com.example.game";
        QM::AppsFlyerManager::SetInstance(settings);
        platform::SceneManager::Register("First", 0, [] {});
        platform::SceneManager::Register("Second", 1, [] {});
    }
    void TearDown() override {
        // The host goes down while the service is still installed; the pointer is cleared
        // afterwards because the service is a member that dies with the fixture.
        HostTestFixture::TearDown();
        platform::OutsideServices::SetAttribution(nullptr);
    }

    platform::SimulatedAttribution attribution;
};

TEST_F(AttributionTest, StartsOnceAfterTheFirstSceneLoadWithTheSettingsAndTheStoredCustomerId) {
    QM::AppsFlyerManager::RegisterLoadHook();
    EXPECT_FALSE(attribution.Started());
    platform::SceneManager::LoadScene("First");
    Step();
    ASSERT_TRUE(attribution.Started());
    // The order matters: key and app id come before the start, the customer id after it. The
    // journal writes "(given)" in place of the key.
    const std::vector<std::string> expected = {"SetSdkKey:(given)", "SetAppId:com.example.game", "Start:(given)",
                                               "SetCustomerUserId:device-A"};
    EXPECT_EQ(attribution.Journal(), expected);
    EXPECT_EQ(store.GetString(QM::AppsFlyerManager::DeviceUniqueIdentifierKey), "device-A");
    EXPECT_FALSE(store.HasUnsavedChanges());

    platform::SceneManager::LoadScene("Second");
    Step();
    // Neither another scene load nor a second registration of the hook may start it again, so the
    // journal stays at four entries.
    QM::AppsFlyerManager::RegisterLoadHook();
    platform::SceneManager::LoadScene("First");
    Step();
    EXPECT_EQ(attribution.Journal().size(), expected.size()) << "started again in the same process";
}

TEST_F(AttributionTest, TheCustomerIdStaysTheSameAcrossRunsOfOneInstall) {
    QM::AppsFlyerManager::Initialize();
    // A later run on a device that now reports another identifier keeps the stored one.
    device.deviceUniqueIdentifier = "device-B";
    // Only the simulated service is reset. The store keeps the id written by the first Initialize,
    // which is why device-A wins over device-B.
    attribution.Reset();
    QM::AppsFlyerManager::Initialize();
    EXPECT_EQ(attribution.CustomerUserId(), "device-A");
}

TEST_F(AttributionTest, SettingsAssetIsReadAndAnUnreadableOneGivesEmptySettings) {
    auto read = QM::AppsFlyerManager::FromJson(R"({"_appsFlyerKey":"k","_appId":{"android":"a","ios":"i"}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->_appsFlyerKey, "k");
    EXPECT_EQ(read->_appId.AppId(), "a");
    // Malformed text gives null and a logged error, not an exception.
    EXPECT_EQ(QM::AppsFlyerManager::FromJson("{not json"), nullptr);
    EXPECT_TRUE(log.ContainsError("AppsFlyerManager"));
    // The shipped asset loads.
    QM::AppsFlyerManager::SetInstance(nullptr);
    EXPECT_FALSE(QM::AppsFlyerManager::Instace()._appId.AppId().empty());
}

TEST_F(AttributionTest, AnalyticsDeviceIdentifierIsMadeOnceAndFlushed) {
    // Reading the analytics identifier does not create one. The first DeviceIdentifier call adopts
    // the device's id and flushes it, so the later change to device-B has no effect.
    EXPECT_EQ(DeviceIdentifierCustom::AnalyticsDeviceIdentifier(), "");
    EXPECT_EQ(DeviceIdentifierCustom::DeviceIdentifier(), "device-A");
    EXPECT_FALSE(store.HasUnsavedChanges());
    device.deviceUniqueIdentifier = "device-B";
    EXPECT_EQ(DeviceIdentifierCustom::DeviceIdentifier(), "device-A");
    // Setting an identifier by hand replaces the stored one but leaves the store unflushed, unlike
    // the creation above.
    DeviceIdentifierCustom::SetAnalyticsDeviceIdentifier("set");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(DeviceIdentifierCustom::DeviceIdentifier(), "set");
}

}  // namespace

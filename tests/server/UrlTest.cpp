/*
 * Checks how addresses are put together from the settings held in one shared instance. Each test
 * installs the settings it needs, or clears them to get the shipped ones, before it calls the
 * static builders. The reading of settings from text and files is checked apart from that
 * instance.
 */
#include <gtest/gtest.h>

#include "server/Url.h"
#include "support/GameTestFixture.h"

namespace {

class UrlTest : public GameTestFixture {
protected:
    // The two flags switch the API and the room host to their test addresses independently.
    QM::Url Settings(bool apiTest, bool roomTest) {
        QM::Url url;
        url._mvc = {apiTest, "https://api.example", "https://ios.example", "http://test.example"};
        url._room = {roomTest, "room", "room-test.example", "rooms.example"};
        return url;
    }
};

}  // namespace

TEST_F(UrlTest, BuildersJoinDomainFixedSegmentControllerAndAction) {
    QM::Url::SetInstance(Settings(false, false));
    EXPECT_EQ(QM::Url::User("Login"), "https://api.example/Redezoriv/User/Login");
    EXPECT_EQ(QM::Url::GameHistory("InsertVideo"), "https://api.example/Redezoriv/GameHistory/InsertVideo");
    EXPECT_EQ(QM::Url::TakeOverUser("X"), "https://api.example/Redezoriv/TakeOverUser/X");
    // The number goes between the room name and the domain, so 3 gives "room3.rooms.example".
    EXPECT_EQ(QM::Url::RoomHost(3), "room3.rooms.example");

    QM::Url::SetInstance(Settings(true, true));
    EXPECT_EQ(QM::Url::_mvcUrl(), "http://test.example/Redezoriv");
    EXPECT_EQ(QM::Url::FeedBack("Send"), "http://test.example/Redezoriv/FeedBack/Send");
    EXPECT_EQ(QM::Url::RoomHost(3), "room-test.example");
    // The test host ignores the number, so even -1 gives a usable name.
    EXPECT_EQ(QM::Url::RoomHost(-1), "room-test.example");
}

TEST_F(UrlTest, ShippedSettingsPointAtTheLocalApiServer) {
    // Clearing the instance makes the next builder call use the shipped settings.
    QM::Url::SetInstance(std::nullopt);
    EXPECT_EQ(QM::Url::User("Register"), "http://127.0.0.1:18080/Redezoriv/User/Register");
    EXPECT_FALSE(log.ContainsError("Url:"));
}

TEST_F(UrlTest, UnreadableSettingsGiveEmptyAddressesAndALogLine) {
    EXPECT_FALSE(QM::Url::FromJson("{ not json").has_value());
    EXPECT_TRUE(log.ContainsError("Url: the settings are not readable"));
    EXPECT_FALSE(QM::Url::LoadFile("/nonexistent/Url.json").has_value());
    EXPECT_TRUE(log.ContainsError("Url: no settings file at /nonexistent/Url.json"));
    // Missing members do not make the text unreadable. They stay at their defaults, so without a
    // test flag the domain is the Android one.
    const auto partial = QM::Url::FromJson(R"({"_mvc": {"_android": "http://a"}})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->_mvc.Domain(), "http://a");
    EXPECT_TRUE(partial->_room._test.empty());
}

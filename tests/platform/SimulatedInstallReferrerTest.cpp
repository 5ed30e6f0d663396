// The install-referrer plug-in's stand-in and the way its answer travels: a text message to a
// named object on the main loop, never inside the call; and the GUIDs that name the receivers.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Guid.h"
#include "platform/SendMessage.h"
#include "platform/SimulatedInstallReferrer.h"
#include "support/HostTestFixture.h"

namespace {

using namespace platform;

// Keeps the text of each accepted message in arrival order. Any method name but OnReceive returns
// false and stores nothing, which lets a test see a message that found its object but not a
// handler.
class Inbox : public Component, public MessageReceiver {
public:
    bool ReceiveMessage(const std::string& method, const std::string& text) override {
        if (method != "OnReceive") return false;
        received.push_back(text);
        return true;
    }
    std::vector<std::string> received;
};

class SimulatedInstallReferrerTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // The object's name is the address that GetReferrer and SendMessage look up, so it must
        // stay equal to the "Receiver_1" the tests pass.
        inbox = GameObject::Create("Receiver_1")->AddComponent<Inbox>();
    }
    SimulatedInstallReferrer plugin;
    Inbox* inbox = nullptr;
};

TEST_F(SimulatedInstallReferrerTest, AnswersReachTheNamedObjectOnTheMainLoopAfterTheirDelay) {
    plugin.Answer("ref,1,2");
    plugin.GetReferrer("Receiver_1", "OnReceive");
    EXPECT_TRUE(inbox->received.empty()) << "never inside the call";
    Step();
    EXPECT_EQ(inbox->received, std::vector<std::string>{"ref,1,2"});

    // The 0.05 s delay has not run out at the first Step, so the count stays 1. Sleeping 300 ms
    // goes well past it, yet the text still needs the second Step to be delivered.
    plugin.Answer("later,3,4", 0.05);
    plugin.GetReferrer("Receiver_1", "OnReceive");
    Step();
    EXPECT_EQ(inbox->received.size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Step();
    EXPECT_EQ(inbox->received.back(), "later,3,4");

    plugin.Silence();
    plugin.GetReferrer("Receiver_1", "OnReceive");
    // Several Steps give a stray answer the chance to show up; the count stays at the two earlier
    // texts.
    Step(3);
    EXPECT_EQ(inbox->received.size(), 2u);
    // The journal counts calls, not answers, so the silenced request is its third entry.
    ASSERT_EQ(plugin.Journal().size(), 3u);
    EXPECT_EQ(plugin.Journal()[2].operation, "getReferrer");
    EXPECT_EQ(plugin.Journal()[2].objectName, "Receiver_1");
}

TEST_F(SimulatedInstallReferrerTest, ADeviceWithoutThePlugInThrowsAndMessagesToNoOneAreDropped) {
    // Neither Answer nor Silence was called, and a plug-in in that state throws. The call is still
    // in the journal afterwards, so it is recorded before the throw.
    EXPECT_THROW(plugin.GetReferrer("Receiver_1", "OnReceive"), std::runtime_error);
    EXPECT_EQ(plugin.Journal().size(), 1u);
    // False has two causes here: no object has the name, which is also logged, or the object
    // exists and Inbox turns the method down.
    EXPECT_FALSE(SendMessage("Nobody", "OnReceive", "x"));
    EXPECT_FALSE(SendMessage("Receiver_1", "OnOther", "x"));
    EXPECT_TRUE(log.Contains("SendMessage: no object named Nobody"));
    EXPECT_TRUE(inbox->received.empty());
}

TEST(Guid, TextFormIsLowerCaseHexInFiveGroupsAndASeedRepeatsTheSequence) {
    // The fixed 4 and the [89ab] are the version and variant digits of a random GUID. regex_match
    // must cover the whole text, so braces or upper-case digits would fail.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
    Guid::Seed(7);
    const std::string first = Guid::NewGuid().ToString();
    // Seeding again restarts the sequence; without it NewGuid would move on to the next value and
    // differ from the first.
    Guid::Seed(7);
    EXPECT_EQ(Guid::NewGuid().ToString(), first);
}

}  // namespace

#include <gtest/gtest.h>

#include "data/DebugObjSelf.h"
#include "match/controller/GameController.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"

class DebugObjSelfTest : public HostTestFixture {};

// The object follows the game's one debug switch as it starts: hidden in the product, shown in
// a debug run.
TEST_F(DebugObjSelfTest, DebugOnlyObjectsFollowTheDebugSwitchWhenTheyStart) {
    EXPECT_FALSE(GameController::IsDebug) << "off in the product";
    for (const bool debugOn : {false, true}) {
        SCOPED_TRACE(debugOn ? "debug on" : "debug off");
        GameController::IsDebug = debugOn;
        platform::GameObject* debug = platform::GameObject::Create("DebugPanel");
        debug->AddComponent<DebugObjSelf>();
        EXPECT_TRUE(debug->ActiveSelf());
        Step();
        EXPECT_EQ(debug->ActiveSelf(), debugOn);
    }
}

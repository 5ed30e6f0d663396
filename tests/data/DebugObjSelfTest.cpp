#include <gtest/gtest.h>

#include "data/DebugObjSelf.h"
#include "platform/GameObject.h"
#include "support/HostTestFixture.h"

class DebugObjSelfTest : public HostTestFixture {};

TEST_F(DebugObjSelfTest, DebugOnlyObjectsHideWhenTheyStart) {
    platform::GameObject* debug = platform::GameObject::Create("DebugPanel");
    debug->AddComponent<DebugObjSelf>();
    EXPECT_TRUE(debug->ActiveSelf());
    Step();
    EXPECT_FALSE(debug->ActiveSelf());
}

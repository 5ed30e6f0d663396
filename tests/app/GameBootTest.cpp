/*
 * Calls GameBoot::AtLoad directly and checks what it leaves behind: an initialized serializer,
 * both scene-change templates loadable by path, and the main scene registered under its name. The
 * scene is not loaded, only looked up.
 */
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "server/MessagePackInitialize.h"
#include "support/HostTestFixture.h"

class GameBootTest : public HostTestFixture {};

TEST_F(GameBootTest, LoadSetsUpTheSerializerTheCoversAndTheScenes) {
    GameBoot::AtLoad();
    EXPECT_TRUE(MessagePackInitialize::IsInitialized());
    EXPECT_NE(platform::Resources::LoadTemplate("SceneChangeEffect/FadeInOut"), nullptr);
    EXPECT_NE(platform::Resources::LoadTemplate("SceneChangeEffect/FadeCanvasGroup"), nullptr);
    EXPECT_TRUE(platform::SceneManager::IsRegistered(MainScene::Name));
    EXPECT_FALSE(log.ContainsError("")) << "set-up logs no error";
}

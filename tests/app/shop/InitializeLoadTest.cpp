// The shop's load cover: shown in its first colour while the shop sets up, then faded by a
// fixed share a frame to its last colour and hidden.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/shop/InitializeLoad.h"
#include "platform/ui/Picture.h"

namespace {

class InitializeLoadTest : public ShopFixture {};

TEST_F(InitializeLoadTest, AnOvershootingFadeStopsExactlyAtItsLastColourAndHidesTheCover) {
    platform::GameObject* object = platform::GameObject::Create("Cover");
    auto* picture = object->AddComponent<platform::ui::Picture>();
    auto* load = object->AddComponent<InitializeLoad>();
    load->_image = picture;
    load->speed = 0.3f;
    load->from = {1.0f, 0.0f, 0.0f, 1.0f};
    load->to = {0.0f, 0.0f, 1.0f, 0.0f};
    load->Initialize();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(picture->GetColor().r, 1.0f);
    Step(3);
    EXPECT_TRUE(object->ActiveSelf()) << "no fade before Play";
    load->Play();
    Step();
    EXPECT_NEAR(picture->GetColor().r, 0.7f, 1e-5f);
    EXPECT_NEAR(picture->GetColor().b, 0.3f, 1e-5f);
    Step(3);  // 0.6, 0.9, then 1.2 stops at 1
    EXPECT_FLOAT_EQ(load->_add, 1.0f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(picture->GetColor().b, 1.0f);
    EXPECT_FLOAT_EQ(picture->GetColor().a, 0.0f);
    EXPECT_FALSE(load->_update);
}

TEST_F(InitializeLoadTest, TheShopCoversItselfWhileItSetsUpAndDropsTheCoverAfterItsFade) {
    ShopManager* opened = ShopScene::Build();
    InitializeLoad* load = opened->initializeLoad.Get();
    ASSERT_NE(load, nullptr);
    Step();
    EXPECT_FALSE(opened->initializeLoad) << "used once";
    EXPECT_TRUE(load->GetGameObject().ActiveSelf());
    Step(30);
    EXPECT_FALSE(load->GetGameObject().ActiveSelf());
}

}  // namespace

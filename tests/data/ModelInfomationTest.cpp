// The picture catalogue: one instance for the run, lookups with their fallback to the first
// entry, empty lists, and racket textures on a model.
#include <string>
#include <vector>

#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;

// Numbers the names from 0 to count - 1, so a returned name shows which index was read:
// Named("Grade", 8) ends with "Grade7".
std::vector<std::string> Named(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

class ModelInfomationTest : public HostTestFixture {
protected:
    ModelInfomation* MakeCatalogue(const char* name = "ModelInfomation") {
        GameObject* object = GameObject::Create(name);
        // The object stays inactive while the component is added and filled, so that by the time
        // it is activated every list is complete.
        object->SetActive(false);
        auto* catalogue = object->AddComponent<ModelInfomation>();
        // The racket lists get one entry per row of the racket table, because a racket's picture
        // is found by its row number and not by its id.
        const int rackets = static_cast<int>(MstData::RacketMsts().size());
        catalogue->SetRacketTextures(Named("RacketTexture", rackets));
        catalogue->SetRacketImages(Named("RacketImage", rackets));
        catalogue->SetRacketIcons(Named("RacketIcon", rackets));
        catalogue->SetUserIcons(Named("UserIcon", 12));
        catalogue->SetGradeIcons(Named("Grade", 8));
        catalogue->SetLeagueIcons(Named("League", 6));
        catalogue->SetFriendLeagueIcon("FriendLeague");
        object->SetActive(true);
        return catalogue;
    }
};

TEST_F(ModelInfomationTest, OneCatalogueServesTheWholeRun) {
    // The scene's setup function is empty, so the load adds no objects of its own and the
    // surviving catalogue must come from before it.
    platform::SceneManager::Register("Next", 1, [] {});
    ModelInfomation* first = MakeCatalogue();
    EXPECT_EQ(ModelInfomation::Instance(), first);
    EXPECT_TRUE(first->GetGameObject().KeptAcrossLoads());
    first->GetGameObject().SetActive(false);  // switched off and on, it stays the one in use
    first->GetGameObject().SetActive(true);
    platform::SceneManager::LoadScene("Next");
    Step();
    // The handle turns false once its object is destroyed, where a raw pointer would dangle.
    // GetGameObject is called on the duplicate right after its activation, so the duplicate has to
    // live at least until the next step.
    platform::Handle<GameObject> second = &MakeCatalogue("Later")->GetGameObject();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(ModelInfomation::Instance(), first);
    EXPECT_TRUE(first->IsAlive());
}

TEST_F(ModelInfomationTest, LookupsOutsideAListGiveTheFirstEntry) {
    ModelInfomation* c = MakeCatalogue();
    // The row number is looked up here too, so the expected names hold whatever the order of the
    // racket table.
    const int racket3 = MstData::RacketMstNumberFromId(3);
    EXPECT_EQ(c->GetRacketSprite(3), "RacketImage" + std::to_string(racket3));
    EXPECT_EQ(c->GetRacketIcon(3), "RacketIcon" + std::to_string(racket3));
    // No racket has the id 9999 or -4, and both lookups give entry 0.
    EXPECT_EQ(c->GetRacketSprite(9999), "RacketImage0");
    EXPECT_EQ(c->GetRacketIcon(-4), "RacketIcon0");
    EXPECT_EQ(c->GetUserIconLength(), 12);
    // With 12 icons, index 11 is the last valid one and 12 is the first past the end, which falls
    // back to entry 0.
    EXPECT_EQ(c->GetUserIcon(11), "UserIcon11");
    EXPECT_EQ(c->GetUserIcon(12), "UserIcon0");
    EXPECT_EQ(c->GetGradeIcon(7), "Grade7");
    EXPECT_EQ(c->GetGradeIcon(-1), "Grade0");
    // The six league icons are tested on both sides of their range, at -1 and at 6.
    EXPECT_EQ(c->GetLeagueIcon(-1), "League0");
    EXPECT_EQ(c->GetLeagueIcon(6), "League0");
    EXPECT_EQ(c->GetFriendLeagueIcon(), "FriendLeague");
}

TEST_F(ModelInfomationTest, AnEmptyListGivesNoPicture) {
    // No setter is called, so the fallback has no first entry to give and each lookup returns an
    // empty string.
    auto* c = GameObject::Create("Empty")->AddComponent<ModelInfomation>();
    EXPECT_EQ(c->GetUserIconLength(), 0);
    EXPECT_EQ(c->GetRacketSprite(1), "");
    EXPECT_EQ(c->GetUserIcon(0), "");
    EXPECT_EQ(c->GetLeagueIcon(3), "");
    GameObject* model = GameObject::Create("Racket");
    // The child has a renderer, so the empty texture checked below comes from the empty list and
    // not from a lack of targets.
    GameObject::Create("Head", &model->GetTransform())->AddComponent<platform::Renderer>();
    c->RacketTextureSet(&model->GetTransform(), 1);
    EXPECT_EQ(model->GetTransform().GetChild(0)->GetGameObject().GetComponent<platform::Renderer>()->GetMaterial()->mainTexture,
              "");
    EXPECT_TRUE(log.ContainsError("no racket textures"));
}

TEST_F(ModelInfomationTest, ARacketTextureGoesOnEveryDirectChildWithARenderer) {
    ModelInfomation* c = MakeCatalogue();
    GameObject* model = GameObject::Create("Racket");
    auto* head = GameObject::Create("Head", &model->GetTransform())->AddComponent<platform::Renderer>();
    auto* grip = GameObject::Create("Grip", &model->GetTransform())->AddComponent<platform::Renderer>();
    // Without a material there is nothing to put a texture on, so RacketTextureSet has to supply
    // one. The ASSERT_NE below guards the dereference that follows it.
    grip->ClearMaterial();
    GameObject* frame = GameObject::Create("Frame", &model->GetTransform());  // no renderer
    // This renderer is a grandchild of the model, below a child that has none. Its texture must
    // stay empty, which shows that the search stops at direct children.
    auto* deep = GameObject::Create("Deep", &frame->GetTransform())->AddComponent<platform::Renderer>();
    const std::string expected = "RacketTexture" + std::to_string(MstData::RacketMstNumberFromId(5));
    c->RacketTextureSet(&model->GetTransform(), 5);
    EXPECT_EQ(head->GetMaterial()->mainTexture, expected);
    ASSERT_NE(grip->GetMaterial(), nullptr);
    EXPECT_EQ(grip->GetMaterial()->mainTexture, expected);
    EXPECT_EQ(deep->GetMaterial()->mainTexture, "");
    // An unknown racket id overwrites the earlier texture with entry 0 rather than leaving it in
    // place.
    c->RacketTextureSet(&model->GetTransform(), 777);
    EXPECT_EQ(head->GetMaterial()->mainTexture, "RacketTexture0");
    // Neither this call nor the one with a null model is followed by a check; the test only needs
    // both to return normally.
    c->RacketTextureSet(&head->GetTransform(), 5);  // a model without children is left alone
    c->RacketTextureSet(nullptr, 5);
}

}  // namespace

// The match-length chooser of the free-battle and online set-up screens.
#include <gtest/gtest.h>

#include "data/FreeGameTimeNode.h"
#include "data/GameTimeManager.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "support/HostTestFixture.h"

using platform::GameObject;

class GameTimeManagerTest : public HostTestFixture {
protected:
    // The screen's layout: the list with a header row and the template option (a button with
    // a frame and a label under it), the chosen-length label and the chooser.
    GameTimeManager* MakeScreen() {
        dropDown = GameObject::Create("DropDown");
        content = GameObject::Create("Content", &dropDown->GetTransform());
        GameObject::Create("Header", &content->GetTransform());
        GameObject* option = GameObject::Create("Option", &content->GetTransform());
        // A scale other than one on the template lets the copy test see that copies are set back
        // to one.
        option->GetTransform().SetLocalScale({2, 2, 2});
        option->AddComponent<platform::ui::Button>();
        auto* frame = GameObject::Create("Frame", &option->GetTransform())->AddComponent<platform::ui::Picture>();
        auto* label = GameObject::Create("Text", &option->GetTransform())->AddComponent<platform::ui::Label>();
        auto* node = option->AddComponent<FreeGameTimeNode>();
        // The frame and label lie below the option, while the list lies above it. A copy of the
        // option must therefore get its own frame and label but share the list.
        node->dropDown = dropDown;
        node->selectFrame = frame;
        node->gameTimeTaxt = label;
        // The template stays hidden; the chooser has to turn each copy on itself.
        option->SetActive(false);

        chosen = GameObject::Create("Chosen")->AddComponent<platform::ui::Label>();
        auto* chooser = GameObject::Create("Chooser")->AddComponent<GameTimeManager>();
        chooser->gameTimeNodeOriginal = node;
        chooser->gameTimeText = chosen;
        return chooser;
    }

    // Returns the table numbers of the options whose frame is shown. Being a list, it also exposes
    // no frame at all or two at once, which a single number would not.
    std::vector<int> Framed(const GameTimeManager& chooser) {
        std::vector<int> framed;
        for (const auto& node : chooser.gameTimeNodes)
            if (node->selectFrame->Enabled()) framed.push_back(node->gameTimeNum);
        return framed;
    }

    GameObject* dropDown = nullptr;
    GameObject* content = nullptr;
    platform::ui::Label* chosen = nullptr;
};

TEST_F(GameTimeManagerTest, FirstStartBuildsTwelveLabelledOptionsAndFramesTheSecond) {
    for (bool freeBattle : {true, false}) {
        SCOPED_TRACE(freeBattle);
        // The restart gives each mode a new start before its own screen is built. Stored choices
        // outlive a restart, as the tapping test below relies on.
        RestartHost();
        GameTimeManager* chooser = MakeScreen();
        chooser->GameTimeNodeIns(freeBattle);

        ASSERT_EQ(chooser->gameTimeNodes.size(), 12u);
        EXPECT_EQ(chooser->timeIsFreeBattle, freeBattle);
        // The first, second and last labels pin the order of the table: row 0 is 3 points in one
        // game, row 11 is 21 points in three.
        EXPECT_EQ(chooser->gameTimeNodes[0]->gameTimeTaxt->Text(), "3点 × 1ゲーム");
        EXPECT_EQ(chooser->gameTimeNodes[1]->gameTimeTaxt->Text(), "5点 × 1ゲーム");
        EXPECT_EQ(chooser->gameTimeNodes[11]->gameTimeTaxt->Text(), "21点 × 3ゲーム");
        EXPECT_EQ(Framed(*chooser), std::vector<int>{1});
        EXPECT_EQ(chooser->selectGameTime, 1);
        EXPECT_EQ(chosen->Text(), "5点 × 1ゲーム");
        EXPECT_FALSE(dropDown->ActiveSelf());
        EXPECT_FALSE(chooser->gameTimeNodeOriginal->GetGameObject().ActiveSelf());
        // Both modes stand at row 1 whichever of them was built, and building the list doesn't
        // write the store out.
        EXPECT_EQ(SaveData::FreeLastSelectGameTime(), 1);
        EXPECT_EQ(SaveData::FrendLastSelectGameTime(), 1);
        EXPECT_EQ(store.SaveCount(), 0);
    }
}

TEST_F(GameTimeManagerTest, OptionsAreOwnCopiesAfterTheListsRowsInTableOrder) {
    GameTimeManager* chooser = MakeScreen();
    chooser->GameTimeNodeIns(true);
    const platform::Transform& list = content->GetTransform();
    // The header, the template and twelve copies make 14 children. The copies come last, so option
    // i is child 2 + i.
    ASSERT_EQ(list.ChildCount(), 14);
    EXPECT_EQ(list.GetChild(0)->GetGameObject().Name(), "Header");
    EXPECT_EQ(list.GetChild(1)->GetGameObject().Name(), "Option");
    FreeGameTimeNode* original = chooser->gameTimeNodeOriginal.Get();
    for (int i = 0; i < 12; ++i) {
        FreeGameTimeNode* node = chooser->gameTimeNodes[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(&node->GetGameObject().GetTransform(), list.GetChild(2 + i));
        EXPECT_EQ(node->gameTimeNum, i);
        EXPECT_EQ(node->gameTimeManager.Get(), chooser);
        EXPECT_EQ(node->GetTransform().LocalScale(), platform::Vector3::One());
        EXPECT_TRUE(node->GetGameObject().ActiveSelf());
        // A copy still pointing at the template's frame or label would pass the other checks here,
        // yet tapping it would change the hidden template.
        EXPECT_TRUE(node->selectFrame->GetTransform().IsChildOf(node->GetTransform()));
        EXPECT_TRUE(node->gameTimeTaxt->GetTransform().IsChildOf(node->GetTransform()));
        EXPECT_EQ(node->dropDown.Get(), dropDown);
    }
    // The labels were written on the copies; the template's own text is left blank.
    EXPECT_EQ(original->gameTimeTaxt->Text(), "");
}

TEST_F(GameTimeManagerTest, TappingAnOptionStoresItForItsModeOnly) {
    // The online choice gets a value different from both the default 1 and the tapped 11, so a
    // write to the wrong mode would be noticed.
    SaveData::SetFrendLastSelectGameTime(4);
    GameTimeManager* chooser = MakeScreen();
    chooser->GameTimeNodeIns(true);
    // Building leaves the list closed. It is opened here so that the later check shows the tap
    // closing it.
    dropDown->SetActive(true);
    // Goes through the button's click event rather than calling GameTimeSelect, so the wiring
    // between button and option is covered too.
    chooser->gameTimeNodes[11]->GetComponent<platform::ui::Button>()->OnClick().Invoke();

    EXPECT_EQ(SaveData::FreeLastSelectGameTime(), 11);
    EXPECT_EQ(SaveData::FrendLastSelectGameTime(), 4);
    EXPECT_EQ(Framed(*chooser), std::vector<int>{11});
    EXPECT_EQ(chosen->Text(), chooser->gameTimeNodes[11]->gameTimeTaxt->Text());
    EXPECT_FALSE(dropDown->ActiveSelf());
    // The choice is put into the store but not written out: it counts as an unsaved change and no
    // save has taken place.
    EXPECT_EQ(store.SaveCount(), 0);
    EXPECT_TRUE(store.HasUnsavedChanges());

    RestartHost();
    GameTimeManager* nextFree = MakeScreen();
    nextFree->GameTimeNodeIns(true);
    // The new screen starts from the choice of its own mode: 11 here, and 4 for the online screen
    // below.
    EXPECT_EQ(Framed(*nextFree), std::vector<int>{11});

    RestartHost();
    GameTimeManager* online = MakeScreen();
    online->GameTimeNodeIns(false);
    EXPECT_EQ(Framed(*online), std::vector<int>{4});
    online->gameTimeNodes[0]->GameTimeSelect();
    EXPECT_EQ(SaveData::FrendLastSelectGameTime(), 0);
    EXPECT_EQ(SaveData::FreeLastSelectGameTime(), 11);
}

TEST_F(GameTimeManagerTest, StoredChoiceOutsideTheTableFallsBackToTheDefaultRow) {
    // Valid rows are 0 to 11, so -1 and 12 are the nearest values outside; the other two lie far
    // beyond either end.
    for (int stored : {-1, 12, 1000, INT_MIN}) {
        SCOPED_TRACE(stored);
        RestartHost();
        // Without clearing, the message from an earlier value would satisfy the check for the
        // later ones.
        log.Clear();
        SaveData::SetFreeLastSelectGameTime(stored);
        GameTimeManager* chooser = MakeScreen();
        chooser->GameTimeNodeIns(true);
        EXPECT_EQ(Framed(*chooser), std::vector<int>{1});
        // The default row is also written back, replacing the bad number in the store.
        EXPECT_EQ(SaveData::FreeLastSelectGameTime(), 1);
        EXPECT_TRUE(log.ContainsError("is not in the table"));
    }
}

TEST_F(GameTimeManagerTest, LabelsFollowTheLanguageAtBuildTime) {
    // The language has to be chosen before the list is built, because the labels are written
    // during the build.
    SaveData::SetLanguageKey(1);
    Language::SetLanguage();
    GameTimeManager* chooser = MakeScreen();
    chooser->GameTimeNodeIns(true);
    EXPECT_EQ(chosen->Text(), "5 points × 1 game(s)");
}

TEST_F(GameTimeManagerTest, AScreenWithoutATemplateLogsAndBuildsNothing) {
    // Neither the template nor the label is set on this chooser. The call must log that and return
    // with an empty list.
    auto* chooser = GameObject::Create("Chooser")->AddComponent<GameTimeManager>();
    chooser->GameTimeNodeIns(true);
    EXPECT_TRUE(chooser->gameTimeNodes.empty());
    EXPECT_TRUE(log.ContainsError("no template option"));
}

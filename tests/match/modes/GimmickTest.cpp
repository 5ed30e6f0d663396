/*
 * Runs GimmickManager against a small scene built in code and checks targets, stock, panels and
 * shuttle speed. A test scripts the random draws, calls GimmickInitialize with a kind, moves the
 * shuttle by hand and calls GimmickUpdate to have hits judged. Draws must be pushed before the
 * call that consumes them, in the order worth or speed roll, x, y for a target. Kind 1 collects
 * hit targets into a stock that GetAddAcore pays to the rally winner, while kind 2 alters the
 * shuttle's speed at once. Removal of a hit target needs frames to pass, so those checks also use
 * Step and StepSeconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Language.h"
#include "match/modes/GimmickCheck.h"
#include "match/modes/GimmickManager.h"
#include "match/shuttle/Shuttle.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "support/HostTestFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Builds the smallest controller that declares the given parameter: one layer with one state and
// no transitions. Setting the parameter therefore changes no state, and a test can simply read the
// value back.
std::shared_ptr<const platform::AnimatorController> Controller(const char* parameter,
                                                                platform::AnimatorParameterSpec::Kind kind) {
    auto c = std::make_shared<platform::AnimatorController>();
    c->parameters = {{parameter, kind, 0}};
    platform::AnimatorLayerSpec layer;
    layer.states = {{"Idle", 1.0f, true, 1.0f, {}}};
    c->layers = {layer};
    return c;
}

// The look is made as a child of the given object, so copying a template also copies its look. The
// "delete" bool is the one the tests read to see that a hit has reached the animator.
platform::Animator* LookAnimator(GameObject& parent, const char* name) {
    auto* look = GameObject::Create(name, &parent.GetTransform())->AddComponent<platform::Animator>();
    look->SetRuntimeAnimatorController(Controller("delete", platform::AnimatorParameterSpec::Kind::Bool));
    return look;
}

class GimmickTest : public HostTestFixture {
protected:
    // The base set-up goes first because MakeScene already works with the host.
    void SetUp() override {
        HostTestFixture::SetUp();
        MakeScene();
    }

    // The board scene's gimmick objects: the manager, its panels and the two kinds' templates.
    void MakeScene() {
        // Tests call this again for a fresh scene. The fixture's pointers then refer to the newest
        // objects, and nothing here removes the earlier ones. Objects and their references are
        // wired inside one build bracket, so the manager's fields are filled by EndBuild.
        host->BeginBuild();
        GameObject* root = GameObject::Create("Gimmick");
        manager = root->AddComponent<GimmickManager>();
        manager->gimmickParent = GameObject::Create("GimmickParent");
        shuttle = GameObject::Create("Shuttle")->AddComponent<Shuttle>();
        // Five units from the net plane, far outside the 0.3 depth in which a target can be hit,
        // so no update scores until a test moves the shuttle.
        shuttle->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        manager->shuttle = shuttle;
        manager->suttleChangeUiParent = GameObject::Create("SpeedPanel");
        manager->stockPointUiParent = GameObject::Create("StockPanel");
        manager->stockPointText = GameObject::Create("StockText")->AddComponent<platform::ui::Label>();
        manager->stockPointAnimator = GameObject::Create("StockAnim")->AddComponent<platform::Animator>();
        manager->stockPointAnimator->SetRuntimeAnimatorController(
            Controller("animtype", platform::AnimatorParameterSpec::Kind::Int));

        GameObject* pointParent = GameObject::Create("PointStockParent");
        pointParent->SetActive(false);
        manager->pointStockParent = pointParent;
        GameObject* pointTemplate = GameObject::Create("PointStock", &pointParent->GetTransform());
        // The template is switched off itself, so a copy has to be switched on to appear. The
        // tests check both: the copy active, the template still inactive.
        pointTemplate->SetActive(false);
        auto* point = pointTemplate->AddComponent<PointStockGimmick>();
        // The three arrays share one index, and the worth is that index plus one: index 2 means
        // scale 1.6, "frame3", "number3" and 3 points.
        point->scaleChangeValueArray = {1.0f, 1.3f, 1.6f};
        point->frameSpriteArray = {"frame1", "frame2", "frame3"};
        point->numberSpriteArray = {"number1", "number2", "number3"};
        // Frame, number and look sit below the template so that a copy gets its own set. A part
        // placed elsewhere in the scene would be shared by the targets.
        point->frameSprite = GameObject::Create("Frame", &pointTemplate->GetTransform())->AddComponent<platform::Renderer>();
        point->numberSprite = GameObject::Create("Number", &pointTemplate->GetTransform())->AddComponent<platform::Renderer>();
        point->anim = LookAnimator(*pointTemplate, "Look");
        manager->pointStockGimmickOriginal = point;

        GameObject* speedParent = GameObject::Create("SpeedParent");
        manager->speedParent = speedParent;
        GameObject* speedTemplate = GameObject::Create("Speed", &speedParent->GetTransform());
        speedTemplate->SetActive(false);
        auto* speed = speedTemplate->AddComponent<ShuttleChangeGimmick>();
        // A speed target carries both looks and shows the one that matches isSpeedUp.
        speed->speedUp = LookAnimator(*speedTemplate, "Up");
        speed->speedDown = LookAnimator(*speedTemplate, "Down");
        manager->speedChangeGimmickOriginal = speed;
        host->EndBuild();
    }

    // The index follows creation order, so 0 is the target scripted first. The cast gives null
    // when the entry is of another kind, which is why the first use asserts on it.
    template <typename T>
    T* Target(std::size_t index) const {
        return dynamic_cast<T*>(manager->InsGimmickList().at(index).Get());
    }
    // Scripts one point-stock target: its worth index and its drawn place.
    void ScriptPointStock(int worthIndex, float x, float y) {
        // The index is not the points: pushing 2 makes a target worth 3. With kind 1 a test needs
        // one such script for each of the two starting targets and another for a replacement.
        random.PushInt(worthIndex);
        random.PushReal(x);
        random.PushReal(y);
    }
    // Places the shuttle without any flight. Nothing is judged until the next GimmickUpdate.
    void ShuttleAt(Vector3 position) { shuttle->GetTransform().SetPosition(position); }

    // MakeScene reassigns both, so a target fetched before a rebuild belongs to the old scene and
    // must be fetched again.
    GimmickManager* manager = nullptr;
    Shuttle* shuttle = nullptr;
};

}  // namespace

TEST_F(GimmickTest, StageWithoutGimmickHidesItAndMakesNoTarget) {
    // Kind 0 is the regular "no gimmick" and 5 is a number without a meaning. Both must end in the
    // same state, with the manager's kind at 0, but the unknown one also leaves an error in the
    // log.
    for (int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        MakeScene();
        manager->GimmickInitialize(kind);
        EXPECT_FALSE(manager->GetGameObject().ActiveSelf());
        EXPECT_FALSE(manager->gimmickParent->ActiveSelf());
        EXPECT_TRUE(manager->InsGimmickList().empty());
        EXPECT_EQ(manager->gimmick, 0);
    }
    EXPECT_TRUE(log.ContainsError("unknown gimmick kind 5"));

    // A scene without the kind's template shows the gimmick but places nothing.
    MakeScene();
    // Immediate destruction matters: the template has to be gone before the next statement starts
    // the kind, without a frame in between.
    platform::Object::DestroyImmediate(&manager->speedChangeGimmickOriginal->GetGameObject());
    manager->GimmickInitialize(2);
    EXPECT_TRUE(manager->InsGimmickList().empty());
    // One start reports the missing template twice, matching the two targets a kind places when
    // its template exists.
    EXPECT_EQ(log.Count("the scene has no template for gimmick kind 2"), 2);
}

TEST_F(GimmickTest, PointStockTargetsAreCopiesWithTheirDrawnWorth) {
    // The places are 1.8 apart, more than the 1 at which the second target gets moved, so the
    // drawn positions can be checked unchanged further down.
    ScriptPointStock(2, -0.9f, 2.0f);
    ScriptPointStock(0, 0.9f, 1.9f);
    manager->GimmickInitialize(1);

    EXPECT_TRUE(manager->GetGameObject().ActiveSelf());
    EXPECT_TRUE(manager->gimmickParent->ActiveSelf());
    EXPECT_TRUE(manager->stockPointUiParent->ActiveSelf());
    EXPECT_FALSE(manager->suttleChangeUiParent->ActiveSelf());
    EXPECT_EQ(manager->stockPointText->Text(), "0 Point");
    EXPECT_FALSE(manager->pointStockGimmickOriginal->GetGameObject().ActiveSelf());
    ASSERT_EQ(manager->InsGimmickList().size(), 2u);

    auto* big = Target<PointStockGimmick>(0);
    ASSERT_NE(big, nullptr);
    // The listed target has to be a copy. Using the template itself would leave nothing clean to
    // copy for the next target.
    EXPECT_NE(big, manager->pointStockGimmickOriginal.Get());
    EXPECT_TRUE(big->GetGameObject().ActiveSelf());
    EXPECT_EQ(big->GetTransform().Parent(), &manager->pointStockParent->GetTransform());
    EXPECT_EQ(big->stockPointVolume, 3);
    // The size grows with the drawn scale: 0.23 * 1.6 = 0.368. It is the reach from the centre to
    // an edge, as the hit test uses it, not the full width.
    EXPECT_FLOAT_EQ(big->sizeWidth, 1.6f * 0.23f);
    EXPECT_FLOAT_EQ(big->sizeHeight, 1.6f * 0.23f);
    // Depth stays at 1, since the worth scales just width and height.
    EXPECT_EQ(big->GetTransform().LocalScale(), Vector3(1.6f, 1.6f, 1.0f));
    // Its parts are its own, not the template's.
    ASSERT_TRUE(big->frameSprite);
    EXPECT_EQ(big->frameSprite->GetTransform().Parent(), &big->GetTransform());
    EXPECT_EQ(big->frameSprite->GetMaterial()->mainTexture, "frame3");
    EXPECT_EQ(big->numberSprite->GetMaterial()->mainTexture, "number3");
    EXPECT_EQ(big->anim->GetTransform().Parent(), &big->GetTransform());
    // Setting textures on a copy must not write through to the template's material, or later
    // copies would start with another target's pictures.
    EXPECT_EQ(manager->pointStockGimmickOriginal->frameSprite->GetMaterial()->mainTexture, "");

    auto* small = Target<PointStockGimmick>(1);
    EXPECT_EQ(small->stockPointVolume, 1);
    EXPECT_EQ(small->GetTransform().LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    // Targets stand in the net plane, z = 0, which is what the shuttle's depth is measured
    // against.
    EXPECT_EQ(small->GetTransform().Position(), Vector3(0.9f, 1.9f, 0.0f));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GimmickTest, PlacementKeepsTheTargetsApart) {
    struct Case {
        float other;  // the first target's x
        float drawn;  // the second target's drawn x
        float placed;
    };
    // The first target keeps its place and the second gives way. With the first at 0.5, a draw of
    // 0.8 is 0.3 away and moves out to 1.8, while 1.2 is 0.7 away and flips to -1.2. The result is
    // not tested again: with the first at 0, a draw of 1.0 flips to -1.0 and the gap is still
    // exactly 1.
    const Case cases[] = {
        {0.5f, 0.8f, 1.8f},     // within 1, near the centre line: 1 further out
        {0.5f, -0.2f, -1.2f},   // within 1 on the other side of the centre line
        {0.5f, 1.2f, -1.2f},    // within 1, away from the centre: mirrored
        {1.2f, 0.3f, -0.3f},    // within 1, left of it but right of the centre: mirrored
        {0.0f, 1.0f, -1.0f},    // exactly 1 apart still counts as too close
        {0.5f, -1.0f, -1.0f},   // far enough
        {-0.5f, -1.27f, 1.27f}, // within 1, away from the centre: mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.other) + " / " + std::to_string(c.drawn));
        // A new scene per case starts with an empty list, so indexes 0 and 1 are this case's
        // targets. Worth index 0 keeps the scale at 1 and the size at 0.23.
        MakeScene();
        ScriptPointStock(0, c.other, 2.0f);
        ScriptPointStock(0, c.drawn, 2.0f);
        manager->GimmickInitialize(1);
        EXPECT_FLOAT_EQ(Target<PointStockGimmick>(0)->GetTransform().Position().x, c.other);
        EXPECT_FLOAT_EQ(Target<PointStockGimmick>(1)->GetTransform().Position().x, c.placed);
    }

    // The draw stays inside the bounds narrowed by the target's size: 1.6 + 0.23 to 2.5 - 0.23.
    MakeScene();
    // Values beyond the range come back as the nearest bound: x = -5 gives -1.27, y = 0 gives 1.83
    // and y = 9 gives 2.27. The two x values end 2.54 apart, so neither is moved. These bounds
    // limit the draw, not a place pushed outwards afterwards, which is how 1.8 is possible above.
    ScriptPointStock(0, -5.0f, 0.0f);
    ScriptPointStock(0, 5.0f, 9.0f);
    manager->GimmickInitialize(1);
    EXPECT_FLOAT_EQ(Target<PointStockGimmick>(0)->GetTransform().Position().x, -1.27f);
    EXPECT_FLOAT_EQ(Target<PointStockGimmick>(0)->GetTransform().Position().y, 1.83f);
    EXPECT_FLOAT_EQ(Target<PointStockGimmick>(1)->GetTransform().Position().x, 1.27f);
    EXPECT_FLOAT_EQ(Target<PointStockGimmick>(1)->GetTransform().Position().y, 2.27f);
}

TEST_F(GimmickTest, HitTargetsFillTheStockThatTheRallyWinnerTakes) {
    ScriptPointStock(2, -0.9f, 2.0f);
    ScriptPointStock(1, 1.0f, 2.0f);
    manager->GimmickInitialize(1);
    auto* three = Target<PointStockGimmick>(0);
    auto* two = Target<PointStockGimmick>(1);
    // The target is destroyed later in this test. The handle can be asked whether it still exists,
    // whereas the raw pointer must not be used after that.
    platform::Handle<PointStockGimmick> threeHandle = three;

    // The shuttle passes through the worth-3 target (within 0.3 of the net plane).
    ShuttleAt({-0.9f + three->sizeWidth * 0.99f, 2.0f - three->sizeHeight * 0.99f, 0.3f});
    // Queued before the hit is registered, so the values are ready whenever the replacement draws
    // them.
    ScriptPointStock(0, 0.2f, 2.0f);  // its replacement
    manager->GimmickUpdate();
    EXPECT_EQ(manager->stock, 3);
    EXPECT_EQ(manager->stockPointText->Text(), "3 Point");
    EXPECT_TRUE(three->anim->GetBool("delete"));
    // The animator's bool is set during the update, but the deletion state follows one frame
    // later, after the Step below.
    EXPECT_FALSE(three->GetDeleteNow());
    manager->GimmickUpdate();  // counted once however long the shuttle stays
    EXPECT_EQ(manager->stock, 3);
    Step();
    EXPECT_TRUE(three->GetDeleteNow());
    // The hit target stays listed while its look plays out. It is still there after 0.3 seconds
    // and has been replaced by 0.45.
    StepSeconds(0.3);
    EXPECT_EQ(manager->InsGimmickList().size(), 2u);
    StepSeconds(0.15);
    EXPECT_FALSE(threeHandle);  // replaced and gone
    manager->GimmickUpdate();
    ASSERT_EQ(manager->InsGimmickList().size(), 2u);
    // The removed entry closes up and the new one goes to the end, so the worth-2 target is now at
    // index 0.
    auto* replacement = Target<PointStockGimmick>(1);
    EXPECT_EQ(replacement->stockPointVolume, 1);
    // Placed against the live target at x = 1, not the removed one.
    EXPECT_FLOAT_EQ(replacement->GetTransform().Position().x, -0.2f);

    // Just outside the box on each axis misses; inside hits.
    for (Vector3 miss : {Vector3{1.0f, 2.0f, 0.31f}, Vector3{1.0f + two->sizeWidth + 0.01f, 2.0f, 0.0f},
                         Vector3{1.0f, 2.0f + two->sizeHeight + 0.01f, 0.0f}}) {
        // Each point leaves the box along one axis alone, by 0.01, so a missing test on that axis
        // would show as a changed stock.
        ShuttleAt(miss);
        manager->GimmickUpdate();
        EXPECT_EQ(manager->stock, 3);
    }
    // A negative z this time: the 0.3 depth reaches to both sides of the net plane. The next line
    // queues the draws for this target's replacement.
    ShuttleAt({1.0f, 2.0f, -0.2f});
    ScriptPointStock(0, -1.0f, 2.0f);
    manager->GimmickUpdate();
    EXPECT_EQ(manager->stock, 5);  // both worths in one rally

    // Player 2 wins the rally: the stock is their bonus, the panel animates, then it clears.
    int p1 = -1, p2 = -1;
    // Both results start at -1, so the 0 for the loser proves that the call writes both and not
    // just the winner's.
    manager->GetAddAcore(false, p1, p2);
    EXPECT_EQ(p1, 0);
    EXPECT_EQ(p2, 5);
    EXPECT_EQ(manager->stockPointAnimator->GetInteger("animtype"), 2);
    // The payout is returned at once, but the manager keeps showing it for a while. At 0.8 seconds
    // the bonus still stands, and by 0.85 stock, text and animation are back at their start.
    StepSeconds(0.8);
    EXPECT_EQ(manager->player2AddScore, 5);
    StepSeconds(0.05);
    EXPECT_EQ(manager->stock, 0);
    EXPECT_EQ(manager->player2AddScore, 0);
    EXPECT_EQ(manager->stockPointText->Text(), "0 Point");
    EXPECT_EQ(manager->stockPointAnimator->GetInteger("animtype"), 0);

    // A rally without a target passed hands out nothing and leaves the panel alone.
    manager->GetAddAcore(true, p1, p2);
    EXPECT_EQ(p1, 0);
    EXPECT_EQ(p2, 0);
    // With an empty stock there is nothing to present, so the animation type stays 0 instead of
    // changing to the winner's value.
    EXPECT_EQ(manager->stockPointAnimator->GetInteger("animtype"), 0);
}

TEST_F(GimmickTest, SpeedTargetsChangeTheShuttleAndAboutOneInTenSlowsIt) {
    // The roll takes the place of the worth index in the draw order. 10 and 9 sit on either side
    // of the limit, so a shift by one would fail here.
    random.PushInt(10);  // not below 10: faster
    random.PushReal(-1.0f);
    random.PushReal(2.0f);
    random.PushInt(9);  // below 10: slower
    random.PushReal(1.0f);
    random.PushReal(2.0f);
    manager->GimmickInitialize(2);
    EXPECT_TRUE(manager->suttleChangeUiParent->ActiveSelf());
    EXPECT_FALSE(manager->stockPointUiParent->ActiveSelf());
    auto* faster = Target<ShuttleChangeGimmick>(0);
    auto* slower = Target<ShuttleChangeGimmick>(1);
    EXPECT_TRUE(faster->isSpeedUp);
    EXPECT_TRUE(faster->speedUp->GetGameObject().ActiveSelf());
    EXPECT_FALSE(faster->speedDown->GetGameObject().ActiveSelf());
    EXPECT_FALSE(slower->isSpeedUp);
    EXPECT_FALSE(slower->speedUp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(slower->speedDown->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(slower->sizeWidth, 0.23f);

    // Exactly the place of the slower target, while the faster one is 2 units away and stays
    // untouched.
    ShuttleAt({1.0f, 2.0f, 0.0f});
    manager->GimmickUpdate();
    EXPECT_FLOAT_EQ(shuttle->follower.changeSpeedValue, 0.9f);  // slowed for the rest of the rally
    EXPECT_TRUE(slower->speedDown->GetBool("delete"));
    // The hidden look is left alone; the deletion plays on the visible one.
    EXPECT_FALSE(slower->speedUp->GetBool("delete"));
    // Speed targets pay no points.
    EXPECT_EQ(manager->stock, 0);

    int slowed = 0;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        // Rerolls one live target with unscripted draws. One in ten gives about 1000 of 10000 with
        // a standard deviation of 30, so limits of 100 either way lie more than three deviations
        // out and chance rarely crosses them.
        faster->ShuttleChangeGimmickSet(manager, shuttle);
        if (!faster->isSpeedUp) ++slowed;
    }
    EXPECT_GT(slowed, 900);
    EXPECT_LT(slowed, 1100);
}

TEST_F(GimmickTest, TemplateArraysAreCheckedWhenTheKindStarts) {
    struct Case {
        const char* name;
        std::vector<float> factors;
        std::vector<std::string> frames;
        std::vector<std::string> numbers;
        int drawn;
        int worth;
        float scale;
        const char* error;
    };
    // The usable worths end with the shortest array. In "fewer numbers" three factors meet two
    // number sprites, so a drawn index of 2 falls back to the last usable entry: worth 2, scale
    // 1.2. A bad factor loses its scale but keeps its worth, and without usable entries a target
    // counts 1 at scale 1.
    const Case cases[] = {
        {"empty", {}, {}, {}, 0, 1, 1.0f, "describes no worth"},
        {"no numbers", {1.0f, 1.2f}, {"f1", "f2"}, {}, 0, 1, 1.0f, "describes no worth"},
        {"fewer numbers", {1.0f, 1.2f, 1.4f}, {"f1", "f2", "f3"}, {"n1", "n2"}, 2, 2, 1.2f, "differ in length"},
        {"bad factor", {1.0f, 0.0f}, {"f1", "f2"}, {"n1", "n2"}, 1, 2, 1.0f, "is not a positive number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeScene();
        // Cleared after the scene is built, so the count of exactly one message below covers this
        // case alone.
        log.Clear();
        // The template is edited before GimmickInitialize because that call checks the arrays and
        // makes the copies from them.
        PointStockGimmick& original = *manager->pointStockGimmickOriginal;
        original.scaleChangeValueArray = c.factors;
        original.frameSpriteArray = c.frames;
        original.numberSpriteArray = c.numbers;
        // Only targets with worths to choose from draw one.
        const bool drawsWorth = original.WorthCount() > 0;
        auto script = [&](int worthIndex, float x) {
            // An index pushed for a target that draws none would stay in the queue and fail the
            // Exhausted check at the end of the case.
            if (drawsWorth) random.PushInt(worthIndex);
            random.PushReal(x);
            random.PushReal(2.0f);
        };
        script(c.drawn, -1.0f);
        script(0, 1.0f);
        manager->GimmickInitialize(1);
        EXPECT_TRUE(log.ContainsError(c.error));
        EXPECT_EQ(log.Count("PointStockGimmick:"), 1);  // once at the start, not per target
        ASSERT_EQ(manager->InsGimmickList().size(), 2u);
        auto* target = Target<PointStockGimmick>(0);
        EXPECT_EQ(target->stockPointVolume, c.worth);
        EXPECT_FLOAT_EQ(target->GetTransform().LocalScale().x, c.scale);
        // A hit shows that the fallback worth is really paid, not just stored. No frame passes
        // afterwards, so no replacement asks for draws.
        ShuttleAt(target->GetTransform().Position());
        manager->GimmickUpdate();
        EXPECT_EQ(manager->stock, c.worth);
        // Nothing left over proves that the start consumed precisely the scripted draws.
        EXPECT_TRUE(random.Exhausted());
    }
}

TEST_F(GimmickTest, KindNamesFollowTheLanguage) {
    struct Case {
        Language::LANGUAGE language;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {Language::LANGUAGE::Japanese, {"ギミックなし", "得点ボーナス", "球速変化"}},
        {Language::LANGUAGE::English, {"Non gimmick", "Target bonus", "Speed change"}},
        {Language::LANGUAGE::Chinese, {"无精打采", "奖金", "球速变化"}},
    };
    for (const Case& c : cases) {
        // The language is static and outlives the loop pass, so the checks after the loop run in
        // the last case's language.
        Language::NowLanguage = c.language;
        // The position in the names list is the kind number that GimmickInitialize takes.
        for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(GimmickCheck::GetGimmickName(kind), c.names[kind]);
    }
    // Still Chinese from the last case. This overload takes the enum and must agree with the name
    // for number 2.
    EXPECT_EQ(GimmickCheck::GetGimmickName(GimmickList::SpeedChange), "球速变化");
    // Numbers outside 0 to 2 give an empty text and an error in the log, so a caller always gets a
    // string back.
    EXPECT_EQ(GimmickCheck::GetGimmickName(3), "");
    EXPECT_EQ(GimmickCheck::GetGimmickName(-1), "");
    EXPECT_TRUE(log.ContainsError("no name for gimmick kind 3"));
}

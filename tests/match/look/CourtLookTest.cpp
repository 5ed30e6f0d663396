// The court as painted: every line lies inside the area it bounds, so a shuttle the player sees
// land on a line is called in, and one just past a line's outer edge is called out.
#include <gtest/gtest.h>

#include <vector>

#include "app/MainScene.h"
#include "match/look/CourtLook.h"
#include "match/court/CourtTargetArea.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/controller/GameSceneSettings.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "support/HostTestFixture.h"

namespace {

using platform::Vector3;

struct Paint {
    float x0, x1, z0, z1;
};

class CourtLookTest : public HostTestFixture {
protected:
    std::vector<Paint> CourtLines() {
        GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
        MainScene::Build();
        GameController* game = GameScene::Build();
        std::vector<Paint> lines;
        const platform::Transform* court = game->normalStage->GetTransform().Parent();
        for (int i = 0; i < court->ChildCount(); ++i) {
            const platform::Transform* t = court->GetChild(i);
            if (t->GetGameObject().Name() != "CourtLine") continue;
            const Vector3 c = t->Position();
            const Vector3 h = t->LocalScale() * 0.5f;
            lines.push_back({c.x - h.x, c.x + h.x, c.z - h.z, c.z + h.z});
        }
        return lines;
    }
};

TEST_F(CourtLookTest, AShuttleOnAPaintedLineIsInAndJustPastItIsOut) {
    const std::vector<Paint> lines = CourtLines();
    // Doubles and singles side lines; on each half the back, long and short service lines and
    // the centre line.
    ASSERT_EQ(lines.size(), 12u);
    const GameSceneSettings& s = GameSceneSettings::BuiltIn();
    CourtTargetArea rally;
    rally.defaultSideMaxPos = s.defaultSideMaxPos;
    rally.defaultBackMaxPos = s.defaultBackMaxPos;
    rally.defaultAddBackPosArea = s.defaultAddBackPosArea;
    rally.AreaCheck(true, true, 0, 0);
    const float back = CourtLook::BackLine(s);
    int singlesEdges = 0;
    for (const Paint& p : lines) {
        const bool alongZ = p.z1 - p.z0 > p.x1 - p.x0;
        // The singles court's own edges: its side lines and the back lines.
        if (alongZ && (p.x1 <= s.defaultSideMaxPos + 1e-4f && p.x0 >= -s.defaultSideMaxPos - 1e-4f) && p.x0 != -p.x1) {
            ++singlesEdges;
            const float outer = p.x0 > 0.0f ? p.x1 : p.x0;
            const float step = p.x0 > 0.0f ? 0.01f : -0.01f;
            EXPECT_FALSE(rally.OutCheck({outer - step * 0.5f, 0.0f, 1.0f})) << "on the side line at " << outer;
            EXPECT_TRUE(rally.OutCheck({outer + step, 0.0f, 1.0f})) << "past the side line at " << outer;
        }
        if (!alongZ && (p.z1 >= back - 1e-4f || p.z0 <= -back + 1e-4f)) {
            ++singlesEdges;
            const float outer = p.z0 > 0.0f ? p.z1 : p.z0;
            const float step = p.z0 > 0.0f ? 0.01f : -0.01f;
            EXPECT_FALSE(rally.OutCheck({0.5f, 0.0f, outer - step * 0.5f})) << "on the back line at " << outer;
            EXPECT_TRUE(rally.OutCheck({0.5f, 0.0f, outer + step})) << "past the back line at " << outer;
        }
    }
    EXPECT_EQ(singlesEdges, 4);
}

}  // namespace

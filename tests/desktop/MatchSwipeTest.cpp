// The player's mouse in the desktop window plays the match's swipe: a scripted drag through
// DesktopInput starts exactly the shot that the swipe driver's finger starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "DesktopTestFixture.h"
#include "app/MainScene.h"
#include "desktop/DesktopInput.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/controller/MatchScenePieces.h"
#include "match/racket/Racket.h"
#include "match/shuttle/Shuttle.h"
#include "match/racket/SwipeDriver.h"
#include "platform/Camera.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/StaticState.h"
#include "platform/Transform.h"
#include "support/HostTestFixture.h"

namespace {

using platform::Vector2;

constexpr int Width = 360;
constexpr int Height = 640;

class MatchSwipeTest : public HostTestFixture {
protected:
    struct Outcome {
        std::string before;
        std::string after;
        bool shotStarted = false;
    };

    // A fresh free battle; at player 1's first chance to hit, one up swipe at the shuttle,
    // by the driver's finger straight into the host or by the mouse through DesktopInput.
    // The driver's planned samples are put on whole pixels in both runs, as a mouse can only
    // give. The finger lifts at a new point in its release frame; a touch (and so the mouse)
    // ends where it was the frame before, so the mouse moves there one frame early.
    Outcome PlayFirstSwipe(bool throughMouse) {
        const platform::HostSettings settings = host->Settings();
        host.reset();
        platform::StaticState::ResetAll();
        store.DeleteAll();
        random = platform::ScriptedRandom{12345};
        host = std::make_unique<platform::Host>(settings);
        host->SetScreenSize(Width, Height, true);
        GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
        MainScene::Build();
        GameController* game = GameScene::Build();
        auto* pieces = static_cast<MatchScenePieces*>(game->pieces);
        desktop::DesktopInput mouse;
        mouse.SetWindowSize(Width, Height, Width, Height);
        SwipeDriver driver(*game->player1->canvasCamera, *game->player1->mainCamera);
        SwipeIntent intent;
        intent.sideRate = 0.3f;
        intent.depthRate = 0.7f;
        intent.vertical = SwipeIntent::Vertical::Up;

        Outcome out;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            if (!game->rallyEnd && game->hitIsPlayer1 && game->hitCheck && game->reachCheck) {
                out.before = pieces->solver.SendGetTrajectoryData();
                const std::vector<PointerSample> plan = driver.Plan(intent, pieces->shuttle->GetTransform().Position());
                bool wasHeld = false;
                for (std::size_t i = 0; i < plan.size(); ++i) {
                    const PointerSample& s = plan[i];
                    const bool liftNext = i + 1 < plan.size() && !plan[i + 1].held;
                    const Vector2 at = throughMouse && s.held && liftNext ? plan[i + 1].position : s.position;
                    const int x = static_cast<int>(at.x);
                    const int y = Height - 1 - static_cast<int>(at.y);
                    if (throughMouse) {
                        const Uint32 type = s.held == wasHeld ? SDL_MOUSEMOTION : s.held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                        mouse.HandleEvent(MouseEvent(type, x, y));
                        mouse.Apply(*host);
                    } else {
                        SwipeDriver::Apply(host->GetInput(), {mouse.ToScreen(x, y), s.held});
                    }
                    wasHeld = s.held;
                    Step();
                }
                Step(3);
                out.after = pieces->solver.SendGetTrajectoryData();
                out.shotStarted = out.after != out.before;
                return out;
            }
            Step();
        }
        ADD_FAILURE() << "player 1 had no chance to hit within 30 s";
        return out;
    }
};

TEST_F(MatchSwipeTest, AMouseSwipeStartsTheSameShotAsTheSwipeDriver) {
    const Outcome finger = PlayFirstSwipe(false);
    const Outcome mouse = PlayFirstSwipe(true);
    ASSERT_TRUE(finger.shotStarted) << "the driver's swipe started no shot: " << finger.after;
    EXPECT_EQ(mouse.after, finger.after);
}

}  // namespace

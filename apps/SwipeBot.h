#pragma once

#include <cstdint>

#include "match/GameController.h"
#include "match/SwipeDriver.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Transform.h"

// Side 1's finger for scripted runs: a swipe with a seeded intent whenever the player may hit
// the shuttle within reach. Call BeforeFrame before each host step of frameTime seconds.
class SwipeBot {
public:
    SwipeBot(const platform::Camera& interfaceCamera, const platform::Camera& mainCamera, std::uint64_t seed,
             float frameTime = static_cast<float>(1.0 / 60.0))
        : driver_(interfaceCamera, mainCamera, frameTime), random_(seed) {}

    void BeforeFrame(GameController& game, platform::InputState& input) {
        const platform::Transform* shuttle = game.GetShuttle();
        if (!shuttle) return;
        if (!driver_.Active() && !game.rallyEnd && game.hitIsPlayer1 && game.hitCheck && game.reachCheck) {
            SwipeIntent intent;
            intent.sideRate = random_.Range(-1.0f, 1.0f);
            intent.depthRate = random_.Range(0.0f, 1.0f);
            intent.vertical = static_cast<SwipeIntent::Vertical>(random_.Range(0, 3));
            driver_.Start(intent);
        }
        if (driver_.Active()) SwipeDriver::Apply(input, driver_.Next(shuttle->Position()));
    }

private:
    SwipeDriver driver_;
    platform::SeededRandom random_;
};

#pragma once

#include <cstdint>

#include "match/controller/GameController.h"
#include "match/racket/SwipeDriver.h"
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
        Drive(
            game, input, [](platform::Vector3) { return true; },
            [](platform::Vector3, const SwipeIntent& intent) { return intent; });
    }

    // The same, with the mode deciding when the finger may swipe and shaping its intent (the
    // tutorial aims at what each step asks).
    template <typename Pieces, typename Modes>
    void BeforeFrame(GameController& game, const Pieces& pieces, const Modes& modes, platform::InputState& input) {
        Drive(
            game, input, [&](platform::Vector3 at) { return modes.MaySwipe(pieces, at); },
            [&](platform::Vector3 at, const SwipeIntent& intent) { return modes.Intent(pieces, at, intent); });
    }

private:
    template <typename MaySwipe, typename Shape>
    void Drive(GameController& game, platform::InputState& input, const MaySwipe& maySwipe, const Shape& shape) {
        const platform::Transform* shuttle = game.GetShuttle();
        if (!shuttle) return;
        if (!driver_.Active() && !game.rallyEnd && game.hitIsPlayer1 && game.hitCheck && game.reachCheck &&
            maySwipe(shuttle->Position())) {
            SwipeIntent intent;
            intent.sideRate = random_.Range(-1.0f, 1.0f);
            intent.depthRate = random_.Range(0.0f, 1.0f);
            intent.vertical = static_cast<SwipeIntent::Vertical>(random_.Range(0, 3));
            driver_.Start(shape(shuttle->Position(), intent));
        }
        if (driver_.Active()) SwipeDriver::Apply(input, driver_.Next(shuttle->Position()));
    }

    SwipeDriver driver_;
    platform::SeededRandom random_;
};

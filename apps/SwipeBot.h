#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "match/controller/GameController.h"
#include "match/court/CourtTargetArea.h"
#include "match/racket/SwipeDriver.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Transform.h"

// Side 1's finger for scripted runs: whenever the player may hit the shuttle within reach, a
// swipe aimed at a seeded point inside the lines of the area the shot must fall in, missed by
// an error that shrinks with the bot's skill (0 to 10: at 10 it hits its point, at 0 its shots
// scatter by about a court's width, and most rallies end with its own shot out). Call BeforeFrame before each host step of frameTime
// seconds.
class SwipeBot {
public:
    static constexpr int kMinSkill = 0;
    static constexpr int kMaxSkill = 10;
    static constexpr int kDefaultSkill = 5;

    SwipeBot(const platform::Camera& interfaceCamera, const platform::Camera& mainCamera, std::uint64_t seed,
             float frameTime = static_cast<float>(1.0 / 60.0), int skill = kDefaultSkill)
        : driver_(interfaceCamera, mainCamera, frameTime), random_(seed),
          skill_(std::clamp(skill, kMinSkill, kMaxSkill)) {}

    int Skill() const { return skill_; }

    void BeforeFrame(GameController& game, platform::InputState& input) {
        if (const std::optional<PointerSample> sample = Next(game)) SwipeDriver::Apply(input, *sample);
    }

    // The finger's sample for the coming frame, for a caller that feeds it through an input of
    // its own (the desktop window's mouse); none while the finger is off the screen.
    std::optional<PointerSample> Next(GameController& game) {
        return Drive(
            game, [](platform::Vector3) { return true; },
            [](platform::Vector3, const SwipeIntent& intent) { return intent; });
    }

    // The same, with the mode deciding when the finger may swipe and shaping its intent (the
    // tutorial aims at what each step asks).
    template <typename Pieces, typename Modes>
    void BeforeFrame(GameController& game, const Pieces& pieces, const Modes& modes, platform::InputState& input) {
        const std::optional<PointerSample> sample = Drive(
            game, [&](platform::Vector3 at) { return modes.MaySwipe(pieces, at); },
            [&](platform::Vector3 at, const SwipeIntent& intent) { return modes.Intent(pieces, at, intent); });
        if (sample) SwipeDriver::Apply(input, *sample);
    }

    // The swipe that aims a shot hit at shuttleAt at the court point (x, z) on the far half:
    // the inverse of how the player's racket reads a swipe (sideways speed → metres from the
    // shuttle's x, vertical speed → depth through a smooth step, less depth for a high contact).
    static SwipeIntent IntentFor(platform::Vector3 shuttleAt, float x, float z, SwipeIntent::Vertical vertical) {
        SwipeIntent intent;
        intent.vertical = vertical;
        intent.sideRate = std::clamp((x - shuttleAt.x) / kSideMetresPerRate, -1.0f, 1.0f);
        const float depth = z + kHighContactDepthLoss * std::max(0.0f, shuttleAt.y - kHighContact);
        const float step = std::clamp((depth - kShortestDepth) / kDepthSpan, 0.0f, 1.0f);
        // The rate whose smooth step t²(3 − 2t) is that share of the depth span.
        intent.depthRate = std::clamp(0.5f - std::sin(std::asin(1.0f - 2.0f * step) / 3.0f), 0.0f, 1.0f);
        return intent;
    }

private:
    // How the player's racket reads a swipe (its aim check).
    static constexpr float kSideMetresPerRate = 3.5f;
    static constexpr float kShortestDepth = 1.0f;
    static constexpr float kDepthSpan = 6.0f;
    static constexpr float kHighContact = 1.55f;
    static constexpr float kHighContactDepthLoss = 1.5f;
    // The bot's choices: how far inside the lines it picks its point, the nearest depth it
    // plays to (a drop just over the net), and the spread of its error at skill 0 (standard
    // deviation in metres, falling linearly to none at skill 10). The spread is set so the
    // scale spans the CPU rows: at 0 the bot loses to nearly all of them, at 5 it holds its
    // own against the middle rows, at 10 only the strongest beat it.
    static constexpr float kLineMargin = 0.35f;
    static constexpr float kNearestDepth = 1.6f;
    static constexpr float kErrorAtSkill0 = 3.0f;

    // A roughly normal draw of mean 0 and deviation 1 (the sum of three uniform draws).
    float NormalDraw() {
        float sum = 0.0f;
        for (int i = 0; i < 3; ++i) sum += random_.Range(-1.0f, 1.0f);
        return sum;  // three uniforms on [-1, 1] have a deviation of exactly 1
    }

    SwipeIntent Aimed(GameController& game, platform::Vector3 shuttleAt) {
        // The area this hit must fall in, as the racket will judge it at the hit.
        CourtTargetArea area = game.targetArea;
        area.AreaCheck(game.serveEndCheck, true, game.Pieces().Player1Score(), game.Pieces().Player2Score());
        const float xMin = area.OutLineXMin() + kLineMargin;
        const float xMax = area.OutLineXMax() - kLineMargin;
        const float zMin = std::max(area.OutLineZMin(), 0.0f) + kNearestDepth;
        const float zMax = area.OutLineZMax() - kLineMargin;
        const auto vertical = static_cast<SwipeIntent::Vertical>(random_.Range(0, 3));
        float x = random_.Range(xMin, xMax);
        float z = random_.Range(std::min(zMin, zMax), zMax);
        const float spread = kErrorAtSkill0 * static_cast<float>(kMaxSkill - skill_) / static_cast<float>(kMaxSkill);
        x += spread * NormalDraw();
        z += spread * NormalDraw();
        return IntentFor(shuttleAt, x, z, vertical);
    }

    template <typename MaySwipe, typename Shape>
    std::optional<PointerSample> Drive(GameController& game, const MaySwipe& maySwipe, const Shape& shape) {
        const platform::Transform* shuttle = game.GetShuttle();
        if (!shuttle) return std::nullopt;
        if (!driver_.Active() && !game.rallyEnd && game.hitIsPlayer1 && game.hitCheck && game.reachCheck &&
            maySwipe(shuttle->Position())) {
            driver_.Start(shape(shuttle->Position(), Aimed(game, shuttle->Position())));
        }
        if (!driver_.Active()) return std::nullopt;
        return driver_.Next(shuttle->Position());
    }

    SwipeDriver driver_;
    platform::SeededRandom random_;
    int skill_;
};

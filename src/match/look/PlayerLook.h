#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector.h"

class Racket;
class Shuttle;
namespace platform {
class Renderer;
class Transform;
}  // namespace platform

// How one side's player looks while it plays. The opponent is a figure (body, head, arms, legs)
// standing on its shadow, turned toward the shuttle, its racket arm reaching to the racket's
// grip and lifting it off the floor when the racket is out of reach. Both sides' rackets are
// drawn as rackets (frame, string bed, shaft, grip) in the racket's colours and swung about the
// grip at each hit the match counts: a full stroke, a longer overhead one for a smash, a short
// checked one for a feint. Reads the match, never writes it, so play runs the same without it.
class PlayerLook : public platform::Component {
public:
    enum class Stroke { None, Hit, Smash, Feint };

    // Dresses the racket's side; the figure only where figure is asked for.
    static PlayerLook* Dress(Racket& racket, Shuttle* shuttle, platform::Vector3 bodyColor, bool figure);

    // The racket's angle about its grip, in degrees forward of its rest, so far into a stroke;
    // 0 once the stroke is over.
    static float SwingAngle(Stroke stroke, float seconds);
    // The frame's colour for a racket of the table (its number) and the grip's for its rarity.
    static platform::Color FrameColor(int racketNumber);
    static platform::Color GripColor(int rarity);

    Racket* racket = nullptr;
    Shuttle* shuttle = nullptr;
    platform::Transform* figure = nullptr;
    platform::Transform* racketArm = nullptr;
    platform::Transform* otherArm = nullptr;
    platform::Transform* legs[2] = {nullptr, nullptr};
    platform::Transform* racketLook = nullptr;
    platform::Renderer* frame = nullptr;
    platform::Renderer* grip = nullptr;
    // The swing is this share of the full one (the player's own racket, right under the camera).
    float swingShare = 1.0f;

    void LateUpdate() override;

private:
    void Pose();
    void Swing();

    int lastHitCount_ = 0;
    Stroke stroke_ = Stroke::None;
    float strokeTime_ = 0.0f;
    platform::Vector3 lastFeet_;
    float stride_ = 0.0f;
    int paintedNumber_ = -1;
};

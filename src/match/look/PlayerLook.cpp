#include "match/look/PlayerLook.h"

#include <algorithm>
#include <cmath>

#include "data/MstData.h"
#include "match/look/CourtLook.h"
#include "match/racket/Racket.h"
#include "match/shuttle/Shuttle.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

constexpr float kRadiansToDegrees = 57.29578f;
constexpr Color kSkinColor{0.95f, 0.78f, 0.62f, 1.0f};
constexpr Color kShortsColor{0.15f, 0.15f, 0.2f, 1.0f};
constexpr Color kStringColor{0.97f, 0.97f, 0.9f, 1.0f};
// The figure's build in metres: a player 1.75 m tall.
constexpr float kHipHeight = 0.85f;
constexpr float kHipHalfWidth = 0.11f;
constexpr float kShoulderHeight = 1.42f;
constexpr float kShoulderHalfWidth = 0.23f;
constexpr float kLimbWidth = 0.13f;
constexpr float kArmLength = 0.62f;
// The figure jumps at most this high for a racket out of its reach.
constexpr float kMostJump = 0.6f;
// Legs swing this many degrees either way over a stride of this many metres.
constexpr float kStrideAngle = 28.0f;
constexpr float kStrideLength = 0.9f;

GameObject* Solid(const char* name, Transform* parent, const char* mesh, Vector3 position, Vector3 scale, Color color) {
    return CourtLook::Solid(name, parent ? &parent->GetGameObject() : nullptr, mesh, position, scale, color);
}

// A limb's pivot (its top) with a capsule of the limb's length hanging from it.
Transform* Limb(const char* name, Transform* parent, Vector3 pivot, float length, Color color) {
    GameObject* joint = GameObject::Create(name, parent);
    joint->GetTransform().SetLocalPosition(pivot);
    Solid("LimbLook", &joint->GetTransform(), "Capsule", {0.0f, -length * 0.5f, 0.0f}, {kLimbWidth, length * 0.5f, kLimbWidth}, color);
    return &joint->GetTransform();
}

// The racket, grip at the origin and head up: grip, shaft, the frame round its string bed, and
// a cross of strings over the bed.
void BuildRacket(PlayerLook& look, Transform* parent, float stringAlpha) {
    using namespace CourtLook;
    const float gripLength = 0.12f;
    look.grip = Solid("RacketGrip", parent, "Cylinder", {0.0f, gripLength * 0.5f, 0.0f}, {0.034f, gripLength * 0.5f, 0.034f},
                      Color{0.2f, 0.2f, 0.2f, 1.0f})
                    ->GetComponent<platform::Renderer>();
    const float shaftFrom = gripLength;
    const float shaftTo = kRacketHeadCentre - kRacketHeadHeight * 0.5f + kRacketJoinOverlap;
    Solid("RacketShaft", parent, "Cylinder", {0.0f, (shaftFrom + shaftTo) * 0.5f, 0.0f},
          {kRacketHandleWidth * 0.3f, (shaftTo - shaftFrom) * 0.5f, kRacketHandleWidth * 0.3f}, Color{0.75f, 0.75f, 0.78f, 1.0f});
    look.frame = Solid("RacketFrame", parent, "Ring", {0.0f, kRacketHeadCentre, 0.0f}, {kRacketHeadWidth, kRacketHeadHeight, kRacketHeadWidth},
                       Color{0.9f, 0.2f, 0.2f, 1.0f})
                     ->GetComponent<platform::Renderer>();
    Solid("RacketStringBed", parent, "Disc", {0.0f, kRacketHeadCentre, 0.0f}, {kRacketHeadWidth * 0.96f, kRacketHeadHeight * 0.96f, 1.0f},
          Color{kStringColor.r, kStringColor.g, kStringColor.b, stringAlpha});
    // Strings across the oval, each as long as the oval is wide there.
    constexpr int Strings = 3;
    for (int i = 0; i < Strings; ++i) {
        const float f = (static_cast<float>(i) - (Strings - 1) * 0.5f) / Strings;  // spread evenly inside the oval
        const float chord = std::sqrt(std::max(0.0f, 1.0f - 4.0f * f * f));
        Solid("RacketMain", parent, "Cube", {f * kRacketHeadWidth, kRacketHeadCentre, 0.0f},
              {0.004f, kRacketHeadHeight * chord * 0.96f, 0.004f}, kStringColor);
        Solid("RacketCross", parent, "Cube", {0.0f, kRacketHeadCentre + f * kRacketHeadHeight, 0.0f},
              {kRacketHeadWidth * chord * 0.96f, 0.004f, 0.004f}, kStringColor);
    }
}

}  // namespace

PlayerLook* PlayerLook::Dress(Racket& racket, Shuttle* shuttle, Vector3 bodyColor, bool figure) {
    if (!racket.racketModel) return nullptr;
    auto* look = racket.GetGameObject().AddComponent<PlayerLook>();
    look->racket = &racket;
    look->shuttle = shuttle;
    const Color body{bodyColor.x, bodyColor.y, bodyColor.z, 1.0f};
    if (figure && racket.shadow) {
        GameObject* root = GameObject::Create("Figure", racket.shadow);
        Transform* f = &root->GetTransform();
        look->figure = f;
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -kHipHalfWidth : kHipHalfWidth;
            look->legs[side] = Limb(side == 0 ? "LeftLeg" : "RightLeg", f, {x, kHipHeight, 0.0f}, kHipHeight - 0.02f, kShortsColor);
        }
        Solid("Body", f, "Capsule", {0.0f, 1.15f, 0.0f}, {0.38f, 0.34f, 0.26f}, body);
        Solid("Shorts", f, "Capsule", {0.0f, 0.9f, 0.0f}, {0.34f, 0.12f, 0.24f}, kShortsColor);
        Solid("Head", f, "Sphere", {0.0f, 1.64f, 0.0f}, {0.24f, 0.26f, 0.24f}, kSkinColor);
        look->racketArm = Limb("RacketArm", f, {kShoulderHalfWidth, kShoulderHeight, 0.0f}, kArmLength, kSkinColor);
        look->otherArm = Limb("OtherArm", f, {-kShoulderHalfWidth, kShoulderHeight, 0.0f}, kArmLength, kSkinColor);
        look->lastFeet_ = racket.shadow->Position();
    }
    // The opponent's racket is held to the right of the swing's pivot. The player's own is put
    // where the finger is: its head on the point under the pointer, so it follows the finger in
    // view and drifts out of view below the camera when the finger lifts. Right under the camera
    // it is drawn smaller than the opponent's, its string bed nearly clear, so the court and the
    // shuttle show through and round it.
    const bool own = racket.isPlayer1;
    const float size = own ? 0.6f : 1.0f;
    Vector3 grip{0.35f, 0.0f, 0.0f};
    if (own && racket.racketRotation) grip = {0.0f, -racket.racketRotation->LocalPosition().y - size * CourtLook::kRacketHeadCentre, 0.0f};
    GameObject* holder = GameObject::Create("RacketLook", racket.racketModel);
    holder->GetTransform().SetLocalPosition(grip);
    holder->GetTransform().SetLocalScale({size, size, size});
    look->racketLook = &holder->GetTransform();
    look->swingShare = own ? 0.35f : 1.0f;
    BuildRacket(*look, look->racketLook, own ? 0.12f : 0.3f);
    return look;
}

float PlayerLook::SwingAngle(Stroke stroke, float t) {
    // Back, through the shuttle, and back to rest: each stroke's back and through angles and
    // how long each part takes.
    struct Shape {
        float back, through, backSeconds, throughSeconds, restSeconds;
    };
    Shape s{};
    switch (stroke) {
        case Stroke::Hit: s = {-45.0f, 65.0f, 0.08f, 0.14f, 0.25f}; break;
        case Stroke::Smash: s = {-120.0f, 95.0f, 0.1f, 0.12f, 0.3f}; break;
        case Stroke::Feint: s = {-45.0f, 5.0f, 0.08f, 0.18f, 0.2f}; break;
        case Stroke::None: return 0.0f;
    }
    auto ease = [](float a, float b, float u) {
        u = std::clamp(u, 0.0f, 1.0f);
        return a + (b - a) * u * u * (3.0f - 2.0f * u);
    };
    if (t < 0.0f) return 0.0f;
    if (t < s.backSeconds) return ease(0.0f, s.back, t / s.backSeconds);
    t -= s.backSeconds;
    if (t < s.throughSeconds) return ease(s.back, s.through, t / s.throughSeconds);
    t -= s.throughSeconds;
    if (t < s.restSeconds) return ease(s.through, 0.0f, t / s.restSeconds);
    return 0.0f;
}

Color PlayerLook::FrameColor(int racketNumber) {
    // A frame colour per racket of the table, in turn round a palette of sporting colours.
    constexpr Color kPalette[] = {{0.92f, 0.22f, 0.2f, 1.0f}, {0.15f, 0.45f, 0.95f, 1.0f}, {0.1f, 0.75f, 0.4f, 1.0f},
                                  {0.98f, 0.6f, 0.1f, 1.0f},  {0.6f, 0.3f, 0.9f, 1.0f},   {0.1f, 0.8f, 0.85f, 1.0f},
                                  {0.95f, 0.85f, 0.15f, 1.0f}, {0.9f, 0.3f, 0.6f, 1.0f}};
    constexpr int kCount = static_cast<int>(sizeof kPalette / sizeof kPalette[0]);
    return kPalette[((racketNumber % kCount) + kCount) % kCount];
}

Color PlayerLook::GripColor(int rarity) {
    // Black for the common rackets, silver for the rare, gold for the rarest.
    if (rarity >= 2) return {0.95f, 0.75f, 0.2f, 1.0f};
    if (rarity == 1) return {0.78f, 0.8f, 0.85f, 1.0f};
    return {0.15f, 0.15f, 0.17f, 1.0f};
}

void PlayerLook::LateUpdate() {
    if (!racket) return;
    if (paintedNumber_ != racket->racketNumber) {
        paintedNumber_ = racket->racketNumber;
        if (frame) frame->SetColor(FrameColor(racket->racketNumber));
        const auto& rows = MstData::RacketMsts();
        if (grip && racket->racketNumber >= 0 && racket->racketNumber < static_cast<int>(rows.size()))
            grip->SetColor(GripColor(rows[static_cast<std::size_t>(racket->racketNumber)].rarity));
    }
    Swing();
    Pose();
}

void PlayerLook::Swing() {
    // A hit the match counted starts a stroke: its kind from the shot just played.
    if (racket->rallyHitCount != lastHitCount_) {
        if (racket->rallyHitCount > lastHitCount_) {
            stroke_ = !racket->shuttleDummyList.empty() ? Stroke::Feint
                      : (shuttle && shuttle->SmashHit()) ? Stroke::Smash
                                                         : Stroke::Hit;
            strokeTime_ = 0.0f;
        }
        lastHitCount_ = racket->rallyHitCount;
    }
    if (stroke_ != Stroke::None) {
        strokeTime_ += platform::Time::DeltaTime();
        if (SwingAngle(stroke_, strokeTime_) == 0.0f && strokeTime_ > 0.2f) stroke_ = Stroke::None;
    }
    if (!racketLook) return;
    // Forward is toward the other side of the net.
    const float forward = racket->isPlayer1 ? 1.0f : -1.0f;
    racketLook->SetLocalEulerAngles({forward * swingShare * SwingAngle(stroke_, strokeTime_), 0.0f, 0.0f});
}

void PlayerLook::Pose() {
    if (!figure || !racket->shadow) return;
    // Turned toward the shuttle, facing the net when it is out of play.
    const Vector3 feet = racket->shadow->Position();
    Vector3 toward{0.0f, 0.0f, racket->isPlayer1 ? 1.0f : -1.0f};
    if (shuttle && shuttle->GetGameObject().ActiveInHierarchy()) {
        const Vector3 s = shuttle->GetTransform().Position();
        if (Vector3 flat{s.x - feet.x, 0.0f, s.z - feet.z}; flat.SqrMagnitude() > 0.04f) toward = flat.Normalized();
    }
    const float yaw = std::atan2(toward.x, toward.z) * kRadiansToDegrees;
    // The racket is where the match has it; the figure is lifted off the floor when that is
    // higher than its arm and racket reach.
    const Vector3 target = racket->racketModel ? racket->racketModel->Position() : feet;
    const float reach = kShoulderHeight + kArmLength + CourtLook::kRacketHeadCentre;
    const float jump = std::clamp(target.y - feet.y - reach, 0.0f, kMostJump);
    figure->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    figure->SetLocalPosition({0.0f, jump, 0.0f});
    // The racket arm on the side the racket is, reaching toward it; the racket in the hand,
    // pointing on along the arm toward where the match has it, swung about the hand.
    if (racketArm) {
        const Vector3 local = figure->InverseTransformPoint(target);
        const float side = local.x >= 0.0f ? 1.0f : -1.0f;
        const Vector3 shoulder{side * kShoulderHalfWidth, kShoulderHeight, 0.0f};
        Vector3 along = local - shoulder;
        if (along.SqrMagnitude() < 1e-6f) along = {0.0f, 1.0f, 0.0f};
        racketArm->SetLocalPosition(shoulder);
        racketArm->SetLocalRotation(CourtLook::DownTo(along));
        if (otherArm) {
            otherArm->SetLocalPosition({-shoulder.x, shoulder.y, 0.0f});
            otherArm->SetLocalEulerAngles({-10.0f * std::sin(stride_ * 6.2832f / kStrideLength), 0.0f, side * 12.0f});
        }
        if (racketLook) {
            const Vector3 hand = figure->TransformPoint(shoulder + along.Normalized() * kArmLength);
            const Vector3 worldAlong = (figure->TransformPoint(local) - figure->TransformPoint(shoulder)).Normalized();
            const Vector3 right = figure->TransformPoint({1.0f, 0.0f, 0.0f}) - figure->TransformPoint({0.0f, 0.0f, 0.0f});
            racketLook->SetPosition(hand);
            racketLook->SetRotation(Quaternion::AngleAxis(SwingAngle(stroke_, strokeTime_), right.Normalized()) *
                                    CourtLook::DownTo(Vector3{0.0f, 0.0f, 0.0f} - worldAlong));
        }
    }
    // The legs stride as the feet move over the floor.
    const Vector3 moved{feet.x - lastFeet_.x, 0.0f, feet.z - lastFeet_.z};
    stride_ += moved.Magnitude();
    lastFeet_ = feet;
    const float swingOut = kStrideAngle * std::sin(stride_ * 6.2832f / kStrideLength);
    for (int side = 0; side < 2; ++side) {
        if (legs[side]) legs[side]->SetLocalEulerAngles({side == 0 ? swingOut : -swingOut, 0.0f, 0.0f});
    }
}

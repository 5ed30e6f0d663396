#include "match/court/CourtTargetArea.h"

#include <algorithm>
#include <cmath>

using platform::Vector3;

namespace {

// A service box ending on the centre line reaches this far beyond it.
constexpr float kCentreLineStrip = 0.04f;
// How far inside the area's side lines and end lines the aim corrections pull.
constexpr float kSideNarrowing = 0.3f;
constexpr float kEndNarrowing = 0.5f;

// Signed distance from a coordinate back to an edge it lies beyond; 0 on or inside the edge.
float OvershootAbove(float value, float edge) { return value <= edge ? 0.0f : edge - value; }
float OvershootBelow(float value, float edge) { return value >= edge ? 0.0f : edge - value; }

}  // namespace

void CourtTargetArea::AreaCheck(bool serveEndCheck, bool hitIsPlayer1, int player1Score, int player2Score) {
    if (serveEndCheck) {
        fallAreaCenter_ = Vector3::Zero();
        sideMaxPos_ = defaultSideMaxPos;
        backMaxPos_ = defaultBackMaxPos + defaultAddBackPosArea;
    } else {
        sideMaxPos_ = defaultSideMaxPos * 0.5f;
        backMaxPos_ = defaultAddBackPosArea * 0.5f + defaultBackMaxPos / 3.0f;
        fallAreaCenter_ = {defaultSideMaxPos * 0.5f, 0.0f,
                           defaultAddBackPosArea * 0.5f + defaultBackMaxPos / 3.0f * 2.0f};
        if (hitIsPlayer1) {
            if (player1Score % 2 == 0) fallAreaCenter_.x = -fallAreaCenter_.x;
        } else {
            fallAreaCenter_.z = -fallAreaCenter_.z;
            if (player2Score % 2 != 0) fallAreaCenter_.x = -fallAreaCenter_.x;
        }
    }
    outLineXMax_ = fallAreaCenter_.x + sideMaxPos_;
    outLineXMin_ = fallAreaCenter_.x - sideMaxPos_;
    outLineZMax_ = fallAreaCenter_.z + backMaxPos_;
    outLineZMin_ = fallAreaCenter_.z - backMaxPos_;
}

bool CourtTargetArea::OutCheck(Vector3 checkPos) {
    if (outLineXMax_ == 0.0f) {
        outLineXMax_ = kCentreLineStrip;
    } else if (outLineXMin_ == 0.0f) {
        outLineXMin_ = -kCentreLineStrip;
    }
    return checkPos.x > outLineXMax_ || checkPos.x < outLineXMin_ || checkPos.z > outLineZMax_ ||
           checkPos.z < outLineZMin_;
}

bool CourtTargetArea::LineNearCheck(Vector3 checkPos, float nearCheckValue) const {
    const Vector3 c = fallAreaCenter_;
    const float s = sideMaxPos_;
    const float b = backMaxPos_;
    const float v = nearCheckValue;
    const Vector3 p = checkPos;
    const bool nearSideLine = std::fabs(p.x - (c.x + s)) <= v || std::fabs(p.x - (c.x - s)) <= v;
    const bool alongSideLine = c.z - b - v < p.z && p.z < c.z + b + v;
    const bool nearEndLine = std::fabs(p.z - (c.z + b)) <= v || std::fabs(p.z - (c.z - b)) <= v;
    const bool alongEndLine = c.x - s - v < p.x && p.x < c.x + s + v;
    return (nearSideLine && alongSideLine) || (nearEndLine && alongEndLine);
}

float CourtTargetArea::GetNearOutDifference(Vector3 dropPos) const {
    const float dx = std::fabs((dropPos.x >= 0.0f ? sideMaxPos_ : -sideMaxPos_) + fallAreaCenter_.x - dropPos.x);
    // The depth left to the back line of the point's own half, measured towards that line, so
    // that a landing on side 1's half reads as it would mirrored on side 2's (the lone sum
    // b + c.z - p.z is negative everywhere on side 1's half and made a CPU there misjudge
    // landings far from any line).
    const float dz = dropPos.z >= 0.0f ? backMaxPos_ + fallAreaCenter_.z - dropPos.z
                                       : dropPos.z - (fallAreaCenter_.z - backMaxPos_);
    return std::min(dx, dz);
}

float CourtTargetArea::HorizontalPlusFix(float aimPosX) const {
    return OvershootAbove(aimPosX, (sideMaxPos_ - kSideNarrowing) + fallAreaCenter_.x);
}

float CourtTargetArea::HorizontalMinusFix(float aimPosX) const {
    return OvershootBelow(aimPosX, fallAreaCenter_.x - (sideMaxPos_ - kSideNarrowing));
}

float CourtTargetArea::VerticalPlusFix(float aimPosZ) const {
    return OvershootAbove(aimPosZ, (backMaxPos_ - kEndNarrowing) + fallAreaCenter_.z);
}

float CourtTargetArea::VerticalMinusFix(float aimPosZ) const {
    return OvershootBelow(aimPosZ, fallAreaCenter_.z - (backMaxPos_ - kEndNarrowing));
}

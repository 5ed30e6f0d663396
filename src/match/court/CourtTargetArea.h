#pragma once

#include "platform/Vector.h"

// The court's lines and the area into which the shot being hit must fall: the whole singles
// court after the serve, or the receiver's diagonal service box for the serve. Court
// coordinates: the net in the plane z = 0, side 1 on z < 0 playing towards +z, +x to side
// 1's right. A point on a line is in.
class CourtTargetArea {
public:
    // The court's half width, service-line depth and the depth from there to the back line.
    float defaultSideMaxPos = 2.614f;
    float defaultBackMaxPos = 5.98f;
    float defaultAddBackPosArea = 0.744f;

    // Target area of the shot about to be hit. Before the serve is over (serveEndCheck off)
    // it is the receiver's service box, chosen by the server and the parity of its score.
    void AreaCheck(bool serveEndCheck, bool hitIsPlayer1, int player1Score, int player2Score);

    // True when the point lies outside the target area. A service box that ends on the centre
    // line takes in a strip of 0.04 beyond it (kept until the next AreaCheck).
    bool OutCheck(platform::Vector3 checkPos);
    // True when the point lies within nearCheckValue of one of the area's lines.
    bool LineNearCheck(platform::Vector3 checkPos, float nearCheckValue) const;
    // Distance measure to the nearest lines: across the court the distance to the nearer side
    // line, along it the signed depth left to the back line on the point's half (negative
    // beyond it); the smaller of the two.
    float GetNearOutDifference(platform::Vector3 dropPos) const;

    // Overshoot of an aim beyond the area's edges narrowed by 0.3 at the sides and 0.5 at the
    // ends: 0 inside that edge, else the signed distance back to it.
    float HorizontalPlusFix(float aimPosX) const;
    float HorizontalMinusFix(float aimPosX) const;
    float VerticalPlusFix(float aimPosZ) const;
    float VerticalMinusFix(float aimPosZ) const;

    float sideMaxPos() const { return sideMaxPos_; }
    float backMaxPos() const { return backMaxPos_; }
    platform::Vector3 fallAreaCenter() const { return fallAreaCenter_; }
    float OutLineXMax() const { return outLineXMax_; }
    float OutLineXMin() const { return outLineXMin_; }
    float OutLineZMax() const { return outLineZMax_; }
    float OutLineZMin() const { return outLineZMin_; }

private:
    float sideMaxPos_ = 0.0f;
    float backMaxPos_ = 0.0f;
    platform::Vector3 fallAreaCenter_;
    float outLineXMax_ = 0.0f;
    float outLineXMin_ = 0.0f;
    float outLineZMax_ = 0.0f;
    float outLineZMin_ = 0.0f;
};

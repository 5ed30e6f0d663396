#pragma once

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"

// The CPU's shot chooser, a component beside a CPU-driven racket: where its reply lands (depth
// and side, weakened by its level) and how high it passes the net. Every draw goes through the
// platform random source, so a seeded match plays the same shots.
class CpuThinking : public platform::Component {
public:
    // The depth buckets of a rally aim.
    enum class AimPosZ { NearNet = 0, Center = 1, Back = 2 };

    bool isPlayer1 = false;
    // Votes per depth bucket (indices of AimPosZ). Nothing casts votes in play, so every
    // decision is a tie between the buckets.
    std::array<int, 3> aimPosZCheck{};
    platform::Vector3 hitPos;
    // The previous aim, with its depth as a positive number.
    platform::Vector3 oldAimPos;
    bool forceNearNet = false;
    float aimSidePos = 2.7f;
    bool smashMiss = false;
    bool smashAim = false;

    // The reply to a shuttle at shuttlePos. battleType is the match mode (2 tutorial, 3 bonus
    // stage); targets are the live court gimmicks the CPU aims towards.
    void GetAimPos(platform::Vector3 shuttlePos, int level, bool serveEndCheck, bool isPlayer1Side,
                   float passingPointLow, float passingPointNormal, float passingPointHigh, bool smashMissIn,
                   const std::vector<platform::Vector3>& targets, platform::Vector3& aimPos,
                   platform::Vector3& passingPoin, bool outOfStamina, int battleType);

    platform::Vector3 AimCheck(int level, const std::vector<platform::Vector3>& targets);
    platform::Vector3 ServeCheck(int battleType) const;
    platform::Vector3 GetPassingPoint(int level, bool serveEndCheck, float passingPointLow, float passingPointNormal,
                                      float passingPointHigh, bool outOfStamina, int battleType);
    float GetAimPosZ();
    float AimeSideCheck(float aimZ, const std::vector<platform::Vector3>& targets);
    // Narrows the aim of the weaker levels; aim.z is the depth as a positive number.
    void LevelFix(int level, platform::Vector3& aim) const;
    float NormalSideAim(float m);
    float TargetSideAim(float m, const std::vector<platform::Vector3>& targets);
};

#pragma once

#include <vector>

#include "match/court/CameraRigLink.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

// The main match camera, behind player 1. At each serve and hit it is given a point to glide
// to (keeping its height): it eases towards it every frame, faster for a faster racket and
// slower when pulling back, and turns towards a weighted centre of its target objects. It has
// no frame callback: the match controller runs CameraUpdate every frame.
class CameraMove : public CameraRigLink {
public:
    // Delay before a glide starts, unless the player's own hit sends the camera back at once.
    static constexpr float kMoveWaitTime = 0.2f;

    float moveSpeed = 1.0f;
    float backSpeedFix = 0.7f;  // on the glide rate when the target lies behind (smaller z)
    float racketSpeedStatus = 0.0f;
    float angleMoveSpeed = 1.0f;
    platform::Handle<platform::Camera> mainCamera;
    // Looked at; the first counts three times. Objects that are gone are left out.
    std::vector<platform::Handle<platform::GameObject>> targetObjes;
    bool moveCheck = false;
    float moveTime = 0.0f;
    platform::Vector3 moveStartPos;
    platform::Vector3 moveEndPos;
    platform::Vector3 moveEndPosCheck;
    platform::CoroutineHandle moveStartWait;
    float moveWaitTime = 0.1f;
    float angleSpeed = 0.0f;
    platform::Quaternion setRotation;

    // Schedules a glide to (p.x, the camera's height, p.z): at once (a frame later) when
    // centerBack, else after 0.2 s. A start still waiting is replaced.
    void MoveStart(platform::Vector3 moveEndPosCheck, bool centerBack);
    void CameraUpdate();
    void MoveStop() { moveCheck = false; }
    // The player's racket speed; a thousandth of it is added to the glide rate.
    void SetRacketSpeedStatus(float value) override { racketSpeedStatus = value / 1000.0f; }

    void Move();
    void TargetLook();

private:
    platform::Coroutine MoveStartWait();
};

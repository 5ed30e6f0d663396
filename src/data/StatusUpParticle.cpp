/*
 * Moves a particle object between two local points, one step a frame in a coroutine, and destroys
 * the object at the end, so it can't be used again after its trip.
 */
#include "data/StatusUpParticle.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void StatusUpParticle::MoveStart(platform::Vector3 startPos, platform::Vector3 endPos, float moveTime) {
    GetGameObject().SetActive(true);
    StartCoroutine(Move(startPos, endPos, moveTime));
}

platform::Coroutine StatusUpParticle::Move(platform::Vector3 startPos, platform::Vector3 endPos, float moveTime) {
    platform::Transform& transform = GetTransform();
    transform.SetLocalPosition(startPos);
    float t = 0.0f;
    int frames = 0;
    while (t < moveTime) {
        t += platform::Time::DeltaTime();
        ++frames;
        transform.SetLocalPosition(platform::Vector3::Lerp(startPos, endPos, t / moveTime));
        if (frames >= MaxMoveFrames) break;
        co_await platform::NextFrame{};
    }
    // The frame cap can leave t short of moveTime, so the end point is set outright; a moveTime of
    // zero skips the loop and lands here directly.
    transform.SetLocalPosition(endPos);
    if (moveTime < 1.0f) co_await platform::WaitForSeconds{1.0f - moveTime};
    platform::Object::Destroy(&GetGameObject());
}

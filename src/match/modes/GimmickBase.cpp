/*
 * Holds what the gimmick targets share: random placement, the hit test and the timed removal.
 * Placement reads the manager's list to find the other live target and moves away from it. Removal
 * marks the target before asking the manager for a replacement, so a placement made then passes
 * over the one that is leaving.
 */
#include "match/modes/GimmickBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "match/modes/GimmickManager.h"
#include "match/shuttle/Shuttle.h"
#include "platform/Log.h"
#include "platform/Services.h"

void GimmickBase::GimmickSet(GimmickManager* manager, Shuttle* targetShuttle) {
    gimmickManager = manager;
    shuttle = targetShuttle;
}

void GimmickBase::PositionSet() {
    platform::RandomSource& random = platform::Services::Random();
    const float xLow = minPosWidth + sizeWidth;
    // Sizes are half extents, so the whole box fits the bounds: the defaults give -1.27 to 1.27.
    // The max keeps the range from reversing when the box is wider than the bounds.
    float x = random.Range(xLow, std::max(maxPosWidth - sizeWidth, xLow));
    const float yLow = minPosHeight + sizeHeight;
    const float y = random.Range(yLow, std::max(maxPosHeight - sizeHeight, yLow));

    if (GimmickManager* manager = gimmickManager.Get(); manager && !manager->InsGimmickList().empty()) {
        float other = 0.0f;
        const auto& live = manager->InsGimmickList();
        // Searched from the newest entry back, skipping dead handles and targets already being
        // removed.
        for (auto it = live.rbegin(); it != live.rend(); ++it) {
            if (const GimmickBase* target = it->Get(); target && !target->GetDeleteNow()) {
                other = target->GetTransform().Position().x;
                break;
            }
        }
        if (std::abs(x - other) <= minDistance) {
            // With the other target at 0.2, a draw of 0.5 moves to 1.5 and one of -0.3 moves to
            // -1.3. With the other at 1.2, a draw of 0.5 is mirrored to -0.5.
            if (x - other >= 0.0f && std::abs(x) < minDistance)
                x += 1.0f;
            else if (-minDistance < x && x < 0.0f)
                x -= 1.0f;
            else
                x = -x;
        }
    }
    GetTransform().SetPosition({x, y, 0.0f});
}

bool GimmickBase::ShuttlePassCheck(bool& hitCheck) const {
    // The flag belongs to the caller and is not cleared here, so one pass counts once even if the
    // shuttle stays inside for several frames.
    if (hitCheck) return false;
    const Shuttle* ball = shuttle.Get();
    if (!ball) return false;
    const platform::Vector3 d = ball->GetTransform().Position() - GetTransform().Position();
    if (std::abs(d.z) <= kHitDepth && std::abs(d.x) <= sizeWidth && std::abs(d.y) <= sizeHeight) {
        hitCheck = true;
        return true;
    }
    return false;
}

void GimmickBase::DeleteAction(platform::Animator* anim) { StartCoroutine(DeleteRoutine(anim)); }

platform::Coroutine GimmickBase::DeleteRoutine(platform::Handle<platform::Animator> anim) {
    if (anim)
        anim->SetBool("delete", true);
    else
        platform::Log::Error("GimmickBase: '" + GetGameObject().Name() + "' has no look to play its removal on");
    co_await platform::NextFrame{};
    deleteNow = true;
    co_await platform::WaitForSeconds{kReplaceDelay};
    // Without a manager the target is still removed, but nothing replaces it.
    if (GimmickManager* manager = gimmickManager.Get()) manager->GimmickSet();
    platform::Object::Destroy(&GetGameObject());
}

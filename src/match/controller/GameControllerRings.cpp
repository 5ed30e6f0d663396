/*
 * Spawns floating diamond rings as copies of a template, checks them against player 1's shots, and
 * runs the video offer that adds more. Watching goes from RingVideoShow through the reward
 * callback to RingVideoAction, which calls DiamondRingIns once per ring; cancelling skips that but
 * resumes the match by the same steps. The copies are held in diamondRings, where an entry can
 * turn null once its ring is gone, so RingsHitCheck also prunes the list.
 */
#include <algorithm>
#include <exception>

#include "data/DialogOpenClose.h"
#include "data/SoundManager.h"
#include "data/ServerSave.h"
#include "match/controller/DiamondRing.h"
#include "match/controller/GameController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Transform.h"
#include "server/GameHistory.h"

namespace {

// Rings float across the middle of the court, at the template's height or high over the net.
constexpr float kRingSpreadX = 2.0f;
constexpr float kHighRingY = 2.5f;

}  // namespace

void GameController::DiamondRingIns() {
    if (!diamondRingOriginal) return;
    platform::Transform& original = diamondRingOriginal->GetTransform();
    platform::GameObject* copy = platform::Object::Instantiate(&diamondRingOriginal->GetGameObject(), original.Parent());
    if (!copy) return;
    auto* ring = copy->GetComponent<DiamondRing>();
    if (!ring) return;
    copy->GetTransform().SetLocalScale(original.LocalScale());
    platform::RandomSource& random = platform::Services::Random();
    const float x = random.Range(-kRingSpreadX, kRingSpreadX);
    const float y = random.Range(0, 2) == 1 ? kHighRingY : original.LocalPosition().y;
    copy->GetTransform().SetLocalPosition({x, y, original.LocalPosition().z});
    // These links go in before BindAnimations and Initialize, and SetActive comes last, when the
    // copy is placed and listed.
    ring->gameController = this;
    ring->shuttle = GetShuttle();
    ring->BindAnimations();
    ring->Initialize();
    diamondRings.emplace_back(ring);
    copy->SetActive(true);
}

void GameController::RingsHitCheck() {
    // Walks backwards so that erasing entry i shifts only entries already visited.
    for (int i = static_cast<int>(diamondRings.size()) - 1; i >= 0; --i) {
        DiamondRing* ring = diamondRings[static_cast<std::size_t>(i)].Get();
        if (!ring) {
            diamondRings.erase(diamondRings.begin() + i);
            continue;
        }
        // Only the player's shots collect rings.
        if (nowHitIsPlayer1) ring->HitCheckUpdate();
    }
}

// Ending the dialog and the pause is left to the reward callback; the close callback only restores
// the sound.
void GameController::RingVideoShow() {
    Pieces().RewardStart([this] { RingVideoReward(); }, [this] { SoundMuteSet(); }, [this] { VideoCloseAction(); });
}

void GameController::RingVideoCancel() {
    if (diamondRingAdDialog) diamondRingAdDialog->End();
    pause = false;
    CpuCheckEffect();
}

void GameController::RingVideoReward() {
    RingVideoAction();
    if (diamondRingAdDialog) diamondRingAdDialog->End();
    pause = false;
    CpuCheckEffect();
    // The rings are out and the pause is over by now, so a failed history entry is only logged.
    try {
        QM::GameHistory::InsertVideo(QM::GameHistory::VideoTitleArray[2], 3, 1, 1, 0, 0, 0, "");
    } catch (const std::exception&) {
        platform::Log::Info("Failed : DiamondRingGenerate");
    }
}

void GameController::RingVideoAction() {
    // The count is set on the server; a court holds only so many rings.
    const int count = std::clamp(ServerSave::DiamondRingVideoInsCount(), 0, kMaxVideoRings);
    // A negative count was clamped to 0, so the loop then adds no ring.
    for (int i = 0; i < count; ++i) DiamondRingIns();
}

void GameController::SoundMuteSet() {
    SoundManager::Mute::SetBgm(true);
    SoundManager::Mute::SetSe(true);
}

void GameController::VideoCloseAction() { SoundMuteRelease(); }

// Calls ConfigSet rather than unmuting both channels here, so the sound comes back as that sets it
// instead of being forced on.
void GameController::SoundMuteRelease() { SoundManager::ConfigSet(); }

/*
 * Runs a dialog's opening and closing on its frame and back filter. Enabling the object resets the
 * flags, finds the two children, loads missing clips and plays the opening ones; End plays the
 * closing ones, locks the controls and starts a countdown that Update finishes by switching the
 * object off. The four clips are shared by all dialogs, while the flags, timer and lock belong to
 * each one.
 */
#include "data/DialogOpenClose.h"

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StaticState.h"
#include "platform/Time.h"

namespace {

using Clip = std::shared_ptr<const platform::AnimatorController>;

// Shared by every dialog, loaded once per run.
Clip dialogFrameOpenAnim;
Clip dialogFrameCloseAnim;
Clip dialogFilterOpenAnim;
Clip dialogFilterCloseAnim;

// The clips outlive a single dialog, so they are dropped with the other static state and loaded
// again on next use.
const bool g_clipsReset = platform::StaticState::Register([] {
    dialogFrameOpenAnim.reset();
    dialogFrameCloseAnim.reset();
    dialogFilterOpenAnim.reset();
    dialogFilterCloseAnim.reset();
});

// A clip already loaded or handed over through SetAnimations is kept; only an empty slot is
// filled.
void LoadOnce(Clip& clip, const char* path) {
    if (!clip) clip = platform::Resources::Load<platform::AnimatorController>(path);
}

// One state that plays once: the frame pops up or shrinks away, the filter fades in or out.
Clip MakeClip(const char* name, const char* state, float length) {
    auto clip = std::make_shared<platform::AnimatorController>();
    clip->name = name;
    platform::AnimatorLayerSpec layer;
    layer.states.push_back(platform::AnimatorStateSpec{state, length, false, 1.0f, {}});
    clip->layers.push_back(std::move(layer));
    return clip;
}

}  // namespace

// Has to run before the first dialog opens unless SetAnimations has supplied the clips, because
// LoadOnce looks them up under these paths.
void DialogOpenClose::RegisterAnimations() {
    // Short enough to finish well inside the fixed close time.
    constexpr float Length = 0.25f;
    using platform::Resources;
    Resources::Register<platform::AnimatorController>(FrameOpenPath, MakeClip("DialogFrameOpen", "Open", Length));
    Resources::Register<platform::AnimatorController>(FilterOpenPath, MakeClip("DialogFilterOpen", "Open", Length));
    Resources::Register<platform::AnimatorController>(FrameClosePath, MakeClip("DialogFrameClose", "Close", Length));
    Resources::Register<platform::AnimatorController>(FilterClosePath, MakeClip("DialogFilterClose", "Close", Length));
}

void DialogOpenClose::Open() { GetGameObject().SetActive(true); }

platform::Animator* DialogOpenClose::ChildAnimator(const char* childName, platform::Handle<platform::GameObject>& child) {
    platform::Transform* found = GetTransform().Find(childName);
    // The handle is overwritten even when nothing is found, so it does not keep a child from an
    // earlier opening.
    child = found ? &found->GetGameObject() : nullptr;
    if (!child) {
        platform::Log::Error("Dialog '" + GetGameObject().Name() + "' has no child \"" + childName +
                             "\"; it opens and closes without that animation");
        return nullptr;
    }
    platform::Animator* animator = child->GetComponent<platform::Animator>();
    return animator ? animator : child->AddComponent<platform::Animator>();
}

void DialogOpenClose::Play(platform::Animator* animator, const Clip& clip) {
    if (!animator) return;
    // Clearing the controller first makes the next assignment a real change even when the same
    // clip is already in place, as on a second opening.
    animator->SetRuntimeAnimatorController(nullptr);
    animator->SetRuntimeAnimatorController(clip);
}

void DialogOpenClose::SetAnimations(Clip frameOpen, Clip frameClose, Clip filterOpen, Clip filterClose) {
    dialogFrameOpenAnim = std::move(frameOpen);
    dialogFrameCloseAnim = std::move(frameClose);
    dialogFilterOpenAnim = std::move(filterOpen);
    dialogFilterCloseAnim = std::move(filterClose);
}

Clip DialogOpenClose::FrameOpenAnimation() { return dialogFrameOpenAnim; }

void DialogOpenClose::OnEnable() {
    closeFlg = false;
    tapedFlg = false;
    // The group stays locked after a close, so without this a reopened dialog would refuse
    // presses.
    if (platform::ui::CanvasGroup* group = closingLock.Get()) group->SetInteractable(true);
    frameAnim = ChildAnimator("Frame", frame);
    backFilterAnim = ChildAnimator("Back Filter", backFilter);
    LoadOnce(dialogFrameOpenAnim, FrameOpenPath);
    LoadOnce(dialogFilterOpenAnim, FilterOpenPath);
    // The closing clips are loaded now too, so End can play them without loading.
    LoadOnce(dialogFrameCloseAnim, FrameClosePath);
    LoadOnce(dialogFilterCloseAnim, FilterClosePath);
    Play(frameAnim.Get(), dialogFrameOpenAnim);
    Play(backFilterAnim.Get(), dialogFilterOpenAnim);
    if (fast) {
        // At 1.5 times the speed a 0.25 s clip takes about 0.17 s, inside the shorter fast close
        // time.
        if (platform::Animator* a = frameAnim.Get()) a->SetSpeed(FastSpeed);
        if (platform::Animator* a = backFilterAnim.Get()) a->SetSpeed(FastSpeed);
    }
}

void DialogOpenClose::End() {
    // tapedFlg stays set after the dialog is off and is cleared only by OnEnable, so late calls
    // cannot restart the countdown.
    if (tapedFlg) return;
    Play(frameAnim.Get(), dialogFrameCloseAnim);
    // A child that was hidden meanwhile is shown again so its closing animation can be seen.
    if (platform::GameObject* child = frame.Get()) child->SetActive(true);
    Play(backFilterAnim.Get(), dialogFilterCloseAnim);
    if (platform::GameObject* child = backFilter.Get()) child->SetActive(true);
    closeFlg = true;
    tapedFlg = true;
    closeTimer = fast ? FastCloseTime : CloseTime;
    // A closing dialog takes no more presses: a second tap on its OK must not act twice.
    platform::ui::CanvasGroup* group = closingLock.Get();
    // Made once on the dialog's own object and reused by later closes.
    if (!group) {
        group = GetGameObject().AddComponent<platform::ui::CanvasGroup>();
        closingLock = group;
    }
    group->SetInteractable(false);
}

void DialogOpenClose::Update() {
    if (!closeFlg) return;
    const float dt = platform::Time::DeltaTime();
    // A frame time of exactly 0 means a stopped clock. The normal 0.5 s then takes 34 frames of
    // 0.015 s, the fast 1/3 s takes 23.
    closeTimer -= dt == 0.0f ? StoppedClockStep : dt;
    if (closeTimer < 0.0f) {
        GetGameObject().SetActive(false);
        closeFlg = false;
    }
}

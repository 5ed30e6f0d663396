#pragma once

#include <memory>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"

// The opening and closing of a pop-up dialog. Switching the dialog on plays the opening
// animations on its children "Frame" and "Back Filter"; closing plays the closing ones and
// switches the dialog off after a fixed time (0.5 s, 1/3 s when fast), whatever the
// animations' lengths. The count-down goes on while the game clock is stopped, at 0.015 s a
// frame, so a dialog opened during a pause still closes.
class DialogOpenClose : public platform::Component {
public:
    static constexpr const char* FrameOpenPath = "Animation/DialogFrameOpenAnimation";
    static constexpr const char* FilterOpenPath = "Animation/DialogFilterOpenAnimation";
    static constexpr const char* FrameClosePath = "Animation/DialogFrameCloseAnimation";
    static constexpr const char* FilterClosePath = "Animation/DialogFilterCloseAnimation";
    static constexpr float CloseTime = 0.5f;
    static constexpr float FastCloseTime = 1.0f / 3.0f;
    static constexpr float FastSpeed = 1.5f;
    // The count-down step of a frame in which the game clock stands still.
    static constexpr float StoppedClockStep = 0.015f;

    // Registers the four dialog animations the game ships with the running host's resources.
    static void RegisterAnimations();
    // The animations every dialog plays from now on (the application root hands over its own);
    // a null one is loaded from the registered assets when a dialog first needs it.
    static void SetAnimations(std::shared_ptr<const platform::AnimatorController> frameOpen,
                              std::shared_ptr<const platform::AnimatorController> frameClose,
                              std::shared_ptr<const platform::AnimatorController> filterOpen,
                              std::shared_ptr<const platform::AnimatorController> filterClose);
    // The frame's opening animation in use (null before any is loaded or set).
    static std::shared_ptr<const platform::AnimatorController> FrameOpenAnimation();

    bool Fast() const { return fast; }
    void SetFast(bool value) { fast = value; }
    float CloseTimer() const { return closeTimer; }
    bool CloseFlg() const { return closeFlg; }
    bool TapedFlg() const { return tapedFlg; }
    platform::Animator* FrameAnim() const { return frameAnim.Get(); }
    platform::Animator* BackFilterAnim() const { return backFilterAnim.Get(); }

    // Switches the dialog on, which opens it.
    void Open();
    // Starts the closing; only the first close after an opening counts, and the dialog's
    // controls refuse presses until it is switched off.
    void End();
    void Close() { End(); }
    void Tap() { End(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    // The child's controller (added when it has none), or null (logged) without the child.
    platform::Animator* ChildAnimator(const char* childName, platform::Handle<platform::GameObject>& child);
    static void Play(platform::Animator* animator, const std::shared_ptr<const platform::AnimatorController>& clip);

    platform::Handle<platform::GameObject> frame;
    platform::Handle<platform::GameObject> backFilter;
    platform::Handle<platform::Animator> frameAnim;
    platform::Handle<platform::Animator> backFilterAnim;
    // The group that locks the dialog's controls while it closes (made on the first close).
    platform::Handle<platform::ui::CanvasGroup> closingLock;
    float closeTimer = 1.0f;
    bool closeFlg = false;
    bool tapedFlg = false;
    bool fast = false;
};

#pragma once

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class TitleManager;

// The title's gate to the bonus stage: the stage can be played once, then the gate closes for
// eight hours from the server time of the entry, showing the time left and, once per
// cool-down, a rewarded video that skips the wait.
class BonusModeManager : public platform::Component {
public:
    static constexpr const char* ClosedTint = "#A6A6A6";

    platform::Handle<TitleManager> titleManager;
    platform::Handle<platform::GameObject> bonusButtonParent;
    platform::Handle<platform::ui::Button> bonusModeButton;
    platform::Handle<platform::GameObject> timerObje;
    platform::Handle<platform::ui::Label> bonusStageTimeCountText;
    platform::Handle<platform::GameObject> videoCheckButton;
    platform::Handle<platform::GameObject> playButton;
    platform::Handle<platform::GameObject> coolTime;
    platform::Handle<platform::ui::Label> coolTimeCountText;
    float bonusStageTimeCount = 999999.0f;
    bool bonusStateTimerOn = false;
    int bonusModeWaitTime = 28800;

    platform::GameObject* GetBonusButtonParent() const { return bonusButtonParent.Get(); }

    // Sets the gate from the server clock's now; without a valid clock the gate takes the
    // open look (its play button then does nothing until the clock is set).
    void BonusModeSet(platform::DateTime nowTime, bool clockValid = true);
    void BobuModeManagerUpdate();
    void PlayBonusMode();
    void BonusModeStart();
    void BonusModeVideoShow();
    void BonusModeVideoReward();
    void BonusTimeReset();
    void BonusModeCanPlay();
    void NotBonusModePlay();

private:
    platform::Coroutine EntrySequence();
    void WriteCount();
};

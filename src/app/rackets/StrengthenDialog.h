#pragma once

#include <array>
#include <functional>
#include <vector>

#include "data/RacketMst.h"
#include "data/StatusUpParticle.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class RacketSelectManager;

// The strengthening dialog of the racket selection screen: one level for coins, up to level
// 100, or several at once from the level-up video; the four stats rise on animated meters with
// rise labels and particles.
class StrengthenDialog : public platform::Component {
public:
    static constexpr int MaxLevel = 100;
    // Seconds of the rise on the meters, and how long the last frame rests after it.
    static constexpr float RiseTime = 0.7f;
    static constexpr float RiseRestTime = 0.8f;
    static constexpr int RiseMaxFrames = 500;
    static constexpr float LevelParticleLife = 1.0f;
    static constexpr const char* PressState = "Strengthen Button Animation";

    const RacketMst* racketMst = nullptr;
    int level = 1;
    int skillLevel = 0;
    float maxStatus = 100.0f;
    float oldPower = 0.0f, oldSpeed = 0.0f, oldStamina = 0.0f, oldControl = 0.0f;
    float newPower = 0.0f, newSpeed = 0.0f, newStamina = 0.0f, newControl = 0.0f;
    float meterWigthSize = 0.0f;
    platform::Handle<RacketSelectManager> racketSelectManager;
    platform::Handle<platform::ui::Picture> racketIcon;
    std::vector<platform::Handle<platform::GameObject>> racketeffectUiBacks;
    std::vector<platform::Handle<platform::GameObject>> racketeffectUiFronts;
    platform::Handle<platform::ui::Label> levelText, racketNameText, skillStarText, skillNameText, skillLevelText,
        skillGuideText;
    platform::Handle<platform::ui::Picture> powerMeter, speedMeter, staminaMeter, controlMeter;
    platform::Handle<platform::ui::Label> powerStatusText, speedStatusText, staminaStatusText, controlStatusText;
    platform::Handle<platform::ui::Label> upPowerStatusText, upSpeedStatusText, upStaminaStatusText,
        upControlStatusText;
    std::vector<platform::Handle<platform::Animator>> upStatesAnims;
    platform::Handle<platform::GameObject> levelParticle;
    // Power, speed, stamina, control.
    std::array<platform::Handle<StatusUpParticle>, 4> meterParticle;
    platform::Handle<platform::GameObject> levelUpButtonParent;
    platform::Handle<platform::GameObject> levelMaxParent;
    platform::Handle<platform::ui::Label> useCoinText;
    platform::Handle<platform::GameObject> notEnoughDialog;
    platform::Handle<platform::ui::Label> needCoinText;
    platform::Handle<platform::Animator> buttonRightAnim;
    platform::CoroutineHandle levelUpAction;
    std::function<void()> levelUpEndAction;
    std::vector<platform::Handle<platform::GameObject>> cloneParticle;

    // Fills and shows the dialog for the row; full is the stat at which a meter is full.
    void Initialize(const RacketMst& row, float full);
    // One paid level-up; refused for a racket the player does not own, at the cap, or
    // without the coins (the not-enough dialog then opens).
    void Strengthen();
    // Adds levels (capped at 100) and animates one level's rise. False when refused.
    bool LevelAdd(int count);
    // Opens the not-enough dialog with its message.
    void ShowNotEnough();
    // The not-enough dialog's shop button.
    void NotEnoughCoinMove();
    void DateSet();
    void LevelMaxCheck();
    void ParticleSet(float startX, float time);

    // The cost of the next level-up from the shown level.
    int NextCost() const;
    bool Rising() const { return levelUpAction && levelUpAction.IsRunning(); }

private:
    platform::Coroutine LevelUpAction();
    void LevelUpEnd();
    void ShowStats(float p, float s, float st, float c);
    // False (logged) when no row is set or the player does not own it.
    bool OwnedCheck(const char* operation) const;
    platform::GameObject* CloneBeside(platform::GameObject& source);
};

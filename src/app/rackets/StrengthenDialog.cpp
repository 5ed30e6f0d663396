/*
 * Runs the dialog that raises a racket's level, from payment to the animated meters. Initialize
 * fills the fixed texts and ends in DateSet, which reads the stored level and sets the stats a
 * rise starts from. Strengthen checks the price and calls LevelAdd, which stores the new level at
 * once and then starts the LevelUpAction coroutine; the animation is display only, so cutting it
 * short loses no level. When the rise finishes, levelUpEndAction leads back to DateSet, which
 * replaces the animated values with those of the stored level.
 */
#include "app/rackets/StrengthenDialog.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "app/rackets/RacketSelectManager.h"
#include "app/rackets/RacketSetBase.h"
#include "data/GaugeAction.h"
#include "data/Localization.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "data/TextFormat.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {

void SetText(const platform::Handle<platform::ui::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

std::string RiseString(float rise) { return "+" + GaugeAction::StatusString(rise); }

}  // namespace

// Asks the save data rather than the level member, because an unowned racket is stored as 0 but
// shown as level 1.
bool StrengthenDialog::OwnedCheck(const char* operation) const {
    if (!racketMst) return false;
    if (SaveData::GetRacketLevel(racketMst->id) > 0) return true;
    platform::Log::Error(std::string("StrengthenDialog: ") + operation + " refused: racket " +
                         std::to_string(racketMst->id) + " is not owned");
    return false;
}

// The row is kept by pointer and must outlive its use here. DateSet has to come last: it needs
// racketMst and maxStatus, and it makes the dialog visible.
void StrengthenDialog::Initialize(const RacketMst& row, float full) {
    racketMst = &row;
    maxStatus = full;
    skillLevel = SaveData::GetRacketSkillLevel(row.id);
    SetText(skillLevelText, RacketSetBase::SkillLevelString(skillLevel));
    SetText(skillStarText, RacketSetBase::StarString(skillLevel));
    SetText(racketNameText, RacketSetBase::RacketName(row));
    SetText(skillNameText, RacketSetBase::SkillName(row));
    SetText(skillGuideText, RacketSetBase::SkillGuide(row));
    if (auto* picture = racketIcon.Get()) {
        if (const ModelInfomation* catalogue = ModelInfomation::Instance()) picture->SetSprite(catalogue->GetRacketSprite(row.id));
    }
    RacketSetBase::ShowRarityEffects(racketeffectUiBacks, row.rarity);
    RacketSetBase::ShowRarityEffects(racketeffectUiFronts, row.rarity);
    if (auto* anim = buttonRightAnim.Get()) anim->SetEnabled(false);
    SetText(upPowerStatusText, RiseString(row.risePower));
    SetText(upSpeedStatusText, RiseString(row.riseSpeed));
    SetText(upStaminaStatusText, RiseString(row.riseStamina));
    SetText(upControlStatusText, RiseString(row.riseControl));
    SetShown(levelParticle, false);
    // These particles and the rise labels below are templates: they stay hidden, and a rise shows
    // copies of them.
    for (auto& particle : meterParticle) {
        if (auto* p = particle.Get()) p->GetGameObject().SetActive(false);
    }
    for (auto& anim : upStatesAnims) {
        if (auto* a = anim.Get()) a->GetGameObject().SetActive(false);
    }
    // CloneBeside adds every copy to this list and nothing else in the class removes any, so old
    // copies are cleared here before another racket is shown.
    for (auto& clone : cloneParticle) platform::Object::Destroy(clone.Get());
    cloneParticle.clear();
    // A rise left from before (cut short when the dialog was hidden, or still running for the
    // racket shown until now) ends here without its end: the dialog shows the stored level next.
    if (levelUpAction) StopCoroutine(levelUpAction);
    levelUpAction = {};
    levelUpEndAction = nullptr;
    DateSet();
}

// Brings the display back to the stored level. The old stats set here are also the starting point
// of the next rise, so this must run before LevelUpAction uses them.
void StrengthenDialog::DateSet() {
    if (!racketMst) return;
    const RacketMst& row = *racketMst;
    const int stored = SaveData::GetRacketLevel(row.id);
    level = RacketSetBase::ShownLevel(stored);
    SetText(levelText, RacketSetBase::LevelString(level));
    oldPower = RacketSetBase::LevelStat(row.power, row.risePower, stored);
    oldSpeed = RacketSetBase::LevelStat(row.speed, row.riseSpeed, stored);
    oldStamina = RacketSetBase::LevelStat(row.stamina, row.riseStamina, stored);
    oldControl = RacketSetBase::LevelStat(row.control, row.riseControl, stored);
    ShowStats(oldPower, oldSpeed, oldStamina, oldControl);
    // The width is needed later to turn a stat into a particle position along the meter.
    if (auto* meter = powerMeter.Get()) {
        if (auto* rect = meter->GetGameObject().GetComponent<platform::ui::RectTransform>()) meterWigthSize = rect->SizeDelta().x;
    }
    GetGameObject().SetActive(true);
    LevelMaxCheck();
}

void StrengthenDialog::ShowStats(float p, float s, float st, float c) {
    GaugeAction::GaugeFilAamout(p, maxStatus, powerMeter.Get());
    GaugeAction::GaugeFilAamout(s, maxStatus, speedMeter.Get());
    GaugeAction::GaugeFilAamout(st, maxStatus, staminaMeter.Get());
    GaugeAction::GaugeFilAamout(c, maxStatus, controlMeter.Get());
    GaugeAction::StatusText(p, s, st, c, powerStatusText.Get(), speedStatusText.Get(), staminaStatusText.Get(),
                            controlStatusText.Get());
}

// Swaps the button for the maximum notice at the cap: level 99 still shows a cost, while level 100
// hides the cost button and the rise labels.
void StrengthenDialog::LevelMaxCheck() {
    const bool below = level < MaxLevel;
    SetShown(levelUpButtonParent, below);
    SetShown(levelMaxParent, !below);
    if (below) SetText(useCoinText, std::to_string(NextCost()));
    for (auto* label : {upPowerStatusText.Get(), upSpeedStatusText.Get(), upStaminaStatusText.Get(),
                        upControlStatusText.Get()}) {
        if (label) label->GetGameObject().SetActive(below);
    }
}

int StrengthenDialog::NextCost() const { return MstData::GetRacketLevelUpCost(level); }

void StrengthenDialog::Strengthen() {
    if (!OwnedCheck("level-up") || level >= MaxLevel) return;
    // The cost must be read before LevelAdd, which raises level and with it the result of
    // NextCost.
    const int cost = NextCost();
    // The wallet as it is now, at the moment of paying.
    const int coins = SaveData::Coin();
    if (coins < cost) {
        ShowNotEnough();
        return;
    }
    if (auto* anim = buttonRightAnim.Get()) {
        anim->SetEnabled(true);
        anim->Play(PressState, -1, 0.0f);
    }
    // Levels are added before coins are taken, so a refused addition costs nothing.
    if (!LevelAdd(1)) return;
    SaveData::SetCoin(coins - cost);
    stored_value::Raise(SaveData::DailyUseCoin, SaveData::SetDailyUseCoin, cost);
    // Each paid level-up is durable at once, with the coins it cost.
    platform::Services::Store().Save();
    SoundManager::PlaySe(SoundName::Se::SE_RacketStrengthen);
}

// Adds levels without asking for payment; charging is up to the caller. A count of zero or less is
// refused with a log entry, while an addition at the cap is refused silently.
bool StrengthenDialog::LevelAdd(int count) {
    if (!OwnedCheck("adding levels") || level >= MaxLevel) return false;
    if (count <= 0) {
        platform::Log::Error("StrengthenDialog: adding " + std::to_string(count) + " levels refused");
        return false;
    }
    // Limiting the count first keeps the sum from overflowing for a huge count. From level 98, a
    // count of 5 gives 103, cut to 100.
    level = std::min(level + std::min(count, MaxLevel), MaxLevel);
    SaveData::SetRacketLevel(racketMst->id, level);
    // A copy of each rise label is shown for the length of the rise, then destroyed.
    for (auto& anim : upStatesAnims) {
        platform::Animator* source = anim.Get();
        if (!source) continue;
        if (platform::GameObject* clone = CloneBeside(source->GetGameObject())) {
            clone->SetActive(true);
            platform::Object::Destroy(clone, RiseTime);
        }
    }
    LevelMaxCheck();
    // A stopped coroutine never reaches its own end, so the pending end is called here instead. It
    // is moved out and the member cleared first, so it cannot run twice.
    if (levelUpAction) {
        StopCoroutine(levelUpAction);
        levelUpAction = {};
        auto end = std::move(levelUpEndAction);
        levelUpEndAction = nullptr;
        if (end) end();
    }
    // The end must be in place before the coroutine starts, since LevelUpAction takes it from this
    // member when it finishes.
    levelUpEndAction = [this] { LevelUpEnd(); };
    levelUpAction = StartCoroutine(LevelUpAction());
    // The levels asked for are counted, also those the cap did not allow.
    stored_value::Raise(SaveData::DailyRacketLevelUpCount, SaveData::SetDailyRacketLevelUpCount, count);
    return true;
}

void StrengthenDialog::ShowNotEnough() {
    SetText(needCoinText, TextFormat::Format(Localization::GetText("52"), {Localization::GetText("123")}));
    SetShown(notEnoughDialog, true);
}

// Passes on the full cost of the next level, not just the coins that are lacking.
void StrengthenDialog::NotEnoughCoinMove() {
    if (RacketSelectManager* manager = racketSelectManager.Get()) manager->NotEnoughCoinMove(NextCost());
}

// Copies an object under the same parent at the same local position, but with scale 1 whatever the
// source's scale is. The copy is recorded for Initialize to destroy; callers must handle a null
// result.
platform::GameObject* StrengthenDialog::CloneBeside(platform::GameObject& source) {
    platform::Transform& from = source.GetTransform();
    platform::GameObject* clone = platform::Object::Instantiate(&source, from.Parent());
    if (!clone) return nullptr;
    clone->GetTransform().SetLocalPosition(from.LocalPosition());
    clone->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    cloneParticle.emplace_back(clone);
    return clone;
}

platform::Coroutine StrengthenDialog::LevelUpAction() {
    co_await platform::NextFrame{};
    float elapsed = 0.0f;
    // Particle positions are measured from the meter's middle, so its start lies half a width to
    // the left: -100 for a width of 200.
    const float startX = -0.5f * meterWigthSize;
    ParticleSet(startX, RiseTime);
    const RacketMst& row = *racketMst;
    bool levelShown = false;
    int frames = 0;
    bool rested = false;
    while (elapsed <= RiseTime) {
        elapsed += platform::Time::DeltaTime();
        const float t = elapsed / RiseTime;
        // One level's rise, however many levels were added.
        const float shown = std::min(t, 1.0f);
        newPower = oldPower + shown * row.risePower;
        newSpeed = oldSpeed + shown * row.riseSpeed;
        newStamina = oldStamina + shown * row.riseStamina;
        newControl = oldControl + shown * row.riseControl;
        ShowStats(newPower, newSpeed, newStamina, newControl);
        ++frames;
        // The frame limit ends the rise even when DeltaTime stays at 0 and elapsed never grows.
        if (t >= 1.0f || frames >= RiseMaxFrames) {
            co_await platform::WaitForSeconds{RiseRestTime};
            rested = true;
            break;
        }
        // The new level appears halfway through. A long frame can jump from below half straight to
        // the end and skip this; LevelUpEnd then sets the label.
        if (!levelShown && t >= 0.5f) {
            SetText(levelText, RacketSetBase::LevelString(level));
            levelShown = true;
        }
        co_await platform::NextFrame{};
    }
    if (!rested) co_await platform::WaitForSeconds{RiseRestTime};
    // Both members are cleared before the end runs, so the rise already counts as over and a later
    // LevelAdd will not call the same end again.
    auto end = std::move(levelUpEndAction);
    levelUpEndAction = nullptr;
    levelUpAction = {};
    if (end) end();
}

// DateSet has the last word on the meters. With base power 50, rise 1 and three levels added at
// level 5, they move from 54 to 55, then jump to 57 for level 8.
void StrengthenDialog::LevelUpEnd() {
    if (!racketMst) return;
    SetText(levelText, RacketSetBase::LevelString(level));
    newPower = oldPower + racketMst->risePower;
    newSpeed = oldSpeed + racketMst->riseSpeed;
    newStamina = oldStamina + racketMst->riseStamina;
    newControl = oldControl + racketMst->riseControl;
    DateSet();
}

// Launches the sparkle and one moving particle per stat, using copies so that the templates can
// serve the next rise. It relies on the old stats and meter width left by DateSet.
void StrengthenDialog::ParticleSet(float startX, float time) {
    if (platform::GameObject* sparkle = levelParticle.Get()) {
        sparkle->SetActive(true);
        platform::GameObject* clone = CloneBeside(*sparkle);
        sparkle->SetActive(false);
        if (clone) platform::Object::Destroy(clone, LevelParticleLife);
    }
    if (!racketMst) return;
    // Both arrays must keep the order of meterParticle, because one index picks the particle, its
    // old stat and its rise.
    const float olds[] = {oldPower, oldSpeed, oldStamina, oldControl};
    const float rises[] = {racketMst->risePower, racketMst->riseSpeed, racketMst->riseStamina, racketMst->riseControl};
    // A full stat of 0 puts every particle at the meter's start rather than dividing by it.
    const float scale = maxStatus != 0.0f ? meterWigthSize / maxStatus : 0.0f;
    for (std::size_t i = 0; i < meterParticle.size(); ++i) {
        StatusUpParticle* source = meterParticle[i].Get();
        if (!source) continue;
        platform::GameObject& object = source->GetGameObject();
        object.SetActive(true);
        platform::GameObject* clone = CloneBeside(object);
        object.SetActive(false);
        if (!clone) continue;
        if (auto* particle = clone->GetComponent<StatusUpParticle>()) {
            // With width 200 and full stat 100 the scale is 2, so an old stat of 50 with rise 5
            // moves its particle from x = 0 to x = 10.
            particle->MoveStart({startX + olds[i] * scale, 0.0f, 0.0f}, {startX + (olds[i] + rises[i]) * scale, 0.0f, 0.0f},
                                time);
        }
    }
}

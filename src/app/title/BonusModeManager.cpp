/*
 * Turns the saved time of the last entry into an open or closed gate for the bonus stage.
 * BonusModeSet compares that time with the given now and picks one of two looks; while the gate is
 * closed, BobuModeManagerUpdate counts the seconds down and opens it at zero without asking the
 * clock again. Entry by the play button saves a new time before moving to the stage. Entry by the
 * reward video leaves the time alone and sets a flag in SaveData, which withdraws the video offer
 * until the gate opens and clears it.
 */
#include "app/title/BonusModeManager.h"

#include <cctype>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/MainManager.h"
#include "app/TitleManager.h"
#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "data/TimeCheck.h"
#include "app/title/ShowObject.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "server/GameHistory.h"
#include "services/AdReward.h"

using TitleParts::Show;

namespace {

// The button's enabled state is set even when it has no Picture to colour.
void Tint(const platform::Handle<platform::ui::Button>& button, platform::Color color, bool enabled) {
    platform::ui::Button* b = button.Get();
    if (!b) return;
    b->SetInteractable(enabled);
    if (auto* picture = b->GetComponent<platform::ui::Picture>()) picture->SetColor(color);
}

// "#RRGGBB" as a colour; nullopt for any other text.
std::optional<platform::Color> HtmlColor(const std::string& text) {
    // Length and digits are checked first because strtol reports no error here: it would stop at a
    // bad character and return a partial value or 0.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // Reads the two hex digits at the given index, so in "#A6A6A6" channel(1) reads "A6", which is
    // 166 and gives about 0.65.
    const auto channel = [&text](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return platform::Color{channel(1), channel(3), channel(5), 1.0f};
}

}  // namespace

void BonusModeManager::WriteCount() {
    const std::string text = TimeCheck::TimeStringCheck(bonusStageTimeCount, true);
    if (platform::ui::Label* l = bonusStageTimeCountText.Get()) l->SetText(text);
    if (platform::ui::Label* l = coolTimeCountText.Get()) l->SetText(text);
}

// With the default wait of 28800 seconds, an entry at 10:00:00 opens the gate at 18:00:00. At
// 12:00:00 the count starts from 21600; at exactly 18:00:00 the comparison fails and the gate
// opens.
void BonusModeManager::BonusModeSet(platform::DateTime nowTime, bool clockValid) {
    if (clockValid) {
        const std::string stored = SaveData::BonusModeTime();
        // An entry time that cannot be read counts as no entry.
        const std::optional<platform::DateTime> entered = stored.empty() ? std::nullopt : platform::DateTime::Parse(stored);
        if (!stored.empty() && !entered) platform::Log::Info("BonusModeTime unreadable: " + stored);
        if (entered) {
            const platform::DateTime opens = entered->AddSeconds(bonusModeWaitTime);
            if (nowTime < opens) {
                NotBonusModePlay();
                // Must be set before WriteCount, which formats this field for both labels.
                bonusStageTimeCount = static_cast<float>(opens.SecondsSince(nowTime));
                WriteCount();
                return;
            }
            SaveData::SetBonusModeTimeVideoCheck(0);
        }
    }
    BonusModeCanPlay();
}

void BonusModeManager::BonusModeCanPlay() {
    Tint(bonusModeButton, platform::Color::White(), true);
    Show(timerObje, false);
    Show(videoCheckButton, false);
    Show(playButton, true);
    Show(coolTime, false);
    bonusStateTimerOn = false;
    // Clearing the flag here lets the next cool-down offer the video again.
    SaveData::SetBonusModeTimeVideoCheck(0);
}

void BonusModeManager::NotBonusModePlay() {
    Show(timerObje, true);
    bonusStateTimerOn = true;
    Show(playButton, false);
    Show(coolTime, true);
    // Flag 0 means the video has not been used in this cool-down, so the main button stays
    // enabled; after it, the button is grey and disabled.
    if (SaveData::BonusModeTimeVideoCheck() == 0) {
        Show(videoCheckButton, true);
        Tint(bonusModeButton, platform::Color::White(), true);
    } else {
        Show(videoCheckButton, false);
        const std::optional<platform::Color> grey = HtmlColor(ClosedTint);
        // The 0.8 grey is a fallback for a ClosedTint that HtmlColor cannot read.
        Tint(bonusModeButton, grey.value_or(platform::Color{0.8f, 0.8f, 0.8f, 1.0f}), false);
    }
}

void BonusModeManager::BobuModeManagerUpdate() {
    platform::GameObject* parent = bonusButtonParent.Get();
    // Ticks are skipped while the button's parent is inactive; BonusModeSet is what works the
    // count out afresh from the clock.
    if (!bonusStateTimerOn || !parent || !parent->ActiveInHierarchy()) return;
    // Unscaled time keeps the countdown in real seconds whatever the game's time scale.
    bonusStageTimeCount -= platform::Time::UnscaledDeltaTime();
    WriteCount();
    if (bonusStageTimeCount <= 0.0f) {
        bonusStateTimerOn = false;
        BonusModeCanPlay();
    }
}

void BonusModeManager::PlayBonusMode() { StartCoroutine(EntrySequence()); }

// Waits one frame, then asks MainManager for the time. Without a manager or a valid clock it ends
// before saving, so neither the cool-down nor the stage starts.
platform::Coroutine BonusModeManager::EntrySequence() {
    co_await platform::NextFrame{};
    MainManager* main = MainManager::Instance();
    bool valid = false;
    const platform::DateTime now = main ? main->GetNowDateTime(valid) : platform::DateTime{};
    if (!valid) co_return;
    SaveData::SetBonusModeTime(now.ToText());
    BonusModeStart();
}

void BonusModeManager::BonusModeStart() {
    if (TitleManager* title = titleManager.Get()) title->BonusStageMove();
}

void BonusModeManager::BonusModeVideoShow() {
    AdReward* placement = AdReward::Instance();
    if (!placement) {
        platform::Log::Error("BonusModeManager: no reward video placement in the scene");
        return;
    }
    // The reward may arrive after this component is gone, so the callback holds a handle and then
    // does nothing.
    platform::Handle<BonusModeManager> self(this);
    placement->RewardStart(
        [self] {
            if (BonusModeManager* m = self.Get()) m->BonusModeVideoReward();
        },
        [] {
            SoundManager::Mute::SetBgm(true);
            SoundManager::Mute::SetSe(true);
        },
        [] { SoundManager::ConfigSet(); });
}

// The saved entry time is not renewed: after an entry at 10:00 and a video at 12:00, the gate
// still opens at 18:00.
void BonusModeManager::BonusModeVideoReward() {
    BonusModeStart();
    SaveData::SetBonusModeTimeVideoCheck(1);
    // A failure to record the video is logged and does not undo the entry.
    try {
        QM::GameHistory::InsertVideo(QM::GameHistory::VideoTitleArray[3], 4, 1, 1, 0, 0, 0, "");
    } catch (const std::exception&) {
        platform::Log::Error("Failed : RacketLevelUp");
    }
}

void BonusModeManager::BonusTimeReset() {
    SaveData::SetBonusModeTime("");
    SaveData::SetBonusModeTimeVideoCheck(0);
    BonusModeSet(platform::Services::Clock().Now());
}

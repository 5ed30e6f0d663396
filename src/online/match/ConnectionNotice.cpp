/*
 * Runs the notices as one coroutine on the scene's instance. SetConnectionText stops the running
 * routine before starting the next; the routine hides both labels, sets the freeze, shows one
 * label and counts down frame by frame. A stopped routine does not reach its own release, so the
 * freeze stands until a later call changes it.
 */
#include "online/match/ConnectionNotice.h"

#include <utility>

#include "data/FontManager.h"
#include "online/room/Room.h"
#include "platform/StaticState.h"
#include "platform/Time.h"

namespace {
const bool kStaticsRegistered = platform::StaticState::Register([] { ConnectionNotice::ResetStatics(); });

// Switches the label's parent when there is one, so whatever backs the text comes and goes with
// it.
void ShowLabel(platform::ui::Label* label, bool show) {
    if (!label) return;
    platform::Transform* parent = label->GetGameObject().GetTransform().Parent();
    (parent ? parent->GetGameObject() : label->GetGameObject()).SetActive(show);
}

bool LabelShown(const platform::ui::Label* label) { return label && label->GetGameObject().ActiveInHierarchy(); }
}  // namespace

void ConnectionNotice::Awake() {
    (void)kStaticsRegistered;
    instance_ = this;
}

void ConnectionNotice::OnDestroy() {
    // A newer notice may already have taken the static in its Awake, so only the current holder
    // clears it.
    if (instance_ == this) instance_ = nullptr;
}

void ConnectionNotice::SetConnectionText(bool comeback, std::string text, float seconds) {
    Room::Log("SetConnectionText: " + std::string(comeback ? "True" : "False") + " " + text);
    ConnectionNotice* notice = instance_;
    if (!notice || !notice->connectionText) return;
    if (notice->routine_) notice->StopCoroutine(notice->routine_);
    notice->routine_ = notice->StartCoroutine(notice->NoticeRoutine(comeback, std::move(text), seconds));
}

platform::Coroutine ConnectionNotice::NoticeRoutine(bool comeback, std::string text, float seconds) {
    FontManager::ChinieseSet(connectionText.Get());
    FontManager::ChinieseSet(comebackText.Get());
    HideBoth();
    // An empty text passes this test, so a comeback without text still releases a match that has
    // ended.
    if (matchEnded && matchEnded() && !text.empty()) {
        Room::Log("接続切れテキスト: 対局終了済みなので非表示");
        co_return;
    }
    Freeze(!comeback);
    platform::ui::Label* label = comeback ? comebackText.Get() : connectionText.Get();
    if (label) {
        label->SetText(text);
        ShowLabel(label, true);
    }
    float left = seconds;
    // With seconds at 0 or below the loop is skipped, and a reconnect freeze is released in the
    // same step.
    while (left > 0.0f) {
        co_await platform::NextFrame{};
        left -= platform::Time::DeltaTime();
    }
    HideBoth();
    // A reconnect that never came back (a comeback the room refused once the result was in)
    // would otherwise leave the match frozen behind a notice that is gone.
    if (!comeback) Freeze(false);
}

void ConnectionNotice::RoomEnded() {
    if (frozen_) Freeze(false);
}

void ConnectionNotice::Freeze(bool on) {
    frozen_ = on;
    if (setFreeze) setFreeze(on);
}

void ConnectionNotice::HideBoth() {
    ShowLabel(connectionText.Get(), false);
    ShowLabel(comebackText.Get(), false);
}

bool ConnectionNotice::Showing() const { return LabelShown(connectionText.Get()) || LabelShown(comebackText.Get()); }

/*
 * Runs the racket screen: one node per row of the racket table, with one index for the equipped
 * racket and another for the one being looked at. Equipping and strengthening act on the chosen
 * node and are refused for rackets not owned. The strengthen dialog also offers a reward video for
 * extra levels, held back by a cool-down that is stored as the last video's time and measured
 * against the server's clock. LevelUpVideoCheck sets up that button, Update counts the wait down,
 * and LevelUpVideoShow starts the video whose callbacks give the reward.
 */
#include "app/rackets/RacketSelectManager.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "app/MainManager.h"
#include "app/shop/ShopManager.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SoundManager.h"
#include "data/TimeCheck.h"
#include "match/controller/GameController.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "server/GameHistory.h"
#include "services/AdReward.h"

namespace {

constexpr const char* VideoHistoryTitle = "ラケットレベルアップ";
constexpr int VideoHistoryKind = 4;
constexpr int VideoHistoryRewardKind = 1;

// The server's now, when the root holds a server time.
std::optional<platform::DateTime> ServerNow() {
    const MainManager* root = MainManager::Instance();
    if (!root) return std::nullopt;
    bool success = false;
    const platform::DateTime now = root->GetNowDateTime(success);
    if (!success) return std::nullopt;
    // Through the stored text form and back, so now compares in whole seconds as the stored
    // time does.
    return platform::DateTime::Parse(now.ToText());
}

}  // namespace

void RacketSelectManager::Start() {
    SoundManager::PlayBgm(SoundName::Bgm::BGM_Title);
    Initialize();
}

void RacketSelectManager::Initialize() {
    const int stored = SaveData::SelectRacketNumber();
    const int rows = static_cast<int>(MstData::RacketMsts().size());
    int equipped = stored;
    if (stored < 0 || stored >= rows) {
        // Shown and framed as the first row; the stored value stays until the player equips.
        platform::Log::Error("RacketSelectManager: the equipped racket " + std::to_string(stored) +
                             " is not in the racket table; the first row is shown");
        equipped = 0;
    }
    // Both indexes start on the equipped row. After this SelectRacketChange moves selectNumber and
    // RacketSet moves setNumber.
    setNumber = equipped;
    selectNumber = equipped;
    selectNodes.clear();
    RacketSelectNode* original = selectNodeOriginal.Get();
    if (original) {
        platform::GameObject& templateObject = original->GetGameObject();
        // The template is shown only while it is being copied and hidden again after the loop, so
        // it does not appear as a racket of its own.
        templateObject.SetActive(true);
        platform::Transform* parent = templateObject.GetTransform().Parent();
        for (int i = 0; i < rows; ++i) {
            platform::GameObject* copy = selectNodePrefab ? selectNodePrefab->Instantiate(parent)
                                                          : platform::Object::Instantiate(&templateObject, parent);
            if (!copy) continue;
            copy->SetName("RacketNode" + std::to_string(i));
            copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            auto* node = copy->GetComponent<RacketSelectNode>();
            if (!node) continue;
            node->racketSelectManager = this;
            node->RacketDataSet(MstData::RacketMsts()[static_cast<std::size_t>(i)]);
            node->SetNodeNumber(i);
            selectNodes.emplace_back(node);
        }
        templateObject.SetActive(false);
    }
    // Must follow the loop, as ChosenNode reads the list just filled. The warp brings the equipped
    // racket into view when the screen opens.
    if (RacketSelectNode* chosen = ChosenNode()) {
        if (ScrollSet* scroll = scrollSet.Get()) scroll->AdjusHorizontalWarp(selectNodeScroll.Get(), &chosen->GetGameObject());
    }
    NodeFrameSet();
    if (platform::GameObject* debug = debugParent.Get()) debug->SetActive(GameController::IsDebug);
}

// Null when the index is outside the list or the node's object is gone. With an empty racket table
// selectNumber is 0 and the size is 0, so callers have to check the result.
RacketSelectNode* RacketSelectManager::ChosenNode() const {
    if (selectNumber < 0 || selectNumber >= static_cast<int>(selectNodes.size())) return nullptr;
    return selectNodes[static_cast<std::size_t>(selectNumber)].Get();
}

void RacketSelectManager::NodeFrameSet() {
    for (auto& node : selectNodes) {
        if (RacketSelectNode* n = node.Get()) n->SelectRacketFrame(selectNumber, setNumber);
    }
}

void RacketSelectManager::RacketDataUpdate() {
    for (auto& node : selectNodes) {
        if (RacketSelectNode* n = node.Get()) n->DataUpdate();
    }
}

// A racket counts as owned when its saved level is above 0. A true result also promises that the
// node and its racket data exist, which is why RacketSet and RacketStrengthen use both without
// checking again.
bool RacketSelectManager::OwnedCheck(const RacketSelectNode* node, const char* operation) const {
    if (!node || !node->GetRacketData()) {
        platform::Log::Error(std::string("RacketSelectManager: ") + operation + " refused: no racket is chosen");
        return false;
    }
    const int id = node->GetRacketData()->id;
    if (SaveData::GetRacketLevel(id) > 0) return true;
    platform::Log::Error(std::string("RacketSelectManager: ") + operation + " refused: racket " + std::to_string(id) +
                         " is not owned");
    return false;
}

void RacketSelectManager::RacketSet() {
    RacketSelectNode* node = ChosenNode();
    if (!OwnedCheck(node, "equipping")) return;
    setNumber = node->GetRacketNumber();
    SaveData::SetSelectRacketNumber(setNumber);
    NodeFrameSet();
}

// Only moves the frame of the racket being looked at; nothing is saved until RacketSet.
void RacketSelectManager::SelectRacketChange(int nodeIndex) {
    if (nodeIndex < 0 || nodeIndex >= static_cast<int>(selectNodes.size())) {
        platform::Log::Error("RacketSelectManager: no racket node " + std::to_string(nodeIndex));
        return;
    }
    selectNumber = nodeIndex;
    NodeFrameSet();
}

void RacketSelectManager::RacketStrengthen() {
    RacketSelectNode* node = ChosenNode();
    if (!OwnedCheck(node, "strengthening")) return;
    if (StrengthenDialog* dialog = strengthenDialog.Get()) dialog->Initialize(*node->GetRacketData(), node->GetMaxStatus());
    LevelUpVideoCheck();
}

// Levels may have risen while the dialog was open, so the nodes read their data again before the
// list is back in view.
void RacketSelectManager::CloseRacketStrengthen() {
    RacketDataUpdate();
    if (StrengthenDialog* dialog = strengthenDialog.Get()) dialog->GetGameObject().SetActive(false);
}

void RacketSelectManager::NotEnoughCoinMove(int price) {
    // Both values are static and set before the scene change, so they are already in place when
    // the shop opens.
    ShopManager::InitializeCoinShop = true;
    ShopManager::UsePrice = price;
    SceneChange::FadeInOut(SceneName::Shop);
}

void RacketSelectManager::BackMove() {
    const MainManager* root = MainManager::Instance();
    SceneChange::FadeInOut(root ? root->backSceneName : SceneName::Title);
}

void RacketSelectManager::LevelUpVideoConfirm() {
    if (platform::GameObject* confirm = racketLevelUpVideoConfirm.Get()) confirm->SetActive(true);
}

// Seconds left until the next video: negative means ready, zero or more means still waiting. With
// a cool-down of C seconds, a video 100 seconds ago gives C - 100, and one C + 5 seconds ago gives
// -5. A time that is missing or cannot be read gives -1, so bad data does not lock the video.
double RacketSelectManager::VideoWaitSeconds(platform::DateTime now) {
    const std::string stored = SaveData::RacketLevelUpVideoTime();
    if (stored.empty()) return -1.0;
    const std::optional<platform::DateTime> last = platform::DateTime::Parse(stored);
    if (!last) {
        platform::Log::Error("RacketSelectManager: the stored level-up video time cannot be read; the video is ready");
        return -1.0;
    }
    const double wait = last->AddSeconds(VideoCoolTime).SecondsSince(now);
    if (wait > VideoCoolTime) {
        // A time ahead of the server's clock waits one cool-down at most.
        platform::Log::Error("RacketSelectManager: the stored level-up video time is ahead of the server's clock");
        return VideoCoolTime;
    }
    return wait;
}

void RacketSelectManager::LevelUpVideoCheck() {
    RacketSelectNode* node = ChosenNode();
    const std::optional<platform::DateTime> now = ServerNow();
    const bool below = node && node->GetRacketData() &&
                       SaveData::GetRacketLevel(node->GetRacketData()->id) < StrengthenDialog::MaxLevel;
    platform::ui::Button* button = levelUpVideoImage.Get();
    // The button is hidden altogether when the racket is at the top level, when no racket is
    // chosen, or when there is no server time to measure the wait against.
    if (!below || !now) {
        if (button) button->GetGameObject().SetActive(false);
        return;
    }
    if (button) button->GetGameObject().SetActive(true);
    const double wait = VideoWaitSeconds(*now);
    const bool ready = wait < 0.0;
    if (!ready) {
        // The server's clock is asked only here; from this starting value Update counts down by
        // itself.
        timeCount = static_cast<float>(wait);
        if (auto* label = videoTimeCountText.Get()) label->SetText(TimeCheck::TimeStringCheck(timeCount, true));
    }
    LevelUpVidoActivesSet(ready);
}

// Keeps three things in step: the button can be pressed, or the cover lies over it and the
// countdown runs. Changing one without the others would leave a ready button covered or a wait
// that never ends.
void RacketSelectManager::LevelUpVidoActivesSet(bool on) {
    if (platform::ui::Button* button = levelUpVideoImage.Get()) button->SetInteractable(on);
    if (platform::GameObject* cover = videoCoolTimeImage.Get()) cover->SetActive(!on);
    countStart = !on;
}

void RacketSelectManager::Update() {
    if (!countStart) return;
    // Unscaled time, so the wait runs in real seconds whatever the game's time scale is.
    timeCount -= platform::Time::UnscaledDeltaTime();
    if (auto* label = videoTimeCountText.Get()) label->SetText(TimeCheck::TimeStringCheck(timeCount, true));
    // Switching to ready also clears countStart, so the countdown stops itself.
    if (timeCount <= 0.0f) LevelUpVidoActivesSet(true);
}

void RacketSelectManager::LevelUpVideoShow() {
    const std::optional<platform::DateTime> now = ServerNow();
    if (!now) {
        platform::Log::Info("通信失敗");
        return;
    }
    // Checked again here: a confirmation left open must not start a second video within the hour.
    if (VideoWaitSeconds(*now) >= 0.0) {
        platform::Log::Error("RacketSelectManager: the level-up video is still cooling down");
        return;
    }
    // Taken before the video starts and stored only when the reward arrives, so the cool-down
    // counts from the start of the video and a video without a reward costs no wait.
    videoLookTime = now->ToText();
    platform::Log::Info("動画再生判定");
    AdReward* placement = AdReward::Instance();
    if (!placement) {
        platform::Log::Error("RacketSelectManager: no reward video placement in the scene");
        return;
    }
    // The callbacks can come after the player has left the screen, so each one looks the manager
    // up through a handle and does nothing when it is gone.
    platform::Handle<RacketSelectManager> self(this);
    placement->RewardStart(
        [self] {
            if (RacketSelectManager* m = self.Get()) m->LevelUpVideoReward();
        },
        [self] {
            if (RacketSelectManager* m = self.Get()) m->SoundMuteSet();
        },
        [self] {
            if (RacketSelectManager* m = self.Get()) m->VideoCloseAction();
        });
}

void RacketSelectManager::LevelUpVideoReward() {
    // Falls back to the device's clock when no start time was noted, so a reward does not go
    // without a stored time.
    if (videoLookTime.empty()) videoLookTime = platform::Services::Clock().Now().ToText();
    SaveData::SetRacketLevelUpVideoTime(videoLookTime);
    if (StrengthenDialog* dialog = strengthenDialog.Get()) dialog->LevelAdd(VideoLevels);
    if (platform::ui::Button* button = levelUpVideoImage.Get()) button->GetGameObject().SetActive(true);
    // The label starts from a full cool-down; the next LevelUpVideoCheck works the wait out again
    // from the stored time.
    timeCount = static_cast<float>(VideoCoolTime);
    LevelUpVidoActivesSet(false);
    if (platform::GameObject* confirm = racketLevelUpVideoConfirm.Get()) confirm->SetActive(false);
    // The history entry comes last and its exception is only logged, so a failed entry does not
    // take back the levels already given.
    try {
        QM::GameHistory::InsertVideo(VideoHistoryTitle, VideoHistoryKind, VideoHistoryRewardKind, 1, 0, 0, 0, "");
    } catch (const std::exception&) {
        platform::Log::Error("Failed : RacketLevelUp");
    }
}

void RacketSelectManager::SoundMuteSet() {
    SoundManager::Mute::SetBgm(true);
    SoundManager::Mute::SetSe(true);
}

void RacketSelectManager::SoundMuteRelease() { SoundManager::ConfigSet(); }

// Asks for MaxLevel levels whatever the racket has now. The dialog is set to this racket first,
// since LevelAdd is told only a number of levels. It does not go through OwnedCheck.
void RacketSelectManager::RacketLevelMax() {
    RacketSelectNode* node = ChosenNode();
    StrengthenDialog* dialog = strengthenDialog.Get();
    if (!node || !node->GetRacketData() || !dialog) return;
    dialog->Initialize(*node->GetRacketData(), node->GetMaxStatus());
    dialog->LevelAdd(StrengthenDialog::MaxLevel);
}

void RacketSelectManager::RacketLevelUpVideoReset() {
    SaveData::SetRacketLevelUpVideoTime("");
    // Run at once so the button and its cover follow the changed time without reopening the
    // dialog.
    LevelUpVideoCheck();
}

void RacketSelectManager::DebugSkillLevelChange(int change) {
    RacketSelectNode* node = ChosenNode();
    if (!node || !node->GetRacketData()) return;
    const int id = node->GetRacketData()->id;
    const int skill = SaveData::GetRacketSkillLevel(id);
    // With steps of one the skill level stays within 1 to 10: 9 + 1 gives 10 and 2 - 1 gives 1,
    // while raising 10 or lowering 1 does nothing. A level of 0 is left alone both ways.
    if ((change > 0 && skill >= 1 && skill <= 9) || (change < 0 && skill >= 2 && skill <= 10))
        SaveData::SetRacketSkillLevel(id, skill + change);
    RacketDataUpdate();
}

/*
 * Draws one goal row and pays its reward. AchieveNodeSet binds the row to a table entry, decides
 * whether it is shown at all, and then fills text, status and reward from the saved state and the
 * current measure. GetReward checks both again, pays, marks the goal claimed, saves, and only then
 * tells the manager, whose redraw comes back into AchieveNodeSet. NodeUpdate works apart from this
 * and only switches the row's content according to its distance from the view.
 */
#include "app/achievement/AchievementNode.h"

#include <algorithm>
#include <cmath>

#include "app/achievement/AchievementManager.h"
#include "app/achievement/AchievementMeasure.h"
#include "data/Language.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Transform.h"
#include "server/GameHistory.h"

namespace {

constexpr const char* DiamondHistoryTitle = "アチーブ";
constexpr int DiamondHistoryKind = 5;
constexpr int MaxSkillLevel = 10;

void SetShown(const platform::Handle<platform::GameObject>& object, bool on) {
    if (platform::GameObject* o = object.Get()) o->SetActive(on);
}

// An index outside the list gives an empty name instead of reading past the end, so a short
// picture list in the scene does no harm here.
std::string SpriteAt(const std::vector<std::string>& sprites, int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return {};
    return sprites[static_cast<std::size_t>(index)];
}

}  // namespace

void AchievementNode::AchieveNodeSet(int achieveNum) {
    const auto& rows = MstData::AchievementMsts();
    if (achieveNum < 0 || achieveNum >= static_cast<int>(rows.size())) {
        platform::Log::Error("AchievementNode: goal row " + std::to_string(achieveNum) + " is not in the table");
        checkOn = false;
        GetGameObject().SetActive(false);
        return;
    }
    // This points into the master table instead of copying the row, so it holds only while that
    // table is not rebuilt.
    achievementMst = &rows[static_cast<std::size_t>(achieveNum)];
    // The same flag decides visibility and whether the manager calls NodeUpdate. A hidden row
    // returns below with its old texts and clearNum, which are refreshed once it is shown.
    checkOn = !BeforeAchieveClearCheck();
    GetGameObject().SetActive(checkOn);
    if (!checkOn) return;
    if (auto* label = desText.Get()) {
        switch (Language::NowLanguage) {
            case Language::LANGUAGE::Japanese: label->SetText(achievementMst->achieveGuideJp); break;
            case Language::LANGUAGE::English: label->SetText(achievementMst->achieveGuideEn); break;
            case Language::LANGUAGE::Chinese: label->SetText(achievementMst->achieveGuideCn); break;
            default: label->SetText({}); break;
        }
    }
    clearNum = SaveData::GetAchievementState(achievementMst->id);
    ClearStatusCheck();
    RewardCheck();
}

// With thresholds 10, 50 and 100 of one measure and only 10 claimed, 50 is shown and 100 stays
// hidden behind 50. The comparison is strict, so goals with equal thresholds do not hide each
// other.
bool AchievementNode::BeforeAchieveClearCheck() const {
    if (!achievementMst) return false;
    for (const AchievementMst& row : MstData::AchievementMsts()) {
        if (row.achieveType == achievementMst->achieveType && row.achieveValue < achievementMst->achieveValue &&
            SaveData::GetAchievementState(row.id) == 0)
            return true;
    }
    return false;
}

void AchievementNode::ClearStatusCheck() {
    // The full colour is restored first, since the same row is drawn repeatedly and may still
    // carry the faded tint.
    if (auto* f = frame.Get()) f->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    platform::Transform& t = GetTransform();
    if (clearNum != 0) {
        if (t.Parent()) t.SetSiblingIndex(t.Parent()->ChildCount() - 1);
        SetShown(clearFrame, false);
        if (auto* f = frame.Get()) f->SetColor({1.0f, 1.0f, 1.0f, ClaimedAlpha});
        // Called only for the progress text; a claimed goal keeps its status whatever the measure
        // says now.
        ClearCheck();
        ShowStatus(Claimed);
        return;
    }
    if (ClearCheck()) {
        // Each reached row goes to the very front, so among several the one drawn last stands
        // first.
        t.SetSiblingIndex(0);
        SetShown(clearFrame, true);
        ShowStatus(Reached);
    } else {
        SetShown(clearFrame, false);
        ShowStatus(InProgress);
    }
}

bool AchievementNode::ClearCheck() {
    if (!achievementMst) return false;
    const int count = AchievementMeasure(achievementMst->achieveType);
    const int goal = achievementMst->achieveValue;
    // The shown count is capped at the goal: 37 of 30 reads "30/30", while 12 reads "12/30". The
    // result below uses the uncapped count.
    if (auto* label = checkCount.Get())
        label->SetText(std::to_string(std::min(count, goal)) + "/" + std::to_string(goal));
    return count >= goal;
}

void AchievementNode::RewardCheck() {
    if (!achievementMst) return;
    const bool racket = achievementMst->rewardType == RewardType::Racket;
    SetShown(rewardObjes[0], !racket);
    SetShown(rewardObjes[1], racket);
    if (racket) {
        if (auto* icon = racketIcon.Get()) {
            if (const ModelInfomation* catalogue = ModelInfomation::Instance())
                icon->SetSprite(catalogue->GetRacketIcon(achievementMst->rewardValue));
        }
        return;
    }
    // The reward type's number is the index into diaCoinSprite, so the picture list has to follow
    // the order of that enum.
    if (auto* icon = diaCoinIcon.Get()) icon->SetSprite(SpriteAt(diaCoinSprite, static_cast<int>(achievementMst->rewardType)));
    if (auto* label = diaCoinVoluneText.Get()) label->SetText(std::to_string(achievementMst->rewardValue));
}

void AchievementNode::GetReward() {
    if (!achievementMst) return;
    const int id = achievementMst->id;
    // The stored state and the measure as they are now, not as the row was drawn: a second
    // press, or a press on a row drawn before its goal was reached, pays nothing.
    if (SaveData::GetAchievementState(id) != 0) {
        platform::Log::Error("AchievementNode: goal " + std::to_string(id) + " is already claimed");
        return;
    }
    if (AchievementMeasure(achievementMst->achieveType) < achievementMst->achieveValue) {
        platform::Log::Error("AchievementNode: goal " + std::to_string(id) + " is not reached yet");
        return;
    }
    std::string picture;
    bool volumeActive = true;
    const int value = achievementMst->rewardValue;
    switch (achievementMst->rewardType) {
        case RewardType::Racket: {
            // Level 0 counts as not owned, so the racket is unlocked at level 1 with skill 1. For
            // an owned racket the skill rises by one up to the limit: 4 becomes 5, and 10 stays
            // 10.
            if (SaveData::GetRacketLevel(value) == 0) {
                SaveData::SetRacketLevel(value, 1);
                SaveData::SetRacketSkillLevel(value, 1);
            } else {
                const int skill = SaveData::GetRacketSkillLevel(value);
                SaveData::SetRacketSkillLevel(value, std::clamp(skill + 1, 1, MaxSkillLevel));
            }
            // The dialog reuses the picture this row already shows; with no icon the name stays
            // empty.
            if (auto* icon = racketIcon.Get()) picture = icon->Sprite();
            volumeActive = false;
            break;
        }
        case RewardType::Coin:
            SaveData::CoinAdd(value);
            if (auto* icon = diaCoinIcon.Get()) picture = icon->Sprite();
            break;
        case RewardType::Diamond:
            SaveData::DiamondAdd(value);
            if (auto* icon = diaCoinIcon.Get()) picture = icon->Sprite();
            break;
    }
    // Marked only after the payment above and before the save, so one save covers both.
    SaveData::SetAchievementState(id, 1);
    // The reward and its claimed mark are durable together, at once.
    platform::Services::Store().Save();
    // Only diamonds are entered in the history. The entry is made after the payment, so the
    // balance passed along is read after the diamonds were added.
    if (achievementMst->rewardType == RewardType::Diamond)
        QM::GameHistory::InsertDiamondGet(DiamondHistoryTitle, DiamondHistoryKind, value, SaveData::Diamond(), 0, "");
    // This comes last because the manager redraws every row, this one included, from the state
    // just stored.
    if (AchievementManager* manager = achievementManager.Get()) manager->RewardCheck(picture, volumeActive, value);
}

void AchievementNode::NodeUpdate() {
    auto* row = rectTransform.Get();
    auto* view = canvas.Get();
    if (!row || !view) return;
    const platform::Rect rowRect = row->ScreenRect();
    const platform::Rect viewRect = view->ScreenRect();
    // Canvas units per screen pixel, from the row's own size.
    const float rowHeight = row->SizeDelta().y;
    // Brings screen pixels to canvas units: a row 200 units high that covers 100 pixels gives 2. A
    // row without height on screen uses 1, which avoids dividing by zero.
    const float scale = rowRect.height > 0.0f ? rowHeight / rowRect.height : 1.0f;
    const float d = std::fabs(viewRect.Center().y - rowRect.Center().y) * scale;
    // Half the view plus half the row is the distance at which their edges just touch. For a view
    // of 1600, a row of 200 and no offset the limit is 900, so 800 units away is shown and 1000 is
    // hidden.
    const float limit = (view->SizeDelta().y + rowHeight) * 0.5f + view->AnchoredPosition().y;
    platform::GameObject* content = parent.Get();
    if (!content) return;
    // The flag limits SetActive to real changes, and a distance exactly at the limit changes
    // nothing. Only the content object is switched; the row itself stays active and can still be
    // measured.
    if (d < limit && !active) {
        active = true;
        content->SetActive(true);
    } else if (d > limit && active) {
        active = false;
        content->SetActive(false);
    }
}

const std::vector<std::string>& AchievementNode::StatusSet() const {
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::English: return statusEngSprites;
        case Language::LANGUAGE::Chinese: return statusCnSprites;
        default: return statusSprites;
    }
}

void AchievementNode::ShowStatus(Status status) {
    // The status value is the index, so each language's list has to hold its pictures in the order
    // of the enum.
    if (auto* image = statusImage.Get()) image->SetSprite(SpriteAt(StatusSet(), status));
}

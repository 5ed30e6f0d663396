#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/AchievementMst.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

class AchievementManager;

// One goal of the achievements list: its text, progress, reward and status, the claim control
// while it is reached and unclaimed, and its content switched off while it lies outside the view.
class AchievementNode : public platform::Component {
public:
    // The frame's colour of a claimed goal.
    static constexpr float ClaimedAlpha = 0.6f;
    // Status pictures: 0 in progress, 1 reached, 2 claimed.
    enum Status { InProgress = 0, Reached = 1, Claimed = 2 };

    platform::Handle<AchievementManager> achievementManager;
    platform::Handle<platform::ui::RectTransform> rectTransform;
    platform::Handle<platform::GameObject> parent;
    platform::Handle<platform::ui::Picture> frame;
    platform::Handle<platform::GameObject> clearFrame;
    platform::Handle<platform::ui::Label> checkCount;
    platform::Handle<platform::ui::Label> desText;
    std::array<platform::Handle<platform::GameObject>, 2> rewardObjes;
    platform::Handle<platform::ui::Label> diaCoinVoluneText;
    platform::Handle<platform::ui::Picture> diaCoinIcon;
    std::vector<std::string> diaCoinSprite;
    platform::Handle<platform::ui::Picture> racketIcon;
    platform::Handle<platform::ui::Picture> statusImage;
    std::vector<std::string> statusSprites;
    std::vector<std::string> statusEngSprites;
    std::vector<std::string> statusCnSprites;
    const AchievementMst* achievementMst = nullptr;
    bool checkOn = false;
    bool active = true;
    int clearNum = 0;
    platform::Handle<platform::ui::RectTransform> canvas;

    const AchievementMst* GetAchievementMst() const { return achievementMst; }
    bool CheckOn() const { return checkOn; }

    // Binds the row to that table row and draws it; a number outside the table hides the row.
    void AchieveNodeSet(int achieveNum);
    // True when a goal of the same measure with a lower threshold is still unclaimed.
    bool BeforeAchieveClearCheck() const;
    void ClearStatusCheck();
    // Writes the progress text; true when the goal is reached.
    bool ClearCheck();
    // Shows the row's reward.
    void RewardCheck();
    // The claim control. Refused (logged) unless the goal is reached and still unclaimed, as
    // the stored state says at the moment of claiming.
    void GetReward();
    // Switches the content on inside the view and off outside it.
    void NodeUpdate();

private:
    const std::vector<std::string>& StatusSet() const;
    void ShowStatus(Status status);
};

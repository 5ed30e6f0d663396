#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/achievement/AchievementNode.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// The achievements screen: one row per goal of the table (only the next goal of each measure
// and those claimed are shown), the claim of a reached goal and the dialog of what it paid.
class AchievementManager : public platform::Component {
public:
    platform::Handle<AchievementNode> achievementNodeOriginal;
    // How a copy of the template row is made with its own wiring; without it the template
    // object itself is copied.
    std::shared_ptr<const platform::Prefab> achievementNodePrefab;
    std::vector<platform::Handle<AchievementNode>> achievementNodes;
    platform::Handle<platform::GameObject> rewardReceivedDialog;
    platform::Handle<platform::ui::Picture> rewardIcon;
    platform::Handle<platform::ui::Label> rewardVolume;
    platform::Handle<platform::GameObject> debugParent;

    void Initialize();
    // Fills and opens the reward dialog after a claim and draws every row again.
    void RewardCheck(const std::string& rewardSprite, bool volumeActive, int volume);
    void AchieveStateUpdate();
    void BackMove();

protected:
    void Start() override { Initialize(); }
    void Update() override;
};

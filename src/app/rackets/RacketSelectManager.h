#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/rackets/RacketSelectNode.h"
#include "app/rackets/StrengthenDialog.h"
#include "data/ScrollSet.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

// The racket selection screen: the owned rackets in a horizontal list, choosing and equipping
// one, the strengthening dialog for the chosen one, and a reward video that adds five levels
// at most once an hour.
class RacketSelectManager : public platform::Component {
public:
    // Seconds between two level-up videos.
    static constexpr double VideoCoolTime = 3600.0;
    static constexpr int VideoLevels = 5;
    static constexpr float NoCount = 999999.0f;

    int setNumber = 0;
    int selectNumber = 0;
    platform::Handle<RacketSelectNode> selectNodeOriginal;
    // How a copy of the template node is made with its own wiring (a copied object keeps the
    // template's); without it the template object itself is copied.
    std::shared_ptr<const platform::Prefab> selectNodePrefab;
    std::vector<platform::Handle<RacketSelectNode>> selectNodes;
    platform::Handle<platform::ui::ScrollView> selectNodeScroll;
    platform::Handle<StrengthenDialog> strengthenDialog;
    platform::Handle<platform::ui::Button> levelUpVideoImage;
    platform::Handle<platform::GameObject> videoCoolTimeImage;
    platform::Handle<platform::ui::Label> videoTimeCountText;
    platform::Handle<platform::GameObject> racketLevelUpVideoConfirm;
    platform::Handle<ScrollSet> scrollSet;
    float timeCount = NoCount;
    bool countStart = false;
    platform::Handle<platform::GameObject> debugParent;
    std::string videoLookTime;

    void Initialize();
    void NodeFrameSet();
    void RacketDataUpdate();
    // The equip button; refused for a racket the player does not own.
    void RacketSet();
    // An index outside the list is ignored.
    void SelectRacketChange(int nodeIndex);
    // The strengthening button; refused for a racket the player does not own.
    void RacketStrengthen();
    void CloseRacketStrengthen();
    void NotEnoughCoinMove(int price);
    void BackMove();
    void LevelUpVideoConfirm();
    void LevelUpVideoCheck();
    void LevelUpVidoActivesSet(bool on);
    // The confirmation's OK; refused without a server time or while the video cools down.
    void LevelUpVideoShow();
    void LevelUpVideoReward();
    void SoundMuteSet();
    void SoundMuteRelease();
    void VideoCloseAction() { SoundMuteRelease(); }

    // Debug panel.
    void RacketLevelMax();
    void RacketLevelUpVideoReset();
    void ForceSkillLevelUp() { DebugSkillLevelChange(1); }
    void ForceSkillLevelDown() { DebugSkillLevelChange(-1); }
    void DebugSkillLevelChange(int change);

    // The chosen node, null when there is none.
    RacketSelectNode* ChosenNode() const;
    // Seconds until the hour after the last video ends, at now: below 0 the video is ready
    // (also with no stored time or an unreadable one, logged); never more than one cool-down.
    static double VideoWaitSeconds(platform::DateTime now);

protected:
    void Start() override;
    void Update() override;

private:
    bool OwnedCheck(const RacketSelectNode* node, const char* operation) const;
};

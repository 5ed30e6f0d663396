#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/freebattle/FreeEnemySelectNode.h"
#include "app/freebattle/FreeLevelGroupNode.h"
#include "app/rackets/RacketSet.h"
#include "data/GameTimeManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"

// The free-battle screen: the CPU opponents shown a level group at a time with the medals won
// against each, the match length, the medal total, the equipped racket and the start.
class FreeBattleManager : public platform::Component {
public:
    static constexpr int DefaultNodeMaxCount = 25;

    platform::Handle<FreeEnemySelectNode> selectNodeOriginal;
    // How copies of the templates are made with their own wiring; without them the template
    // objects themselves are copied.
    std::shared_ptr<const platform::Prefab> selectNodePrefab;
    std::vector<platform::Handle<FreeEnemySelectNode>> selectNodes;
    int nodeMaxCount = DefaultNodeMaxCount;
    platform::Handle<FreeLevelGroupNode> groupNodeOriginal;
    std::shared_ptr<const platform::Prefab> groupNodePrefab;
    std::vector<platform::Handle<FreeLevelGroupNode>> groupNodes;
    platform::Handle<platform::ui::Label> levelText;
    platform::Handle<GameTimeManager> gameTimeManager;
    platform::Handle<RacketSet> racketSet;
    int selectCpuNumber = 0;
    int cpuGroupNumber = 0;
    int selectGameTime = 0;
    platform::Handle<platform::ui::Label> allMedalText;
    platform::Handle<platform::GameObject> debugParent;

    void Initialize();
    void EnemyGroupLevelIns();
    void EnemySelectIns();
    void EnemyNodeUpdate(FreeEnemySelectNode& node, int k);
    void CpuSelect(int cpuNumber);
    void LevelGroupSelect(int groupNumber, const std::string& label);
    void GameSettingHierarchySet(platform::GameObject* object);
    void BattleStart();
    void RacketSelectMove();
    void AchieveMove();

    // The label of a level group: "Lv.1～Lv.25" for group 0 of 25.
    static std::string GroupLabel(int group, int perGroup);
    // The stored opponent as a row of the CPU table; a number outside the table (a restored
    // or damaged save) counts as the first row, logged.
    static int StoredCpuNumber();

protected:
    void Start() override;

private:
    int PerGroup() const { return nodeMaxCount > 0 ? nodeMaxCount : DefaultNodeMaxCount; }
};

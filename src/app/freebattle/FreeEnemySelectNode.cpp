/*
 * Fills one opponent button from a CPU row and passes its press to the manager, which calls
 * SelectCheck back on its buttons.
 */
#include "app/freebattle/FreeEnemySelectNode.h"

#include "app/freebattle/FreeBattleManager.h"
#include "data/MstData.h"
#include "data/SaveData.h"

void FreeEnemySelectNode::NodeSet(const CpuMst& row, int number, int selectCpuNumber) {
    cpuMst = &row;
    nodeNumber = number;
    // Set before SelectCheck, which compares table row numbers, not ids.
    cpuNum = MstData::CpuMstNumberFromId(row.id);
    SelectCheck(selectCpuNumber);
    const int medal = SaveData::GetFreeBattleMedal(row.id);
    for (std::size_t i = 0; i < medals.size(); ++i) {
        // A stored value of 2 shows the first two pictures; 0 shows none.
        if (platform::GameObject* m = medals[i].Get()) m->SetActive(medal >= static_cast<int>(i) + 1);
    }
    if (auto* label = levelText.Get()) label->SetText(std::to_string(row.id));
}

void FreeEnemySelectNode::SelectCheck(int selectCpuNumber) {
    chosen_ = selectCpuNumber == cpuNum;
    const std::size_t look = chosen_ ? 1 : 0;
    if (auto* picture = frame.Get()) picture->SetSprite(frameSprite[look]);
    if (auto* label = levelText.Get()) label->SetColor(levelTextColor[look]);
}

void FreeEnemySelectNode::CpuSelect() {
    if (FreeBattleManager* manager = freeBattleManager.Get()) manager->CpuSelect(cpuNum);
}

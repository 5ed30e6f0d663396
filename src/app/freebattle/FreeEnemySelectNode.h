#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/CpuMst.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class FreeBattleManager;

// One opponent button of the free-battle grid: the CPU's level number, the medals won against
// it and a frame that marks the chosen opponent.
class FreeEnemySelectNode : public platform::Component {
public:
    platform::Handle<FreeBattleManager> freeBattleManager;
    const CpuMst* cpuMst = nullptr;
    int cpuNum = 0;
    int nodeNumber = 0;
    platform::Handle<platform::ui::Picture> frame;
    std::array<std::string, 2> frameSprite;
    std::vector<platform::Handle<platform::GameObject>> medals;
    platform::Handle<platform::ui::Label> levelText;
    std::array<platform::Color, 2> levelTextColor{};

    void NodeSet(const CpuMst& row, int number, int selectCpuNumber);
    void SelectCheck(int selectCpuNumber);
    // The button's handler.
    void CpuSelect();
    bool Chosen() const { return chosen_; }

private:
    bool chosen_ = false;
};

#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

class FreeBattleManager;

// One entry of the free-battle level-group drop-down ("Lv.26～Lv.50").
class FreeLevelGroupNode : public platform::Component {
public:
    platform::Handle<FreeBattleManager> freeBattleManager;
    platform::Handle<platform::GameObject> dropDown;
    platform::Handle<platform::GameObject> selectFrame;
    platform::Handle<platform::ui::Label> levelText;
    int groupNumber = 0;

    // The entry's handler: opens its group and closes the drop-down.
    void GroupSelect();
};

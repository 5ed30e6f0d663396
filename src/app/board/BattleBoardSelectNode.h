/*
 * Declares a list row whose widgets are wired from outside and whose content arrives through
 * Initialize.
 */
#pragma once

#include <string>
#include <vector>

#include "data/BoardMissionMst.h"
#include "data/BoardMst.h"
#include "data/CpuMst.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// The name is enough for the handle below; the .cpp includes the full class to call it.
class BattleBoardSelectManager;

// One board of the battle-board list: its mission, court gimmick, opponent, match length and
// reward, framed while it is the chosen one.
class BattleBoardSelectNode : public platform::Component {
public:
    platform::Handle<BattleBoardSelectManager> battleBoardSelectManager;
    platform::Handle<platform::ui::Label> missionDetailText;
    platform::Handle<platform::GameObject> gimmickParent;
    platform::Handle<platform::ui::Label> gimmickDetailText;
    platform::Handle<platform::ui::Picture> gimmickIcon;
    std::vector<std::string> gimmickSprite;
    platform::Handle<platform::ui::Picture> racketIcon;
    platform::Handle<platform::ui::Label> cpuLevelText;
    platform::Handle<platform::ui::Label> gameTimeText;
    platform::Handle<platform::ui::Picture> rewardIcon;
    std::vector<std::string> rewardSprites;
    platform::Handle<platform::ui::Label> rewardVolumeText;
    platform::Handle<platform::GameObject> selectFrame;
    // Sent to the manager on a press, so it has to match the manager's own numbering of the rows.
    int nodeNum = 0;
    // The three record pointers are not owned, and are null until Initialize has run.
    const BoardMst* boardMst = nullptr;
    const BoardMissionMst* boardMissionMst = nullptr;
    const CpuMst* cpuMst = nullptr;

    const BoardMst* GetBoardMst() const { return boardMst; }

    void Initialize(const BoardMst& board, int rowNumber, bool chosen);
    // The row's button: chooses this board.
    void SelectButton();
    // Switches the frame only; the node keeps no chosen flag that could be asked later.
    void SetSelected(bool chosen);
};

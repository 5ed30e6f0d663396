#pragma once

#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class GameTimeManager;

// One option of the match-length chooser: a copy of the layout's template option, labelled
// with its row's points and games. Tapping its button chooses it.
class FreeGameTimeNode : public platform::CopyableComponent<FreeGameTimeNode> {
public:
    FreeGameTimeNode() = default;
    // A copy made from the template points at its own frame and label, not the template's.
    FreeGameTimeNode(const FreeGameTimeNode& other);

    platform::Handle<GameTimeManager> gameTimeManager;
    platform::Handle<platform::GameObject> dropDown;        // the list, hidden once an option is chosen
    platform::Handle<platform::ui::Picture> selectFrame;    // shown on the chosen option
    platform::Handle<platform::ui::Label> gameTimeTaxt;     // the option's label
    int gameTimeNum = 0;                                    // row index of its match length

    // Fills the option from its row and lets its button choose it.
    void GameTimeNodeSet(int gameTimeNum, GameTimeManager* gameTimeManager);
    // Chooses this option (the button's action) and closes the list.
    void GameTimeSelect();
    void SelectFrameCheck(int selectGameTimeNum);

protected:
    void Awake() override { TakeOwnParts(); }

private:
    // Child indexes from the template's object down to one of its parts.
    using PartPath = std::optional<std::vector<int>>;
    void TakeOwnParts();

    PartPath framePath;
    PartPath labelPath;
    int clickListener = 0;
};

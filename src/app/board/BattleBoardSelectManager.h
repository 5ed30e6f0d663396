#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/board/BattleBoardSelectNode.h"
#include "app/rackets/RacketSet.h"
#include "data/BoardMst.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// The battle-board screen: the player's board level and experience, a short list of boards of
// that level kept for a server-set period (or drawn again early for diamonds), the equipped
// racket and the start of the chosen board.
class BattleBoardSelectManager : public platform::Component {
public:
    // A list's lifetime when the server gives none that can work.
    static constexpr int DefaultChangeTime = 900;
    static constexpr float NoCount = 999999.0f;
    static constexpr float LoadingTimeOut = 30.0f;
    // Draws of a new list give up after this many picks.
    static constexpr int MaxPicks = 500;

    platform::Handle<BattleBoardSelectNode> selectNodeOriginal;
    // How a copy of the template row is made with its own wiring; without it the template
    // object itself is copied.
    std::shared_ptr<const platform::Prefab> selectNodePrefab;
    std::vector<platform::Handle<BattleBoardSelectNode>> battleBoardSelectNodeList;
    platform::Handle<platform::ui::Label> playerLevelText;
    platform::Handle<platform::ui::Picture> playerExpImage;
    platform::Handle<platform::ui::Label> restUpdateTimeText;
    platform::Handle<RacketSet> racketSet;
    platform::Handle<platform::GameObject> boardUpdateDialog;
    platform::Handle<platform::ui::Label> useDiamondText;
    platform::Handle<platform::GameObject> notEnoughDialog;
    platform::Handle<platform::ui::Label> notEnoughDesText;
    int boardMaxList = 3;
    const BoardMst* selectBoardMst = nullptr;
    int nowLevel = 1;
    int boardUseDiamoneMinute = 10;
    float restUpdateTime = NoCount;
    bool timeCount = false;
    int useDiamond = 0;
    platform::Handle<platform::GameObject> debugParent;

    void LevelUiSet();
    // Clears the rows shown and starts a new list task.
    void BoardSelectNodeIns(bool forceChange);
    platform::Coroutine BoardInsAction(bool forceChange);
    void BoardPlayListSet(platform::DateTime now, bool forceChange);
    std::vector<const BoardMst*> InsBoardPlayList(platform::DateTime now);
    void BoardSelect(int nodeNum);
    void ForceUpdateDialogOn();
    // The redraw dialog's confirm: pays the price shown (the balance read at this moment) and
    // draws a new list; refused while no redraw is offered.
    void BoardUpdateUseDia();
    void CloseBoardUpdate();
    void NotEnoughDiaMove();
    // Refused (logged) without a chosen board.
    void BattleStart();
    void TitleMove();
    void RacketSelectMove();
    void AchievementMove();

    bool RedrawOffered() const { return redrawOffered_; }

    // The server's list lifetime in seconds; one of 0 or less counts as the default (a list
    // that lived no time would be drawn again every frame).
    static int ChangeTime();
    // Diamonds for an early redraw with seconds left: the rate for each started minute, never
    // below 0 (a negative rate from the server would pay the player).
    static int RedrawPrice(float restSeconds, int perMinute);
    // The stored list's boards, or nothing when the stored text names no board or one that
    // is not in the table.
    static std::optional<std::vector<const BoardMst*>> StoredList();
    // The server's now in whole seconds when a server time has arrived, else the device's.
    static platform::DateTime NowForList();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowRestTime();
    void OpenDialog(platform::GameObject* dialog);
    bool redrawOffered_ = false;
    platform::CoroutineHandle listTask_;
};

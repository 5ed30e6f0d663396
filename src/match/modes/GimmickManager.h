#pragma once

#include <vector>

#include "match/modes/GimmickBase.h"
#include "match/shuttle/Shuttle.h"
#include "match/modes/PointStockGimmick.h"
#include "match/modes/ShuttleChangeGimmick.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"

// The court gimmick of a battle-board match: two live targets of the stage's kind, each
// replaced after it is hit, and the stock of bonus points that point-stock targets collect in
// a rally and hand to its winner. The board logic starts it and steps it every frame; the
// board rally end asks it for the bonus points; the CPU aims at the live targets.
class GimmickManager : public platform::Component {
public:
    static constexpr int kLiveTargets = 2;
    // How long the stock panel shows the handed-out stock before it is cleared.
    static constexpr float kStockResetDelay = 0.8333333f;

    platform::Handle<platform::GameObject> gimmickParent;  // shown with the gimmicks
    platform::Handle<Shuttle> shuttle;
    int gimmick = 0;  // the kind (GimmickList)
    int stock = 0;    // points collected in the running rally
    int player1AddScore = 0;
    int player2AddScore = 0;
    platform::Handle<platform::GameObject> speedParent;
    platform::Handle<ShuttleChangeGimmick> speedChangeGimmickOriginal;
    platform::Handle<platform::GameObject> pointStockParent;
    platform::Handle<PointStockGimmick> pointStockGimmickOriginal;
    platform::Handle<platform::GameObject> suttleChangeUiParent;
    platform::Handle<platform::GameObject> stockPointUiParent;
    platform::Handle<platform::ui::Label> stockPointText;
    platform::Handle<platform::Animator> stockPointAnimator;  // integer parameter "animtype"

    // The targets made so far; entries whose object is gone are dropped by GimmickUpdate.
    const std::vector<platform::Handle<GimmickBase>>& InsGimmickList() const { return insGimmickList; }

    // Starts the stage's kind: 0 hides everything; 1 and 2 show their panel and two targets.
    void GimmickInitialize(int gimmickTypeNum);
    // Makes one target of the running kind.
    void GimmickSet();
    void GimmickUpdate();
    // Hands the rally's stock to its winner; the outputs are both sides' bonus points.
    void GetAddAcore(bool pointIsPlayer1, int& player1Score, int& player2Score);
    void ScoreReset();
    void PointStockAction(int point);
    void ShuttleSpeedChange(bool speedUp);

private:
    template <typename T>
    T* CopyTemplate(const platform::Handle<platform::GameObject>& parent, const platform::Handle<T>& original);
    platform::Coroutine ScoreResetWait();
    void StockTextSet();

    std::vector<platform::Handle<GimmickBase>> insGimmickList;
};

/*
 * Runs the court gimmick of a stage: it picks the kind, keeps its targets supplied and holds the
 * point stock. Initialization fixes the kind first, because every later GimmickSet call reads it
 * to choose a template. Targets call back into GimmickSet when they are removed, and the per-frame
 * update drops their dead handles. Stocked points are paid out through GetAddAcore and cleared
 * after a delay.
 */
#include "match/modes/GimmickManager.h"

#include <string>

#include "data/TextFormat.h"
#include "match/modes/GimmickList.h"
#include "platform/Log.h"

namespace {

void Show(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GimmickManager::GimmickInitialize(int gimmickTypeNum) {
    gimmick = gimmickTypeNum;
    const auto kind = static_cast<GimmickList>(gimmickTypeNum);
    if (kind != GimmickList::None && kind != GimmickList::PointStock && kind != GimmickList::SpeedChange) {
        // Stages only use the three kinds; a damaged row plays without a gimmick.
        platform::Log::Error("GimmickManager: unknown gimmick kind " + std::to_string(gimmickTypeNum) +
                             "; the stage plays without one");
        // The stored kind is replaced as well, so later GimmickSet calls make nothing.
        gimmick = static_cast<int>(GimmickList::None);
    }
    // Returns before any target is made, with both the manager's object and the targets' parent
    // hidden.
    if (gimmick == static_cast<int>(GimmickList::None)) {
        GetGameObject().SetActive(false);
        Show(gimmickParent, false);
        return;
    }
    GetGameObject().SetActive(true);
    Show(gimmickParent, true);
    const bool speed = gimmick == static_cast<int>(GimmickList::SpeedChange);
    Show(suttleChangeUiParent, speed);
    Show(stockPointUiParent, !speed);
    if (!speed && pointStockGimmickOriginal) pointStockGimmickOriginal->AssetCheck();
    // Each call appends one target, so a later one can be placed with the earlier ones already in
    // the list.
    for (int i = 0; i < kLiveTargets; ++i) GimmickSet();
    ScoreReset();
}

// Returns null on failure, with the template hidden again if it had been shown. On success the
// template is left active, and the caller hides it once the copy is set up.
template <typename T>
T* GimmickManager::CopyTemplate(const platform::Handle<platform::GameObject>& parent, const platform::Handle<T>& original) {
    if (!original) {
        platform::Log::Error("GimmickManager: the scene has no template for gimmick kind " + std::to_string(gimmick));
        return nullptr;
    }
    platform::GameObject& source = original->GetGameObject();
    Show(parent, true);
    // The template is shown before copying so that the copy starts out active.
    source.SetActive(true);
    // Without a given parent, the copy becomes a sibling of the template.
    platform::GameObject* copy =
        platform::Object::Instantiate(&source, parent ? &parent->GetTransform() : source.GetTransform().Parent());
    T* target = copy ? copy->GetComponent<T>() : nullptr;
    if (!target) {
        platform::Log::Error("GimmickManager: the copy of '" + source.Name() + "' has no target");
        source.SetActive(false);
        return nullptr;
    }
    return target;
}

void GimmickManager::GimmickSet() {
    GimmickBase* made = nullptr;
    if (gimmick == static_cast<int>(GimmickList::SpeedChange)) {
        if (ShuttleChangeGimmick* target = CopyTemplate(speedParent, speedChangeGimmickOriginal)) {
            target->ShuttleChangeGimmickSet(this, shuttle.Get());
            speedChangeGimmickOriginal->GetGameObject().SetActive(false);
            made = target;
        }
    } else if (gimmick == static_cast<int>(GimmickList::PointStock)) {
        if (PointStockGimmick* target = CopyTemplate(pointStockParent, pointStockGimmickOriginal)) {
            target->PointStockGimmickSet(this, shuttle.Get());
            pointStockGimmickOriginal->GetGameObject().SetActive(false);
            made = target;
        }
    }
    if (!made) return;
    made->GetGameObject().SetActive(true);
    // Added only after its setup, so a position chosen during setup is not compared with the
    // target itself.
    insGimmickList.emplace_back(made);
}

void GimmickManager::GimmickUpdate() {
    // Walking backwards by index lets a dead entry be erased without skipping another, since only
    // entries already visited shift down.
    for (std::size_t i = insGimmickList.size(); i-- > 0;) {
        if (GimmickBase* target = insGimmickList[i].Get())
            target->GimmickUpdate();
        else
            insGimmickList.erase(insGimmickList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Credits the whole stock to the side that won the point and overwrites both outputs with the
// bonus totals. From a cleared state, a stock of 3 won by player 1 gives 3 and 0. The caller's
// scores are not added to, so it must combine them itself.
void GimmickManager::GetAddAcore(bool pointIsPlayer1, int& player1Score, int& player2Score) {
    (pointIsPlayer1 ? player1AddScore : player2AddScore) += stock;
    player1Score = player1AddScore;
    player2Score = player2AddScore;
    // An empty stock pays nothing, so no animation plays and no reset is scheduled.
    if (stock == 0) return;
    if (stockPointAnimator) stockPointAnimator->SetInteger("animtype", pointIsPlayer1 ? 1 : 2);
    // The stock and its text stay as they are until the delay is over, while the payout animation
    // is selected.
    StartCoroutine(ScoreResetWait());
}

platform::Coroutine GimmickManager::ScoreResetWait() {
    co_await platform::WaitForSeconds{kStockResetDelay};
    ScoreReset();
}

// Clears the stock together with both bonus totals, so the next payout starts from zero, and
// returns the animator to type 0.
void GimmickManager::ScoreReset() {
    stock = 0;
    player1AddScore = 0;
    player2AddScore = 0;
    StockTextSet();
    if (stockPointAnimator) stockPointAnimator->SetInteger("animtype", 0);
}

void GimmickManager::PointStockAction(int point) {
    stock += point;
    // The text is rebuilt on each change, as nothing else refreshes it between resets.
    StockTextSet();
}

void GimmickManager::ShuttleSpeedChange(bool speedUp) {
    if (Shuttle* ball = shuttle.Get())
        ball->MoveSpeedChange(speedUp);
    else
        platform::Log::Error("GimmickManager: no shuttle to change the speed of");
}

void GimmickManager::StockTextSet() {
    // A stock of 3 reads "3 Point"; the word is the same for every amount.
    if (stockPointText) stockPointText->SetText(TextFormat::Format("{0} Point", stock));
}

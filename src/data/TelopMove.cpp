/*
 * Runs a label across its frame, one step per Update while the move flag is set. Initialize has to
 * come before MoveStartWidth, because the measured text width gives both the start point and the
 * point where a pass ends. Each finished pass puts the text back at the start and raises the count
 * that stops a ticker that isn't looping.
 */
#include "data/TelopMove.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

void TelopMove::ShowFrame(bool show) {
    if (platform::ui::Picture* picture = frame.Get()) picture->GetGameObject().SetActive(show);
}

void TelopMove::Initialize() {
    platform::ui::Label* text = moveText.Get();
    const platform::ui::RectTransform* rect = text ? text->GetComponent<platform::ui::RectTransform>() : nullptr;
    textSize = rect ? rect->Size() : platform::Vector2{};
    ShowFrame(false);
}

void TelopMove::MoveStartWidth(bool loopMove, int maxMoves) {
    moveCount = 0;
    if (move) return;
    // Moving left with a text 300 wide, the label starts at x = 300 and the pass is done at x =
    // -300.
    moveStartPos = {rightToLeft ? textSize.x : -textSize.x, 0.0f};
    if (platform::ui::Label* text = moveText.Get()) text->GetTransform().SetLocalPosition(platform::Vector3(moveStartPos));
    loop = loopMove;
    maxMoveNum = maxMoves;
    move = true;
    ShowFrame(true);
}

void TelopMove::MoveStop() {
    loop = false;
    move = false;
    ShowFrame(false);
}

void TelopMove::TelopOff() { ShowFrame(false); }

void TelopMove::DebugMoveStartWidth() {
    if (textSize == platform::Vector2{}) Initialize();
    MoveStartWidth(false, 2);
}

void TelopMove::Update() {
    if (!move) return;
    platform::ui::Label* text = moveText.Get();
    if (!text) return;
    platform::Vector2 position = text->GetTransform().LocalPosition().XY();
    const float step = moveSpeed * platform::Time::DeltaTime();
    bool passDone;
    if (rightToLeft) {
        position.x -= step;
        passDone = position.x <= -textSize.x;
    } else {
        position.x += step;
        passDone = position.x >= textSize.x;
    }
    if (passDone) {
        position = moveStartPos;
        ++moveCount;
    }
    // MoveStop touches only the flags and the frame, so the line below still places the text, back
    // at its start when the last pass has just ended.
    if (moveCount >= maxMoveNum && !loop) MoveStop();
    text->GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
}

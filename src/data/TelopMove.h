#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Vector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

// A ticker: a text that runs across its frame, one text width past either side per pass, a
// given number of passes or for as long as it loops.
class TelopMove : public platform::Component {
public:
    platform::ui::Picture* Frame() const { return frame.Get(); }
    void SetFrame(platform::ui::Picture* picture) { frame = picture; }
    platform::ui::Label* MoveText() const { return moveText.Get(); }
    void SetMoveText(platform::ui::Label* label) { moveText = label; }
    bool RightToLeft() const { return rightToLeft; }
    void SetRightToLeft(bool value) { rightToLeft = value; }
    // Local units per second of game time.
    float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float value) { moveSpeed = value; }
    platform::Vector2 TextSize() const { return textSize; }
    int MoveCount() const { return moveCount; }
    bool IsMoving() const { return move; }

    // Takes the text's size and hides the frame.
    void Initialize();
    // Starts the ticker; while it runs only the pass count starts again.
    void MoveStartWidth(bool loopMove, int maxMoves);
    void MoveStop();
    // Hides the frame only; a running ticker keeps moving behind it.
    void TelopOff();
    // The debug button: two passes, initialising first when needed.
    void DebugMoveStartWidth();

protected:
    void Update() override;

private:
    void ShowFrame(bool show);

    platform::Handle<platform::ui::Picture> frame;
    platform::Handle<platform::ui::Label> moveText;
    bool rightToLeft = true;
    float moveSpeed = 1.0f;
    platform::Vector2 textSize;
    platform::Vector2 moveStartPos;
    int moveCount = 0;
    int maxMoveNum = 0;
    bool loop = false;
    bool move = false;
};

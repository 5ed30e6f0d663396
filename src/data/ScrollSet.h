#pragma once

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/ui/ScrollView.h"

// Brings an item of a scroll list to the middle of the list's viewport, at once (warp) or by
// scrolling towards it, horizontally or vertically. Each move is a timed step of this
// component that begins on the frame after the call; the list is clamped while it moves and
// gets its own movement kind back one frame after the item has arrived.
class ScrollSet : public platform::CopyableComponent<ScrollSet> {
public:
    void AdjusHorizontalWarp(platform::ui::ScrollView* scrollView, platform::GameObject* item);
    // Moves speed canvas units per second of game time.
    void AdjusHorizontalScroll(platform::ui::ScrollView* scrollView, platform::GameObject* item, float speed);
    void AdjusVerticalWarp(platform::ui::ScrollView* scrollView, platform::GameObject* item);
    // Moves 100 × speed canvas units per second of game time.
    void AdjusVerticalScroll(platform::ui::ScrollView* scrollView, platform::GameObject* item, float speed);

    platform::Coroutine AdjusHorizontalWarpMove(platform::ui::ScrollView* scrollView, platform::GameObject* item);
    platform::Coroutine AdjusHorizontalScrollMove(platform::ui::ScrollView* scrollView, platform::GameObject* item,
                                                  float speed);
    platform::Coroutine AdjusVerticalWarpMove(platform::ui::ScrollView* scrollView, platform::GameObject* item);
    platform::Coroutine AdjusVerticalScrollMove(platform::ui::ScrollView* scrollView, platform::GameObject* item,
                                                float speed);

private:
    // axis 0 is horizontal, 1 vertical.
    static platform::Coroutine WarpMove(platform::Handle<platform::ui::ScrollView> view,
                                        platform::Handle<platform::GameObject> item, int axis);
    // One frame's step is the game frame time × scale × speed.
    static platform::Coroutine ScrollMove(platform::Handle<platform::ui::ScrollView> view,
                                          platform::Handle<platform::GameObject> item, int axis, float scale,
                                          float speed);
};

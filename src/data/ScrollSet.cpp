/*
 * Brings an item of a scroll list to the middle of the viewport along one axis, at once (warp) or
 * over several frames (scroll). The public calls start coroutines that lead into WarpMove or
 * ScrollMove with the axis filled in. Both wait a frame, switch the list to clamped movement, move
 * the content, pull the final position into range, and put the former movement type back a frame
 * after arriving. The list and the item are held by handles, since either may be destroyed during
 * a wait.
 */
#include "data/ScrollSet.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Time.h"

namespace {

using platform::Vector2;
using platform::ui::ScrollView;

constexpr int Horizontal = 0;
constexpr int Vertical = 1;
// A vertical list scrolls this many times as far per unit of speed as a horizontal one.
constexpr float VerticalScale = 100.0f;

// Returns a reference, so the same code can read and write whichever component the axis selects.
float& On(Vector2& v, int axis) { return axis == Horizontal ? v.x : v.y; }

// The list and its content, or null (logged) when either is missing.
platform::ui::RectTransform* ContentOf(const platform::Handle<ScrollView>& view) {
    ScrollView* scrollView = view.Get();
    platform::ui::RectTransform* content = scrollView ? scrollView->Content() : nullptr;
    if (!content) platform::Log::Error("ScrollSet: the scroll list or its content is missing; the move ends");
    return content;
}

// As ContentOf, and null (logged) as well when the item is missing.
platform::ui::RectTransform* ContentToMove(const platform::Handle<ScrollView>& view,
                                           const platform::Handle<platform::GameObject>& item) {
    platform::ui::RectTransform* content = ContentOf(view);
    if (content && !item) {
        platform::Log::Error("ScrollSet: the item to show is missing; the move ends");
        return nullptr;
    }
    return content;
}

// The content position that puts the item in the middle of the viewport on the axis; the
// other axis keeps its value.
Vector2 CentringTarget(const ScrollView& view, const platform::ui::RectTransform& content,
                       const platform::GameObject& item, int axis) {
    Vector2 target = content.AnchoredPosition();
    const platform::ui::RectTransform* viewport = view.Viewport();
    Vector2 viewportSize = viewport ? viewport->Size() : Vector2{};
    Vector2 itemPosition = item.GetTransform().LocalPosition().XY();
    // Makes the content's position plus the item's equal half the viewport: with a viewport 400
    // wide and the item at x 700, the content goes to 200 - 700 = -500.
    On(target, axis) = On(viewportSize, axis) / 2.0f - On(itemPosition, axis);
    return target;
}

// A target beyond either end of the content stops at that end.
void ClampNormalized(ScrollView& view, int axis) {
    float n = axis == Horizontal ? view.HorizontalNormalizedPosition() : view.VerticalNormalizedPosition();
    // A position already in range is not written again; 1.2 would become 1 and -0.1 would become
    // 0.
    if (n >= 0.0f && n <= 1.0f) return;
    n = std::clamp(n, 0.0f, 1.0f);
    if (axis == Horizontal) {
        view.SetHorizontalNormalizedPosition(n);
    } else {
        view.SetVerticalNormalizedPosition(n);
    }
}

void Restore(const platform::Handle<ScrollView>& view, ScrollView::MovementType movement) {
    // The list may have been destroyed during the last wait, and then there is nothing to put
    // back.
    if (ScrollView* scrollView = view.Get()) scrollView->SetMovement(movement);
}

}  // namespace

void ScrollSet::AdjusHorizontalWarp(ScrollView* scrollView, platform::GameObject* item) {
    StartCoroutine(AdjusHorizontalWarpMove(scrollView, item));
}

void ScrollSet::AdjusHorizontalScroll(ScrollView* scrollView, platform::GameObject* item, float speed) {
    StartCoroutine(AdjusHorizontalScrollMove(scrollView, item, speed));
}

void ScrollSet::AdjusVerticalWarp(ScrollView* scrollView, platform::GameObject* item) {
    StartCoroutine(AdjusVerticalWarpMove(scrollView, item));
}

void ScrollSet::AdjusVerticalScroll(ScrollView* scrollView, platform::GameObject* item, float speed) {
    StartCoroutine(AdjusVerticalScrollMove(scrollView, item, speed));
}

platform::Coroutine ScrollSet::AdjusHorizontalWarpMove(ScrollView* scrollView, platform::GameObject* item) {
    // The pointers become handles as they are passed on, and the coroutine keeps its own copies of
    // those handles across its waits.
    return WarpMove(scrollView, item, Horizontal);
}

platform::Coroutine ScrollSet::AdjusHorizontalScrollMove(ScrollView* scrollView, platform::GameObject* item,
                                                         float speed) {
    return ScrollMove(scrollView, item, Horizontal, 1.0f, speed);
}

platform::Coroutine ScrollSet::AdjusVerticalWarpMove(ScrollView* scrollView, platform::GameObject* item) {
    return WarpMove(scrollView, item, Vertical);
}

platform::Coroutine ScrollSet::AdjusVerticalScrollMove(ScrollView* scrollView, platform::GameObject* item,
                                                       float speed) {
    return ScrollMove(scrollView, item, Vertical, VerticalScale, speed);
}

platform::Coroutine ScrollSet::WarpMove(platform::Handle<ScrollView> view, platform::Handle<platform::GameObject> item,
                                        int axis) {
    // The list and item are first looked at after this wait, so the target comes from their
    // placement in the next frame.
    co_await platform::NextFrame{};
    platform::ui::RectTransform* content = ContentToMove(view, item);
    if (!content) co_return;
    ScrollView& scrollView = *view;
    const ScrollView::MovementType movement = scrollView.Movement();
    scrollView.SetMovement(ScrollView::MovementType::Clamped);
    content->SetAnchoredPosition(CentringTarget(scrollView, *content, *item, axis));
    ClampNormalized(scrollView, axis);
    co_await platform::NextFrame{};
    Restore(view, movement);
}

platform::Coroutine ScrollSet::ScrollMove(platform::Handle<ScrollView> view,
                                          platform::Handle<platform::GameObject> item, int axis, float scale,
                                          float speed) {
    co_await platform::NextFrame{};
    platform::ui::RectTransform* content = ContentToMove(view, item);
    if (!content) co_return;
    const ScrollView::MovementType movement = view->Movement();
    view->SetMovement(ScrollView::MovementType::Clamped);
    Vector2 target = CentringTarget(*view, *content, *item, axis);
    const Vector2 start = content->AnchoredPosition();
    Vector2 current = start;
    // The direction is fixed once, so passing the target counts as arriving. A start equal to the
    // target counts as downwards and arrives on the first step. The loop relies on a positive
    // speed to close the distance.
    const bool downwards = On(target, axis) <= On(current, axis);
    while (true) {
        // A frame of 0.02 seconds at speed 50 moves 1 unit horizontally and, through the scale of
        // 100, 100 units vertically.
        const float step = platform::Time::DeltaTime() * scale * speed;
        bool reached;
        if (downwards) {
            On(current, axis) -= step;
            reached = On(current, axis) <= On(target, axis);
        } else {
            On(current, axis) += step;
            reached = On(current, axis) >= On(target, axis);
        }
        // Leaves before the write, so an overshoot is not shown: from 0 to -25 in steps of 10 the
        // content is put at -10 and -20, and -30 gives way to the exact -25 below.
        if (reached) break;
        content->SetAnchoredPosition(current);
        co_await platform::NextFrame{};
        // Looked up again after the wait, because the pointer from the previous frame may no
        // longer be valid.
        content = ContentOf(view);
        if (!content) co_return;
    }
    // Built from the start position, so the other axis ends where it was before the move.
    Vector2 arrived = start;
    On(arrived, axis) = On(target, axis);
    content->SetAnchoredPosition(arrived);
    // Needed because the target is computed without regard to the content's ends; an item near an
    // end cannot be centred and the list stops at that end.
    ClampNormalized(*view, axis);
    co_await platform::NextFrame{};
    Restore(view, movement);
}

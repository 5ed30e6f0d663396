#pragma once

#include "platform/Component.h"
#include "platform/Rect.h"

namespace platform::ui {

// The root of a UI tree. Its object's position is the screen's centre; canvases with a higher
// sorting order draw over (and take presses before) lower ones.
class Canvas : public CopyableComponent<Canvas> {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Pixels per canvas unit: the factor set, times the shrink that fits the whole screen's
    // layout (or the followed screen's) into the canvas's area.
    float ScaleFactor() const;
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }
    // A canvas laid out in the pixels of a screen of this size, which the game may change later
    // (a match lowers its resolution after its screens are built): pixels per unit then follow
    // the screen, the smaller of the two ratios, so the whole layout keeps its place and fits.
    void FollowScreenFrom(int width, int height);
    // A canvas lays out in the host's safe area (the screen less an ad banner's strip), as
    // the app's own views do; one that covers the whole screen (the ad's own view) ignores it.
    bool CoversWholeScreen() const { return coversWholeScreen_; }
    void SetCoversWholeScreen(bool whole) { coversWholeScreen_ = whole; }
    // The screen rectangle the canvas lays out in, in pixels.
    Rect Area() const;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    int builtWidth_ = 0;
    int builtHeight_ = 0;
    bool coversWholeScreen_ = false;
};

// Fades and locks a UI subtree. A group that is not interactable makes every control below it
// refuse presses; one that does not block raycasts lets presses through its pictures. A group
// that ignores parent groups stops the walk up the tree.
class CanvasGroup : public CopyableComponent<CanvasGroup> {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // Walks up from object: false when an active, enabled group on the way turns it off.
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
    // Product of the alphas up the tree.
    static float AlphaAt(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform::ui

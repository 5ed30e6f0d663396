#pragma once

// The cover a scene change hides behind. The scene loader calls these from its per-frame
// step; the three flag results say whether that phase of the cover is over.
class ISceneLoadEvent {
public:
    virtual ~ISceneLoadEvent() = default;

    // The cover starts fully shown (the first scene of the run fades in).
    virtual void LoadFirst() = 0;
    // The cover starts fully clear and is about to fade out the old scene.
    virtual void LoadStart() = 0;
    // One step of covering the screen; true once the screen is fully covered.
    virtual bool LoadEffectOut() = 0;
    // One step of the covered pause; true once the pause may end.
    virtual bool LoadEffectIdle() = 0;
    // One step of uncovering the new scene; true once the cover is fully gone.
    virtual bool LoadEffectIn() = 0;
    // The change is over: the cover goes away for good.
    virtual void LoadEnd() = 0;
};

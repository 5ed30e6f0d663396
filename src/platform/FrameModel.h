#pragma once

#include "platform/Component.h"

namespace platform {

// A component that the host advances once per frame after the timed steps and before the
// late callbacks (animation controllers, audio sources, particle switches), while it is
// active and enabled.
class FrameModel : public Component {
public:
    FrameModel();
    FrameModel(const FrameModel& other);
    ~FrameModel() override;
    virtual void AdvanceModel(float gameDt, float realDt) = 0;

protected:
    // A model with nothing to advance rests: the host skips it until it wakes again (at its
    // place in creation order). Either may be called at any time, also from AdvanceModel.
    void SetResting(bool resting);

private:
    Host* host_ = nullptr;
};

}  // namespace platform

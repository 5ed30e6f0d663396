#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace QM::Ad {

// The ad framework's runner: the component on the kept object "Ad Thread" on which the list
// fetch and the advertising-id post run. Its presence marks that the framework started. A step
// handed to it before it is live (made while a scene is being built) starts once it is.
class AdThread : public platform::Component {
public:
    void Run(platform::Coroutine step);

protected:
    void OnEnable() override;

private:
    std::vector<platform::Coroutine> waiting_;
};

}  // namespace QM::Ad
